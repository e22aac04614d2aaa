/*
 * Loads the all-sky image's data at start-up and sets the image layers' start state in a new
 * situation. Both functions look the handler up by id and read its default option set: the first
 * takes the minimum pixel resolution from it, the second whether the image is drawn and whether
 * the image layers are hidden.
 */
#include "app/StartUpAllSkyImage.h"

#include "app/TXApplication.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr SInt16 kAllSkyImageStatusItem = 25;  // "Loading the all-sky image..."

}  // namespace

void InitializeAllSkyImage(TLHList& layers, LWindow* splash) {
  TXApplication::ReportStartupStatus(LStr255(kStartupStatusStrings, kAllSkyImageStatusItem), splash);
  auto* handler = dynamic_cast<TAllSkyImageLH*>(layers.FindLayerHandler(kAllSkyImageID));
  if (handler == nullptr || handler->GetDataInterface() == nullptr) return;
  // The drawer has to be set before Initialize, which loads the textures.
  if (gOpenGLDrawerForPreloading != nullptr) gGDI.SetOpenGLDrawer(gOpenGLDrawerForPreloading);
  TAllSkyImageDI* data = handler->GetDataInterface();
  data->Initialize();
  TLayerOptions* scrap = nullptr;
  TLayerOptions* defaults = nullptr;
  // GetSettings hands out two option sets, but only the default one is used here.
  handler->GetSettings(&scrap, &defaults);
  if (auto* options = dynamic_cast<TAllSkyImageOptions*>(defaults); options != nullptr)
    data->SetMinPixelResolution(options->fResolution);
  // The shader program is only made when the user asked for the all-sky image's shaders too.
  if (gXApplication != nullptr && gXApplication->fShadersOn && gXApplication->fAllSkyImageShaderOn)
    handler->InitShaders();
}

void KeepImageLayersOffUnderAllSkyImage(TSituation* situation) {
  TLHList* layers = TLHList::GetApplicationRegistry();
  auto* handler = layers != nullptr ? dynamic_cast<TAllSkyImageLH*>(layers->FindLayerHandler(kAllSkyImageID)) : nullptr;
  if (handler == nullptr) return;
  TLayerOptions* scrap = nullptr;
  TLayerOptions* defaults = nullptr;
  handler->GetSettings(&scrap, &defaults);
  auto* options = dynamic_cast<TAllSkyImageOptions*>(defaults);
  // The flag passed below is true when fHideImageLayers is 0, so a set that hides the image layers
  // passes false.
  if (options == nullptr || !options->GetShouldDrawLayer()) return;
  // A new window's start state, not a step of the user's: nothing to undo, nothing to save.
  handler->SetExclusiveLayersAtStart(situation, options->fHideImageLayers == 0);
}
