/*
 * Draws a month as six rows of seven days and turns clicks, mouse moves and messages into changes
 * of it. CalcCells is the centre: it lays out the grid and, on request, refills each cell's date,
 * event counts and moon age, and drawing and hit testing read the cells it left. Moon ages come
 * from a situation the view owns, so the place must be set by ResetLocation and the month by
 * FirstOfMonth before a recount. Clicks change the cells' selection and are then broadcast. Moon
 * and marker pictures are shared by all views and loaded on demand.
 */
#include "events/calendar/views/TCalendarView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "bodies/TDynamicChaprontPlanet.h"
#include "document/TSituation.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kMoonStrings = 10040, kMoonBaseItem = 3, kMoonFolderItem = 4;
constexpr SInt16 kMarkerStrings = 10174, kLogMarkerItem = 79, kInterestingMarkerItem = 80, kStarPartyMarkerItem = 81,
                 kUserMarkerItem = 82;
constexpr SInt16 kYearSuffixStrings = 10021, kNegativeYearItem = 1;
constexpr SInt16 kMoonPictures = 29;
// ResetLocation replaces an elevation above the first value with the second.
constexpr double kHighestElevation = 1000.0, kElevationInstead = 3.0;

// A function's static is built at first use, so the pictures are ready whenever the first caller
// arrives.
std::array<TUITexture, kMoonPictures>& MoonPictures() {
  static std::array<TUITexture, kMoonPictures> pictures;
  return pictures;
}
// Counts the attempts to read the folder, whether or not they succeed.
UInt32 gMoonLoads = 0;

// The four markers, read by the making of a view; one that could not be read is tried again by
// the next view's (a data folder that gained the picture).
struct Markers {
  TUITexture log, interesting, starParty, user;
};
Markers& MarkerTextures() {
  static Markers markers;
  return markers;
}
void LoadMarkerTextures() {
  Markers& markers = MarkerTextures();
  const std::pair<TUITexture*, SInt16> pictures[] = {{&markers.log, kLogMarkerItem},
                                                     {&markers.interesting, kInterestingMarkerItem},
                                                     {&markers.starParty, kStarPartyMarkerItem},
                                                     {&markers.user, kUserMarkerItem}};
  for (const auto& [texture, item] : pictures)
    if (!texture->IsLoaded()) texture->Load(LStr255(kMarkerStrings, item));
}

// The three components are consecutive 16-bit values in the order red, green, blue. The cast to
// unsigned keeps values above 0x7FFF from turning negative.
RGBColor ReadColour(LStream* stream) {
  RGBColor colour{};
  colour.red = UInt16(stream->ReadInt16());
  colour.green = UInt16(stream->ReadInt16());
  colour.blue = UInt16(stream->ReadInt16());
  return colour;
}

// Moves each component halfway to white: 0 becomes 0x7FFF and 0xFFFF stays as it is.
RGBColor Lighten(const RGBColor& colour) {
  auto half = [](UInt16 c) { return UInt16(c + (0xFFFF - c) / 2); };
  return RGBColor{half(colour.red), half(colour.green), half(colour.blue)};
}

// The right and bottom edges are outside, so two rectangles that share an edge don't both claim a
// point on it.
bool PointIn(Point p, const Rect& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// Rect lists its fields as top, left, bottom, right, while this function takes left first.
Rect Square(SInt16 left, SInt16 top, SInt16 side) {
  return Rect{top, left, SInt16(top + side), SInt16(left + side)};
}

bool SameDay(const SLongDateRec& a, const SLongDateRec& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// A rectangle with rounded corners of the radius, painted in the pen's colour as bands of
// rectangles (the drawer paints rectangles; the corners narrow band by band).
void PaintRounded(const FRect& r, float radius) {
  // Half the shorter side is the limit; beyond it the upper and lower bands would overlap.
  radius = std::min({radius, (r.bottom - r.top) / 2.0f, (r.right - r.left) / 2.0f});
  if (radius < 1.0f) {
    gGDI.PaintRect(r);
    return;
  }
  const int bands = int(radius);
  // Each pass paints one band at the top and its mirror at the bottom, inset by the circle's
  // distance at the middle of the band. With radius 4 the first band has dy 3.5 and an inset of
  // about 2.06, the fourth dy 0.5 and about 0.03.
  for (int i = 0; i < bands; ++i) {
    const float dy = radius - (float(i) + 0.5f);
    const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    gGDI.PaintRect(FRect(r.top + float(i), r.left + inset, r.top + float(i + 1), r.right - inset));
    gGDI.PaintRect(FRect(r.bottom - float(i + 1), r.left + inset, r.bottom - float(i), r.right - inset));
  }
  gGDI.PaintRect(FRect(r.top + float(bands), r.left, r.bottom - float(bands), r.right));
}

// Midnight of the first day of the date's month.
SLongDateRec FirstOfMonth(const SLongDateRec& date) {
  SLongDateRec first(SInt16(date.year), date.month, 1, 0, 0, 0);
  // Rewrites the record from its own Julian date, the same way the cells' dates are made.
  first.SetJulianDate(first.GetJulianDate());
  return first;
}

}  // namespace

// ---------------------------------------------------------------- moon pictures

TUITexture* UCalendar::GetMoonTexture(SInt16 age) {
  if (age < 0 || age >= kMoonPictures) return nullptr;
  auto& pictures = MoonPictures();
  // The first picture stands for the whole set. While it is not loaded each call tries the folder
  // again; once it is, a picture missing further on is not retried and its age yields null.
  if (!pictures[0].IsLoaded()) {
    ++gMoonLoads;
    // The folder of the data folder that string 4 names; the interface folder lies in the
    // data folder too.
    std::string folder = TUITexture::GetInterfaceFolderPath();
    if (!folder.empty()) {
      // The search starts before the last character, so a trailing slash is passed over: "/a/b/"
      // gives "/a/". Without any slash the folder becomes empty and the path relative.
      const size_t slash = folder.find_last_of('/', folder.size() > 1 ? folder.size() - 2 : 0);
      folder = folder.substr(0, slash == std::string::npos ? 0 : slash + 1);
      const LStr255 base(kMoonStrings, kMoonBaseItem), sub(kMoonStrings, kMoonFolderItem);
      // In a Pascal string byte 0 holds the length, so the characters start at index 1.
      const std::string baseName(reinterpret_cast<const char*>(&base[1]), base.Length());
      const std::string subName(reinterpret_cast<const char*>(&sub[1]), sub.Length());
      // Files are numbered from 1 and ages from 0: age 0 uses file 1, age 28 file 29.
      for (SInt16 i = 1; i <= kMoonPictures; ++i)
        pictures[size_t(i - 1)].LoadFile(folder + subName + "/" + baseName + std::to_string(i) + ".png", true);
    }
  }
  TUITexture& picture = pictures[size_t(age)];
  return picture.IsLoaded() ? &picture : nullptr;
}

UInt32 UCalendar::GetMoonTextureLoads() { return gMoonLoads; }

void UCalendar::UnloadMoonTextures() {
  for (TUITexture& picture : MoonPictures()) picture.UnLoad();
}

// ---------------------------------------------------------------- the view

TCalendarView::TCalendarView(LStream* stream) : LPane(stream) {
  // The reads must follow the order of the layout data exactly: two 16-bit traits, the caption's
  // pane id, ten booleans, six colours. A field added, dropped or moved here shifts everything
  // after it. fShowMarkers is not among them.
  fMonthTextTraits = stream->ReadInt16();
  fOtherTextTraits = stream->ReadInt16();
  fCaptionPaneID = PaneIDT(stream->ReadInt32());
  fFramedCells = stream->ReadBoolean();
  fMultipleSelection = stream->ReadBoolean();
  fHoverHighlight = stream->ReadBoolean();
  fFrameHighlight = stream->ReadBoolean();
  fShowMoonPhases = stream->ReadBoolean();
  fShowLogMarkers = stream->ReadBoolean();
  fShowInterestingMarkers = stream->ReadBoolean();
  fShowStarPartyMarkers = stream->ReadBoolean();
  fShowUserMarkers = stream->ReadBoolean();
  fCombinedMarker = stream->ReadBoolean();
  fMonthColour = ReadColour(stream);
  fOtherColour = ReadColour(stream);
  fTodayColour = ReadColour(stream);
  fSelectedColour = ReadColour(stream);
  fFrameColour = ReadColour(stream);
  fHighlightColour = ReadColour(stream);
  LoadMarkerTextures();
}

// Defined here because the unique_ptr members need the complete types of what they delete.
TCalendarView::~TCalendarView() = default;

void TCalendarView::FinishCreateSelf() {
  LPane::FinishCreateSelf();
  if (LView* super = GetSuperView(); super != nullptr && fCaptionPaneID != 0)
    fCaption = super->FindPaneByID(fCaptionPaneID);
  fSituation = std::make_unique<TSituation>(nullptr, true);
  fMoon = std::make_unique<TPlanetSelection>(kMoonID);
  if (TScene* scene = TScene::GetActiveScene(); scene != nullptr && scene->GetSituation() != nullptr)
    scene->GetSituation()->AddListener(this);
  // The place comes before the first CalcCells, since MoonAgeOf returns 0 for a situation without
  // a location.
  ResetLocation();
  SLongDateRec today;
  today.Today();
  fVisibleMonth = FirstOfMonth(today);
  fClickedDate = fVisibleMonth;
  CalcCells(true, true);
}

void TCalendarView::ShowSelf() {
  // The calendars load on a thread of their own: rather than hold the event loop until they
  // are in, the month shows without counts and is counted again when the manager reports
  // them (RecalcAll).
  if (!TCalendarManager::IsInitialized()) return;
  // A hidden view skips the place changes reported to ListenToMessage, so the place is taken again
  // when it is shown.
  ResetLocation();
  CalcCells(true, true);
}

// Gives the view's own situation a copy of the active scene's place if that is on Earth, otherwise
// the system location. The result is true only in the first case; false can therefore also mean
// that the system location was set.
bool TCalendarView::ResetLocation() {
  TScene* scene = TScene::GetActiveScene();
  if (fSituation == nullptr || scene == nullptr || scene->GetSituation() == nullptr) return false;
  TLocation* active = scene->GetSituation()->GetLocation();
  auto* onEarth = dynamic_cast<TPlanetLocation*>(active);
  TPlanetLocation* clone = nullptr;
  bool taken = false;
  if (onEarth != nullptr && onEarth->GetPlanetID() == kEarthID) {
    clone = dynamic_cast<TPlanetLocation*>(onEarth->Clone());
    taken = clone != nullptr;
  }
  if (clone == nullptr) clone = TPlanetLocation::CloneSystemLocation();
  if (clone == nullptr) return false;
  if (clone->GetElevation() > kHighestElevation) clone->SetElevation(kElevationInstead, false);
  // The situation receives the clone itself; it is not freed here.
  fSituation->SetLocation(clone, false, false);
  return taken;
}

// Any date of the month will do. The selection is cleared, because the cells are about to stand
// for other days.
void TCalendarView::SetVisibleMonth(const SLongDateRec& date) {
  fVisibleMonth = FirstOfMonth(date);
  CalcCells(true, true);
  Refresh();
}

// The selection and hover are cleared along with the recount.
void TCalendarView::RecalcAll() {
  // Called after every change of the calendars: the days' event counts are taken again, or
  // an event added, removed or reloaded would keep its day's marker as it was until the
  // month is turned.
  CalcCells(true, true);
  Refresh();
}

// This is the day last clicked, not the selection: a day just deselected with the command key is
// still returned, and turning the month leaves it unchanged.
void TCalendarView::GetCalendarDate(SLongDateRec& out, bool) const { out = fClickedDate; }

// Dates come in grid order, whatever the order of the clicks. The vector is emptied first, so no
// selection gives an empty list.
void TCalendarView::GetCalendarDates(std::vector<SLongDateRec>* out) const {
  if (out == nullptr) return;
  out->clear();
  for (const tCalendarCell& cell : fCells)
    if (cell.selected) out->push_back(cell.date);
}

void TCalendarView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LPane::ResizeFrameBy(widthDelta, heightDelta, false);
  // Only the geometry changes: dates, counts and selection stay. The base class is told not to
  // refresh, so the redraw is asked for after the cells have moved.
  CalcCells(false, false);
  if (refresh) Refresh();
}

void TCalendarView::EnableSelf() { Refresh(); }
void TCalendarView::DisableSelf() { Refresh(); }
// DrawSelf lightens the day names of an inactive pane, so a change of state needs a redraw.
void TCalendarView::ActivateSelf() { Refresh(); }
void TCalendarView::DeactivateSelf() { Refresh(); }

SInt16 TCalendarView::MoonAgeOf(const SLongDateRec& date) {
  if (fSituation == nullptr || fMoon == nullptr || fSituation->GetLocation() == nullptr) return 0;
  // The date is civil time at the view's place. The time is set on the view's own situation before
  // the moon is fetched from it, which leaves the scene's clock alone.
  const double jd = fSituation->GetLocation()->Civil2Julian(date);
  fSituation->GetTime()->SetJulianDate(jd);
  auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(fMoon->GetPlanet(fSituation.get()));
  if (moon == nullptr) return 0;
  const double age = moon->GetAgeOfMoon();
  // Fractions are dropped and the result kept within the 29 pictures: 12.8 gives 12, 29.3 gives
  // 28.
  return SInt16(std::clamp(std::trunc(age), 0.0, 28.0));
}

// Places the pictures inside a cell whose rectangle is already final. The combined layout applies
// only while moon phases are shown; without them a combined marker is drawn in the user marker's
// place of the separate layout.
void TCalendarView::LayoutMarkers(tCalendarCell& cell) {
  const SInt16 w = SInt16(cell.cell.right - cell.cell.left), h = SInt16(cell.cell.bottom - cell.cell.top);
  if (!fShowMoonPhases || !fCombinedMarker) {
    // For a cell 40 wide and 36 high the moon gets a square of 18 at the top left, with the user
    // marker one pixel to its right.
    const SInt16 s = w < h / 2 ? SInt16(w / 2) : SInt16(h / 2);
    cell.moon = Square(cell.cell.left, cell.cell.top, s);
    // A moon of no width lets the user marker slide to the left edge.
    if (!fShowMoonPhases) cell.moon.right = cell.moon.left;
    cell.user = Square(SInt16(cell.moon.right + 1), cell.cell.top, s);
    // The other three share the bottom edge. In the 40 by 36 cell a third of the width gives 12
    // and the room below the moon 15, so they are 12 wide, at offsets 0, 14 and 26. A cell too low
    // for them gets size 0 rather than a negative one.
    SInt16 m = SInt16((w - 4) / 3);
    const SInt16 below = SInt16(cell.cell.bottom - (cell.cell.top + s) - 3);
    m = std::max<SInt16>(0, std::min(m, below));
    const SInt16 top = SInt16(cell.cell.bottom - 2 - m);
    cell.log = Square(cell.cell.left, top, m);
    cell.interesting = Square(SInt16(cell.cell.left + (w - m) / 2), top, m);
    cell.starParty = Square(SInt16(cell.cell.right - 2 - m), top, m);
    return;
  }
  // Here the 40 by 36 cell gives a moon of 24, centred vertically at offset 6.
  SInt16 s = SInt16(2 * h / 3);
  if (w < s) s = SInt16(w / 2);
  const SInt16 top = SInt16(cell.cell.top + (h - s) / 2);
  cell.moon = Square(SInt16(cell.cell.left + 2), top, s);
  Rect user = Square(SInt16(cell.moon.right + 1), top, s);
  // The marker would run from 27 to 51, past the cell's 40, so it shrinks to the 13 left over and
  // moves down by 11 to keep its bottom level with the moon's.
  if (user.right > cell.cell.right) {
    const SInt16 side = SInt16(cell.cell.right - user.left);
    user = Square(user.left, SInt16(top + (s - side)), std::max<SInt16>(0, side));
  }
  cell.user = cell.log = cell.interesting = cell.starParty = user;
}

// The geometry is computed on every call. With clear, selection, hover and anchor are dropped;
// with recount, dates, counts and moon ages are refilled. A new visible month needs the recount,
// or the cells keep their old dates.
void TCalendarView::CalcCells(bool clear, bool recount) {
  Rect frame{};
  CalcLocalFrameRect(frame);
  fGridRect = frame;
  fHeaderRect = frame;
  if (fFramedCells) fGridRect = Rect{SInt16(frame.top + 1), SInt16(frame.left + 1), SInt16(frame.bottom - 1),
                                     SInt16(frame.right - 1)};
  const Rect available = fGridRect;
  // Integer division leaves spare pixels, which are split between the two sides: a width of 216
  // gives cells of 30, a grid of 211 and a left margin of 2.
  fCellWidth = SInt16((available.right - available.left - 6) / 7);
  const SInt16 gridWidth = SInt16(fCellWidth * 7 + 1);
  const SInt16 margin = SInt16((available.right - available.left - gridWidth) / 2);
  fGridRect.left = SInt16(available.left + margin);
  fGridRect.right = SInt16(fGridRect.left + gridWidth);

  FontInfo info{};
  // The font must be chosen before its metrics are read, and must be the one DrawSelf uses for the
  // day names, since the header's height comes from it.
  gGDI.UseThemeFont(TOstrelGDI::kThemeSmallSystemFont, 0);
  gGDI.GetFontInfo(&info);
  fHeaderRect.top = available.top;
  fHeaderRect.bottom = SInt16(fHeaderRect.top + info.ascent + info.descent + 2);
  fHeaderRect.left = fGridRect.left;
  fHeaderRect.right = fGridRect.right;
  fGridRect.top = SInt16(fHeaderRect.bottom + 1);
  fCellHeight = SInt16((available.bottom - fGridRect.top - 5) / 6);
  fGridRect.bottom = SInt16(fHeaderRect.bottom + 2 + fCellHeight * 6);
  if (fFramedCells)
    fGridFrameRect = Rect{SInt16(fGridRect.top - 1), SInt16(fGridRect.left - 1), SInt16(fGridRect.bottom + 1),
                          SInt16(fGridRect.right + 1)};

  // The first Sunday shown: before the first of the month, a whole week before when the month
  // begins on a Sunday. Days follow by Julian day, so October 1582 runs from the 4th to the 15th.
  const double firstJD = fVisibleMonth.GetJulianDate();
  SLongDateRec first;
  first.SetJulianDate(firstJD);
  // Weekdays count from 1 for Sunday. A month that begins on a Wednesday, 4, starts the grid 3
  // days earlier. At most 7 leading days and 31 of the month make 38, which fits six rows of
  // seven.
  const SInt16 weekday = first.dayOfWeek > 0 ? first.dayOfWeek : DayOfWeekOfJulianDate(firstJD);
  const double startJD = firstJD - (weekday == 1 ? 7 : weekday - 1);

  SLongDateRec today;
  today.Today();
  for (SInt32 r = 0; r < kRows; ++r) {
    for (SInt32 c = 0; c < kColumns; ++c) {
      tCalendarCell& cell = fCells[size_t(r * kColumns + c)];
      cell.cell.left = SInt16(fGridRect.left + c * fCellWidth);
      cell.cell.top = SInt16(fGridRect.top + r * fCellHeight);
      cell.cell.right = SInt16(cell.cell.left + fCellWidth);
      cell.cell.bottom = SInt16(cell.cell.top + fCellHeight);
      // The shrinking leaves gaps between framed cells; a point there belongs to no cell.
      if (fFramedCells) {
        cell.cell.left += 1, cell.cell.top += 1;
        cell.cell.right -= 1, cell.cell.bottom -= 1;
      }
      LayoutMarkers(cell);
      if (clear) cell.selected = cell.hover = cell.anchor = false;
      // Everything below costs event counts and a moon position per day, so a mere change of size
      // skips it.
      if (!recount) continue;
      SLongDateRec date;
      date.SetJulianDate(startJD + r * kColumns + c);
      date.Midnight();
      cell.date = date;
      cell.dayText = LStr255(SInt16(date.day));
      cell.isToday = SameDay(date, today);
      cell.inVisibleMonth = date.month == fVisibleMonth.month && date.year == fVisibleMonth.year;
      // With an event browser attached its own count is used, otherwise the manager's.
      auto count = [&](SInt32 category) -> SInt32 {
        if (fBrowser != nullptr) return SInt32(fBrowser->CountEvents(&cell.date, category));
        return SInt32(TCalendarManager::CountEvents(&cell.date, category));
      };
      cell.logCount = count(TCalendarEvent::kLogEvent);
      cell.interestingCount = count(TCalendarEvent::kInterestingEvent);
      cell.starPartyCount = count(TCalendarEvent::kStarPartyEvent);
      cell.userCount = count(TCalendarEvent::kUserEvent);
      cell.moonAge = UInt16(MoonAgeOf(date));
    }
  }
  // The day names take their sides from the first row's cells, so this has to follow the loop
  // above.
  for (SInt32 c = 0; c < kColumns; ++c)
    fHeaderRects[size_t(c)] =
        Rect{fHeaderRect.top, fCells[size_t(c)].cell.left, fHeaderRect.bottom, fCells[size_t(c)].cell.right};
}

LStr255 TCalendarView::MakeCaption(SInt32 captionWidth) const {
  Str255 name{};
  UDateTimeUtils::GetMonthName(fVisibleMonth.month, name);
  LStr255 suffix;
  // The year is shown without its sign; a suffix from the string list marks a negative one.
  if (fVisibleMonth.year < 0) {
    suffix = LStr255(" ");
    suffix += LStr255(kYearSuffixStrings, kNegativeYearItem);
  }
  const LStr255 year(long(std::abs(fVisibleMonth.year)));
  LStr255 caption(name);
  caption += LStr255(" ");
  caption += year;
  caption += suffix;
  gGDI.UseThemeFont(TOstrelGDI::kThemeSystemFont, 0);
  // A caption that is too wide falls back to numbers, such as 3/2024. A negative width means no
  // limit. The font is set first because the width is measured in it.
  if (captionWidth >= 0 && gGDI.StringWidth(caption) > captionWidth) {
    caption = LStr255(SInt16(fVisibleMonth.month));
    caption += LStr255("/");
    caption += year;
    caption += suffix;
  }
  return caption;
}

void TCalendarView::DrawSelf() {
  fMoonPicturesDrawn = 0;
  fCellsDrawn = 0;
  if (fCaption != nullptr) {
    Rect captionFrame{};
    fCaption->CalcLocalFrameRect(captionFrame);
    const LStr255 caption = MakeCaption(captionFrame.right - captionFrame.left);
    Str255 current{};
    fCaption->GetDescriptor(current);
    // The caption is a separate pane, so it is set and redrawn only when its text has changed.
    if (LStr255(current) != caption) {
      fCaption->SetDescriptor(caption);
      fCaption->Refresh();
    }
  }
  StPaneGLOrigin origin(this);
  gGDI.PenNormal();
  const bool active = IsActive();

  // The day names, cut to their first letter when a column is too narrow for them.
  gGDI.UseThemeFont(TOstrelGDI::kThemeSmallSystemFont, 0);
  bool initials = false;
  {
    Str255 day4{};
    UDateTimeUtils::GetDayName(4, day4);
    // All columns are equally wide, so one name measured against one column decides for the whole
    // row.
    initials = (fHeaderRects[4].right - fHeaderRects[4].left) <= gGDI.StringWidth(LStr255(day4));
  }
  RGBColor text{0, 0, 0};
  if (!active) text = Lighten(text);
  for (SInt16 d = 1; d <= 7; ++d) {
    Str255 name{};
    UDateTimeUtils::GetDayName(d, name);
    LStr255 label(name);
    if (initials && label.Length() > 1) label = LStr255(&label[1], UInt8(1));
    UThemeDrawing::DrawTextBox(label, FRect(fHeaderRects[size_t(d - 1)]), 1, TOstrelGDI::kTruncateEnd, text);
  }

  if (fFramedCells) {
    gGDI.RGBForeColor(&fFrameColour);
    // The border is two nested fills, the frame colour and then a lighter one a pixel further in;
    // the cells are painted over both.
    PaintRounded(FRect(fGridFrameRect), fCornerSize);
    FRect inner(fGridFrameRect);
    inner.top += 1, inner.bottom -= 1;
    const RGBColor light = Lighten(fFrameColour);
    inner.left += 1, inner.right -= 1;
    gGDI.RGBForeColor(&light);
    PaintRounded(inner, fCornerSize);
  }
  for (const tCalendarCell& cell : fCells) DrawOneDate(cell);
}

void TCalendarView::DrawOneDate(const tCalendarCell& cell) {
  ++fCellsDrawn;
  FRect box(cell.cell);
  if (fFramedCells) box = FRect(box.top + 2, box.left + 2, box.bottom - 2, box.right - 2);
  // The first match wins: today, when selected, shows the selected colour.
  const RGBColor& fill = cell.selected ? fSelectedColour
                         : cell.isToday ? fTodayColour
                         : cell.inVisibleMonth ? fMonthColour
                                               : fOtherColour;
  gGDI.RGBForeColor(&fill);
  PaintRounded(FRect(cell.cell), fCornerSize);
  // Measured after the framed inset: a framed cell 34 high leaves 30 and gets the small font, one
  // of 35 leaves 31 and gets the larger.
  const bool small = box.bottom - box.top < 31;
  gGDI.UseThemeFont(small ? TOstrelGDI::kThemeSmallSystemFont : TOstrelGDI::kThemeSystemFont, 0);
  const RGBColor number = cell.inVisibleMonth ? RGBColor{0, 0, 0} : RGBColor{0x7000, 0x7000, 0x7000};
  UThemeDrawing::DrawTextBox(cell.dayText, box, -1, TOstrelGDI::kTruncateEnd, number);
  // Days of the neighbouring months show their number alone, although their events are counted
  // too.
  if (cell.inVisibleMonth) {
    if (fShowMoonPhases) {
      if (TUITexture* moon = UCalendar::GetMoonTexture(SInt16(cell.moonAge))) {
        moon->Draw(FRect(cell.moon), 1.0);
        ++fMoonPicturesDrawn;
      }
    }
    if (fShowMarkers) {
      Markers& markers = MarkerTextures();
      if (!fCombinedMarker) {
        if (fShowLogMarkers && cell.logCount > 0) markers.log.Draw(FRect(cell.log), 1.0);
        if (fShowInterestingMarkers && cell.interestingCount > 0)
          markers.interesting.Draw(FRect(cell.interesting), 1.0);
        if (fShowStarPartyMarkers && cell.starPartyCount > 0) markers.starParty.Draw(FRect(cell.starParty), 1.0);
        if (fShowUserMarkers && cell.userCount > 0) markers.user.Draw(FRect(cell.user), 1.0);
      } else if (cell.logCount > 0 || cell.interestingCount > 0 || cell.starPartyCount > 0 || cell.userCount > 0) {
        // One picture, the star party's, stands for all four categories, and the switches of the
        // single categories are not consulted.
        markers.starParty.Draw(FRect(cell.user), 1.0);
      }
    }
  }
  // Drawn last, so that the highlight lies over the number and the pictures.
  if (cell.hover) {
    gGDI.RGBForeColor(&fHighlightColour);
    if (fFrameHighlight) gGDI.FrameRect(FRect(cell.cell));
    else gGDI.PaintRect(FRect(cell.cell));
  }
}

// Returns -1 for a point in the gaps of a framed grid or on its spare edge pixels.
SInt32 TCalendarView::CellAt(Point local) const {
  for (SInt32 i = 0; i < kCellCount; ++i)
    if (PointIn(local, fCells[size_t(i)].cell)) return i;
  return -1;
}

void TCalendarView::DeselectAll() {
  for (tCalendarCell& cell : fCells) cell.selected = cell.anchor = false;
}

void TCalendarView::ClickSelf(const SMouseDownEvent& mouseDown) {
  // The keys held now as well: a click that comes without its modifiers still extends.
  const UInt16 modifiers = UInt16(mouseDown.macEvent.modifiers | GetCurrentKeyModifiers());
  ClickCell(mouseDown.whereLocal, modifiers, sClickCount);
}

// Updates the selection first and broadcasts afterwards, so a listener that asks for the dates
// gets the new state. A plain click selects one day, command toggles a day and shift selects a
// range, the last two only with multiple selection on.
void TCalendarView::ClickCell(Point local, UInt16 modifiers, SInt16 clickCount) {
  if (!PointIn(local, fGridRect)) return;
  SInt32 index = CellAt(local);
  // A click between cells empties the selection without a message, and fClickedDate stays as it
  // was.
  if (index < 0) {
    DeselectAll();
    Refresh();
    return;
  }
  const bool shift = (modifiers & shiftKey) != 0, command = (modifiers & cmdKey) != 0;
  const bool extend = fMultipleSelection && (shift || command);
  if (!extend) DeselectAll();
  if (!fCells[size_t(index)].inVisibleMonth) {
    const SLongDateRec clicked = fCells[size_t(index)].date;
    // The selection survives the month change only as dates.
    std::vector<SLongDateRec> kept;
    // After a plain click nothing is selected any more, so this list is filled only when the
    // selection is being extended.
    GetCalendarDates(&kept);
    fVisibleMonth = FirstOfMonth(clicked);
    CalcCells(true, true);
    for (tCalendarCell& cell : fCells)
      for (const SLongDateRec& date : kept)
        if (SameDay(cell.date, date)) cell.selected = true;
    // The clicked day now sits in another cell, so its index has to be found again before it is
    // used.
    for (SInt32 i = 0; i < kCellCount; ++i)
      if (SameDay(fCells[size_t(i)].date, clicked)) index = i;
  }
  tCalendarCell& cell = fCells[size_t(index)];
  if (cell.selected && extend && command) {
    cell.selected = false;
    cell.hover = true;
  } else {
    cell.selected = true;
    cell.hover = false;
    // A plain or command click moves the anchor to the clicked day; a shift click leaves it, so
    // further shift clicks extend from the same day.
    if (!extend || !shift) {
      for (tCalendarCell& other : fCells) other.anchor = false;
      cell.anchor = true;
    } else {
      SInt32 anchor = -1;
      for (SInt32 i = 0; i < kCellCount; ++i)
        if (fCells[size_t(i)].anchor) anchor = i;
      // There is no anchor after a month change in this call, as CalcCells cleared it; the clicked
      // day then becomes the anchor and is selected alone.
      if (anchor < 0) {
        cell.anchor = true;
      } else {
        // Works in both directions: anchor 10 and a click on 5 select cells 5 to 10. Days selected
        // outside the range stay selected.
        for (SInt32 i = std::min(anchor, index); i <= std::max(anchor, index); ++i) fCells[size_t(i)].selected = true;
      }
    }
  }
  fClickedDate = cell.date;
  BroadcastMessage(TMessage(extend ? msg_SelectionChanged : msg_DaySelected, 0, this));
  // A double click sends this in addition to the selection message, and after it.
  if (clickCount > 1) BroadcastMessage(TMessage(msg_DayDoubleClicked, 0, this));
  Refresh();
}

void TCalendarView::ClearHover() {
  for (tCalendarCell& cell : fCells) cell.hover = false;
}

void TCalendarView::HoverAt(Point local) {
  // Outside the grid the last highlight is left alone; MouseLeave removes it.
  if (!fHoverHighlight || !PointIn(local, fGridRect)) return;
  const SInt32 index = CellAt(local);
  ClearHover();
  if (index >= 0) fCells[size_t(index)].hover = true;
  Refresh();
}

void TCalendarView::MouseEnter(Point portPoint, const EventRecord& event) {
  ClearHover();
  MouseWithin(portPoint, event);
}

void TCalendarView::MouseWithin(Point portPoint, const EventRecord&) {
  if (!fHoverHighlight) return;
  Point local = portPoint;
  PortToLocalPoint(local);
  HoverAt(local);
}

void TCalendarView::MouseLeave() {
  ClearHover();
  Refresh();
}

// Sets rather than flips: 1 turns the flag on, any other value turns it off.
void TCalendarView::ToggleFlag(bool& flag, SInt32 value) { flag = value == 1; }

void TCalendarView::ShowMonthOfSky() {
  TScene* scene = TScene::GetActiveScene();
  if (scene == nullptr || scene->GetSituation() == nullptr || scene->GetSituation()->GetTime() == nullptr) return;
  SLongDateRec date;
  date.SetJulianDate(scene->GetSituation()->GetTime()->GetJulianDate());
  fVisibleMonth = FirstOfMonth(date);
  // No redraw is requested here; ListenToMessage does that after the switch.
  CalcCells(true, true);
}

void TCalendarView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 value = SInt32(message->GetValue());
  // A copy of the first of the month, so stepping by months or years can't land on a day the
  // target month lacks.
  SLongDateRec month = fVisibleMonth;
  switch (message->GetMessage()) {
    case msg_ShowToday: {
      SLongDateRec today;
      today.Today();
      SetVisibleMonth(today);
      break;
    }
    case msg_PreviousMonth:
      month.AdjustMonths(-1);
      SetVisibleMonth(month);
      break;
    case msg_NextMonth:
      month.AdjustMonths(1);
      SetVisibleMonth(month);
      break;
    case msg_PreviousYear:
      month.AdjustYears(-1);
      SetVisibleMonth(month);
      break;
    case msg_ThisYear: {
      SLongDateRec today;
      today.Today();
      SLongDateRec date(SInt16(today.year), fVisibleMonth.month, 1, 0, 0, 0);
      SetVisibleMonth(date);
      break;
    }
    case msg_NextYear:
      month.AdjustYears(1);
      SetVisibleMonth(month);
      break;
    case msg_MoonPhases:
      // The layout depends on this flag, so the cells are computed again; clear is false to keep
      // the selection.
      ToggleFlag(fShowMoonPhases, value);
      CalcCells(false, true);
      break;
    case msg_ShowMoonPhases:
      fShowMoonPhases = true;
      CalcCells(false, true);
      break;
    case msg_HideMoonPhases:
      fShowMoonPhases = false;
      CalcCells(false, true);
      break;
    case msg_Markers:
      ToggleFlag(fShowMarkers, value);
      CalcCells(false, true);
      break;
    case msg_ShowMarkers:
      fShowMarkers = true;
      CalcCells(false, true);
      break;
    case msg_HideMarkers:
      fShowMarkers = false;
      CalcCells(false, true);
      break;
    case msg_LogMarkers:
      // The counts are taken for all categories and the layout ignores this switch, so a redraw is
      // enough. The same holds for the next three.
      ToggleFlag(fShowLogMarkers, value);
      break;
    case msg_InterestingMarkers:
      ToggleFlag(fShowInterestingMarkers, value);
      break;
    case msg_StarPartyMarkers:
      ToggleFlag(fShowStarPartyMarkers, value);
      break;
    case msg_UserMarkers:
      ToggleFlag(fShowUserMarkers, value);
      break;
    case msg_Recount:
      CalcCells(false, true);
      break;
    case msg_CombinedMarker:
      ToggleFlag(fCombinedMarker, value);
      CalcCells(false, true);
      break;
    case msg_CombineMarkers:
      fCombinedMarker = true;
      CalcCells(false, true);
      break;
    case msg_SeparateMarkers:
      fCombinedMarker = false;
      CalcCells(false, true);
      break;
    case msg_ShowSkyMonth:
      ShowMonthOfSky();
      break;
    case 9501:
    case 9601:
      // The order of the tests matters: a hidden view doesn't touch its place, and ShowSelf
      // catches up later. A fallback to the system location returns false and leaves the cells as
      // they are.
      if (IsVisible() && ResetLocation()) CalcCells(true, true);
      break;
    default:
      // Returning here spares a redraw for messages that don't concern the view.
      return;
  }
  Refresh();
}
