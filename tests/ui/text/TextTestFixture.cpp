/*
 * Builds the small application that each text test runs in and tears it down again. SetUp points
 * the resource lookup at a scratch folder, so a test first writes its layouts with WriteResource
 * and then has MakeWindow build one. MakeWindow stores the window, its view and its size; DrawNow
 * draws that view into fPixels, and PixelAt reads from the last such drawing.
 */
#include "TextTestFixture.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>

#include "framework/LEditText.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Clipboard.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/TOpenGLView.h"
#include "ui/controls/URegistrarUI.h"
#include "tests/support/render/ViewReadBack.h"

namespace texttest {

// Static because the alert procedure is a lambda without captures and so can't reach a fixture
// object; SetUp zeroes it for each test.
int TextFixture::sBeeps = 0;

void TextFixture::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("text");
  SetResourcesFolder(fScratch->Path().string());
  LWindow::sMakeSystemWindows = false;
  fApp = std::make_unique<LCarbonApp>();
  RegisterAllPPClasses();
  RegisterUIClasses();
  sBeeps = 0;
  LEditText::SetAlertProc([] { ++sBeeps; });
  ClearClipboardText();
}

// Windows go first, while the application they were created under still exists. The loop ends only
// because deleting a window takes it off the list.
void TextFixture::TearDown() {
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  fWindow = nullptr;
  LCommander::ForceTargetSwitch(nullptr);
  LEditText::SetAlertProc(nullptr);
  fApp.reset();
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
  fScratch.reset();
}

void TextFixture::WriteResource(const std::string& folder, int id, const std::string& text) {
  std::filesystem::create_directories(fScratch->Path() / folder);
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // window is built from it.
  std::ofstream(fScratch->Path() / folder / (std::to_string(id) + ".txt")) << text;
}

LWindow* TextFixture::MakeWindow(int layoutID) {
  fWindow = UReanimator::CreateWindow(ResIDT(layoutID), fApp.get());
  if (fWindow == nullptr) return nullptr;
  // Null when pane 100 is absent or of another class.
  fContent = dynamic_cast<TOpenGLView*>(fWindow->FindPaneByID(100));
  SDimension16 size;
  fWindow->GetFrameSize(size);
  fWidth = size.width;
  fHeight = size.height;
  fWindow->Show();
  fWindow->Select();
  return fWindow;
}

// False also when no commander is the target.
bool TextFixture::Key(UInt8 character, UInt16 modifiers) {
  EventRecord e;
  e.what = keyDown;
  e.message = character;
  e.modifiers = modifiers;
  LCommander* target = LCommander::GetTarget();
  return target != nullptr && target->ProcessKeyPress(e);
}

bool TextFixture::DrawNow() {
  return testsupport::DrawViewAndReadBack(fContent, fWidth, fHeight, fPixels, {0.5f, 0.5f, 0.5f}, 2);
}

TextFixture::RGB TextFixture::PixelAt(int x, int y) const {
  // Three of the four RGBA bytes are read; fPixels is empty until DrawNow has succeeded.
  const std::size_t i = testsupport::PixelIndexFromTop(fWidth, fHeight, x, y);
  return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
}

}  // namespace texttest
