/*
 * Holds the planets layer's display options and moves them between memory, a keyed value list, a
 * positional stream, another option set and the factory values. The keyed form goes through one
 * table of key numbers and field pointers used for both reading and writing, while the stream, the
 * copy and the factory reset each spell out the fields by hand. A new field therefore has to be
 * added to each of those places that should carry it. Reading, copying and resetting end with a
 * broadcast, sent once the fields are in place. The rest answers the layer's commands, adds a menu
 * item and decides which bodies get labels.
 */
#include "layers/solar_system/TPlanetOptions.h"

#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TOptionsToolkitServices.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionFieldList.h"
#include "render/TFontFace.h"

namespace {

constexpr SInt16 kPlanetOptionsNameItem = 15;

// Key only read: an older int16 form of the dark-side switch.
constexpr SInt16 kOldNoDarkSideKey = 30;
using Keys = TPlanetOptions;

constexpr const char* kLabelFontName = "Verdana";
constexpr long kLabelFontSize = 14;
constexpr long kLabelFontStyle = 3;
// Channels run to 0xFFFF, so this is about 94% red, 39% green and 28% blue.
constexpr RGBColor kLabelColour{0xF0F0, 0x6464, 0x4848};
constexpr RGBColor kSecondLabelColour{0, 0, 0};

// The registrar calls this to build a set from saved data; the new object is returned as a raw
// pointer, so the receiver has to take ownership.
TOptions* CreateFromStream(LStream* stream) { return new TPlanetOptions(stream); }

// The value-list fields in the order they are written.
OptionFieldList<TPlanetOptions> ValueListFields(TPlanetOptions& o) {
  // Each number is an item of kPlanetKeyStrings, which supplies the key text, so renumbering an
  // entry would detach values already saved under the old key. The pointers lead into o itself,
  // and the list must not outlive it. Item 30 is left out because ReadFromValueList handles that
  // older key by itself, and fSparePathSwitch has no entry, so it travels in the stream but not in
  // a value list.
  return {
      {3, &o.fShowSurfaceGuides},  {4, &o.fSurfaceGrid},          {5, &o.fSurfaceGridLabels},
      {6, &o.fSurfaceMeridian},    {7, &o.fSurfaceEquator},       {8, &o.fSurfacePoleSticks},
      {12, &o.fShowShadowTargets}, {19, &o.fPathPoints},          {20, &o.fPathTimeLabels},
      {31, &o.fPathLabelsInUT},    {21, &o.fPathLine},            {22, &o.fPathMarkInterval},
      {23, &o.fLocalPathColour},   {24, &o.fLocalPathColourWS},   {25, &o.fCelestialPathColour},
      {26, &o.fCelestialPathColourWS}, {39, &o.fUnlimitedPathLength}, {46, &o.fPathPointSize},
      {47, &o.fOrbitLineWidth},    {48, &o.fPathLineWidth},       {27, &o.fSpareLabelSwitch},
      {28, &o.fLabelMagnitudeLimitOn}, {35, &o.fLabelMagnitudeLimit}, {29, &o.fMagnitudeOffset},
      {32, &o.fAmbientLight},      {Keys::kNoDarkSideKey, &o.fNoDarkSide}, {34, &o.fDimMinorMoons},
      {36, &o.fShowLocationMarkers}, {37, &o.fShowHomeLocation},  {38, &o.fLocationMarkerColour},
      {40, &o.fShowSurfaceFeatureOutlines}, {41, &o.fOutlineColour}, {42, &o.fEarthAtmosphereEdge},
      {43, &o.fShowUmbralCones},   {44, &o.fShowPenumbralCones},  {45, &o.fShadowConeColour},
      {49, &o.fDiffuseLightingExponent},
  };
}

}  // namespace

TPlanetOptions::TPlanetOptions() : TLabelOptions(kPlanetOptionsGroup) {
  SetOptionsID(kPlanetOptionsID, LStr255(kOptionNameStrings, kPlanetOptionsNameItem));
}

TPlanetOptions::TPlanetOptions(LStream* stream) : TLabelOptions(stream, kPlanetOptionsGroup) {
  // The stream is passed to the base constructor only. This class's own fields start from their
  // initialisers and take saved values when ReadOptionsFromStream runs.
  SetOptionsID(kPlanetOptionsID, LStr255(kOptionNameStrings, kPlanetOptionsNameItem));
}

TPlanetOptions::~TPlanetOptions() = default;

// GetClassID returns the same ID, and the two must stay equal for a saved set to be built again as
// this class.
void TPlanetOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kPlanetOptionsClassID, &CreateFromStream); }

OSType TPlanetOptions::GetClassID() const { return kPlanetOptionsClassID; }

// ---------------------------------------------------------------- value list

void TPlanetOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  // The base class has already been given the list, null or not; this test guards only the fields
  // of this class.
  if (list == nullptr) return;
  WriteOptionFields(*this, kPlanetKeyStrings, ValueListFields(*this), list);
}

void TPlanetOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list != nullptr) {
    LStr255 key;
    // The older form of the dark-side switch counts only where the newer key is missing.
    SInt16 oldNoDarkSide = 0;
    list->GetInt16(CreateLabel(kPlanetKeyStrings, kOldNoDarkSideKey, key), oldNoDarkSide);
    unsigned char newForm = false;
    // Only the presence of the newer key matters here; newForm is thrown away, since
    // ReadOptionFields fetches the value itself.
    const bool hasNewForm = list->GetBoolean(CreateLabel(kPlanetKeyStrings, kNoDarkSideKey, key), newForm);
    ReadOptionFields(*this, kPlanetKeyStrings, ValueListFields(*this), list);
    // Runs after the general read so that it has the last word. A list with only item 30 set to 1
    // turns the switch on; a list that also holds the newer key as false leaves it off. An old
    // value other than 1 changes nothing.
    if (!hasNewForm && oldNoDarkSide == 1) fNoDarkSide = true;
  }
  // Sent even for a null list, because the base class has had its turn by then.
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- stream

void TPlanetOptions::WriteSelf(LStream* stream, long version) {
  // The stream carries no keys for these fields: each is known only by its position and width.
  // Order and types must match ReadOptionsFromStream exactly, or each later field is read from the
  // wrong bytes. The version goes to the base class and does not change what is written here.
  TLabelOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fShowSurfaceGuides);
  stream->WriteBoolean(fSurfaceGrid);
  stream->WriteBoolean(fSurfaceGridLabels);
  stream->WriteBoolean(fSurfaceMeridian);
  stream->WriteBoolean(fSurfaceEquator);
  stream->WriteBoolean(fSurfacePoleSticks);
  // The reader steps over this byte without testing it, but it must be written to keep the fields
  // after it in place.
  stream->WriteInt8(kStreamMarker);
  stream->WriteBoolean(fShowShadowTargets);
  stream->WriteBoolean(fPathPoints);
  stream->WriteBoolean(fPathTimeLabels);
  stream->WriteInt16(fPathMarkInterval);
  stream->WriteColour(fLocalPathColour);
  stream->WriteColour(fCelestialPathColour);
  stream->WriteBoolean(fSparePathSwitch);
  stream->WriteBoolean(fSpareLabelSwitch);
  stream->WriteBoolean(fLabelMagnitudeLimitOn);
  stream->WriteDouble(fLabelMagnitudeLimit);
  stream->WriteBoolean(fPathLine);
  stream->WriteInt16(fMagnitudeOffset);
  stream->WriteColour(fLocalPathColourWS);
  stream->WriteColour(fCelestialPathColourWS);
  // The point size takes a double while the two line widths after it take floats, and the reader
  // depends on that difference.
  stream->WriteDouble(fPathPointSize);
  stream->WriteFloat(fOrbitLineWidth);
  stream->WriteFloat(fPathLineWidth);
  stream->WriteBoolean(fPathLabelsInUT);
  stream->WriteDouble(fAmbientLight);
  stream->WriteBoolean(fNoDarkSide);
  stream->WriteBoolean(fDimMinorMoons);
  stream->WriteBoolean(fShowLocationMarkers);
  stream->WriteBoolean(fShowHomeLocation);
  stream->WriteColour(fLocationMarkerColour);
  stream->WriteBoolean(fUnlimitedPathLength);
  stream->WriteBoolean(fShowSurfaceFeatureOutlines);
  stream->WriteColour(fOutlineColour);
  stream->WriteBoolean(fEarthAtmosphereEdge);
  stream->WriteBoolean(fShowUmbralCones);
  stream->WriteBoolean(fShowPenumbralCones);
  stream->WriteColour(fShadowConeColour);
  stream->WriteFloat(fDiffuseLightingExponent);
}

void TPlanetOptions::ReadOptionsFromStream(LStream* stream, long version) {
  // The base part comes first, as it does in WriteSelf. No field below depends on the version, so
  // a stream that ends earlier or has another layout is not catered for here.
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fShowSurfaceGuides = stream->ReadBoolean();
  fSurfaceGrid = stream->ReadBoolean();
  fSurfaceGridLabels = stream->ReadBoolean();
  fSurfaceMeridian = stream->ReadBoolean();
  fSurfaceEquator = stream->ReadBoolean();
  fSurfacePoleSticks = stream->ReadBoolean();
  stream->ReadInt8();  // always 7
  fShowShadowTargets = stream->ReadBoolean();
  fPathPoints = stream->ReadBoolean();
  fPathTimeLabels = stream->ReadBoolean();
  fPathMarkInterval = stream->ReadInt16();
  stream->ReadColour(fLocalPathColour);
  stream->ReadColour(fCelestialPathColour);
  fSparePathSwitch = stream->ReadBoolean();
  fSpareLabelSwitch = stream->ReadBoolean();
  fLabelMagnitudeLimitOn = stream->ReadBoolean();
  fLabelMagnitudeLimit = stream->ReadDouble();
  fPathLine = stream->ReadBoolean();
  fMagnitudeOffset = stream->ReadInt16();
  stream->ReadColour(fLocalPathColourWS);
  stream->ReadColour(fCelestialPathColourWS);
  fPathPointSize = stream->ReadDouble();
  fOrbitLineWidth = static_cast<float>(stream->ReadFloat());
  fPathLineWidth = static_cast<float>(stream->ReadFloat());
  fPathLabelsInUT = stream->ReadBoolean();
  fAmbientLight = stream->ReadDouble();
  fNoDarkSide = stream->ReadBoolean();
  fDimMinorMoons = stream->ReadBoolean();
  fShowLocationMarkers = stream->ReadBoolean();
  fShowHomeLocation = stream->ReadBoolean();
  stream->ReadColour(fLocationMarkerColour);
  fUnlimitedPathLength = stream->ReadBoolean();
  fShowSurfaceFeatureOutlines = stream->ReadBoolean();
  stream->ReadColour(fOutlineColour);
  fEarthAtmosphereEdge = stream->ReadBoolean();
  fShowUmbralCones = stream->ReadBoolean();
  fShowPenumbralCones = stream->ReadBoolean();
  stream->ReadColour(fShadowConeColour);
  fDiffuseLightingExponent = static_cast<float>(stream->ReadFloat());
  // Listeners are told only after the last field, so they don't see a half-read set.
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- commands

SInt16 TPlanetOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetPlanetSettingsID(); }

void TPlanetOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                       Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  // The extra settings command is answered here and enabled only if its dialog exists. The mark
  // and name outputs are left as the caller set them; other commands go to the base class.
  if (command == kMoreSettingsCommand) {
    outEnabled = HasSettingsDialog(kMoreSettingsDialogID);
    return;
  }
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TPlanetOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command == kMoreSettingsCommand) {
    ShowSettingsDialog(situation, kMoreSettingsDialogID);
    // True means the command was taken, so the caller looks no further, whatever came of showing
    // the dialog.
    return true;
  }
  return TLabelOptions::ObeyCommand(situation, command);
}

bool TPlanetOptions::AddMenuItem(SInt32 category) {
  // A refusal by the base class ends the work before the menu is touched.
  if (!TLabelOptions::AddMenuItem(category)) return false;
  using EMenu = TOptionsToolkitServices::EMenu;
  TOptionsToolkitServices& menus = TOptionsToolkitServices::Get();
  const SInt16 settingsItem = menus.GetMenuItemOfCommand(EMenu::kSettingsSolarSystem, kSettingsCommand);
  // Item 0 means the command is not in the menu. The new item needs the settings item as its
  // anchor, and the second test keeps repeated calls from inserting it twice. Both cases still
  // return true, as the base class has accepted.
  if (settingsItem == 0 || menus.GetMenuItemOfCommand(EMenu::kSettingsSolarSystem, kMoreSettingsCommand) != 0)
    return true;
  menus.InsertMenuCommand(EMenu::kSettingsSolarSystem, LStr255("Orbits and Paths..."),
                          kMoreSettingsCommand, settingsItem);
  // Needed only when an item was really inserted, which is why the early returns skip it.
  menus.InvalMenuBar();
  return true;
}

// ---------------------------------------------------------------- labels

bool TPlanetOptions::LabelsForMagnitude(SInt32 hundredths) const {
  // With labels off the answer is false whatever the magnitude, and with the limit off it is
  // simply the label switch.
  const bool labels = GetShouldDrawLabels();
  if (!labels || !fLabelMagnitudeLimitOn) return labels;
  // Magnitudes come in hundredths and smaller means brighter, so the limit is an upper bound that
  // itself still passes. With a limit of 6.0, 450 becomes 4.5 and is labelled, while 720 becomes
  // 7.2 and is not. The value is narrowed to 16 bits, so it must lie between -32768 and 32767,
  // that is magnitudes of -327.68 to 327.67.
  return static_cast<SInt16>(hundredths) * 0.01 <= fLabelMagnitudeLimit;
}

bool TPlanetOptions::GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) {
  // A null body gets the plain label switch. The same early answer spares working out a magnitude
  // when the limit could not change the result.
  if (body == nullptr || !GetShouldDrawLabels() || !fLabelMagnitudeLimitOn) return GetShouldDrawLabels();
  // GetApparentMagnitude also reports an eclipse state, which has no bearing on labels.
  EclipseState ignored = kNoEclipse;
  return LabelsForMagnitude(body->GetApparentMagnitude(ignored));
}

// ---------------------------------------------------------------- copies and defaults

void TPlanetOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // The argument may be another kind of layer options. Then the cast gives null and only the
  // settings the base class copies are taken over. Copying from itself is skipped as well, but the
  // broadcast below goes out in each case.
  const auto* other = dynamic_cast<const TPlanetOptions*>(&otherOptions);
  if (other != nullptr && other != this) {
    fMagnitudeOffset = other->fMagnitudeOffset;
    fShowSurfaceGuides = other->fShowSurfaceGuides;
    fSurfaceGridLabels = other->fSurfaceGridLabels;
    fSurfaceMeridian = other->fSurfaceMeridian;
    fSurfaceEquator = other->fSurfaceEquator;
    fSurfacePoleSticks = other->fSurfacePoleSticks;
    fSurfaceGrid = other->fSurfaceGrid;
    fEarthAtmosphereEdge = other->fEarthAtmosphereEdge;
    fSpareLabelSwitch = other->fSpareLabelSwitch;
    fShowShadowTargets = other->fShowShadowTargets;
    fPathPoints = other->fPathPoints;
    fPathTimeLabels = other->fPathTimeLabels;
    fPathLabelsInUT = other->fPathLabelsInUT;
    fSparePathSwitch = other->fSparePathSwitch;
    fPathLine = other->fPathLine;
    fPathMarkInterval = other->fPathMarkInterval;
    fLocalPathColour = other->fLocalPathColour;
    fCelestialPathColour = other->fCelestialPathColour;
    fLocalPathColourWS = other->fLocalPathColourWS;
    fCelestialPathColourWS = other->fCelestialPathColourWS;
    fPathPointSize = other->fPathPointSize;
    fOrbitLineWidth = other->fOrbitLineWidth;
    fPathLineWidth = other->fPathLineWidth;
    fUnlimitedPathLength = other->fUnlimitedPathLength;
    fAmbientLight = other->fAmbientLight;
    fNoDarkSide = other->fNoDarkSide;
    fDimMinorMoons = other->fDimMinorMoons;
    fDiffuseLightingExponent = other->fDiffuseLightingExponent;
    fShowLocationMarkers = other->fShowLocationMarkers;
    fShowHomeLocation = other->fShowHomeLocation;
    fLocationMarkerColour = other->fLocationMarkerColour;
    fShowSurfaceFeatureOutlines = other->fShowSurfaceFeatureOutlines;
    fOutlineColour = other->fOutlineColour;
    fShowUmbralCones = other->fShowUmbralCones;
    fShowPenumbralCones = other->fShowPenumbralCones;
    fShadowConeColour = other->fShadowConeColour;
    fLabelMagnitudeLimitOn = other->fLabelMagnitudeLimitOn;
    fLabelMagnitudeLimit = other->fLabelMagnitudeLimit;
  }
  BroadcastOptionsChanged();
}

void TPlanetOptions::SetOwnFactoryValues() {
  // Values are taken from a freshly built set, so defaults live in one place, the member
  // initialisers. They are assigned one by one rather than as a whole object so that the base
  // class's state, such as the options ID and font, is left alone. No broadcast is sent from here;
  // UseFactoryDefaults does that.
  const TPlanetOptions factory;  // the initialisers are the factory values
  fMagnitudeOffset = factory.fMagnitudeOffset;
  fShowSurfaceGuides = factory.fShowSurfaceGuides;
  fSurfaceGridLabels = factory.fSurfaceGridLabels;
  fSurfaceMeridian = factory.fSurfaceMeridian;
  fSurfaceEquator = factory.fSurfaceEquator;
  fSurfacePoleSticks = factory.fSurfacePoleSticks;
  fSurfaceGrid = factory.fSurfaceGrid;
  fEarthAtmosphereEdge = factory.fEarthAtmosphereEdge;
  fSpareLabelSwitch = factory.fSpareLabelSwitch;
  fShowShadowTargets = factory.fShowShadowTargets;
  fPathPoints = factory.fPathPoints;
  fPathTimeLabels = factory.fPathTimeLabels;
  fPathLabelsInUT = factory.fPathLabelsInUT;
  fSparePathSwitch = factory.fSparePathSwitch;
  fPathLine = factory.fPathLine;
  fPathMarkInterval = factory.fPathMarkInterval;
  fLocalPathColour = factory.fLocalPathColour;
  fCelestialPathColour = factory.fCelestialPathColour;
  fLocalPathColourWS = factory.fLocalPathColourWS;
  fCelestialPathColourWS = factory.fCelestialPathColourWS;
  fPathPointSize = factory.fPathPointSize;
  fOrbitLineWidth = factory.fOrbitLineWidth;
  fPathLineWidth = factory.fPathLineWidth;
  fUnlimitedPathLength = factory.fUnlimitedPathLength;
  fAmbientLight = factory.fAmbientLight;
  fNoDarkSide = factory.fNoDarkSide;
  fDimMinorMoons = factory.fDimMinorMoons;
  fDiffuseLightingExponent = factory.fDiffuseLightingExponent;
  fShowLocationMarkers = factory.fShowLocationMarkers;
  fShowHomeLocation = factory.fShowHomeLocation;
  fLocationMarkerColour = factory.fLocationMarkerColour;
  fShowSurfaceFeatureOutlines = factory.fShowSurfaceFeatureOutlines;
  fOutlineColour = factory.fOutlineColour;
  fShowUmbralCones = factory.fShowUmbralCones;
  fShowPenumbralCones = factory.fShowPenumbralCones;
  fShadowConeColour = factory.fShadowConeColour;
  fLabelMagnitudeLimitOn = factory.fLabelMagnitudeLimitOn;
  fLabelMagnitudeLimit = factory.fLabelMagnitudeLimit;
}

void TPlanetOptions::UseFactoryDefaults() {
  // The base defaults go first because the lines below replace some of them with this layer's own.
  TLabelOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  // Labels start switched off, yet their font and colours are still set, ready for when the user
  // turns them on.
  SetLabelsOnImmediate(false);
  // The existing font object is changed in place, not replaced, so fFont must already exist.
  fFont->SetFontName(LStr255(kLabelFontName));
  fFont->SetFontSize(kLabelFontSize);
  fFont->SetFontStyle(kLabelFontStyle);
  fLabelColour = kLabelColour;
  fSecondLabelColour = kSecondLabelColour;
  SetOwnFactoryValues();
  // One notice at the end covers the base defaults, the label look and this class's own fields
  // together.
  BroadcastOptionsChanged();
}
