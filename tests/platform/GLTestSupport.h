#pragma once
// Helpers of the tests that draw with fixed-function GL and check pixels read back
// (platform contexts here, the frame-buffer contexts under the drawers). Header only;
// needs a current GL context.

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <string>

namespace gltest {

struct RGB {
  int r, g, b;
};

// Each channel within 2 of the wanted value (software rasterisers round differently).
inline void ExpectRGB(const RGB& got, const RGB& want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 2) << where;
  EXPECT_NEAR(got.g, want.g, 2) << where;
  EXPECT_NEAR(got.b, want.b, 2) << where;
}

// Window-pixel projection: one GL unit is one pixel, origin at the bottom left.
inline void PixelProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Keeps the GL driver loaded into this process (Mesa's *_dri.so, and the libraries it
// brought) until the process ends. Mesa unloads its driver when the last context's display
// closes; what the driver keeps for the life of the process (its configuration cache) is
// then referenced from nowhere, and LeakSanitizer would report it as leaked at exit. Call it
// with a context open.
inline void KeepGLDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) -> int {
        const char* name = info->dlpi_name;
        if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr)) {
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // marks it; loads nothing
        }
        return 0;
      },
      nullptr);
}

}  // namespace gltest
