/*
 * Supplies the cells, check box, delete question and editor of a browser row from the entry it
 * points to. The check box has two meanings, chosen by who owns the entry: a draw switch for an
 * entry owned by the situation, membership in the view's delegate for any other. Reading and
 * writing must branch the same way, or a click would change one state while the cell shows the
 * other. Deleting and editing only start here: each opens a sheet, and the outcome is settled
 * later by the completion or the dialog.
 */
#include "body_overlays/TDSItem.h"

#include <memory>

#include "body_overlays/TDeleteSphereCompletion.h"
#include "body_overlays/TDSSphereGroupItem.h"
#include "body_overlays/TDistanceSpheresEditorDialog.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "scene/TScene.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TDistanceSphereBase.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "foundation/geometry/FRect.h"

namespace {

// The delete question's texts.
constexpr SInt16 kAlertStrings = 10032;
// Theme drawing states of the small check box.
constexpr UInt16 kActiveState = 1, kInactiveState = 8;

}  // namespace

TDSItem::TDSItem(TDistanceSpheresView* view, TDistanceSphereBase* object)
    : TDataBrowserItem(true), fView(view), fObject(object) {}

TDSItem::~TDSItem() = default;

OSStatus TDSItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                    FRect& textRect, SInt16& justification) {
  if (column == kNameColumn) {
    // A row without an entry still supplies its name cell, as empty text.
    text = fObject != nullptr ? LStr255(fObject->GetName().c_str()) : LStr255();
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TDSItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kShownColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // A row that is in no browser is drawn with the inactive look.
  const bool active = fDataBrowser != nullptr && fDataBrowser->IsActive();
  UDataBrowserCheckbox::DrawCentredCheckbox(rect, GetCheckboxValue(kShownColumn),
                                            active ? kActiveState : kInactiveState);
}

bool TDSItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kShownColumn) return TDataBrowserItem::GetCheckboxValue(column);
  TDistanceSpheresDelegate* delegate = fView != nullptr ? fView->GetDelegate() : nullptr;
  // Without a delegate or an entry the box reads as unticked, and SetCheckboxValue ignores the
  // click.
  if (delegate == nullptr || fObject == nullptr) return false;
  if (fObject->GetIsOwnedBySituation()) return fObject->GetDraw();
  return delegate->Contains(fObject);
}

void TDSItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kShownColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  TDistanceSpheresDelegate* delegate = fView != nullptr ? fView->GetDelegate() : nullptr;
  if (delegate == nullptr || fObject == nullptr) return;
  if (!fObject->GetIsOwnedBySituation()) {
    // The delegate tells the render machines itself.
    if (value)
      delegate->AddItem(fObject, 1);
    else
      delegate->RemoveItem(fObject, 1);
    return;
  }
  fObject->SetDraw(value ? 1 : 0);
  // An owned entry's switch is the window's own: a dome controller linked to its render
  // machines sends it on (an unlinked one has nobody to tell).
  TScene* scene = fView->GetScene();
  if (TProduct::GetProduct(1)->GetIsADriftmarkProduct() && scene != nullptr &&
      scene->AppearsToHaveConnectedToServer()) {
    TValueList list(1, 2);
    long body = 1;
    delegate->WriteToValueList(&list, body);
    TDocumentSceneServices::Get().SendOptionsViaTCP(scene, &list, false);
  }
  if (fDataBrowser != nullptr) fDataBrowser->Refresh();
}

void TDSItem::AskToDelete(SInt16 firstText) {
  LWindow* window = fView != nullptr ? fView->GetWindow() : nullptr;
  if (window == nullptr || fObject == nullptr) return;
  // Four consecutive texts are used: with firstText 78 the question is 78, the explanation 79 and
  // the button texts 80 and 81, so a group's texts can begin at 82.
  LStr255 question(kAlertStrings, firstText);
  question.ReplaceArg(1, LStr255(fObject->GetName().c_str()));
  const LStr255 explanation(kAlertStrings, SInt16(firstText + 1));
  // The completion deletes itself once it is answered, so no pointer to it is kept here. It is
  // given the window as well as the row so that it can check that the window still exists.
  UModalDialogs::AskUserSheet(kAlertStrings, question, explanation, SInt16(firstText + 3), SInt16(firstText + 2),
                              32767, new TDeleteSphereCompletion(this, window), window);
}

void TDSItem::OpenEditor(bool isGroup) {
  if (fView == nullptr || fObject == nullptr) return;
  // Only a sphere row directly under a group row has a target; for a sphere at the top level the
  // cast gives null.
  TDSSphereGroupItem* groupRow = isGroup ? nullptr : dynamic_cast<TDSSphereGroupItem*>(GetParent());
  if (auto* dialog = TDistanceSpheresEditorDialog::CreateDSEditDialog(fView, groupRow, fObject, isGroup ? 1 : 0))
    dialog->ShowAsSheet();
}
