#pragma once
// The date and time display's menu of time shortcuts, made for one click: now, universal
// time, the Julian-date and delta-T dialogs, synchronising all sky windows, and the rise,
// transit and set of the Sun and the Moon at the display's place. Every change of date is
// one undoable value list executed by the situation; the universal-time switch goes to the
// preferences at once, without undo.

#include "ui/popup/TPopupHelper.h"

class LMenu;
class LStr255;
class TEditTimeView;
class TPlanetSelection;
class TScene;
class TSituation;

class TTimePopupHelper : public TPopupHelper {
 public:
  // The menu commands.
  static constexpr SInt32 cmd_Now = 1100;
  static constexpr SInt32 cmd_MoonRise = 1101;
  static constexpr SInt32 cmd_MoonSet = 1102;
  static constexpr SInt32 cmd_SunRise = 1103;
  static constexpr SInt32 cmd_SunSet = 1105;
  static constexpr SInt32 cmd_MoonTransit = 1110;
  static constexpr SInt32 cmd_SunTransit = 1111;
  static constexpr SInt32 cmd_JulianDate = 1113;
  static constexpr SInt32 cmd_Synchronize = 1114;
  static constexpr SInt32 cmd_UniversalTime = 1115;
  static constexpr SInt32 cmd_DeltaT = 1116;
  // The item texts, and the layouts of the two dialogs.
  static constexpr SInt16 kMenuStrings = 10162;
  static constexpr SInt16 kJulianDialogLayout = 3074;
  static constexpr SInt16 kDeltaTDialogLayout = 3079;
  static constexpr UInt16 kCheckMark = 18;

  // None of the four is owned.
  TTimePopupHelper(TSituation* situation, TPlanetSelection* sun, TPlanetSelection* moon, TEditTimeView* display);
  ~TTimePopupHelper() override;

  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

  // The body's rise, transit and set (Julian dates, UT) around the situation's date at the
  // observer's own horizon; false when the body lacks one of them or the situation offers
  // no horizon.
  static bool FindTimes(TPlanetSelection* body, TSituation* situation, double times[3]);
  // The item text with "@1" replaced by the local time of day of the date (UT).
  static void MakeLabel(SInt16 item, double julianDate, TSituation* situation, LStr255& label);
  // Opens the Julian-date (3074) or delta-T (3079) dialog as a sheet of the active sky
  // window; nothing without an active scene or when the layout makes another window.
  static void OpenDateDialog(SInt16 layout);
  // The same for the scene's window (the time window's request).
  static void OpenDateDialogFor(SInt16 layout, TScene* scene);

 protected:
  // Appends an item at the end; marked (18) or not, enabled or not.
  static void Append(LMenu* menu, SInt16 item, SInt32 command, bool marked = false, bool enabled = true);
  static void AppendSeparator(LMenu* menu);
  // A separator and the body's three items, when its times are found.
  void AppendGroup(LMenu* menu, TPlanetSelection* body, SInt32 riseCommand, SInt32 transitCommand,
                   SInt32 setCommand, SInt16 firstItem);
  bool HasTime() const;
  bool ShowsTimeOfDay() const;
  // Sets the date to the body's event: 0 rise, 1 transit, 2 set.
  void GoToEvent(TPlanetSelection* body, int which);
  // The commands that both menus carry out alike; false for others.
  bool DoCommonCommand(SInt32 command);

  TSituation* fSituation;
  TPlanetSelection* fSunSelection;
  TPlanetSelection* fMoonSelection;
  TEditTimeView* fDisplay;
};
