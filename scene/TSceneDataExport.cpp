#include "scene/TSceneDataExport.h"

TSceneDataExport* TSceneDataExport::sExporter = nullptr;

TSceneDataExport::~TSceneDataExport() {
  if (sExporter == this) sExporter = nullptr;
}
