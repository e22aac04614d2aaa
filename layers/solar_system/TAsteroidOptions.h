#pragma once
// The option set of asteroids: their magnitude offset, label limit and orbit colours, on top of the label options. The handler keeps a current and
// a default set, every planets layer its own.
//
// Forms: the value list (keys of string list 10098 behind the set's name) and the
// stream, behind the label options' part, big-endian, in the order of the fields below.
// Unlike the planet options, these sets announce no message 13000 of their own.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

constexpr OSType kAsteroidOptionsClassID = 'AsOp';
constexpr SInt32 kAsteroidOptionsID = 10004;
constexpr SInt16 kAsteroidKeyStrings = 10098;

class TAsteroidOptions : public TLabelOptions {
 public:
  static constexpr SInt32 kSettingsCommand = 5100;
  static constexpr SInt32 kLabelCommand = 5128;
  static constexpr SInt32 kLayerCommand = 5210;

  TAsteroidOptions();
  explicit TAsteroidOptions(LStream* stream);
  ~TAsteroidOptions() override;

  // Makes the class known to the option-set registrar under 'AsOp'.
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
  // The set's display name (string list 10261, item 4).
  void GetName(LStr255& outName) const override;

  // ---- the settings panel (dialog 1104): the panes, by identifier
  enum : SInt32 {
    kLayerSwitchPane = 20600,
    kMagnitudeOffsetPane = 20610,  // hundredths of a magnitude
    kLimitSwitchPane = 20611,
    kLabelGroupPane = 20612,
    kLabelLimitPane = 20613,       // magnitudes
    kLimitGroupPane = 20822,       // enabled while the label limit is on
    kOrbitColourPane = 20539,
    kChartOrbitColourPane = 20540,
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

  // ---- fields
  SInt16 fMagnitudeOffset = 0;  // hundredths, subtracted before the point decisions
  bool fLabelMagnitudeLimitOn = false;  // labels only up to the limit
  double fLabelMagnitudeLimit = 14.0;  // magnitudes
  RGBColor fOrbitColour{39321, 52428, 43690};  // orbit colour
  RGBColor fChartOrbitColour{22937, 40140, 31402};  // orbit colour over a white sky
};
