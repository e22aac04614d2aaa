/*
 * Shows the shared list of appulse definitions as rows with a check box and a description. When
 * the browser is finished it sets up its two columns, has the definitions read and then makes a
 * row for each of them. The rows keep only a pointer: the check box reads and writes the flag in
 * the definition itself, and the description is asked for anew each time a cell is needed, so rows
 * and definitions cannot drift apart. The definitions must therefore outlive the rows.
 */
#include "events/browser/TAppulseEventDefBrowser.h"

#include "events/TAppulseEventDef.h"
#include "events/TAppulseEventOptions.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kEnabledTitleItem = 70, kDescriptionTitleItem = 1;
constexpr UInt16 kCheckboxActive = 1, kCheckboxInactive = 8;

}  // namespace

// ---------------------------------------------------------------- rows

TAppulseEventDefItem::TAppulseEventDefItem(TAppulseEventDef* definition)
    : TDataBrowserItem(true), fDefinition(definition) {}

bool TAppulseEventDefItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kEnabledColumn) return TDataBrowserItem::GetCheckboxValue(column);
  // A row without a definition shows an empty box, and SetCheckboxValue ignores a click on it.
  return fDefinition != nullptr && fDefinition->fEnabled;
}

void TAppulseEventDefItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kEnabledColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  // This changes the shared definition at once; there is no copy to confirm or to undo.
  if (fDefinition != nullptr) fDefinition->fEnabled = value;
}

OSStatus TAppulseEventDefItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                 SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kDescriptionColumn && fDefinition != nullptr) {
    fDefinition->GetEventDescription(text);
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TAppulseEventDefItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kEnabledColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // The box is drawn in its inactive look when the browser is not active, and also when the row is
  // not in a browser.
  const bool active = fDataBrowser != nullptr && fDataBrowser->IsActive();
  UDataBrowserCheckbox::DrawCheckbox(rect, GetCheckboxValue(kEnabledColumn), active ? kCheckboxActive : kCheckboxInactive);
}

// ---------------------------------------------------------------- the browser

TAppulseEventDefBrowser::TAppulseEventDefBrowser(LStream* stream) : TDataBrowser(stream) {}

TAppulseEventDefBrowser::TAppulseEventDefBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                                 const LStr255& name, LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {}

TAppulseEventDefBrowser::~TAppulseEventDefBrowser() = default;

// The base class finishes first, then the columns are added, and only then the rows that are shown
// in them.
void TAppulseEventDefBrowser::FinishCreateSelf() {
  TDataBrowser::FinishCreateSelf();
  AddColumn(new TColumnInfo(TAppulseEventDefItem::kEnabledColumn, LStr255(kColumnTitles, kEnabledTitleItem),
                            LStr255(kColumnHelp, kEnabledTitleItem), 20, 20, 20, true, 1, true, true, true),
            true);
  AddColumn(new TColumnInfo(TAppulseEventDefItem::kDescriptionColumn, LStr255(kColumnTitles, kDescriptionTitleItem),
                            LStr255(kColumnHelp, kDescriptionTitleItem), 200, 400, 300, false, 0, false, true, true),
            false);
  SetDisclosureColumn(0);
  TAppulseEventOptions::ReadEventDefinitionsFromDisk();
  // GetDefinitions is asked after the reading, so the count includes what was just read. With no
  // definitions the browser is left without rows.
  if (TAppulseEventOptions::GetDefinitions().GetCount() > 0)
    AddAppulseEventDefinitions(&TAppulseEventOptions::GetDefinitions());
}

void TAppulseEventDefBrowser::AddAppulseEventDefinitions(TArray<TAppulseEventDef*>* definitions) {
  // This test comes before the deferral is switched on, because an early return after it would
  // leave the browser deferring.
  if (definitions == nullptr) return;
  SetDeferAdjustment(true);
  // Only the rows go; the definitions belong to the shared list and stay.
  RemoveAllRows();
  // The list counts from 1, so the last index is the count itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(definitions->GetCount()); ++i) {
    TAppulseEventDef* definition = nullptr;
    definitions->FetchItemAt(i, definition);
    // A null entry gets no row, so a row's number can be lower than its definition's index.
    if (definition != nullptr) InsertItem(new TAppulseEventDefItem(definition), nullptr);
  }
  SetDeferAdjustment(false);
  Refresh();
}
