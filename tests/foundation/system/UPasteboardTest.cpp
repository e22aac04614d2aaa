/*
 * Puts data on the pasteboard under four-character types, reads it back into Handles, and checks
 * what the system clipboard holds in between. The parameterised cases share a fixture that empties
 * the pasteboard before and after each case, so the process-wide state does not leak from one to
 * the next. Text goes in as Mac Roman under 'TEXT' and reaches the system as UTF-8, which the
 * platform clipboard calls let a case see or set from the outside. The last test stands apart: it
 * needs an X display and lets a second owner take the clipboard away.
 */
#include "foundation/system/UPasteboard.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/UPicture.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardImage.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "tests/support/XClipboard.h"

namespace {

// Takes the length from the handle and not from a terminator, so zero bytes, as in the 'evnt'
// case, stay in the comparison.
std::string HandleText(Handle h) { return std::string(*h, static_cast<std::size_t>(GetHandleSize(h))); }

// Runs every case twice: with the process's own clipboard, and through SDL's clipboard on the
// display-less "offscreen" video driver.
class UPasteboardTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      // SDL picks its video driver when the subsystem starts, so the hint has to be set first.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    }
    UPasteboard::ClearData();
  }
  void TearDown() override {
    // Clearing comes before the subsystem is shut down, because SDL's clipboard belongs to its
    // video part.
    UPasteboard::ClearData();
    if (GetParam()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

TEST_P(UPasteboardTest, TextGoesOnAndComesBack) {
  ASSERT_EQ(UPasteboard::SetData('TEXT', "abc", 3, false), noErr);
  EXPECT_TRUE(UPasteboard::HasData('TEXT'));
  Handle h = NewHandle(0);
  EXPECT_EQ(UPasteboard::GetData('TEXT', h), 3);
  EXPECT_EQ(HandleText(h), "abc");
  DisposeHandle(h);
}

TEST_P(UPasteboardTest, NativeTextReachesTheSystemAsUTF8) {
  const char macRoman[] = "caf\x8E \xA5";  // "café •" in Mac Roman
  ASSERT_EQ(UPasteboard::SetData('TEXT', macRoman, 6, false), noErr);
  std::string system;
  ASSERT_TRUE(GetClipboardUTF8(system));
  EXPECT_EQ(system, "caf\xC3\xA9 \xE2\x80\xA2");

  Handle h = NewHandle(0);
  // Three ASCII letters, two bytes for the accented e, a space and three bytes for the bullet make
  // 9 bytes of UTF-8, against 6 in Mac Roman.
  EXPECT_EQ(UPasteboard::GetData('utf8', h), 9);
  EXPECT_EQ(HandleText(h), system);
  EXPECT_EQ(UPasteboard::GetData('TEXT', h), 6);
  EXPECT_EQ(HandleText(h), std::string(macRoman));
  DisposeHandle(h);
}

TEST_P(UPasteboardTest, TextCopiedByAnotherProgramIsReadAsNative) {
  ASSERT_TRUE(SetClipboardUTF8("\xC3\x85ngstr\xC3\xB6m"));  // "Ångström"
  Handle h = NewHandle(0);
  // Ten bytes of UTF-8 become eight in Mac Roman, where each of the two accented letters takes one
  // byte.
  EXPECT_EQ(UPasteboard::GetData('TEXT', h), 8);
  EXPECT_EQ(HandleText(h), "\x81ngstr\x9Am");
  DisposeHandle(h);
}

TEST_P(UPasteboardTest, ClearedClipboardHasNothingAndLeavesTheHandleAlone) {
  UPasteboard::SetData('TEXT', "abc", 3, false);
  UPasteboard::ClearData();
  for (OSType type : {OSType('TEXT'), OSType('utf8'), OSType('PNGf')}) {
    EXPECT_FALSE(UPasteboard::HasData(type));
  }
  // The handle starts with known bytes, so a read that finds nothing must neither resize nor
  // overwrite it; a result of 0 alone would not show that.
  Handle h = HandleFromBytes("keep", 4);
  EXPECT_EQ(UPasteboard::GetData('TEXT', h), 0);
  EXPECT_EQ(UPasteboard::GetData('PNGf', h), 0);
  EXPECT_EQ(HandleText(h), "keep");
  DisposeHandle(h);
}

TEST_P(UPasteboardTest, SetDataReplacesEverythingOfEveryType) {
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
  UPasteboard::SetData('TEXT', "abc", 3, false);
  ASSERT_EQ(UPasteboard::SetData('PNGf', png, sizeof(png), true), noErr);
  EXPECT_FALSE(UPasteboard::HasData('TEXT'));
  EXPECT_TRUE(UPasteboard::HasData('PNGf'));
  // Data put as PNG is not offered as a picture: the types are not derived from each other here.
  EXPECT_FALSE(UPasteboard::HasData('PICT'));

  Handle h = NewHandle(0);
  ASSERT_EQ(UPasteboard::GetData('PNGf', h), long(sizeof(png)));
  EXPECT_EQ(std::memcmp(*h, png, sizeof(png)), 0);

  UPasteboard::SetData('TEXT', "x", 1, false);
  EXPECT_FALSE(UPasteboard::HasData('PNGf'));
  DisposeHandle(h);
}

TEST_P(UPasteboardTest, HandleFormPutsTheWholeHandle) {
  // The bytes begin with a zero, so the length has to be given; taken as a C string they would be
  // empty.
  Handle source = HandleFromBytes("\0\1\2\3", 4);
  ASSERT_EQ(UPasteboard::SetData('evnt', source, false), noErr);
  Handle h = NewHandle(0);
  EXPECT_EQ(UPasteboard::GetData('evnt', h), 4);
  EXPECT_EQ(HandleText(h), std::string("\0\1\2\3", 4));
  DisposeHandle(h);
  DisposeHandle(source);
}

TEST_P(UPasteboardTest, BadArgumentsAreRefusedAndLeaveTheClipboard) {
  UPasteboard::SetData('TEXT', "abc", 3, false);
  // The refused calls must fail before the old contents are dropped, since the text put above has
  // to be there at the end.
  EXPECT_EQ(UPasteboard::SetData('TEXT', "abc", -1, false), paramErr);
  EXPECT_EQ(UPasteboard::SetData('PNGf', nullptr, 4, false), paramErr);
  // The cast selects the overload that takes a Handle, which reports a nil handle with its own
  // code instead of paramErr.
  EXPECT_EQ(UPasteboard::SetData('PNGf', Handle(nullptr), false), nilHandleErr);
  EXPECT_TRUE(UPasteboard::HasData('TEXT'));
}

INSTANTIATE_TEST_SUITE_P(Clipboards, UPasteboardTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SDL" : "InProcess"; });

namespace {

// The width and height a PNG file's header gives.
std::pair<int, int> PNGSize(const std::vector<unsigned char>& png) {
  // A PNG begins with 8 signature bytes, then the header chunk's length and type of 4 bytes each,
  // so width is at 16 and height at 20. Fewer than 24 bytes give the size 0 by 0.
  if (png.size() < 24) return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 0, 5 give 5.
  auto word = [&](std::size_t at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | png[at + 3]; };
  return {word(16), word(20)};
}

}  // namespace

// The sky view's Copy puts a picture on the clipboard: other programs get it as PNG, and once
// one of them copies something of its own, the picture is no longer there to paste.
TEST(UPasteboardPicture, APictureReachesOtherProgramsUntilOneCopiesSomethingOfItsOwn) {
  // The server is set up before the display is asked for, and lives until the end of the test.
  PrivateXServer server;
  if (!DisplayReachable()) GTEST_SKIP() << "no X display: no other program to reach";
  RGBAImage image;
  image.width = 5;
  image.height = 3;
  image.pixels.assign(5 * 3 * 4, 0);
  // Each fourth byte is an opaque alpha. The others rise by 5 per index and wrap at 256: index 52
  // gives 260, stored as 4.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<UInt8>(i % 4 == 3 ? 255 : i * 5);
  Picture** picture = UPicture::NewPictureFromImage(image);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(UPasteboard::SetData('PICT', reinterpret_cast<Handle>(picture), false), noErr);
  // The picture is disposed of before anything is read back, so the pasteboard cannot depend on
  // the caller's copy.
  UPicture::DisposePicture(picture);

  std::vector<unsigned char> png;
  ASSERT_TRUE(GetClipboardPNG(png)) << "asked over a connection of its own, as another program asks";
  EXPECT_EQ(PNGSize(png), std::make_pair(5, 3));
  EXPECT_TRUE(UPasteboard::HasData('PICT'));

  // From here another owner holds the clipboard, so the pasteboard has to notice the loss itself;
  // nobody calls ClearData on it.
  ClipboardOwner other(PNGBytes(200));
  ASSERT_TRUE(other.Owns());
  EXPECT_FALSE(UPasteboard::HasData('PICT')) << "the stale picture is no longer offered to Paste";
  Handle h = HandleFromBytes("keep", 4);
  EXPECT_EQ(UPasteboard::GetData('PICT', h), 0);
  EXPECT_EQ(HandleText(h), "keep");
  DisposeHandle(h);
  UPasteboard::ClearData();
}
