// The heads-up display's two preference sets: their factory defaults on each edition and
// their entries in the preference list.

#include <array>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "plugins/THUDPlugin.h"
#include "plugins/TTrackingPanel.h"
#include "render/TFontFace.h"
#include "selection/TChooserAtom.h"
#include "selection/TInfoAtomComparator.h"

namespace {

// The keys: items of string list 10072.
constexpr SInt16 kKeys = 10072;
// The numbers pick texts from the string list, and those texts are the keys of the stored
// preferences. With a changed number, a value saved under the old text would no longer be found.
enum : SInt16 {
  kDelayKey = 1,
  kFontNameKey = 2,
  kFontSizeKey = 3,
  kShowAfterDelayKey = 4,
  kShiftKey = 5,
  kControlKey = 6,
  kOptionKey = 7,
  kCommandKey = 8,
  kSelectableOnlyKey = 11,
  kTextColourKey = 12,
  kSecondColourKey = 13,
  kTitleColourKey = 14,
  kSecondLightColourKey = 15,
  kShowHUDKey = 16,
  kShowWithKeysKey = 17,
  kRowPrefixKey = 18,
  kFixedPositionKey = 19,
  kRenderMachinePrefixKey = 20,
  kMarkerScaleKey = 21,
  kMarkerColourKey = 22,
  kTextAltitudeKey = 23,
};

// Says whether a row exists in the ordinary list at all; Default says whether an existing row
// starts switched on. The two are independent, though kAdvanced asks HasCobaltFeatures in both.
enum class Presence : UInt8 { kAlways, kAdvanced, kHarborview };
enum class Default : UInt8 { kOn, kOff, kAdvanced, kAmberline };

// One line of the factory table. For example, {105, 0, 10007, 32, A, Fd, false} is a row of type
// 105 in group 0, titled by item 32 of string list 10007. It is present on every edition, starts
// on only with HasCobaltFeatures, and starts off in the render machines' list.
struct Row {
  UInt32 type;
  UInt32 group;
  SInt16 titleList, titleItem;
  Presence presence;
  Default ordinary;
  bool renderMachine;  // on in the render machines' list (every row but 9999 is there)
};

constexpr Presence A = Presence::kAlways, F = Presence::kAdvanced, H = Presence::kHarborview;
constexpr Default On = Default::kOn, Off = Default::kOff, Fd = Default::kAdvanced, Am = Default::kAmberline;

// The size must follow the number of rows. One row too many does not compile, but one too few
// leaves a zeroed entry, which reads as type 0, kAlways and kOn and would appear on every edition.
// Types must stay unique, because RowKey builds the stored key from the type alone.
constexpr std::array<Row, 75> kRows{{
    {100, 0, 10084, 24, A, On, true},    {105, 0, 10007, 32, A, Fd, false},   {110, 0, 10013, 24, A, On, false},
    {115, 0, 10013, 7, F, Off, false},   {120, 0, 10013, 8, F, Off, false},   {135, 0, 10084, 12, F, Off, false},
    {140, 0, 10084, 13, A, On, true},    {150, 0, 10151, 2, F, Off, false},   {155, 0, 10151, 3, F, Off, false},
    {160, 0, 10151, 1, F, Off, false},   {165, 0, 10151, 5, F, Off, false},   {170, 0, 10007, 67, F, Off, false},
    {175, 0, 10084, 30, A, Fd, false},   {300, 0, 10007, 6, A, Fd, false},    {305, 0, 10007, 7, A, Fd, false},
    {310, 0, 10007, 8, A, Fd, false},    {400, 3, 10007, 3, A, On, true},     {405, 3, 10007, 83, A, Off, false},
    {410, 3, 10007, 84, A, Off, false},  {510, 3, 10007, 10, A, Fd, true},    {511, 3, 10007, 9, A, Fd, true},
    {512, 3, 10007, 87, A, Off, false},  {620, 3, 10007, 76, F, On, false},   {621, 3, 10007, 77, F, On, false},
    {630, 3, 10007, 78, A, On, false},   {631, 3, 10007, 79, A, On, false},   {740, 3, 10084, 4, F, Off, false},
    {741, 3, 10084, 3, F, Off, false},   {850, 3, 10084, 6, F, Off, false},   {851, 3, 10084, 5, F, Off, false},
    {1300, 4, 10007, 70, A, On, false},  {1301, 4, 10007, 69, F, Off, false}, {1305, 4, 10084, 26, F, Off, false},
    {1310, 4, 10084, 27, F, Off, false}, {1315, 4, 10084, 28, F, Off, false}, {1320, 4, 10151, 7, F, Off, false},
    {1325, 4, 10151, 8, F, Off, false},  {2500, 0, 10151, 6, F, On, false},   {2505, 0, 10007, 64, F, On, false},
    {2510, 0, 10151, 13, F, On, false},  {2600, 6, 10084, 23, F, On, false},  {2605, 6, 10084, 22, F, On, false},
    {2610, 6, 10084, 21, F, On, false},  {2615, 6, 10084, 20, F, On, false},  {2620, 6, 10084, 17, F, On, false},
    {2625, 6, 10084, 18, F, On, false},  {2700, 0, 10007, 68, F, Off, false}, {2705, 6, 10007, 12, A, On, false},
    {2710, 6, 10151, 17, F, Off, false}, {2720, 6, 10151, 18, F, On, true},   {2730, 6, 10151, 15, F, Off, false},
    {2740, 6, 10151, 4, F, Off, false},  {2750, 6, 10151, 16, F, Off, false}, {2760, 6, 10007, 25, F, Off, false},
    {2900, 6, 10007, 60, F, Off, false}, {2910, 6, 10007, 59, F, Off, false}, {2911, 6, 10007, 85, F, Off, false},
    {2920, 6, 10007, 61, F, Off, false}, {2930, 6, 10007, 62, F, Off, false}, {2940, 6, 10007, 63, F, Off, false},
    {2960, 6, 10007, 65, F, Off, false}, {2970, 6, 10007, 66, F, Off, false}, {2980, 6, 10084, 29, F, Off, false},
    {3005, 6, 10268, 21, F, On, false},  {3010, 6, 10268, 22, F, On, false},  {3020, 6, 10268, 23, F, On, false},
    {3030, 6, 10268, 24, F, On, false},  {3040, 6, 10268, 25, F, On, false},  {3050, 6, 10268, 26, F, On, false},
    {3060, 6, 10007, 72, F, Off, false}, {3070, 6, 10007, 74, F, Off, false}, {3080, 6, 10007, 73, F, Off, false},
    {3090, 6, 10007, 86, F, Off, false}, {5020, 1, 10007, 80, A, Am, false},  {9999, 0, 10084, 32, H, On, false},
}};

constexpr char kHarborviewChar = 'i', kAmberlineChar = 'y';

bool IsPresent(const Row& row, const TProduct& edition) {
  // There is no default case, so a compiler that checks switches over enums can report a value
  // added later and not handled here.
  switch (row.presence) {
    case Presence::kAlways: return true;
    case Presence::kAdvanced: return edition.HasCobaltFeatures();
    case Presence::kHarborview: return edition.GetProductChar() == kHarborviewChar;
  }
  return false;
}

bool IsOnByDefault(const Row& row, const TProduct& edition) {
  // Used for the ordinary set only; the render machines' set takes its states from
  // Row::renderMachine. Row 5020, for instance, is present everywhere but starts on only where the
  // product character is kAmberlineChar.
  switch (row.ordinary) {
    case Default::kOn: return true;
    case Default::kOff: return false;
    case Default::kAdvanced: return edition.HasCobaltFeatures();
    case Default::kAmberline: return edition.GetProductChar() == kAmberlineChar;
  }
  return false;
}

void AddRow(TTrackingPrefs& set, const Row& row, bool on) {
  set.chooserAtoms->AddItem(
      new TChooserAtom(row.type, row.group, LStr255(row.titleList, row.titleItem), on ? 1 : 0, 1, 0, nullptr));
}

void SortByType(TTrackingPrefs& set) {
  // The comparator goes in before Sort, which orders the rows by it.
  set.chooserAtoms->SetComparator(&TInfoAtomComparator::sSingleInstance, false);
  set.chooserAtoms->Sort();
}

// A key of the set: the item's text, after the render machines' prefix when asked.
LStr255 Key(SInt16 item, bool prefixed) {
  LStr255 key;
  // The prefix keeps the two sets apart in one list. The delay is stored under the text of item 1
  // for the ordinary set, and under the text of item 20 followed by that of item 1 for the render
  // machines.
  if (prefixed) key.Assign(kKeys, kRenderMachinePrefixKey);
  const LStr255 text(kKeys, item);
  key.Append(text.ConstTextPtr(), text.Length());
  return key;
}

LStr255 RowKey(UInt32 type, bool prefixed) {
  LStr255 key = Key(kRowPrefixKey, prefixed);
  // The type is appended as a number: row 2705 gets the text of item 18 followed by 2705, with
  // item 20's text in front when prefixed.
  key.Append(long(type));
  return key;
}

// The editions' say after a factory fill: the dome families always show the box, Beaconry
// never; the others leave it.
constexpr char kBeaconryChar = 'a';
void AdjustForEdition(const TProduct& edition, TTrackingPrefs& set) {
  if (edition.GetIsADriftmarkProduct() || edition.GetIsLumenvault())
    set.showHUD = true;
  else if (edition.GetProductChar() == kBeaconryChar)
    set.showHUD = false;
}

void ReadBool(TValueList* list, SInt16 item, bool prefixed, bool& field) {
  unsigned char value = 0;
  // The field changes only when the list has the entry, so an absent key leaves the default or the
  // present value in place.
  if (list->GetBoolean(Key(item, prefixed), value)) field = value != 0;
}

}  // namespace

// ---------------------------------------------------------------- factory defaults

void THUDPlugin::FillFactorySet(TTrackingPrefs& set, bool forRenderMachines) {
  const TProduct& edition = *TProduct::GetProduct(true);
  edition.Colour_LCDUIText(set.textColour);
  edition.Colour_LCDUIText(set.secondColour);
  set.showHUD = true;
  set.fixedPosition = false;
  set.selectableObjectsOnly = true;
  // Off for the render machines' set and on a controller, where the hover delay plays no part and
  // the box depends on the keys.
  set.showAfterDelay = !forRenderMachines && !edition.GetIsADriftmarkProduct();
  set.showWithKeys = true;
  set.withShift = set.withOption = set.withCommand = false;
  // With the other three off, KeysHeld asks for Control alone. If this were off too, no key could
  // bring up the box.
  set.withControl = true;
  if (set.font != nullptr) set.font->SetFontSize(12);
  // This and the next colour are computed from the ones set above, so they must come after them.
  // They are not recomputed when a base colour changes later.
  set.titleColour = TTrackingPrefs::Halved(set.textColour);
  set.secondLightColour = TTrackingPrefs::Lightened(set.secondColour);
  set.delayTicks = 8.0;
  set.markerScale = 1.0;
  set.markerColour = RGBColor{65535, 0, 0};
  set.textAltitude = 40.0;
  if (set.font != nullptr) {
    set.font->SetToApplicationFont();
    // The name is set after the application font, which would otherwise replace it.
    set.font->SetFontName(LStr255("Verdana"));
  }
  if (set.chooserAtoms == nullptr) return;
  // A new list: a settings page open on this set lets go of the old rows before they are
  // deleted, and shows the new ones (and the set's other values) after.
  TTrackingPanel::RowsBeingReplaced(&set);
  set.ClearChooserAtoms();
  for (const Row& row : kRows) {
    if (forRenderMachines) {
      // The product's features are not asked about here, so this list has the same rows on every
      // dome edition. Of them, 100, 140, 400, 510, 511 and 2720 start on.
      if (row.presence != Presence::kHarborview) AddRow(set, row, row.renderMachine);
    } else if (IsPresent(row, edition)) {
      // Without HasCobaltFeatures, 19 rows of the table remain, and 9999 besides where the product
      // character is kHarborviewChar.
      AddRow(set, row, IsOnByDefault(row, edition));
    }
  }
  SortByType(set);
  TTrackingPanel::RowsReplaced(&set);
}

void THUDPlugin::FactoryDefaultPrefs() {
  FillFactorySet(prefs, false);
  if (TProduct::GetProduct(true)->GetIsADomeProduct()) FactoryDefaultPrefsForLumenvaultHUD();
  const TProduct& edition = *TProduct::GetProduct(true);
  // Comes after the fill, because FillFactorySet switches showHUD on and would undo an earlier
  // adjustment.
  AdjustForEdition(edition, prefs);
  if (edition.GetIsADomeProduct() && edition.GetIsLumenvault()) AdjustForEdition(edition, lumenvaultPrefs);
}

void THUDPlugin::FactoryDefaultPrefsForLumenvaultHUD() { FillFactorySet(lumenvaultPrefs, true); }

// ---------------------------------------------------------------- the preference list

void THUDPlugin::WriteSet(const TTrackingPrefs& set, TValueList* list, bool prefixed) const {
  // The three helpers pass the same prefixed flag to Key, so that a set's entries cannot end up
  // divided between the two sets.
  auto boolean = [&](SInt16 item, bool value) { list->SetBoolean(Key(item, prefixed), value ? 1 : 0, 1); };
  auto number = [&](SInt16 item, double value) { list->SetDouble(Key(item, prefixed), value, 1, 18, 1); };
  auto colour = [&](SInt16 item, const RGBColor& value) { list->SetRGB(Key(item, prefixed), &value, 1); };
  boolean(kShowHUDKey, set.showHUD);
  boolean(kFixedPositionKey, set.fixedPosition);
  boolean(kSelectableOnlyKey, set.selectableObjectsOnly);
  boolean(kShowAfterDelayKey, set.showAfterDelay);
  number(kDelayKey, set.delayTicks);
  boolean(kShowWithKeysKey, set.showWithKeys);
  boolean(kShiftKey, set.withShift);
  boolean(kControlKey, set.withControl);
  boolean(kOptionKey, set.withOption);
  boolean(kCommandKey, set.withCommand);
  colour(kTextColourKey, set.textColour);
  colour(kSecondColourKey, set.secondColour);
  colour(kTitleColourKey, set.titleColour);
  colour(kSecondLightColourKey, set.secondLightColour);
  number(kMarkerScaleKey, set.markerScale);
  colour(kMarkerColourKey, set.markerColour);
  number(kTextAltitudeKey, set.textAltitude);
  if (set.font != nullptr) {
    LStr255 name;
    set.font->GetFontName(name);
    list->Set(Key(kFontNameKey, prefixed), name, 1);
    list->SetInt32(Key(kFontSizeKey, prefixed), SInt32(set.font->GetFontSize()), 1);
  }
  // The style is not kept.
  if (set.chooserAtoms == nullptr) return;
  TChooserAtom* row = nullptr;
  // Positions start at 1, and FetchItemAt returns false past the last row, which ends the loop.
  // Only rows that this edition has are written.
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, row); ++i)
    list->SetBoolean(RowKey(row->GetType(), prefixed), row->IsChosen() ? 1 : 0, 1);
}

void THUDPlugin::ReadSet(TTrackingPrefs& set, TValueList* list, bool prefixed) {
  const TProduct& edition = *TProduct::GetProduct(true);
  ReadBool(list, kShowHUDKey, prefixed, set.showHUD);
  // Overrides the value just read: on a dome edition a stored "off" does not hide the box.
  if (edition.GetIsADomeProduct()) set.showHUD = true;
  ReadBool(list, kFixedPositionKey, prefixed, set.fixedPosition);
  ReadBool(list, kSelectableOnlyKey, prefixed, set.selectableObjectsOnly);
  list->GetDouble(Key(kDelayKey, prefixed), set.delayTicks);
  ReadBool(list, kShowWithKeysKey, prefixed, set.showWithKeys);
  ReadBool(list, kShiftKey, prefixed, set.withShift);
  ReadBool(list, kControlKey, prefixed, set.withControl);
  ReadBool(list, kOptionKey, prefixed, set.withOption);
  ReadBool(list, kCommandKey, prefixed, set.withCommand);
  if (prefixed) {
    // The render machines' set has no hover delay, so its stored entry is not even looked up,
    // although WriteSet writes one.
    set.showAfterDelay = false;
  } else {
    ReadBool(list, kShowAfterDelayKey, prefixed, set.showAfterDelay);
    // A controller reads the entry but does not keep it, in line with its factory default.
    if (edition.GetIsADriftmarkProduct()) set.showAfterDelay = false;
  }
  // The two derived colours are taken as stored.
  list->GetRGB(Key(kTextColourKey, prefixed), &set.textColour);
  list->GetRGB(Key(kSecondColourKey, prefixed), &set.secondColour);
  list->GetRGB(Key(kTitleColourKey, prefixed), &set.titleColour);
  list->GetRGB(Key(kSecondLightColourKey, prefixed), &set.secondLightColour);
  list->GetDouble(Key(kMarkerScaleKey, prefixed), set.markerScale);
  list->GetRGB(Key(kMarkerColourKey, prefixed), &set.markerColour);
  list->GetDouble(Key(kTextAltitudeKey, prefixed), set.textAltitude);
  if (set.font != nullptr) {
    LStr255 name;
    // Name and size are separate entries; if only one is stored, the font keeps its present value
    // for the other.
    if (list->Get(Key(kFontNameKey, prefixed), name)) set.font->SetFontName(name);
    SInt32 size = 0;
    if (list->GetInt32(Key(kFontSizeKey, prefixed), size)) set.font->SetFontSize(size);
  }
  // Rows the list lacks keep their state; no row is added or removed.
  if (set.chooserAtoms == nullptr) return;
  TChooserAtom* row = nullptr;
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, row); ++i) {
    unsigned char on = 0;
    // The return value tells a stored "off" from an absent entry, as on is 0 in both cases. Only
    // the stored one switches the row off.
    if (list->GetBoolean(RowKey(row->GetType(), prefixed), on)) row->SetChosen(on != 0);
  }
}

void THUDPlugin::WritePrefsToValueList(TValueList* list) {
  if (list == nullptr) return;
  WriteSet(prefs, list, false);
  // Both sets go into the same list, the render machines' one under prefixed keys, and only on
  // dome editions.
  if (TProduct::GetProduct(true)->GetIsADomeProduct()) WriteLumenvaultHUDPrefsToValueList(list);
}

void THUDPlugin::ReadPrefsFromValueList(TValueList* list) {
  if (list == nullptr) return;
  ReadSet(prefs, list, false);
  // The second set is read from the same list, after the ordinary one; neither reading touches the
  // other's entries.
  if (TProduct::GetProduct(true)->GetIsADomeProduct()) ReadLumenvaultHUDPrefsFromValueList(list);
}

void THUDPlugin::WriteLumenvaultHUDPrefsToValueList(TValueList* list) {
  // The test is repeated because this method can be called directly. On other editions the
  // constructor does not make this set's font and rows, so there is nothing to store.
  if (list != nullptr && TProduct::GetProduct(true)->GetIsADomeProduct()) WriteSet(lumenvaultPrefs, list, true);
}

void THUDPlugin::ReadLumenvaultHUDPrefsFromValueList(TValueList* list) {
  // Guarded like the writing, so on other editions any prefixed entries in the list are ignored.
  if (list != nullptr && TProduct::GetProduct(true)->GetIsADomeProduct()) ReadSet(lumenvaultPrefs, list, true);
}
