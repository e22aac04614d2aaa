/*
 * Copies values between the editor panes and the item being edited, for Barlow lenses, focal
 * reducers and finders. HookupItem remembers the item under its own class, Item2Fields fills the
 * panes and Fields2Item writes them back; each also runs the base editor's version for the common
 * fields. HookupItem has to come first, since the other two leave the special values alone while
 * the pointer is null.
 */
#include "equipment/dialogs/TAccessoryEditors.h"

#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"

namespace {
// The fields of view a Telrad and a Rigel QuikFinder always have.
constexpr double kTelradField = 0.06981317007977318;  // 4 degrees
// Both constants equal the fields the TFinderscope constructor gives new finders of these kinds;
// change them together.
constexpr double kRigelField = 0.03490658503988659;   // 2 degrees
}  // namespace

// ---------------------------------------------------------------- Barlow lens

void TBarlowDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  // The cast gives null for an item of another class. The pointer is set before the base call, so
  // an overridden method called from there would already find the new item.
  fBarlow = dynamic_cast<TBarlow*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
}

void TBarlowDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fBarlow != nullptr) SetFieldNumber(kFactorPane, fBarlow->GetFactor(), 1);
}

void TBarlowDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  // Without the pane there is no typed number to read, so the lens keeps its factor.
  if (fBarlow != nullptr && FindPaneByID(kFactorPane) != nullptr) fBarlow->SetMagFactor(GetFieldNumber(kFactorPane));
}

// ---------------------------------------------------------------- focal reducer

void TFocalReducerDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  fFocalReducer = dynamic_cast<TFocalReducer*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
}

void TFocalReducerDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fFocalReducer != nullptr) SetFieldNumber(kFactorPane, fFocalReducer->GetFactor(), 3);
}

void TFocalReducerDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fFocalReducer != nullptr && FindPaneByID(kFactorPane) != nullptr)
    fFocalReducer->SetReductionFactor(GetFieldNumber(kFactorPane));
}

// ---------------------------------------------------------------- finder

void TFinderscopeDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  fFinderscope = dynamic_cast<TFinderscope*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
}

void TFinderscopeDialog::ShowCustomGroup(SInt32 kind) {
  if (LPane* group = FindPaneByID(kCustomGroup)) kind == TFinderscope::kOtherFinder ? group->Show() : group->Hide();
}

void TFinderscopeDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fFinderscope == nullptr) return;
  if (auto* kind = dynamic_cast<LControl*>(FindPaneByID(kKindPane))) kind->SetValue(fFinderscope->GetKind());
  // Sets the group's visibility from the item itself, without depending on the control to send a
  // message.
  ShowCustomGroup(fFinderscope->GetKind());
  SetFieldNumber(kFieldPane, fFinderscope->GetFieldOfView() * kDegreesPerRadian, 1);
}

void TFinderscopeDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fFinderscope == nullptr) return;
  // The kind is stored before the switch, which reads it back to choose the field. It is stored
  // unclamped, so a control value such as 0 reaches the default case.
  if (auto* kind = dynamic_cast<LControl*>(FindPaneByID(kKindPane))) fFinderscope->SetStoredFinderKind(kind->GetValue());
  switch (fFinderscope->GetKind()) {
    case TFinderscope::kTelrad:
      fFinderscope->SetFinderFOV(kTelradField);
      break;
    case TFinderscope::kRigelQuikFinder:
      fFinderscope->SetFinderFOV(kRigelField);
      break;
    case TFinderscope::kOtherFinder:
      // The pane holds degrees and the item radians: 5 typed is stored as about 0.0873.
      if (FindPaneByID(kFieldPane) != nullptr)
        fFinderscope->SetFinderFOV(GetFieldNumber(kFieldPane) * kRadiansPerDegree);
      break;
    default:
      break;  // a kind of no meaning keeps its field
  }
  RGBColor colour;
  fFinderscope->GetIndicatorColour(colour);
  // The finder constructors start from this static colour, so finders made later take the colour
  // of the one last accepted here.
  TEquipment::sDefaultFinderscopeIndicatorColour = colour;
}

void TFinderscopeDialog::ListenToMessage(const TMessage* message) {
  // The control's message number is its pane ID and the value is the newly chosen kind. Only the
  // group's visibility changes now; the finder keeps its kind until Fields2Item runs.
  if (message != nullptr && message->GetMessage() == kKindPane) {
    ShowCustomGroup(SInt32(message->GetValue()));
    return;
  }
  TEditGenericEquipmentDialog::ListenToMessage(message);
}
