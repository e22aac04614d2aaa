/*
 * Builds and dismantles the environment each slider test runs in, and turns test steps into input
 * and pixels. SetUp replaces the system hooks with the scripted mouse and points the data variable
 * at a copied picture folder before it makes the window, so panes created later see both. Drag and
 * Type feed the panes, whose broadcasts a Recorder stores with the sender's state. DrawingFixture
 * adds an OpenGL view to that window; DrawNow fills fPixels, which PixelAt then reads, so a
 * successful draw has to come first.
 */
#include "SlidersTestFixture.h"

#include <epoxy/gl.h>

#include <filesystem>

#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LEditText.h"
#include "platform/EventLoop.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/BuildFolders.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TNeoSlider.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/render/ViewReadBack.h"

namespace slidertest {

std::string InterfaceDataFolder() {
  namespace fs = std::filesystem;
  // The sliders read their pictures once and keep them, so the folder lasts as long as the
  // test program.
  static const testsupport::ScratchFolder folder("sliders-data");
  // The initialiser of a function-local static runs once, so later calls skip the copying and
  // return the same path.
  static const bool filled = [] {
    const fs::path interface = folder.MakeFolder("Interface");
    for (const auto& entry : fs::directory_iterator(fs::path(testsupport::SourceFolder()) / "data" / "interface")) {
      if (entry.path().extension() == ".png") fs::copy_file(entry.path(), interface / entry.path().filename());
    }
    return true;
  }();
  static_cast<void>(filled);
  return folder.String();
}

// The state is copied during the broadcast because tracking and values change afterwards. A dial's
// angle goes into right; for other senders the flag and both values stay false and zero.
void Recorder::ListenToMessage(const TMessage* message) {
  Heard heard{message->GetMessage(), message->GetValue(), message->GetAssociatedPane(), false, 0.0, 0.0};
  if (auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane())) {
    heard.tracking = slider->IsTracking();
    heard.left = slider->GetLeftValue();
    heard.right = slider->GetRightValue();
  } else if (auto* dial = dynamic_cast<TCircularSlider*>(message->GetAssociatedPane())) {
    heard.tracking = dial->IsTracking();
    heard.right = dial->GetAngle();
  }
  fHeard.push_back(heard);
}

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = id;
  info.left = h;
  info.top = v;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

void SlidersFixture::SetUp() {
  // Has to be off before the LWindow below is constructed; TearDown turns it on again.
  LWindow::sMakeSystemWindows = false;
  ASSERT_TRUE(InitEventLoop());
  // Events left in SDL's queue by an earlier test would otherwise reach this one.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fApp = std::make_unique<LCarbonApp>();
  fSavedHooks = gOS.GetHooks();
  gOS.SetHooks(&fMouse);
  fDataFolder = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", InterfaceDataFolder());
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(400, 300, false);
  fWindow->Show();
  fWindow->Select();
}

// The window goes first, while the application object and the scripted hooks still exist. If SetUp
// stopped at its assertion, fWindow is null and the delete does nothing.
void SlidersFixture::TearDown() {
  delete fWindow;
  fWindow = nullptr;
  gOS.SetHooks(fSavedHooks);
  fApp.reset();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fDataFolder.reset();
  LWindow::sMakeSystemWindows = true;
}

LEditText* SlidersFixture::Field(PaneIDT id, SInt16 h, SInt16 v) {
  auto* field = new LEditText(PaneAt(id, h, v, 60, 20), fWindow, LStr255(""), 32, id);
  field->PutInside(fWindow);
  return field;
}

void SlidersFixture::Type(LEditText* field, const char* text) {
  // With everything selected, the insertion replaces the old text instead of adding to it.
  field->SelectAll();
  if (*text == 0) {
    // Emptied as a user does it: the Delete key on the whole text (inserting nothing would
    // leave the selection alone).
    EventRecord backspace;
    backspace.what = keyDown;
    // 8 is the character code of backspace.
    backspace.message = 8;
    backspace.modifiers = 0;
    field->HandleKeyPress(backspace);
  } else {
    field->InsertMacRoman(text);
  }
}

void SlidersFixture::Drag(LPane* pane, Point from, const std::vector<Point>& through) {
  // A failed ASSERT returns from this helper, not from the calling test, which carries on.
  ASSERT_TRUE(fMouse.Drag(pane, from, through)) << "the event loop took the press as a press";
}

// ---------------------------------------------------------------------------------------

void DrawingFixture::SetUp() {
  // The base comes first because the view is put inside the window it creates.
  SlidersFixture::SetUp();
  fContent = new TOpenGLView;
  fContent->PutInside(fWindow);
  fContent->ResizeFrameTo(SInt16(fWidth), SInt16(fHeight), false);
  fContent->Show();
  fWindow->Select();
}

bool DrawingFixture::DrawNow() {
  // A colour that nothing draws, so that "drew nothing" can be told from black.
  return testsupport::DrawViewAndReadBack(fContent, fWidth, fHeight, fPixels, {0.2f, 0.4f, 0.6f});
}

// The index is that of the red byte, with green and blue following. Nothing checks the range: x
// must lie in 0..319 and y in 0..199.
DrawingFixture::RGB DrawingFixture::PixelAt(int x, int y) const {
  const std::size_t i = testsupport::PixelIndexFromTop(fWidth, fHeight, x, y);
  return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
}

}  // namespace slidertest
