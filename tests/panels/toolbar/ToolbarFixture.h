#pragma once
// The toolbar tests' sky: a sky view of 400 x 300 pixels on a situation at an Earth place
// (40 N, 10 E) at J2000, the active view; the program-wide tool back at 2, the user's
// lists empty, the zoom-out permission off. Listeners that record what they heard.

#include <vector>

#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "tests/scene/SceneTestFixture.h"

class TPlanetLocation;

namespace toolbartest {

class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  std::vector<SInt32> fCodes;
  std::vector<UInt8> fTools;  // of the tool messages
};

class ToolbarTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A mouse event with those modifier bits, at the view's local point.
  EventRecord EventAt(UInt16 modifiers, SInt16 v = 150, SInt16 h = 200) const;

  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  TScene* fScene = nullptr;
};

}  // namespace toolbartest
