#pragma once
// The option set of the constellation layer: which elements are drawn (stick figures,
// boundaries, labels, illustrations, automatic identification and its four parts), their
// colours (16-bit RGB), the figure line width (pixels), the label style and the shown
// asterism group (its command, 6013 to 6043). Value-list keys are items of string list 10104.

#include "document/TLabelOptions.h"
#include "bodies/TFadingBoolean.h"
#include "platform/MacTypes.h"

constexpr OSType kConstellationOptionsClassID = 'CoOp';
constexpr SInt32 kConstellationOptionsID = 6000;
constexpr SInt32 kConstellationOptionsGroup = 5000;
constexpr SInt16 kConstellationKeyStrings = 10104;

class TConstellationOptions : public TLabelOptions {
 public:
  enum : SInt16 {
    kBoundariesKey = 1,
    kBoundaryColourKey = 2,
    kSecondBoundaryColourKey = 3,
    kStickFiguresKey = 4,
    kStickColourKey = 5,
    kSecondStickColourKey = 6,
    kAlternativeGroupKey = 7,
    kUnsearchedGroupKey = 8,
    kIllustrationsKey = 9,
    kNumberSettingKey = 10,
    kBrightnessKey = 11,
    kGroupKey = 12,
    kAutoIdentifyKey = 13,
    kLabelStyleKey = 14,
    kLineWidthKey = 15,
    kIllustrationSetKey = 16,
    kAutoLabelsKey = 17,
    kAutoBoundariesKey = 18,
    kAutoStickFiguresKey = 19,
    kAutoIllustrationsKey = 20,
  };
  // Label styles.
  enum : SInt16 { kCommonNameLabel = 1, kNameLabel = 2, kBothLabel = 3 };
  static constexpr SInt32 kSettingsDialogCommand = 5014;
  static constexpr SInt32 kAutoIdentifyCommand = 5019;
  static constexpr SInt32 kStickFiguresCommand = 6007;
  static constexpr SInt32 kBoundariesCommand = 6008;
  static constexpr SInt32 kIllustrationsCommand = 6009;
  static constexpr SInt32 kLabelCommand = 6010;
  static constexpr SInt32 kFiguresAndLabelsCommand = 6011;
  static constexpr SInt32 kFirstGroupCommand = 6013;
  static constexpr SInt32 kLastGroupCommand = 6043;
  static constexpr SInt16 kSwitchUndoItem = 54;

  // The settings dialog's panes (dialog 1140; the automatic identification's dialog 1141
  // holds 20008 to 20012).
  enum : SInt32 {
    kLayerSwitchPane = 20000,
    kGroupPane = 20001,           // popup: the asterism groups, item <-> group command
    kBoundariesPane = 20002,
    kIllustrationsPane = 20003,   // enables 20023 while on (not in dome editions)
    kBrightnessPane = 20004,      // slider: the illustration brightness
    kBoundaryColourPane = 20005,
    kStickColourPane = 20006,
    kSecondStickColourPane = 20007,
    kAutoIdentifyPane = 20008,    // enables 20022 while on
    kAutoLabelsPane = 20009,
    kAutoBoundariesPane = 20010,
    kAutoStickFiguresPane = 20011,
    kAutoIllustrationsPane = 20012,
    kStickFiguresPane = 20013,
    kLabelSettingsPane = 20014,   // the view of the label controls
    kIllustrationSetPane = 20015, // popup: one item per illustration set
    kSecondBoundaryColourPane = 20020,
    kLabelStylePane = 20021,      // its value is the label style
    kAutoIdentifySettingsPane = 20022,
    kIllustrationSettingsPane = 20023,
    kLineWidthPane = 20024,       // slider: the figure line width, pixels
  };

  TConstellationOptions();
  explicit TConstellationOptions(LStream* stream);
  ~TConstellationOptions() override;
  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  SInt16 GetSettingsDialogID() override { return 1140; }
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetLayerCommand() const override { return 0; }
  SInt32 GetSettingsCommand() const override { return 0; }
  SInt32 GetLabelCommand() const override { return kLabelCommand; }
  // Figures, boundaries, labels or illustrations on or fading.
  bool GetShouldDrawLayer() const override;

  void CopySettings(TSituation* situation, const TLayerOptions& other) override;

  // ---- the settings dialog: panes change the fields at once, without undo, and the scene of
  // the situation the dialog was opened for redraws.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  void UseFactoryDefaults() override;
  // Chooses the shown group by name; a name shorter than 2 characters is the default group.
  void SetGroupName(LStr255 const& name);
  // The shown group's translated name; unchanged without the constellation data.
  void GetOptionExtrasString(LStr255& out) const override;

  SInt32 fIllustrationBrightness = 32768;
  SInt32 fNumberSetting = 3;
  RGBColor fStickColour{0x2DF6, 0x9415, 0xFFFF};
  RGBColor fBoundaryColour{0x4147, 0x4207, 0x4207};
  RGBColor fSecondStickColour{0x7777, 0x7777, 0x7777};
  RGBColor fSecondBoundaryColour{0xBBBB, 0xBBBB, 0xBBBB};
  SInt32 fShownGroup = 0;
  SInt16 fLabelStyle = kNameLabel;
  TFadingBoolean fStickFigures;
  TFadingBoolean fBoundaries;
  TFadingBoolean fIllustrations;
  double fFigureLineWidth = 1.0;
  SInt16 fIllustrationSet = 1;
  TFadingBoolean fAutoIdentify;
  TFadingBoolean fAutoLabels{true};
  TFadingBoolean fAutoBoundaries;
  TFadingBoolean fAutoStickFigures;
  TFadingBoolean fAutoIllustrations{true};

 private:
  void GroupName(LStr255& name) const;
  void Toggle(TSituation* situation, SInt16 key, bool on) const;
  bool fOlderAlternative = false;  // keys 7 and 8, read and never written true
  bool fOlderUnsearched = false;
};
