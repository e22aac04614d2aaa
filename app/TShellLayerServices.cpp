/*
 * Answers the layers' questions about product features and the application's state, and carries
 * out their startup reports and immediate exit.
 */
#include "app/TShellLayerServices.h"

#include <cstdio>
#include <cstdlib>

#include "app/TXApplication.h"
#include "foundation/system/TProduct.h"

namespace {

const TProduct& Edition() { return *TProduct::GetProduct(true); }

}  // namespace

bool TShellLayerServices::AllowFOVIndicators() { return Edition().AllowFOVIndicators(); }
bool TShellLayerServices::HasCobaltFeatures() { return Edition().HasCobaltFeatures(); }
bool TShellLayerServices::AllowCustomDatabases() { return Edition().AllowCustomDatabases(); }
bool TShellLayerServices::AllowAllSkyImage() { return Edition().AllowAllSkyImage(); }
bool TShellLayerServices::AllowContinentOutlines() { return Edition().AllowContinentOutlines(); }

// False without an application, and also while it still defers new documents.
bool TShellLayerServices::IsInEventLoop() {
  const TXApplication* application = GetXApplication();
  return application != nullptr && !application->IsDeferringNewDocuments();
}

void TShellLayerServices::ReportStartupStatus(const LStr255& text, LWindow* window) {
  TXApplication::ReportStartupStatus(text, window);
}

void TShellLayerServices::PullThePlug(int status) {
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written first or could be lost.
  std::fflush(nullptr);
  std::_Exit(status);
}
