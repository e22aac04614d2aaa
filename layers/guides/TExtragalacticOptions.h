#pragma once
// The option set of the supergalactic guide: the guide options with this guide's identity
// (class 'EgOp', option id 5600), factory defaults and menu commands.

#include "layers/guides/TGuideOptionsBase.h"

constexpr OSType kExtragalacticOptionsClassID = 'EgOp';
constexpr SInt32 kExtragalacticOptionsID = 5600;

class TExtragalacticOptions : public TGuideOptionsBase {
 public:
  static constexpr TGuideCommands kCommands{5080, 5081, 5082, 5083, 5084, 5085};

  TExtragalacticOptions();
  explicit TExtragalacticOptions(LStream* stream);
  ~TExtragalacticOptions() override;

  // Makes the class known to the option-set registrar under 'EgOp'.
  static void RegisterClass();

  OSType GetClassID() const override;
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void UseFactoryDefaults() override;
};
