/*
 * Runs a window from construction to deletion: its place on the desktop, its activation, the
 * clicks and wheel turns it passes to its panes, and its drawing. Both constructors end in
 * InitWindow, which enters the window in the static list and in UDesktop; the destructor undoes
 * both before the panes go. Geometry comes from the system window when there is one and from a
 * remembered position otherwise. Changes to the picture gather in one pending rectangle, which
 * UpdatePort later draws through the OpenGL drawers of the views it meets. Closing deletes the
 * object itself, so callers must not touch a window after DoClose.
 */
#include "render/LWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "platform/GLContext.h"
#include "platform/LookupMisses.h"
#include "platform/QuickDraw.h"
#include "platform/TextUtils.h"
#include "platform/WindowSystem.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "render/UDesktop.h"

// Plain pointers, not owners: InitWindow appends a window and its destructor takes it out, so the
// order is that of creation, not of stacking on the desktop.
std::vector<LWindow*> LWindow::sLWindowList;
TWindowMaker* LWindow::sWindowMaker = nullptr;
bool LWindow::sMakeSystemWindows = true;

TWindowMaker::~TWindowMaker() = default;

namespace {

SDL_Window* SystemWindow(const GLContext* context) { return context != nullptr ? context->GetWindow() : nullptr; }

// The smallest rectangle around both, gaps included: {0, 0, 10, 10} and {20, 20, 30, 30} give {0,
// 0, 30, 30}. Rect fields run top, left, bottom, right.
Rect Union(const Rect& a, const Rect& b) {
  return Rect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// The comparisons are strict, so rectangles that only share an edge do not meet: one ending at
// right 100 misses one starting at left 100.
bool Intersects(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every view of the window that draws into an OpenGL drawer of its own, outermost first.
void CollectDrawerViews(LView* view, std::vector<LView*>& views) {
  // Added before its panes are visited, so DrawViews draws an outer view before the views nested
  // in it.
  if (view->OwnsOpenGLDrawer()) views.push_back(view);
  // The walk goes on below views without a drawer of their own, since a view deeper down may have
  // one.
  for (LPane* pane : view->GetSubPanes()) {
    if (auto* sub = dynamic_cast<LView*>(pane); sub != nullptr) CollectDrawerViews(sub, views);
  }
}

}  // namespace

LWindow::LWindow(GLContext* windowContext) : LCommander(nullptr), fWindowContext(windowContext), fPort(CreateNewPort()) {
  if (fWindowContext != nullptr) {
    fFrameSize.width = SInt16(fWindowContext->GetWidth());
    fFrameSize.height = SInt16(fWindowContext->GetHeight());
  }
  InitWindow();
}

// The LView base is built first and takes its two records from the stream, so the reads below
// start at the window's own data and must keep this order.
LWindow::LWindow(LStream* stream) : LView(stream), LCommander(), fWindowContext(nullptr), fPort(CreateNewPort()) {
  SWindowInfo info;
  if (stream != nullptr) {
    info.attributes = stream->ReadUInt32();
    info.minWidth = stream->ReadInt16();
    info.minHeight = stream->ReadInt16();
    info.maxWidth = stream->ReadInt16();
    info.maxHeight = stream->ReadInt16();
    // The title is optional: data that ends after the sizes leaves it empty.
    if (stream->GetMarker() < stream->GetLength()) stream->ReadPString(info.title);
  }
  // Zero attributes keep the member defaults, but the layer bits are still masked by what the
  // stream named. A stream with 0 therefore ends with the default flags minus windAttr_Regular,
  // while 0x40000001 stays as it is.
  if (info.attributes != 0) fAttributes = info.attributes;
  // A layout that names no layer leaves it to the class: a window is regular (the desktop's
  // default layer, LayerOf in UDesktop), a dialog modal.
  if (stream != nullptr) fAttributes &= (info.attributes & windAttr_Layers) | ~windAttr_Layers;
  // Heights go in top and bottom, widths in left and right; DoSetBounds and SetWindowMinMaxSize
  // rely on this layout.
  fMinMax = Rect{info.minHeight, info.minWidth, info.maxHeight, info.maxWidth};
  // Byte 0 of a Pascal string is its length, so length plus one bytes are copied, at most 256.
  std::memcpy(fTitle, info.title, std::size_t(info.title[0]) + 1);
  // The pane description's position is the content's place on the desktop.
  fPosition = Point{SInt16(fFrameLocation.v), SInt16(fFrameLocation.h)};
  // The position now lives in fPosition; the frame itself starts at (0, 0) because port
  // coordinates are measured from the content's top-left.
  fFrameLocation = SPoint32(0, 0);
  // The wish to be visible is put aside until FinishCreateSelf, because the panes of the layout do
  // not exist yet.
  fShowAfterCreate = fShown;
  fShown = false;
  if (sMakeSystemWindows) {
    const std::string title = MacRomanToUTF8(fTitle + 1, fTitle[0]);
    // The window shows only its panes' frame buffers: its context is its compositor's.
    fOwnedContext = GLContext::OpenPaneWindow(title, std::max<int>(1, fFrameSize.width),
                                              std::max<int>(1, fFrameSize.height), GLPixelFormat{});
    // A plain alias of the owned context, so the other methods need not care whether the context
    // belongs to the window. It is null when none was opened, and the window then works from
    // fPosition.
    fWindowContext = fOwnedContext.get();
    if (SDL_Window* w = SystemWindow(fWindowContext)) {
      // Hidden before it is placed and limited; ShowSelf brings it on screen later.
      HideSystemWindow(w);
      SetWindowContentBounds(w, Rect{fPosition.v, fPosition.h, SInt16(fPosition.v + fFrameSize.height),
                                     SInt16(fPosition.h + fFrameSize.width)});
      SetWindowMinMaxSize(w, fMinMax.left, fMinMax.top, fMinMax.right, fMinMax.bottom);
    }
  }
  InitWindow();
}

// ClipRect works on the current port, so the caller's port is saved and put back around it. Needed
// again after each change of frame size, as ContentResized does.
void LWindow::ClipPortToFrame() {
  if (fPort == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(fPort);
  const Rect clip{0, 0, fFrameSize.height, fFrameSize.width};
  ClipRect(&clip);
  SetPort(saved);
}

// Call it last in a constructor: the clip and the user state are computed from the frame size and
// fPosition, and UDesktop gets to know the window here.
void LWindow::InitWindow() {
  fActive = false;  // the desktop activates the window in front
  ClipPortToFrame();
  fUserState = Rect{fPosition.v, fPosition.h, SInt16(fPosition.v + fFrameSize.height), SInt16(fPosition.h + fFrameSize.width)};
  sLWindowList.push_back(this);
  UDesktop::NewDeskWindow(this);
}

LWindow::~LWindow() {
  lookupmisses::ForgetWindow(this);
  // Out of the desktop first, so that the target goes to another window's chain.
  if (IsOnDuty()) ForceTargetSwitch(fSuperCommander);
  // The flags are cleared directly, not through Hide, so HideSelf does not run during destruction.
  fActive = false;
  fShown = false;
  UDesktop::RemoveWindow(this);
  sLWindowList.erase(std::remove(sLWindowList.begin(), sLWindowList.end(), this), sLWindowList.end());
  if (fSheet != nullptr && fSheet != this) fSheet = nullptr;
  // Without this, a click on a window that had this one as its sheet would call Select on a
  // deleted object.
  for (LWindow* w : sLWindowList) {
    if (w->fSheet == this) w->fSheet = nullptr;
  }
  // Panes (and their drawers, whose contexts are attached to the window context) go before
  // the window context.
  while (!fSubPanes.empty()) delete fSubPanes.back();
  // Null forgets whichever view was focused, so no pointer to a view of this window stays behind.
  OutOfFocus(nullptr);
  // The port is about to be disposed of and must not remain current. An owned context is a member,
  // so it is released only after this body, when panes and port are gone.
  if (gGDI.GetCurrentPort() == fPort) gGDI.ClearCurrentPort();
  DisposePort(fPort);
}

LWindow* LWindow::CreateLWindow(ResIDT layoutID, LCommander* superCommander) {
  return sWindowMaker != nullptr ? sWindowMaker->CreateWindow(layoutID, superCommander) : nullptr;
}

LWindow* LWindow::FindWindowBySystemID(UInt32 id) {
  // An ID of 0 matches nothing, even if a window without a system window reports 0 itself.
  if (id == 0) return nullptr;
  for (LWindow* w : sLWindowList) {
    if (w->GetSystemID() == id) return w;
  }
  return nullptr;
}

LWindow* LWindow::GetWindowUnderPoint(Point globalPoint) {
  if (sTopCommander == nullptr || !sTopCommander->IsOnDuty()) return nullptr;
  // Searched from the end, so of two overlapping active windows the one made later wins. Right and
  // bottom edges lie outside: with left 100 and right 200, 199 hits and 200 does not.
  for (auto it = sLWindowList.rbegin(); it != sLWindowList.rend(); ++it) {
    LWindow* w = *it;
    if (!w->IsActive()) continue;
    Rect r;
    w->GetContentRect(r);
    if (globalPoint.h >= r.left && globalPoint.h < r.right && globalPoint.v >= r.top && globalPoint.v < r.bottom) return w;
  }
  return nullptr;
}

LWindow* LWindow::GetFloatingWindowUnderPoint(Point globalPoint) {
  if (sTopCommander == nullptr || !sTopCommander->IsOnDuty()) return nullptr;
  for (auto it = sLWindowList.rbegin(); it != sLWindowList.rend(); ++it) {
    LWindow* w = *it;
    if (!w->IsActive() || !w->IsFloating()) continue;
    const Rect& r = w->fUserState;
    if (globalPoint.h >= r.left && globalPoint.h < r.right && globalPoint.v >= r.top && globalPoint.v < r.bottom) return w;
  }
  return nullptr;
}

bool LWindow::EstablishPort() {
  if (fPort == nullptr) return false;
  gGDI.SetPort(fPort);
  return true;
}

// The system window is asked first, so a move made by the user shows without fPosition being
// updated; then the context's position, and fPosition only without a context.
Point LWindow::GetGlobalOrigin() const {
  if (SDL_Window* w = SystemWindow(fWindowContext)) {
    const Rect bounds = GetWindowContentBounds(w);
    return Point{bounds.top, bounds.left};
  }
  return fWindowContext != nullptr ? fWindowContext->GetWindowPosition() : fPosition;
}

bool LWindow::IsWindowShown() const { return fWindowContext == nullptr || fWindowContext->IsWindowShown(); }

UInt32 LWindow::GetSystemID() const { return GetWindowSystemID(SystemWindow(fWindowContext)); }

// ---------------------------------------------------------------------------------------
// Title and bounds

StringPtr LWindow::GetDescriptor(Str255 outDescriptor) const {
  std::memcpy(outDescriptor, fTitle, std::size_t(fTitle[0]) + 1);
  return outDescriptor;
}

void LWindow::SetDescriptor(ConstStr255Param descriptor) {
  if (descriptor == nullptr) return;
  std::memcpy(fTitle, descriptor, std::size_t(descriptor[0]) + 1);
  SetWindowTitleUTF8(SystemWindow(fWindowContext), MacRomanToUTF8(fTitle + 1, fTitle[0]));
}

void LWindow::GetContentRect(Rect& bounds) const {
  const Point origin = GetGlobalOrigin();
  bounds = Rect{origin.v, origin.h, SInt16(origin.v + fFrameSize.height), SInt16(origin.h + fFrameSize.width)};
}

// The top-left is kept and the size is clamped, so the right and bottom edges give way. With a
// minimum width of 64, left 100 and right 130 ask for 30 and get 64, which puts the right edge at
// 164.
void LWindow::DoSetBounds(const Rect& bounds, bool refresh) {
  Rect sizes;
  GetMinMaxSize(sizes);
  // std::clamp needs a minimum no greater than the maximum, so overrides of GetMinMaxSize must
  // keep to that.
  const SInt16 width = std::clamp<SInt16>(SInt16(bounds.right - bounds.left), sizes.left, sizes.right);
  const SInt16 height = std::clamp<SInt16>(SInt16(bounds.bottom - bounds.top), sizes.top, sizes.bottom);
  fPosition = Point{bounds.top, bounds.left};
  if (SDL_Window* w = SystemWindow(fWindowContext)) {
    SetWindowContentBounds(w, Rect{bounds.top, bounds.left, SInt16(bounds.top + height), SInt16(bounds.left + width)});
  }
  // The panes are resized at once. If the window system then reports the same size, ContentResized
  // returns early.
  ContentResized(width, height);
  if (refresh) Refresh();
}

// Goes through DoSetBounds with the present size, so the size limits are applied on a move too.
void LWindow::DoSetPosition(Point topLeft) {
  Rect bounds;
  GetContentRect(bounds);
  DoSetBounds(Rect{topLeft.v, topLeft.h, SInt16(topLeft.v + bounds.bottom - bounds.top),
                   SInt16(topLeft.h + bounds.right - bounds.left)});
}

void LWindow::ResizeWindowBy(SInt16 widthDelta, SInt16 heightDelta) {
  Rect bounds;
  GetContentRect(bounds);
  bounds.right = SInt16(bounds.right + widthDelta);
  bounds.bottom = SInt16(bounds.bottom + heightDelta);
  DoSetBounds(bounds);
}

// Turned into deltas from the present frame: from 640 wide, a request for 800 adds 160 to the
// right edge.
void LWindow::ResizeWindowTo(SInt16 width, SInt16 height) {
  ResizeWindowBy(SInt16(width - fFrameSize.width), SInt16(height - fFrameSize.height));
}

void LWindow::GetMinMaxSize(Rect& sizes) const { sizes = fMinMax; }

// The content is not resized here; new limits take effect at the next DoSetBounds.
void LWindow::SetMinMaxSize(const Rect& sizes) {
  fMinMax = sizes;
  SetWindowMinMaxSize(SystemWindow(fWindowContext), sizes.left, sizes.top, sizes.right, sizes.bottom);
}

void LWindow::DoSetZoom(bool zoomOut) {
  // Zooming out twice would otherwise overwrite the saved user state with the zoomed bounds, and
  // zooming in could not restore the old ones.
  if (zoomOut == fZoomed) return;
  if (zoomOut) {
    GetContentRect(fUserState);
    DoSetBounds(GetAvailableScreenBounds(Point{fUserState.top, fUserState.left}), true);
  } else {
    DoSetBounds(fUserState, true);
  }
  fZoomed = zoomOut;
}

void LWindow::ContentResized(SInt16 width, SInt16 height) {
  if (width == fFrameSize.width && height == fFrameSize.height) return;
  // Must be worked out before ResizeFrameBy changes fFrameSize.
  const bool newHeight = height != fFrameSize.height;
  ResizeFrameBy(SInt16(width - fFrameSize.width), SInt16(height - fFrameSize.height), false);
  ClipPortToFrame();
  // Buffer rectangles are measured up from the window's bottom, so a new height moves every
  // OpenGL view's rectangle, also those whose frame stayed where it was (the menu strip and a
  // toolbar at the top): they would otherwise show as far down as the window grew.
  if (newHeight) {
    std::vector<LView*> views;
    CollectDrawerViews(this, views);
    for (LView* view : views) {
      TOpenGLDrawer* drawer = view->GetViewOpenGLDrawer();
      if (drawer == nullptr || !drawer->OpenGLAvailable()) continue;
      drawer->TweakTheBufferRect();
      drawer->SetBufferRect();
    }
  }
  InvalPortRect(Rect{0, 0, fFrameSize.height, fFrameSize.width});
}

// ---------------------------------------------------------------------------------------
// Showing and activation

void LWindow::FinishCreateSelf() {
  if (fShowAfterCreate) {
    // Cleared before Show, so a second call does not show the window again.
    fShowAfterCreate = false;
    Show();
  }
}

void LWindow::Select() { UDesktop::SelectDeskWindow(this); }

void LWindow::ShowSelf() {
  ShowSystemWindow(SystemWindow(fWindowContext));
  LView::ShowSelf();
  InvalPortRect(Rect{0, 0, fFrameSize.height, fFrameSize.width});
  // Comes last, when the window already counts as shown, so that UDesktop can choose the active
  // window afresh.
  UDesktop::ReconcileActivation();
}

void LWindow::HideSelf() {
  HideSystemWindow(SystemWindow(fWindowContext));
  LView::HideSelf();
  UDesktop::ReconcileActivation();
}

void LWindow::ActivateSelf() {
  LView::ActivateSelf();
  if (HasAttribute(windAttr_Targetable)) RestoreTarget();
  SetUpdateCommandStatus(true);
}

void LWindow::DeactivateSelf() {
  // The target leaves this window's chain for the super-commander.
  if (IsOnDuty() && fSuperCommander != nullptr) SwitchTarget(fSuperCommander);
  else if (IsOnDuty()) ForceTargetSwitch(nullptr);
  LView::DeactivateSelf();
  SetUpdateCommandStatus(true);
}

void LWindow::OnWindowCollapsed() {}

void LWindow::OnWindowExpanded() {}

// ---------------------------------------------------------------------------------------
// Closing and commands

void LWindow::AttemptClose() { DoClose(); }

void LWindow::DoClose() {
  if (fSuperCommander != nullptr && !fSuperCommander->AllowSubRemoval(this)) return;
  // No member may be used after this, neither here nor in callers.
  delete this;
}

void LWindow::CheckQuitStatusForWindow() {
  if (HasSheet()) return;
  DoClose();
}

LWindow::ViewDumper LWindow::sViewDumper = nullptr;

bool LWindow::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_Close) {
    if (HasAttribute(windAttr_CloseBox)) AttemptClose();
    // Close counts as obeyed even without a close box, so it does not travel up to the
    // super-commander. The window may already be deleted here, and the return touches no member.
    return true;
  }
  if (command == cmd_DumpViews && sViewDumper != nullptr) {
    std::fprintf(stderr, "%s\n", std::string(46, '-').c_str());
    // Shift adds each view's own description.
    sViewDumper(this, (GetCurrentKeyModifiers() & shiftKey) != 0);
    return true;
  }
  return LCommander::ObeyCommand(command, ioParam);
}

bool LWindow::HandleHICommand(CommandT command) {
  return fSheetHandler != nullptr && fSheetHandler->ObeyCommand(command, nullptr);
}

void LWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                StringPtr outName) {
  if (command == cmd_Close) {
    // Mark and name are left as the caller set them.
    outEnabled = HasAttribute(windAttr_CloseBox);
    return;
  }
  if (command == cmd_DumpViews) {
    outEnabled = sViewDumper != nullptr;
    return;
  }
  LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

// ---------------------------------------------------------------------------------------
// Events

void LWindow::HandleClick(const EventRecord& event, Point portPoint, UInt16 button, SInt16 clickCount) {
  // While a modal window is up, only it takes clicks.
  if (LWindow* modal = UDesktop::FetchTopModal(); modal != nullptr && modal != this) {
    gOS.SysBeep();
    return;
  }
  // A window showing a sheet takes no clicks; its sheet comes to the front instead.
  if (fSheet != nullptr) {
    fSheet->Select();
    gOS.SysBeep();
    return;
  }
  // A floating window takes the click without coming forward. For the others the same click goes
  // on to the panes after Select.
  if (!IsActive() && !IsFloating()) Select();
  if (!IsEnabled()) return;
  SMouseDownEvent mouseDown;
  mouseDown.wherePort = portPoint;
  mouseDown.whereLocal = portPoint;
  mouseDown.macEvent = event;
  mouseDown.button = button;
  LPane::sClickCount = clickCount;
  Click(mouseDown);
}

void LWindow::AdjustCursor(const EventRecord& event, Point portPoint) {
  LPane* pane = FindDeepSubPaneContaining(portPoint.h, portPoint.v);
  // The search does not return the window itself, so a point outside its panes falls back to it.
  if (pane == nullptr) pane = this;
  pane->AdjustMouse(portPoint, event, nullptr);
}

void LWindow::HandleScrollWheel(Point portPoint, UInt32 modifiers, UInt16 axis, SInt32 delta) {
  LPane* pane = FindDeepSubPaneContaining(portPoint.h, portPoint.v);
  if (pane == nullptr) pane = this;
  pane->ScrollWheelMoved(portPoint, modifiers, axis, delta);
}

// ---------------------------------------------------------------------------------------
// Updating

void LWindow::InvalPortRect(const Rect& portRect) {
  const Rect content{0, 0, fFrameSize.height, fFrameSize.width};
  if (!Intersects(portRect, content)) return;
  // The flag decides, not the rectangle: joining {50, 50, 60, 60} to a cleared {0, 0, 0, 0} would
  // stretch the area to {0, 0, 60, 60}.
  fUpdateRect = fUpdatePending ? Union(fUpdateRect, portRect) : portRect;
  fUpdatePending = true;
}

void LWindow::ValidPortRect(const Rect& portRect) {
  if (!fUpdatePending) return;
  // Only a rectangle that covers what is pending clears it (the pending area is one rectangle).
  if (portRect.top <= fUpdateRect.top && portRect.left <= fUpdateRect.left && portRect.bottom >= fUpdateRect.bottom &&
      portRect.right >= fUpdateRect.right) {
    fUpdatePending = false;
    fUpdateRect = Rect{};
  }
}

void LWindow::UpdatePort() {
  if (!fUpdatePending) return;
  DrawViews(false);
}

void LWindow::DrawAll() { DrawViews(true); }

void LWindow::DrawViews(bool everything) {
  // Taken and cleared before drawing, so that an area invalidated during a Draw waits for the next
  // update instead of being wiped at the end.
  const Rect pending = fUpdateRect;
  fUpdatePending = false;
  fUpdateRect = Rect{};
  // A hidden window drops its pending area; ShowSelf marks the whole content again.
  if (!IsVisible()) return;
  std::vector<LView*> views;
  CollectDrawerViews(this, views);
  // The window goes on screen once, with every pane the update drew.
  GLContext::CompositionHold compositeOnce;
  // The list holds plain pointers collected beforehand, so a view's Draw must not delete views of
  // this window.
  for (LView* view : views) {
    Rect frame;
    if (!view->IsVisible() || !view->CalcPortFrameRect(frame)) continue;
    if (!everything && !Intersects(frame, pending)) continue;
    TOpenGLDrawer* drawer = view->GetViewOpenGLDrawer();
    if (drawer == nullptr || !drawer->OpenGLAvailable()) continue;
    drawer->StartDrawing();
    // StartDrawing may not succeed; without this test the view would draw and swap with no drawing
    // under way.
    if (!drawer->IsDrawing()) continue;
    view->Draw(nullptr);
    drawer->SwapBuffers();
    drawer->StopDrawing();
  }
  // The drawers have stopped, so the next drawing has to focus its view anew.
  OutOfFocus(nullptr);
}

void LWindow::GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const {
  // Asked once, so that both colours come from the same source, theme or window.
  const bool themed = TThemeManager::OverrideBackground();
  if (outFore != nullptr) {
    if (themed)
      TThemeManager::GetThemeFontColour(*outFore);
    else
      *outFore = fForeColor;
  }
  if (outBack != nullptr) {
    if (themed)
      TThemeManager::GetThemeOverrideBGColour(*outBack);
    else
      *outBack = fBackColor;
  }
}

void LWindow::ApplyForeAndBackColors() const {
  RGBColor fore, back;
  GetForeAndBackColors(&fore, &back);
  gGDI.RGBForeColor(&fore);
  gGDI.RGBBackColor(&back);
}

void LWindow::SetForeAndBackColors(const RGBColor* fore, const RGBColor* back) {
  if (fore != nullptr) fForeColor = *fore;
  if (back != nullptr) fBackColor = *back;
}

void LWindow::SetMenuStripHeight(SInt16 height) {
  height = std::max<SInt16>(0, height);
  const SInt16 delta = SInt16(height - fMenuStripHeight);
  // An unchanged height stops here, so the panes are not adapted twice for the same strip.
  if (delta == 0) return;
  fMenuStripHeight = height;
  // Moves the image origin below the strip: at height 20, image row 0 lies at port row 20, and a
  // pane at -20 sits at the very top.
  fImageOffset.v = height;
  // The panes below the strip keep to the content that is left.
  for (LPane* pane : std::vector<LPane*>(fSubPanes)) {
    SPoint32 at;
    pane->GetFrameLocation(at);
    // Panes with a negative top lie in the strip's rows and keep their size. For the rest, a strip
    // growing from 0 to 20 makes the superview 20 rows shorter.
    if (at.v >= 0) pane->AdaptToSuperFrameSize(0, -delta, false);
  }
  // The image origin has moved, so a view focused earlier must set up its port again.
  OutOfFocus(nullptr);
  InvalPortRect(Rect{0, 0, fFrameSize.height, fFrameSize.width});
}
