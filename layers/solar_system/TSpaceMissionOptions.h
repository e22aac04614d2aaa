#pragma once
// The option set of space missions: their magnitude offset, how much of a trajectory is drawn and its
// colours, on top of the label options. The handler keeps a current and
// a default set, every planets layer its own.
//
// Forms: the value list (keys of string list 10145 behind the set's name) and the
// stream, behind the label options' part, big-endian, in the order of the fields below.
// Unlike the planet options, these sets announce no message 13000 of their own.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

constexpr OSType kSpaceMissionOptionsClassID = 'SMOp';
constexpr SInt32 kSpaceMissionOptionsID = 10005;
constexpr SInt16 kSpaceMissionKeyStrings = 10145;

class TSpaceMissionOptions : public TLabelOptions {
 public:
  static constexpr SInt32 kSettingsCommand = 5108;
  static constexpr SInt32 kLabelCommand = 5129;
  static constexpr SInt32 kLayerCommand = 5211;

  TSpaceMissionOptions();
  explicit TSpaceMissionOptions(LStream* stream);
  ~TSpaceMissionOptions() override;

  // Makes the class known to the option-set registrar under 'SMOp'.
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
  // The set's display name (string list 10261, item 5).
  void GetName(LStr255& outName) const override;

  // ---- the settings panel (dialog 1111): the panes, by identifier
  enum : SInt32 {
    kLayerSwitchPane = 20850,
    kMagnitudeOffsetPane = 20851,  // hundredths of a magnitude
    kLabelGroupPane = 20853,
    kWholeTrajectoryPane = 20855,
    kMarkFuturePane = 20856,       // enabled while the whole trajectory is drawn
    kOrbitColourPane = 20566,
    kChartOrbitColourPane = 20567,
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

  // ---- fields
  SInt16 fMagnitudeOffset = 0;  // hundredths, subtracted before the point decisions
  bool fShowWholeTrajectory = true;  // keep the trajectory beyond the current time
  bool fMarkFutureTrajectory = false;  // the part after the current time in a colour of its own
  RGBColor fOrbitColour{65535, 65535, 0};  // trajectory colour
  RGBColor fChartOrbitColour{0, 0, 35771};  // trajectory colour over a white sky
};
