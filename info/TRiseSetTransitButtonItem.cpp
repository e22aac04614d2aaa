/*
 * Shows an event's time as a button only while the atom's rise-and-set status allows the event,
 * and passes the event's command to the selection when pressed. The status is a by-product of
 * computing the caption, so the caption has to be refreshed before the status is read.
 */
#include "info/TRiseSetTransitButtonItem.h"

#include "foundation/geometry/FRect.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "info/TInfoBrowser.h"

TRiseSetTransitButtonItem::TRiseSetTransitButtonItem(TInfoAtom* atom, TScene* scene, TSelection* selection,
                                                     SInt32 command)
    : TInfoButtonItem(atom, scene, selection), fCommand(command) {}

// Status 2 allows only the transit button, 4 rise and transit, and 1 or 3 none. An unknown command
// gets no button.
bool TRiseSetTransitButtonItem::StatusAllows(SInt32 command, UInt32 status) {
  // The rise-and-set status: 0 all three happen; 1 never up; 2 always up; 3 no answer;
  // 4 rises without setting; 5 sets without rising (within the search).
  switch (command) {
    case kRiseCommand: return status == 0 || status == 4;
    case kTransitCommand: return status == 0 || status == 2 || status == 4 || status == 5;
    case kSetCommand: return status == 0 || status == 5;
    default: return false;
  }
}

bool TRiseSetTransitButtonItem::ShowsButton() const {
  // The atom learns the status when its text is computed.
  if (fCacheGeneration < 0) const_cast<TRiseSetTransitButtonItem*>(this)->RefreshCaption();
  return fAtom != nullptr && StatusAllows(fCommand, fAtom->GetCondition());
}

OSStatus TRiseSetTransitButtonItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                      SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TInfoBrowser::kValueColumn && !IsCacheCurrent()) RefreshCaption();
  return TInfoButtonItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

// Keeps the old caption and status, recomputes both and compares. The status counts too: the same
// text may have to change between button and plain text.
bool TRiseSetTransitButtonItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  if (column != TInfoBrowser::kValueColumn || fAtom == nullptr || !fAtom->GetHasDynamicDescriptor()) return false;
  const LStr255 before = fCache;
  const UInt32 statusBefore = fAtom->GetCondition();
  const_cast<TRiseSetTransitButtonItem*>(this)->RefreshCaption();
  const_cast<TRiseSetTransitButtonItem*>(this)->PostGetDescriptor(column);
  return before != fCache || statusBefore != fAtom->GetCondition();
}

void TRiseSetTransitButtonItem::ButtonWasPressed() {
  // The date is not set here: the selection carries out the command, 1025 for rise, 1026 for
  // transit or 1027 for set.
  if (fSelection != nullptr) fSelection->DoContextualPopup(fScene, fCommand);
}
