/*
 * Carries out the answer to the delete question and then destroys itself. ObeyCommand first makes
 * sure that the window still exists, since it may have closed while the sheet was up. DeleteEntry
 * works from the outside in: a group's spheres leave the delegate, the row leaves the browser, the
 * entry leaves the delegate, and last a shared entry is deleted from the body's list.
 */
#include "body_overlays/TDeleteSphereCompletion.h"

#include <algorithm>

#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDSItem.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

TDeleteSphereCompletion::TDeleteSphereCompletion(TDSItem* row, LWindow* window)
    : TAlertCompletion(nullptr), fRow(row), fWindow(window) {}

TDeleteSphereCompletion::~TDeleteSphereCompletion() = default;

bool TDeleteSphereCompletion::ObeyCommand(CommandT command, void* ioParam) {
  // Any other command is no answer: it is passed on and this object stays alive to receive the
  // real one.
  if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
      command != UModalDialogs::kAnswerOther) {
    TAlertCompletion::ObeyCommand(command, ioParam);
    return false;
  }
  const auto& windows = LWindow::GetWindowList();
  // Looking the pointer up in the list tells whether the window exists without reading through it.
  const bool windowLives = fWindow != nullptr && std::find(windows.begin(), windows.end(), fWindow) != windows.end();
  if (windowLives) fWindow->SetSheetHandler(nullptr);
  if (command == UModalDialogs::kAnswerOK && windowLives) DeleteEntry();
  // No member may be touched after this.
  delete this;
  return false;
}

void TDeleteSphereCompletion::DeleteEntry() {
  // The rows may have been built again while the question was up: only a row still shown
  // is acted on.
  TDistanceSpheresView* view = fRow != nullptr ? fRow->GetView() : nullptr;
  TDSBrowser* browser = view != nullptr ? view->GetBrowser() : nullptr;
  if (browser == nullptr || !view->HoldsRow(fRow)) return;
  TDynamicPlanet* body = view->GetPlanet();
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  TDistanceSphereBase* object = fRow->GetObject();
  if (description == nullptr || delegate == nullptr || object == nullptr) return;

  auto* group = dynamic_cast<TDistanceSphereGroup*>(object);
  if (group != nullptr && group->GetIsOwnedBySituation()) {
    // The window's own spheres of the group go first.
    for (;;) {
      // Each pass searches from the start and leaves the inner loop before removing, because a
      // removal may change the list being walked. The outer loop ends when a pass finds no member.
      TDistanceSphereBase* member = nullptr;
      if (delegate->GetItems() != nullptr)
        for (TDistanceSphereBase* item : *delegate->GetItems()) {
          auto* sphere = dynamic_cast<TDistanceSphere*>(item);
          if (sphere != nullptr && sphere->GetIsOwnedBySituation() && sphere->GetGroup() == group) {
            member = sphere;
            break;
          }
        }
      if (member == nullptr) break;
      delegate->RemoveItemInternal(member, 1, 0);
    }
  } else if (group != nullptr && group->GetChildren() != nullptr) {
    for (auto const& [name, child] : *group->GetChildren()) delegate->RemoveItemInternal(child, 1, 0);
  }
  // Read now, because RemoveItem below deletes an owned entry and it cannot be asked afterwards.
  const bool owned = object->GetIsOwnedBySituation();
  // The row goes before its entry, since its cells are drawn from the entry.
  browser->RemoveItem(fRow);  // the row deletes itself
  fRow = nullptr;
  delegate->RemoveItem(object, 1);  // an owned entry is deleted there
  if (!owned) description->DeleteSphere(object);
}
