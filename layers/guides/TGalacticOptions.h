#pragma once
// The option set of the galactic guide: the guide options with this guide's identity
// (class 'GSOp', option id 5500), factory defaults and menu commands.

#include "layers/guides/TGuideOptionsBase.h"

constexpr OSType kGalacticOptionsClassID = 'GSOp';
constexpr SInt32 kGalacticOptionsID = 5500;

class TGalacticOptions : public TGuideOptionsBase {
 public:
  static constexpr TGuideCommands kCommands{5050, 5051, 5052, 5053, 5054, 5055};

  TGalacticOptions();
  explicit TGalacticOptions(LStream* stream);
  ~TGalacticOptions() override;

  // Makes the class known to the option-set registrar under 'GSOp'.
  static void RegisterClass();

  OSType GetClassID() const override;
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void UseFactoryDefaults() override;
};
