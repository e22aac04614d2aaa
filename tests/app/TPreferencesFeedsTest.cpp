/*
 * Checks that the values of a preferences record reach the objects that work from copies of them.
 * Each test fills a record, usually with factory values and then changed ones, copies it down and
 * reads the application object, the service singletons or the global preference structs. Because
 * these globals outlive a test, the fixture installs its own application object and puts defaults
 * back afterwards. The flow state and the time-zone choice are also followed the other way, from
 * the application back into the record.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Editions.h"
#include "app/TPreferences.h"
#include "document/TMultiUndoer.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "location/TLocationServices.h"
#include "projection/TLabelServices.h"
#include "projection/TProjectionPreferences.h"
#include "render/TOpenGLPreferences.h"
#include "render/TStarDrawer.h"
#include "scene/TScenePreferences.h"
#include "time/TTimeServices.h"
#include "time/TTimeStep.h"

namespace {

// The record with every value the lower subsystems copy moved away from its factory value.
TPreferences ChangedRecord() {
  // The factory values go in first, since filling them in later would wipe out the changes; fields
  // not named below keep them. A field added here needs a value unlike its factory one, or a
  // forgotten copy could go unnoticed.
  TPreferences p;
  p.SetFactoryValues(*MakeEditionProfile('p'));
  p.deltaTMode = 1;
  p.userDeltaT = 70.5;
  p.timeFlowMode = 2;
  p.timeUpdateInterval = 30;
  p.timeRateReference = 0.5;
  p.transitionDuration = 2.5;
  p.rightAscensionFormat = 3;
  p.declinationFormat = 1;
  p.altitudeFormat = 3;
  p.azimuthFormat = 7;
  p.distancesInParsecs = true;
  p.defaultGazeAltitude = 40.0;
  p.labelExtraWidth = false;
  p.fadeCrowdedLabels = false;
  p.labelsOnLines = false;
  p.domeLabelFlag92 = true;
  p.elevationRaiseRate = 3.0;
  p.elevationLowerRate = 2.0;
  p.locationAnimationRate = 4.0;
  p.automaticTimeZone = false;
  // The two ports differ by one so that swapping them in the copy would show.
  p.remoteServerPort = 7000;
  p.renderServerPort = 7001;
  p.sphericalScreen = true;
  p.liveRenderCommunication = 1;
  p.useShaders = true;
  p.planetShader = false;
  p.planetNormalMaps = true;
  p.planetSpecularMaps = true;
  p.planetNightLights = true;
  p.planetMapperFlag105 = false;
  p.planetMapperValue196 = 4.0;
  p.planetMapperValue197 = 0.8;
  p.distanceSpheresShader = false;
  p.skyColourShader = false;
  p.particleShader = true;
  p.limitCommandsToNearLocations = true;
  p.defaultLocalizerSetting = 4807;
  p.standardFieldOfView = 2.0;
  p.allowMaxZoomOut = true;
  p.constrainGazeToHorizon = false;
  p.geocentreValue117 = 0.3;
  p.fisheyeValue114 = 0.7;
  p.multisampling = true;
  p.multisampleLevel = 3;
  p.polygonSmoothing = true;
  p.smoothingHintNicest = false;
  p.lineWidthScale = 1.5;
  p.subPixelLabels = false;
  p.batchStarDrawing = false;
  // The old code is turned into a unit value, which the tests read back as kHourUnit; with the
  // multiplier of 2 the default step becomes two hours.
  p.timeStep.SetUnitFromOldCode(3);  // hours
  p.timeStep.fMultiplier = 2.0;
  p.askToSaveChanges = false;
  p.useDefaultOptionFile = false;
  p.recentLocationCount = 3;
  return p;
}

// GoogleTest builds a new fixture for each test, so every test starts with a fresh application
// object. The global pointer leads to it only between SetUp and TearDown, and must be put back
// before the fixture is destroyed or it would dangle.
class FeedsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gXApplication;
    gXApplication = &fApplication;
  }
  void TearDown() override {
    gXApplication = fSaved;
    // Assigning default-built structs clears what a test copied into these globals, so the outcome
    // does not depend on the order of the tests.
    gProjectionPreferences = TProjectionPreferences();
    gOpenGLPreferences = TOpenGLPreferences();
    gStarDrawingPreferences = TStarDrawingPreferences();
    gScenePreferences = TScenePreferences();
    TTimeServices::SetDefaultTimeStep(TTimeStep::FactoryDefault());
  }

  TApplicationBase fApplication;
  TApplicationBase* fSaved = nullptr;
};

}  // namespace

TEST_F(FeedsTest, ApplicationObjectTakesTheRecordsValues) {
  ChangedRecord().CopyToSubsystems(fApplication);
  const TApplicationBase& a = fApplication;
  EXPECT_EQ(a.fDeltaTMode, 1);
  EXPECT_EQ(a.fUserDeltaT, 70.5);
  EXPECT_EQ(a.fDefaultFlowState, 2);
  EXPECT_EQ(a.fStepInterval, 30);
  EXPECT_EQ(a.fStepScalingReference, 0.5);
  EXPECT_EQ(a.fCrossFadeDuration, 2.5);
  EXPECT_EQ(a.fRAFormat, 3);
  EXPECT_EQ(a.fDecFormat, 1);
  EXPECT_EQ(a.fAltFormat, 3);
  EXPECT_EQ(a.fAzimuthFormat, 7);
  // The record's booleans arrive in the application object as numbers, so true is checked as 1 and
  // false as 0.
  EXPECT_EQ(a.fUseParsecs, 1);
  EXPECT_EQ(a.fGazeAltitude, 40.0);
  EXPECT_EQ(a.fRemoteServerPort, 7000);
  EXPECT_EQ(a.fRenderServerPort, 7001);
  EXPECT_EQ(a.fSphericalScreen, 1);
  EXPECT_EQ(a.fLiveRenderCommunication, 1);
  EXPECT_EQ(a.fShadersOn, 1);
  EXPECT_EQ(a.fPlanetShaderOn, 0);
  EXPECT_EQ(a.fNormalMapOn, 1);
  EXPECT_EQ(a.fSpecularMapOn, 1);
  EXPECT_EQ(a.fNightLightsMapOn, 1);
  EXPECT_EQ(a.fPerspectivePlanetTextures, 0);
  // This and the brightness below come from planetMapperValue196 and planetMapperValue197. The
  // comparison is exact, so the values must stay doubles all the way: 0.8 passed through a float
  // would come back as about 0.80000001 and fail.
  EXPECT_EQ(a.fNightLightsMaxDistanceInRadii, 4.0);
  EXPECT_EQ(a.fNightLightsBrightness, 0.8);
  EXPECT_EQ(a.fDistanceSphereShaderOn, 0);
  EXPECT_EQ(a.fSkyColourShaderOn, 0);
  EXPECT_EQ(a.fParticleShaderOn, 1);
  // Fed by limitCommandsToNearLocations; the two names share nothing, so the pairing has to be
  // looked up in the copy.
  EXPECT_EQ(a.fOverlayOnlyLowDown, 1);
  EXPECT_EQ(a.fAskToSaveChanges, 0);
  EXPECT_EQ(a.fUseDefaultOptionFile, 0);
  EXPECT_EQ(a.fRecentLocationsLimit, 3);
}

TEST_F(FeedsTest, ServiceStandInsAnswerWithTheRecordsValues) {
  ChangedRecord().CopyToSubsystems(fApplication);
  TLocationServices& location = TLocationServices::Get();
  EXPECT_EQ(location.GetUpwardElevationRate(), 3.0);
  EXPECT_EQ(location.GetDownwardElevationRate(), 2.0);
  // The turning factor is the record's locationAnimationRate, while the two elevation rates above
  // come from elevationRaiseRate and elevationLowerRate.
  EXPECT_EQ(location.GetTurningFactor(), 4.0);
  EXPECT_FALSE(location.GetTimeZoneFromComputer());

  TLabelServices& labels = TLabelServices::Get();
  // Fed by labelExtraWidth, in spite of the different name.
  EXPECT_FALSE(labels.LabelPointersOn());
  EXPECT_FALSE(labels.LabelFadingOn());
  EXPECT_FALSE(labels.AngledLineLabelsOn());
  // This stays true while the three switches above are false, so a copy that turned the label
  // switches off together would fail here.
  EXPECT_TRUE(labels.LabelsUnderObjectsOn());
  EXPECT_TRUE(labels.DomeAngledLabelsOn());

  TTimeStep step;
  TTimeServices::Get().GetDefaultTimeStep(step);
  EXPECT_EQ(step.fUnitValue, kHourUnit);
  EXPECT_EQ(step.fMultiplier, 2.0);
}

TEST_F(FeedsTest, FactoryRecordGivesTheStandInsTheirFactoryAnswers) {
  TPreferences p;
  p.SetFactoryValues(*MakeEditionProfile('p'));
  // The services are singletons and may still hold another test's values; the copy has to
  // overwrite them, not merely leave defaults alone.
  p.CopyToSubsystems(fApplication);
  TLocationServices& location = TLocationServices::Get();
  EXPECT_EQ(location.GetUpwardElevationRate(), 1.0);
  EXPECT_EQ(location.GetDownwardElevationRate(), 0.5);
  EXPECT_EQ(location.GetTurningFactor(), 1.0);
  EXPECT_TRUE(location.GetTimeZoneFromComputer());
  TLabelServices& labels = TLabelServices::Get();
  EXPECT_TRUE(labels.LabelPointersOn());
  EXPECT_TRUE(labels.LabelFadingOn());
  EXPECT_TRUE(labels.AngledLineLabelsOn());
  EXPECT_FALSE(labels.DomeAngledLabelsOn());
  TTimeStep step;
  TTimeServices::Get().GetDefaultTimeStep(step);
  // The factory step is three minutes, against the two hours of the changed record.
  EXPECT_EQ(step.fUnitValue, kMinuteUnit);
  EXPECT_EQ(step.fMultiplier, 3.0);
}

TEST_F(FeedsTest, ProjectionAndDrawingTakeTheirPreferences) {
  TPreferences p = ChangedRecord();
  p.starImageSet = "Crisp";
  p.CopyToSubsystems(fApplication);
  EXPECT_EQ(gProjectionPreferences.fCurrentOrientation, 4807);
  EXPECT_EQ(gProjectionPreferences.fStandardFieldOfView, 2.0);
  EXPECT_TRUE(gProjectionPreferences.fAllowMaximumZoomOut);
  EXPECT_FALSE(gProjectionPreferences.fHorizonPinning);
  // The record's defaultGazeAltitude of 40 feeds three places: this one, the application's
  // fGazeAltitude and the scenes' fHomeGazeAltitude. A change to it has to reach all of them.
  EXPECT_EQ(gProjectionPreferences.fPinnedAltitude, 40.0);
  EXPECT_EQ(gProjectionPreferences.fDomeGazeOffset, 0.3);
  EXPECT_EQ(gProjectionPreferences.fFishScaleEffect, 0.7);
  EXPECT_TRUE(gOpenGLPreferences.fMultisampling);
  EXPECT_EQ(gOpenGLPreferences.fMultisamplingLevel, 3);
  // Point smoothing follows the record's polygonSmoothing, and the nicest hint below follows
  // smoothingHintNicest.
  EXPECT_TRUE(gOpenGLPreferences.fPointSmoothing);
  EXPECT_FALSE(gOpenGLPreferences.fNicestPointSmoothing);
  EXPECT_EQ(gOpenGLPreferences.fLineWidthFactor, 1.5);
  EXPECT_FALSE(gOpenGLPreferences.fUnroundedLabelPositions);
  EXPECT_FALSE(gStarDrawingPreferences.fStarBatching);
  EXPECT_EQ(gStarDrawingPreferences.fStarImageSetName, "Crisp");

  // The edition decides whether the sky may be seen from other planets.
  TProduct::SetProduct(MakeEditionProfile('k').release());
  // The record is unchanged since the first copy, so the answer comes from the product set just
  // before. The product must therefore be in place before the copy is made.
  p.CopyToSubsystems(fApplication);
  EXPECT_FALSE(gProjectionPreferences.fAllowViewingFromPlanets);
  // Takes the edition away again, as TearDown does not. The check above is an EXPECT, which lets
  // the test run on to this line even when it fails.
  TProduct::SetProduct(nullptr);
}

TEST_F(FeedsTest, FlowStateSetBelowComesBackToTheRecord) {
  TPreferences p = ChangedRecord();
  p.CopyToSubsystems(fApplication);
  fApplication.fDefaultFlowState = 5;  // as a flowing time sets it without a situation
  p.CopyFromApplicationBase(fApplication);
  EXPECT_EQ(p.timeFlowMode, 5);
  // The location dialog's time-zone buttons, both ways.
  for (bool on : {false, true}) {
    // The record starts with false, so the first pass could succeed without any copying; the
    // second, with true, shows that the value really comes back.
    TLocationServices::Get().SetTimeZoneFromComputer(on);
    p.CopyFromApplicationBase(*gXApplication);
    EXPECT_EQ(p.automaticTimeZone, on);
  }
}

TEST_F(FeedsTest, TheSkyViewTakesItsFrameRatesAndTheViewOfNewScenes) {
  TPreferences p = ChangedRecord();
  p.useSpecificFrameRate = true;
  p.frameRate = 24.0;
  p.inactiveFrameRateFactor = 0.5;
  // This arrives as fFisheyeProjection, and inactiveFrameRateFactor above as
  // fBackgroundFrameRateFactor.
  p.alternateStartProjection = true;
  p.defaultFlipMode = 5810;
  p.defaultTool = 3;
  p.defaultGazeAzimuth = 90.0;
  p.drawMediaOffscreen = 0;
  p.showInterestingEvents = false;
  p.infoPanelFollowsSelection = 0;
  p.CopyToSubsystems(fApplication);
  const TScenePreferences& s = gScenePreferences;
  EXPECT_TRUE(s.fUseSpecificFrameRate);
  EXPECT_EQ(s.fFrameRate, 24.0);
  EXPECT_EQ(s.fBackgroundFrameRateFactor, 0.5);
  EXPECT_TRUE(s.fFisheyeProjection);
  EXPECT_EQ(s.fDefaultFlip, 5810);
  EXPECT_EQ(s.fDefaultTool, 3);
  EXPECT_EQ(s.fHomeGazeAltitude, 40.0);
  EXPECT_EQ(s.fHomeGazeAzimuth, 90.0);
  EXPECT_EQ(s.fSceneMedia, 0);
  EXPECT_FALSE(s.fShowInterestingEventsAtStart);
  EXPECT_FALSE(s.fInfoPanelAutoRefresh);
}

TEST_F(FeedsTest, AFlipModeTheScenesDoNotKnowMeansNoFlip) {
  struct Case {
    SInt32 stored, fed;
  };
  // Codes the scenes know pass through unchanged, and others become 5812, which stands for no
  // flip. 5808 lies just below the lowest known code, so it tests the edge of the range; 5810 is
  // covered by the test before this one.
  const Case cases[] = {{5809, 5809}, {5811, 5811}, {5812, 5812}, {0, 5812}, {5808, 5812}, {-1, 5812}};
  TPreferences p = ChangedRecord();
  for (const Case& c : cases) {
    p.defaultFlipMode = c.stored;
    p.CopyToScenePreferences();
    EXPECT_EQ(gScenePreferences.fDefaultFlip, c.fed) << "stored " << c.stored;
  }
}

TEST_F(FeedsTest, TheFactoryRecordGivesTheSkyViewItsFactoryView) {
  TPreferences p;
  p.SetFactoryValues(*MakeEditionProfile('p'));
  // A value no factory record gives is planted first. Without it the struct would already hold its
  // defaults, and the altitude check would pass even if nothing were copied.
  gScenePreferences.fHomeGazeAltitude = -1.0;
  p.CopyToSubsystems(fApplication);
  // A default-built struct is the yardstick, so its initial values and the record's factory values
  // must be changed together.
  const TScenePreferences factory;
  EXPECT_EQ(gScenePreferences.fHomeGazeAltitude, factory.fHomeGazeAltitude);
  EXPECT_EQ(gScenePreferences.fHomeGazeAzimuth, factory.fHomeGazeAzimuth);
  EXPECT_EQ(gScenePreferences.fDefaultFlip, factory.fDefaultFlip);
  EXPECT_EQ(gScenePreferences.fDefaultTool, factory.fDefaultTool);
  EXPECT_EQ(gScenePreferences.fBackgroundFrameRateFactor, factory.fBackgroundFrameRateFactor);
  EXPECT_FALSE(gScenePreferences.fFisheyeProjection);
  EXPECT_EQ(gScenePreferences.fMovieWidth, 400);
  EXPECT_EQ(gScenePreferences.fMovieHeight, 240);
  EXPECT_EQ(factory.fMovieWidth, 400) << "a scene before the preferences are read";
  EXPECT_EQ(factory.fMovieHeight, 240);
}

TEST_F(FeedsTest, TheUndoHistoriesKeepTheUndoLevels) {
  // The limit is shared by all undo histories and TearDown does not reset it, so the test saves it
  // here and puts it back at the end.
  const SInt32 saved = TMultiUndoer::GetUndoLimit();
  TPreferences p;
  p.SetFactoryValues(*MakeEditionProfile('p'));
  p.undoLevels = 7;
  p.CopyToSubsystems(fApplication);
  EXPECT_EQ(TMultiUndoer::GetUndoLimit(), 7);
  TPreferences factory;
  factory.SetFactoryValues(*MakeEditionProfile('p'));
  factory.CopyToSubsystems(fApplication);
  // Going from 7 back up to the factory 50 shows that a later copy can raise the limit as well as
  // lower it.
  EXPECT_EQ(TMultiUndoer::GetUndoLimit(), 50);
  TMultiUndoer::SetUndoLimit(saved);
}
