#include "plugins/TPluginWindow.h"

#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "plugins/api/CorvantisPlugin.h"
#include "plugins/TPlugin.h"
#include "render/LCommander.h"
#include "scene/TScene.h"

TPluginWindow::TPluginWindow(LStream* stream) : LWindow(stream) {}

void TPluginWindow::RegisterClass() { URegistrar::RegisterClass<TPluginWindow>(class_ID); }

TPluginWindow* TPluginWindow::Make(TPlugin* plugin, const PInitialize& init) {
  RegisterClass();
  TPluginWindow* window = nullptr;
  try {
    LWindow* made = UReanimator::CreateWindow(ResIDT(init.windowResourceID & 0xFFFF), LCommander::sTopCommander);
    window = dynamic_cast<TPluginWindow*>(made);
    if (window == nullptr) {
      delete made;
      return nullptr;
    }
  } catch (const LException&) {
    return nullptr;
  }
  window->fPlugin = plugin;
  if (init.windowMenuText[0] != 0) window->SetDescriptor(init.windowMenuText);
  if (init.floatingWindow != 0) {
    window->ClearAttribute(windAttr_Regular);
    window->SetAttribute(windAttr_Floating);
  }
  const CVRect& bounds = init.windowBounds;
  if (bounds.bottom > bounds.top && bounds.right > bounds.left) {
    const Rect rect{bounds.top, bounds.left, bounds.bottom, bounds.right};
    window->DoSetBounds(rect, false);
  }
  if (init.showWindow != 0) window->Show();
  return window;
}

void TPluginWindow::AttemptClose() {
  // Hidden, never deleted: the plug-in's window command brings it back where it was.
  Hide();
  LCommander::SetUpdateCommandStatus(true);
}

void TPluginWindow::DrawSelf() {
  if (fPlugin == nullptr) return;
  SDimension16 size;
  GetFrameSize(size);
  CVRect update{0, 0, std::int16_t(size.height), std::int16_t(size.width)};
  fPlugin->DoOperation(kCVDrawWindowOp, &update);
}

void TPluginWindow::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (fPlugin == nullptr || !FocusDraw()) return;
  CVEventRecord event{};
  event.what = mouseDown.macEvent.what;
  event.message = mouseDown.macEvent.message;
  event.when = mouseDown.macEvent.when;
  event.whereV = mouseDown.whereLocal.v;
  event.whereH = mouseDown.whereLocal.h;
  event.modifiers = mouseDown.macEvent.modifiers;
  fPlugin->PassEventMessage(kCVWindowClickOp, event, TScene::GetActiveScene());
}
