#pragma once
// TMultiFeaturePaneWindow: the window (layout 1220) that holds two features behind the tabs
// 'SesT': the calendar (tab 1) and the observing planner (tab 2), the panels of 'SesM'. OK
// (900) writes the planner's targets back into its observing list; Cancel (901) discards
// them, and removes again a list that was made just for this edit. 'ObsC' opens the
// observing-conditions page for the observer's place (web addresses only). Closing, the
// window leaves its frame for the next one to open in.

#include <string>

#include "framework/LDialogBox.h"

class LStr255;
class TObservingListsBrowser;
class TPolar;
class WindowPosition;

class TMultiFeaturePaneWindow : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'MfpW';
  static constexpr ResIDT kLayout = 1220;
  static constexpr PaneIDT kPanelsPane = 'SesM', kTabsPane = 'SesT', kConditionsButton = 'ObsC';
  static constexpr SInt32 kCalendarTab = 1, kPlannerTab = 2;
  // The page's address template: string list 10031, item 25 ("_lat_", "_long_": degrees).
  static constexpr SInt16 kURLStrings = 10031, kConditionsItem = 25;

  explicit TMultiFeaturePaneWindow(LStream* stream);
  ~TMultiFeaturePaneWindow() override;

  void ListenToMessage(const TMessage* message) override;

  // Makes a window of layout 1220, placed and sized where the last one was closed, on the
  // tab; null when it cannot be made. The window is not shown.
  static TMultiFeaturePaneWindow* Create(SInt32 tab);
  // Opens the planner on the lists browser's selected list (newList: made for this edit).
  static TMultiFeaturePaneWindow* OpenPlannerOn(TObservingListsBrowser* lists, bool newList);
  // Command 4530: the window on the planner tab, bound to the top sky window's planner panel.
  static TMultiFeaturePaneWindow* OpenSessionWindow();
  // Places and sizes a window of this layout from the saved frame.
  static void PlaceFromSavedFrame(LWindow* window);

  // The observing-conditions address for the top document's observer (the home location's
  // place when the observer is not on the Earth); empty when it is no web address.
  static std::string MakeConditionsAddress();
  // The template (its standard placeholders already filled) with every "_lat_" and "_long_"
  // replaced by the place's latitude and longitude in degrees with six decimals; empty
  // unless the result is an http or https address that may open without asking.
  static std::string ConditionsAddressFrom(LStr255 url, const TPolar& place);
  // Where the frame is kept (the application's record of this window; the tests' own).
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;
  static WindowPosition& SavedPosition();

 protected:
  void FinishCreateSelf() override;
};
