#include "plugins/TPluginWindow.h"

#include <epoxy/gl.h>

#include "foundation/geometry/VRect.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "plugins/api/CorvantisPlugin.h"
#include "plugins/TPlugin.h"
#include "render/LCommander.h"
#include "render/TClipper.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

TPluginWindow::TPluginWindow(LStream* stream) : LWindow(stream) {}

// The drawer goes before the window's context does. A window closed by the quit goes before
// its plug-in, which must not keep it.
TPluginWindow::~TPluginWindow() {
  if (fPlugin != nullptr) fPlugin->WindowDeleted(this);
}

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
  // The plug-in's place and size (global); a plug-in that left them unset (an empty
  // rectangle) keeps the template's, rather than a window of no size in the screen's corner.
  const CVRect& bounds = init.windowBounds;
  if (bounds.bottom > bounds.top && bounds.right > bounds.left) {
    const Rect rect{bounds.top, bounds.left, bounds.bottom, bounds.right};
    window->DoSetBounds(rect, false);
  }
  if (init.showWindow != 0) window->Show();
  return window;
}

void TPluginWindow::AttemptClose() {
  // A commander above that wants the window kept open keeps it as it is.
  if (LCommander* super = GetSuperCommander(); super != nullptr && !super->AllowSubRemoval(this)) return;
  // Hidden, never deleted: the plug-in's window command brings it back where it was.
  Hide();
  LCommander::SetUpdateCommandStatus(true);
}

void TPluginWindow::ShowSelf() {
  // The window's context exists once the window is made; the drawer is set up on it once.
  fDrawer.InitGL(this);
  LWindow::ShowSelf();
  // Window pixels straight through, at the size the plug-in gave.
  if (fDrawer.OpenGLAvailable()) {
    FocusDraw(nullptr);
    fDrawer.UpdateOpenGLForCurrentPort();
  }
}

void TPluginWindow::HideSelf() {
  LWindow::HideSelf();
  if (!IsVisible() && fDrawer.OpenGLAvailable()) fDrawer.SetBufferRect();
}

void TPluginWindow::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LWindow::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (!fDrawer.OpenGLAvailable()) return;
  FocusDraw(nullptr);
  fDrawer.UpdateOpenGLForCurrentPort();
}

void TPluginWindow::DrawSelf() {
  if (fPlugin == nullptr) return;
  SDimension16 size;
  GetFrameSize(size);
  const bool own = !fDrawer.IsDrawing();
  if (own) {
    if (!fDrawer.OpenGLAvailable()) return;
    fDrawer.StartDrawing();
    if (!fDrawer.IsDrawing()) return;
  }
  FocusDraw();
  glClearColor(kBackground, kBackground, kBackground, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // What the plug-in draws covers the background, blended at its edges.
  fDrawer.StateSet(TOpenGLDrawer::kTransparent);
  // The plug-in's lines are clipped to the window while it draws; the sky's frames set their
  // own rectangle again.
  const FRect skyClip = gClipper.GetClipRect();
  const FPoint skyPoint = gClipper.GetCurrentPoint();
  gClipper.SetClipRect(VRect(0, 0, size.height, size.width));
  gClipper.MoveTo(FPoint(0.0f, 0.0f));
  CVRect update{0, 0, std::int16_t(size.height), std::int16_t(size.width)};
  fPlugin->DoOperation(kCVDrawWindowOp, &update);
  gClipper.SetClipRect(VRect(SInt32(skyClip.top), SInt32(skyClip.left), SInt32(skyClip.bottom), SInt32(skyClip.right)));
  gClipper.MoveTo(skyPoint);
  if (own) {
    fDrawer.SwapBuffers();
    fDrawer.StopDrawing();
  }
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
