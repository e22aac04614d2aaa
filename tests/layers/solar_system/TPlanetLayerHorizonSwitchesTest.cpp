// The situation answers its horizon options through its planets layer: the layer's switch,
// the horizon's layer and label switches and how see-through the ground is, which the scene
// asks when it decides whether to draw the horizon see-through. The horizon's own option set
// lives above the planets layer; a small set of the test stands in for it here.

#include <gtest/gtest.h>

#include "PlanetsInASituationFixture.h"
#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "layers/THorizonTranslucency.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"

namespace {

class GroundOptions : public TLabelOptions, public THorizonTranslucency {
 public:
  GroundOptions() : TLabelOptions(1500) {}
  UInt8 GetTranslucency() const override { return fLevel; }
  UInt8 fLevel = 1;
};

TLabelOptions* MakeGround() {
  auto* options = new GroundOptions;
  options->SetLayerOnImmediate(true);
  options->SetLabelsOnImmediate(true);
  return options;
}

TEST_F(PlanetsInASituation, TheSituationAnswersItsHorizonOptionsThroughThePlanetsLayer) {
  gOptions = new UOptions(fRegistry.get());
  bool planetsOn = false, horizonOn = false, labelsOn = false;
  SInt16 translucency = -1;
  {
    // Without horizon options there is nothing to answer.
    TSituation bare;
    EXPECT_FALSE(bare.GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency));
  }
  TPlanetLayer::SetHorizonOptionsFactory(&MakeGround);
  {
    TSituation situation;
    auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
    ASSERT_NE(layer, nullptr);
    auto* ground = dynamic_cast<GroundOptions*>(layer->GetHorizonOptions());
    ASSERT_NE(ground, nullptr);
    for (UInt8 level : {UInt8(0), UInt8(1), UInt8(2)}) {
      ground->fLevel = level;
      ASSERT_TRUE(situation.GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency));
      EXPECT_EQ(translucency, level);
    }
    EXPECT_TRUE(planetsOn);
    EXPECT_TRUE(horizonOn);
    EXPECT_TRUE(labelsOn);
    ground->SetLabelsOnImmediate(false);
    layer->GetPlanetOptions()->SetLayerOnImmediate(false);
    ASSERT_TRUE(situation.GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency));
    EXPECT_FALSE(labelsOn);
    EXPECT_FALSE(planetsOn);
  }
  TPlanetLayer::SetHorizonOptionsFactory(nullptr);
}

}  // namespace
