#pragma once
// The option set of the hour-angle lines that the user switches on for chosen objects (the
// situation keeps the list of objects; the equatorial guide draws the lines). Each situation
// owns one. Besides the label settings of a label option set it holds three line parts, each
// a fading switch with its colour, and one line width:
//   1. the arc of the object's circle of declination from the object to the meridian;
//   2. the arc of the parallel one third of the way from the celestial pole to the object,
//      from the object's hour circle to the meridian (it carries the hour-angle label);
//   3. the hour circle from the object to the pole (labelled when part 2 is not drawn).
//
// Forms: the value list (the label keys, then items 1 to 7 of string list 10304: the three
// switches, the three colours, the line width) and the stream (after the label part: the
// three switches, the three colours, the line width as a big-endian double). Options id
// -7000, class 'HaOp'; settings dialog 1125 (command 5130).

#include "document/TLabelOptions.h"

class TSelectionHourAngleOptions : public TLabelOptions {
 public:
  static constexpr OSType class_ID = 'HaOp';
  static constexpr SInt32 kOptionsID = -7000;
  static constexpr SInt16 kSettingsDialogID = 1125;
  static constexpr SInt32 kSettingsCommand = 5130;
  // The key texts (string list 10304).
  static constexpr SInt16 kKeyStrings = 10304;
  // The dialog's controls: the label switch group, then the parts' check boxes and swatches
  // and the line-width slider.
  enum : SInt32 {  // pane ids
    kLabelControls = 22100,
    kThirdPartBox = 22101,
    kThirdPartSwatch = 22102,
    kFirstPartBox = 22103,
    kFirstPartSwatch = 22104,
    kSecondPartBox = 22105,
    kSecondPartSwatch = 22106,
    kLineWidthSlider = 22107,
  };

  TSelectionHourAngleOptions();
  explicit TSelectionHourAngleOptions(LStream* stream);
  ~TSelectionHourAngleOptions() override;

  // The scrap set (through which settings are copied and pasted) and the default set, made
  // on first use and kept for the run.
  static void InitStatics();
  static void GetSettings(TSelectionHourAngleOptions** outScrap, TSelectionHourAngleOptions** outDefault);
  // This set takes the scrap set's settings (fading on the situation), or gives them to it.
  void Scrap2Settings(TSituation* situation, unsigned char flag);
  void Settings2Scrap(TSituation* situation);

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override { return class_ID; }
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- the settings dialog
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  SInt16 GetSettingsDialogID() override { return kSettingsDialogID; }
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetSettingsCommand() const override { return kSettingsCommand; }
  void GetName(LStr255& outName) const override;

  // Label copy, then each part's switch (fading on the situation where it differs) and
  // colour, and the line width; then 13000. The other set must be hour-angle options.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Labels on in Verdana 14 bold italic, the three parts on at once in (48059, 0, 0), line
  // width 1.0; then 13000.
  void UseFactoryDefaults() override;

  // ---- the parts, 1 to 3 (null / black for another number)
  TFadingBoolean* GetPartSetting(int part);
  const TFadingBoolean* GetPartSetting(int part) const;
  RGBColor GetPartColour(int part) const;
  void SetPartColour(int part, const RGBColor& colour);
  // Whether the part is on or still fading.
  bool GetShouldDrawPart(int part) const;
  double GetLineWidth() const { return fLineWidth; }
  void SetLineWidth(double width) { fLineWidth = width; }

  // The situation that owns the set; its scene is redrawn after a change in the dialog
  // (none: nothing is redrawn).
  void SetOwner(TSituation* situation) { fOwner = situation; }

  static TSelectionHourAngleOptions* sHourAngleScrapSettings;
  static TSelectionHourAngleOptions* sHourAngleDefaultSettings;

 private:
  void Construct();

  TFadingBoolean fFirstPartOn;
  RGBColor fFirstPartColour{48059, 0, 0};
  TFadingBoolean fSecondPartOn;
  RGBColor fSecondPartColour{48059, 0, 0};
  TFadingBoolean fThirdPartOn;
  RGBColor fThirdPartColour{48059, 0, 0};
  double fLineWidth = 1.0;
  TSituation* fOwner = nullptr;  // not owned
};
