// The functions of the program that plug-ins call (CorvantisPlugin.h), as far as the host
// itself answers them. They are exported from the program by the list in PluginAPI.exports.

#include <numbers>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "plugins/api/CorvantisPlugin.h"
#include "scene/TScene.h"
#include "scene/TSceneDataExport.h"

namespace {
constexpr CommandT kExportSceneDataCommand = 8015;  // the sky view's interactive export
}  // namespace

extern "C" std::int32_t cv_GetTopDocumentRef(std::uint32_t* outReference) {
  if (outReference == nullptr) return kCVErrNullArgument;
  TCorvantisDoc* top = TCorvantisDoc::GetTopDocument();
  *outReference = top != nullptr ? PluginReferences().Reference(top, TPluginReferences::kDocument) : 0;
  return kCVNoErr;
}

extern "C" std::int32_t cv_ExportSkyData(std::int16_t volume, std::int32_t directory, const unsigned char* fileName) {
  if (fileName == nullptr) return kCVErrNullArgument;
  if (TPlugin::sCanHandleExternalEvents <= 0) return kCVErrNotNow;
  TScene* scene = TScene::GetActiveScene();
  if (scene == nullptr || scene->GetAttachedDiagramPane() == nullptr) return kCVErrNotAvailable;
  if (fileName[0] == 0) {
    // The sky view's own command, with its file dialog.
    scene->ProcessCommand(kExportSceneDataCommand, nullptr);
    return kCVNoErr;
  }
  // The file named in the folder the plug-in gives: it need not exist yet, its folder must.
  std::string path;
  if (!plugin_api::FilePathOf(volume, directory, fileName, path)) return kCVErrFailed;
  if (TSceneDataExport::sExporter == nullptr) return kCVNoErr;
  try {
    const LFile file(path);
    TSceneDataExport::sExporter->ExportDataToTextFile(&file, scene);
  } catch (...) {
    return kCVErrFailed;
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_Mathematical2RealWorldAzimuth(double horizonLongitude, double* outAzimuth) {
  if (outAzimuth == nullptr) return kCVErrNullArgument;
  *outAzimuth = 2.0 * std::numbers::pi - horizonLongitude;
  return kCVNoErr;
}

extern "C" std::int32_t cv_RealWorldAzimuth2Mathematical(double azimuth, double* outHorizonLongitude) {
  if (outHorizonLongitude == nullptr) return kCVErrNullArgument;
  *outHorizonLongitude = 2.0 * std::numbers::pi - azimuth;
  return kCVNoErr;
}

extern "C" std::int32_t cv_QuitCV() { return kCVErrNotAvailable; }

extern "C" std::int32_t cv_ExportBookmarks() { return kCVErrNotAvailable; }

extern "C" std::int32_t cv_ShowHideHRDiagram(std::uint8_t) { return kCVNoErr; }
