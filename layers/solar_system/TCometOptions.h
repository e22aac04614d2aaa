#pragma once
// The option set of comets: their tails and orbit colours, on top of the label options. The handler keeps a current and
// a default set, every planets layer its own.
//
// Forms: the value list (keys of string list 10099 behind the set's name) and the
// stream, behind the label options' part, big-endian, in the order of the fields below.
// Unlike the planet options, these sets announce no message 13000 of their own.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

constexpr OSType kCometOptionsClassID = 'CmOp';
constexpr SInt32 kCometOptionsID = 10002;
constexpr SInt16 kCometKeyStrings = 10099;

class TCometOptions : public TLabelOptions {
 public:
  static constexpr SInt32 kSettingsCommand = 5106;
  static constexpr SInt32 kLabelCommand = 5126;
  static constexpr SInt32 kLayerCommand = 5206;

  TCometOptions();
  explicit TCometOptions(LStream* stream);
  ~TCometOptions() override;

  // Makes the class known to the option-set registrar under 'CmOp'.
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
  // The set's display name (string list 10261, item 3).
  void GetName(LStr255& outName) const override;

  // ---- the settings panel (dialog 1100): the panes, by identifier
  enum : SInt32 {
    kLayerSwitchPane = 20800,
    kTailsGroupPane = 20801,       // enabled while tails are drawn
    kLimitSwitchPane = 20810,
    kTailsPane = 20818,
    kTailBrightnessPane = 20819,   // 1/65536
    kLabelGroupPane = 20820,
    kLabelLimitPane = 20821,       // magnitudes
    kLimitGroupPane = 20822,       // enabled while the label limit is on
    kOrbitColourPane = 20537,
    kChartOrbitColourPane = 20538,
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
  bool fShowTails = true;  // comet tails are drawn
  SInt32 fTailBrightness = 65536;  // tail brightness, 1/65536 (65536 full)
  bool fLabelMagnitudeLimitOn = false;  // labels only up to the limit
  double fLabelMagnitudeLimit = 11.0;  // magnitudes
  RGBColor fOrbitColour{30310, 39048, 49152};  // orbit colour
  RGBColor fChartOrbitColour{13926, 22664, 49152};  // orbit colour over a white sky
};
