// The background handler and layer outside a sky view: the arithmetic of the sky's limiting
// magnitude (local light pollution, the zoom), the layers the handlers make, what the
// handler answers for the stars and the drawing code while it lives, and the situation's
// daylight read through its background layer. Drawing is tested in tests/scene.

#include "layers/background/TBackgroundLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/TSituation.h"
#include "layers/TLHList.h"
#include "layers/TSkyLimitSource.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TNoPersonsLandLH.h"
#include "layers/background/TNoPersonsLandLayer.h"
#include "render/TOpenGLTexture.h"
#include "tests/support/situation/OptionsInASituation.h"

namespace {

TEST(TBackgroundLayer, LocalLightPollutionLimitsTheStars) {
  struct Case {
    double level, fade;
    SInt16 limit;  // hundredths of a magnitude
  };
  // (6.5 - 3.5 x level x fade) magnitudes: magnitude 3 at level 1, 4.75 at the default 0.5,
  // 6.5 while the switch has faded out.
  constexpr Case kCases[] = {{1.0, 1.0, 300}, {0.5, 1.0, 475}, {0.5, 0.0, 650}, {0.0, 1.0, 650}, {1.0, 0.5, 475}};
  for (const Case& c : kCases)
    EXPECT_EQ(TBackgroundLayer::LightPollutionLimit(c.level, c.fade), c.limit) << c.level << " " << c.fade;
}

TEST(TBackgroundLayer, ZoomingInLetsFainterStarsThroughTheLessTheBrighterTheSky) {
  constexpr RGBColor kBlack = {0, 0, 0};
  constexpr RGBColor kWhite = {65535, 65535, 65535};
  constexpr RGBColor kHalf = {0, 32768, 16000};
  // The standard field changes nothing.
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(475, 1.0, kBlack), 475);
  // Half the standard field, a black sky: 475 + 100 ln 2, truncated.
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(475, 0.5, kBlack), 544);
  // Twice the field hides the fainter ones.
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(475, 2.0, kBlack), 405);
  // A white sky takes nothing from the zoom; a half-bright one (by its brightest
  // component) half.
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(-300, 0.5, kWhite), -300);
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(475, 0.5, kHalf), 475 + int(100.0 * std::log(2.0) * (1.0 - 32768.0 / 65535.0)));
  // No limit stays no limit, however far the view zooms.
  EXPECT_EQ(TBackgroundLayer::ZoomCorrectedLimit(TBackgroundLayer::kNoLimit, 1e-6, kBlack), TBackgroundLayer::kNoLimit);
  EXPECT_LT(TBackgroundLayer::ZoomCorrectedLimit(32000, 1e-6, kBlack), TBackgroundLayer::kNoLimit)
      << "a corrected limit never turns into no limit";
}

class BackgroundHandlers : public OptionsInASituationTest {};

TEST_F(BackgroundHandlers, MakeTheirLayersAndAnswerForTheSkyWhileTheyLive) {
  auto* background = new TBackgroundLH;
  fRegistry->AddLayerHandler(background);
  fRegistry->AddLayerHandler(new TNoPersonsLandLH);
  EXPECT_EQ(TBackgroundLH::sSingleInstance, background);
  EXPECT_EQ(background->GetHandlerID(), 1000);
  EXPECT_EQ(background->GetDrawingOrder(), 1000);
  EXPECT_EQ(&TSkyLimitSource::Get(), background);
  EXPECT_EQ(&TBackgroundColourSource::Get(), background);

  TSituation situation;
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation.GetBackgroundLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(dynamic_cast<TBackgroundOptions*>(layer->GetOptions()), nullptr);
  auto* noPersonsLand = dynamic_cast<TNoPersonsLandLayer*>(situation.FindLayer(kNoPersonsLandLayerID));
  ASSERT_NE(noPersonsLand, nullptr);
  EXPECT_EQ(noPersonsLand->GetDrawingOrder(), 55000);
  EXPECT_EQ(noPersonsLand->GetOptions(), nullptr) << "no option set";
  EXPECT_TRUE(noPersonsLand->ShouldDisplay(false));

  // Before its first frame the layer lets every star through and reports a black sky.
  EXPECT_EQ(background->GetSkyLimitingMagnitude(&situation), TSkyLimitSource::kNoLimit);
  EXPECT_FALSE(layer->IsSkyPending());

  // The location reads the daylight switch through the situation.
  bool on = false;
  double fade = 0.0;
  ASSERT_TRUE(situation.GetDaylight(on, fade));
  EXPECT_TRUE(on);
  EXPECT_EQ(fade, 1.0);
  layer->GetBackgroundOptions()->SetDaylightImmediate(false);
  ASSERT_TRUE(situation.GetDaylight(on, fade));
  EXPECT_FALSE(on);
  EXPECT_EQ(fade, 0.0);

  // The daylight command goes to the layer's options with its situation.
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  layer->FindCommandStatus(TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(layer->ObeyCommand(TBackgroundOptions::kDaylightCommand));
  EXPECT_TRUE(layer->GetBackgroundOptions()->fDaylight.GetBoolean());
  EXPECT_FALSE(layer->ObeyCommand(1)) << "not the background's command";
}

TEST_F(BackgroundHandlers, GoneTheyLeaveNoLimitAndNoDaylight) {
  {
    TBackgroundLH handler;
    EXPECT_EQ(&TSkyLimitSource::Get(), &handler);
  }
  EXPECT_EQ(TBackgroundLH::sSingleInstance, nullptr);
  EXPECT_EQ(dynamic_cast<TBackgroundLH*>(&TSkyLimitSource::Get()), nullptr);
  EXPECT_EQ(TSkyLimitSource::Get().GetSkyLimitingMagnitude(nullptr), TSkyLimitSource::kNoLimit);

  TSituation situation;  // no background handler: no background layer
  bool on = true;
  double fade = 1.0;
  EXPECT_FALSE(situation.GetDaylight(on, fade));
}

}  // namespace
