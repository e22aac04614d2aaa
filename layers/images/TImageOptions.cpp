/*
 * Holds one image layer's drawing settings in memory, carries them to and from two stored forms,
 * and acts on the commands aimed at that layer. The layer's id doubles as the id of the option
 * set, so the commands find their image handler through GetOptionsID and Identify has to run
 * before they can work. Both stored forms start with the label options of the base class and then
 * add the image fields. The reading and writing methods are pairs that must change together. Both
 * readers finish with a broadcast, once the fields are filled in.
 */
#include "layers/images/TImageOptions.h"

#include <string>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayerServices.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageSelection.h"
#include "render/TFontFace.h"
#include "render/UDrawingUtils.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"

namespace {

// Items of the option name list: the first is a complete name, the second a stem that Identify
// extends with the layer id.
constexpr SInt16 kMessierNameItem = 8;
constexpr SInt16 kOtherNameItem = 9;
// The values are positions in string list 10103, running from 1 to 13, so kOpacityKey is 6 and
// kLabelCountKey is 13. Inserting a name in the middle would shift the later ones onto other keys;
// add new ones at the end.
enum : SInt16 {
  kCatalogNamesKey = 1, kCommonNamesKey, kSymbolsKey, kImagesKey, kSpareKey, kOpacityKey, kOutlineKey, kFillKey,
  kFillColourKey, kFillWhiteKey, kOutlineColourKey, kOutlineWhiteKey, kLabelCountKey,
};
// Channels run from 0 to 65535, so 13107 is one fifth of full red. The outline and fill values
// repeat the member initialisers in the header and have to be kept equal to them.
constexpr RGBColor kFactoryOutline{30583, 30583, 30583};
constexpr RGBColor kFactoryFill{13107, 0, 0};
constexpr RGBColor kFactoryLabel{65535, 65535, 65535};

TOptions* CreateFromStream(LStream* stream) { return new TImageOptions(stream); }

// The colour comes in by value, so the in-place inversion changes a copy and the caller's colour
// stays as it was.
RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

}  // namespace

// The header starts both white-sky colours as black; they are derived here from the normal
// colours, so a new set has a matching pair.
TImageOptions::TImageOptions(SInt32 layerID) : TLabelOptions(kImageOptionsGroup) {
  Identify(layerID);
  fOutlineWhiteSkyColour = Inverted(fOutlineColour);
  fFillWhiteSkyColour = Inverted(fFillColour);
}

// The image fields hold their header defaults after this, with black white-sky colours, until
// ReadOptionsFromStream sets the id and derives those colours.
TImageOptions::TImageOptions(LStream* stream) : TLabelOptions(stream, kImageOptionsGroup) {}

TImageOptions::~TImageOptions() = default;

void TImageOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kImageOptionsClassID, &CreateFromStream); }

OSType TImageOptions::GetClassID() const { return kImageOptionsClassID; }

// Sets id and name together. Layer 12, for instance, gets the stem with "12" appended, which keeps
// the names of different layers distinct, and with them the value-list keys built on the name.
void TImageOptions::Identify(SInt32 layerID) {
  if (layerID == TImageLH::kMessierLayerID) {
    SetOptionsID(layerID, LStr255(kOptionNameStrings, kMessierNameItem));
    return;
  }
  LStr255 name(kOptionNameStrings, kOtherNameItem);
  const std::string number = std::to_string(layerID);
  // A 32-bit number takes at most 11 characters with its sign, so the length always fits the byte.
  name.Append(number.data(), UInt8(number.size()));
  SetOptionsID(layerID, name);
}

// ---------------------------------------------------------------- value list

void TImageOptions::ReadFromValueList(TValueList* list) {
  // A list meant for another set leaves this one untouched, and no change is broadcast.
  if (list == nullptr || !IsValueListForThisSet(list)) return;
  TLabelOptions::ReadFromValueList(list);
  LStr255 key;
  // The value goes through a temporary and is stored only when GetBoolean reports success, so a
  // switch that is absent from the list keeps its present setting.
  auto flag = [&](SInt16 item, bool& field) {
    unsigned char on = false;
    if (list->GetBoolean(CreateLabel(kKeyStrings, item, key), on)) field = on != 0;
  };
  flag(kCatalogNamesKey, fCatalogNames);
  flag(kCommonNamesKey, fCommonNames);
  flag(kSymbolsKey, fSymbols);
  flag(kImagesKey, fShowImages);
  list->GetInt32(CreateLabel(kKeyStrings, kSpareKey, key), fSpareSetting);
  list->GetInt32(CreateLabel(kKeyStrings, kOpacityKey, key), fOpacity);
  flag(kFillKey, fFill);
  list->GetRGB(CreateLabel(kKeyStrings, kFillColourKey, key), &fFillColour);
  list->GetRGB(CreateLabel(kKeyStrings, kFillWhiteKey, key), &fFillWhiteSkyColour);
  flag(kOutlineKey, fOutline);
  list->GetRGB(CreateLabel(kKeyStrings, kOutlineColourKey, key), &fOutlineColour);
  list->GetRGB(CreateLabel(kKeyStrings, kOutlineWhiteKey, key), &fOutlineWhiteSkyColour);
  list->GetInt32(CreateLabel(kKeyStrings, kLabelCountKey, key), fLabelCount);
  BroadcastOptionsChanged();
}

void TImageOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // The presence key comes from the general option key list, not from this class's own. Below,
  // switches carry kSwitchMark, while numbers and colours carry kAppearanceMark.
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kCatalogNamesKey, key), fCatalogNames, kSwitchMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kCommonNamesKey, key), fCommonNames, kSwitchMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kSymbolsKey, key), fSymbols, kSwitchMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kImagesKey, key), fShowImages, kSwitchMark);
  list->SetInt32(CreateLabel(kKeyStrings, kSpareKey, key), fSpareSetting, kAppearanceMark);
  list->SetInt32(CreateLabel(kKeyStrings, kOpacityKey, key), fOpacity, kAppearanceMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kFillKey, key), fFill, kSwitchMark);
  list->SetRGB(CreateLabel(kKeyStrings, kFillColourKey, key), &fFillColour, kAppearanceMark);
  list->SetRGB(CreateLabel(kKeyStrings, kFillWhiteKey, key), &fFillWhiteSkyColour, kAppearanceMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kOutlineKey, key), fOutline, kSwitchMark);
  list->SetRGB(CreateLabel(kKeyStrings, kOutlineColourKey, key), &fOutlineColour, kAppearanceMark);
  list->SetRGB(CreateLabel(kKeyStrings, kOutlineWhiteKey, key), &fOutlineWhiteSkyColour, kAppearanceMark);
  list->SetInt32(CreateLabel(kKeyStrings, kLabelCountKey, key), fLabelCount, kAppearanceMark);
}

// ---------------------------------------------------------------- stream

void TImageOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fCatalogNames = stream->ReadBoolean();
  fCommonNames = stream->ReadBoolean();
  fSymbols = stream->ReadBoolean();
  fLabelCount = kDefaultLabelCount;
  // The three reserved words are read and dropped to keep the stream position right for the fields
  // after them.
  for (int k = 0; k < 3; ++k) stream->ReadUInt16();
  fShowImages = stream->ReadBoolean();
  fSpareSetting = stream->ReadInt32();
  fOpacity = stream->ReadInt32();
  // These values stand for records too old to hold the fields. A version 4 record therefore reads
  // with outline and fill on, although the factory defaults have both off.
  fOutline = true;
  fFill = true;
  fFillColour = kFactoryFill;
  fOutlineColour = kFactoryOutline;
  SInt32 id = TImageLH::kMessierLayerID;
  if (version >= 5) fOutline = stream->ReadBoolean();
  if (version >= 6) {
    fFill = stream->ReadBoolean();
    stream->ReadColour(fFillColour);
    stream->ReadColour(fOutlineColour);
  }
  if (version >= 21) {
    id = stream->ReadInt32();
    fLabelCount = stream->ReadInt16();
  }
  Identify(version >= 21 ? id : TImageLH::kMessierLayerID);
  // The stream record has no white-sky colours, so they are derived again here, after the normal
  // colours are final. Individually chosen ones are kept by the value list alone.
  fFillWhiteSkyColour = Inverted(fFillColour);
  fOutlineWhiteSkyColour = Inverted(fOutlineColour);
  BroadcastOptionsChanged();
}

void TImageOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fCatalogNames);
  stream->WriteBoolean(fCommonNames);
  stream->WriteBoolean(fSymbols);
  for (int k = 0; k < 3; ++k) stream->WriteUInt16(0);
  stream->WriteBoolean(fShowImages);
  stream->WriteInt32(fSpareSetting);
  stream->WriteInt32(fOpacity);
  // The version tests mirror those of ReadOptionsFromStream. Writing for version 5 adds the
  // outline switch but no fill fields, which is exactly what a version 5 read consumes.
  if (version >= 5) stream->WriteBoolean(fOutline);
  if (version >= 6) {
    stream->WriteBoolean(fFill);
    stream->WriteColour(fFillColour);
    stream->WriteColour(fOutlineColour);
  }
  if (version >= 21) {
    stream->WriteInt32(GetOptionsID());
    // The record gives the count 16 bits, so it must not exceed 32767 to read back unchanged.
    stream->WriteInt16(SInt16(fLabelCount));
  }
}

// ---------------------------------------------------------------- defaults and copying

void TImageOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  // Where the all-sky image may be shown, the pictures start off, so as not to cover it twice.
  if (TLayerServices::Get().AllowAllSkyImage()) SetLayerOnImmediate(false);
  SetLabelsOnImmediate(false);
  fFont->SetFontSize(14);
  LStr255 font("Verdana");
  fFont->SetFontName(font);
  fFont->SetFontStyle(2);
  fLabelCount = kDefaultLabelCount;
  fCatalogNames = true;
  fCommonNames = true;
  fSymbols = false;
  fShowImages = true;
  fSpareSetting = 3;
  // 0xE666 is 58982, about 90% of 65536.
  fOpacity = kDefaultOpacity;
  fOutline = false;
  fFill = false;
  fOutlineColour = kFactoryOutline;
  fFillColour = kFactoryFill;
  fLabelColour = kFactoryLabel;
  // The inverted colours come last because they are computed from the normal colours assigned just
  // above.
  fSecondLabelColour = Inverted(fLabelColour);
  fOutlineWhiteSkyColour = Inverted(fOutlineColour);
  fFillWhiteSkyColour = Inverted(fFillColour);
}

void TImageOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // Options of another class pass on just their label settings. The white-sky colours are copied,
  // not derived, so individually chosen ones survive, and the id is not among the fields copied
  // here.
  const auto* other = dynamic_cast<const TImageOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fLabelCount = other->fLabelCount;
  fCatalogNames = other->fCatalogNames;
  fCommonNames = other->fCommonNames;
  fSymbols = other->fSymbols;
  fShowImages = other->fShowImages;
  fSpareSetting = other->fSpareSetting;
  fOpacity = other->fOpacity;
  fOutline = other->fOutline;
  fFill = other->fFill;
  fOutlineColour = other->fOutlineColour;
  fOutlineWhiteSkyColour = other->fOutlineWhiteSkyColour;
  fFillColour = other->fFillColour;
  fFillWhiteSkyColour = other->fFillWhiteSkyColour;
}

// ---------------------------------------------------------------- commands

void TImageOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                      Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  TImageLH* handler = TImageLH::FindImageHandler(GetOptionsID());
  // Edit and write belong to this set even without a handler; adding is claimed only for the
  // custom images layer and otherwise goes to the base class. ObeyCommand makes the same test, and
  // the two must agree.
  const bool mine = command == kEditImageCommand || command == kWriteMessierCommand ||
                    (command == kAddImageCommand && handler != nullptr && handler->IsCustomImagesLayer());
  if (!mine) {
    TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  // Cleared first, so the command stays disabled when the handler is missing.
  outEnabled = false;
  outUsesMark = false;
  outMark = 0;
  if (handler == nullptr) return;
  TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr;
  long editing = 0;
  switch (command) {
    case kAddImageCommand:
      outEnabled = selected != nullptr && selected->FindAddImageStatus(situation);
      break;
    case kEditImageCommand:
      // Needs a selected image and no open editor. An uninstalled editor hook counts as no editor
      // open, and the number returned in editing is not used.
      outEnabled = dynamic_cast<TImageSelection*>(selected) != nullptr &&
                   !(TImageLH::sEditorOpenOn != nullptr && TImageLH::sEditorOpenOn(nullptr, editing));
      break;
    default:
      outEnabled = true;
      break;
  }
}

bool TImageOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  TImageLH* handler = TImageLH::FindImageHandler(GetOptionsID());
  const bool mine = command == kEditImageCommand || command == kWriteMessierCommand ||
                    (command == kAddImageCommand && handler != nullptr && handler->IsCustomImagesLayer());
  if (!mine) return TLabelOptions::ObeyCommand(situation, command);
  if (handler == nullptr) return false;
  TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr;
  switch (command) {
    case kAddImageCommand:
      if (selected == nullptr) return false;
      selected->DoAddImage(TSelectionSkyServices::Get().GetSceneOf(situation));
      return true;
    case kEditImageCommand: {
      auto* image = dynamic_cast<TImageSelection*>(selected);
      // An image selected from another layer is refused, since this handler would not be the one
      // that owns it.
      if (image == nullptr || image->GetLayerID() != GetOptionsID()) return false;
      handler->DoEditImageDialog(TSelectionSkyServices::Get().GetSceneOf(situation), image);
      return true;
    }
    // Only the Messier command gets this far. The handler is looked up again by the Messier id
    // because the command may arrive at another layer's set. Cancelling the dialog writes nothing
    // but still counts as obeyed.
    default: {
      LFile file;
      LStr255 name;
      TFileDialog dialog;
      if (dialog.GetFileToSave(file, name, LStr255("Messier"), nullptr)) {
        if (TImageLH* messier = TImageLH::FindImageHandler(TImageLH::kMessierLayerID)) messier->WriteMessierToDisk(file);
      }
      return true;
    }
  }
}
