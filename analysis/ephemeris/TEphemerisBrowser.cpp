/*
 * Presents one object at a series of dates as a table, and gives each row a context menu. Columns
 * are rebuilt from the chosen ephemeris atoms through a fixed lookup table; a cell request then
 * reaches the row, which writes the time columns from its stored Julian date and passes other
 * columns to the base row. Situations are shared between rows, so a row moves one to its own date
 * before reading it. SetWindow has to come before cells are drawn: without a window, local time is
 * shown unadjusted and sidereal time stays empty.
 */
#include "analysis/ephemeris/TEphemerisBrowser.h"

#include <charconv>
#include <cmath>

#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/TExportText.h"
#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"
#include "selection/TChooserAtom.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// One item number indexes both lists, so their entries must stay parallel.
constexpr SInt16 kTitleStrings = 10155, kSecondTitleStrings = 10205;
// Widths in kColumns must lie between these limits; at present they run from 60 to 160.
constexpr SInt16 kMinimumWidth = 25, kMaximumWidth = 400;
constexpr SInt16 kTitleLineItem = 6;
constexpr SInt16 kGoToDateItem = 17, kSelectItem = 18, kCentreAndLockItem = 19;
constexpr SInt32 kJulianDecimals = 5;

// Links an atom's type to its column. The order here does not decide the order on screen, which
// follows the atoms; item 510, for instance, gives the azimuth column with text item 43 and width
// 60.
constexpr TEphemerisBrowser::ColumnOfItem kColumns[] = {
    {6705, kColumnLocalTime, 61, 160},     {6765, kColumnSiderealTime, 62, 80}, {6700, kColumnUniversalTime, 63, 160},
    {6760, kColumnJulianDate, 64, 140},    {510, kColumnAzimuth, 43, 60},       {511, kColumnAltitude, 2, 60},
    {620, kColumnRA, 40, 100},             {621, kColumnDec, 41, 100},          {140, kColumnType, 3, 80},
    {400, kColumnConstellation, 25, 140},  {300, kColumnRise, 44, 80},          {305, kColumnTransit, 45, 80},
    {310, kColumnSet, 46, 80},             {2705, kColumnMagnitude, 39, 80},    {1300, kColumnDistance, 48, 80},
    {2910, kColumnSize, 42, 80},           {2911, kColumnIllumination, 47, 80},
};

// A date and time as the program writes one, without seconds.
void WriteDate(double jd, UTimeFormatting::UnversalTimeFormat format, LStr255& out) {
  // The Julian date is converted as given, so a caller that wants local time has to shift it
  // beforehand.
  OstrelDateTimeRec date{};
  UTimeUtilities::Julian2Civil(jd, date);
  UTimeFormatting::Civil2String(date, out, 0, format);
}

}  // namespace

// ---------------------------------------------------------------- the table

TEphemerisBrowser::TEphemerisBrowser(LStream* stream) : TSelectionBrowser(stream) {}

TEphemerisBrowser::~TEphemerisBrowser() = default;

void TEphemerisBrowser::FinishCreateSelf() {
  TSelectionBrowser::FinishCreateSelf();
  // The comparator goes in before ReSort so that the sorting uses it. It looks at dates alone, so
  // the sort column does not alter the order of ephemeris rows.
  SetComparator(new TEphemerisItemComparator, true);
  SetSortColumn(kColumnLocalTime);
  ReSort(&GetItems());
}

// The result points into a constant array: it stays valid for the whole run and must not be freed.
const TEphemerisBrowser::ColumnOfItem* TEphemerisBrowser::FindColumnOfItem(UInt32 item) {
  for (const ColumnOfItem& column : kColumns)
    if (column.item == item) return &column;
  return nullptr;
}

bool TEphemerisBrowser::AddColumnsFromEphemerisAtomPrefs() {
  // Removal comes before the check for a missing item list, so in that case the table ends up with
  // no columns.
  RemoveAllColumns();
  const TEphemerisPrefs prefs = TEphemerisPrefs::Get();
  if (prefs.items == nullptr) return true;
  for (const auto& atom : *prefs.items) {
    if (atom == nullptr || !atom->IsChosen()) continue;
    const ColumnOfItem* known = FindColumnOfItem(atom->GetType());
    if (known == nullptr) continue;
    AddColumn(new TColumnInfo(known->column, LStr255(kTitleStrings, known->textItem),
                              LStr255(kSecondTitleStrings, known->textItem), kMinimumWidth, kMaximumWidth,
                              known->width, known->column == kColumnLocalTime, 0, false, false, true),
              true);
  }
  return true;
}

// The object is named as in the start situation. Without a window or a selection the placeholder
// is replaced by an empty name, and the title line is still written.
void TEphemerisBrowser::WriteHeaderToTextFile(TExportText& text) {
  LStr255 title(TEphemerisGeneratorWindow::kStrings, kTitleLineItem);
  LStr255 name;
  if (fWindow != nullptr && fWindow->GetSelection() != nullptr)
    fWindow->GetSelection()->GetName(name, fWindow->GetStartSituation());
  title.ReplaceArg(1, name);
  text.AppendMacRoman(title);
  text.EndLine();
  text.EndLine();
  TSelectionBrowser::WriteHeaderToTextFile(text);
}

// ---------------------------------------------------------------- rows

TEphemerisItem::TEphemerisItem(TSelection* selection, double julianDate)
    : TSelectionItem(selection, false, 1), fJulianDate(julianDate) {}

TEphemerisItem::~TEphemerisItem() = default;

// The situation returned is shared, so it stands at this row's date just until another row asks
// for its own. Read from it at once rather than keeping it.
TSituation* TEphemerisItem::GetSituation() const {
  TSituation* situation = TSelectionItem::GetSituation();
  if (situation == nullptr) return nullptr;
  // Setting the date again would count as a change and drop the row's cached cells.
  TFlowingTime* time = situation->GetTime();
  if (time != nullptr && time->GetJulianDate() != fJulianDate) time->SetJulianDate(fJulianDate);
  return situation;
}

// The time columns fill in the text alone and leave font, truncation, rectangle and justification
// as the caller passed them.
OSStatus TEphemerisItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  auto* browser = dynamic_cast<TEphemerisBrowser*>(GetDataBrowser());
  TEphemerisGeneratorWindow* window = browser != nullptr ? browser->GetGeneratorWindow() : nullptr;
  switch (column) {
    case kColumnLocalTime: {
      // A copy is adjusted, because fJulianDate must stay in universal time for sorting and for
      // the other columns.
      double local = fJulianDate;
      if (window != nullptr && window->GetStartSituation() != nullptr)
        if (TLocation* location = window->GetStartSituation()->GetLocation()) location->AdjustTimeToLocal(local);
      WriteDate(local, UTimeFormatting::kLocalTimeFormat, text);
      return kSupplied;
    }
    case kColumnUniversalTime:
      WriteDate(fJulianDate, UTimeFormatting::kUniversalTimeFormat, text);
      return kSupplied;
    case kColumnJulianDate: {
      // A point whatever the locale: the text is read by other programs.
      char digits[64];
      // Five decimals resolve 0.00001 day, or 0.864 seconds; 2451545 is written as 2451545.00000.
      // to_chars adds no terminating zero, so the string is built from the range up to done.ptr.
      const auto done = std::to_chars(digits, digits + sizeof digits, fJulianDate, std::chars_format::fixed,
                                      int(kJulianDecimals));
      text = std::string(digits, done.ptr).c_str();
      return kSupplied;
    }
    case kColumnSiderealTime: {
      // Emptied first, so that every way out below without a planet or a situation gives a blank
      // cell.
      text = "";
      TSituation* calculating = TEphemerisGeneratorWindow::GetCalculatingSituation();
      if (window == nullptr || calculating == nullptr || window->GetStartSituation() == nullptr) return kSupplied;
      // The place comes from the start situation. The date is set after synchronising, so that the
      // row's date holds whatever was brought over.
      calculating->SynchronizeWith(window->GetStartSituation());
      if (TFlowingTime* time = calculating->GetTime()) time->SetJulianDate(fJulianDate);
      auto* location = dynamic_cast<TPlanetLocation*>(calculating->GetLocation());
      TDynamicPlanet* planet = location != nullptr ? location->GetPlanet() : nullptr;
      if (planet != nullptr)
        UStrings::Float2HH_MM_SS(planet->GetLST(location->GetTimeAtPlanet(), location->GetLongitude()), text, 0);
      return kSupplied;
    }
    default:
      return TSelectionItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
}

// Dates are compared exactly and the object is not compared, since the window gives all rows of a
// table the same one.
bool TEphemerisItem::ItemsAreEqual(const TDataBrowserItem* other) const {
  const auto* row = dynamic_cast<const TEphemerisItem*>(other);
  return row != nullptr && row->fJulianDate == fJulianDate;
}

// The modifier keys are those of the click that opened the menu, and DoPopup later tests Shift in
// them. The helper lives on the stack for the duration of the tracking.
void TEphemerisItem::DoRightClickItem(Point localPoint, UInt16 modifiers) {
  TDataBrowser* browser = GetDataBrowser();
  if (browser == nullptr) return;
  TEphemerisItemPopupHelper popup(this, TScene::GetActiveScene(), modifiers);
  popup.ShowAndTrack(browser, localPoint);
}

// ---------------------------------------------------------------- order

SInt32 TEphemerisItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const auto* a = dynamic_cast<const TEphemerisItem*>(one);
  const auto* b = dynamic_cast<const TEphemerisItem*>(two);
  if (a == nullptr || b == nullptr) return TSelectionItemComparator::CompareRows(one, two);
  // Compared rather than subtracted: rows an hour apart differ by about 0.0417, which would become
  // 0 as an integer and make them look equal.
  return a->GetJulianDate() < b->GetJulianDate() ? -1 : a->GetJulianDate() > b->GetJulianDate() ? 1 : 0;
}

// The arguments point at array elements that are themselves item pointers, hence the double
// indirection.
SInt32 TEphemerisItemComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  const auto* one = *static_cast<const TDataBrowserItem* const*>(itemOne);
  const auto* two = *static_cast<const TDataBrowserItem* const*>(itemTwo);
  return CompareRows(one, two);
}

// ---------------------------------------------------------------- the row's menu

TEphemerisItemPopupHelper::TEphemerisItemPopupHelper(TEphemerisItem* row, TScene* scene, UInt16 modifiers)
    : TPopupHelper(kMenuID, 0, nullptr), fRow(row), fScene(scene), fModifiers(modifiers) {}

TEphemerisItemPopupHelper::~TEphemerisItemPopupHelper() = default;

void TEphemerisItemPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  const SInt16 strings = TEphemerisGeneratorWindow::kStrings;
  // ConstTextPtr gives the first character, and one byte before it is the length byte with which a
  // Pascal string starts. CountItems is asked again for each insertion, so entries are appended in
  // the order written.
  menu->InsertCommand(LStr255(strings, kGoToDateItem).ConstTextPtr() - 1, kGoToDate, menu->CountItems());
  menu->InsertSeparator(menu->CountItems());
  menu->InsertCommand(LStr255(strings, kSelectItem).ConstTextPtr() - 1, kSelect, menu->CountItems());
  menu->InsertCommand(LStr255(strings, kCentreAndLockItem).ConstTextPtr() - 1, kCentreAndLock, menu->CountItems());
}

bool TEphemerisItemPopupHelper::DoPopup(SInt32 command) {
  // Without a scene, a row or an object, the base class handles the command and nothing below
  // runs.
  if (fScene == nullptr || fRow == nullptr || fRow->GetSelection() == nullptr) return TPopupHelper::DoPopup(command);
  TSituation* situation = fScene->GetSituation();
  TSelection* object = fRow->GetSelection();
  switch (command) {
    case kGoToDate:
      // The command counts as handled even when the scene has no situation to move.
      if (situation != nullptr) TFlowingTime::SetJulianDateViaValueList(situation, fRow->GetJulianDate(), 0);
      return true;
    case kSelect:
      if (situation != nullptr) {
        // Read before the call, whose last argument depends on it: that is true just when the
        // object is not yet selected and Shift was not held.
        const bool selected = situation->IsSelected(object);
        situation->SetSelectedViaValueList(object, selected, !selected && (fModifiers & shiftKey) == 0);
      }
      return true;
    case kCentreAndLock:
      object->DoCentreAndLock(fScene, 1);
      return true;
    default:
      return TPopupHelper::DoPopup(command);
  }
}
