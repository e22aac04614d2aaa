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

namespace texttest {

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
  std::ofstream(fScratch->Path() / folder / (std::to_string(id) + ".txt")) << text;
}

LWindow* TextFixture::MakeWindow(int layoutID) {
  fWindow = UReanimator::CreateWindow(ResIDT(layoutID), fApp.get());
  if (fWindow == nullptr) return nullptr;
  fContent = dynamic_cast<TOpenGLView*>(fWindow->FindPaneByID(100));
  SDimension16 size;
  fWindow->GetFrameSize(size);
  fWidth = size.width;
  fHeight = size.height;
  fWindow->Show();
  fWindow->Select();
  return fWindow;
}

bool TextFixture::Key(UInt8 character, UInt16 modifiers) {
  EventRecord e;
  e.what = keyDown;
  e.message = character;
  e.modifiers = modifiers;
  LCommander* target = LCommander::GetTarget();
  return target != nullptr && target->ProcessKeyPress(e);
}

bool TextFixture::DrawNow() {
  if (fContent == nullptr) return false;
  TOpenGLDrawer& drawer = fContent->GetDrawer();
  if (!drawer.OpenGLAvailable()) return false;
  drawer.StartDrawing();
  if (!drawer.IsDrawing()) return false;
  // The first frame of a new context still blends with the state of its set-up (seen with
  // Mesa's software driver); the frame read back is the second.
  for (int frame = 0; frame < 2; ++frame) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    fContent->Draw(nullptr);
  }
  glFinish();
  fPixels.assign(std::size_t(fWidth) * fHeight * 4, 0);
  glReadPixels(0, 0, fWidth, fHeight, GL_RGBA, GL_UNSIGNED_BYTE, fPixels.data());
  drawer.StopDrawing();
  LView::OutOfFocus(nullptr);
  return true;
}

TextFixture::RGB TextFixture::PixelAt(int x, int y) const {
  // GL rows count up from the bottom.
  const std::size_t i = (std::size_t(fHeight - 1 - y) * fWidth + x) * 4;
  return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
}

}  // namespace texttest
