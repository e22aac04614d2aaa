#pragma once
// The planets layer's option set: how the Sun, the Moon, the planets and their moons are
// labelled and drawn (surface guides on globes, path trails, orbit lines, the dark side,
// location markers, feature outlines, shadow cones and targets), on top of the label
// options. The small bodies have option sets of their own.
//
// Units: magnitude offset in hundredths of a magnitude; label limit in magnitudes; line
// widths and the path point size in pixels; colours 16-bit RGB.
//
// Forms: the value list (keys of string list 10105 behind the set's name; key 30, an older
// dark-side switch, and key 10, cloudy surfaces, are only read) and the stream, 106 bytes
// behind the label options' part, big-endian, booleans one byte, colours three UInt16:
// guides, grid, grid labels, meridian, equator, pole sticks, a byte that is always 7,
// shadow targets, path points, path time labels, mark interval (SInt16), local and celestial
// path colours, spare path switch, spare label switch, label limit switch, label limit
// (double), path line, magnitude offset (SInt16), the two alternative path colours, path
// point size (double), orbit and path line widths (floats), labels in UT, ambient light
// (double), no dark side, dim minor moons, location markers, home location, marker colour,
// unlimited path length, feature outlines, outline colour, Earth's atmosphere edge, umbral
// and penumbral cones, cone colour, diffuse lighting exponent (float).
//
// Every change of the set as a whole ends with message 13000.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

constexpr OSType kPlanetOptionsClassID = 'PlOp';
constexpr SInt32 kPlanetOptionsID = 10000;
constexpr SInt32 kPlanetOptionsGroup = 2000;
// The key texts of the planet settings.
constexpr SInt16 kPlanetKeyStrings = 10105;

class TPlanetOptions : public TLabelOptions {
 public:
  static constexpr SInt32 kSettingsCommand = 5104;
  static constexpr SInt32 kLabelCommand = 5124;
  static constexpr SInt32 kLayerCommand = 5204;
  // Opens the second settings dialog of the planets.
  static constexpr SInt32 kMoreSettingsCommand = 5107;
  static constexpr SInt16 kMoreSettingsDialogID = 1122;
  // The byte between the surface guides and the shadow targets of the stream form.
  static constexpr SInt8 kStreamMarker = 7;
  // Keys (string list 10105) of the switches that the options tree's rows change one by one.
  static constexpr SInt16 kSurfaceGuidesKey = 3;
  static constexpr SInt16 kShadowTargetsKey = 12;
  static constexpr SInt16 kNoDarkSideKey = 33;
  static constexpr SInt16 kLocationMarkersKey = 36;
  static constexpr SInt16 kSurfaceFeatureOutlinesKey = 40;
  // Undo and redo texts of a switch of the solar system (string lists 11000 and 11001).
  static constexpr SInt16 kSolarSystemUndoItem = 73;

  // The identity (group 2000, identifier 10000, item 15 of string list 10092) and the
  // factory values of the own fields.
  TPlanetOptions();
  explicit TPlanetOptions(LStream* stream);
  ~TPlanetOptions() override;

  // Makes the class known to the option-set registrar under 'PlOp'.
  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  SInt16 GetSettingsDialogID() override;
  // 5107 is always enabled and opens dialog 1122.
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  // The settings menu of the solar system offers the orbits and paths (5107) right after
  // the planets' own settings.
  bool AddMenuItem(SInt32 category) override;
  SInt32 GetLayerCommand() const override { return kLayerCommand; }
  SInt32 GetSettingsCommand() const override { return kSettingsCommand; }
  SInt32 GetLabelCommand() const override { return kLabelCommand; }

  // ---- the settings panel (dialog 1103): the panes, by identifier. Besides the set's own
  // fields the panel edits preferences of the planets handler (moon, lens flare, path length,
  // names with the layer, lighting, surface detail).
  enum : SInt32 {
    kLayerSwitchPane = 20500,
    kSurfaceGuidesGroupPane = 20505,  // enabled while the surface guides are on
    kSurfaceGuidesPane = 20510,
    kSurfaceGridPane = 20511,
    kSurfaceGridLabelsPane = 20512,
    kSurfaceMeridianPane = 20513,
    kSurfaceEquatorPane = 20514,
    kPoleSticksPane = 20515,
    kLocationMarkersPane = 20516,
    kHomeLocationPane = 20519,
    kLocationMarkerColourPane = 20520,
    kEnlargeMoonPane = 20523,      // handler
    kLensFlareStylePane = 20524,   // handler; pop-up, the item is the style
    kPathPointsPane = 20529,
    kPathLinePane = 20530,
    kPathTimeLabelsPane = 20531,
    kPathLabelsInUTPane = 20532,
    kSparePathSwitchPane = 20533,
    kPathMarkIntervalPane = 20534,  // whole-number field
    kCelestialPathColourPane = 20541,
    kCelestialPathColourWSPane = 20542,
    kLocalPathColourPane = 20543,
    kLocalPathColourWSPane = 20544,
    kAmbientLightPane = 20547,      // enabled while the dark side is shown
    kMagnitudeOffsetPane = 20548,   // hundredths of a magnitude
    kPathLengthPane = 20549,        // handler; enabled while the path length is limited
    kPathPointSizePane = 20550,     // enabled while path points are drawn
    kSpareLabelSwitchPane = 20553,
    kLabelLimitSwitchPane = 20554,
    kDrawNamesWithLayerPane = 20555,  // handler
    kLabelGroupPane = 20556,
    kSpecularLightingPane = 20557,    // handler
    kDarkSidePane = 20558,            // ticked: the dark side is shown (not fNoDarkSide)
    kDimMinorMoonsPane = 20561,
    kLabelLimitPane = 20562,          // magnitudes
    kShadowTargetsPane = 20563,
    kLensFlarePane = 20564,           // handler
    kSurfaceDetailPane = 20565,       // handler
    kUnlimitedPathLengthPane = 20568,
    kOutlinesPane = 20569,
    kOutlineColourPane = 20570,
    kOrbitLineWidthPane = 20571,
    kPathLineWidthPane = 20572,
    kAtmosphereEdgePane = 20573,
    kUmbralConesPane = 20574,
    kPenumbralConesPane = 20575,
    kShadowConeColourPane = 20576,
    kDiffuseExponentPane = 20577,
    kShaderGroupPane = 20578,         // shown only where the planets are drawn with shaders
  };
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  // A pane's change sets its field (or the handler's preference) at once, without undo, and
  // redraws the set's scene; the other messages go to the label options.
  void ListenToMessage(const TMessage* message) override;
  // The dialog made edits this set.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  // What the panel needs of the floors above the layer, installed by the application: every
  // sky window redrawn, and the planets handler's preferences sent to the render machines of
  // a dome controller that transmits live. Null: only the set's own scene redraws, and
  // nothing is sent.
  using ScenesRefresher = void (*)();
  static ScenesRefresher sRefreshAllScenes;
  using PrefsSender = void (*)(TValueList* prefs);
  static PrefsSender sSendPrefsToRenderMachines;

  // Copies every own field from another planet set; another kind copies the base only.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Layer on, labels off in 14-point Verdana style 3, then the own factory values.
  void UseFactoryDefaults() override;

  // Whether the body gets a label: the label switch, and with the limit on, its apparent
  // magnitude at most the limit (a body exactly at the limit is labelled).
  bool GetShouldDrawLabelsForPlanet(TDynamicPlanet* body);
  // The label rule on a magnitude in hundredths, for callers that have it already.
  bool LabelsForMagnitude(SInt32 hundredths) const;

  // ---- fields
  SInt16 fMagnitudeOffset = 0;  // hundredths, subtracted before the point decisions
  bool fShowSurfaceGuides = false;
  bool fSurfaceGridLabels = false;
  bool fSurfaceMeridian = true;
  bool fSurfaceEquator = true;
  bool fSurfacePoleSticks = true;
  bool fSurfaceGrid = true;
  bool fEarthAtmosphereEdge = true;
  bool fSpareLabelSwitch = true;  // bodies of the "other" kind carry their names
  bool fShowShadowTargets = false;
  bool fPathPoints = true;
  bool fPathTimeLabels = true;
  bool fPathLabelsInUT = false;
  bool fSparePathSwitch = false;  // stream form only
  bool fPathLine = true;
  SInt16 fPathMarkInterval = 10;  // points; below 1 counts as 1
  RGBColor fLocalPathColour{0, 0xCCCC, 0};
  RGBColor fCelestialPathColour{0xCCCC, 0x3333, 0};
  RGBColor fLocalPathColourWS{0, 0x7070, 0};          // stored and edited only
  RGBColor fCelestialPathColourWS{0x8585, 0x2121, 0};  // stored and edited only
  double fPathPointSize = 5.0;    // pixels
  float fOrbitLineWidth = 1.5f;   // pixels
  float fPathLineWidth = 1.0f;    // pixels
  bool fUnlimitedPathLength = false;
  double fAmbientLight = 1.0 / 31.0;
  bool fNoDarkSide = false;
  bool fDimMinorMoons = true;
  float fDiffuseLightingExponent = 0.9f;
  bool fShowLocationMarkers = true;
  bool fShowHomeLocation = false;
  RGBColor fLocationMarkerColour{0xFFFF, 0xFFFF, 0};
  bool fShowSurfaceFeatureOutlines = true;
  RGBColor fOutlineColour{0, 0, 0xFFFF};
  bool fShowUmbralCones = false;
  bool fShowPenumbralCones = true;
  RGBColor fShadowConeColour{0x6147, 0x4000, 0x199A};
  bool fLabelMagnitudeLimitOn = false;
  double fLabelMagnitudeLimit = 11.0;  // magnitudes

 private:
  void SetOwnFactoryValues();
};
