#pragma once
// The option set of a custom catalogue layer (the deep-sky catalogue among them): on top of
// the magnitude options, whether symbols (markers), mapped pictures (images) and outlines are
// shown, one switch per object type, the marker colour, the symbol brightness and the label
// capacity.
//
// Forms, after the magnitude options' part: the stream (big-endian) holds the symbol
// brightness (SInt32, 1/65536), the label capacity (SInt16), the type switches 0 to 49, the
// markers, images and outlines switches (fading-switch form each) and the marker colour. The
// value list holds the keys of string list 10112 behind the presence key (10091 item 3): a
// list of version 2 or more without it leaves the set as it is. The type switches are kept
// as a 50-character "y"/"n" text, and for each type that is off a key of its own as well.

#include <array>
#include <vector>

#include "bodies/TFadingBoolean.h"
#include "layers/options/TMagnitudeOptions.h"
#include "platform/MacTypes.h"

constexpr OSType kCustomOptionsClassID = 'CsOp';
constexpr SInt32 kCustomOptionsGroup = 4500;

// The key texts of the custom layer settings (string list 10112).
constexpr SInt16 kCustomKeyStrings = 10112;
enum : SInt16 {
  kSymbolBrightnessKey = 1,
  kLabelCapacityKey = 2,
  kTypeSwitchKey = 3,  // followed by the decimal type index
  kMarkersKey = 4,
  kTypeSwitchesKey = 5,
  kImagesKey = 6,
  kOutlinesKey = 7,
  kMarkerColourKey = 8,
};

class TCustomLH;
class LStr255;

class TCustomOptions : public TMagnitudeOptions {
 public:
  static constexpr int kTypes = 50;           // stored and reset
  static constexpr int kTypeSwitches = 51;    // one more, never stored
  static constexpr SInt32 kFullBrightness = 65536;
  static constexpr SInt32 kMarkersChangedMessage = 20;
  static constexpr RGBColor kDefaultCustomLabelColour{52428, 3702, 0};
  static constexpr RGBColor kDefaultMarkerColour{0, 49149, 0};

  // The set of layer (or handler) layerID: every switch off; named by string list 10092
  // item 3 followed by the identifier.
  TCustomOptions(SInt32 layerID, SInt32 optionGroup);
  // The set read from a stream under 'CsOp' (option group 4500); its fields follow.
  explicit TCustomOptions(LStream* stream);
  ~TCustomOptions() override;

  // Makes the class known to the option-set registrar under 'CsOp'.
  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  void UseFactoryDefaults() override;
  void UseMagnitudeDefaults() override;
  // The magnitude options' copy; from another custom set also its identity, colours,
  // capacity, brightness, and its switches (fading when they change). A changed markers
  // switch is told to the listeners with message 20.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;

  // Whether the layer's catalogue has an images folder: its handler's answer, none without a
  // handler.
  virtual bool HandlerHasImagesFolder() const;

  // ---- the fields the drawing reads
  TFadingBoolean& GetMarkers() { return fMarkers; }
  TFadingBoolean& GetImages() { return fImages; }
  TFadingBoolean& GetOutlines() { return fOutlines; }
  // The switch of a type index; indexes outside 0 to 50 answer the switch of index 50.
  TFadingBoolean& GetTypeSwitch(int type);
  const RGBColor& GetMarkerColour() const { return fMarkerColour; }
  void SetMarkerColour(const RGBColor& colour) { fMarkerColour = colour; }
  SInt32 GetSymbolBrightness() const { return fSymbolBrightness; }
  void SetSymbolBrightness(SInt32 brightness) { fSymbolBrightness = brightness; }
  SInt16 GetLabelCapacity() const { return fLabelCapacity; }
  void SetLabelCapacity(SInt16 capacity) { fLabelCapacity = capacity; }
  SInt32 GetSubGroupType() const { return fSubGroupType; }

  // ---- editing: the settings dialog, the markers command, the options tree's rows
  // Settings dialog 1113 for a catalogue with an images folder, 1114 otherwise.
  static constexpr SInt16 kSettingsWithImagesID = 1113, kSettingsWithoutImagesID = 1114;
  // Panes of the settings dialog.
  enum : SInt32 {
    kLayerSwitchPane = 21100,
    kLabelGroupPane = 21112,
    kCutCheckBoxPane = 21118,
    kCutRangeSliderPane = 21119,
    kOffsetSliderPane = 21120,
    kOutlinesPane = 21121,
    kSymbolBrightnessPane = 21122,
    kLabelCapacityPane = 21123,
    kDescriptionPane = 21124,
    kTypeGroupPane = 21127,
    kImagesPane = 21128,
    kMarkersPane = 21129,
    kMarkerColourPane = 21130,
    kFirstTypeBoxPane = 5000,
    kTypeBoxes = 8,
    kFirstTypeMessage = 6000,
  };
  // The built-in catalogue's markers command.
  static constexpr SInt32 kMarkersCommand = 5202;
  // The undo and redo texts of every change made here (TOptions::GetUndoRedoStrings).
  static constexpr SInt16 kSwitchUndoItem = 78;
  // The first sub-group type handed out to a catalogue listed as a group of rows.
  static constexpr SInt32 kFirstSubGroupType = 19000;
  // The string list of the rows' names: item 3 the markers row, item 4 the images row.
  static constexpr SInt16 kRowNameStrings = 10264;

  SInt16 GetSettingsDialogID() override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;

  // Whether the open settings dialog was opened for this set.
  bool IsDialogsOwnSet() const;
  // The catalogue's handler (null when none, or not a custom one, is registered under the
  // set's id).
  TCustomLH* FindHandler() const;
  // The type indexes whose names differ from the decimal text of their index, in order.
  std::vector<int> NamedTypes() const;
  // Whether at least two types are named: the catalogue lists as a group of rows.
  bool HasCustomItems() const;
  // The set's sub-group type, handed out from the shared counter on the first asking.
  SInt32 AssignSubGroupType();

  // Each a single undoable change of the situation (a guarded partial list): the markers
  // switch, the images switch, the switch of one type index.
  void SetMarkersViaValueList(TSituation* situation, bool on) const;
  void SetImagesViaValueList(TSituation* situation, bool on) const;
  void SetTypeSwitchViaValueList(TSituation* situation, int type, bool on) const;

  // The layer's description as the dialog's caption shows it: cut after its last full stop
  // before character 235 when longer than that (unless character 235 is a full stop itself
  // or there is no such full stop), at most 255 characters.
  static void ShortenDescription(const unsigned char* text, UInt32 length, LStr255& outCaption);

  static SInt32 sNextSubGroupType;

 private:
  void Name(SInt32 layerID);

  TFadingBoolean fMarkers;
  TFadingBoolean fImages;
  TFadingBoolean fOutlines;
  RGBColor fMarkerColour{0, 0, 0};
  SInt32 fSymbolBrightness = 0;
  SInt16 fLabelCapacity = 0;
  std::array<TFadingBoolean, kTypeSwitches> fTypeSwitches;
  SInt32 fSubGroupType = -1;
};
