#pragma once
// The options beside the Hertzsprung-Russell diagram: how the diagram looks (its
// preferences), the star layer's distance cut that decides which stars the sky view draws and
// so which ones the diagram collects, the export of the drawn objects and the diagram's copy.
// Attached to one sky view; the diagram meant is the one bound to that view.

#include "foundation/system/LListener.h"
#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TPanelView.h"

class TStarOptions;
class THRDiagramPane;

class THRDiagramOptions : public TPanelView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr UInt32 class_ID = 'HRfl';
  // The layout whose links name the controls the panel hears (the diagram's own).
  static constexpr ResIDT kControlLinks = 932;

  explicit THRDiagramOptions(LStream* stream);
  ~THRDiagramOptions() override;

  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;
  // The distance-cut controls from the star layer's options.
  void SetControlsToMatchCurrentScene();

  // The slider's light years and the star options' raw parallaxes (0.05 milliarcseconds).
  static double LightYearsFromRawParallax(double raw) { return 3.261633 / (raw * 0.00005); }
  static double RawParallaxFromLightYears(double lightYears) { return 20000.0 / (lightYears * 0.30659488667179907); }

  static void RegisterClass();

 private:
  TStarOptions* StarOptions() const;
  THRDiagramPane* Diagram() const;
  void RedrawDiagram() const;
  void SetValue(PaneIDT id, SInt32 value);
  void Enable(PaneIDT id, bool on);
  TStarOptions* fListeningTo = nullptr;  // the star options whose messages reach the panel
};
