#pragma once
// TCalendarView: the month grid of the calendar panel and the calendar window: six weeks of
// seven days, Sunday first, under the day names, with the month's name in a caption pane of
// the superview. A day of the month shown carries its number, the Moon's age on it as one of
// 29 pictures, and a marker per kind of calendar event that starts on it (observing-log
// entries, interesting events, star parties, the user's own events), or one marker for all.
// Days are chosen by clicking (shift for a range, command to add or take away one day); the
// view tells its listeners 4140 (a day chosen), 4141 (the choice grown or shrunk) and 4142
// (a double click).

#include <array>
#include <memory>
#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "render/LPane.h"
#include "time/SLongDateRec.h"

class TCalendarEventBrowser;
class TPlanetSelection;
class TSituation;
class TUITexture;

namespace UCalendar {
// The picture of a whole-day Moon age 0 to 28; all 29 are read at the first call, from the
// interface folder (string list 10040: item 3 the base name, item 4 the folder). Null for
// an age outside 0..28 or a picture that is missing.
TUITexture* GetMoonTexture(SInt16 age);
// How many times the pictures were read (once for the program's life, unless unloaded).
UInt32 GetMoonTextureLoads();
// Forgets the pictures (tests; the next call reads them again).
void UnloadMoonTextures();
}  // namespace UCalendar

class TCalendarView : public LPane, public LListener, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'TClV';
  static constexpr PaneIDT kPaneID = 'Cldr';
  enum : SInt32 {
    msg_ShowToday = 4120,
    msg_PreviousMonth = 4121,
    msg_NextMonth = 4122,
    msg_PreviousYear = 4123,
    msg_ThisYear = 4124,
    msg_NextYear = 4125,
    msg_MoonPhases = 4126,
    msg_ShowMoonPhases = 4127,
    msg_HideMoonPhases = 4128,
    msg_Markers = 4129,
    msg_ShowMarkers = 4130,
    msg_HideMarkers = 4131,
    msg_LogMarkers = 4132,
    msg_InterestingMarkers = 4133,
    msg_StarPartyMarkers = 4134,
    msg_UserMarkers = 4135,
    msg_Recount = 4136,
    msg_CombinedMarker = 4137,
    msg_CombineMarkers = 4138,
    msg_SeparateMarkers = 4139,
    msg_DaySelected = 4140,
    msg_SelectionChanged = 4141,
    msg_DayDoubleClicked = 4142,
    msg_ShowSkyMonth = 4145,
  };
  static constexpr SInt32 kRows = 6, kColumns = 7, kCellCount = 42;

  struct tCalendarCell {
    Rect cell{};
    Rect moon{};
    Rect log{};
    Rect interesting{};
    Rect starParty{};
    Rect user{};
    LStr255 dayText;
    SLongDateRec date;
    bool isToday = false;
    bool inVisibleMonth = false;
    bool selected = false;
    bool hover = false;
    bool anchor = false;
    SInt32 logCount = 0;
    SInt32 interestingCount = 0;
    SInt32 starPartyCount = 0;
    SInt32 userCount = 0;
    UInt16 moonAge = 0;
  };

  explicit TCalendarView(LStream* stream);
  ~TCalendarView() override;

  void FinishCreateSelf() override;
  void ShowSelf() override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void EnableSelf() override;
  void DisableSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void MouseEnter(Point portPoint, const EventRecord& event) override;
  void MouseWithin(Point portPoint, const EventRecord& event) override;
  void MouseLeave() override;
  void ListenToMessage(const TMessage* message) override;

  // The month of the date becomes visible (midnight of its first day); days recounted.
  void SetVisibleMonth(const SLongDateRec& date);
  // After a calendar change: flags cleared, the days counted again.
  void RecalcAll();
  void GetCalendarDate(SLongDateRec& out, bool unused = false) const;
  void GetCalendarDates(std::vector<SLongDateRec>* out) const;
  // The observer of the active sky view (or the system's) for the Moon's ages; true when the
  // active view's place was taken.
  bool ResetLocation();
  // Lays the grid out; with clear the selection and hover flags go, with recount the days'
  // dates, texts, counts and Moon ages are worked out again.
  void CalcCells(bool clear, bool recount);

  void SetBrowser(TCalendarEventBrowser* browser) { fBrowser = browser; }
  TCalendarEventBrowser* GetBrowser() const { return fBrowser; }

  // For the controller's popup and the tests.
  const tCalendarCell& GetCell(SInt32 index) const { return fCells[size_t(index)]; }
  const SLongDateRec& GetVisibleMonth() const { return fVisibleMonth; }
  SInt16 GetCellWidth() const { return fCellWidth; }
  SInt16 GetCellHeight() const { return fCellHeight; }
  const Rect& GetGridRect() const { return fGridRect; }
  bool ShowsMoonPhases() const { return fShowMoonPhases; }
  bool ShowsMarkers() const { return fShowMarkers; }
  bool CombinesMarkers() const { return fCombinedMarker; }
  bool AllowsMultipleSelection() const { return fMultipleSelection; }
  // The caption text the view would set for its month (tests; the caption pane's width
  // decides between the long and the short form).
  LStr255 MakeCaption(SInt32 captionWidth) const;
  // The cell holding a local point, -1 for none.
  SInt32 CellAt(Point local) const;
  // What a click does, with the click count and modifiers of the event (the tests' path).
  void ClickCell(Point local, UInt16 modifiers, SInt16 clickCount);
  // How many moon pictures the last drawing drew.
  UInt32 GetMoonPicturesDrawn() const { return fMoonPicturesDrawn; }
  UInt32 GetCellsDrawn() const { return fCellsDrawn; }

 private:
  void DeselectAll();
  void ClearHover();
  void HoverAt(Point local);
  void DrawOneDate(const tCalendarCell& cell);
  void LayoutMarkers(tCalendarCell& cell);
  void ToggleFlag(bool& flag, SInt32 value);
  SInt16 MoonAgeOf(const SLongDateRec& date);
  void ShowMonthOfSky();

  std::array<tCalendarCell, kCellCount> fCells;
  std::array<Rect, 7> fHeaderRects{};
  SLongDateRec fClickedDate;
  SLongDateRec fVisibleMonth;
  SInt16 fCellWidth = 0, fCellHeight = 0;
  Rect fGridRect{}, fHeaderRect{}, fGridFrameRect{};
  SInt16 fDaysPerWeek = 7;
  SInt16 fMonthTextTraits = 0, fOtherTextTraits = 0;
  PaneIDT fCaptionPaneID = 0;
  bool fFramedCells = true, fMultipleSelection = true, fHoverHighlight = true, fFrameHighlight = true;
  bool fShowMoonPhases = true, fShowLogMarkers = true, fShowInterestingMarkers = true,
       fShowStarPartyMarkers = true, fShowUserMarkers = true, fCombinedMarker = false;
  RGBColor fMonthColour{}, fOtherColour{}, fTodayColour{}, fSelectedColour{}, fFrameColour{}, fHighlightColour{};
  bool fShowMarkers = true;
  LPane* fCaption = nullptr;
  SInt16 fCornerSize = 11;
  std::unique_ptr<TSituation> fSituation;
  std::unique_ptr<TPlanetSelection> fMoon;
  TCalendarEventBrowser* fBrowser = nullptr;
  UInt32 fMoonPicturesDrawn = 0, fCellsDrawn = 0;
};
