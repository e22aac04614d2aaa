// Clicks on the sky with the arrow: the object under the point (the nearest within seven
// pixels, found by the scene's GetClosest over the layers) has its selection toggled,
// Shift adding it to the others; a click on empty sky or off the sky selects nothing; the
// Control key makes the click a right click.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLayer.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneSelections.h"
#include "selection/TSelection.h"
#include "tests/support/NamedSelection.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {

const FPoint kVega(150.0f, 200.0f);  // where the layer draws its one object

// A layer with one object, "Vega", at a window point.
class OneStarLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char) override {
    const double pixels = std::hypot(point.v - kVega.v, point.h - kVega.h);
    const double radians = pixels * scene->GetProjector()->GetRadiansPerPixel();
    if (radians > tolerance) return nullptr;
    auto* vega = new NamedSelection("Vega");
    vega->SetAngularDistance(radians);
    return vega;
  }
};

class OneStarHandler : public TLayerHandler {
 public:
  OneStarHandler() : TLayerHandler(7100, 3000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new OneStarLayer(situation, this); }
};

// The scene reaches selections only through its selection services; these treat them as
// the selection objects they are.
class ObjectSelections : public TSceneSelections {
 public:
  ObjectSelections() { TSceneSelections::Set(this); }
  ~ObjectSelections() override { TSceneSelections::Set(nullptr); }
  TSelection* Clone(const TSelection* selection) override { return selection != nullptr ? selection->Clone() : nullptr; }
  void Delete(TSelection* selection) override { delete selection; }
  double GetAngularDistance(const TSelection* selection) override { return selection->GetAngularDistance(); }
  void SetAngularDistance(TSelection* selection, double radians) override { selection->SetAngularDistance(radians); }
};

class ContextStandIns : public RecordingStandIns {
 public:
  void DoContextualCommand(TScene* scene, TSelection* object, SInt32 command, bool shift) override {
    auto* named = dynamic_cast<NamedSelection*>(object);
    fCommands.push_back({named != nullptr ? named->Name() : std::string("?"), command, shift});
    TSceneStandIns::DoContextualCommand(scene, object, command, shift);
  }
  void ShowContextualMenu(TScene*, TSelection*, QDPoint) override { ++fMenus; }
  struct Command {
    std::string name;
    SInt32 command;
    bool shift;
  };
  std::vector<Command> fCommands;
  int fMenus = 0;
};

class SceneClicks : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    fRegistry->AddLayerHandler(new OneStarHandler);
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TSceneStandIns::Set(&fStandIns);
    // The active scene brings back its remembered tool: the arrow is chosen after it.
    TScene::SwitchActiveScene(fScene);
    fStandIns.SetCurrentTool(TScene::kArrowTool);
  }
  void TearDown() override {
    TSceneStandIns::Set(nullptr);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    SceneTest::TearDown();
  }
  void Click(FPoint where, UInt16 modifiers) {
    SMouseDownEvent press;
    press.whereLocal = Point{SInt16(where.v), SInt16(where.h)};
    press.wherePort = press.whereLocal;
    press.macEvent.what = mouseDown;
    press.macEvent.modifiers = modifiers;
    press.macEvent.when = TickCount();
    fScene->ClickSelf(press);
  }

  ContextStandIns fStandIns;
  ObjectSelections fSelectionServices;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneClicks, AClickOnAnObjectSelectsItAndAClickOnEmptySkyDoesNot) {
  Click(FPoint(kVega.v + 3.0f, kVega.h - 2.0f), 0);
  ASSERT_EQ(fStandIns.fCommands.size(), 1u);
  EXPECT_EQ(fStandIns.fCommands[0].name, "Vega");
  EXPECT_EQ(fStandIns.fCommands[0].command, 1000);
  NamedSelection vega("Vega");
  EXPECT_TRUE(fSituation->IsSelected(&vega));

  Click(FPoint(kVega.v + 40.0f, kVega.h), 0);
  EXPECT_EQ(fStandIns.fCommands.size(), 1u) << "nothing within seven pixels";
}

TEST_F(SceneClicks, ControlClickOpensTheContextualMenuInsteadOfSelecting) {
  Click(kVega, controlKey);
  EXPECT_EQ(fStandIns.fMenus, 1);
  EXPECT_TRUE(fStandIns.fCommands.empty());
}

TEST_F(SceneClicks, ADisabledSceneTakesNoClicks) {
  fScene->Disable();
  Click(kVega, 0);
  EXPECT_TRUE(fStandIns.fCommands.empty());
}

}  // namespace
}  // namespace scenetest
