#pragma once
// The option set of the ecliptic guide: the guide options with this guide's identity
// (class 'ESOp', option id 7000), factory defaults and menu commands.

#include "layers/guides/TGuideOptionsBase.h"

constexpr OSType kEclipticOptionsClassID = 'ESOp';
constexpr SInt32 kEclipticOptionsID = 7000;

class TEclipticOptions : public TGuideOptionsBase {
 public:
  static constexpr TGuideCommands kCommands{5040, 5041, 5042, 5043, 5044, 5045};

  TEclipticOptions();
  explicit TEclipticOptions(LStream* stream);
  ~TEclipticOptions() override;

  // Makes the class known to the option-set registrar under 'ESOp'.
  static void RegisterClass();

  OSType GetClassID() const override;
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void UseFactoryDefaults() override;

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  // The two point switches follow the base part only in streams of version 21 and above.
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  bool WillDrawPoles() override;

  bool fEquinoxes = false;
  bool fSolstices = false;

  static constexpr SInt32 kEquinoxesCommand = 5061;
  static constexpr SInt32 kSolsticesCommand = 5062;
  static constexpr SInt32 kEnabledCommand = 5012;  // enabled without a mark, passed to the labels
};
