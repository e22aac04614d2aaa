/*
 * Holds one shared function pointer, null until other code sets it.
 */
#include "scene/TSceneLogExport.h"

TSceneLogExport::Exporter TSceneLogExport::sExportLogs = nullptr;
