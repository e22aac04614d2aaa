#pragma once
// An element page of the orbit editor: the part of the window in which the edited body's
// orbital elements are changed, one page class per input form (comet, asteroid, AMSAT
// satellite elements, two-line elements). The window creates the page from its layout, places
// it in its editor frame and links it to the body; the page shows the body's element set,
// turns each control's change into a call of one of the set's setters, tells the body that
// its elements changed and lets the window show the result.
//
// Units on the controls: degrees, AU, Julian dates, revolutions per day; in the element set
// radians, AU, Julian centuries and radians per century.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class TKeplerianElements;
class TOEWindow;
class TStaticPlanet;

class TElementsEditor : public LView, public LListener {
 public:
  explicit TElementsEditor(LStream* stream);
  ~TElementsEditor() override;

  // Stores the window, the body and its element set; the pages then fill their controls.
  virtual void LinkToPlanet(TOEWindow* window, TStaticPlanet* planet);

  TKeplerianElements* GetElements() const { return fElements; }
  TOEWindow* GetWindow() const { return fWindow; }
  TStaticPlanet* GetPlanet() const { return fPlanet; }

 protected:
  // The control of that pane id among the page's panes, when it is of that class.
  template <class T>
  T* Find(PaneIDT id) const {
    return dynamic_cast<T*>(const_cast<TElementsEditor*>(this)->FindPaneByID(id));
  }
  // The private situation's time, dynamical centuries from J2000.0.
  double Centuries() const;
  // The body was changed: its description tells every situation.
  void ElementsChanged();
  void Immediate();
  // A typed change: the element set holds it at once; the body tells the situations, and the
  // window shows it, once the typing has stopped for 40 ticks.
  void DeferredElementsChange();
  // A slider shows the value (beyond its ends allowed) with its text; a field shows it.
  void ShowSlider(PaneIDT id, double minimum, double maximum, double value);
  void ShowSliderValue(PaneIDT id, double value);
  void ShowFloat(PaneIDT id, double value);
  void ShowInteger(PaneIDT id, long value);
  // The value of a slider or number field of the page (0 when it is missing).
  double SliderValue(PaneIDT id) const;
  double FloatValue(PaneIDT id) const;
  long IntegerValue(PaneIDT id) const;
  // Listens to each of the panes.
  void ListenTo(std::initializer_list<PaneIDT> ids);

  TKeplerianElements* fElements = nullptr;
  TOEWindow* fWindow = nullptr;
  TStaticPlanet* fPlanet = nullptr;
};
