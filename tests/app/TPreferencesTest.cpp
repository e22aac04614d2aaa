/*
 * Tests how the preferences record gets its factory values, travels through value lists and is
 * copied. Tables of member pointers and expected numbers drive the broad checks, so one loop
 * covers a whole field type. The round-trip test fills a record, writes it to a main list and a
 * layout list, sends both through text and reads them into a second record. A recording host and a
 * counting listener take the place of the application, so calls made while reading and messages
 * sent by a record can be compared. The fixture pins the process-wide state that the factory
 * values depend on and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "foundation/strings/LStringBytes.h"
#include "selection/TChooserAtom.h"
#include "equipment/TEquipment.h"
#include "app/TPreferences.h"
#include "app/TPreferencesHost.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/GLContext.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/Text.h"

// The fields, keys and factory values below are those of the preferences record's two tables.

namespace {

// One stored preference: where it lives in the record and under which key a value list holds it.
// The value type is a template parameter because a member pointer is typed, so fields of different
// types need separate tables.
template <typename T>
struct Field {
  // Used only as the text of a failed check, since the loops would otherwise not tell which entry
  // broke.
  const char* name;
  // Applied with .* to any record, so the same entry sets the written record and checks the read
  // one.
  T TPreferencesFields::*field;
  // Together they name the key: LStr255(list, index) gives the string under which FindPair looks
  // the value up. For example 10070 and 50 make up the key of zoomRate.
  SInt16 list, index;
  bool layout;  // one of the side-panel layout keys
};

// The round-trip test inverts each of these, so no expected value has to be listed here.
// sidePanelTabsFlag is the one entry of this table that belongs to the layout list; the others
// must appear in the main list. A new stored switch needs a row here to be covered by that test.
const Field<bool> kBools[] = {
    {"reserved10070_41", &TPreferencesFields::reserved10070_41, 10070, 41, false},
    {"extraDrawingInMode2", &TPreferencesFields::extraDrawingInMode2, 10070, 44, false},
    {"askToSaveChanges", &TPreferencesFields::askToSaveChanges, 10070, 45, false},
    {"reserved10070_47", &TPreferencesFields::reserved10070_47, 10070, 47, false},
    {"panToFoundObject", &TPreferencesFields::panToFoundObject, 10070, 48, false},
    {"reserved10070_2", &TPreferencesFields::reserved10070_2, 10070, 2, false},
    {"reserved10070_3", &TPreferencesFields::reserved10070_3, 10070, 3, false},
    {"showScrollBars", &TPreferencesFields::showScrollBars, 10070, 6, false},
    {"constrainGazeToHorizon", &TPreferencesFields::constrainGazeToHorizon, 10108, 34, false},
    {"reserved10070_82", &TPreferencesFields::reserved10070_82, 10070, 82, false},
    {"labelExtraWidth", &TPreferencesFields::labelExtraWidth, 10070, 24, false},
    {"useDefaultOptionFile", &TPreferencesFields::useDefaultOptionFile, 10108, 94, false},
    {"fadeLayers", &TPreferencesFields::fadeLayers, 10108, 113, false},
    {"reserved10070_30", &TPreferencesFields::reserved10070_30, 10070, 30, false},
    {"reserved10070_31", &TPreferencesFields::reserved10070_31, 10070, 31, false},
    {"reserved10070_32", &TPreferencesFields::reserved10070_32, 10070, 32, false},
    {"continuousTracking", &TPreferencesFields::continuousTracking, 10070, 34, false},
    {"automaticTimeZone", &TPreferencesFields::automaticTimeZone, 10108, 103, false},
    {"twentyFourHourClock", &TPreferencesFields::twentyFourHourClock, 10108, 187, false},
    {"showHelpTags", &TPreferencesFields::showHelpTags, 10070, 36, false},
    {"reserved10070_63", &TPreferencesFields::reserved10070_63, 10070, 63, false},
    {"reserved10070_64", &TPreferencesFields::reserved10070_64, 10070, 64, false},
    {"distancesInParsecs", &TPreferencesFields::distancesInParsecs, 10070, 65, false},
    {"animateLocationSetting", &TPreferencesFields::animateLocationSetting, 10070, 66, false},
    {"locationChangeFlagB", &TPreferencesFields::locationChangeFlagB, 10070, 71, false},
    {"locationChangeFlagC", &TPreferencesFields::locationChangeFlagC, 10070, 80, false},
    {"reserved10108_6", &TPreferencesFields::reserved10108_6, 10108, 6, false},
    {"animateLocationChanges", &TPreferencesFields::animateLocationChanges, 10108, 184, false},
    {"onePanePrinting", &TPreferencesFields::onePanePrinting, 10070, 83, false},
    {"printFullSky", &TPreferencesFields::printFullSky, 10070, 84, false},
    {"printWithPreset", &TPreferencesFields::printWithPreset, 10070, 69, false},
    {"printLegend", &TPreferencesFields::printLegend, 10070, 85, false},
    {"limitCommandsToNearLocations", &TPreferencesFields::limitCommandsToNearLocations, 10108, 5, false},
    {"reserved10108_8", &TPreferencesFields::reserved10108_8, 10108, 8, false},
    {"reserved10108_9", &TPreferencesFields::reserved10108_9, 10108, 9, false},
    {"reserved10108_15", &TPreferencesFields::reserved10108_15, 10108, 15, false},
    {"reserved10108_16", &TPreferencesFields::reserved10108_16, 10108, 16, false},
    {"reserved10108_17", &TPreferencesFields::reserved10108_17, 10108, 17, false},
    {"reserved10108_18", &TPreferencesFields::reserved10108_18, 10108, 18, false},
    {"reserved10108_19", &TPreferencesFields::reserved10108_19, 10108, 19, false},
    {"reserved10108_20", &TPreferencesFields::reserved10108_20, 10108, 20, false},
    {"environmentFlag29", &TPreferencesFields::environmentFlag29, 10108, 29, false},
    {"labelsOnLines", &TPreferencesFields::labelsOnLines, 10108, 33, false},
    {"imageFlag35", &TPreferencesFields::imageFlag35, 10108, 35, false},
    {"imageFlag36", &TPreferencesFields::imageFlag36, 10108, 36, false},
    {"reserved10108_37", &TPreferencesFields::reserved10108_37, 10108, 37, false},
    {"sidePanelTabsFlag", &TPreferencesFields::sidePanelTabsFlag, 10108, 102, true},
    {"ephemerisFlag130", &TPreferencesFields::ephemerisFlag130, 10108, 130, false},
    {"ephemerisFlag131", &TPreferencesFields::ephemerisFlag131, 10108, 131, false},
    {"useShaders", &TPreferencesFields::useShaders, 10108, 156, false},
    {"allSkyImageShader", &TPreferencesFields::allSkyImageShader, 10108, 165, false},
    {"skyColourShader", &TPreferencesFields::skyColourShader, 10108, 189, false},
    {"distanceSpheresShader", &TPreferencesFields::distanceSpheresShader, 10108, 190, false},
    {"particleShader", &TPreferencesFields::particleShader, 10108, 191, false},
    {"planetShader", &TPreferencesFields::planetShader, 10108, 192, false},
    {"planetNormalMaps", &TPreferencesFields::planetNormalMaps, 10108, 193, false},
    {"planetSpecularMaps", &TPreferencesFields::planetSpecularMaps, 10108, 194, false},
    {"planetNightLights", &TPreferencesFields::planetNightLights, 10108, 195, false},
    {"render3DObjects", &TPreferencesFields::render3DObjects, 10108, 183, false},
    {"polygonSmoothing", &TPreferencesFields::polygonSmoothing, 10108, 160, false},
    {"smoothingHintNicest", &TPreferencesFields::smoothingHintNicest, 10108, 63, false},
    {"planetMapperFlag105", &TPreferencesFields::planetMapperFlag105, 10108, 105, false},
    {"multisampling", &TPreferencesFields::multisampling, 10108, 168, false},
    {"batchStarDrawing", &TPreferencesFields::batchStarDrawing, 10108, 179, false},
    {"downloadMissingChunks", &TPreferencesFields::downloadMissingChunks, 10108, 48, false},
    {"sidePanelFlag58", &TPreferencesFields::sidePanelFlag58, 10108, 58, false},
    {"useSpecificFrameRate", &TPreferencesFields::useSpecificFrameRate, 10108, 47, false},
    {"movieCompressionFlag", &TPreferencesFields::movieCompressionFlag, 10108, 97, false},
    {"openExportedFiles", &TPreferencesFields::openExportedFiles, 10108, 67, false},
    {"reserved10108_115", &TPreferencesFields::reserved10108_115, 10108, 115, false},
    {"nightViewing", &TPreferencesFields::nightViewing, 10108, 112, false},
    {"restoreSkyWindowPosition", &TPreferencesFields::restoreSkyWindowPosition, 10088, 2, false},
    {"fadeCrowdedLabels", &TPreferencesFields::fadeCrowdedLabels, 10108, 65, false},
    {"subPixelLabels", &TPreferencesFields::subPixelLabels, 10108, 66, false},
    {"showInterestingEvents", &TPreferencesFields::showInterestingEvents, 10108, 164, false},
    {"eventBrowserStartupReport", &TPreferencesFields::eventBrowserStartupReport, 10108, 166, false},
    {"reserved10108_167", &TPreferencesFields::reserved10108_167, 10108, 167, false},
    {"eventsMoonPhases", &TPreferencesFields::eventsMoonPhases, 10108, 172, false},
    {"eventsPlanetaryMoons", &TPreferencesFields::eventsPlanetaryMoons, 10108, 173, false},
    {"eventsEclipses", &TPreferencesFields::eventsEclipses, 10108, 174, false},
    {"eventsMeteorShowers", &TPreferencesFields::eventsMeteorShowers, 10108, 175, false},
    {"eventsPlanetary", &TPreferencesFields::eventsPlanetary, 10108, 176, false},
    {"eventsAppulses", &TPreferencesFields::eventsAppulses, 10108, 177, false},
    {"reserved10108_149", &TPreferencesFields::reserved10108_149, 10108, 149, false},
    {"slewLimitAltitudeOn", &TPreferencesFields::slewLimitAltitudeOn, 10108, 141, false},
    {"slewLimitDeclinationOn", &TPreferencesFields::slewLimitDeclinationOn, 10108, 142, false},
    {"drawSlewLimits", &TPreferencesFields::drawSlewLimits, 10108, 143, false},
    {"reserved10108_106", &TPreferencesFields::reserved10108_106, 10108, 106, false},
    {"reserved10108_107", &TPreferencesFields::reserved10108_107, 10108, 107, false},
    {"reserved10108_108", &TPreferencesFields::reserved10108_108, 10108, 108, false},
    {"reserved10108_109", &TPreferencesFields::reserved10108_109, 10108, 109, false},
    {"reserved10108_110", &TPreferencesFields::reserved10108_110, 10108, 110, false},
    {"reserved10108_111", &TPreferencesFields::reserved10108_111, 10108, 111, false},
    {"tcpLogging", &TPreferencesFields::tcpLogging, 10108, 137, false},
    {"threadedMoviePlayback", &TPreferencesFields::threadedMoviePlayback, 10108, 118, false},
    {"sphericalScreen", &TPreferencesFields::sphericalScreen, 10108, 87, false},
    {"domeLabelFlag92", &TPreferencesFields::domeLabelFlag92, 10108, 92, false},
    {"alternateStartProjection", &TPreferencesFields::alternateStartProjection, 10108, 90, false},
    {"starballSidereal", &TPreferencesFields::starballSidereal, 10108, 123, false},
    {"starballSolar", &TPreferencesFields::starballSolar, 10108, 124, false},
    {"showHUD", &TPreferencesFields::showHUD, 10108, 159, false},
    {"domeHUDText", &TPreferencesFields::domeHUDText, 10108, 161, false},
    {"allowMaxZoomOut", &TPreferencesFields::allowMaxZoomOut, 10070, 40, false},
};
// These get numbers ending in .25 in the round trip. The order of the rows matters only in that
// the running counter gives each row its number, so rows may be added or moved freely.
const Field<double> kDoubles[] = {
    {"elevationRaiseRate", &TPreferencesFields::elevationRaiseRate, 10070, 42, false},
    {"elevationLowerRate", &TPreferencesFields::elevationLowerRate, 10070, 43, false},
    {"zoomRate", &TPreferencesFields::zoomRate, 10070, 50, false},
    {"reserved10070_52", &TPreferencesFields::reserved10070_52, 10070, 52, false},
    {"defaultGazeAzimuth", &TPreferencesFields::defaultGazeAzimuth, 10070, 4, false},
    {"defaultGazeAltitude", &TPreferencesFields::defaultGazeAltitude, 10070, 39, false},
    {"reserved10070_81", &TPreferencesFields::reserved10070_81, 10070, 81, false},
    {"userDeltaT", &TPreferencesFields::userDeltaT, 10070, 120, false},
    {"standardFieldOfView", &TPreferencesFields::standardFieldOfView, 10070, 25, false},
    {"reserved10070_54", &TPreferencesFields::reserved10070_54, 10070, 54, false},
    {"locationAnimationRate", &TPreferencesFields::locationAnimationRate, 10070, 67, false},
    {"reserved10108_28", &TPreferencesFields::reserved10108_28, 10108, 28, false},
    {"printPaneFieldOfView1", &TPreferencesFields::printPaneFieldOfView1, 10070, 86, false},
    {"printPaneFieldOfView2", &TPreferencesFields::printPaneFieldOfView2, 10070, 87, false},
    {"printPaneFieldOfView3", &TPreferencesFields::printPaneFieldOfView3, 10070, 88, false},
    {"fieldRepeatDelay", &TPreferencesFields::fieldRepeatDelay, 10108, 2, false},
    {"calculatorInput1", &TPreferencesFields::calculatorInput1, 10108, 11, false},
    {"calculatorInput2", &TPreferencesFields::calculatorInput2, 10108, 12, false},
    {"calculatorInput3", &TPreferencesFields::calculatorInput3, 10108, 13, false},
    {"calculatorInput4", &TPreferencesFields::calculatorInput4, 10108, 14, false},
    {"reserved10108_45", &TPreferencesFields::reserved10108_45, 10108, 45, false},
    {"ephemerisValue157", &TPreferencesFields::ephemerisValue157, 10108, 157, false},
    {"planetMapperValue196", &TPreferencesFields::planetMapperValue196, 10108, 196, false},
    {"planetMapperValue197", &TPreferencesFields::planetMapperValue197, 10108, 197, false},
    {"allSkyImageFieldLimit", &TPreferencesFields::allSkyImageFieldLimit, 10108, 182, false},
    {"frameRate", &TPreferencesFields::frameRate, 10108, 49, false},
    {"inactiveFrameRateFactor", &TPreferencesFields::inactiveFrameRateFactor, 10108, 59, false},
    {"timeRateReference", &TPreferencesFields::timeRateReference, 10108, 135, false},
    {"vrObjectMinTilt", &TPreferencesFields::vrObjectMinTilt, 10108, 98, false},
    {"vrObjectMaxTilt", &TPreferencesFields::vrObjectMaxTilt, 10108, 99, false},
    {"newIndicatorSizeA", &TPreferencesFields::newIndicatorSizeA, 10108, 78, false},
    {"newIndicatorSizeB", &TPreferencesFields::newIndicatorSizeB, 10108, 104, false},
    {"nightViewingBrightness", &TPreferencesFields::nightViewingBrightness, 10108, 64, false},
    {"slewMinAltitude", &TPreferencesFields::slewMinAltitude, 10108, 144, false},
    {"slewMaxAltitude", &TPreferencesFields::slewMaxAltitude, 10108, 145, false},
    {"slewMinDeclination", &TPreferencesFields::slewMinDeclination, 10108, 146, false},
    {"slewMaxDeclination", &TPreferencesFields::slewMaxDeclination, 10108, 147, false},
    {"telescopePanelValue153", &TPreferencesFields::telescopePanelValue153, 10108, 153, false},
    {"transitionDuration", &TPreferencesFields::transitionDuration, 10108, 75, false},
    {"lineWidthScale", &TPreferencesFields::lineWidthScale, 10108, 186, false},
    {"fisheyeValue114", &TPreferencesFields::fisheyeValue114, 10108, 114, false},
    {"geocentreValue117", &TPreferencesFields::geocentreValue117, 10108, 117, false},
    {"starballAnnualRate", &TPreferencesFields::starballAnnualRate, 10108, 125, false},
    {"starballDailyRate", &TPreferencesFields::starballDailyRate, 10108, 126, false},
    {"starballLatitudeRate", &TPreferencesFields::starballLatitudeRate, 10108, 127, false},
    {"starballHeadingRate", &TPreferencesFields::starballHeadingRate, 10108, 128, false},
    {"starballPrecessionRate", &TPreferencesFields::starballPrecessionRate, 10108, 129, false},
};
// Kept apart from kUInt8s although the type is the same: defaultTool is among them, and reading
// changes some of its values, so the round trip gives this table an offset of its own.
const Field<UInt8> kBytes[] = {
    {"findZoomsToObject", &TPreferencesFields::findZoomsToObject, 10070, 46, false},
    {"defaultTool", &TPreferencesFields::defaultTool, 10070, 8, false},
    {"timeFlowMode", &TPreferencesFields::timeFlowMode, 10070, 18, false},
    {"deltaTMode", &TPreferencesFields::deltaTMode, 10070, 119, false},
    {"moviePlayerType", &TPreferencesFields::moviePlayerType, 10108, 50, false},
};
// The round trip writes numbers just above 5000 here, which do not fit in a byte, so a value cut
// to its low byte on the way would be noticed.
const Field<SInt32> kInt32s[] = {
    {"panningStepRate", &TPreferencesFields::panningStepRate, 10070, 49, false},
    {"timeUpdateInterval", &TPreferencesFields::timeUpdateInterval, 10070, 51, false},
    {"undoLevels", &TPreferencesFields::undoLevels, 10070, 53, false},
    {"recentLocationCount", &TPreferencesFields::recentLocationCount, 10070, 70, false},
    {"reserved10070_1", &TPreferencesFields::reserved10070_1, 10070, 1, false},
    {"reserved10070_5", &TPreferencesFields::reserved10070_5, 10070, 5, false},
    {"altitudeFormat", &TPreferencesFields::altitudeFormat, 10070, 20, false},
    {"azimuthFormat", &TPreferencesFields::azimuthFormat, 10070, 21, false},
    {"rightAscensionFormat", &TPreferencesFields::rightAscensionFormat, 10070, 22, false},
    {"declinationFormat", &TPreferencesFields::declinationFormat, 10070, 23, false},
    {"reserved10070_29", &TPreferencesFields::reserved10070_29, 10070, 29, false},
    {"defaultLocalizerSetting", &TPreferencesFields::defaultLocalizerSetting, 10070, 37, false},
    {"defaultFlipMode", &TPreferencesFields::defaultFlipMode, 10070, 38, false},
    {"reserved10070_9", &TPreferencesFields::reserved10070_9, 10070, 9, false},
    {"reserved10070_10", &TPreferencesFields::reserved10070_10, 10070, 10, false},
    {"goToDialogChoice", &TPreferencesFields::goToDialogChoice, 10070, 11, false},
    {"starOptionsChoice", &TPreferencesFields::starOptionsChoice, 10070, 62, false},
    {"astronomyKnowledgeLevel", &TPreferencesFields::astronomyKnowledgeLevel, 10108, 4, false},
    {"reserved10108_30", &TPreferencesFields::reserved10108_30, 10108, 30, false},
    {"drawMediaOffscreen", &TPreferencesFields::drawMediaOffscreen, 10108, 31, false},
    {"reserved10108_32", &TPreferencesFields::reserved10108_32, 10108, 32, false},
    {"reserved10108_178", &TPreferencesFields::reserved10108_178, 10108, 178, false},
    {"reserved10108_180", &TPreferencesFields::reserved10108_180, 10108, 180, false},
    {"multisampleLevel", &TPreferencesFields::multisampleLevel, 10108, 169, false},
    {"swapInterval", &TPreferencesFields::swapInterval, 10108, 188, false},
    {"vrPanoramaSetting", &TPreferencesFields::vrPanoramaSetting, 10108, 95, false},
    {"vrObjectSetting", &TPreferencesFields::vrObjectSetting, 10108, 96, false},
    {"lastEnclosureKind", &TPreferencesFields::lastEnclosureKind, 10108, 88, false},
    {"scopeButtonMode", &TPreferencesFields::scopeButtonMode, 10108, 152, false},
    {"telescopePanelValue158", &TPreferencesFields::telescopePanelValue158, 10108, 158, false},
    {"scopeNudgeUnits", &TPreferencesFields::scopeNudgeUnits, 10108, 154, false},
    {"scopeButtonRateMode", &TPreferencesFields::scopeButtonRateMode, 10108, 155, false},
    {"remoteServerPort", &TPreferencesFields::remoteServerPort, 10108, 74, false},
    {"renderServerPort", &TPreferencesFields::renderServerPort, 10108, 133, false},
    {"tcpConnectionCount", &TPreferencesFields::tcpConnectionCount, 10108, 138, false},
    {"tcpConnectTimeout", &TPreferencesFields::tcpConnectTimeout, 10108, 139, false},
    {"domeMessageLimit", &TPreferencesFields::domeMessageLimit, 10108, 199, false},
    {"domeMessageDeadline", &TPreferencesFields::domeMessageDeadline, 10108, 200, false},
    {"domeIdleTimeout", &TPreferencesFields::domeIdleTimeout, 10108, 201, false},
};
// Colours have a table of their own because they are compared component by component in the round
// trip instead of with a single EXPECT_EQ.
const Field<RGBColor> kColours[] = {
    {"guideColour", &TPreferencesFields::guideColour, 10070, 26, false},
};
// Takes the running counter without an offset. The counter has reached 114 by then, which still
// fits in eight bits; many more rows in the tables filled earlier would bring it closer to the
// limit of 255.
const Field<UInt8> kUInt8s[] = {
    {"reserved10070_33", &TPreferencesFields::reserved10070_33, 10070, 33, false},
};
// Compared through Text() in the checks, so a mismatch shows up as readable text. The names of
// documents, hosts and equipment all share this one string type.
const Field<LStr255> kStrings[] = {
    {"printPaneEquipment1", &TPreferencesFields::printPaneEquipment1, 10070, 89, false},
    {"printPaneEquipment2", &TPreferencesFields::printPaneEquipment2, 10070, 90, false},
    {"printPaneEquipment3", &TPreferencesFields::printPaneEquipment3, 10070, 91, false},
    {"documentName68", &TPreferencesFields::documentName68, 10070, 68, false},
    {"documentName78", &TPreferencesFields::documentName78, 10070, 78, false},
    {"starImageSet", &TPreferencesFields::starImageSet, 10108, 72, false},
    {"reservedText150", &TPreferencesFields::reservedText150, 10108, 150, false},
    {"reservedText151", &TPreferencesFields::reservedText151, 10108, 151, false},
    {"lastTelescopeText1", &TPreferencesFields::lastTelescopeText1, 10108, 162, false},
    {"lastTelescopeText2", &TPreferencesFields::lastTelescopeText2, 10108, 163, false},
    {"remoteServerHost", &TPreferencesFields::remoteServerHost, 10108, 73, false},
    {"domeBindAddress", &TPreferencesFields::domeBindAddress, 10108, 202, false},
};
// Most layout values are in this table. Rows marked true are written by WriteLayoutToValueList and
// must be missing from the main list; the last four rows are ordinary preferences of the same
// type.
const Field<SInt16> kInt16s[] = {
    {"sidePanelWidth", &TPreferencesFields::sidePanelWidth, 10108, 51, true},
    {"reserved10108_91", &TPreferencesFields::reserved10108_91, 10108, 91, true},
    {"panelSizeFind", &TPreferencesFields::panelSizeFind, 10108, 52, true},
    {"panelSizeOpti", &TPreferencesFields::panelSizeOpti, 10108, 53, true},
    {"panelSizeGoPl", &TPreferencesFields::panelSizeGoPl, 10108, 93, true},
    {"panelSizeCoPl", &TPreferencesFields::panelSizeCoPl, 10108, 119, true},
    {"panelSizeInfP", &TPreferencesFields::panelSizeInfP, 10108, 54, true},
    {"panelSizeInfS", &TPreferencesFields::panelSizeInfS, 10108, 89, true},
    {"panelSizeMovi", &TPreferencesFields::panelSizeMovi, 10108, 56, true},
    {"panelSizePlan", &TPreferencesFields::panelSizePlan, 10108, 55, true},
    {"panelSizeInd7", &TPreferencesFields::panelSizeInd7, 10108, 57, true},
    {"panelSizeSolr", &TPreferencesFields::panelSizeSolr, 10108, 101, true},
    {"panelSizeTePa", &TPreferencesFields::panelSizeTePa, 10108, 100, true},
    {"panelSizeStrB", &TPreferencesFields::panelSizeStrB, 10108, 116, true},
    {"panelSizeClnd", &TPreferencesFields::panelSizeClnd, 10108, 122, true},
    {"dividerOne", &TPreferencesFields::dividerOne, 10108, 79, true},
    {"dividerTwo", &TPreferencesFields::dividerTwo, 10108, 80, true},
    {"dividerThree", &TPreferencesFields::dividerThree, 10108, 81, true},
    {"dividerRight", &TPreferencesFields::dividerRight, 10108, 82, true},
    {"popupPaneSize1", &TPreferencesFields::popupPaneSize1, 10108, 83, true},
    {"popupPaneSize2", &TPreferencesFields::popupPaneSize2, 10108, 84, true},
    {"popupPaneSize3", &TPreferencesFields::popupPaneSize3, 10108, 85, true},
    {"popupPaneSize4", &TPreferencesFields::popupPaneSize4, 10108, 86, true},
    {"preferenceDialogHeight", &TPreferencesFields::preferenceDialogHeight, 10108, 60, false},
    {"movieFrameHeight", &TPreferencesFields::movieFrameHeight, 10108, 61, false},
    {"movieFrameWidth", &TPreferencesFields::movieFrameWidth, 10108, 62, false},
    {"interfaceStyle", &TPreferencesFields::interfaceStyle, 10070, 92, false},
};

// One expected factory value. Reading goes through a function and not a member pointer, so that
// fields of different types can sit in a single table.
struct Factory {
  const char* name;
  // Converts the field to double. Booleans, bytes and 32-bit integers convert without loss, so an
  // exact comparison remains valid for them: 64 * 1024 * 1024 is 67108864 and arrives unchanged.
  std::function<double(const TPreferences&)> value;
  // Compared with EXPECT_EQ, without tolerance, so a fractional value must be written with enough
  // digits to give the very same double, as in 1.7453292519943295.
  double expected;
};

// Holds for the edition the fixture creates. Values that vary with the edition or the memory size,
// and those that are strings, colours or structures, are checked by hand in
// FactoryValuesOfEveryField instead. Changing a factory value in the record means changing its row
// here.
const Factory kFactory[] = {
    {"elevationRaiseRate", [](const TPreferences& p) { return double(p.elevationRaiseRate); }, 1.0},
    {"elevationLowerRate", [](const TPreferences& p) { return double(p.elevationLowerRate); }, 0.5},
    {"extraDrawingInMode2", [](const TPreferences& p) { return double(p.extraDrawingInMode2); }, 1},
    {"askToSaveChanges", [](const TPreferences& p) { return double(p.askToSaveChanges); }, 1},
    {"findZoomsToObject", [](const TPreferences& p) { return double(p.findZoomsToObject); }, 1},
    {"reserved10070_47", [](const TPreferences& p) { return double(p.reserved10070_47); }, 1},
    {"panToFoundObject", [](const TPreferences& p) { return double(p.panToFoundObject); }, 1},
    {"panningStepRate", [](const TPreferences& p) { return double(p.panningStepRate); }, 200},
    {"zoomRate", [](const TPreferences& p) { return double(p.zoomRate); }, 0.12},
    {"timeUpdateInterval", [](const TPreferences& p) { return double(p.timeUpdateInterval); }, 0},
    {"reserved10070_52", [](const TPreferences& p) { return double(p.reserved10070_52); }, 5.0},
    {"undoLevels", [](const TPreferences& p) { return double(p.undoLevels); }, 50},
    {"recentLocationCount", [](const TPreferences& p) { return double(p.recentLocationCount); }, 10},
    {"reserved10070_1", [](const TPreferences& p) { return double(p.reserved10070_1); }, 1},
    {"reserved10070_2", [](const TPreferences& p) { return double(p.reserved10070_2); }, 1},
    {"reserved10070_3", [](const TPreferences& p) { return double(p.reserved10070_3); }, 1},
    {"reserved10070_5", [](const TPreferences& p) { return double(p.reserved10070_5); }, 10000},
    {"showScrollBars", [](const TPreferences& p) { return double(p.showScrollBars); }, 0},
    {"defaultGazeAzimuth", [](const TPreferences& p) { return double(p.defaultGazeAzimuth); }, 180.0},
    {"defaultGazeAltitude", [](const TPreferences& p) { return double(p.defaultGazeAltitude); }, 25.0},
    {"constrainGazeToHorizon", [](const TPreferences& p) { return double(p.constrainGazeToHorizon); }, 1},
    {"defaultTool", [](const TPreferences& p) { return double(p.defaultTool); }, 9},
    {"timeFlowMode", [](const TPreferences& p) { return double(p.timeFlowMode); }, 3},
    {"reserved10070_81", [](const TPreferences& p) { return double(p.reserved10070_81); }, 2.0},
    {"reserved10070_82", [](const TPreferences& p) { return double(p.reserved10070_82); }, 0},
    {"deltaTMode", [](const TPreferences& p) { return double(p.deltaTMode); }, 0},
    {"userDeltaT", [](const TPreferences& p) { return double(p.userDeltaT); }, 63.8},
    {"altitudeFormat", [](const TPreferences& p) { return double(p.altitudeFormat); }, 2},
    {"azimuthFormat", [](const TPreferences& p) { return double(p.azimuthFormat); }, 5},
    {"rightAscensionFormat", [](const TPreferences& p) { return double(p.rightAscensionFormat); }, 2},
    {"declinationFormat", [](const TPreferences& p) { return double(p.declinationFormat); }, 2},
    {"labelExtraWidth", [](const TPreferences& p) { return double(p.labelExtraWidth); }, 1},
    {"standardFieldOfView", [](const TPreferences& p) { return double(p.standardFieldOfView); }, 1.7453292519943295},
    {"reserved10070_29", [](const TPreferences& p) { return double(p.reserved10070_29); }, 1},
    {"useDefaultOptionFile", [](const TPreferences& p) { return double(p.useDefaultOptionFile); }, 1},
    {"fadeLayers", [](const TPreferences& p) { return double(p.fadeLayers); }, 1},
    {"reserved10070_30", [](const TPreferences& p) { return double(p.reserved10070_30); }, 1},
    {"reserved10070_31", [](const TPreferences& p) { return double(p.reserved10070_31); }, 0},
    {"reserved10070_32", [](const TPreferences& p) { return double(p.reserved10070_32); }, 0},
    {"reserved10070_33", [](const TPreferences& p) { return double(p.reserved10070_33); }, 0},
    {"continuousTracking", [](const TPreferences& p) { return double(p.continuousTracking); }, 0},
    {"automaticTimeZone", [](const TPreferences& p) { return double(p.automaticTimeZone); }, 1},
    {"twentyFourHourClock", [](const TPreferences& p) { return double(p.twentyFourHourClock); }, 0},
    {"showHelpTags", [](const TPreferences& p) { return double(p.showHelpTags); }, 1},
    {"defaultLocalizerSetting", [](const TPreferences& p) { return double(p.defaultLocalizerSetting); }, 4805},
    {"defaultFlipMode", [](const TPreferences& p) { return double(p.defaultFlipMode); }, 5812},
    {"reserved10070_54", [](const TPreferences& p) { return double(p.reserved10070_54); }, 0.5},
    {"reserved10070_9", [](const TPreferences& p) { return double(p.reserved10070_9); }, 1},
    {"reserved10070_10", [](const TPreferences& p) { return double(p.reserved10070_10); }, 1},
    {"goToDialogChoice", [](const TPreferences& p) { return double(p.goToDialogChoice); }, 2},
    {"starOptionsChoice", [](const TPreferences& p) { return double(p.starOptionsChoice); }, 1},
    {"reserved10070_63", [](const TPreferences& p) { return double(p.reserved10070_63); }, 0},
    {"reserved10070_64", [](const TPreferences& p) { return double(p.reserved10070_64); }, 0},
    {"distancesInParsecs", [](const TPreferences& p) { return double(p.distancesInParsecs); }, 0},
    {"animateLocationSetting", [](const TPreferences& p) { return double(p.animateLocationSetting); }, 1},
    {"locationChangeFlagB", [](const TPreferences& p) { return double(p.locationChangeFlagB); }, 1},
    {"locationChangeFlagC", [](const TPreferences& p) { return double(p.locationChangeFlagC); }, 0},
    {"reserved10108_6", [](const TPreferences& p) { return double(p.reserved10108_6); }, 1},
    {"locationAnimationRate", [](const TPreferences& p) { return double(p.locationAnimationRate); }, 1.0},
    {"reserved10108_28", [](const TPreferences& p) { return double(p.reserved10108_28); }, 0.7},
    {"animateLocationChanges", [](const TPreferences& p) { return double(p.animateLocationChanges); }, 1},
    {"onePanePrinting", [](const TPreferences& p) { return double(p.onePanePrinting); }, 1},
    {"printFullSky", [](const TPreferences& p) { return double(p.printFullSky); }, 1},
    {"printPaneFieldOfView1", [](const TPreferences& p) { return double(p.printPaneFieldOfView1); }, 90.0},
    {"printPaneFieldOfView2", [](const TPreferences& p) { return double(p.printPaneFieldOfView2); }, 1.5},
    {"printPaneFieldOfView3", [](const TPreferences& p) { return double(p.printPaneFieldOfView3); }, 10.0},
    {"printWithPreset", [](const TPreferences& p) { return double(p.printWithPreset); }, 1},
    {"printLegend", [](const TPreferences& p) { return double(p.printLegend); }, 1},
    {"fieldRepeatDelay", [](const TPreferences& p) { return double(p.fieldRepeatDelay); }, 1.25},
    {"limitCommandsToNearLocations", [](const TPreferences& p) { return double(p.limitCommandsToNearLocations); }, 0},
    {"reserved10108_8", [](const TPreferences& p) { return double(p.reserved10108_8); }, 1},
    {"reserved10108_9", [](const TPreferences& p) { return double(p.reserved10108_9); }, 1},
    {"calculatorInput1", [](const TPreferences& p) { return double(p.calculatorInput1); }, 50.0},
    {"calculatorInput2", [](const TPreferences& p) { return double(p.calculatorInput2); }, 1000.0},
    {"calculatorInput3", [](const TPreferences& p) { return double(p.calculatorInput3); }, 25.0},
    {"calculatorInput4", [](const TPreferences& p) { return double(p.calculatorInput4); }, 40.0},
    {"reserved10108_15", [](const TPreferences& p) { return double(p.reserved10108_15); }, 0},
    {"reserved10108_16", [](const TPreferences& p) { return double(p.reserved10108_16); }, 0},
    {"reserved10108_17", [](const TPreferences& p) { return double(p.reserved10108_17); }, 0},
    {"reserved10108_18", [](const TPreferences& p) { return double(p.reserved10108_18); }, 1},
    {"reserved10108_19", [](const TPreferences& p) { return double(p.reserved10108_19); }, 1},
    {"reserved10108_20", [](const TPreferences& p) { return double(p.reserved10108_20); }, 1},
    {"environmentFlag29", [](const TPreferences& p) { return double(p.environmentFlag29); }, 0},
    {"reserved10108_30", [](const TPreferences& p) { return double(p.reserved10108_30); }, 3},
    {"drawMediaOffscreen", [](const TPreferences& p) { return double(p.drawMediaOffscreen); }, 1423925},
    {"reserved10108_32", [](const TPreferences& p) { return double(p.reserved10108_32); }, 4},
    {"labelsOnLines", [](const TPreferences& p) { return double(p.labelsOnLines); }, 1},
    {"imageDrawSmoothing", [](const TPreferences& p) { return double(p.imageDrawSmoothing); }, 0},
    {"imageFlag35", [](const TPreferences& p) { return double(p.imageFlag35); }, 0},
    {"imageFlag36", [](const TPreferences& p) { return double(p.imageFlag36); }, 0},
    {"reserved10108_37", [](const TPreferences& p) { return double(p.reserved10108_37); }, 0},
    {"reserved10108_45", [](const TPreferences& p) { return double(p.reserved10108_45); }, 10.0},
    {"infoPanelFollowsSelection", [](const TPreferences& p) { return double(p.infoPanelFollowsSelection); }, 1},
    {"sidePanelWidth", [](const TPreferences& p) { return double(p.sidePanelWidth); }, 0},
    {"reserved10108_91", [](const TPreferences& p) { return double(p.reserved10108_91); }, 80},
    {"sidePanelTabsFlag", [](const TPreferences& p) { return double(p.sidePanelTabsFlag); }, 1},
    {"panelSizeFind", [](const TPreferences& p) { return double(p.panelSizeFind); }, 300},
    {"panelSizeOpti", [](const TPreferences& p) { return double(p.panelSizeOpti); }, 300},
    {"panelSizeGoPl", [](const TPreferences& p) { return double(p.panelSizeGoPl); }, 320},
    {"panelSizeCoPl", [](const TPreferences& p) { return double(p.panelSizeCoPl); }, 380},
    {"panelSizeInfP", [](const TPreferences& p) { return double(p.panelSizeInfP); }, 300},
    {"panelSizeInfS", [](const TPreferences& p) { return double(p.panelSizeInfS); }, 300},
    {"panelSizeMovi", [](const TPreferences& p) { return double(p.panelSizeMovi); }, 200},
    {"panelSizePlan", [](const TPreferences& p) { return double(p.panelSizePlan); }, 300},
    {"panelSizeInd7", [](const TPreferences& p) { return double(p.panelSizeInd7); }, 250},
    {"panelSizeSolr", [](const TPreferences& p) { return double(p.panelSizeSolr); }, 300},
    {"panelSizeTePa", [](const TPreferences& p) { return double(p.panelSizeTePa); }, 280},
    {"panelSizeStrB", [](const TPreferences& p) { return double(p.panelSizeStrB); }, 280},
    {"panelSizeClnd", [](const TPreferences& p) { return double(p.panelSizeClnd); }, 350},
    {"reserved10108_178", [](const TPreferences& p) { return double(p.reserved10108_178); }, 0},
    {"reserved10108_180", [](const TPreferences& p) { return double(p.reserved10108_180); }, 0},
    {"useShaders", [](const TPreferences& p) { return double(p.useShaders); }, 0},
    {"allSkyImageShader", [](const TPreferences& p) { return double(p.allSkyImageShader); }, 0},
    {"skyColourShader", [](const TPreferences& p) { return double(p.skyColourShader); }, 1},
    {"distanceSpheresShader", [](const TPreferences& p) { return double(p.distanceSpheresShader); }, 1},
    {"particleShader", [](const TPreferences& p) { return double(p.particleShader); }, 0},
    {"planetShader", [](const TPreferences& p) { return double(p.planetShader); }, 1},
    {"planetNormalMaps", [](const TPreferences& p) { return double(p.planetNormalMaps); }, 0},
    {"planetSpecularMaps", [](const TPreferences& p) { return double(p.planetSpecularMaps); }, 0},
    {"planetNightLights", [](const TPreferences& p) { return double(p.planetNightLights); }, 0},
    {"planetMapperValue196", [](const TPreferences& p) { return double(p.planetMapperValue196); }, 2.5},
    {"planetMapperValue197", [](const TPreferences& p) { return double(p.planetMapperValue197); }, 0.5},
    {"allSkyImageFieldLimit", [](const TPreferences& p) { return double(p.allSkyImageFieldLimit); }, 1.0},
    {"render3DObjects", [](const TPreferences& p) { return double(p.render3DObjects); }, 0},
    {"polygonSmoothing", [](const TPreferences& p) { return double(p.polygonSmoothing); }, 0},
    {"smoothingHintNicest", [](const TPreferences& p) { return double(p.smoothingHintNicest); }, 1},
    {"planetMapperFlag105", [](const TPreferences& p) { return double(p.planetMapperFlag105); }, 1},
    {"multisampling", [](const TPreferences& p) { return double(p.multisampling); }, 0},
    {"multisampleLevel", [](const TPreferences& p) { return double(p.multisampleLevel); }, 2},
    {"batchStarDrawing", [](const TPreferences& p) { return double(p.batchStarDrawing); }, 1},
    {"downloadMissingChunks", [](const TPreferences& p) { return double(p.downloadMissingChunks); }, 0},
    {"sidePanelFlag58", [](const TPreferences& p) { return double(p.sidePanelFlag58); }, 0},
    {"inactiveFrameRateFactor", [](const TPreferences& p) { return double(p.inactiveFrameRateFactor); }, 0.2},
    {"timeRateReference", [](const TPreferences& p) { return double(p.timeRateReference); }, 0.0},
    {"swapInterval", [](const TPreferences& p) { return double(p.swapInterval); }, 0},
    {"vrPanoramaSetting", [](const TPreferences& p) { return double(p.vrPanoramaSetting); }, 2},
    {"vrObjectSetting", [](const TPreferences& p) { return double(p.vrObjectSetting); }, 2},
    {"movieCompressionFlag", [](const TPreferences& p) { return double(p.movieCompressionFlag); }, 1},
    {"vrObjectMinTilt", [](const TPreferences& p) { return double(p.vrObjectMinTilt); }, -80.0},
    {"vrObjectMaxTilt", [](const TPreferences& p) { return double(p.vrObjectMaxTilt); }, 80.0},
    {"preferenceDialogHeight", [](const TPreferences& p) { return double(p.preferenceDialogHeight); }, 470},
    {"lastEnclosureKind", [](const TPreferences& p) { return double(p.lastEnclosureKind); }, double('InfR')},
    {"openExportedFiles", [](const TPreferences& p) { return double(p.openExportedFiles); }, 1},
    {"movieFrameHeight", [](const TPreferences& p) { return double(p.movieFrameHeight); }, 240},
    {"movieFrameWidth", [](const TPreferences& p) { return double(p.movieFrameWidth); }, 400},
    {"reserved10108_115", [](const TPreferences& p) { return double(p.reserved10108_115); }, 1},
    {"newIndicatorSizeA", [](const TPreferences& p) { return double(p.newIndicatorSizeA); }, 0.08726646259971647},
    {"newIndicatorSizeB", [](const TPreferences& p) { return double(p.newIndicatorSizeB); }, 0.05235987755982989},
    {"nightViewing", [](const TPreferences& p) { return double(p.nightViewing); }, 0},
    {"nightViewingBrightness", [](const TPreferences& p) { return double(p.nightViewingBrightness); }, 0.5},
    {"restoreSkyWindowPosition", [](const TPreferences& p) { return double(p.restoreSkyWindowPosition); }, 0},
    {"fadeCrowdedLabels", [](const TPreferences& p) { return double(p.fadeCrowdedLabels); }, 1},
    {"subPixelLabels", [](const TPreferences& p) { return double(p.subPixelLabels); }, 1},
    {"showInterestingEvents", [](const TPreferences& p) { return double(p.showInterestingEvents); }, 1},
    {"eventBrowserStartupReport", [](const TPreferences& p) { return double(p.eventBrowserStartupReport); }, 1},
    {"reserved10108_167", [](const TPreferences& p) { return double(p.reserved10108_167); }, 0},
    {"eventsMoonPhases", [](const TPreferences& p) { return double(p.eventsMoonPhases); }, 1},
    {"eventsPlanetaryMoons", [](const TPreferences& p) { return double(p.eventsPlanetaryMoons); }, 1},
    {"eventsEclipses", [](const TPreferences& p) { return double(p.eventsEclipses); }, 1},
    {"eventsMeteorShowers", [](const TPreferences& p) { return double(p.eventsMeteorShowers); }, 1},
    {"eventsPlanetary", [](const TPreferences& p) { return double(p.eventsPlanetary); }, 1},
    {"eventsAppulses", [](const TPreferences& p) { return double(p.eventsAppulses); }, 1},
    {"reserved10108_149", [](const TPreferences& p) { return double(p.reserved10108_149); }, 0},
    {"slewLimitAltitudeOn", [](const TPreferences& p) { return double(p.slewLimitAltitudeOn); }, 0},
    {"slewLimitDeclinationOn", [](const TPreferences& p) { return double(p.slewLimitDeclinationOn); }, 0},
    {"drawSlewLimits", [](const TPreferences& p) { return double(p.drawSlewLimits); }, 0},
    {"slewMinAltitude", [](const TPreferences& p) { return double(p.slewMinAltitude); }, 0.0},
    {"slewMaxAltitude", [](const TPreferences& p) { return double(p.slewMaxAltitude); }, 1.5533430342749532},
    {"slewMinDeclination", [](const TPreferences& p) { return double(p.slewMinDeclination); }, -1.5533430342749532},
    {"slewMaxDeclination", [](const TPreferences& p) { return double(p.slewMaxDeclination); }, 1.5533430342749532},
    {"scopeButtonMode", [](const TPreferences& p) { return double(p.scopeButtonMode); }, 0},
    {"telescopePanelValue158", [](const TPreferences& p) { return double(p.telescopePanelValue158); }, 0},
    {"telescopePanelValue153", [](const TPreferences& p) { return double(p.telescopePanelValue153); }, 1.0},
    {"scopeNudgeUnits", [](const TPreferences& p) { return double(p.scopeNudgeUnits); }, 1},
    {"scopeButtonRateMode", [](const TPreferences& p) { return double(p.scopeButtonRateMode); }, 1},
    {"remoteServerPort", [](const TPreferences& p) { return double(p.remoteServerPort); }, 56895},
    {"renderServerPort", [](const TPreferences& p) { return double(p.renderServerPort); }, 56896},
    {"tcpConnectionCount", [](const TPreferences& p) { return double(p.tcpConnectionCount); }, 5},
    {"tcpConnectTimeout", [](const TPreferences& p) { return double(p.tcpConnectTimeout); }, 5000},
    {"domeMessageLimit", [](const TPreferences& p) { return double(p.domeMessageLimit); }, 64 * 1024 * 1024},
    {"domeMessageDeadline", [](const TPreferences& p) { return double(p.domeMessageDeadline); }, 30},
    {"domeIdleTimeout", [](const TPreferences& p) { return double(p.domeIdleTimeout); }, 600},
    {"liveRenderCommunication", [](const TPreferences& p) { return double(p.liveRenderCommunication); }, 0},
    {"reserved10108_106", [](const TPreferences& p) { return double(p.reserved10108_106); }, 0},
    {"reserved10108_107", [](const TPreferences& p) { return double(p.reserved10108_107); }, 0},
    {"reserved10108_108", [](const TPreferences& p) { return double(p.reserved10108_108); }, 0},
    {"reserved10108_109", [](const TPreferences& p) { return double(p.reserved10108_109); }, 0},
    {"reserved10108_110", [](const TPreferences& p) { return double(p.reserved10108_110); }, 0},
    {"reserved10108_111", [](const TPreferences& p) { return double(p.reserved10108_111); }, 0},
    {"tcpLogging", [](const TPreferences& p) { return double(p.tcpLogging); }, 0},
    {"threadedMoviePlayback", [](const TPreferences& p) { return double(p.threadedMoviePlayback); }, 0},
    {"transitionDuration", [](const TPreferences& p) { return double(p.transitionDuration); }, 1.0},
    {"lineWidthScale", [](const TPreferences& p) { return double(p.lineWidthScale); }, 1.0},
    {"sphericalScreen", [](const TPreferences& p) { return double(p.sphericalScreen); }, 0},
    {"domeLabelFlag92", [](const TPreferences& p) { return double(p.domeLabelFlag92); }, 0},
    {"alternateStartProjection", [](const TPreferences& p) { return double(p.alternateStartProjection); }, 0},
    {"fisheyeValue114", [](const TPreferences& p) { return double(p.fisheyeValue114); }, 0.5},
    {"geocentreValue117", [](const TPreferences& p) { return double(p.geocentreValue117); }, 0.2},
    {"starballSidereal", [](const TPreferences& p) { return double(p.starballSidereal); }, 1},
    {"starballSolar", [](const TPreferences& p) { return double(p.starballSolar); }, 0},
    {"starballAnnualRate", [](const TPreferences& p) { return double(p.starballAnnualRate); }, 0.0},
    {"starballDailyRate", [](const TPreferences& p) { return double(p.starballDailyRate); }, 0.0},
    {"starballLatitudeRate", [](const TPreferences& p) { return double(p.starballLatitudeRate); }, 0.0},
    {"starballHeadingRate", [](const TPreferences& p) { return double(p.starballHeadingRate); }, 0.0},
    {"starballPrecessionRate", [](const TPreferences& p) { return double(p.starballPrecessionRate); }, 0.0},
    {"showHUD", [](const TPreferences& p) { return double(p.showHUD); }, 0},
    {"domeHUDText", [](const TPreferences& p) { return double(p.domeHUDText); }, 1},
    {"interfaceStyle", [](const TPreferences& p) { return double(p.interfaceStyle); }, 2},
};


// The list as the preference files hold it: written to text and read back.
std::unique_ptr<TValueList> ThroughText(TValueList& list) {
  // Going through text matters because a list in memory could hand back values that its written
  // form has lost, such as digits of a double or characters of a string.
  TFastHandleStream out(4096);
  list.WriteSelf(out, 32767, 0);
  // Sized before reading, since ReadBlock fills existing storage and does not make the string
  // grow.
  std::string text(static_cast<size_t>(out.GetLength()), '\0');
  // Writing has left the marker behind the last byte, so without going back to the start the read
  // below would not begin at the text.
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(text.data(), out.GetLength());
  // The stream works on the memory of the local string, so the string must stay alive and
  // unchanged while the list is being read.
  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  // The list is read from the stream in the constructor. Both the stream and its text end with
  // this function, so the returned list must stand on its own. The caller owns it; the tests
  // dereference it within one statement, which keeps it alive just long enough for
  // ReadFromValueList.
  return std::make_unique<TValueList>(&in, true, nullptr, true);
}

// Stands in for the application and writes down each request as a short string, so that one vector
// comparison checks which calls came, with which arguments and in which order. It carries nothing
// out: in particular it never changes nightViewing in the record, and a test that needs that must
// set it itself.
class RecordingHost : public TPreferencesHost {
 public:
  void TurnNightViewingOn() override { calls.push_back("night on"); }
  // The two wordings keep the argument visible in the record of calls; a reading without the night
  // viewing key is expected to give the immediate form.
  void TurnNightViewingOff(bool immediately) override {
    calls.push_back(immediately ? "night off at once" : "night off");
  }
  // std::to_string prints six decimals, so 0.25 is recorded as "brightness 0.250000" and expected
  // strings must be spelled that way.
  void SetBrightness(double brightness) override { calls.push_back("brightness " + std::to_string(brightness)); }
  // The argument is part of the text because the tests tell a stored rate alone apart from one
  // that comes with its switch.
  void SetFrameRate(bool changed) override { calls.push_back(changed ? "frame rate changed" : "frame rate"); }
  void SetSwapInterval(SInt32 interval) override { calls.push_back("swap " + std::to_string(interval)); }
  // Null until a test supplies a list, which stands for an application without a server list.
  TValueList* GetServerPreferenceList() override { return server; }
  const TPreferences* GetApplicationPreferences() override { return application; }

  // In order of arrival. A test that reads twice with the same host has to clear it in between, or
  // the second comparison would still contain the first calls.
  std::vector<std::string> calls;
  // Borrowed from the test, which keeps the list alive for as long as this host is in use.
  TValueList* server = nullptr;
  // Also borrowed. It is separate from the record being written, so a test can give the two
  // different values and see which one was used.
  const TPreferences* application = nullptr;
};

// Counts a single kind of message and ignores the rest, so other broadcasts from a record cannot
// disturb the numbers the copy tests expect.
class Counter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == TPreferences::kAllowMaxZoomOutMessage) ++count;
  }
  int count = 0;
};

// Fixes the global state that factory values and reading can see: the screens, the memory size,
// the host and the default indicator colours. Tests can then run in any order and on any machine
// with the same expected numbers.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rectangle is in the order top, left, bottom, right, so this is one screen 1920 wide and
    // 1080 high. The window rectangle used in the round trip lies wholly inside it.
    SetScreenDevices({GDevice{{0, 0, 1080, 1920}}});
    // Must come before the assignment below, otherwise the real size would be lost and TearDown
    // would restore the test value.
    fSavedMemory = gPhysicalBytesOfRAM;
    // Far above the 100000000 bytes at which the factory frame rate becomes 60, so the result does
    // not depend on the memory of the machine that runs the tests.
    gPhysicalBytesOfRAM = 0x7FFFFFFF;
    // The edition most tests use. Its answers are the ones behind kFactory; tests about other
    // editions create their own profile next to it.
    fCobalt = MakeEditionProfile('p');
  }
  void TearDown() override {
    // Hosts are local variables of the test bodies and are already gone here, so the static
    // pointer must be cleared before another test reads or writes a record.
    TPreferences::SetHost(nullptr);
    gPhysicalBytesOfRAM = fSavedMemory;
    // The default indicator colours are statics of TEquipment and not part of a record. The round
    // trip changes one of them, and it would otherwise leak into later tests.
    TEquipment::SetFactoryIndicatorColours();
    // Takes away the screen that SetUp put in.
    SetScreenDevices({});
  }

  // The size found before the test, valid from SetUp to TearDown.
  UInt32 fSavedMemory = 0;
  // Owned by the fixture and made anew for each test, so a test can pass it by reference without
  // regard to its lifetime.
  std::unique_ptr<TProduct> fCobalt;
};

}  // namespace

// Checks a record filled for the fixture's edition, first against the table and then field by
// field where a number cannot express the value or where it is derived from something else.
TEST_F(PreferencesTest, FactoryValuesOfEveryField) {
  TPreferences p;
  p.SetFactoryValues(*fCobalt);
  // EXPECT and not ASSERT, so one wrong value does not hide the others; the name identifies each
  // failure.
  for (const Factory& f : kFactory) EXPECT_EQ(f.value(p), f.expected) << f.name;

  // Values that are not plain constants.
  EXPECT_EQ(p.guideColour.red, 0xDDDD);
  EXPECT_EQ(p.guideColour.green, 0);
  EXPECT_EQ(p.guideColour.blue, 0);
  // The unit is a fraction of a day: 1 / 1440 is 0.000694444…, and with the multiplier of 3 below
  // the factory time step comes to three minutes.
  EXPECT_EQ(p.timeStep.fUnitValue, 0.0006944444444444445);  // one minute
  EXPECT_EQ(p.timeStep.fMultiplier, 3.0);
  // The unit name comes from a string resource, so the test looks up the same entry instead of
  // spelling out the word, which keeps it independent of the text in that list.
  EXPECT_EQ(Text(p.timeStep.fUnitName), Text(LStr255(10021, 7)));
  EXPECT_EQ(p.astronomyKnowledgeLevel, 20);  // from the edition
  // This and the player type below depend on the edition too; the next test shows the other
  // answers, true and 1.
  EXPECT_FALSE(p.useSpecificFrameRate);
  EXPECT_EQ(p.moviePlayerType, 3);
  // The upper of the two rates, because SetUp has set the memory size far above the limit.
  EXPECT_EQ(p.frameRate, 60.0);
  EXPECT_FALSE(p.allowMaxZoomOut);
  // Both document names are looked up in string list 5000 for the same reason as the unit name
  // above.
  EXPECT_EQ(Text(p.documentName68), Text(LStr255(5000, 8)));
  EXPECT_EQ(Text(p.documentName78), Text(LStr255(5000, 12)));
  EXPECT_EQ(Text(p.starImageSet), "Standard");
  EXPECT_EQ(Text(p.remoteServerHost), "localhost");
  EXPECT_EQ(Text(p.domeBindAddress), "0.0.0.0");
  // The loop runs over addresses, so the strings of the record itself are examined and none is
  // copied. An empty string is the factory state here, shown by its length of 0.
  for (const LStr255* empty : {&p.printPaneEquipment1, &p.printPaneEquipment2, &p.printPaneEquipment3,
                               &p.reservedText150, &p.reservedText151}) {
    EXPECT_EQ(empty->Length(), 0);
  }
  // These colours are statics shared by the whole program, so they are checked on TEquipment and
  // not on p.
  EXPECT_EQ(TEquipment::sDefaultCCDIndicatorColour.green, 0x81B6);
  EXPECT_EQ(TEquipment::sDefaultBinocularsIndicatorColour.red, 0x96B0);
  // No window rectangle has been stored yet at this point, and an empty one says so.
  EXPECT_TRUE(p.skyWindowPosition.IsEmpty());
}

// The same call must give different values for different editions, and a second call on the same
// record must replace the answers of the first.
TEST_F(PreferencesTest, EditionAnswersEnterTheFactoryValues) {
  TPreferences p;
  // The profile is a temporary that lives until the end of this statement, so it may only be used
  // during the call.
  p.SetFactoryValues(*MakeEditionProfile('s'));  // a render machine
  EXPECT_TRUE(p.useSpecificFrameRate);
  EXPECT_EQ(p.moviePlayerType, 1);
  EXPECT_EQ(p.astronomyKnowledgeLevel, 20);
  // Reuses the record that already holds 20, so the 10 below proves that the level was written
  // again and not just left from a default.
  p.SetFactoryValues(*MakeEditionProfile('k'));
  EXPECT_EQ(p.astronomyKnowledgeLevel, 10);
}

// Checks the limit from both sides: 99999999 bytes still give 10 frames, 100000000 already give
// 60. A size of 0 gives 60 as well, while 1 gives 10, so zero is not treated as a very small
// memory.
TEST_F(PreferencesTest, FactoryFrameRateFollowsTheMemorySize) {
  struct Case {
    UInt32 bytes;
    double rate;
  };
  constexpr Case kCases[] = {{64000000, 10.0}, {1, 10.0}, {99999999, 10.0}, {100000000, 60.0}, {0, 60.0}};
  for (const Case& c : kCases) {
    // Must be set before SetFactoryValues, which is where the size is looked at. The loop does not
    // restore it, because TearDown does so for all cases together.
    gPhysicalBytesOfRAM = c.bytes;
    // A new record for each case, so a rate left from the previous one cannot make a check pass.
    TPreferences p;
    p.SetFactoryValues(*fCobalt);
    EXPECT_EQ(p.frameRate, c.rate) << c.bytes;
  }
}

// The column list and the generator's own values follow the same condition. An edition with the
// advanced features gets 17 columns and reset values; one without them gets an empty list, and its
// values stay as they were.
TEST_F(PreferencesTest, EphemerisGeneratorFactoryNeedsTheAdvancedFeatures) {
  TChooserAtomList columns;
  TPreferences::FillFactoryEphemerisColumns(columns, *fCobalt);
  // ASSERT because the lines below take the first and last element, which an empty list does not
  // have.
  ASSERT_EQ(columns.size(), 17u);
  // The first and last column stand for the order and for the two choices: the list starts with a
  // chosen column and ends with one that is not chosen.
  EXPECT_EQ(columns.front()->GetType(), 6705u);
  EXPECT_TRUE(columns.front()->IsChosen());
  EXPECT_EQ(columns.back()->GetType(), 2911u);
  EXPECT_FALSE(columns.back()->IsChosen());

  const auto amberline = MakeEditionProfile('y');
  // The list still holds the 17 columns from above. That it is empty afterwards shows that filling
  // starts by clearing and does not append.
  TPreferences::FillFactoryEphemerisColumns(columns, *amberline);
  EXPECT_TRUE(columns.empty());
  TPreferences p;
  // Deliberately unlike the factory values false and 0.0, since otherwise a record left alone
  // could not be told from one that was reset.
  p.ephemerisFlag130 = true;
  p.ephemerisValue157 = 7.0;
  p.SetFactoryValues(*amberline);
  EXPECT_TRUE(p.ephemerisFlag130);  // left alone without the advanced features
  EXPECT_EQ(p.ephemerisValue157, 7.0);
  // The same record again, now with an edition that has the features, so the two values that
  // survived above must go back to false and 0.0.
  p.SetFactoryValues(*fCobalt);
  EXPECT_FALSE(p.ephemerisFlag130);
  EXPECT_EQ(p.ephemerisValue157, 0.0);
}

// Fills a record with values unlike the factory ones, writes both lists, reads them back through
// text into a fresh factory record and compares. A field that is not written, not read or stored
// under another field's key keeps a wrong value and shows up by name.
TEST_F(PreferencesTest, EveryStoredFieldSurvivesWritingAndReading) {
  TPreferences written;
  written.SetFactoryValues(*fCobalt);
  // Shared by all the loops below, so each number and text is different and two exchanged keys
  // cannot cancel out. With the present tables the doubles get 1 to 47, the 32-bit integers 48 to
  // 86 and the 16-bit ones 87 to 113.
  int k = 0;
  // Inverting the factory value guarantees a difference from the record that reads; a fixed true
  // would prove nothing for switches that start out true.
  for (const auto& f : kBools) written.*f.field = !(written.*f.field);
  // Gives 1001.25 to 1047.25. A quarter is exact in binary and short in decimal, so the value must
  // come back from text bit for bit and EXPECT_EQ is justified.
  for (const auto& f : kDoubles) written.*f.field = 1000.25 + ++k;
  for (const auto& f : kInt32s) written.*f.field = 5000 + ++k;
  // Gives 187 to 213, well inside 16 bits; the cast only makes the narrowing explicit.
  for (const auto& f : kInt16s) written.*f.field = SInt16(100 + ++k);
  for (const auto& f : kUInt8s) written.*f.field = UInt8(++k);
  // Gives 135 to 139 at present. Since defaultTool keeps just the low byte of what is stored,
  // values above 255 would not come back.
  for (const auto& f : kBytes) written.*f.field = UInt8(20 + ++k);  // not 2 or 9, which defaultTool turns
  // The temporary string lives until the end of the statement, long enough for the assignment to
  // take its characters. The texts run from "text 120" to "text 131".
  for (const auto& f : kStrings) written.*f.field = ("text " + std::to_string(++k)).c_str();
  // The three components differ from one another, so an exchange of red and blue would be noticed.
  for (const auto& f : kColours) written.*f.field = RGBColor{UInt16(++k), 200, 300};
  written.timeStep.SetRealtime(5000.0);  // five thousand times the clock
  // In the order top, left, bottom, right: the window is 300 high and 600 wide. The bottom of 400
  // is looked for again after reading.
  written.skyWindowPosition.fRect = QDRect(100, 50, 400, 650);
  written.skyWindowPosition.fSaved = true;
  // Not a field of the record, yet it travels in the same list, so it has to be set before the
  // list is written.
  TEquipment::sDefaultUserIndicatorColour = RGBColor{1, 2, 3};

  // Two lists, because the layout values are kept apart from the other preferences and each of the
  // two write methods serves one of them.
  TValueList main(false, 2), layout(false, 2);
  written.WriteToValueList(main);
  written.WriteLayoutToValueList(layout);
  // Tests both directions at once: a layout field must be missing from the main list and any other
  // must be there. sidePanelWidth, for instance, is marked true, so FindPair has to return null
  // for its key.
  for (const auto& f : kInt16s) EXPECT_EQ(main.FindPair(LStr255(f.list, f.index)) != nullptr, !f.layout) << f.name;
  for (const auto& f : kBools) EXPECT_EQ(main.FindPair(LStr255(f.list, f.index)) != nullptr, !f.layout) << f.name;

  // Wipes out the colour set above. Without this the static would still hold 1, 2, 3 and the last
  // check would pass even if reading did nothing.
  TEquipment::SetFactoryIndicatorColours();
  TPreferences read;
  // Gives the reader the values that the loops above moved away from, so a field that matches the
  // written record must have come from a list.
  read.SetFactoryValues(*fCobalt);
  // The layout list first: reading a list without the delta-T mode or night viewing resets them.
  read.ReadFromValueList(*ThroughText(layout));
  // Read second, it has the last word on night viewing and the delta-T mode, which are true and
  // 138 in the written record. Read first, its values would be reset to off and 0 by the layout
  // list.
  read.ReadFromValueList(*ThroughText(main));
  // Compared with the written record and not with constants, so the tables need no expected
  // values. nightViewing can be among them because no host is set and reading then stores the
  // switch directly.
  for (const auto& f : kBools) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kDoubles) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kInt32s) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kInt16s) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kUInt8s) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kBytes) EXPECT_EQ(read.*f.field, written.*f.field) << f.name;
  for (const auto& f : kStrings) EXPECT_EQ(Text(read.*f.field), Text(written.*f.field)) << f.name;
  for (const auto& f : kColours) {
    EXPECT_EQ((read.*f.field).red, (written.*f.field).red) << f.name;
    EXPECT_EQ((read.*f.field).blue, (written.*f.field).blue) << f.name;
  }
  // IsEqual covers the amount of the step; the realtime flag is checked on its own below.
  EXPECT_TRUE(read.timeStep.IsEqual(written.timeStep));
  EXPECT_TRUE(read.timeStep.fRealtime);
  EXPECT_TRUE(read.skyWindowPosition.fSaved);
  EXPECT_EQ(read.skyWindowPosition.fRect.bottom, 400);
  // Can only have come from the main list, since the factory colours were restored before reading.
  EXPECT_EQ(TEquipment::sDefaultUserIndicatorColour.green, 2);
}

// Writes two changed layout values with the main method alone. After reading, both must still have
// what SetFactoryValues gave, so the ordinary preferences cannot move panels or dividers.
TEST_F(PreferencesTest, LayoutValuesComeBackOnlyThroughTheLayoutList) {
  TPreferences written;
  written.SetFactoryValues(*fCobalt);
  // Unlike the factory 300, so that a value slipping through would be seen.
  written.panelSizeFind = 123;
  written.dividerOne = 45;
  TValueList main(false, 2);
  written.WriteToValueList(main);
  TPreferences read;
  read.SetFactoryValues(*fCobalt);
  // Read straight from memory this time, because the question is which keys are in the list and
  // not how they look as text.
  read.ReadFromValueList(main);
  EXPECT_EQ(read.panelSizeFind, 300);
  EXPECT_EQ(read.dividerOne, 0);
}

// A key that is not in the list leaves its field alone, with two exceptions: the delta-T mode
// falls back to 0 and night viewing is turned off.
TEST_F(PreferencesTest, ReadingAnEmptyListChangesOnlyTheDeltaTModeAndNightViewing) {
  RecordingHost host;
  TPreferences::SetHost(&host);
  TPreferences p;
  p.SetFactoryValues(*fCobalt);
  // These three differ from the factory values 0, 9 and 60, so a reset can be told from a value
  // that was kept.
  p.deltaTMode = 2;
  p.defaultTool = 5;
  p.frameRate = 33.0;
  TValueList empty(false, 2);
  p.ReadFromValueList(empty);
  EXPECT_EQ(p.deltaTMode, 0);
  EXPECT_EQ(p.defaultTool, 5);
  EXPECT_EQ(p.frameRate, 33.0);
  // Comparing the whole vector also proves what did not happen, which separate checks for single
  // calls would miss.
  EXPECT_EQ(host.calls, std::vector<std::string>{"night off at once"});  // no frame rate, no swap interval
}

// Follows the calls that reading makes to the host. They come in a fixed order: night viewing,
// brightness, frame rate, swap interval. The second reading adds the conditions that were missing
// in the first.
TEST_F(PreferencesTest, SideEffectsOfReading) {
  RecordingHost host;
  TPreferences::SetHost(&host);
  TPreferences p;
  p.SetFactoryValues(*fCobalt);
  TValueList list(false, 2);
  // The keys are given by list and index here. 10108 with 112, 64, 49 and 188 are those of
  // nightViewing, nightViewingBrightness, frameRate and swapInterval in the tables above.
  list.SetBoolean(10108, 112, true, false);       // night viewing
  list.SetDouble(10108, 64, 0.25, 1, 18, false);  // its brightness
  list.SetDouble(10108, 49, 30.0, 1, 18, false);  // a frame rate without its switch
  list.SetInt32(10108, 188, 1, false);            // swap interval
  p.ReadFromValueList(list);
  // The stored brightness of 0.25 causes no call: the recording host only notes the request, so
  // nightViewing in the record is still false when the brightness is read. The rate moved from 60
  // to 30, yet the host is told false because the list has no switch.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"night on", "frame rate", "swap 1"}));  // brightness only while night is on
  EXPECT_EQ(p.frameRate, 30.0);

  // Otherwise the three calls of the first reading would stand in front of those compared next.
  host.calls.clear();
  p.nightViewing = true;  // the host turned it on
  // Adds the key of useSpecificFrameRate to the same list. The rate stays at 30, so the change
  // reported to the host below is due to the switch and not to the number.
  list.SetBoolean(10108, 47, true, false);
  p.ReadFromValueList(list);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"night on", "brightness 0.250000", "frame rate changed", "swap 1"}));
}

// With a host, turning night viewing on or off is the host's business. Without one the record
// takes the stored switch itself, and an absent key counts as off.
TEST_F(PreferencesTest, WithoutAHostNightViewingIsTheStoredSwitch) {
  TPreferences p;
  p.SetFactoryValues(*fCobalt);
  TValueList list(false, 2);
  list.SetBoolean(10108, 112, true, false);
  p.ReadFromValueList(list);
  EXPECT_TRUE(p.nightViewing);
  TValueList empty(false, 2);
  // The record has true from the first reading, so this shows a real change back and not just the
  // starting value.
  p.ReadFromValueList(empty);
  EXPECT_FALSE(p.nightViewing);
}

// The tool is stored as a 32-bit integer but kept as a byte. A stored 2 becomes 9, while 0x10A,
// which is 266, loses its upper bits and becomes 0x0A, that is 10.
TEST_F(PreferencesTest, DefaultToolTwoReadsAsNineAndOthersKeepTheirLowByte) {
  struct Case {
    SInt32 stored;
    UInt8 read;
  };
  constexpr Case kCases[] = {{2, 9}, {9, 9}, {4, 4}, {0x10A, 10}};
  for (const Case& c : kCases) {
    // Needs no factory values, because the list holds the key in each case and the field is
    // therefore set by the reading itself.
    TPreferences p;
    TValueList list(false, 2);
    list.SetInt32(10070, 8, c.stored, false);
    p.ReadFromValueList(list);
    EXPECT_EQ(p.defaultTool, c.read) << c.stored;
  }
}

// Images made from a star set stay usable as long as the name does not change. Reading the name
// already in force must leave the flag alone; a different name must clear it.
TEST_F(PreferencesTest, SameStarImageSetKeepsTheStarImages) {
  TPreferences p;
  p.SetFactoryValues(*fCobalt);
  TValueList list(false, 2);
  // The same name that SetFactoryValues gave the record, so this reading brings no change.
  list.Set(10108, 72, LStr255("Standard"), false);
  // Raised by hand, since no images are loaded in this test; the flag is a static and only its
  // fate during reading matters here.
  TOpenGLDrawer::sCanImageStars = true;
  p.ReadFromValueList(list);
  EXPECT_TRUE(TOpenGLDrawer::sCanImageStars);
  // Replaces the value under the same key, so the next reading finds a name that differs from the
  // record's.
  list.Set(10108, 72, LStr255("Crisp"), false);
  p.ReadFromValueList(list);
  EXPECT_FALSE(TOpenGLDrawer::sCanImageStars);  // dumped, to be loaded again from the new set
  EXPECT_EQ(Text(p.starImageSet), "Crisp");
}

// Each column's choice is stored under a key of its own, made of a common prefix and the number of
// the atom's type. It therefore belongs to the type and does not depend on the position in the
// list.
TEST_F(PreferencesTest, EphemerisColumnsTravelUnderTheirAtomTypes) {
  TChooserAtomList columns;
  TPreferences::FillFactoryEphemerisColumns(columns, *fCobalt);
  TPreferences p;
  // The record only points to the list, which stays with the test. Reading and writing go through
  // this pointer to the atoms themselves.
  p.ephemerisColumns = &columns;
  TValueList list(false, 2);
  p.WriteToValueList(list);
  // The prefix from the string list followed by the type in decimal digits, here that of the first
  // factory column.
  LStr255 key(10108, 132);
  key.Append("6705");
  unsigned char selected = 0;
  // ASSERT, because without the key the variable would just keep its starting value of 0 and the
  // next check would report the wrong cause.
  ASSERT_TRUE(list.GetBoolean(key, selected));
  EXPECT_TRUE(selected);

  // The column was chosen before, so false is the value that shows the reading had an effect.
  list.SetBoolean(key, false, false);
  p.ReadFromValueList(list);
  // Looked up in the test's own list, which proves that reading changed the atom behind the
  // pointer and not a private copy.
  EXPECT_FALSE(columns.front()->IsChosen());

  // Without columns no per-column key is written.
  TChooserAtomList none;
  p.ephemerisColumns = &none;
  TValueList bare(false, 2);
  p.WriteToValueList(bare);
  // A list created for this check, since the first one still holds the key from the earlier write.
  EXPECT_EQ(bare.FindPair(key), nullptr);
}

// Works on a copy and assigns it back, as one would to edit preferences and accept them. Pointers
// and listeners go along both ways, nothing is freed when the copy ends, and a listener is never
// entered twice.
TEST_F(PreferencesTest, CopyKeepsTheListsAndTheListeners) {
  // Declared before the records and so destroyed after them; the listener outlives both.
  Counter listener;
  TPreferences live;
  live.AddListener(&listener);
  TValueList layout(false, 2);
  TChooserAtomList columns;
  live.layoutList = &layout;
  live.ephemerisColumns = &columns;
  live.zoomRate = 0.5;
  {
    TPreferences copy;
    // Plain assignment onto an existing record, which takes over the addresses of the two lists
    // and not their contents.
    copy = live;
    EXPECT_EQ(copy.layoutList, &layout);
    EXPECT_EQ(copy.ephemerisColumns, &columns);
    EXPECT_EQ(copy.zoomRate, 0.5);
    // Sent by the copy, and still it reaches the listener that was added to the live record alone.
    copy.SetAllowMaxZoomOut(true);
    EXPECT_EQ(listener.count, 1);
    // The listener is now known on both sides. Assigning back must not add it a second time, or
    // the count at the end would be 3 instead of 2.
    live = copy;
    EXPECT_TRUE(live.allowMaxZoomOut);
  }  // the copy frees no list and leaves the listener with the live record
  // The copy is gone by now, so this message shows that its destructor did not take the listener
  // away from the live record.
  live.SetAllowMaxZoomOut(false);
  EXPECT_EQ(listener.count, 2);
  // Also a sign that the list is still alive after the copy has ended and that copying has written
  // nothing into it.
  EXPECT_EQ(layout.GetNumberOfEntries(), 0);
}

// Writing a record also brings the gaze up to date in the host's server list, but with the values
// of the application's record. The working record here has 200 and the application's has 90, so
// the origin of each number is plain.
TEST_F(PreferencesTest, ServerListGetsTheApplicationsOwnGaze) {
  RecordingHost host;
  TPreferences application;
  application.defaultGazeAzimuth = 90.0;
  application.defaultGazeAltitude = 10.0;
  TValueList server(false, 2);
  // Both pointers must be set before WriteToValueList, which asks the host for them while it
  // writes.
  host.server = &server;
  host.application = &application;
  TPreferences::SetHost(&host);

  TPreferences working;
  // Only the azimuth is set apart; one differing value is enough to tell the two records from each
  // other.
  working.defaultGazeAzimuth = 200.0;
  TValueList list(false, 2);
  working.WriteToValueList(list);
  double azimuth = 0, altitude = 0;
  // ASSERT, because a missing key would leave 0 in the variable and make the comparison below
  // misleading. The same variable is used again for the other list further down.
  ASSERT_TRUE(server.GetDouble(10070, 4, azimuth));
  ASSERT_TRUE(server.GetDouble(10070, 39, altitude));
  EXPECT_EQ(azimuth, 90.0);
  EXPECT_EQ(altitude, 10.0);
  EXPECT_FALSE(server.fRecording);  // raised for the two writes only
  // The list that was passed in still gets the working record's own 200, so the application's
  // values go to the server list only.
  ASSERT_TRUE(list.GetDouble(10070, 4, azimuth));
  EXPECT_EQ(azimuth, 200.0);
}

// A listener may go away while several records know it. Its destruction must remove it from the
// copy as well as from the record it was first added to.
TEST_F(PreferencesTest, CopyForgetsAListenerThatGoes) {
  TPreferences live, copy;
  // On the heap, so the test can end its life in the middle while both records are still there.
  auto listener = std::make_unique<Counter>();
  // Kept only as an address to ask for. After the reset it must not be dereferenced, which
  // HasListener can avoid by comparing pointers.
  const LListener* gone = listener.get();
  live.AddListener(listener.get());
  copy = live;
  // Makes sure the copy really had the listener; without this the later false would prove nothing.
  EXPECT_TRUE(copy.HasListener(gone));
  listener.reset();  // it leaves both records
  EXPECT_FALSE(copy.HasListener(gone));
  EXPECT_FALSE(live.HasListener(gone));
  copy.SetAllowMaxZoomOut(true);  // reaches no deleted listener
}
