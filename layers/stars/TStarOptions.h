#pragma once
// The star layer's option set: how stars are labelled, which marks are drawn beside them
// (proper-motion lines, variable-star rings, double-star bars, extrasolar-planet markers),
// the distance cut, the settings of stars drawn in three dimensions and the object classes of
// the guide-star catalogue that are shown; on top of the magnitude options (limits, offset,
// cut), the label options and the base set (switch, brightness).
//
// Units: magnitudes in hundredths; parallaxes raw, in 0.05 milliarcseconds (the catalogue
// records' unit), so that the distance in parsecs is 20000 / raw; line lengths in pixels.
//
// Forms: the value list (keys of string lists 10110 and 10196, and item 2 of 10091 for the
// legacy switch, which only the value list keeps) and the stream, after the magnitude
// options' part, big-endian: label mode and label count (SInt16), proper motion switch,
// minimum-length switch, minimum length (SInt32), 3D catalogue-stars switch, 3D limit
// (SInt32), distance-cut switch and its two bounds (doubles), six class switches, plain-colour
// and spare switches, the variable, double and line marks (fading switches), the line-length
// factor (double), four colours, the extrasolar mark and its colour.
//
// Every change that others must see ends with message 13000.

#include <array>

#include "layers/options/TMagnitudeOptions.h"
#include "platform/MacTypes.h"

constexpr OSType kStarOptionsClassID = 'StOp';
constexpr SInt32 kStarOptionsID = 9000;
constexpr SInt32 kStarOptionsGroup = 3000;

// The key texts of the star settings (string lists 10110 and 10196; 10091 item 2).
constexpr SInt16 kStarKeyStrings = 10110;
constexpr SInt16 kStarClassKeyStrings = 10196;
constexpr SInt16 kLegacySwitchKey = 2;  // of string list 10091
enum : SInt16 {
  kShowVectorsKey = 1,
  kLabelModeKey = 2,
  kMaxStarLabelsKey = 3,
  kMoveByProperMotionKey = 4,
  kShowCatalogueStarsIn3DKey = 5,
  k3DMagnitudeLimitKey = 6,
  kDistanceCutKey = 7,
  kDistanceCutMaxParRawKey = 8,
  kDistanceCutMinParRawKey = 9,
  kPlainColourKey = 10,
  kSpareSwitchKey = 11,
  kMarkVariablesKey = 12,
  kMarkDoublesKey = 13,
  kVectorLengthFactorKey = 14,
  kVectorColourKey = 15,
  kVectorColour2Key = 16,
  kDoubleStarColourKey = 17,
  kDoubleStarChartColourKey = 18,
  kUseMinVectorLengthKey = 19,
  kMinVectorLengthKey = 20,
  kMarkExtraSolarKey = 21,
  kExtraSolarColourKey = 22,
};

class TStarOptions : public TMagnitudeOptions {
 public:
  // Label modes: which name the catalogues give a star label.
  enum : SInt16 {
    kNoLabel = 0,
    kBestName = 1,
    kProperName = 3,
    kCatalogueName = 4,
    kBayerName = 5,
    kFlamsteedName = 6,
    kMagnitudeLabel = 7,
  };
  // The star commands: the layer, its settings and its labels; the variable-star and
  // double-star marks.
  static constexpr SInt32 kLayerCommand = 5201;
  static constexpr SInt32 kSettingsCommand = 5101;
  static constexpr SInt32 kLabelCommand = 5121;
  static constexpr SInt32 kMarkVariablesCommand = 5208;
  static constexpr SInt32 kMarkDoublesCommand = 5209;
  // The distance-cut settings, from the stars' settings menu.
  static constexpr SInt32 kDistanceCutSettingsCommand = 4502;
  static constexpr SInt16 kDistanceCutSettingsID = 1109;
  // Undo and redo texts of a mark switched from a command or an option row.
  static constexpr SInt16 kMarkSwitchItem = 62;
  static constexpr SInt32 kNoMagnitudeLimit = 23000;  // of f3DMagnitudeLimit
  static constexpr int kObjectClasses = 6;

  // The identity (group 3000, identifier 9000, the name of string list 10092 item 17) and
  // the four marks off; the factory values until UseFactoryDefaults or a read sets them.
  TStarOptions();
  explicit TStarOptions(LStream* stream);
  ~TStarOptions() override;

  // Makes the class known to the option-set registrar under 'StOp'.
  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- commands
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  // 5208 and 5209 switch their mark through an undoable value list of the situation.
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetLayerCommand() const override { return kLayerCommand; }
  SInt32 GetSettingsCommand() const override { return kSettingsCommand; }
  SInt32 GetLabelCommand() const override { return kLabelCommand; }
  // The base items, and in the editions with the professional features the distance-cut
  // settings at the end of the stars' settings menu.
  bool AddMenuItem(SInt32 category) override;

  // ---- the settings dialog (1108, and the distance cut's own, 1109)
  // The panes: the layer switch, the label group and the three magnitude controls (the
  // base sets' panes), then the star settings; missing panes are passed over.
  enum : SInt32 {
    kLayerSwitchPane = 20400,
    kLegacySwitchPane = 20410,
    kMoveByProperMotionPane = 20413,
    kShowShortVectorsPane = 20414,  // shows "not fUseMinVectorLength"
    kShowVectorsPane = 20415,
    kVectorColourPane = 20416,
    kVectorColour2Pane = 20417,
    kVectorLengthPane = 20418,
    kDoubleStarColourPane = 20419,
    kDoubleStarChartColourPane = 20420,
    k3DMagnitudeLimitPane = 20421,
    kBrightCatalogueOnlyIn3DPane = 20422,  // shows "not fShowCatalogueStarsIn3D"
    kMarkDoublesPane = 20423,
    kMarkVariablesPane = 20424,
    kMarkExtraSolarPane = 20425,
    kSpareSwitchPane = 20426,
    kDistanceCutPane = 20470,
    kDistanceRangePane = 20471,  // light years: the near thumb at the left, the far at the right
    kMagnitudeOffsetPane = 20458,
    kMagnitudeCutPane = 20460,
    kMagnitudeCutRangePane = 20461,
    kLabelGroupPane = 20480,
    kMaxStarLabelsPane = 20481,
    kLabelModePane = 20482,
  };
  static constexpr SInt32 kPageChooserPane = 'StSl';
  static constexpr SInt32 kPagesPane = 'Mult';
  // The page of the settings dialog shown last (1 the first): the dialog opens at it. The
  // application keeps it in its preferences and sets it at start-up.
  static SInt32 sSettingsPage;
  // The object classes' switches, classes 0 to 5.
  static constexpr SInt32 kObjectClassPanes[kObjectClasses] = {20427, 20430, 20431, 20428, 20429, 20432};
  // A magnitude offset above this (hundredths) stops the time: that many stars draw slowly.
  static constexpr double kOffsetThatStopsTime = 300.0;

  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  // A pane's message sets its field at once (no undo) and the scene of the set redraws.
  void ListenToMessage(const TMessage* message) override;
  // The dialog made edits this set.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // The star factory values: layer on, labels off in 12-pixel Verdana, the magnitude
  // defaults, the marks off; then 13000.
  void UseFactoryDefaults() override;

  // The distance cut, for the Hertzsprung-Russell diagram's options: the switch (then 13000)
  // and the raw parallax bounds (no message).
  void SetDistanceCut(bool on);
  void SetDistanceCutMaxParRaw(double raw) { fDistanceCutMaxParRaw = raw; }
  void SetDistanceCutMinParRaw(double raw) { fDistanceCutMinParRaw = raw; }

  // The settings dialog's conversions. The 3D limit slider in magnitudes: its maximum means
  // no limit (23000), else hundredths, truncated. The distance slider in light years: a
  // thumb at 0 or below stands for the largest raw parallax (6523265.999999999).
  static SInt32 MagnitudeLimitFromSlider(double value, double sliderMaximum);
  static double ParallaxRawFromLightYears(double lightYears);
  static double LightYearsFromParallaxRaw(double raw);
  // The two thumbs: the near one sets the upper raw bound, the far one the lower.
  void TakeDistanceSliderValues(double nearLightYears, double farLightYears);

  // A mark counts while its switch is on or it still fades out.
  static bool IsActive(const TFadingBoolean& mark) { return mark.GetBoolean() || mark.GetFadeLevel() > 0.0; }

  // ---- fields (read by the star layer, its painter and the catalogues' data interfaces)
  SInt16 fLabelMode = kBestName;
  SInt16 fMaxStarLabels = 14;           // capacity of the layer's name list
  bool fMoveByProperMotion = true;      // away from J2000
  bool fUseMinVectorLength = true;      // lines shorter than fMinVectorLength are not drawn
  SInt32 fMinVectorLength = 5;          // pixels
  bool fShowCatalogueStarsIn3D = false;
  SInt32 f3DMagnitudeLimit = 500;       // hundredths; 23000 no limit
  bool fDistanceCut = false;
  double fDistanceCutMaxParRaw = 217.4422;  // lower raw parallax bound, inclusive (300 ly)
  double fDistanceCutMinParRaw = 326163.3;  // upper raw parallax bound, exclusive (0.2 ly)
  std::array<bool, kObjectClasses> fShowObjectClass{true, true, true, false, false, false};
  bool fPlainColour = false;            // the star colours' plain colour instead of B-V
  bool fSpareSwitch = true;             // stored and edited; no drawing reads it
  double fVectorLengthFactor = 0.03;    // pixels per milliarcsecond a year
  RGBColor fVectorColour{26214, 21845, 17476};
  RGBColor fVectorColour2{26214, 21845, 17476};       // stored and edited, not drawn
  RGBColor fDoubleStarColour{48059, 39321, 32768};
  RGBColor fDoubleStarChartColour{0, 0, 0};           // stored and edited, not drawn
  RGBColor fExtraSolarColour{65535, 17476, 8738};
  bool fLegacySwitch = true;            // only in the value list and the dialog
  TFadingBoolean fShowVectors;          // proper-motion lines
  TFadingBoolean fMarkExtraSolar;       // extrasolar-planet markers
  TFadingBoolean fMarkVariables;        // variable-star rings
  TFadingBoolean fMarkDoubles;          // double-star bars

 private:
  void ToggleMark(TSituation* situation, const TFadingBoolean& mark, SInt16 key);
};
