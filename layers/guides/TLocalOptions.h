#pragma once
// The option set of the local (altitude-azimuth) guide: the guide options with this guide's identity
// (class 'LSOp', option id 3000), factory defaults and menu commands.

#include "layers/guides/TGuideOptionsBase.h"

constexpr OSType kLocalOptionsClassID = 'LSOp';
constexpr SInt32 kLocalOptionsID = 3000;

class TLocalOptions : public TGuideOptionsBase {
 public:
  static constexpr TGuideCommands kCommands{5020, 5021, 5022, 5023, 5024, 5025};

  TLocalOptions();
  explicit TLocalOptions(LStream* stream);
  ~TLocalOptions() override;

  // Makes the class known to the option-set registrar under 'LSOp'.
  static void RegisterClass();

  OSType GetClassID() const override;
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void UseFactoryDefaults() override;
  // The telescope preferences ask for the slew limits to be shown and the altitude limits are
  // in force.
  bool GetDrawTelescopeSlewLimits() const override;

  static constexpr SInt32 kEnabledCommand = 5013;  // enabled without a mark, handled by doing nothing
};
