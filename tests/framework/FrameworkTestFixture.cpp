/*
 * Gives each test a scratch resources folder and sets the library's shared state before it, then
 * puts that state back in TearDown.
 */
#include "FrameworkTestFixture.h"

#include <fstream>

#include "framework/URegistrar.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"

namespace frameworktest {

void ResourcesFixture::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("framework");
  fFolder = fScratch->Path();
  SetResourcesFolder(fFolder.string());
  RegisterAllPPClasses();
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
}

// Windows are deleted while the folder still stands, which goes last, once the resources path no
// longer names it.
void ResourcesFixture::TearDown() {
  // Windows a test left open go before the next test.
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  LCommander::ForceTargetSwitch(nullptr);
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
  fScratch.reset();
}

void ResourcesFixture::WriteResource(const std::string& folder, int id, const std::string& text) {
  std::filesystem::create_directories(fFolder / folder);
  // The unnamed stream closes at the end of the statement, so the text is on disk before anything
  // loads it.
  std::ofstream(fFolder / folder / (std::to_string(id) + ".txt")) << text;
}

}  // namespace frameworktest
