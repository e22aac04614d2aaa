#include "app/TLastWindowWatch.h"

#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/TProduct.h"
#include "render/LWindow.h"

namespace {

constexpr double kWatchSeconds = 0.25;

}  // namespace

TLastWindowWatch::TLastWindowWatch(TXApplication& application)
    : LPeriodical(false), fApplication(application), fDocumentsBefore(TCorvantisDoc::GetTotalDocumentsCreated()) {
  // A window closed while the user holds a menu or a button still counts.
  SetRunDuringInteraction(true);
  StartRepeating(kWatchSeconds);
}

TLastWindowWatch::~TLastWindowWatch() = default;

void TLastWindowWatch::SpendTime(const EventRecord&) {
  if (fApplication.IsQuitting() || fApplication.IsDeferringNewDocuments()) return;
  // Until the start has made its first document there is nothing to miss.
  if (TCorvantisDoc::GetTotalDocumentsCreated() == fDocumentsBefore || fApplication.HasReachableWindow()) return;
  const TProduct* edition = TProduct::GetProduct(false);
  if (edition != nullptr && edition->GetIsLumenvault()) {
    fApplication.MakeNewDocument();
    return;
  }
  fApplication.DoQuit(kAEAsk);
  // A quit the user called off (running downloads kept) leaves the program a window to
  // come back to.
  if (!fApplication.IsQuitting()) fApplication.MakeNewDocument();
}
