#pragma once
// The option set of a layer whose objects carry name labels: the base set's switch and
// brightness, then a second fading switch for the labels, the label font and two label
// colours (the second for drawing over a white sky).
//
// Forms: the stream continues the base's 38 bytes with the font name (a length byte and its
// characters), the font size (SInt32), font number (SInt16), style bits (SInt32), the two
// colours (three UInt16 each) and the labels switch (state, level, fading allowed, fade
// time): 79 + n bytes before the subclass's fields. The value list adds the keys of string
// list 10097 after the base's: font name, size, number, style and the colours with the
// appearance mark, the labels switch with the switch mark; item 8 (the labels' fade time)
// is read but never written.
//
// Besides 13000 for every change, the set broadcasts 21 when its labels switch changes.

#include <memory>

#include "document/TOptions.h"
#include "platform/MacTypes.h"

class TFontFace;
class TLayerHandler;

// Sent by a label option set when its labels switch changed.
constexpr SInt32 msg_LabelsSwitched = 21;

constexpr OSType kLabelOptionsClassID = 'LOpt';

// The key texts of the label settings (string list 10097).
constexpr SInt16 kLabelKeyStrings = 10097;
enum : SInt16 {
  kLabelFontNameKey = 1,
  kLabelFontSizeKey = 2,
  kLabelFontNumberKey = 3,
  kLabelColourKey = 4,
  kSecondLabelColourKey = 5,
  kLabelsOnKey = 6,
  kLabelFontStyleKey = 7,
  kLabelsFadeTimeKey = 8,
};

// The labels command that every label set answers besides its own label command.
constexpr SInt32 kAllLabelsCommand = 5113;
// Undo and redo texts of a labels switch (string lists 11000 and 11001).
constexpr SInt16 kLabelsSwitchItem = 55;

class TLabelOptions : public TOptions {
 public:
  // Labels off (level 0, fading allowed, 1 s), colours black, the default font.
  explicit TLabelOptions(SInt32 category);
  TLabelOptions(LStream* stream, SInt32 category);
  ~TLabelOptions() override;

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- the label controls of an options view, inside its view of the label control pane
  // ID (each optional): the labels switch 20060 (enabling the group 20066 with it), the
  // font 20061 (the chosen item's text), the style 20062 (items 1 to 4: plain, bold,
  // italic, bold italic), the size 20063 (its text, digits only), the two colour swatches
  // 20064 and 20065 (the message's value points to the chosen RGBColor).
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;

  // ---- commands: 5113 and the label command switch the labels through an undoable value
  // list (turning the layer on with them); the rest are the base's.
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  // The label command of the handler with the set's identifier, looked up once; 0 without.
  SInt32 GetLabelCommand() const override;

  // Base copy, then the labels switch (fading where allowed, 21 when it changed), the font
  // and both colours. Broadcasts no 13000.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Layer on, default font, labels off, label colour 0xCCCC grey, second colour black.
  void UseFactoryDefaults() override;

  // ---- the labels switch
  bool GetLabelsAppearOnToUser() const { return fLabelsOn.GetBoolean(); }
  bool GetShouldDrawLabels() const { return fLabelsOn.GetBoolean() || fLabelsOn.GetFadeLevel() > 0.0; }
  // When the state differs: state and level at once, then 21.
  void SetLabelsOnImmediate(bool on);
  TFadingBoolean& GetLabelsOnSetting() { return fLabelsOn; }
  const TFadingBoolean& GetLabelsOnSetting() const { return fLabelsOn; }

  // ---- TLayerOptions
  TFontFace* GetLabelFont() override { return fFont.get(); }
  bool GetLabelState(bool& outShouldDraw, double& outFadeLevel) const override;

  const RGBColor& GetLabelColour() const { return fLabelColour; }
  void SetLabelColour(const RGBColor& colour) { fLabelColour = colour; }
  const RGBColor& GetSecondLabelColour() const { return fSecondLabelColour; }
  void SetSecondLabelColour(const RGBColor& colour) { fSecondLabelColour = colour; }
  SInt32 GetLabelControlPaneID() const { return fLabelControlPaneID; }
  void SetLabelControlPaneID(SInt32 paneID) { fLabelControlPaneID = paneID; }

 protected:
  SInt32 fLabelControlPaneID = -1;  // the view of the label controls; -1 none
  RGBColor fLabelColour{0, 0, 0};
  RGBColor fSecondLabelColour{0, 0, 0};
  std::unique_ptr<TFontFace> fFont;
  TFadingBoolean fLabelsOn;  // off, level 0, fading allowed, 1 s

 private:
  mutable TLayerHandler* fLabelHandler = nullptr;  // not owned; cache of GetLabelCommand
  mutable bool fLabelHandlerLookedUp = false;
};
