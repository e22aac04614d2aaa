// The contextual menu of a selected Hipparcos/Tycho star: the items of every object, then
// going to the star (for a star whose distance is known) and printing a chart centred on
// it.

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelectionSceneHost.h"

namespace {

constexpr SInt16 kMenuStrings = 10044;
constexpr SInt16 kGoThereText = 12;
constexpr SInt16 kPrintChartText = 79;
constexpr SInt32 kGoThereCommand = 1010;
constexpr SInt32 kPrintChartCommand = 1066;
constexpr CommandT kPrintCommand = 109;
// The sky view's undo text of a lock.
constexpr short kLockUndo = 8;

LStr255 WithName(SInt16 index, const LStr255& name) {
  LStr255 text(kMenuStrings, index);
  text.ReplaceAllOccurrences('*', static_cast<ConstStringPtr>(name));
  return text;
}

void Append(TArray<TContextualMenuItem*>& items, SInt32 command, const LStr255& title, SInt32 order) {
  auto* item = new TContextualMenuItem;
  item->fTitle = title;
  item->fCommand = command;
  item->fEnabled = 1;
  item->fOrder = order;
  items.AddItem(item);
}

}  // namespace

void THTSelection::BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                                        unsigned char flag) {
  TSelection::BuildContextualPopup(scene, where, items, flag);
  LStr255 name;
  GetUserFormattedName(name, TSelectionSceneHost::Get().GetSituation(scene), true);
  const TProduct* edition = TProduct::GetProduct(true);
  const char product = edition != nullptr ? edition->GetProductChar() : 0;
  // Only a star whose distance is known can be gone to.
  const THTStar& record = GetRecord();
  if (product != 'k' && record.IsParallaxKnown() && record.GetParallaxRaw() != 0)
    Append(items, kGoThereCommand, WithName(kGoThereText, name), 3200);
  Append(items, kPrintChartCommand, WithName(kPrintChartText, name), 6000);
}

bool THTSelection::DoContextualPopup(TScene* scene, long command) {
  if (command == kGoThereCommand) {
    DoGoThere(scene);
    return true;
  }
  if (command != kPrintChartCommand) return TSelection::DoContextualPopup(scene, command);
  // A chart centred on the star: the view locks on it, then the document prints.
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  if (TDocumentSceneServices::Get().GetSceneWindow(scene) == nullptr) return true;
  host.LockSelectionUndoable(scene, this, kLockUndo, kZoomStateKeep, host.GetPanToObjectPreference() ? 1 : 0, 1, 0,
                             0);
  for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
    if (document->GetScene() == scene) document->ObeyCommand(kPrintCommand, nullptr);
  return true;
}
