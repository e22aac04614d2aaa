/*
 * Fills the preference record with factory values, reads it from a value list, writes it back and
 * copies it together with its listeners. Plain fields travel through tables that pair a member
 * pointer with a string-list key, and the read and write loops walk the same tables; fields with
 * side effects are handled by hand. Reading also reaches beyond the record, into the equipment
 * colours, the star images, the compression settings, the home location and the host. The host is
 * optional and is tested for null before it is called. Factory values and ephemeris columns belong
 * in place before a list is read, since absent keys leave many fields alone.
 */
#include "app/TPreferences.h"

#include <algorithm>
#include <vector>

#include "panels/preferences/PreferenceKeys.h"
#include "selection/TChooserAtom.h"
#include "equipment/TEquipment.h"
#include "app/TPreferencesHost.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TPlanetLocation.h"
#include "presentation/QuickTimeVRObject.h"
#include "presentation/UCompression.h"
#include "render/TStarDrawer.h"

namespace {

// A stored field and its key (string list, item).
template <typename T>
struct Key {
  // Pointer to a member, not to data: it names the field in every record, and `this->*key.field`
  // picks out the one in the record at hand. T has to be the field's exact type, so a field whose
  // stored form differs needs a table of its own, as kByteKeys shows.
  T TPreferencesFields::*field;
  SInt16 list, index;
};

// A row here is enough to have a flag both read and written, because ReadFromValueList and
// WriteToValueList walk the same table. The list and index pair is the flag's identity in saved
// preferences: changing it cuts the flag off from values already stored, and reusing another row's
// pair makes two fields share one value. Row order does not matter as long as the pairs differ.
constexpr Key<bool> kBoolKeys[] = {
    {&TPreferencesFields::reserved10070_41, 10070, 41},
    {&TPreferencesFields::extraDrawingInMode2, 10070, 44},
    {&TPreferencesFields::askToSaveChanges, 10070, 45},
    {&TPreferencesFields::reserved10070_47, 10070, 47},
    {&TPreferencesFields::panToFoundObject, 10070, 48},
    {&TPreferencesFields::reserved10070_2, 10070, 2},
    {&TPreferencesFields::reserved10070_3, 10070, 3},
    {&TPreferencesFields::showScrollBars, 10070, 6},
    {&TPreferencesFields::constrainGazeToHorizon, 10108, 34},
    {&TPreferencesFields::reserved10070_82, 10070, 82},
    {&TPreferencesFields::labelExtraWidth, 10070, 24},
    {&TPreferencesFields::useDefaultOptionFile, 10108, 94},
    {&TPreferencesFields::fadeLayers, 10108, 113},
    {&TPreferencesFields::reserved10070_30, 10070, 30},
    {&TPreferencesFields::reserved10070_31, 10070, 31},
    {&TPreferencesFields::reserved10070_32, 10070, 32},
    {&TPreferencesFields::continuousTracking, 10070, 34},
    {&TPreferencesFields::automaticTimeZone, 10108, 103},
    {&TPreferencesFields::twentyFourHourClock, 10108, 187},
    {&TPreferencesFields::showHelpTags, 10070, 36},
    {&TPreferencesFields::reserved10070_63, 10070, 63},
    {&TPreferencesFields::reserved10070_64, 10070, 64},
    {&TPreferencesFields::distancesInParsecs, 10070, 65},
    {&TPreferencesFields::animateLocationSetting, 10070, 66},
    {&TPreferencesFields::locationChangeFlagB, 10070, 71},
    {&TPreferencesFields::locationChangeFlagC, 10070, 80},
    {&TPreferencesFields::reserved10108_6, 10108, 6},
    {&TPreferencesFields::animateLocationChanges, 10108, 184},
    {&TPreferencesFields::onePanePrinting, 10070, 83},
    {&TPreferencesFields::printFullSky, 10070, 84},
    {&TPreferencesFields::printWithPreset, 10070, 69},
    {&TPreferencesFields::printLegend, 10070, 85},
    {&TPreferencesFields::limitCommandsToNearLocations, 10108, 5},
    {&TPreferencesFields::reserved10108_8, 10108, 8},
    {&TPreferencesFields::reserved10108_9, 10108, 9},
    {&TPreferencesFields::reserved10108_15, 10108, 15},
    {&TPreferencesFields::reserved10108_16, 10108, 16},
    {&TPreferencesFields::reserved10108_17, 10108, 17},
    {&TPreferencesFields::reserved10108_18, 10108, 18},
    {&TPreferencesFields::reserved10108_19, 10108, 19},
    {&TPreferencesFields::reserved10108_20, 10108, 20},
    {&TPreferencesFields::environmentFlag29, 10108, 29},
    {&TPreferencesFields::labelsOnLines, 10108, 33},
    {&TPreferencesFields::imageFlag35, 10108, 35},
    {&TPreferencesFields::imageFlag36, 10108, 36},
    {&TPreferencesFields::reserved10108_37, 10108, 37},
    {&TPreferencesFields::ephemerisFlag130, 10108, 130},
    {&TPreferencesFields::ephemerisFlag131, 10108, 131},
    {&TPreferencesFields::useShaders, 10108, 156},
    {&TPreferencesFields::allSkyImageShader, 10108, 165},
    {&TPreferencesFields::skyColourShader, 10108, 189},
    {&TPreferencesFields::distanceSpheresShader, 10108, 190},
    {&TPreferencesFields::particleShader, 10108, 191},
    {&TPreferencesFields::planetShader, 10108, 192},
    {&TPreferencesFields::planetNormalMaps, 10108, 193},
    {&TPreferencesFields::planetSpecularMaps, 10108, 194},
    {&TPreferencesFields::planetNightLights, 10108, 195},
    {&TPreferencesFields::render3DObjects, 10108, 183},
    {&TPreferencesFields::polygonSmoothing, 10108, 160},
    {&TPreferencesFields::smoothingHintNicest, 10108, 63},
    {&TPreferencesFields::planetMapperFlag105, 10108, 105},
    {&TPreferencesFields::multisampling, 10108, 168},
    {&TPreferencesFields::batchStarDrawing, 10108, 179},
    {&TPreferencesFields::downloadMissingChunks, 10108, 48},
    {&TPreferencesFields::sidePanelFlag58, 10108, 58},
    {&TPreferencesFields::movieCompressionFlag, 10108, 97},
    {&TPreferencesFields::openExportedFiles, 10108, 67},
    {&TPreferencesFields::reserved10108_115, 10108, 115},
    {&TPreferencesFields::restoreSkyWindowPosition, 10088, 2},
    {&TPreferencesFields::fadeCrowdedLabels, 10108, 65},
    {&TPreferencesFields::subPixelLabels, 10108, 66},
    {&TPreferencesFields::showInterestingEvents, 10108, 164},
    {&TPreferencesFields::eventBrowserStartupReport, 10108, 166},
    {&TPreferencesFields::reserved10108_167, 10108, 167},
    {&TPreferencesFields::eventsMoonPhases, 10108, 172},
    {&TPreferencesFields::eventsPlanetaryMoons, 10108, 173},
    {&TPreferencesFields::eventsEclipses, 10108, 174},
    {&TPreferencesFields::eventsMeteorShowers, 10108, 175},
    {&TPreferencesFields::eventsPlanetary, 10108, 176},
    {&TPreferencesFields::eventsAppulses, 10108, 177},
    {&TPreferencesFields::reserved10108_149, 10108, 149},
    {&TPreferencesFields::slewLimitAltitudeOn, 10108, 141},
    {&TPreferencesFields::slewLimitDeclinationOn, 10108, 142},
    {&TPreferencesFields::drawSlewLimits, 10108, 143},
    {&TPreferencesFields::reserved10108_106, 10108, 106},
    {&TPreferencesFields::reserved10108_107, 10108, 107},
    {&TPreferencesFields::reserved10108_108, 10108, 108},
    {&TPreferencesFields::reserved10108_109, 10108, 109},
    {&TPreferencesFields::reserved10108_110, 10108, 110},
    {&TPreferencesFields::reserved10108_111, 10108, 111},
    {&TPreferencesFields::tcpLogging, 10108, 137},
    {&TPreferencesFields::liveOffWhenRenderLinkLost, 10108, 205},
    {&TPreferencesFields::threadedMoviePlayback, 10108, 118},
    {&TPreferencesFields::sphericalScreen, 10108, 87},
    {&TPreferencesFields::domeLabelFlag92, 10108, 92},
    {&TPreferencesFields::alternateStartProjection, 10108, 90},
    {&TPreferencesFields::starballSidereal, 10108, 123},
    {&TPreferencesFields::starballSolar, 10108, 124},
    {&TPreferencesFields::showHUD, 10108, 159},
    {&TPreferencesFields::domeHUDText, 10108, 161},
    {&TPreferencesFields::allowMaxZoomOut, 10070, 40},
};
// Angles here do not share a unit: defaultGazeAltitude is in degrees while standardFieldOfView is
// in radians, and the table passes the raw number through without converting. A unit changed in
// the code would therefore misread values already saved.
constexpr Key<double> kDoubleKeys[] = {
    {&TPreferencesFields::elevationRaiseRate, 10070, 42},
    {&TPreferencesFields::elevationLowerRate, 10070, 43},
    {&TPreferencesFields::zoomRate, 10070, 50},
    {&TPreferencesFields::reserved10070_52, 10070, 52},
    {&TPreferencesFields::defaultGazeAzimuth, 10070, 4},
    {&TPreferencesFields::defaultGazeAltitude, 10070, 39},
    {&TPreferencesFields::reserved10070_81, 10070, 81},
    {&TPreferencesFields::userDeltaT, 10070, 120},
    {&TPreferencesFields::standardFieldOfView, 10070, 25},
    {&TPreferencesFields::reserved10070_54, 10070, 54},
    {&TPreferencesFields::locationAnimationRate, 10070, 67},
    {&TPreferencesFields::reserved10108_28, 10108, 28},
    {&TPreferencesFields::printPaneFieldOfView1, 10070, 86},
    {&TPreferencesFields::printPaneFieldOfView2, 10070, 87},
    {&TPreferencesFields::printPaneFieldOfView3, 10070, 88},
    {&TPreferencesFields::fieldRepeatDelay, 10108, 2},
    {&TPreferencesFields::calculatorInput1, 10108, 11},
    {&TPreferencesFields::calculatorInput2, 10108, 12},
    {&TPreferencesFields::calculatorInput3, 10108, 13},
    {&TPreferencesFields::calculatorInput4, 10108, 14},
    {&TPreferencesFields::reserved10108_45, 10108, 45},
    {&TPreferencesFields::ephemerisValue157, 10108, 157},
    {&TPreferencesFields::planetMapperValue196, 10108, 196},
    {&TPreferencesFields::planetMapperValue197, 10108, 197},
    {&TPreferencesFields::allSkyImageFieldLimit, 10108, 182},
    {&TPreferencesFields::inactiveFrameRateFactor, 10108, 59},
    {&TPreferencesFields::timeRateReference, 10108, 135},
    {&TPreferencesFields::vrObjectMinTilt, 10108, 98},
    {&TPreferencesFields::vrObjectMaxTilt, 10108, 99},
    {&TPreferencesFields::newIndicatorSizeA, 10108, 78},
    {&TPreferencesFields::newIndicatorSizeB, 10108, 104},
    {&TPreferencesFields::slewMinAltitude, 10108, 144},
    {&TPreferencesFields::slewMaxAltitude, 10108, 145},
    {&TPreferencesFields::slewMinDeclination, 10108, 146},
    {&TPreferencesFields::slewMaxDeclination, 10108, 147},
    {&TPreferencesFields::telescopePanelValue153, 10108, 153},
    {&TPreferencesFields::transitionDuration, 10108, 75},
    {&TPreferencesFields::lineWidthScale, 10108, 186},
    {&TPreferencesFields::fisheyeValue114, 10108, 114},
    {&TPreferencesFields::geocentreValue117, 10108, 117},
    {&TPreferencesFields::starballAnnualRate, 10108, 125},
    {&TPreferencesFields::starballDailyRate, 10108, 126},
    {&TPreferencesFields::starballLatitudeRate, 10108, 127},
    {&TPreferencesFields::starballHeadingRate, 10108, 128},
    {&TPreferencesFields::starballPrecessionRate, 10108, 129},
};
constexpr Key<SInt32> kInt32Keys[] = {
    {&TPreferencesFields::panningStepRate, 10070, 49},      {&TPreferencesFields::timeUpdateInterval, 10070, 51},
    {&TPreferencesFields::undoLevels, 10070, 53},           {&TPreferencesFields::recentLocationCount, 10070, 70},
    {&TPreferencesFields::reserved10070_1, 10070, 1},       {&TPreferencesFields::reserved10070_5, 10070, 5},
    {&TPreferencesFields::altitudeFormat, 10070, 20},       {&TPreferencesFields::azimuthFormat, 10070, 21},
    {&TPreferencesFields::rightAscensionFormat, 10070, 22}, {&TPreferencesFields::declinationFormat, 10070, 23},
    {&TPreferencesFields::reserved10070_29, 10070, 29},     {&TPreferencesFields::defaultLocalizerSetting, 10070, 37},
    {&TPreferencesFields::defaultFlipMode, 10070, 38},      {&TPreferencesFields::reserved10070_9, 10070, 9},
    {&TPreferencesFields::reserved10070_10, 10070, 10},     {&TPreferencesFields::goToDialogChoice, 10070, 11},
    {&TPreferencesFields::starOptionsChoice, 10070, 62},    {&TPreferencesFields::astronomyKnowledgeLevel, 10108, 4},
    {&TPreferencesFields::reserved10108_30, 10108, 30},     {&TPreferencesFields::drawMediaOffscreen, 10108, 31},
    {&TPreferencesFields::reserved10108_32, 10108, 32},     {&TPreferencesFields::reserved10108_178, 10108, 178},
    {&TPreferencesFields::reserved10108_180, 10108, 180},   {&TPreferencesFields::multisampleLevel, 10108, 169},
    {&TPreferencesFields::swapInterval, 10108, 188},        {&TPreferencesFields::vrPanoramaSetting, 10108, 95},
    {&TPreferencesFields::vrObjectSetting, 10108, 96},      {&TPreferencesFields::lastEnclosureKind, 10108, 88},
    {&TPreferencesFields::scopeButtonMode, 10108, 152},     {&TPreferencesFields::telescopePanelValue158, 10108, 158},
    {&TPreferencesFields::scopeNudgeUnits, 10108, 154},     {&TPreferencesFields::scopeButtonRateMode, 10108, 155},
    {&TPreferencesFields::remoteServerPort, 10108, 74},     {&TPreferencesFields::renderServerPort, 10108, 133},
    {&TPreferencesFields::tcpConnectionCount, 10108, 138},  {&TPreferencesFields::tcpConnectTimeout, 10108, 139},
    {&TPreferencesFields::domeMessageLimit, 10108, 199},    {&TPreferencesFields::domeMessageDeadline, 10108, 200},
    {&TPreferencesFields::domeIdleTimeout, 10108, 201},    {&TPreferencesFields::showControlPort, 10108, 204},
};
constexpr Key<SInt16> kInt16Keys[] = {
    {&TPreferencesFields::preferenceDialogHeight, 10108, 60},
    {&TPreferencesFields::movieFrameHeight, 10108, 61},
    {&TPreferencesFields::movieFrameWidth, 10108, 62},
    {&TPreferencesFields::interfaceStyle, 10070, 92},
};
// Stored with the 8-bit calls, unlike kByteKeys below, whose fields have the same type but go
// through 32-bit integers; moving a row between the two changes how its value is stored.
constexpr Key<UInt8> kUInt8Keys[] = {
    {&TPreferencesFields::reserved10070_33, 10070, 33},
};
// Bytes stored as 32-bit integers.
constexpr Key<UInt8> kByteKeys[] = {
    {&TPreferencesFields::findZoomsToObject, 10070, 46},
    {&TPreferencesFields::timeFlowMode, 10070, 18},
    {&TPreferencesFields::moviePlayerType, 10108, 50},
};
constexpr Key<LStr255> kStringKeys[] = {
    {&TPreferencesFields::printPaneEquipment1, 10070, 89}, {&TPreferencesFields::printPaneEquipment2, 10070, 90},
    {&TPreferencesFields::printPaneEquipment3, 10070, 91}, {&TPreferencesFields::documentName68, 10070, 68},
    {&TPreferencesFields::documentName78, 10070, 78},      {&TPreferencesFields::reservedText150, 10108, 150},
    {&TPreferencesFields::reservedText151, 10108, 151},    {&TPreferencesFields::lastTelescopeText1, 10108, 162},
    {&TPreferencesFields::lastTelescopeText2, 10108, 163}, {&TPreferencesFields::remoteServerHost, 10108, 73},
    {&TPreferencesFields::domeBindAddress, 10108, 202},
};
constexpr Key<RGBColor> kColourKeys[] = {
    {&TPreferencesFields::guideColour, 10070, 26},
};
// The side-panel layout group: read with the record, saved in the layout file.
constexpr Key<SInt16> kLayoutKeys[] = {
    {&TPreferencesFields::sidePanelWidth, 10108, 51}, {&TPreferencesFields::reserved10108_91, 10108, 91},
    {&TPreferencesFields::panelSizeFind, 10108, 52},  {&TPreferencesFields::panelSizeOpti, 10108, 53},
    {&TPreferencesFields::panelSizeGoPl, 10108, 93},  {&TPreferencesFields::panelSizeCoPl, 10108, 119},
    {&TPreferencesFields::panelSizeInfP, 10108, 54},  {&TPreferencesFields::panelSizeInfS, 10108, 89},
    {&TPreferencesFields::panelSizeMovi, 10108, 56},  {&TPreferencesFields::panelSizePlan, 10108, 55},
    {&TPreferencesFields::panelSizeInd7, 10108, 57},  {&TPreferencesFields::panelSizeSolr, 10108, 101},
    {&TPreferencesFields::panelSizeTePa, 10108, 100}, {&TPreferencesFields::panelSizeStrB, 10108, 116},
    {&TPreferencesFields::panelSizeClnd, 10108, 122}, {&TPreferencesFields::dividerOne, 10108, 79},
    {&TPreferencesFields::dividerTwo, 10108, 80},     {&TPreferencesFields::dividerThree, 10108, 81},
    {&TPreferencesFields::dividerRight, 10108, 82},   {&TPreferencesFields::popupPaneSize1, 10108, 83},
    {&TPreferencesFields::popupPaneSize2, 10108, 84}, {&TPreferencesFields::popupPaneSize3, 10108, 85},
    {&TPreferencesFields::popupPaneSize4, 10108, 86},
};
constexpr Key<bool> kLayoutBoolKeys[] = {
    {&TPreferencesFields::sidePanelTabsFlag, 10108, 102},
};

// Fields read with side effects, keys of their own, and the texts behind them.
using preferencekeys::kAdvancedKeys;
using preferencekeys::kGeneralKeys;
// List 10088 is shared: item 1 holds the sky window's position, read and written by that object
// itself, and item 2 is restoreSkyWindowPosition in kBoolKeys.
constexpr SInt16 kSkyWindowKeys = 10088, kEquipmentKeys = 10159;
// The tool is kept out of the tables because one stored value is replaced on reading. The gaze
// items 4 and 39 are the numbers kDoubleKeys uses for the record's own default gaze; these
// constants serve the extra copy that WriteToValueList puts into the host's server list.
constexpr SInt16 kDefaultToolKey = 8, kGazeAzimuthKey = 4, kGazeAltitudeKey = 39;
using preferencekeys::kDeltaTModeKey;
constexpr SInt16 kBrightnessKey = 64;
using preferencekeys::kNightViewingKey;
using preferencekeys::kStarImageSetKey;
constexpr SInt16 kUseSpecificFrameRateKey = 47, kFrameRateKey = 49;
using preferencekeys::kSwapIntervalKey;
constexpr SInt16 kEphemerisColumnKey = 132;
constexpr SInt16 kCompressionSettingsKey = 198;
constexpr SInt16 kSkyWindowPositionKey = 1;
constexpr SInt16 kTimeStepKeyList = 10093, kTimeStepKey = 12;
constexpr SInt16 kMinutesItem = 7;  // of the unit names
// Items of the string list that give documentName68 and documentName78 their factory texts; the
// numbers in the field names are the items under which the fields are saved, not these.
constexpr SInt16 kFileStrings = 5000, kDocumentName68Item = 8, kDocumentName78Item = 12;
constexpr SInt16 kFolderStrings = 5001, kStarImageSetItem = 21;
// A stored 2 is turned into 9 on reading, and 9 is also the factory tool.
constexpr UInt8 kToolWithdrawn = 2, kToolInItsPlace = 9;

// Ties an item of list 10159 to a colour in TEquipment's static storage. These colours belong to
// the process and not to a TPreferences, so reading a list into any record can change them for the
// whole program, and writing any record saves whatever they hold at that moment.
struct EquipmentColour {
  RGBColor* colour;
  SInt16 index;
};
const EquipmentColour kEquipmentColours[] = {
    {&TEquipment::sDefaultEyepieceIndicatorColour, 15},    {&TEquipment::sDefaultCCDIndicatorColour, 16},
    {&TEquipment::sDefaultFinderscopeIndicatorColour, 17}, {&TEquipment::sDefaultUserIndicatorColour, 18},
    {&TEquipment::sDefaultBinocularsIndicatorColour, 19},
};

// The ephemeris generator's factory columns: atom type, kind, title (list, index), ticked.
struct FactoryColumn {
  // Also forms the end of the column's saved key, so it must differ between columns, and a change
  // to it loses the user's saved tick for that column.
  UInt32 atomType;
  SInt16 kind;
  SInt16 titleList, titleIndex;
  bool selected;
};
// Seventeen columns, seven of them ticked at first. FillFactoryEphemerisColumns appends them in
// this order.
constexpr FactoryColumn kFactoryColumns[] = {
    {6705, 8, 10172, 2, true},   {6765, 8, 10172, 3, false},  {6700, 8, 10100, 4, false},  {6760, 8, 10100, 1, false},
    {510, 3, 10007, 10, true},   {511, 3, 10007, 9, true},    {620, 3, 10007, 76, true},   {621, 3, 10007, 77, true},
    {140, 0, 10084, 13, true},   {400, 3, 10007, 3, true},    {300, 0, 10007, 6, false},   {305, 0, 10007, 7, false},
    {310, 0, 10007, 8, false},   {2705, 6, 10007, 12, false}, {1300, 4, 10007, 70, false}, {2910, 6, 10007, 59, false},
    {2911, 6, 10007, 85, false},
};

// The per-column key: the text of (10108, 132) followed by the atom type in decimal.
// Bytes as hexadecimal text, two digits a byte, and back (false for anything else).
std::string BytesToHex(const std::vector<UInt8>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (UInt8 b : bytes) {
    // High half first: 0xA7 gives A, as 0xA7 >> 4 is 10, and then 7, as 0xA7 & 15 is 7. HexToBytes
    // relies on that order.
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

// Undoes BytesToHex and also accepts lower-case digits. An odd length is refused before `bytes` is
// touched, but a bad digit is found on the way, when the vector has been cleared and may hold the
// bytes before it; use the vector only when the result is true. Empty text counts as valid and
// gives an empty vector.
bool HexToBytes(const LStr255& text, std::vector<UInt8>& bytes) {
  auto digit = [](unsigned char c) {
    return c >= '0' && c <= '9' ? int(c - '0') : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : -1;
  };
  const std::size_t length = text.Length();
  if (length % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < length; i += 2) {
    // LStr255 counts characters from 1, its byte 0 being the length, hence i + 1 and i + 2. The
    // casts lose nothing: the longest even length is 254, so the last index is 254. The text A7
    // gives 10 * 16 + 7 = 167.
    const int high = digit(text[UInt8(i + 1)]), low = digit(text[UInt8(i + 2)]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(UInt8(high * 16 + low));
  }
  return true;
}

// For a column of atom type 510 the key is the stem text followed by 510. Reading and writing both
// build it here, so the two cannot drift apart.
LStr255 EphemerisColumnKey(const TChooserAtom& column) {
  LStr255 key(kAdvancedKeys, kEphemerisColumnKey);
  key.Append(long(column.GetType()));
  return key;
}

// Shared by every record in the process. While it is null, reading sets nightViewing directly and
// skips the brightness, frame rate and swap interval calls, and writing skips the server list.
TPreferencesHost* sHost = nullptr;

}  // namespace

TPreferences::TPreferences() = default;

// The base copies are followed by TakeListenersOf, which brings the listeners into line with the
// source through AddListener and RemoveListener, whatever the base copy did with them.
TPreferences::TPreferences(const TPreferences& other) : LBroadcaster(other), TPreferencesFields(other) {
  TakeListenersOf(other);
}

TPreferences& TPreferences::operator=(const TPreferences& other) {
  if (this == &other) return *this;
  LBroadcaster::operator=(other);
  TPreferencesFields::operator=(other);
  TakeListenersOf(other);
  return *this;
}

TPreferences::~TPreferences() = default;

// Listeners are registered through the broadcaster's own calls, so each knows of both records
// and neither is left holding one that has gone.
void TPreferences::TakeListenersOf(const TPreferences& other) {
  // Both lists are copied first because RemoveListener and AddListener change fListeners, which
  // would upset a loop running over it.
  const std::vector<LListener*> wanted = other.fListeners;
  const std::vector<LListener*> present = fListeners;
  for (LListener* listener : present) {
    // With A and B present and B and C wanted, A is removed here, and the loop below then passes B
    // and C to AddListener.
    if (std::find(wanted.begin(), wanted.end(), listener) == wanted.end()) RemoveListener(listener);
  }
  for (LListener* listener : wanted) AddListener(listener);
}

// Keeps the bare pointer without taking ownership, so the host has to outlive its use here or be
// withdrawn with a null pointer.
void TPreferences::SetHost(TPreferencesHost* host) { sHost = host; }

TPreferencesHost* TPreferences::GetHost() { return sHost; }

// Broadcasts on each call, even when the value stays the same. ReadFromValueList does not come
// through here: it stores allowMaxZoomOut from kBoolKeys directly, so this message is not sent for
// a value that was read.
void TPreferences::SetAllowMaxZoomOut(bool allow) {
  allowMaxZoomOut = allow;
  BroadcastMessage(TMessage(kAllowMaxZoomOutMessage));
}

// ---------------------------------------------------------------- factory values

void TPreferences::SetFactoryValues(const TProduct& edition) {
  // The one assignment here that goes with a message. It is made first, so the broadcast starts
  // while the fields below still hold their former values, and a listener must not take them for
  // factory values.
  SetAllowMaxZoomOut(false);

  // An edition's DoFactoryDefaults changes some of the values set from here on, so it belongs
  // after this method; run before it, its changes would be overwritten. TLumenvaultProduct, for
  // example, raises defaultGazeAltitude from 25 to 80.
  elevationRaiseRate = 1.0;
  elevationLowerRate = 0.5;
  extraDrawingInMode2 = true;
  askToSaveChanges = true;
  findZoomsToObject = 1;
  reserved10070_47 = true;
  panToFoundObject = true;
  panningStepRate = 200;
  zoomRate = 0.12;
  timeUpdateInterval = 0;
  reserved10070_52 = 5.0;
  undoLevels = 50;
  recentLocationCount = 10;
  reserved10070_1 = 1;
  reserved10070_2 = true;
  reserved10070_3 = true;
  reserved10070_5 = 10000;
  showScrollBars = false;
  defaultGazeAzimuth = 180.0;
  defaultGazeAltitude = 25.0;
  constrainGazeToHorizon = true;
  defaultTool = 9;
  timeFlowMode = 3;
  reserved10070_81 = 2.0;
  reserved10070_82 = false;
  deltaTMode = 0;
  userDeltaT = 63.8;
  altitudeFormat = 2;
  azimuthFormat = 5;
  rightAscensionFormat = 2;
  declinationFormat = 2;
  labelExtraWidth = true;
  // Radians: 100 * pi / 180 = 1.7453, so 100 degrees. The dome and dais editions put 192 and 140
  // degrees in its place.
  standardFieldOfView = 1.7453292519943295;
  // RGBColor channels run to 0xFFFF, so this is red at 0xDDDD / 0xFFFF = 13/15, about 87 percent,
  // with no green or blue.
  guideColour = RGBColor{0xDDDD, 0, 0};
  reserved10070_29 = 1;
  useDefaultOptionFile = true;
  fadeLayers = true;
  reserved10070_30 = true;
  reserved10070_31 = false;
  reserved10070_32 = false;
  reserved10070_33 = 0;
  continuousTracking = false;
  automaticTimeZone = true;
  twentyFourHourClock = false;
  showHelpTags = true;
  defaultLocalizerSetting = 4805;
  defaultFlipMode = 5812;
  reserved10070_54 = 0.5;
  reserved10070_9 = 1;
  reserved10070_10 = 1;
  goToDialogChoice = 2;
  starOptionsChoice = 1;
  reserved10070_63 = false;
  reserved10070_64 = false;
  distancesInParsecs = false;
  animateLocationSetting = true;
  locationChangeFlagB = true;
  locationChangeFlagC = false;
  reserved10108_6 = true;
  locationAnimationRate = 1.0;
  reserved10108_28 = 0.7;
  animateLocationChanges = true;
  onePanePrinting = true;
  printFullSky = true;
  printPaneEquipment1 = "";
  printPaneEquipment2 = "";
  printPaneEquipment3 = "";
  printPaneFieldOfView1 = 90.0;
  printPaneFieldOfView2 = 1.5;
  printPaneFieldOfView3 = 10.0;
  printWithPreset = true;
  printLegend = true;
  fieldRepeatDelay = 1.25;
  limitCommandsToNearLocations = false;
  reserved10108_8 = true;
  reserved10108_9 = true;
  calculatorInput1 = 50.0;
  calculatorInput2 = 1000.0;
  calculatorInput3 = 25.0;
  calculatorInput4 = 40.0;
  reserved10108_15 = false;
  reserved10108_16 = false;
  reserved10108_17 = false;
  reserved10108_18 = true;
  reserved10108_19 = true;
  reserved10108_20 = true;
  environmentFlag29 = false;
  reserved10108_30 = 3;
  drawMediaOffscreen = 1423925;
  reserved10108_32 = 4;
  labelsOnLines = true;
  imageDrawSmoothing = 0;
  imageFlag35 = false;
  imageFlag36 = false;
  reserved10108_37 = false;
  reserved10108_45 = 10.0;
  infoPanelFollowsSelection = 1;
  sidePanelWidth = 0;
  reserved10108_91 = 80;
  sidePanelTabsFlag = true;
  panelSizeFind = 300;
  panelSizeOpti = 300;
  panelSizeGoPl = 320;
  panelSizeCoPl = 380;
  panelSizeInfP = 300;
  panelSizeInfS = 300;
  panelSizeMovi = 200;
  panelSizePlan = 300;
  panelSizeInd7 = 250;
  panelSizeSolr = 300;
  panelSizeTePa = 280;
  panelSizeStrB = 280;
  panelSizeClnd = 350;
  reserved10108_178 = 0;
  reserved10108_180 = 0;
  useShaders = false;
  allSkyImageShader = false;
  skyColourShader = true;
  distanceSpheresShader = true;
  particleShader = false;
  planetShader = true;
  planetNormalMaps = false;
  planetSpecularMaps = false;
  planetNightLights = false;
  planetMapperValue196 = 2.5;
  planetMapperValue197 = 0.5;
  allSkyImageFieldLimit = 1.0;
  render3DObjects = false;
  polygonSmoothing = false;
  smoothingHintNicest = true;
  planetMapperFlag105 = true;
  multisampling = false;
  multisampleLevel = 2;
  batchStarDrawing = true;
  downloadMissingChunks = false;
  sidePanelFlag58 = false;
  inactiveFrameRateFactor = 0.2;
  timeRateReference = 0.0;
  swapInterval = 0;
  vrPanoramaSetting = 2;
  vrObjectSetting = 2;
  movieCompressionFlag = true;
  vrObjectMinTilt = -80.0;
  vrObjectMaxTilt = 80.0;
  preferenceDialogHeight = 470;
  lastEnclosureKind = SInt32('InfR');
  openExportedFiles = true;
  movieFrameHeight = 240;
  movieFrameWidth = 400;
  reserved10108_115 = true;
  newIndicatorSizeA = 0.08726646259971647;
  newIndicatorSizeB = 0.05235987755982989;
  nightViewing = false;
  nightViewingBrightness = 0.5;
  restoreSkyWindowPosition = false;
  fadeCrowdedLabels = true;
  subPixelLabels = true;
  showInterestingEvents = true;
  eventBrowserStartupReport = true;
  reserved10108_167 = false;
  eventsMoonPhases = true;
  eventsPlanetaryMoons = true;
  eventsEclipses = true;
  eventsMeteorShowers = true;
  eventsPlanetary = true;
  eventsAppulses = true;
  reservedText150 = "";
  reservedText151 = "";
  reserved10108_149 = false;
  slewLimitAltitudeOn = false;
  slewLimitDeclinationOn = false;
  drawSlewLimits = false;
  slewMinAltitude = 0.0;
  slewMaxAltitude = 1.5533430342749532;
  slewMinDeclination = -1.5533430342749532;
  slewMaxDeclination = 1.5533430342749532;
  scopeButtonMode = 0;
  telescopePanelValue158 = 0;
  telescopePanelValue153 = 1.0;
  scopeNudgeUnits = 1;
  scopeButtonRateMode = 1;
  remoteServerHost = "localhost";
  remoteServerPort = 56895;
  renderServerPort = 56896;
  showControlPort = 56892;
  tcpConnectionCount = 5;
  tcpConnectTimeout = 5000;
  domeMessageLimit = 64 * 1024 * 1024;
  domeMessageDeadline = 30;
  domeIdleTimeout = 600;
  domeBindAddress = "0.0.0.0";
  liveRenderCommunication = 0;
  reserved10108_106 = false;
  reserved10108_107 = false;
  reserved10108_108 = false;
  reserved10108_109 = false;
  reserved10108_110 = false;
  reserved10108_111 = false;
  tcpLogging = false;
  // Changes sent live to a machine that no longer answers are lost: the switch shows it.
  liveOffWhenRenderLinkLost = true;
  threadedMoviePlayback = false;
  transitionDuration = 1.0;
  lineWidthScale = 1.0;
  sphericalScreen = false;
  domeLabelFlag92 = false;
  alternateStartProjection = false;
  fisheyeValue114 = 0.5;
  geocentreValue117 = 0.2;
  starballSidereal = true;
  starballSolar = false;
  starballAnnualRate = 0.0;
  starballDailyRate = 0.0;
  starballLatitudeRate = 0.0;
  starballHeadingRate = 0.0;
  starballPrecessionRate = 0.0;
  showHUD = false;
  domeHUDText = true;
  interfaceStyle = 2;

  // One minute, three times a frame; the real-time flag is left as it is.
  timeStep.fUnitValue = kMinuteUnit;
  // The unit's name comes from a string list and has to agree with fUnitValue: changing the unit
  // means changing kMinutesItem as well.
  timeStep.fUnitName.Assign(kTimeStrings, kMinutesItem);
  timeStep.fMultiplier = 3.0;

  // These three come from the edition: TLumenvaultProduct, for one, gives level 20, a specific
  // frame rate and player type 1. GetMoviePlayerType returns a 32-bit number, so an edition must
  // keep it within 0 to 255 for it to survive the cast.
  astronomyKnowledgeLevel = edition.GetAstronomyKnowledgeLevel();
  useSpecificFrameRate = edition.UsesSpecificFrameRate();
  moviePlayerType = UInt8(edition.GetMoviePlayerType());
  // Machines of less than 100,000,000 bytes draw at 10 frames a second; a size of 0 (not
  // measured) counts as large.
  frameRate = UInt32(gPhysicalBytesOfRAM - 1u) <= 99999998u ? 10.0 : 60.0;

  documentName68.Assign(kFileStrings, kDocumentName68Item);
  documentName78.Assign(kFileStrings, kDocumentName78Item);
  starImageSet.Assign(kFolderStrings, kStarImageSetItem);
  // Resets colours kept in TEquipment, so this call affects the whole process and not just this
  // record.
  TEquipment::SetFactoryIndicatorColours();

  // In other editions the three ephemeris values keep what the record already held.
  if (edition.HasCobaltFeatures()) {
    ephemerisFlag130 = false;
    ephemerisFlag131 = false;
    ephemerisValue157 = 0.0;
  }
}

// Empties `columns` in every case, so an edition without these features ends with none and not
// with the previous ones. The record's columns have to exist before ReadFromValueList runs, as
// that only sets the ticks of columns it finds and creates none.
void TPreferences::FillFactoryEphemerisColumns(TChooserAtomList& columns, const TProduct& edition) {
  columns.clear();
  if (!edition.HasCobaltFeatures()) return;
  for (const FactoryColumn& c : kFactoryColumns) {
    columns.push_back(std::make_unique<TChooserAtom>(c.atomType, c.kind, LStr255(c.titleList, c.titleIndex), c.selected,
                                                     true, 0, nullptr));
  }
}

// ---------------------------------------------------------------- reading

void TPreferences::ReadFromValueList(const TValueList& list) {
  // An absent key leaves its flag as it is, which lets a partial list change only what it names.
  // The value goes through an unsigned char because GetBoolean fills one, and any nonzero value
  // counts as true.
  for (const auto& key : kBoolKeys) {
    unsigned char value = 0;
    if (list.GetBoolean(key.list, key.index, value)) this->*key.field = value != 0;
  }
  for (const auto& key : kLayoutBoolKeys) {
    unsigned char value = 0;
    if (list.GetBoolean(key.list, key.index, value)) this->*key.field = value != 0;
  }
  // These getters are handed the fields themselves and their results are ignored. They run before
  // the hand-written steps below, some of which use what they load: the swap interval handed to
  // the host and the tilts given to VRObject_SetRowTilts.
  for (const auto& key : kDoubleKeys) list.GetDouble(key.list, key.index, this->*key.field);
  for (const auto& key : kInt32Keys) list.GetInt32(key.list, key.index, this->*key.field);
  for (const auto& key : kInt16Keys) list.GetInt16(key.list, key.index, this->*key.field);
  for (const auto& key : kLayoutKeys) list.GetInt16(key.list, key.index, this->*key.field);
  for (const auto& key : kUInt8Keys) list.GetUInt8(key.list, key.index, this->*key.field);
  for (const auto& key : kStringKeys) list.Get(key.list, key.index, this->*key.field);
  for (const auto& key : kColourKeys) list.GetRGB(key.list, key.index, &(this->*key.field));
  // Bytes stored as 32-bit integers keep their low byte.
  for (const auto& key : kByteKeys) {
    SInt32 value = 0;
    if (list.GetInt32(key.list, key.index, value)) this->*key.field = UInt8(value);
  }
  SInt32 tool = 0;
  // The comparison uses the low byte: 2 becomes 9, and so does 258, whose low byte is 2. Without
  // the key the present tool stays, unlike the mode below.
  if (list.GetInt32(kGeneralKeys, kDefaultToolKey, tool)) {
    defaultTool = UInt8(tool) == kToolWithdrawn ? kToolInItsPlace : UInt8(tool);
  }
  SInt32 deltaT = 0;  // a list without the key sets the built-in formula
  list.GetInt32(kGeneralKeys, kDeltaTModeKey, deltaT);
  deltaTMode = UInt8(deltaT);

  timeStep.ReadFromValueList(const_cast<TValueList*>(&list), LStr255(kTimeStepKeyList, kTimeStepKey), LStr255());

  // Night viewing is on only when the list says so; without the key it goes off.
  unsigned char night = 0;
  list.GetBoolean(kAdvancedKeys, kNightViewingKey, night);
  // With a host, the change is left to its calls and nightViewing is not assigned here; without
  // one, the field is all there is to set.
  if (sHost != nullptr) {
    if (night == 1) {
      sHost->TurnNightViewingOn();
    } else {
      sHost->TurnNightViewingOff(true);
    }
  } else {
    nightViewing = night == 1;
  }
  list.GetDouble(kAdvancedKeys, kBrightnessKey, nightViewingBrightness);
  // The host was told to switch night viewing before the list's brightness had been read, so it
  // gets the number now. Nothing is sent while night viewing is off.
  if (nightViewing && sHost != nullptr) sHost->SetBrightness(nightViewingBrightness);

  LStr255 imageSet;
  // Star images are dropped only when the name really changes, so a list that names the same set
  // keeps those already loaded. They go before the new name is stored.
  if (list.Get(kAdvancedKeys, kStarImageSetKey, imageSet) && imageSet.CompareTo(starImageSet) != 0) {
    TStarDrawer::DumpStarImages();
    starImageSet = imageSet;
  }

  skyWindowPosition.ReadFromValueList(list, kSkyWindowKeys, kSkyWindowPositionKey);
  for (const EquipmentColour& c : kEquipmentColours) list.GetRGB(kEquipmentKeys, c.index, c.colour);

  // Without a column list the saved ticks are passed over. A column whose key is missing keeps its
  // present tick.
  if (ephemerisColumns != nullptr) {
    for (const auto& column : *ephemerisColumns) {
      unsigned char selected = 0;
      if (list.GetBoolean(EphemerisColumnKey(*column), selected)) column->SetChosen(selected != 0);
    }
  }

  // The home location's reader only reads the list.
  if (TPlanetLocation::GetHomeLocation() != nullptr) {
    TPlanetLocation::LoadHomeLocationFromValueList(const_cast<TValueList*>(&list), false);
  }

  // Taken before the key is read, because SetFrameRate is told whether the switch changed. Off
  // before and on in the list gives true; a list that holds just a rate gives false but still
  // makes the call, so the host hears of the rate.
  const bool oldUseSpecificFrameRate = useSpecificFrameRate;
  unsigned char useSpecific = 0;
  const bool hasSwitch = list.GetBoolean(kAdvancedKeys, kUseSpecificFrameRateKey, useSpecific);
  if (hasSwitch) useSpecificFrameRate = useSpecific != 0;
  const bool hasRate = list.GetDouble(kAdvancedKeys, kFrameRateKey, frameRate);
  if ((hasSwitch || hasRate) && sHost != nullptr) {
    sHost->SetFrameRate(useSpecificFrameRate != oldUseSpecificFrameRate);
  }

  SInt32 interval = 0;
  // `interval` serves only as a test for the key; what the host receives is the swapInterval
  // field, loaded by the kInt32Keys loop above.
  if (list.GetInt32(kAdvancedKeys, kSwapIntervalKey, interval) && sHost != nullptr)
    sHost->SetSwapInterval(swapInterval);

  // The movie compression settings, as hexadecimal text; a value that is not left as it was.
  LStr255 compression;
  if (list.Get(kAdvancedKeys, kCompressionSettingsKey, compression)) {
    // A separate vector takes the decoded bytes, since HexToBytes may fail halfway; the settings
    // in use are replaced only after it succeeds.
    std::vector<UInt8> settings;
    if (HexToBytes(compression, settings)) UCompression::SavedSettings() = std::move(settings);
  }
  // Runs for each list, even one without tilt keys, and so passes on whatever the fields hold by
  // now. The maximum is the first argument: with factory values the call is (80, -80).
  VRObject_SetRowTilts(vrObjectMaxTilt, vrObjectMinTilt);
}

// ---------------------------------------------------------------- writing

void TPreferences::WriteToValueList(TValueList& list) const {
  // Walks the tables that ReadFromValueList walks, except the two layout tables, which
  // WriteLayoutToValueList saves. A field has to be written with the kind of call that reads it
  // back, which the split into tables by type takes care of.
  for (const auto& key : kBoolKeys) list.SetBoolean(key.list, key.index, this->*key.field, false);
  for (const auto& key : kDoubleKeys) list.SetDouble(key.list, key.index, this->*key.field, 1, 18, false);
  for (const auto& key : kInt32Keys) list.SetInt32(key.list, key.index, this->*key.field, false);
  for (const auto& key : kInt16Keys) list.SetInt16(key.list, key.index, this->*key.field, false);
  for (const auto& key : kUInt8Keys) list.SetUInt8(key.list, key.index, this->*key.field, false);
  for (const auto& key : kByteKeys) list.SetInt32(key.list, key.index, SInt32(this->*key.field), false);
  for (const auto& key : kStringKeys) list.Set(key.list, key.index, LStr255(this->*key.field), false);
  for (const auto& key : kColourKeys) list.SetRGB(key.list, key.index, &(this->*key.field), false);
  list.SetInt32(kGeneralKeys, kDefaultToolKey, SInt32(defaultTool), false);
  list.SetInt32(kGeneralKeys, kDeltaTModeKey, SInt32(deltaTMode), false);

  // The preference dialog's server list keeps the application's own default gaze.
  if (sHost != nullptr) {
    // Writing a record also changes this second list. The gaze stored there is the application's
    // and not this record's; the record's own gaze has already gone to `list` with kDoubleKeys.
    TValueList* server = sHost->GetServerPreferenceList();
    const TPreferences* application = sHost->GetApplicationPreferences();
    if (server != nullptr && application != nullptr) {
      // Recording is switched on for these two entries and then put back to its former state, so a
      // list that was not recording stays that way. A return added in between would leave it
      // switched on.
      const Boolean recording = server->fRecording;
      server->fRecording = true;
      server->SetDouble(kGeneralKeys, kGazeAzimuthKey, application->defaultGazeAzimuth, 1, 18, false);
      server->SetDouble(kGeneralKeys, kGazeAltitudeKey, application->defaultGazeAltitude, 1, 18, false);
      server->fRecording = recording;
    }
  }

  timeStep.WriteToValueList(&list, LStr255(kTimeStepKeyList, kTimeStepKey), LStr255());
  skyWindowPosition.WriteToValueList(list, kSkyWindowKeys, kSkyWindowPositionKey);
  for (const EquipmentColour& c : kEquipmentColours) list.SetRGB(kEquipmentKeys, c.index, c.colour, false);
  // Unticked columns are saved too; otherwise a column ticked at the factory would come back
  // ticked after the user had cleared it.
  if (ephemerisColumns != nullptr) {
    for (const auto& column : *ephemerisColumns) {
      list.SetBoolean(EphemerisColumnKey(*column), column->IsChosen(), false);
    }
  }

  list.SetBoolean(kAdvancedKeys, kNightViewingKey, nightViewing, false);
  list.SetDouble(kAdvancedKeys, kBrightnessKey, nightViewingBrightness, 1, 18, false);
  list.Set(kAdvancedKeys, kStarImageSetKey, LStr255(starImageSet), false);
  list.SetBoolean(kAdvancedKeys, kUseSpecificFrameRateKey, useSpecificFrameRate, false);
  list.SetDouble(kAdvancedKeys, kFrameRateKey, frameRate, 1, 18, false);
  // Empty settings write no key. An empty text would decode as valid on reading and clear the
  // settings then in use, whereas a missing key leaves them alone.
  if (!UCompression::SavedSettings().empty()) {
    list.Set(kAdvancedKeys, kCompressionSettingsKey, BytesToHex(UCompression::SavedSettings()), false);
  }
}

// The layout fields are in none of the tables WriteToValueList uses, so saving everything takes
// both calls. ReadFromValueList takes the layout back from whichever list it is given, which means
// reading a list with these keys also changes the panel sizes.
void TPreferences::WriteLayoutToValueList(TValueList& list) const {
  for (const auto& key : kLayoutKeys) list.SetInt16(key.list, key.index, this->*key.field, false);
  for (const auto& key : kLayoutBoolKeys) list.SetBoolean(key.list, key.index, this->*key.field, false);
}
