#pragma once
// The option set of one image layer ('MeOp'): whether pictures, outline and fill ellipses,
// pixel symbols and labels are drawn, the picture opacity, the colours and the label count.
// It answers its layer's image commands: 8012 adds an image at the selected object (the
// user-images layer only), 8013 edits the selected image, 9005 writes the Messier images as
// a binary image list.
//
// Stream record after the label options' (big-endian): catalogue names, common names and
// symbols (a byte each), three reserved words, images (byte), the spare setting and the
// opacity (int32), then from version 5 the outline switch, from 6 the fill switch and the
// fill and outline colours, from 21 the set's id and the label count (int16). Older records
// read as the Messier layer's set. Value-list keys: the set's name followed by items of string
// list 10103, behind the presence key.

#include "document/TLabelOptions.h"
#include "platform/MacTypes.h"

constexpr OSType kImageOptionsClassID = 'MeOp';
constexpr SInt32 kImageOptionsGroup = 4000;

class TImageOptions : public TLabelOptions {
 public:
  static constexpr SInt16 kKeyStrings = 10103;
  static constexpr SInt32 kDefaultOpacity = 0xE666;
  static constexpr SInt32 kDefaultLabelCount = 14;
  static constexpr SInt16 kSettingsDialogID = 1101;
  enum : SInt32 { kAddImageCommand = 8012, kEditImageCommand = 8013, kWriteMessierCommand = 9005 };

  explicit TImageOptions(SInt32 layerID);
  explicit TImageOptions(LStream* stream);
  ~TImageOptions() override;

  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  SInt16 GetSettingsDialogID() override { return kSettingsDialogID; }
  // The settings dialog's controls (panes 21018 to 21029), for the dialog's own set only.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  // The dialog made for this set edits it.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  SInt32 fLabelCount = kDefaultLabelCount;
  bool fCatalogNames = true;
  bool fCommonNames = true;
  bool fSymbols = false;
  bool fShowImages = true;
  SInt32 fSpareSetting = 3;
  SInt32 fOpacity = kDefaultOpacity;
  bool fOutline = false;
  bool fFill = false;
  RGBColor fOutlineColour{30583, 30583, 30583};
  RGBColor fOutlineWhiteSkyColour{0, 0, 0};
  RGBColor fFillColour{13107, 0, 0};
  RGBColor fFillWhiteSkyColour{0, 0, 0};

 private:
  void Identify(SInt32 layerID);
};
