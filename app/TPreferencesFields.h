#pragma once
// The fields of the application's preferences record (TPreferences), in their order, apart
// from the record's broadcaster so that copying a record stays memberwise. Keys and factory
// values are in TPreferences.cpp; units are given here where a field has one.

#include <memory>
#include <vector>

#include "framework/WindowPosition.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "time/TTimeStep.h"

class TChooserAtom;
class TValueList;

// The ephemeris generator's column choices, owned by the application object.
using TChooserAtomList = std::vector<std::unique_ptr<TChooserAtom>>;

struct TPreferencesFields {
  // ---- first block
  bool reserved10070_41 = false;
  double elevationRaiseRate = 0.0;  // rate factor of the elevation controls, rising
  double elevationLowerRate = 0.0;  // descending
  bool extraDrawingInMode2 = false;  // the zenith and nadir marked while the view moves
  bool askToSaveChanges = false;
  UInt8 findZoomsToObject = 0;
  bool reserved10070_47 = false;
  bool panToFoundObject = false;
  SInt32 panningStepRate = 0;
  double zoomRate = 0.0;
  SInt32 timeUpdateInterval = 0;  // sixtieths of a second between time updates; 0 every frame
  double reserved10070_52 = 0.0;
  SInt32 undoLevels = 0;
  SInt32 recentLocationCount = 0;
  SInt32 reserved10070_1 = 0;
  bool reserved10070_2 = false;
  bool reserved10070_3 = false;
  SInt32 reserved10070_5 = 0;
  bool showScrollBars = false;
  double defaultGazeAzimuth = 0.0;   // degrees
  double defaultGazeAltitude = 0.0;  // degrees
  bool constrainGazeToHorizon = false;
  UInt8 defaultTool = 0;  // stored 2 reads as 9
  TTimeStep timeStep;
  UInt8 timeFlowMode = 0;  // flow state of new sky windows
  double reserved10070_81 = 0.0;
  bool reserved10070_82 = false;
  UInt8 deltaTMode = 0;     // 0 built-in formula, 1 userDeltaT, 2 alternative formula
  double userDeltaT = 0.0;  // seconds
  SInt32 altitudeFormat = 0;
  SInt32 azimuthFormat = 0;
  SInt32 rightAscensionFormat = 0;
  SInt32 declinationFormat = 0;
  bool labelExtraWidth = false;
  double standardFieldOfView = 0.0;  // radians
  RGBColor guideColour{};
  SInt32 reserved10070_29 = 0;
  bool useDefaultOptionFile = false;
  bool fadeLayers = false;
  bool reserved10070_30 = false;
  bool reserved10070_31 = false;
  bool reserved10070_32 = false;
  UInt8 reserved10070_33 = 0;
  bool continuousTracking = false;
  bool automaticTimeZone = false;
  bool twentyFourHourClock = false;
  bool showHelpTags = false;
  SInt32 defaultLocalizerSetting = 0;
  SInt32 defaultFlipMode = 0;  // 5809 first flip, 5810 second, 5811 both, else neither
  double reserved10070_54 = 0.0;
  SInt32 reserved10070_9 = 0;
  SInt32 reserved10070_10 = 0;
  SInt32 goToDialogChoice = 0;
  SInt32 starOptionsChoice = 0;
  bool reserved10070_63 = false;
  bool reserved10070_64 = false;
  bool distancesInParsecs = false;
  bool animateLocationSetting = false;
  bool locationChangeFlagB = false;
  bool locationChangeFlagC = false;
  bool reserved10108_6 = false;
  double locationAnimationRate = 0.0;  // rate of location animations and turning
  double reserved10108_28 = 0.0;
  bool animateLocationChanges = false;
  bool onePanePrinting = false;
  bool printFullSky = false;
  LStr255 printPaneEquipment1;
  LStr255 printPaneEquipment2;
  LStr255 printPaneEquipment3;
  double printPaneFieldOfView1 = 0.0;  // degrees
  double printPaneFieldOfView2 = 0.0;
  double printPaneFieldOfView3 = 0.0;
  bool printWithPreset = false;
  bool printLegend = false;
  LStr255 documentName68;
  LStr255 documentName78;

  // ---- second block
  double fieldRepeatDelay = 0.0;  // seconds
  SInt32 astronomyKnowledgeLevel = 0;
  bool limitCommandsToNearLocations = false;
  bool reserved10108_8 = false;
  bool reserved10108_9 = false;
  double calculatorInput1 = 0.0;
  double calculatorInput2 = 0.0;
  double calculatorInput3 = 0.0;
  double calculatorInput4 = 0.0;
  bool reserved10108_15 = false;
  bool reserved10108_16 = false;
  bool reserved10108_17 = false;
  bool reserved10108_18 = false;
  bool reserved10108_19 = false;
  bool reserved10108_20 = false;
  bool environmentFlag29 = false;
  SInt32 reserved10108_30 = 0;
  SInt32 drawMediaOffscreen = 0;
  SInt32 reserved10108_32 = 0;
  bool labelsOnLines = false;
  UInt8 imageDrawSmoothing = 0;  // not stored
  bool imageFlag35 = false;
  bool imageFlag36 = false;
  bool reserved10108_37 = false;
  double reserved10108_45 = 0.0;
  UInt8 infoPanelFollowsSelection = 0;  // not stored
  SInt16 sidePanelWidth = 0;            // side-panel layout group, read here but saved in layoutList
  SInt16 reserved10108_91 = 0;
  bool sidePanelTabsFlag = false;
  SInt16 panelSizeFind = 0;
  SInt16 panelSizeOpti = 0;
  SInt16 panelSizeGoPl = 0;
  SInt16 panelSizeCoPl = 0;
  SInt16 panelSizeInfP = 0;
  SInt16 panelSizeInfS = 0;
  SInt16 panelSizeMovi = 0;
  SInt16 panelSizePlan = 0;
  SInt16 panelSizeInd7 = 0;
  SInt16 panelSizeSolr = 0;
  SInt16 panelSizeTePa = 0;
  SInt16 panelSizeStrB = 0;
  SInt16 panelSizeClnd = 0;
  SInt16 dividerOne = 0;  // dome-controller layout
  SInt16 dividerTwo = 0;
  SInt16 dividerThree = 0;
  SInt16 dividerRight = 0;
  SInt16 popupPaneSize1 = 0;
  SInt16 popupPaneSize2 = 0;
  SInt16 popupPaneSize3 = 0;
  SInt16 popupPaneSize4 = 0;
  TValueList* layoutList = nullptr;  // the layout file (not owned)
  TValueList* columnList = nullptr;  // the column file (not owned)
  TValueList* movieList = nullptr;   // the movie file (not owned)
  TValueList* launchList = nullptr;  // the launch file (not owned)
  bool ephemerisFlag130 = false;
  bool ephemerisFlag131 = false;
  double ephemerisValue157 = 0.0;
  TChooserAtomList* ephemerisColumns = nullptr;  // the ephemeris columns (not owned)
  SInt32 reserved10108_178 = 0;
  SInt32 reserved10108_180 = 0;
  bool useShaders = false;
  bool allSkyImageShader = false;
  bool skyColourShader = false;
  bool distanceSpheresShader = false;
  bool particleShader = false;
  bool planetShader = false;
  bool planetNormalMaps = false;
  bool planetSpecularMaps = false;
  bool planetNightLights = false;
  double planetMapperValue196 = 0.0;
  double planetMapperValue197 = 0.0;
  double allSkyImageFieldLimit = 0.0;  // degrees
  bool render3DObjects = false;
  bool polygonSmoothing = false;
  bool smoothingHintNicest = false;
  bool planetMapperFlag105 = false;
  bool multisampling = false;
  SInt32 multisampleLevel = 0;  // 1 to 3
  bool batchStarDrawing = false;
  bool downloadMissingChunks = false;
  bool sidePanelFlag58 = false;
  double frameRate = 0.0;  // frames per second
  bool useSpecificFrameRate = false;
  double inactiveFrameRateFactor = 0.0;  // while the application is not in front
  double timeRateReference = 0.0;        // seconds; when positive the flowing time scales its rate
  SInt32 swapInterval = 0;
  UInt8 moviePlayerType = 0;
  SInt32 vrPanoramaSetting = 0;
  SInt32 vrObjectSetting = 0;
  bool movieCompressionFlag = false;
  double vrObjectMinTilt = 0.0;  // degrees
  double vrObjectMaxTilt = 0.0;  // degrees
  SInt16 preferenceDialogHeight = 0;
  SInt32 lastEnclosureKind = 0;  // four-character code
  bool openExportedFiles = false;
  SInt16 movieFrameHeight = 0;
  SInt16 movieFrameWidth = 0;
  bool reserved10108_115 = false;
  double newIndicatorSizeA = 0.0;  // radians
  double newIndicatorSizeB = 0.0;  // radians
  bool nightViewing = false;
  double nightViewingBrightness = 0.0;  // 0 to 1
  bool restoreSkyWindowPosition = false;
  WindowPosition skyWindowPosition;
  LStr255 starImageSet;
  bool fadeCrowdedLabels = false;
  bool subPixelLabels = false;
  bool showInterestingEvents = false;
  bool eventBrowserStartupReport = false;
  bool reserved10108_167 = false;
  bool eventsMoonPhases = false;
  bool eventsPlanetaryMoons = false;
  bool eventsEclipses = false;
  bool eventsMeteorShowers = false;
  bool eventsPlanetary = false;
  bool eventsAppulses = false;
  LStr255 reservedText150;
  LStr255 reservedText151;
  bool reserved10108_149 = false;
  LStr255 lastTelescopeText1;
  LStr255 lastTelescopeText2;
  bool slewLimitAltitudeOn = false;
  bool slewLimitDeclinationOn = false;
  bool drawSlewLimits = false;
  double slewMinAltitude = 0.0;  // radians (also the three below)
  double slewMaxAltitude = 0.0;
  double slewMinDeclination = 0.0;
  double slewMaxDeclination = 0.0;
  SInt32 scopeButtonMode = 0;
  SInt32 telescopePanelValue158 = 0;
  double telescopePanelValue153 = 0.0;
  SInt32 scopeNudgeUnits = 0;
  SInt32 scopeButtonRateMode = 0;
  LStr255 remoteServerHost;
  SInt32 remoteServerPort = 0;  // TCP
  SInt32 renderServerPort = 0;
  SInt32 showControlPort = 0;  // TCP: the show-control program on this machine
  SInt32 tcpConnectionCount = 0;
  SInt32 tcpConnectTimeout = 0;       // milliseconds
  SInt32 domeMessageLimit = 0;        // bytes: the longest dome message taken
  SInt32 domeMessageDeadline = 0;     // seconds to read or send one whole dome message
  SInt32 domeIdleTimeout = 0;         // seconds after which a silent dome connection is closed
  LStr255 domeBindAddress;            // the address the dome port listens on once a shared secret is set
  UInt8 liveRenderCommunication = 0;  // not stored: live communication with the render machines
  bool reserved10108_106 = false;
  bool reserved10108_107 = false;
  bool reserved10108_108 = false;
  bool reserved10108_109 = false;
  bool reserved10108_110 = false;
  bool reserved10108_111 = false;
  bool tcpLogging = false;
  bool liveOffWhenRenderLinkLost = false;  // a failed send to the render machine turns live off
  bool threadedMoviePlayback = false;
  double transitionDuration = 0.0;  // seconds of animated time and location changes
  double lineWidthScale = 0.0;
  bool sphericalScreen = false;
  bool domeLabelFlag92 = false;
  bool alternateStartProjection = false;
  double fisheyeValue114 = 0.0;
  double geocentreValue117 = 0.0;
  bool starballSidereal = false;
  bool starballSolar = false;
  double starballAnnualRate = 0.0;
  double starballDailyRate = 0.0;
  double starballLatitudeRate = 0.0;
  double starballHeadingRate = 0.0;
  double starballPrecessionRate = 0.0;
  bool showHUD = false;
  bool domeHUDText = false;
  SInt16 interfaceStyle = 0;
  bool allowMaxZoomOut = false;  // set through SetAllowMaxZoomOut
};
