// TOptionObjectItem: the option set behind the row, its changes as undoable value lists,
// and the description.

#include "options/TOptionObjectItem.h"

#include <cstdlib>

#include "document/TLabelOptions.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserWell.h"

namespace {

constexpr SInt16 kTranslationContextStrings = 10093;
constexpr SInt16 kOptionNameContextItem = 27;
// The extras template: string list 10014 item 31, "*" the extras text.
constexpr SInt16 kExtrasStrings = 10014;
constexpr SInt16 kExtrasItem = 31;
constexpr long kPartialChangeVersion = 2;

void LoadFromDescriptionFile(const LStr255& name, UInt16*& text, UInt32& length) {
  TSelection::LoadTextDescriptionFromFileUnicode(name, text, length, false);
}

// Shared by all rows. Replacing it affects only rows that have not yet looked up their
// description, because a row keeps its first result.
TOptionObjectItem::DescriptionLoader sLoader = LoadFromDescriptionFile;

// A position of 0 means there is no star, and the text then stays as it was. Later stars are left
// alone.
void ReplaceFirstStar(LStr255& text, const LStr255& with) {
  if (const UInt8 star = text.Find('*'); star > 0) text.Replace(star, 1, with.ConstTextPtr(), with.Length());
}

}  // namespace

TOptionObjectItem::TOptionObjectItem(SInt32 groupType, TSituation* situation, TOptions* options, SInt32 sortOrder,
                                     bool hasSettings, bool hasBrightnessSlider)
    : TOptionItem(sortOrder, situation, groupType),
      fOptions(options),
      fLabelOptions(dynamic_cast<TLabelOptions*>(options)),
      fHasSettings(hasSettings),
      fHasBrightnessSlider(hasBrightnessSlider) {
  // fLabelOptions is the same object as fOptions seen as its subclass, or null for a set without
  // labels. The label methods test it for null, and only a label option set is listened to here.
  if (fLabelOptions != nullptr) fLabelOptions->AddListener(this);
}

TOptionObjectItem::~TOptionObjectItem() {
  // The loader hands over malloc'd memory, hence free and not delete. fDragStart is null unless a
  // drag's starting values were never handed on by SetBrightness.
  std::free(fDescription);
  delete fDragStart;
}

void TOptionObjectItem::SetDescriptionLoader(DescriptionLoader loader) {
  // Null brings back the default loader. A replacement must return malloc'd text or null, since
  // the row releases it with free.
  sLoader = loader != nullptr ? loader : LoadFromDescriptionFile;
}

// ---------------------------------------------------------------- names and switches

void TOptionObjectItem::GetOptionName(LStr255& outName) const {
  outName = "";
  if (fOptions == nullptr) return;
  fOptions->GetName(outName);
  // A set of no registered handler still has the name it was given.
  if (outName.Length() == 0) outName = fOptions->GetOptionsName();
}

// The order matters: the bare name is translated first and the extras are added afterwards, so the
// translator is asked for the name alone. With no translator, or when it finds nothing, the
// untranslated name stays. A set without extras gets no template text either.
void TOptionObjectItem::GetItemNameForDisplay(LStr255& outName) const {
  GetOptionName(outName);
  if (gUniversalTranslator != nullptr) {
    LStr255 translated;
    if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kOptionNameContextItem), outName,
                                            translated))
      outName = translated;
  }
  if (fOptions == nullptr) return;
  LStr255 extras;
  fOptions->GetOptionExtrasString(extras);
  if (extras.Length() == 0) return;
  LStr255 appended(kExtrasStrings, kExtrasItem);
  ReplaceFirstStar(appended, extras);
  outName += appended;
}

bool TOptionObjectItem::GetOptionOn() const { return fOptions != nullptr && fOptions->GetLayerOn(); }

void TOptionObjectItem::SetOptionOn(bool on) {
  // The set is not switched directly: going through the situation's value list is what makes the
  // switch undoable.
  if (fOptions != nullptr) fOptions->SetLayerOnViaValueList(fSituation, on);
}

void TOptionObjectItem::MakeSettingsTitle(LStr255& outTitle) const {
  outTitle = LStr255(kSettingsTitleStrings, kSettingsTitleItem);
  LStr255 name;
  GetItemNameForDisplay(name);
  // A title string without a star, or an empty one, has no place for the name, so the name alone
  // becomes the title.
  if (outTitle.Find('*') == 0) {
    outTitle = name;
    return;
  }
  ReplaceFirstStar(outTitle, name);
}

// Both must hold: the row was created with settings, and the set names a dialog. Without a set
// GetSettingsID answers kNoSettings, so this is false as well.
bool TOptionObjectItem::HasSettings() const { return fHasSettings && GetSettingsID() != kNoSettings; }

SInt16 TOptionObjectItem::GetSettingsID() const {
  return fOptions != nullptr ? fOptions->GetSettingsDialogID() : kNoSettings;
}

void TOptionObjectItem::ShowSettings() {
  if (fOptions != nullptr) fOptions->ShowSettingsDialog(fSituation, GetSettingsID());
}

bool TOptionObjectItem::GetLabelOn() const {
  return fLabelOptions != nullptr && fLabelOptions->GetLabelsAppearOnToUser();
}

void TOptionObjectItem::SetLabelOn(bool on) {
  if (fLabelOptions == nullptr || fSituation == nullptr) return;
  auto* list = new TValueList(static_cast<unsigned char>(1), kPartialChangeVersion);
  LStr255 key;
  // The lists built by this class, here, in SetBrightness and in TrackBrightness, all begin with
  // this entry, followed by the values that change.
  list->SetBoolean(fOptions->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  list->SetBoolean(fOptions->CreateLabel(kLabelKeyStrings, kLabelsOnKey, key), on, kSwitchMark);
  LStr255 redo, undo;
  fOptions->GetUndoRedoStrings(kLabelsUndoItem, redo, undo);
  fSituation->ExecuteValueListWithUndo(list, redo, undo);
  delete list;  // taken and cleared by the situation; ours should it not
}

// ---------------------------------------------------------------- brightness

double TOptionObjectItem::GetBrightness() const {
  if (fOptions == nullptr) return 0.0;
  // A set at 0.8 whose switch has faded to 0.5 gives 0.4. This is the value to show; the value to
  // store is the set's own brightness, without the fade.
  return fOptions->GetBrightness() * fOptions->GetLayerOnSetting().GetFadeLevel();
}

void TOptionObjectItem::SetBrightness(double value) {
  if (fOptions == nullptr || fSituation == nullptr) return;
  auto* list = new TValueList(static_cast<unsigned char>(1), kPartialChangeVersion);
  LStr255 key;
  list->SetBoolean(fOptions->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  // A drag has already switched the layer on by the time this runs, so the new list must carry
  // that state along with the brightness. The list of old values holds the switch as it was before
  // the drag.
  list->SetBoolean(fOptions->CreateLabel(kOptionKeyStrings, kLayerOnKey, key), fOptions->GetLayerOn(), kSwitchMark);
  list->SetDouble(fOptions->CreateLabel(kOptionKeyStrings, kBrightnessKey, key), value, 1, 18, kSwitchMark);
  LStr255 redo, undo;
  fOptions->GetUndoRedoStrings(kBrightnessUndoItem, redo, undo);
  // The values before a drag began (the drag changed them live), else the present ones.
  TValueList* before = fDragStart;
  // Emptied before the call so that the old values serve one change only. A later change made
  // without a drag passes null, and the destructor does not delete a list that was handed on.
  fDragStart = nullptr;
  fSituation->ExecuteValueListWithUndo(list, redo, undo, false, false, before);
  delete list;
}

// ---------------------------------------------------------------- messages

void TOptionObjectItem::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // Other messages are ignored; the row reads its values from the set whenever it draws, so a
  // redraw is all that is needed.
  if (number == msg_LabelsSwitched || number == msg_OptionsChanged) UpdateItem(0);
}

// ---------------------------------------------------------------- description

void TOptionObjectItem::GetTextDescriptionUnicode(const UInt16*& text, UInt32& length) {
  if (!fDescriptionLoaded) {
    // Set before the lookup, whatever its outcome: a set without a description file is not
    // searched for again each time the row is drawn or measured.
    fDescriptionLoaded = true;
    ++fDescriptionLookups;
    LStr255 name;
    // The untranslated name, without extras, is the key for the lookup, so neither the language
    // nor changing extras affect which text is found.
    GetOptionName(name);
    UInt16* loaded = nullptr;
    UInt32 loadedLength = 0;
    sLoader(name, loaded, loadedLength);
    std::free(fDescription);
    fDescription = loaded;
    // Length 0 stands for "no description", so callers can test the length alone. The text handed
    // out belongs to the row and must not be freed or used after the row is gone.
    fDescriptionLength = loaded != nullptr ? loadedLength : 0;
  }
  text = fDescription;
  length = fDescriptionLength;
}

bool TOptionObjectItem::HasTextDescription() {
  const UInt16* text = nullptr;
  UInt32 length = 0;
  // Asking is enough to trigger the lookup, so the first call may read a file.
  GetTextDescriptionUnicode(text, length);
  return length > 0;
}

void TOptionObjectItem::GetInfoRect(FRect& textRect, FRect& wellRect) const {
  // Only left and right are filled in. With a frame 400 wide, a margin of 7 and the default left
  // of 10, the well runs from 10 to 393 and the text from 20 to 383. When the browser reports
  // disclosure column 0, the well starts at the name column's left edge plus the margin instead.
  const SInt16 marginH = fDataBrowser != nullptr ? fDataBrowser->fCellMarginH : 7;
  wellRect.left = 10.0f;
  if (fDataBrowser != nullptr && fDataBrowser->GetDisclosureColumn() == 0) {
    SInt32 left = 0;
    if (const TColumnInfo* name = fDataBrowser->FindColumn(kNameColumn); name != nullptr && fDataBrowser->GetColumnLeft(name, left))
      wellRect.left = float(left + marginH);
  }
  SDimension16 frame{0, 0};
  if (fDataBrowser != nullptr) fDataBrowser->GetFrameSize(frame);
  wellRect.right = float(frame.width - marginH);
  textRect.left = wellRect.left + 10.0f;
  textRect.right = wellRect.right - 10.0f;
}

SInt16 TOptionObjectItem::GetLineHeight(const FRect& frame) {
  const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
  if (!fInfoExpanded) return rowHeight;
  FRect text, well;
  GetInfoRect(text, well);
  const SInt16 width = SInt16(text.right - text.left);
  // Measuring wraps the whole text, so it is repeated only when the text width changes, as after
  // resizing the browser. fInfoWidth starts at -1, which makes the first opening measure.
  if (width != fInfoWidth) {
    const UInt16* description = nullptr;
    UInt32 length = 0;
    GetTextDescriptionUnicode(description, length);
    const FRect line(0.0f, well.left, float(rowHeight), well.right);
    FRect measuredText, measuredWell;
    SInt16 height = rowHeight;
    if (length > 0) UDataBrowserWell::MeasureWellDimensions(description, length, line, measuredText, measuredWell, height);
    // The measured height is taken to include the first line, so that line is subtracted here and
    // added back on return: a row height of 20 and a measured 95 store 75 and return 95. Without a
    // description the height stays 20 and nothing is added.
    fInfoHeight = SInt16(height - rowHeight);
    fInfoWidth = width;
  }
  (void)frame;
  return SInt16(rowHeight + fInfoHeight);
}

bool TOptionObjectItem::UsesColumn(DataBrowserPropertyID column) const {
  switch (column) {
    // The cast is needed because this const question may fill the row's description cache.
    case kInfoColumn: return const_cast<TOptionObjectItem*>(this)->HasTextDescription();
    case kBrightnessColumn: return fHasBrightnessSlider;
    case kLabelColumn: return HasLabel();
    default: return TDataBrowserItem::UsesColumn(column);
  }
}

OSStatus TOptionObjectItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                              SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == 'IDid') {
    // This column is supplied as text, the set's ID number, or 0 for a row without a set.
    text.Assign(long(fOptions != nullptr ? fOptions->GetOptionsID() : 0));
    return kSupplied;
  }
  return TOptionItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
