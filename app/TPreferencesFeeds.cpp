// The preferences record's copies in the lower subsystems, which cannot see the record.

#include "app/TPreferences.h"

#include <cstdlib>
#include <cstring>

#include "document/TMultiUndoer.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "projection/TProjectionPreferences.h"
#include "render/TOpenGLPreferences.h"
#include "render/TStarDrawer.h"
#include "scene/TSceneMotionPreferences.h"
#include "scene/TScenePreferences.h"
#include "find/TGotoDialog.h"
#include "layers/stars/TStarOptions.h"
#include "time/TTimeServices.h"

void TPreferences::CopyToSubsystems(TApplicationBase& a) const {
  a.fDeltaTMode = deltaTMode;
  a.fUserDeltaT = userDeltaT;
  a.fDefaultFlowState = timeFlowMode;
  a.fStepInterval = timeUpdateInterval;
  a.fStepScalingReference = timeRateReference;
  a.fCrossFadeDuration = transitionDuration;
  a.fRAFormat = rightAscensionFormat;
  a.fDecFormat = declinationFormat;
  a.fAltFormat = altitudeFormat;
  a.fAzimuthFormat = azimuthFormat;
  a.fUseParsecs = distancesInParsecs;
  a.fGazeAltitude = defaultGazeAltitude;
  a.fLabelArrows = labelExtraWidth;
  a.fLabelFading = fadeCrowdedLabels;
  a.fLabelsOnLines = labelsOnLines;
  a.fDomeLabels = domeLabelFlag92;
  a.fElevationRaiseRate = elevationRaiseRate;
  a.fElevationLowerRate = elevationLowerRate;
  a.fLocationAnimationRate = locationAnimationRate;
  a.fAutomaticTimeZone = automaticTimeZone;
  a.fAnimateLocationChanges = animateLocationSetting;
  a.fAnimateToOtherBodies = locationChangeFlagB;
  a.fRemoteServerPort = remoteServerPort;
  a.fRenderServerPort = renderServerPort;
  a.fSphericalScreen = sphericalScreen;
  a.fLiveRenderCommunication = liveRenderCommunication;
  a.fShadersOn = useShaders;
  a.fPlanetShaderOn = planetShader;
  a.fNormalMapOn = planetNormalMaps;
  a.fSpecularMapOn = planetSpecularMaps;
  a.fNightLightsMapOn = planetNightLights;
  a.fPerspectivePlanetTextures = planetMapperFlag105 ? 1 : 0;
  a.fNightLightsMaxDistanceInRadii = planetMapperValue196;
  a.fNightLightsBrightness = planetMapperValue197;
  a.fDistanceSphereShaderOn = distanceSpheresShader;
  a.fOverlayOnlyLowDown = limitCommandsToNearLocations;
  a.fSkyColourShaderOn = skyColourShader;
  a.fParticleShaderOn = particleShader;
  a.fAllSkyImageShaderOn = allSkyImageShader;
  a.fAllSkyImageFieldLimit = allSkyImageFieldLimit;
  // A modified document's close, a new or reset view's option sets and the location menu's
  // list of places read these from the application object, not from the record.
  a.fAskToSaveChanges = askToSaveChanges ? 1 : 0;
  a.fUseDefaultOptionFile = useDefaultOptionFile ? 1 : 0;
  a.fRecentLocationsLimit = recentLocationCount;
  // The developer aids stay off unless the developer switch asks for them.
  const char* developer = std::getenv("CORVANTIS_DEVELOPER_SHADERS");
  a.fDeveloperShaderReload = developer != nullptr && std::strcmp(developer, "1") == 0 ? 1 : 0;

  gProjectionPreferences.fCurrentOrientation = defaultLocalizerSetting;
  gProjectionPreferences.fStandardFieldOfView = standardFieldOfView;
  gProjectionPreferences.fAllowMaximumZoomOut = allowMaxZoomOut;
  gProjectionPreferences.fHorizonPinning = constrainGazeToHorizon;
  gProjectionPreferences.fPinnedAltitude = defaultGazeAltitude;
  gProjectionPreferences.fDomeGazeOffset = geocentreValue117;
  gProjectionPreferences.fFishScaleEffect = fisheyeValue114;
  if (const TProduct* edition = TProduct::GetProduct(true)) {
    gProjectionPreferences.fAllowViewingFromPlanets = edition->AllowViewingFromPlanets();
  }

  gOpenGLPreferences.fMultisampling = multisampling;
  gOpenGLPreferences.fMultisamplingLevel = multisampleLevel;
  gOpenGLPreferences.fPointSmoothing = polygonSmoothing;
  gOpenGLPreferences.fNicestPointSmoothing = smoothingHintNicest;
  gOpenGLPreferences.fLineWidthFactor = lineWidthScale;
  gOpenGLPreferences.fUnroundedLabelPositions = subPixelLabels;

  gStarDrawingPreferences.fStarBatching = batchStarDrawing;
  TStarDrawer::SetStarImageSetName(
      ToStdString(starImageSet));

  CopyToScenePreferences();
  TTimeServices::SetDefaultTimeStep(timeStep);
  TMultiUndoer::SetUndoLimit(undoLevels);
  // The go-to dialog opens on the tab shown last.
  TGotoDialog::sLastUsedTab = goToDialogChoice;
  // The star settings open at the page shown last.
  TStarOptions::sSettingsPage = starOptionsChoice;
}

void TPreferences::CopyToScenePreferences() const {
  gScenePreferences.fUseSpecificFrameRate = useSpecificFrameRate;
  gScenePreferences.fFrameRate = frameRate;
  gScenePreferences.fBackgroundFrameRateFactor = inactiveFrameRateFactor;
  gScenePreferences.fFisheyeProjection = alternateStartProjection;
  // The record keeps any value; the scenes know the three flips and 5812 for none.
  const bool flips = defaultFlipMode == 5809 || defaultFlipMode == 5810 || defaultFlipMode == 5811;
  gScenePreferences.fDefaultFlip = flips ? defaultFlipMode : 5812;
  gScenePreferences.fDefaultTool = defaultTool;
  // The zenith and nadir are marked on the frames drawn while the view moves (a drag, a
  // zoom, a trip); the Moving page's box sets it.
  gScenePreferences.fZenithNadirRefs = extraDrawingInMode2;
  // The grabber and the separation tool redraw on every tick while this is on.
  gScenePreferences.fContinuousTracking = continuousTracking;
  // An animated pan's top speed and the zooms' pace.
  gSceneMotionPreferences.fPanSpeed = panningStepRate;
  gSceneMotionPreferences.fZoomSpeed = zoomRate;
  // Catalogue chunks missing on disk are fetched when drawn while this is on (the Debug
  // menu's switch changes it; the save takes it back).
  gScenePreferences.fDownloadMissingChunks = downloadMissingChunks;
  gScenePreferences.fHomeGazeAltitude = defaultGazeAltitude;
  gScenePreferences.fHomeGazeAzimuth = defaultGazeAzimuth;
  gScenePreferences.fSceneMedia = drawMediaOffscreen;
  gScenePreferences.fShowInterestingEventsAtStart = showInterestingEvents;
  gScenePreferences.fInfoPanelAutoRefresh = infoPanelFollowsSelection != 0;
  // The scene's record command bounds the preferred size by the window it records.
  gScenePreferences.fMovieWidth = movieFrameWidth;
  gScenePreferences.fMovieHeight = movieFrameHeight;
  gScenePreferences.fPanoramaQualityLevel = vrPanoramaSetting;
  gScenePreferences.fObjectQualityLevel = vrObjectSetting;
  gScenePreferences.fObjectLowestTilt = vrObjectMinTilt;
  gScenePreferences.fObjectHighestTilt = vrObjectMaxTilt;
  gScenePreferences.fOpenMovieAfterRecording = openExportedFiles;
  gScenePreferences.fMovieSettingsOpenOnJPEG = movieCompressionFlag;
}

void TPreferences::CopyFromApplicationBase(const TApplicationBase& a) {
  timeFlowMode = a.fDefaultFlowState;
  // The location dialog's automatic and manual time-zone buttons.
  automaticTimeZone = a.fAutomaticTimeZone != 0;
  goToDialogChoice = TGotoDialog::sLastUsedTab;
  starOptionsChoice = TStarOptions::sSettingsPage;
  downloadMissingChunks = gScenePreferences.fDownloadMissingChunks;
}
