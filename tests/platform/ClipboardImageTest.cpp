// Pictures on the system clipboard: another X client owns the CLIPBOARD selection and
// answers for "image/png"; the picture comes over as the PNG bytes it offered. Without a
// display the test starts a private Xvfb; with neither, the clipboard holds no picture.

#include "platform/ClipboardImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/XErrors.h"
#include "tests/support/XClipboard.h"

namespace {

TEST(ClipboardImage, APictureAnotherProgramCopiedComesOverAsItsPNGBytes) {
  std::vector<unsigned char> got = {1, 2, 3};
  PrivateXServer server;
  if (!DisplayReachable()) {
    EXPECT_FALSE(GetClipboardPNG(got));
    EXPECT_TRUE(got.empty());
    GTEST_SKIP() << "no X display: the clipboard holds no picture";
  }
  const std::vector<unsigned char> png = PNGBytes(100000);
  {
    ClipboardOwner owner(png);
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(GetClipboardPNG(got));
    EXPECT_EQ(got, png);
  }
  // Bytes that are not a PNG file are no picture; nor is a clipboard that nobody owns.
  {
    ClipboardOwner owner(std::vector<unsigned char>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
    EXPECT_FALSE(GetClipboardPNG(got));
    EXPECT_TRUE(got.empty());
  }
  EXPECT_FALSE(GetClipboardPNG(got));
}

TEST(ClipboardImage, APictureThisProgramCopiedReachesOtherProgramsUntilOneTakesTheClipboard) {
  PrivateXServer server;
  if (!DisplayReachable()) {
    EXPECT_FALSE(SetClipboardPNG(PNGBytes(100)));
    GTEST_SKIP() << "no X display: no picture goes to the clipboard";
  }
  EXPECT_FALSE(SetClipboardPNG({'G', 'I', 'F', '8', '9', 'a', 0, 0})) << "only PNG files' bytes";
  const std::vector<unsigned char> png = PNGBytes(300000);
  ASSERT_TRUE(SetClipboardPNG(png));
  std::vector<unsigned char> got;
  ASSERT_TRUE(GetClipboardPNG(got)) << "asked over a connection of its own, as another program asks";
  EXPECT_EQ(got, png);
  // Another copy replaces it.
  const std::vector<unsigned char> second = PNGBytes(2000);
  ASSERT_TRUE(SetClipboardPNG(second));
  ASSERT_TRUE(GetClipboardPNG(got));
  EXPECT_EQ(got, second);
  // Another program takes the clipboard: its picture is the one that comes.
  const std::vector<unsigned char> theirs = PNGBytes(5000);
  {
    ClipboardOwner owner(theirs);
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(GetClipboardPNG(got));
    EXPECT_EQ(got, theirs);
  }
  ASSERT_TRUE(SetClipboardPNG(png));
  ClearClipboardPNG();
  EXPECT_FALSE(GetClipboardPNG(got)) << "cleared, nobody owns the clipboard";
}

// A program that asks for the picture and closes its window before the answer comes leaves
// the answer addressed to a window that is gone: the X server reports the error, and the
// program goes on serving the clipboard.
TEST(ClipboardImage, ARequesterWhoseWindowWentEndsNothing) {
  PrivateXServer server;
  if (!DisplayReachable()) GTEST_SKIP() << "no X display";
  const std::vector<unsigned char> png = PNGBytes(3000);
  ASSERT_TRUE(SetClipboardPNG(png));
  const unsigned long before = CountXErrorsSeen();
  ClipboardAskerThatLeaves asker;
  for (int i = 0; i < 5; ++i) asker.AskAndCloseTheWindow();
  std::vector<unsigned char> got;
  ASSERT_TRUE(GetClipboardPNG(got)) << "the owner still answers";
  EXPECT_EQ(got, png);
  EXPECT_TRUE(ClipboardPNGStillOwned());
  // The owner's thread reads the server's errors on its next look at the connection.
  for (int i = 0; i < 500 && CountXErrorsSeen() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(CountXErrorsSeen(), before) << "the errors came, and were passed over";
  ClearClipboardPNG();
}

}  // namespace
