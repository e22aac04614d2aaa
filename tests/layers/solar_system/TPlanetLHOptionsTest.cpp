// The planets handler's preferences and option pairs: factory values (and the Driftmark
// edition's smaller catalogues), a preferences list without keys, the copies between the
// current and default sets of every kind, the option manager's lists, and a small-body
// switch run through a situation and undone.

#include <gtest/gtest.h>

#include <memory>

#include <cmath>

#include "PlanetsInASituationFixture.h"
#include "bodies/TPlanetServices.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSolarSystemServices.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "render/LCommander.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPixelInterpolatorFloat.h"
#include "selection/TSelection.h"

namespace {

// The factory call runs twice on one handler, first before the test sets a product and then under
// one whose character is 'd'. Only the three catalogue limits are checked after the second call:
// satellites drop from 600 to 20, comets and asteroids from 600 to 10.
TEST(TPlanetLHPreferences, FactoryValuesAndTheDriftmarkEdition) {
  TPlanetLH handler;
  // Moved away from the factory value first, so the 600 expected below has to come from the call
  // and not from the constructor.
  handler.fMaxComets = 3;
  // The dark side is static, shared by all handlers, so it too is moved off its factory value
  // before the call.
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.5);
  handler.FactoryDefaultPrefs();
  EXPECT_EQ(handler.fMaxPlanetLabels, 20);
  EXPECT_EQ(handler.fMaxSatellites, 600);
  EXPECT_EQ(handler.fMaxComets, 600);
  EXPECT_EQ(handler.fMaxAsteroids, 600);
  EXPECT_EQ(handler.fPathPointCount, 500);
  EXPECT_EQ(handler.fOrbitBrightness, 49152);
  EXPECT_DOUBLE_EQ(TPixelInterpolatorFloat::sDarkSideBrightness, 1.0 / 31.0) << "the image blits draw with it";

  class Driftmark : public TProduct {
   public:
    char GetProductChar() const override { return 'd'; }
  };
  // A product is set for the whole program, so it is taken out again as soon as the second call
  // has filled the handler's numbers.
  TProduct::SetProduct(new Driftmark());
  handler.FactoryDefaultPrefs();
  TProduct::SetProduct(nullptr);
  // Static state outlives the test, so it is put back by hand.
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.0);
  EXPECT_EQ(handler.fMaxSatellites, 20);
  EXPECT_EQ(handler.fMaxComets, 10);
  EXPECT_EQ(handler.fMaxAsteroids, 10);
}

TEST(TPlanetLHPreferences, TheyRoundTripAndMissingKeysKeepTheirValues) {
  TPlanetLH written;
  written.fLensFlareStyle = 3;
  written.fEnlargeMoon = false;
  written.fSurfaceAngularSize = 0.004;
  written.fPathPointCount = 80;
  written.fDrawNamesWithLayer = true;
  written.fMarkAscendingNode = false;
  written.fOrbitBrightness = 30000;
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.25);
  written.fTintPanoramaWithSky = false;
  TValueList list(static_cast<unsigned char>(1), 2L);
  written.WritePrefsToValueList(&list);

  // Writer and reader share this static value. Without the reset the 0.25 would still stand from
  // above, and the check after reading would pass even if nothing had been read.
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.0);
  TPlanetLH read;
  read.ReadPrefsFromValueList(&list);
  EXPECT_EQ(read.fLensFlareStyle, 3);
  EXPECT_FALSE(read.fEnlargeMoon);
  // Compared exactly: the list must give the fraction back without rounding it.
  EXPECT_EQ(read.fSurfaceAngularSize, 0.004);
  EXPECT_EQ(read.fPathPointCount, 80);
  EXPECT_TRUE(read.fDrawNamesWithLayer);
  EXPECT_FALSE(read.fMarkAscendingNode);
  // Never set by the test. It stays true beside an ascending mark that was stored as false, so the
  // two marks must not share a key.
  EXPECT_TRUE(read.fMarkDescendingNode);
  EXPECT_EQ(read.fOrbitBrightness, 30000);
  EXPECT_DOUBLE_EQ(TPixelInterpolatorFloat::sDarkSideBrightness, 0.25) << "the stored dark side reaches the blits";
  EXPECT_FALSE(read.fTintPanoramaWithSky);

  // The same handler reads again, so it still holds the 80 from the first list. A reader that fell
  // back to factory values would show 500 here.
  TValueList empty(static_cast<unsigned char>(1), 2L);
  read.ReadPrefsFromValueList(&empty);
  EXPECT_EQ(read.fPathPointCount, 80) << "a missing key keeps its value";
  EXPECT_DOUBLE_EQ(TPixelInterpolatorFloat::sDarkSideBrightness, 1.0 / 31.0) << "but the dark side goes back to 1/31";
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.0);
}

// Each kind has a current set (the scrap) and a default set. The first copy goes from default to
// current, the second the other way, and values planted on one side are looked for on the other.
TEST(TPlanetLHOptionPairs, CopiesBetweenCurrentAndDefaultTakeEveryKind) {
  TPlanetLH handler;
  TPlanetOptions *planets = nullptr, *planetDefaults = nullptr;
  TCometOptions *comets = nullptr, *cometDefaults = nullptr;
  TSpaceMissionOptions *missions = nullptr, *missionDefaults = nullptr;
  // The getters hand out the handler's own sets, not copies, so what the test writes through these
  // pointers is what the copies below work on.
  handler.GetPlanetSettings(&planets, &planetDefaults);
  handler.GetCometSettings(&comets, &cometDefaults);
  handler.GetSpaceMissionSettings(&missions, &missionDefaults);
  ASSERT_TRUE(planets && planetDefaults && comets && cometDefaults && missions && missionDefaults);
  EXPECT_EQ(planets->GetOptionsID(), 10000);
  EXPECT_EQ(comets->GetOptionsID(), 10002);

  planetDefaults->fPathMarkInterval = 4;
  cometDefaults->fTailBrightness = 1234;
  missionDefaults->fMarkFutureTrajectory = true;
  handler.Default2Scrap();
  EXPECT_EQ(planets->fPathMarkInterval, 4);
  EXPECT_EQ(comets->fTailBrightness, 1234);
  EXPECT_TRUE(missions->fMarkFutureTrajectory);

  // The comets' default still holds 1234 here, so the 99 expected there can only arrive through
  // the copy back.
  comets->fTailBrightness = 99;
  handler.Scrap2Default();
  EXPECT_EQ(cometDefaults->fTailBrightness, 99);
  // The planets' current set took the 4 in the first copy, so copying it back leaves the default
  // unchanged.
  EXPECT_EQ(planetDefaults->fPathMarkInterval, 4);
}

TEST_F(PlanetsInASituation, TheOptionManagerAndTheSituationListEverySet) {
  gOptions = new UOptions(fRegistry.get());
  auto* handler = dynamic_cast<TPlanetLH*>(fRegistry->FindLayerHandler(kPlanetLayerID));
  ASSERT_NE(handler, nullptr);
  TCometOptions* comets = nullptr;
  TSatelliteOptions* satellites = nullptr;
  // Only the current set is wanted, so null stands in place of the default one.
  handler->GetCometSettings(&comets, nullptr);
  handler->GetSatelliteSettings(&satellites, nullptr);
  EXPECT_TRUE(gOptions->GetScrapList()->Contains(comets));
  EXPECT_TRUE(gOptions->GetScrapList()->Contains(satellites));

  TSituation situation;
  auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
  ASSERT_NE(layer, nullptr);
  // The situation lists the sets of its own layer, while the manager above lists the handler's
  // current ones.
  EXPECT_TRUE(situation.GetOptionsList()->Contains(layer->GetCometOptions()));
  EXPECT_TRUE(situation.GetOptionsList()->Contains(layer->GetSpaceMissionOptions()));
}

TEST_F(PlanetsInASituation, ASmallBodySwitchRunsThroughTheSituationAndIsUndone) {
  gOptions = new UOptions(fRegistry.get());
  TSituation situation;
  auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
  ASSERT_NE(layer, nullptr);
  TAsteroidOptions* asteroids = layer->GetAsteroidOptions();
  // The command toggles the switch, so it has to start on for the check after it to mean anything.
  ASSERT_TRUE(asteroids->GetLayerOn());
  EXPECT_TRUE(asteroids->ObeyCommand(&situation, TAsteroidOptions::kLayerCommand));
  EXPECT_FALSE(asteroids->GetLayerOn());
  EXPECT_TRUE(layer->GetPlanetOptions()->GetLayerOn()) << "the planets keep their switch";
  situation.ObeyCommand(cmd_Undo, nullptr);
  EXPECT_TRUE(asteroids->GetLayerOn());

  // A copy of the current sets into the situation's reaches the small bodies too.
  TCometOptions* current = nullptr;
  auto* handler = dynamic_cast<TPlanetLH*>(fRegistry->FindLayerHandler(kPlanetLayerID));
  handler->GetCometSettings(&current, nullptr);
  // This changes the handler's current set, the source of the copy. The layer's own comet set sees
  // 777 only once the copy has run.
  current->fTailBrightness = 777;
  layer->Scrap2Settings(&situation, 0);
  EXPECT_EQ(layer->GetCometOptions()->fTailBrightness, 777);
}

}  // namespace

// While the handler lives it answers the bodies' distance spheres, and the program's other
// answers (OpenGL on this machine, the lens flarer) stay those of the solar-system services
// it replaces: a body with a 3DS model must still find OpenGL.
TEST(TPlanetLHServices, KeepTheSolarSystemAnswersBesideTheSpheres) {
  // Installed before the handler, which takes over from it. The inner block ends the handler's
  // life before the services are cleared at the end.
  TSolarSystemServices::Install();
  {
    TPlanetLH handler;
    TPlanetServices& services = TPlanetServices::Get();
    // Compared with the drawer's own answer and not with true, so the test holds on machines with
    // and without OpenGL.
    EXPECT_EQ(services.OpenGLAvailableOnMachine(), TOpenGLDrawer::OpenGLAvailableOnMachine());
    std::unique_ptr<TLensFlarer> flarer(services.NewLensFlarer());
    EXPECT_NE(flarer, nullptr);
    std::unique_ptr<TDistanceSpheresList> spheres(services.NewDistanceSpheresList());
    EXPECT_NE(spheres, nullptr);
    // A body's own model may be named after its kind as the selections name it
    // ("Comet_Halley"): the kinds are the selections' words, not their four-letter codes.
    for (const OSType kind : {OSType('sCxx'), OSType('sAxx'), OSType('MSxx'), OSType('MPxx')}) {
      LStr255 name, selections;
      services.ObjectType2String(kind, name);
      TSelection::ObjectType2String(kind, selections);
      EXPECT_EQ(name, selections) << kind;
      // Rules out a fallback that merely spells the code: for 'sCxx' the name must not be "sCxx".
      EXPECT_NE(name, LStr255(kind)) << kind;
    }
  }
  TPlanetServices::Install(nullptr);
}
