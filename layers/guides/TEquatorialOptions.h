#pragma once
// The option set of the equatorial guide (equatorial of date): the guide options with this guide's identity
// (class 'CSOp', option id 5000), factory defaults and menu commands.

#include "layers/guides/TGuideOptionsBase.h"

constexpr OSType kEquatorialOptionsClassID = 'CSOp';
constexpr SInt32 kEquatorialOptionsID = 5000;

class TEquatorialOptions : public TGuideOptionsBase {
 public:
  static constexpr TGuideCommands kCommands{5030, 5031, 5032, 5033, 5034, 5035};

  TEquatorialOptions();
  explicit TEquatorialOptions(LStream* stream);
  ~TEquatorialOptions() override;

  // Makes the class known to the option-set registrar under 'CSOp'.
  static void RegisterClass();

  OSType GetClassID() const override;
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void UseFactoryDefaults() override;

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;

  // Poles, precession circles or the equinox hour angle shown: the layer draws those with
  // its poles.
  bool WillDrawPoles() override;
  bool GetDrawCircumpolarRegionBoundary() const override { return Shown(fCircumpolarBoundary); }
  // The telescope preferences ask for the slew limits to be shown and the declination limits
  // are in force.
  bool GetDrawTelescopeSlewLimits() const override;
  // In editions that draw hour angles: while the scene's situation (the active scene's
  // without one) lists any object whose hour angle is shown or still fading.
  bool GetDrawSelectionsHourAngles(TScene* scene) override;

  // The settings dialog: the equatorial guide's own panes of the whole dialog besides the
  // section's.
  enum : SInt32 {
    kPrecessionCirclePane = 20159,
    kPrecessionColourPane = 20160,
    kCircumpolarBoundaryPane = 20161,
    kCircumpolarColourPane = 20162,
    kEquinoxHourAnglePane = 20163,
  };
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;

  TFadingBoolean fCircumpolarBoundary;
  RGBColor fCircumpolarColour{0xBBBB, 0, 0};
  TFadingBoolean fPrecessionCircle;
  RGBColor fPrecessionColour{0xBBBB, 0, 0};
  TFadingBoolean fEquinoxHourAngle;

  static constexpr SInt32 kCircumpolarBoundaryCommand = 5036;
  static constexpr SInt32 kPrecessionCircleCommand = 5037;
  static constexpr SInt32 kEquinoxHourAngleCommand = 5038;
};
