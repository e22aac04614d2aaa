// The function keys F11 and F10 typed into a sky view step to the next and the previous mouse
// tool in the advanced editions and set the cursor for the new tool; other editions take the
// keys and change nothing. The keys go in as the event loop makes them from SDL's events.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <set>
#include <vector>

#include "panels/toolbar/TTools.h"
#include "platform/EventLoop.h"
#include "platform/ResourceCursors.h"
#include "platform/WindowSystem.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

namespace toolbartest {
namespace {

using T = TTools;

class Edition : public scenetest::TestEdition {
 public:
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool fAdvanced = true;
};

// A key press as the event loop hands it to the view.
EventRecord KeyPress(SDL_Scancode scancode, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = key;
  EventRecord record{};
  EXPECT_TRUE(MakeEventRecord(e, record));
  return record;
}

struct KeyCase {
  bool advanced;
  SDL_Scancode key;
  UInt8 from, to;
  UInt8 inEffect;  // the tool in effect over empty sky, which the cursor is set for
  SInt16 cursor;   // the resource cursor set for it, 0 for a theme cursor or none
  const char* what;
};
constexpr KeyCase kCases[] = {
    {true, SDL_SCANCODE_F11, T::kGrabber, T::kVRTracker, T::kVRTracker, 1146, "F11: the next tool, the tracker"},
    {true, SDL_SCANCODE_F11, T::kVRTracker, T::kLocationScroller, T::kLocationScroller, 310,
     "F11: after the tracker"},
    {true, SDL_SCANCODE_F10, T::kGrabber, T::kConstellationSelector, T::kConstellationSelector, 311,
     "F10: the previous tool"},
    {true, SDL_SCANCODE_F11, T::kSeparation, T::kArrow, T::kArrow, 0, "F11 closes the ring"},
    {true, SDL_SCANCODE_F10, T::kArrow, T::kSeparation, T::kSeparation, 0, "F10 from the first tool"},
    {true, SDL_SCANCODE_F11, T::kShiftOptionSelection, T::kAutomatic, T::kGrabber, 0,
     "from outside the ring: the automatic tool, the grabber over empty sky"},
    {false, SDL_SCANCODE_F11, T::kGrabber, T::kGrabber, T::kGrabber, 0, "not in the plainer editions"},
    {false, SDL_SCANCODE_F10, T::kGrabber, T::kGrabber, T::kGrabber, 0, "either way"},
};

TEST_F(ToolbarTest, TheFunctionKeysStepThroughTheToolsAndSetTheCursor) {
  ASSERT_TRUE(InitEventLoop());
  auto* edition = new Edition;  // the product keeps it
  TProduct::SetProduct(edition);
  TTools* tools = TTools::GetInstance();
  for (const KeyCase& c : kCases) {
    edition->fAdvanced = c.advanced;
    tools->SetCurrentTool(c.from);
    SetThemeCursor(kThemeArrowCursor);
    Recorder heard;
    tools->AddListener(&heard);
    const EventRecord key = KeyPress(c.key, c.key == SDL_SCANCODE_F11 ? SDLK_F11 : SDLK_F10);
    EXPECT_EQ(UInt16((key.message >> 8) & 0xFF), c.key == SDL_SCANCODE_F11 ? 0x67 : 0x6D) << c.what;
    EXPECT_TRUE(fScene->HandleKeyPress(key)) << c.what << ": the view takes the key";
    tools->RemoveListener(&heard);
    EXPECT_EQ(tools->GetCurrentToolUnmodified(), c.to) << c.what;
    if (c.advanced) {
      // The step, then the cursor's tool in effect.
      EXPECT_EQ(heard.fTools, (std::vector<UInt8>{c.to, c.inEffect})) << c.what;
      EXPECT_EQ(GetResourceCursor(), c.cursor) << c.what;
    } else {
      EXPECT_TRUE(heard.fTools.empty()) << c.what;
    }
  }
}

TEST_F(ToolbarTest, EightStepsForwardOrBackReturnToTheStartingTool) {
  ASSERT_TRUE(InitEventLoop());
  auto* edition = new Edition;
  TProduct::SetProduct(edition);
  TTools* tools = TTools::GetInstance();
  for (const auto& [scancode, key] : {std::pair{SDL_SCANCODE_F11, SDLK_F11}, std::pair{SDL_SCANCODE_F10, SDLK_F10}}) {
    tools->SetCurrentTool(T::kZoom);
    std::vector<UInt8> visited;
    // The ring holds eight tools, the panorama tracker among them.
    for (int step = 0; step < 8; ++step) {
      fScene->HandleKeyPress(KeyPress(scancode, key));
      visited.push_back(tools->GetCurrentToolUnmodified());
    }
    EXPECT_EQ(visited.back(), T::kZoom) << scancode;
    EXPECT_EQ(std::set<UInt8>(visited.begin(), visited.end()).size(), 8u) << "each tool once";
    EXPECT_EQ(std::count(visited.begin(), visited.end(), T::kVRTracker), 1);
  }
}

}  // namespace
}  // namespace toolbartest
