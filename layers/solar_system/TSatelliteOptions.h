#pragma once
// The option set of artificial satellites: their magnitude offset, label limit, orbit colours and the
// switch that hides them before their launch, on top of the label options. The handler keeps a current and
// a default set, every planets layer its own.
//
// Forms: the value list (keys of string list 10106 behind the set's name) and the
// stream, behind the label options' part, big-endian, in the order of the fields below.
// Unlike the planet options, these sets announce no message 13000 of their own.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

constexpr OSType kSatelliteOptionsClassID = 'SaOp';
constexpr SInt32 kSatelliteOptionsID = 10003;
constexpr SInt16 kSatelliteKeyStrings = 10106;

class TSatelliteOptions : public TLabelOptions {
 public:
  static constexpr SInt32 kSettingsCommand = 5109;
  static constexpr SInt32 kLabelCommand = 5127;
  static constexpr SInt32 kLayerCommand = 5207;
  // 1957-10-04 08:00 UT, the launch of the first artificial satellite (Julian date).
  static constexpr double kFirstLaunchJD = 2436115.83333;

  TSatelliteOptions();
  explicit TSatelliteOptions(LStream* stream);
  ~TSatelliteOptions() override;

  // Makes the class known to the option-set registrar under 'SaOp'.
  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  SInt16 GetSettingsDialogID() override;
  SInt32 GetLayerCommand() const override { return kLayerCommand; }
  SInt32 GetSettingsCommand() const override { return kSettingsCommand; }
  SInt32 GetLabelCommand() const override { return kLabelCommand; }
  // The set's display name (string list 10010, item 12).
  void GetName(LStr255& outName) const override;

  // ---- the settings panel (dialog 1105): the panes, by identifier
  enum : SInt32 {
    kLayerSwitchPane = 20700,
    kMagnitudeOffsetPane = 20701,  // hundredths of a magnitude
    kHideBeforeLaunchPane = 20702,
    kLimitSwitchPane = 20710,
    kLabelGroupPane = 20712,
    kLabelLimitPane = 20713,       // magnitudes
    kLimitGroupPane = 20822,       // enabled while the label limit is on
    kOrbitColourPane = 20535,
    kChartOrbitColourPane = 20536,
  };
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  // A pane's change sets its field at once, without undo, and redraws the set's scene; the
  // other messages go to the label options.
  void ListenToMessage(const TMessage* message) override;
  // The dialog made edits this set.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  // Copies every own field from a set of the same class; another class copies the base only.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  // The label switch; with the limit on and for a body of this set's kind, whether its
  // apparent magnitude is at most the limit.
  bool GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) const;

  // No satellites before the first launch while fHideBeforeLaunch is on: the Julian date
  // (UT) of the set's situation, when it has one, below kFirstLaunchJD; otherwise the base
  // rule (on, or still fading out).
  bool GetShouldDrawLayer() const override;
  // Whether the satellite is in the sky at the Julian date: always with the switch off or
  // its launch unknown; otherwise from its launch, or from the first of January of its
  // launch year when its elements name another year than the launch date's.
  bool ShouldDrawSatellite(const TDynamicPlanet& body, double julianDate) const;
  // The situation whose date the layer rule reads (the planets layer's); null for the
  // handler's sets, which then follow the base rule.
  void SetSituation(TSituation* situation) { fSituation = situation; }

  // ---- fields
  bool fSpareSatelliteSwitch = true;  // stored and copied; nothing reads it
  SInt16 fMagnitudeOffset = 0;  // hundredths, subtracted before the point decisions
  bool fLabelMagnitudeLimitOn = false;  // labels only up to the limit
  double fLabelMagnitudeLimit = 19.0;  // magnitudes
  bool fHideBeforeLaunch = true;  // none before 1957-10-04 08:00 UT, nor before their launch
  RGBColor fOrbitColour{12288, 16384, 48059};  // orbit colour
  RGBColor fChartOrbitColour{0, 0, 35771};  // orbit colour over a white sky

 private:
  TSituation* fSituation = nullptr;  // not owned
};
