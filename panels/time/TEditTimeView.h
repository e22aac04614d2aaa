#pragma once
// TEditTimeView: the date and time of one situation, shown and edited field by field (class
// and pane identifier 'EdTi'). Two forms share the logic: the LCD form (a strip of LCD
// pictures, hour and minute as large LCD digits, seconds as small ones, the month by name,
// day, year, era and AM/PM as text) and the edit-text form (all sub-fields text in an edit
// frame, in the system's date order with its separators).
//
// The view keeps the situation's instant as two calendar records, local civil time and
// universal time. Its sub-fields edit the local record; WriteCache converts it back to a
// Julian date through the location and sets it on the situation's flowing time as a
// value-list change: the view never writes the time itself. A change made from the keyboard
// is recorded for undo once per keyboard session (a time action, texts (11000, 19) and
// (11001, 19)); one made otherwise (the wheel) is its own undoable change. It reloads on the time's 9701 (and 9710, 9501, 10011, 10016, 10114) and then
// redraws at once only what changed: the LCD digits whose text changed alone, or the whole
// view when a text field changed, and nothing when nothing changed.
//
// Shown: the location's civil time, or universal time while the universal-time preference
// is on or the location keeps no local time (universal mode).

#include "foundation/system/LBroadcaster.h"
#include "foundation/strings/LString.h"
#include "scene/TFieldView.h"
#include "time/OstrelDateTimeRec.h"

class TLocation;

class LTabGroup;
class TAMPMField;
class TTextureCheckbox;
class TTimeField;
class TPlanetSelection;

class TEditTimeView : public TFieldView, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'EdTi';
  static constexpr PaneIDT kPaneID = 'EdTi';
  static constexpr SInt32 msg_DSTCheckbox = 'DST ';
  // The Sun's rise, set and transit, obeyed as commands while the display holds the keys. No
  // menu item, key or button sends them as commands, so they answer disabled: the user's ways
  // to those times are the time menu's Sun items and the toolbar's sunrise, transit and
  // sunset buttons, which send the toolbar messages of the same numbers.
  static constexpr CommandT cmd_SunRise = 6141;
  static constexpr CommandT cmd_SunSet = 6142;
  static constexpr CommandT cmd_SunTransit = 6143;

  // The creation data: TFieldView's (its last two bytes the edit-text form and has-pop-up
  // flags), then four 8-bit booleans: the daylight-saving check box, the time, the date, the
  // short pop-up menu.
  explicit TEditTimeView(LStream* stream);
  // Made in code: the same choices.
  TEditTimeView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander, bool editText,
                bool hasPopup, bool showDSTCheckbox, bool showTime, bool showDate, bool simplePopup);
  ~TEditTimeView() override;

  static void RegisterClass();

  void SetScene(TScene* scene) override;
  void SetSituation(TSituation* situation) override;
  // The records from the situation, or from a situation's value list (null: only the
  // Julian date becomes J2000.0).
  void LoadCache() override;
  void LoadCacheFromValueList(TValueList* list) override;
  // Commits the local record as a change of the situation's time.
  void WriteCache(bool endOfEdit) override;
  // Sets the situation's date (UT): during a keyboard session without an undo step of its
  // own (the session records one when it ends), otherwise as one undoable change.
  void CommitJulianDate(double date);
  // Redraws at once the sub-fields whose text changed (all: the whole view), then flushes
  // once; with nothing changed nothing is drawn or flushed.
  void ImmediatelyDrawChangedFields(bool all);
  void ListenToMessage(const TMessage* message) override;
  // Undo during a keyboard session first records the session, so that it takes back the
  // typing as a whole.
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

  void DrawSelf() override;
  void DrawExtras() override;
  void DoClickInPopup(const SMouseDownEvent& mouseDown) override;
  void GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) override;

  // ---- what the sub-fields work on
  OstrelDateTimeRec& GetLocalDateTime() { return fLocalDateTime; }
  const OstrelDateTimeRec& GetUniversalDateTime() const { return fUniversalDateTime; }
  double GetJulianDate() const { return fJulianDate; }
  // The universal-time preference is on, or the location keeps no local time.
  bool IsUniversalMode() const;
  bool HasNoLocalTime() const { return fNoLocalTime; }
  bool IsEditTextForm() const { return fDrawsFrame; }
  TAMPMField* GetAMPMField() const { return fAMPMField; }
  TTextureCheckbox* GetDSTCheckbox() const { return fDSTCheckbox; }
  SInt32 GetYearDigits() const { return fYearDigits; }
  // The sub-field of the pane identifier, or none.
  TTimeField* FindField(PaneIDT id) const;
  // The display shows the time of day; its pop-up arrow opens the short menu.
  bool ShowsTime() const { return fShowTime; }
  bool HasSimplePopup() const { return fSimplePopup; }
  // The selections of the Sun and the Moon whose rise and set the time menu offers.
  TPlanetSelection* GetSunSelection() const { return fSunSelection; }
  TPlanetSelection* GetMoonSelection() const { return fMoonSelection; }

  // What the immediate redraws did since the view was made: calls that drew, sub-panes
  // drawn, whole-view draws and flushes (the benchmark reads them).
  struct DrawCounts {
    long draws = 0;
    long fieldsDrawn = 0;
    long wholeViews = 0;
    long flushes = 0;
  };
  const DrawCounts& GetDrawCounts() const { return fDrawCounts; }

 protected:
  void FinishCreateSelf() override;
  // A keyboard session: from the moment a sub-field takes the keys until they leave the
  // view. The dates typed meanwhile are set as they are typed but recorded for undo once,
  // when the session ends, so that one undo returns to the date before the typing.
  void PutOnDuty(LCommander* newTarget) override;
  void TakeOffDuty() override;

 private:
  void FinishCreateSelfLCD();
  void FinishCreateSelfEditText();
  // The common start of both: the tab group, the listening to the master time, the year
  // sample's size.
  void StartCreation(Point& yearSize);
  // A sub-field of the kind, made inside the view with the tab group as its commander.
  template <class Field>
  Field* MakeField(PaneIDT id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, bool lcd, bool small);
  void MakeDSTCheckbox(SInt32 left, SInt32 top, bool editText);
  void ReplacePlanetSelections();
  void UpdateAMPMAndCheckbox(bool earth, bool dst);
  void ReloadAndDraw();
  // Posts the keyboard session's undo step when it changed the date; a new session starts
  // from the present date.
  void RecordKeyboardSession();
  // Listens to the situation's location (its time zone and daylight saving) instead of the
  // one it listened to.
  void FollowLocation(TSituation* situation);
  // The text's width (h) and height (v) in the view's font.
  static Point Measure(const LStr255& text);

  OstrelDateTimeRec fLocalDateTime;
  OstrelDateTimeRec fLoadedLocalDateTime;  // fLocalDateTime as last loaded
  double fJulianDate = 0.0;  // UT, at the last load
  double fJulianDateOnDuty = 0.0;  // UT, when the keyboard session began
  bool fEditedOnDuty = false;      // a date was set during the session
  OstrelDateTimeRec fUniversalDateTime;
  TAMPMField* fAMPMField = nullptr;           // a sub-pane
  TTextureCheckbox* fDSTCheckbox = nullptr;   // a sub-pane
  SInt32 fYearDigits = 5;
  Rect fDateSeparatorRects[2] = {};
  Rect fTimeSeparatorRects[2] = {};
  bool fShowTime = true;
  bool fShowDate = true;
  bool fShowDSTCheckbox = false;
  bool fSimplePopup = false;
  TPlanetSelection* fSunSelection = nullptr;   // owned
  TPlanetSelection* fMoonSelection = nullptr;  // owned
  bool fNoLocalTime = false;
  LTabGroup* fTabGroup = nullptr;  // a sub-commander
  TTimeField* fHourField = nullptr;  // the left edge of the colon in the LCD form
  DrawCounts fDrawCounts;
  LBroadcaster* fLocation = nullptr;  // the location listened to; not owned
};
