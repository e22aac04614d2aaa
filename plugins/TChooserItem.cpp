/*
 * Binds each row of a chooser list to the atom it points at. The title is fetched from the atom
 * whenever the list asks for it, and the check box reads and writes the atom's chosen state
 * directly, so a row keeps no copy that could go stale. Requests for other columns go to the base
 * class.
 */
#include "plugins/TChooserItem.h"

#include "selection/TChooserAtom.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {
constexpr UInt16 kActiveState = 1, kInactiveState = 8;
}  // namespace

TChooserItem::TChooserItem(TChooserAtom* atom) : TDataBrowserItem(true), fAtom(atom) {}

TChooserItem::~TChooserItem() = default;

OSStatus TChooserItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                         SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kNameColumn && fAtom != nullptr) {
    fAtom->GetTitleString(text);
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TChooserItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kOnColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // A row that is in no browser draws its box in the inactive state.
  const bool active = fDataBrowser != nullptr && fDataBrowser->IsActive();
  UDataBrowserCheckbox::DrawCentredCheckbox(rect, GetCheckboxValue(kOnColumn), active ? kActiveState : kInactiveState);
}

bool TChooserItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kOnColumn) return TDataBrowserItem::GetCheckboxValue(column);
  // A row without an atom reads as unchecked, and SetCheckboxValue then drops the change.
  return fAtom != nullptr && fAtom->IsChosen();
}

void TChooserItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kOnColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  if (fAtom != nullptr) fAtom->SetChosen(value);
}
