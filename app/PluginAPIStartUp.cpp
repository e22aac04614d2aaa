#include "app/PluginAPIStartUp.h"

#include <algorithm>

#include "app/TBaseWindow.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "find/TFindPanel.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "selection/TSelection.h"
#include "plugins/PluginAPIServices.h"

namespace {

constexpr ObjectType kPluginFindAnyType = 'xxxx';

// A sky document among the open ones, or null.
TCorvantisDoc* SkyDocument(LDocument* document) {
  auto* sky = dynamic_cast<TCorvantisDoc*>(document);
  if (sky == nullptr) return nullptr;
  const auto& open = TCorvantisDoc::GetDocuments();
  return std::find(open.begin(), open.end(), sky) != open.end() ? sky : nullptr;
}

}  // namespace

void InstallPluginAPIServices() {
  PluginAPIServices& services = GetPluginAPIServices();
  services.newDocument = []() -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->MakeNewDocument() : nullptr;
  };
  services.openDocument = [](const LFile& file) -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? SkyDocument(application->OpenCVDocument(file)) : nullptr;
  };
  services.chooseDocument = []() -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? SkyDocument(application->ChooseDocument()) : nullptr;
  };
  services.factoryDefaults = [] {
    if (TXApplication* application = GetXApplication()) application->FactoryDefaultPrefs(true);
  };
  services.nightVision = [](bool on) {
    TXApplication* application = GetXApplication();
    if (application == nullptr) return;
    if (on)
      application->TurnNightViewingOn();
    else
      application->TurnNightViewingOff(false);
  };
  services.isProgramWindow = [](LWindow* window) { return dynamic_cast<TBaseWindow*>(window) != nullptr; };
  services.setScreenState = [](LWindow* window, SInt32 state) {
    if (auto* base = dynamic_cast<TBaseWindow*>(window)) base->SetScreenState(state);
  };
  services.findInLayer = [](const LStr255& name, TLayer* layer) -> TSelection* {
    return TFindPanel::IsObjectInLayer(name, layer, kPluginFindAnyType);
  };
}

void RemovePluginAPIServices() { GetPluginAPIServices() = PluginAPIServices{}; }
