/*
 * Shows the name of the observer's place and keeps the program's list of named elevations.
 * DrawSelf first takes the current name from the situation, then either leaves the drawing to the
 * LCD base class or lays out plain text and an optional arrow itself. The elevation list is static
 * and independent of any pane: ReadElevations fills it from a value list or with defaults, and
 * sorts it last.
 */
#include "panels/toolbar/TLocationDisplay.h"

#include <algorithm>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "location/TLocation.h"
#include "panels/toolbar/UTLCDBackground.h"
#include "panels/toolbar/TLocationDisplayPopupHelper.h"
#include "panels/toolbar/UnitLists.h"
#include "render/TOstrelGDI.h"
#include "time/TUnit.h"
#include "ui/fields/TUnitComparator.h"

namespace {

constexpr SInt16 kUnusedMenuID = 131;
constexpr short kValueListNames = 10090;
constexpr short kElevationPrefix = 11;
constexpr short kElevationCount = 12;
constexpr SInt32 kCentred = 1;
constexpr double kMetresPerAstronomicalUnit = 149597870660.0;

}  // namespace

std::vector<std::unique_ptr<TUnit>> TLocationDisplay::sElevationList;

TLocationDisplay::TLocationDisplay(LStream* stream) : TLCDDisplay(stream) {
  // Follows the popup byte that the base constructor has just read; the order of the two reads is
  // the stream form.
  if (stream != nullptr) fLCDStyle = stream->ReadBoolean();
}

TLocationDisplay::TLocationDisplay(const SPaneInfo& info, bool hasPopup, bool lcdStyle)
    : TLCDDisplay(info, hasPopup), fLCDStyle(lcdStyle) {}

TLocationDisplay::~TLocationDisplay() = default;

void TLocationDisplay::RegisterClass() { URegistrar::RegisterClass<TLocationDisplay>(kClassID); }

bool TLocationDisplay::UpdateLocation() {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  // Without a situation or a place the text shown so far stays as it is.
  if (location == nullptr) return false;
  LStr255 name;
  // Flag 0: a place on a body looks for its nearest city afresh.
  location->GetLocationName(name, 0);
  if (name.CompareTo(fDescriptor) == 0) return false;
  SetDescriptor(name);
  return true;
}

void TLocationDisplay::DrawSelf() {
  // Must come before the drawing: DrawLCD paints fDescriptor and would otherwise show the previous
  // place.
  UpdateLocation();
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  if (fLCDStyle) {
    DrawLCD(frame);
    return;
  }
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr) return;
  StPaneGLOrigin origin(this);
  gGDI.EraseRect(FRect(frame));
  const UInt32 state =
      IsActive() && IsEnabled() ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive;
  LStr255 name;
  // The plain style measures and draws this local name, not fDescriptor, so the width used for
  // centring belongs to the text that is drawn.
  location->GetLocationName(name, 1);
  SInt16 baseline = 0;
  const SInt16 textWidth = gGDI.GetThemeTextDimensions(name, baseline, TOstrelGDI::kThemeSystemFont, state).h;
  Rect arrowBox = frame;
  arrowBox.top = SInt16(arrowBox.top + kArrowBoxTop);
  Rect textBox = frame;
  if (GetUserCon() == kCentred) {
    // Half the spare width goes to the left of the text, and the arrow box ends where the text
    // begins. In a frame from 0 to 200, a text 80 wide starts at 60 and the arrow box spans 46 to
    // 60.
    const SInt16 edge = SInt16(frame.left + (frame.right - frame.left - textWidth) / 2);
    arrowBox.left = SInt16(edge - kArrowBoxWidth);
    arrowBox.right = edge;
    textBox.left = edge;
  } else {
    arrowBox.right = SInt16(arrowBox.left + kArrowBoxWidth);
  }
  if (fHasPopup) {
    // The popup arrow pointing down in the arrow box.
    RGBColor ink;
    UTLCDBackground::GetFontColour(ink);
    gGDI.RGBForeColor(&ink);
    const float h = (arrowBox.left + arrowBox.right) / 2.0f, v = arrowBox.top + 4.0f;
    // Each row lies one pixel lower and loses one pixel at both ends. With h at 53 the rows run
    // from 50 to 56, 51 to 55 and 52 to 54, and the last one closes at 53.
    for (int row = 0; row < 4; ++row) {
      gGDI.MoveTo(long(h - 3.0f + float(row)), long(v + float(row)));
      gGDI.LineTo(long(h + 3.0f - float(row)), long(v + float(row)));
    }
    // Moves left-aligned text past the 14 pixels of the arrow box; centred text already starts
    // there. Without a popup, left-aligned text keeps the frame's left edge.
    textBox.left = arrowBox.right;
  }
  if (textBox.right <= textBox.left) return;
  gGDI.SetThemeTextColor(state == TOstrelGDI::kThemeStateActive ? TOstrelGDI::kThemeTextColorPushButtonActive
                                                                : TOstrelGDI::kThemeTextColorPushButtonInactive,
                         32, true);
  gGDI.DrawThemeTextBox(name, &textBox, TOstrelGDI::kThemeSystemFont, state, 0, true, TOstrelGDI::kTruncateEnd);
}

void TLocationDisplay::ClickSelf(const SMouseDownEvent&) {
  // Without a situation the menu has nothing to act on.
  if (!fHasPopup || fSituation == nullptr) return;
  TLocationDisplayPopupHelper helper(fSituation);
  Rect frame;
  CalcLocalFrameRect(frame);
  helper.ShowAndTrack(this, Point{frame.top, frame.left});
}

// ---------------------------------------------------------------- named elevations

void TLocationDisplay::AddElevation(double metres) {
  auto entry = std::make_unique<TUnit>();
  entry->fUnitValue = metres;
  UStrings::Distance2String(metres, 5, entry->fUnitName, kAutomaticDistanceUnit, true);
  sElevationList.push_back(std::move(entry));
}

void TLocationDisplay::ReadElevations(TValueList* list) {
  // A list that holds a count replaces the elevations; the count is bounded by what the
  // list holds.
  SInt32 count = 0;
  // Without a stored count the present list is kept, so a later call of this kind only sorts it
  // again.
  if (list != nullptr && GetStoredCount(*list, kValueListNames, kElevationCount, count)) {
    sElevationList.clear();
    const LStr255 prefix(kValueListNames, kElevationPrefix);
    // Runs from the highest number down, and the stable sort keeps that order among entries that
    // compare equal. Of two entries that Holds treats as the same, the one with the higher number
    // therefore stays.
    for (SInt32 k = count; k >= 1; --k) {
      auto entry = std::make_unique<TUnit>();
      // Each entry once: files that earlier versions doubled hold it many times over.
      if (entry->ReadFromValueList(list, prefix, LStr255(long(k))) && !Holds(sElevationList, *entry))
        sElevationList.push_back(std::move(entry));
    }
  }
  // Also reached when a count was stored but no entry could be read, since the list was cleared
  // above.
  if (sElevationList.empty()) {
    // The defaults go in from the largest, 100 light years, down to 3 metres; the sort below puts
    // them in their final order.
    for (double lightYears : {100.0, 10.0, 1.0}) AddElevation(kMetresPerLightYear * lightYears);
    for (double au : {100.0, 10.0, 5.0, 1.0, 0.1, 0.01, 0.001}) AddElevation(kMetresPerAstronomicalUnit * au);
    for (double metres : {2000000.0, 100.0, 3.0}) AddElevation(metres);
  }
  std::stable_sort(sElevationList.begin(), sElevationList.end(), [](const auto& a, const auto& b) {
    return TUnitComparator::CompareUnits(*a, *b) < 0;
  });
}
