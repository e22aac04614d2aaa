#include "plugins/TPlugin.h"

#include <cstring>

#include "document/TSituation.h"
#include "platform/EventLoop.h"
#include "plugins/TPluginReferences.h"
#include "plugins/TPluginWindow.h"
#include "plugins/UPlugins.h"
#include "platform/LException.h"
#include "scene/TScene.h"

TPlugin* TPlugin::sTelescopeController = nullptr;
TPlugin* TPlugin::sImagingPlugin = nullptr;
TPlugin* TPlugin::sFocuserPlugin = nullptr;
int TPlugin::sCanHandleExternalEvents = 0;

namespace {

constexpr double kIdleInterval = 0.1;  // seconds
constexpr ExceptionCode kRoleTaken = 9993;

void TakeRole(TPlugin*& holder, TPlugin* plugin) {
  if (holder != nullptr && holder != plugin) Throw_(kRoleTaken);
  holder = plugin;
}

CVEventRecord ToPluginEvent(const EventRecord& event) {
  CVEventRecord out{};
  out.what = event.what;
  out.message = event.message;
  out.when = event.when;
  out.whereV = event.where.v;
  out.whereH = event.where.h;
  out.modifiers = event.modifiers;
  return out;
}

}  // namespace

TPlugin::TPlugin() : LPeriodical(true) {}

TPlugin::~TPlugin() {
  // A role's holder that goes leaves the role free rather than pointing at nothing.
  for (TPlugin** holder : {&sTelescopeController, &sImagingPlugin, &sFocuserPlugin})
    if (*holder == this) *holder = nullptr;
  if (fWindow != nullptr) {
    PluginReferences().Forget(fWindow);
    delete fWindow;
  }
}

void TPlugin::InitializePlugin(std::int16_t number) {
  fNumber = number;
  std::memset(&fInit, 0, sizeof fInit);
  fInit.version = kCVHostVersion;
  fInit.ok = 1;
  fInit.windowResourceID = kCVDefaultWindowTemplate;
  DoOperation(kCVInitializeOp, &fInit);
  if (fInit.ok == 0) Throw_('asrt');
  if (fInit.windowResourceID == kCVOldDefaultWindowTemplate) fInit.windowResourceID = kCVDefaultWindowTemplate;
  // Plug-ins of interface version 2 and below set the telescope byte for other reasons.
  if (fInit.version > 2 && fInit.telescope != 0) TakeRole(sTelescopeController, this);
  if (fInit.imaging != 0) TakeRole(sImagingPlugin, this);
  if (fInit.focuser != 0) TakeRole(sFocuserPlugin, this);
  if (fInit.wantsWindow != 0) {
    fWindow = TPluginWindow::Make(this, fInit);
    if (fWindow != nullptr) {
      CVRef window = PluginReferences().Reference(fWindow, TPluginReferences::kWindow);
      DoOperation(kCVWindowMadeOp, &window);
    }
  }
  if (fInit.wantsIdle != 0) StartIdling(kIdleInterval);
}

void TPlugin::ObeyWindowMenuCommand() {
  if (fWindow == nullptr) return;
  if (fWindow->IsVisible()) fWindow->Hide();
  else fWindow->Show();
}

void TPlugin::OpNewSelection(TSituation* situation, TScene* scene) {
  TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr;
  if (selected == nullptr || scene == nullptr) {
    DoOperation(kCVNewSelectionOp, nullptr);
    return;
  }
  PSelection record;
  UPlugins::Selection2PSelection(selected, &record, scene);
  DoOperation(kCVNewSelectionOp, &record);
}

void TPlugin::SpendTime(const EventRecord& event) {
  ++sCanHandleExternalEvents;
  PassEventMessage(kCVIdleOp, ToPluginEvent(event), TScene::GetActiveScene());
  --sCanHandleExternalEvents;
}

std::int32_t TPlugin::PassEventMessage(std::int32_t operation, const CVEventRecord& event, TScene* scene) {
  CVEventRecord copy = event;
  PEventMessage message{};
  message.event = &copy;
  DoOperation(operation, &message);
  if (message.request != kCVRequestNone) DoEventMessageRequest(scene, message.request, message.requestArgument);
  return message.request;
}

void TPlugin::DoEventMessageRequest(TScene* scene, std::int32_t request, void*) {
  if (scene == nullptr) return;
  switch (request) {
    case kCVRequestUnlock:
      scene->SetLocked(nullptr, kZoomStateKeep, false, false);
      break;
    case kCVRequestRedraw:
      scene->RefreshInvalidate();
      break;
    default:  // requests the host does not know are ignored
      break;
  }
}
