// Reading what a drawer has drawn back into memory: one pixel, a rectangle into an
// off-screen world, the whole pane as a picture, and a frame for a movie being recorded.
// World pixels are 32-bit A, R, G, B bytes.

#include <epoxy/gl.h>

#include <bit>

#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/Movies.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "render/TFrameCompressor.h"
#include "render/UGWorldUtilities.h"

namespace {

// The type that reads A, R, G, B bytes as GL_BGRA on this machine.
constexpr GLenum kARGBBytesType =
    std::endian::native == std::endian::big ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_INT_8_8_8_8;

constexpr SInt32 kReadBackFailed = paramErr;

}  // namespace

void TOpenGLDrawer::DeleteOpenGLGWorld(OpaqueGrafPtr*& world) {
  TOpenGLTextureBuilder::DeleteOpenGLGWorld(world);
}

bool TOpenGLDrawer::IsActive() const { return fDrawing && gGDI.GetOpenGLDrawer() == this && fContext != nullptr; }

bool TOpenGLDrawer::GetPixel(int x, int y, TOpenGLColour& colour) {
  if (!IsActive()) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glReadBuffer(fContext->GetBackBuffer());
  GLfloat rgba[4] = {0, 0, 0, 0};
  if (!ReadPixelsInto(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_FLOAT, rgba)) return false;
  colour = TOpenGLColour(rgba[0], rgba[1], rgba[2], rgba[3]);
  return true;
}

OpaqueGrafPtr* TOpenGLDrawer::CopyOpenGLToNewGWorld(VRect rect) {
  if (!IsActive()) return nullptr;
  Rect frame;
  GetHooks().CalcLocalFrameRect(fPane, frame);
  const SInt32 width = rect.right - rect.left, height = rect.bottom - rect.top;
  OpaqueGrafPtr* world = nullptr;
  if (width <= 0 || height <= 0 ||
      !TOpenGLTextureBuilder::BuildOpenGLCompatibleGWorld(width, height, world, false, false)) {
    DeleteOpenGLGWorld(world);
    return nullptr;
  }
  // GL counts rows from the bottom.
  PixMapHandle pixMap = GetGWorldPixMap(world);
  if (GetPixRowBytes(pixMap) != 4 * width ||
      !ReadPixelsInto(rect.left - frame.left, frame.bottom - rect.bottom, width, height, GL_BGRA, kARGBBytesType,
                      GetPixBaseAddr(pixMap))) {
    DeleteOpenGLGWorld(world);
    return nullptr;
  }
  UGWorldUtilities::FlipGWorldVertically(world);
  return world;
}

Picture** TOpenGLDrawer::CopyEntireOpenGLToPichandle() {
  Rect frame;
  GetHooks().CalcLocalFrameRect(fPane, frame);
  OpaqueGrafPtr* world = CopyOpenGLToNewGWorld(VRect(frame));
  if (world == nullptr) return nullptr;
  // A picture of the pane is what the window shows, and a window has no see-through parts:
  // what the frame buffer's alpha holds (less than full where pictures were blended over the
  // sky, such as the horizon's trees) is how the drawing was mixed, not a transparency.
  PixMapHandle pixMap = GetGWorldPixMap(world);
  Rect bounds;
  GetPixBounds(pixMap, &bounds);
  auto* row = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixMap));
  for (int y = bounds.top; y < bounds.bottom; ++y, row += GetPixRowBytes(pixMap))
    for (int x = 0; x < bounds.right - bounds.left; ++x) row[4 * x] = 0xFF;
  Picture** picture = UGWorldUtilities::PictureFromGWorld(world);
  DeleteOpenGLGWorld(world);
  return picture;
}

SInt32 TOpenGLDrawer::AddImageToMedia(MediaType** media, QDRect const& rect, long duration) {
  if (!IsActive()) return kReadBackFailed;
  OpaqueGrafPtr* world = CopyOpenGLToNewGWorld(VRect(rect.top, rect.left, rect.bottom, rect.right));
  if (world == nullptr) return kReadBackFailed;
  SInt32 result = kReadBackFailed;
  Handle data = nullptr;
  try {
    PixMapHandle pixMap = GetGWorldPixMap(world);
    Rect bounds;
    GetPixBounds(pixMap, &bounds);
    if (bounds.right - bounds.left == rect.GetLength(1) && bounds.bottom - bounds.top == rect.GetLength(0)) {
      TFrameCompressor& compression = TFrameCompressor::GetCompression();
      long size = 0;
      short flags = 0;
      if (compression.CompressFrame(pixMap, bounds, data, size, flags) && size >= 1 &&
          AddMediaSample(media, data, 0, static_cast<unsigned long>(size), TimeValue(duration),
                         compression.GetImageDescription(), 1, flags, nullptr) == noErr) {
        result = noErr;
      }
    }
  } catch (...) {
    result = kReadBackFailed;
  }
  if (data != nullptr) DisposeHandle(data);
  DeleteOpenGLGWorld(world);
  return result;
}
