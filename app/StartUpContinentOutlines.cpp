/*
 * Loads the continent outlines' data through their layer handler, once it is found in the given
 * list; without it not even the status line is reported.
 */
#include "app/StartUpContinentOutlines.h"

#include "app/TXApplication.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/guides/TContinentOutlinesDI.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr SInt16 kContinentOutlinesStatusItem = 26;  // "Loading continent outlines..."

}  // namespace

void InitializeContinentOutlines(TLHList& layers, LWindow* splash) {
  auto* handler = dynamic_cast<TContinentOutlinesLH*>(layers.FindLayerHandler(kContinentOutlinesID));
  if (handler == nullptr) return;
  TXApplication::ReportStartupStatus(LStr255(kStartupStatusStrings, kContinentOutlinesStatusItem), splash);
  // Set before Initialize, so that its texture loads use this drawer; with no preloading drawer
  // the current setting stays.
  if (gOpenGLDrawerForPreloading != nullptr) gGDI.SetOpenGLDrawer(gOpenGLDrawerForPreloading);
  if (TContinentOutlinesDI* data = handler->GetData(); data != nullptr) data->Initialize();
}
