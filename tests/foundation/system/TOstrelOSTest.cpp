/*
 * Tests the operating-system layer behind the global gOS, both alone and with an interface
 * attached through hooks. Mouse tests push SDL events into the queue, let gOS track them, and
 * compare the reported action and the position after the fake interface has converted it. Tests
 * without the fixture rely on no hooks being installed, so the fixture must take its own away
 * again. The event queue is shared too and is emptied before and after each fixture test.
 */
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TOstrelOS.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace {

// The interface's side, as far as these tests need it: a port whose origin is at (50, 100)
// on the screen, a focus view, and help tags.
class FakeInterface : public TOstrelOSHooks {
 public:
  // Subtracts the port's origin from the screen position: a mouse at h 130, v 70 becomes h 30, v
  // 20.
  void GlobalToPortLocal(LPane*, Point& where) override {
    where.h = SInt16(where.h - 100);
    where.v = SInt16(where.v - 50);
  }
  void* NoteFocusView() override { return &focusView; }
  // True only if the view handed back is the one given out by NoteFocusView, which shows that the
  // focus was restored and not just set to something.
  void UpdateFocusView(void* view) override { updated = (view == &focusView); }
  void ShowHelpTag(const LStr255& text, const Rect& area) override {
    tag = ToStdString(text);
    tagArea = area;
  }
  void HideHelpTag() override { tag.clear(); }

  // Only its address matters, as a token for the focus view.
  int focusView = 0;
  bool updated = false;
  std::string tag;
  Rect tagArea;
};

using sdltest::PushMouse;

class TOstrelOSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitEventLoop()) << SDL_GetError();
    // Events left over from starting up or from an earlier test would otherwise be tracked before
    // the ones pushed here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    gOS.SetHooks(&fInterface);
  }
  void TearDown() override {
    // gOS outlives the fixture, so it must let go of the fake interface before that is destroyed.
    gOS.SetHooks(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  FakeInterface fInterface;
};

}  // namespace

TEST(TOstrelOS, MallocOfNothingGivesAUsableBlock) {
  void* p = gOS.malloc(0);
  ASSERT_NE(p, nullptr);
  *static_cast<char*>(p) = 'x';
  std::free(p);
  p = gOS.malloc(64);
  ASSERT_NE(p, nullptr);
  std::memset(p, 0, 64);
  std::free(p);
}

TEST(TOstrelOS, AnswersWithoutAnInterface) {
  EXPECT_TRUE(gOS.SupportsAlphaUIDrawing());
  EXPECT_EQ(gOS.GetPixRowBytes(nullptr), 0);
  // With no hooks there is nobody to show the tag, and both calls have to return quietly.
  gOS.ShowTooltip(LStr255("Jupiter"), Rect{});
  gOS.HideTooltip();
  EXPECT_FALSE(gOS.IsTrackingMouse());
}

TEST(TOstrelOS, RowBytesComeFromThePixelMapWithoutAnInterface) {
  ASSERT_EQ(gOS.GetHooks(), nullptr);
  // The order is top, left, bottom, right: 4 rows of 10 pixels, and at 32 bits each a row takes 10
  // * 4 = 40 bytes.
  const Rect bounds{0, 0, 4, 10};
  GWorldPtr world = nullptr;
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  // 40 bytes a row; the pixel-map flag in the record's high bits is not counted.
  EXPECT_EQ(gOS.GetPixRowBytes(GetGWorldPixMap(world)), 40);
  DisposeGWorld(world);
}

TEST(TOstrelOS, AlertSoundNeverFails) {
  // With or without an audio device on this machine.
  EXPECT_NO_THROW(gOS.SysBeep());
  EXPECT_NO_THROW(gOS.SysBeep());
}

TEST_F(TOstrelOSTest, TrackingGivesPortCoordinatesAndRestoresTheFocus) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 130, 70);
  Point where;
  unsigned short result = 0;
  EXPECT_EQ(gOS.TrackMouseLocation(nullptr, &where, &result), noErr);
  EXPECT_EQ(result, kMouseTrackingMouseDown);
  EXPECT_EQ(where.h, 30);
  EXPECT_EQ(where.v, 20);
  EXPECT_TRUE(fInterface.updated);
  EXPECT_FALSE(gOS.IsTrackingMouse());

  // Motion with the left button held counts as dragging, and with no release in the queue the
  // button is still down.
  PushMouse(SDL_MOUSEMOTION, 140, 80, SDL_BUTTON_LMASK);
  gOS.TrackMouseLocation(nullptr, &where, &result);
  EXPECT_EQ(result, kMouseTrackingMouseDragged);
  EXPECT_TRUE(gOS.StillDown());
  PushMouse(SDL_MOUSEBUTTONUP, 140, 80);
  gOS.TrackMouseLocation(nullptr, &where, &result);
  EXPECT_EQ(result, kMouseTrackingMouseUp);
}

TEST_F(TOstrelOSTest, ADragThatTheProgramFellBehindOnGoesToWhereTheMouseWasLetGoThenEnds) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  unsigned short result = 0;
  Point where;
  gOS.TrackMouseLocation(nullptr, &where, &result);
  // The program was busy: three motions and the release are all waiting.
  PushMouse(SDL_MOUSEMOTION, 105, 55, SDL_BUTTON_LMASK);
  PushMouse(SDL_MOUSEMOTION, 110, 60, SDL_BUTTON_LMASK);
  PushMouse(SDL_MOUSEMOTION, 120, 65, SDL_BUTTON_LMASK);
  PushMouse(SDL_MOUSEBUTTONUP, 120, 65);
  // StillDown looks ahead in the queue but leaves the release there, for the last call below to
  // report.
  EXPECT_FALSE(gOS.StillDown()) << "the release is waiting";
  // One call takes in all three motions and reports the last: 120 - 100 = 20 and 65 - 50 = 15. It
  // stops short of the release, so the drag reaches its end point before the mouse-up arrives.
  gOS.TrackMouseLocation(nullptr, &where, &result);
  EXPECT_EQ(result, kMouseTrackingMouseDragged);
  EXPECT_EQ(where.h, 20) << "the last place the mouse reached, in port coordinates";
  EXPECT_EQ(where.v, 15);
  gOS.TrackMouseLocation(nullptr, &where, &result);
  EXPECT_EQ(result, kMouseTrackingMouseUp);
  EXPECT_FALSE(gOS.StillDown());
}

TEST_F(TOstrelOSTest, HelpTagsReachTheInterface) {
  Rect area{10, 20, 30, 40};
  gOS.ShowTooltip(LStr255("Saturn"), area);
  EXPECT_EQ(fInterface.tag, "Saturn");
  EXPECT_EQ(fInterface.tagArea, area);
  gOS.HideTooltip();
  EXPECT_TRUE(fInterface.tag.empty());
}

TEST_F(TOstrelOSTest, QuitEndsTheEventLoop) {
  // The request comes before the loop runs, so it has to be kept until the loop starts and picks
  // it up.
  gOS.QuitApplicationEventLoop();
  EXPECT_TRUE(RunEventLoopFor(5.0));
}
