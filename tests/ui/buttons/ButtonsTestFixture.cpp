/*
 * Supplies the button tests with panes, layout records, scripted clicks, a log of messages and a
 * window whose pixels can be read. A Record writes its fields to a memory stream in the order its
 * methods are called, and Stream rewinds it for the reader. The fixtures build on each other: the
 * pictures and themes come first, then the application and the window, and teardown runs the other
 * way. The pixel helpers read what the last DrawNow left, so DrawNow must have succeeded before
 * they are called.
 */
#include "tests/ui/buttons/ButtonsTestFixture.h"

#include <epoxy/gl.h>

#include <filesystem>

#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TUITexture.h"
#include "render/TThemeManager.h"
#include "tests/support/ui/ThemeFolders.h"
#include "tests/support/render/ViewReadBack.h"

namespace buttonstest {

void Listener::ListenToMessage(const TMessage* message) {
  // The fields are copied out, so an entry does not depend on the message object afterwards; the
  // pane is kept as a bare pointer.
  heard.push_back({message->GetMessage(), SInt32(message->GetValue()), message->GetAssociatedPane()});
}

std::vector<Heard> Listener::Of(SInt32 message) const {
  std::vector<Heard> out;
  for (const Heard& h : heard)
    if (h.message == message) out.push_back(h);
  return out;
}

SPaneInfo PaneInfo(SInt16 width, SInt16 height, SInt32 left, SInt32 top, SInt32 userCon) {
  SPaneInfo info;
  info.paneID = 'butn';
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  info.left = left;
  info.top = top;
  info.userCon = userCon;
  return info;
}

Record::Record() : fStream(std::make_unique<TFastHandleStream>(256)) {}
Record::~Record() = default;

Record& Record::Pane(const SPaneInfo& info) {
  // The order and width of these writes are the record's layout, so they must match what the
  // reader of a pane takes from the stream.
  fStream->WriteInt32(info.paneID);
  fStream->WriteInt16(info.width);
  fStream->WriteInt16(info.height);
  for (Boolean b : {info.visible, info.enabled, info.bindLeft, info.bindTop, info.bindRight, info.bindBottom})
    fStream->WriteBoolean(b != 0);
  fStream->WriteInt32(info.left);
  fStream->WriteInt32(info.top);
  fStream->WriteInt32(info.userCon);
  fStream->WriteInt32(0);
  return *this;
}

Record& Record::Control(SInt32 valueMessage, SInt32 value, SInt32 minValue, SInt32 maxValue) {
  for (SInt32 v : {valueMessage, value, minValue, maxValue}) fStream->WriteInt32(v);
  return *this;
}

Record& Record::Int32(SInt32 value) {
  fStream->WriteInt32(value);
  return *this;
}

Record& Record::Int16(SInt16 value) {
  fStream->WriteInt16(value);
  return *this;
}

Record& Record::Bool(bool value) {
  fStream->WriteBoolean(value);
  return *this;
}

Record& Record::Text(const std::string& text) {
  // One length byte comes first and no terminator follows, so a text may have at most 255 bytes.
  fStream->WriteUInt8(UInt8(text.size()));
  fStream->WriteData(text.data(), SInt32(text.size()));
  return *this;
}

LStream* Record::Stream() {
  // The Record still owns the stream, so the pointer is good only while the Record lives.
  fStream->SetMarker(0, streamFrom_Start);
  return fStream.get();
}

void Click(LControl& control, std::vector<LScriptedTracking::Hold> holds) {
  // The script has to stay alive through ClickSelf, whose tracking takes its mouse and clock from
  // it.
  LScriptedTracking script(std::move(holds));
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = kInside;
  control.ClickSelf(down);
}

void Click(LControl& control) { Click(control, {{kInside, 1}}); }

void PicturesFixture::SetUp() {
  fFolders = std::make_unique<testsupport::ScopedFolders>("buttons");
  testsupport::CopyInterfacePictures(fFolders->DataPath(""));
  testsupport::WriteThemeFolder(fFolders->DataPath(""), "Default", testsupport::ThemeFileText("Default", 1));
  // Themes are loaded last because the pictures and the theme file must already be in the folder.
  testsupport::ReloadThemes();
}

void PicturesFixture::TearDown() {
  TThemeManager::Reset();
  // The scale is shared by all textures, so it is set back to 1 for the next test.
  TUITexture::SetWindowScale(1);
  fFolders.reset();
}

void DrawingFixture::SetUp() {
  PicturesFixture::SetUp();
  LWindow::sMakeSystemWindows = false;
  fApp = std::make_unique<LCarbonApp>();
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(SInt16(fWidth), SInt16(fHeight), false);
  fContent = new TOpenGLView;
  fContent->PutInside(fWindow);
  fContent->ResizeFrameTo(SInt16(fWidth), SInt16(fHeight), false);
  fContent->Show();
  fWindow->Show();
  fWindow->Select();
}

void DrawingFixture::TearDown() {
  // The window goes before the application, and both go before the themes and pictures.
  delete fWindow;
  fWindow = nullptr;
  fApp.reset();
  PicturesFixture::TearDown();
}

bool DrawingFixture::DrawNow() {
  return testsupport::DrawViewAndReadBack(fContent, fWidth, fHeight, fPixels);
}

DrawingFixture::RGB DrawingFixture::PixelAt(int x, int y) const {
  const std::size_t i = testsupport::PixelIndexFromTop(fWidth, fHeight, x, y);
  return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
}

int DrawingFixture::LitColumnsInRow(int y) const {
  int count = 0;
  for (int x = 0; x < fWidth; ++x) {
    const RGB p = PixelAt(x, y);
    // A pixel drawn in pure black looks like the background and is not counted.
    if (p.r + p.g + p.b > 0) ++count;
  }
  return count;
}

int DrawingFixture::RightmostLitColumn(int y) const {
  for (int x = fWidth - 1; x >= 0; --x) {
    const RGB p = PixelAt(x, y);
    if (p.r + p.g + p.b > 0) return x;
  }
  return -1;
}

}  // namespace buttonstest
