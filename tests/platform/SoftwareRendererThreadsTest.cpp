// The tests' own main (tests/support/main/SoftwareRendererThreads.h): a test process draws with
// Mesa's software renderer without the renderer's rasterising threads, whose signalling of a
// drawing's end could write into memory the drawing thread had already freed.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GLContext.h"

namespace {

// The names of this process's threads that the software renderer made to rasterise.
std::vector<std::string> RasterisingThreads() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe-", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(SoftwareRendererThreads, ATestProcessDrawsOnItsOwnThreadOnly) {
  std::string error;
  auto context = GLContext::OpenOffscreen(32, 32, GLPixelFormat{}, nullptr, &error);
  ASSERT_NE(context, nullptr) << error;
  const GLImplementationInfo info = GetGLImplementationInfo();
  if (info.renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "drawn by " << info.renderer;
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  EXPECT_EQ(RasterisingThreads(), std::vector<std::string>{});
}

}  // namespace
