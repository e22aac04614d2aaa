/*
 * Puts the text clipboard through one set of checks twice, the bool parameter choosing the way.
 * Each test starts and ends with the clipboard cleared, as its content outlives a single test.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Once with the process's own clipboard, once through SDL on the display-less video driver.
class ClipboardTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    }
    ClearClipboardText();
  }
  void TearDown() override {
    // Cleared while video is still up, because SDL's clipboard works only with that subsystem
    // running.
    ClearClipboardText();
    if (GetParam()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

TEST_P(ClipboardTest, TextGoesOnAndComesBack) {
  EXPECT_FALSE(ClipboardHasText());
  ASSERT_TRUE(SetClipboardUTF8("M31 \xE2\x80\x93 Andromeda"));
  EXPECT_TRUE(ClipboardHasText());
  std::string text = "old";
  ASSERT_TRUE(GetClipboardUTF8(text));
  EXPECT_EQ(text, "M31 \xE2\x80\x93 Andromeda");
}

TEST_P(ClipboardTest, ClearingLeavesNoText) {
  SetClipboardUTF8("x");
  ClearClipboardText();
  EXPECT_FALSE(ClipboardHasText());
  std::string text = "old";
  // A failed read also empties the caller's string, so "old" must be gone.
  EXPECT_FALSE(GetClipboardUTF8(text));
  EXPECT_TRUE(text.empty());
}

TEST_P(ClipboardTest, TextEndsAtItsFirstNul) {
  // The explicit length 5 carries the NUL into the string.
  ASSERT_TRUE(SetClipboardUTF8(std::string("ab\0cd", 5)));
  std::string text;
  ASSERT_TRUE(GetClipboardUTF8(text));
  EXPECT_EQ(text, "ab");
}

INSTANTIATE_TEST_SUITE_P(Clipboards, ClipboardTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SDL" : "InProcess"; });
