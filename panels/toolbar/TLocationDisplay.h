#pragma once
// TLocationDisplay: the toolbar's display of the observer's place, in the LCD look or as
// plain text, opening the location menu (TLocationDisplayPopupHelper) on a click. It also
// keeps the program's list of named elevations, filled from the preferences.
//
// Stream form: the LCD display's, then one Boolean byte (LCD style). The pane's user
// constant 1 centres the plain style's text.

#include <memory>
#include <vector>

#include "panels/toolbar/TLCDDisplay.h"

class TSituation;
class TUnit;
class TValueList;

class TLocationDisplay : public TLCDDisplay {
 public:
  static constexpr SInt32 kClassID = 'EleS';
  static constexpr PaneIDT kPaneID = 'EleS';
  static constexpr SInt16 kArrowBoxWidth = 14;
  static constexpr SInt16 kArrowBoxTop = 5;

  explicit TLocationDisplay(LStream* stream);
  TLocationDisplay(const SPaneInfo& info, bool hasPopup, bool lcdStyle);
  ~TLocationDisplay() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  // Takes the situation's place name; true when the text changed (the pane is refreshed).
  bool UpdateLocation();

  void SetSituation(TSituation* situation) { fSituation = situation; }
  TSituation* GetSituation() const { return fSituation; }
  bool IsLCDStyle() const { return fLCDStyle; }

  // Appends an elevation (metres) named by its distance text; does not sort.
  static void AddElevation(double metres);
  // Reads the named elevations of the preferences (the defaults when none is complete) and
  // sorts the list by value.
  static void ReadElevations(TValueList* list);
  static std::vector<std::unique_ptr<TUnit>> sElevationList;

  static void RegisterClass();

 private:
  bool fLCDStyle = true;
  TSituation* fSituation = nullptr;  // not owned
};
