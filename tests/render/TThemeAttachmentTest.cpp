// The theme attachment of layouts ('TTha') reads its settings and leaves its host's drawing
// alone; the texture pane ('TTpa') reads its picture's name and stretch switch and gives up a
// picture it cannot read.

#include "render/TThemeAttachment.h"

#include <gtest/gtest.h>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "render/TTexturePane.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(ThemeAttachment, ReadsItsSettingsAndAnswersTheExecuteHostSettingOnlyForDrawing) {
  for (const bool executeHost : {true, false}) {
    LHandleStream stream;
    stream.WriteInt32(msg_Click);
    stream.WriteBoolean(executeHost);
    for (SInt16 v : {1, -2, 300, 4}) stream.WriteInt16(v);
    stream.SetMarker(0, streamFrom_Start);
    TThemeAttachment attachment(&stream);
    EXPECT_EQ(attachment.GetMessage(), msg_DrawOrPrint);
    EXPECT_EQ(attachment.fValues[2], 300);
    Rect frame{0, 0, 10, 10};
    EXPECT_EQ(attachment.Execute(msg_DrawOrPrint, &frame), executeHost);
    EXPECT_TRUE(attachment.Execute(msg_Click, nullptr));
  }
}

TEST(TexturePane, AMissingPictureIsReadOnceAndDrawsNothing) {
  testsupport::ScratchFolder folder("texture-pane");
  folder.MakeFolder("Interface");
  testsupport::ScopedEnv data("CORVANTIS_DATA", folder.String());
  LHandleStream stream;
  // The pane's data as LStream::ReadPaneInfo reads it: a 40 x 20 pane, visible and enabled.
  stream.WriteInt32('tpan');
  stream.WriteInt16(40);
  stream.WriteInt16(20);
  for (bool b : {true, true, false, false, false, false}) stream.WriteBoolean(b);
  for (SInt32 v : {0, 0, 0, -1}) stream.WriteInt32(v);
  stream.WritePString(LStr255("Missing.png"));
  stream.WriteBoolean(true);
  stream.SetMarker(0, streamFrom_Start);
  TTexturePane pane(&stream);
  EXPECT_TRUE(pane.fStretch);
  EXPECT_EQ(pane.fPictureName.Length(), 11);
  pane.DrawSelf();
  EXPECT_TRUE(pane.fTried);
  EXPECT_FALSE(pane.fTexture.IsLoaded());
  // The picture appears: the pane does not look again on each drawing.
  folder.Write("Interface/Missing.png", "not a picture either");
  pane.DrawSelf();
  EXPECT_FALSE(pane.fTexture.IsLoaded());
}

}  // namespace
