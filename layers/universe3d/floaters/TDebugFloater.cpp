/*
 * Shows the layers' debug lines in a window that refreshes itself on a timer. SpendTime asks for a
 * repaint, the face covering the window draws itself and calls DrawLines, and that clears the
 * window, resets the pen and lets each layer write through DrawTitle and DrawSplitLine. Both move
 * the shared pen down and append to fLines, so the order of calls sets the layout.
 */
#include "layers/universe3d/floaters/TDebugFloater.h"

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"
#include "render/TOpenGLView.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"

TDebugFloater* TDebugFloater::sSingleInstance = nullptr;

namespace {
// Repaints a second: enough to follow the draw times without costing the sky its frames.
constexpr double kRepaintSeconds = 0.25;
// The horizontal end of the short separator drawn above a title.
constexpr SInt16 kSeparatorEnd = 30;

// The floater's face: an OpenGL view filling the window, on which the lines are drawn.
class TDebugFace : public TOpenGLView {
 public:
  explicit TDebugFace(TDebugFloater* floater) : fFloater(floater) {}
  void DrawSelf() override {
    TOpenGLView::DrawSelf();
    fFloater->DrawLines();
  }

 private:
  TDebugFloater* fFloater;
};

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }
}  // namespace

TDebugFloater::TDebugFloater(LStream* stream) : LWindow(stream) {
  sSingleInstance = this;
  // Registered a second time under the base class, which is where the layers look for a floater to
  // write to.
  TLayerDebugFloater::sSingleInstance = this;
  StartRepeating(kRepaintSeconds);
}

TDebugFloater::~TDebugFloater() {
  StopRepeating();
  // Each pointer is cleared only while it still names this object, so a floater created later
  // keeps its registration.
  if (TLayerDebugFloater::sSingleInstance == this) TLayerDebugFloater::sSingleInstance = nullptr;
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

void TDebugFloater::ResetPen() {
  fPen = Point{kTopLine, kLeftEdge};
  fFrame = Rect{0, kFrameLeft, 0, kFrameRight};
  fLines.clear();
}

// With the pen at 14 the separator lies at 11, the title is drawn at 25 and the pen ends at 36. An
// empty title leaves the pen at 25 and adds nothing to fLines.
void TDebugFloater::DrawTitle(const LStr255& title) {
  gGDI.MoveTo(long(fPen.h), long(fPen.v) - 3);
  DrawEtchedLine(kSeparatorEnd, SInt16(fPen.v - 3));
  fPen.v = SInt16(fPen.v + kLineHeight);
  gGDI.MoveTo(long(fPen.h), long(fPen.v));
  const RGBColor black = gRGBBlack;
  gGDI.RGBForeColor(&black);
  if (title.Length() == 0) return;
  fLines.push_back(Text(title));
  gGDI.DrawString(title);
  fPen.v = SInt16(fPen.v + kLineHeight);
  gGDI.MoveTo(long(fPen.h), long(fPen.v));
}

void TDebugFloater::DrawSplitLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) {
  fLines.push_back(Text(label) + ": " + Text(value));
  gGDI.RGBForeColor(&colour);
  gGDI.MoveTo(long(fPen.h), long(fPen.v));
  gGDI.DrawString(label);
  gGDI.DrawJustifiedString(FPoint(float(fPen.v), float(fPen.h + kValueColumn)), value, 1);
  if (framed) {
    // The frame hangs on the text's baseline: a pen at 25 gives a bottom of 27 and a top of 15.
    fFrame.bottom = SInt16(fPen.v + 2);
    fFrame.top = SInt16(fFrame.bottom - 12);
    gGDI.FrameRect(FRect(fFrame));
  }
  fPen.v = SInt16(fPen.v + kLineHeight);
  gGDI.MoveTo(long(fPen.h), long(fPen.v));
}

void TDebugFloater::FinishCreateSelf() {
  // A window of the screen only: without one there is no OpenGL to draw the face with.
  if (!sMakeSystemWindows) {
    LWindow::FinishCreateSelf();
    return;
  }
  auto* face = new TDebugFace(this);
  face->PutInside(this);
  face->PlaceInSuperImageAt(0, 0);
  SDimension16 size;
  GetFrameSize(size);
  face->ResizeFrameTo(size.width, size.height, false);
  face->SetFrameBinding(SBooleanRect{true, true, true, true});
  LWindow::FinishCreateSelf();
}

void TDebugFloater::DrawLines() {
  Rect frame;
  CalcLocalFrameRect(frame);
  const RGBColor white = gRGBWhite;
  gGDI.RGBForeColor(&white);
  gGDI.PaintRect(FRect(frame));
  gGDI.TextSize(10);
  ResetPen();
  TScene* scene = TScene::GetActiveScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return;
  for (TLayer* layer : situation->GetLayers()) {
    // Tested between layers, so a layer that starts inside the window may still write past its
    // bottom edge; the layers after it are left out of fLines too.
    if (fPen.v > frame.bottom) break;
    if (layer != nullptr) layer->DrawDebugInfo();
  }
}

void TDebugFloater::SpendTime(const EventRecord&) {
  if (IsVisible()) Refresh();
}
