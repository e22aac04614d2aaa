#pragma once
// A sky view as its window shows it, written as a PNG file into the folder named by
// CORVANTIS_SCREENSHOT_DIR (kept), else into the given scratch folder; answers the path
// written, or an empty string when the view could not be read.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"

namespace testsupport {

inline std::string SaveSceneScreenshot(TScene* scene, const std::string& scratch, const std::string& name) {
  const char* kept = std::getenv("CORVANTIS_SCREENSHOT_DIR");
  const std::string path = (kept != nullptr && *kept != 0 ? std::string(kept) : scratch) + "/" + name + ".png";
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  Rect frame;
  scene->CalcLocalFrameRect(frame);
  OpaqueGrafPtr* world = drawer.CopyOpenGLToNewGWorld(VRect(frame));
  drawer.StopDrawing();
  if (world == nullptr) return std::string();
  PixMapHandle pixMap = GetGWorldPixMap(world);
  // The world holds A, R, G, B bytes (the old toolbox's order); the file B, G, R, A. The
  // frame's own alpha is not the picture's: the window shows it opaque.
  auto* bytes = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixMap));
  const std::size_t count = std::size_t(frame.right - frame.left) * std::size_t(frame.bottom - frame.top);
  for (std::size_t i = 0; i < count; ++i) {
    UInt8* p = bytes + 4 * i;
    const UInt8 r = p[1], g = p[2], b = p[3];
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = 0xFF;
  }
  std::string error;
  const auto status =
      PNGEncoder::WriteBGRA(path, bytes, frame.right - frame.left, frame.bottom - frame.top, false, &error);
  TOpenGLDrawer::DeleteOpenGLGWorld(world);
  EXPECT_EQ(status, PNGEncoder::kOK) << error;
  return path;
}

}  // namespace testsupport
