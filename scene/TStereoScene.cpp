/*
 * Makes a sky pane show one image twice by narrowing what the inherited scene code sees. While
 * fStereo is on, the size and extent getters answer for the left half only, and a frame is drawn
 * in two passes told apart by fDrawingRightEye; PostDraw ends the second by copying the left half
 * across. ComputeHalves supplies the offset and rectangles for this and has to run after a change
 * of the frame's size.
 */
#include "scene/TStereoScene.h"

#include <epoxy/gl.h>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/URegistrar.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"

namespace {

const RGBColor kSeparatorColour{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kBlack{0, 0, 0};

// Restores a flag when it goes.
class StFlag {
 public:
  StFlag(bool& flag, bool value) : fFlag(flag), fKept(flag) { fFlag = value; }
  ~StFlag() { fFlag = fKept; }
  StFlag(const StFlag&) = delete;
  StFlag& operator=(const StFlag&) = delete;

 private:
  bool& fFlag;
  bool fKept;
};

}  // namespace

TStereoScene::TStereoScene(LStream* stream) : TScene(stream) {
  SetGeometryCentre();
  ComputeHalves();
}

TStereoScene::~TStereoScene() = default;

void TStereoScene::RegisterClass() { URegistrar::RegisterClass<TStereoScene>(kClassID); }

// ---------------------------------------------------------------- the halves

void TStereoScene::ComputeHalves() {
  // The getters below halve only in stereo mode, so the flag is raised while measuring; the halves
  // are then ready in mono mode too, and a switch of mode need not compute them again.
  StFlag stereo(fStereo, true);
  SDimension16 size;
  GetSceneSize(size);
  // A frame 800 wide gives a scene width of 399 and an offset of 401: with a left half from 0 to
  // 400, column 400 stays free for the separator.
  fEyeOffset = QDPoint(0, SInt16(size.width + 2));
  GetQDExtent(fLeftHalf);
  fRightHalf = fLeftHalf;
  fRightHalf += fEyeOffset;
}

void TStereoScene::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TScene::ResizeFrameBy(widthDelta, heightDelta, refresh);
  ComputeHalves();
}

void TStereoScene::GetSceneSize(SDimension16& out) {
  GetFrameSize(out);
  if (fStereo) out.width = SInt16(out.width / 2 - 1);
}

void TStereoScene::GetExtent(VRect& out) {
  TScene::GetExtent(out);
  if (fStereo) out.right = out.left + (out.right - out.left) / 2;
}

void TStereoScene::GetQDExtent(QDRect& out) {
  TScene::GetQDExtent(out);
  if (fStereo) out.right = SInt16(out.left + (out.right - out.left) / 2);
}

void TStereoScene::GetFExtent(FRect& out) {
  TScene::GetFExtent(out);
  // Cut to whole pixels to agree with the integer division in GetQDExtent: a width of 801 gives
  // 400, not 400.5.
  if (fStereo) out.right = out.left + float(SInt16((out.right - out.left) / 2));
}

void TStereoScene::GetUpdateRect(QDRect& out) {
  QDRect pending;
  TScene::GetUpdateRect(pending);
  if (!fStereo) {
    out = pending;
    return;
  }
  // Both halves' damage in the left half's coordinates.
  const QDRect left = fLeftHalf & pending;
  QDRect right = fRightHalf & pending;
  // In an 800 pixel pane, damage from 500 to 600 moves back by 401 to 99 to 199, the part of the
  // left half that is copied there.
  right += QDPoint(SInt16(-fEyeOffset.v), SInt16(-fEyeOffset.h));
  if (left.Empty())
    out = right;
  else if (right.Empty())
    out = left;
  else
    out = left | right;
}

// ---------------------------------------------------------------- commands

void TStereoScene::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                     StringPtr outName) {
  if (command != kMonoCommand && command != kStereoCommand) {
    TScene::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  outEnabled = true;
  outUsesMark = true;
  // The bullet goes to the command that names the present mode: in mono mode the mono command
  // compares false with false.
  outMark = (command == kStereoCommand) == fStereo ? kBulletMark : UInt16(0);
}

bool TStereoScene::ObeyCommand(CommandT command, void* ioParam) {
  if (command != kMonoCommand && command != kStereoCommand) return TScene::ObeyCommand(command, ioParam);
  const bool stereo = command == kStereoCommand;
  if (stereo != fStereo) {
    // The flag changes before the recentring because the size and extent getters answer by it.
    fStereo = stereo;
    SetGeometryCentre();
    Refresh();
  }
  return true;
}

// ---------------------------------------------------------------- drawing

void TStereoScene::DrawUsingEnvironment(const QDRect& rect, DrawingMethod method) {
  if (!fStereo) {
    TScene::DrawUsingEnvironment(rect, method);
    return;
  }
  // One swap for both halves: the drawer is kept drawing across them.
  TOpenGLDrawer& drawer = GetDrawer();
  const bool useOpenGL = !IsPrintingOrOffscreen() && drawer.OpenGLAvailable();
  // A drawing that was already open is left for its owner to swap and stop; only one begun here is
  // closed at the end.
  const bool startedHere = useOpenGL && !drawer.IsDrawing();
  if (startedHere) drawer.StartDrawing();

  fDrawingRightEye = false;
  TScene::DrawUsingEnvironment(rect, method);
  fDrawingRightEye = true;
  TScene::DrawUsingEnvironment(rect, method);
  fDrawingRightEye = false;

  FocusDraw();
  gGDI.RGBForeColor(&kSeparatorColour);
  // The column of pixels right of the left half, filled whole (a smoothed line would fall
  // half on each of two columns).
  const float column = float(fLeftHalf.right);
  gGDI.PaintRect(FRect(float(fLeftHalf.top), column, float(fLeftHalf.bottom), column + 1.0f));
  gGDI.RGBForeColor(&kBlack);

  if (startedHere) {
    drawer.SwapBuffers();
    drawer.StopDrawing();
  }
}

void TStereoScene::PostDraw(bool useOpenGL) {
  if (!fStereo || !fDrawingRightEye) {
    TScene::PostDraw(useOpenGL);
    return;
  }
  CopyLeftHalfRight(useOpenGL);
  // With OpenGL the frame's state closes as usual (the buffers are swapped once both halves
  // are drawn); the copy above already holds the right eye.
  if (useOpenGL) TScene::PostDraw(useOpenGL);
}

void TStereoScene::CopyLeftHalfRight(bool useOpenGL) {
  if (useOpenGL) {
    TOpenGLDrawer& drawer = GetDrawer();
    if (!drawer.IsActive()) return;
    // Window coordinates of the viewport: from its bottom left.
    const SInt32 height = drawer.GetViewportHeight();
    const SInt32 width = fLeftHalf.right - fLeftHalf.left;
    const SInt32 rows = fLeftHalf.bottom - fLeftHalf.top;
    // OpenGL counts rows upward and local coordinates downward, so the half's bottom edge gives
    // the lowest row: a viewport 600 high with a bottom of 580 starts at row 20. glWindowPos
    // bypasses the matrices and clipping, so the raster position stays valid whatever projection
    // is set.
    glWindowPos2i(fLeftHalf.left + fEyeOffset.h, height - fLeftHalf.bottom);
    glCopyPixels(fLeftHalf.left, height - fLeftHalf.bottom, width, rows, GL_COLOR);
    return;
  }
  TScreenEnvironment* environment = GetScreenEnvironment();
  if (environment == nullptr) return;
  // Without OpenGL the environment's drawing is ended and the pane focused before the copy, which
  // takes the eye offset negated: -401 across in the 800 pixel pane.
  environment->StopDrawing();
  FocusDraw();
  const Point moved{SInt16(-fEyeOffset.v), SInt16(-fEyeOffset.h)};
  environment->CopyOnscreen(&moved);
}

// ---------------------------------------------------------------- the stored mode

void TStereoScene::WriteSelf(LStream* stream, long version) {
  TScene::WriteSelf(stream, version);
  if (stream != nullptr && version >= kFirstStereoVersion) stream->WriteBoolean(fStereo);
}

void TStereoScene::RefreshFromStream(LStream* stream, long version) {
  TScene::RefreshFromStream(stream, version);
  // Mono stands for a null stream or one older than the flag, so reading such a stream takes a
  // stereo scene back to mono.
  bool stereo = false;
  if (stream != nullptr && version >= kFirstStereoVersion) {
    // A stream cut before the flag is no stream to go on with.
    if (stream->GetMarker() >= stream->GetLength()) Throw_(kStreamReadErr);
    stereo = stream->ReadBoolean();
  }
  if (stereo != fStereo) {
    fStereo = stereo;
    SetGeometryCentre();
    Refresh();
  }
}
