/*
 * Keeps the label settings of a layer, which are a font, two colours and a fading on/off switch,
 * on top of what the base options hold. The settings travel in two forms: a keyed value list,
 * where an entry may be missing, and a stream, where order alone tells the fields apart. Menu
 * commands do not set the switch directly but send the change through a value list. Direct changes
 * of the switch, by copying or by the immediate setter, broadcast a message when the state
 * differs.
 */
#include "document/TLabelOptions.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "render/TFontFace.h"

namespace {

constexpr double kLabelsFadeTime = 1.0;  // seconds
constexpr UInt16 kFactoryLabelGrey = 0xCCCC;
constexpr short kSystemFontNumber = 0;
constexpr short kApplicationFontNumber = 1;
constexpr long kPartialChangeVersion = 2;

// The font by the stored number: 0 the system font, 1 the application font, another the
// named font (the application font when the name is empty). The name is set already.
void SelectFontByNumber(TFontFace& font, SInt16 number) {
  // The name is asked of the font itself, which is why callers must set it before they select by
  // number.
  LStr255 name;
  font.GetFontName(name);
  if (number == kSystemFontNumber)
    font.SetToSystemFont();
  else if (number == kApplicationFontNumber || name.Length() == 0)
    font.SetToApplicationFont();
  else
    font.SetFontNumber(number);
}

}  // namespace

TLabelOptions::TLabelOptions(SInt32 category) : TOptions(category), fFont(std::make_unique<TFontFace>()) {
  // Set in both constructors, so the switch has a fade time however the options are made; a value
  // list may replace it later.
  fLabelsOn.SetFadeDuration(kLabelsFadeTime);
}

TLabelOptions::TLabelOptions(LStream* stream, SInt32 category)
    : TOptions(stream, category), fFont(std::make_unique<TFontFace>()) {
  fLabelsOn.SetFadeDuration(kLabelsFadeTime);
}

TLabelOptions::~TLabelOptions() = default;

// ---------------------------------------------------------------- forms

void TLabelOptions::ReadFromValueList(TValueList* list) {
  // The base class gets its call before the null test, so it sees a null list too.
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  LStr255 name;
  // Remembered for the font number below, which may name a font only if this same list brought a
  // name.
  const bool hasName = list->Get(CreateLabel(kLabelKeyStrings, kLabelFontNameKey, key), name);
  if (hasName) fFont->SetFontName(name);
  SInt32 size = 0;
  if (list->GetInt32(CreateLabel(kLabelKeyStrings, kLabelFontSizeKey, key), size)) fFont->SetFontSize(size);
  SInt16 number = 0;
  if (list->GetInt16(CreateLabel(kLabelKeyStrings, kLabelFontNumberKey, key), number)) {
    // Number 0 gives the system font whatever the name. Number 7 is used as it stands only with a
    // non-empty name from this list; without one it gives the application font, even if the font
    // already had a name.
    if (number == kSystemFontNumber)
      fFont->SetToSystemFont();
    else if (number == kApplicationFontNumber || !hasName || name.Length() == 0)
      fFont->SetToApplicationFont();
    else
      fFont->SetFontNumber(number);
  }
  SInt32 style = 0;
  if (list->GetInt32(CreateLabel(kLabelKeyStrings, kLabelFontStyleKey, key), style)) fFont->SetFontStyle(style);
  list->GetRGB(CreateLabel(kLabelKeyStrings, kLabelColourKey, key), &fLabelColour);
  list->GetRGB(CreateLabel(kLabelKeyStrings, kSecondLabelColourKey, key), &fSecondLabelColour);
  unsigned char on = false;
  // The state changes at once, without a fade, and no switch message is broadcast here. A list
  // without the key leaves the switch alone.
  if (list->GetBoolean(CreateLabel(kLabelKeyStrings, kLabelsOnKey, key), on)) fLabelsOn.SetBooleanImmediate(on != 0);
  double fadeTime = 0.0;
  if (list->GetDouble(CreateLabel(kLabelKeyStrings, kLabelsFadeTimeKey, key), fadeTime))
    fLabelsOn.SetFadeDuration(fadeTime);
}

void TLabelOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  LStr255 name;
  fFont->GetFontName(name);
  list->Set(CreateLabel(kLabelKeyStrings, kLabelFontNameKey, key), name, kAppearanceMark);
  list->SetInt32(CreateLabel(kLabelKeyStrings, kLabelFontSizeKey, key), static_cast<SInt32>(fFont->GetFontSize()),
                 kAppearanceMark);
  list->SetInt16(CreateLabel(kLabelKeyStrings, kLabelFontNumberKey, key), static_cast<SInt16>(fFont->GetFontNumber()),
                 kAppearanceMark);
  list->SetInt32(CreateLabel(kLabelKeyStrings, kLabelFontStyleKey, key), static_cast<SInt32>(fFont->GetFontStyle()),
                 kAppearanceMark);
  list->SetRGB(CreateLabel(kLabelKeyStrings, kLabelColourKey, key), &fLabelColour, kAppearanceMark);
  list->SetRGB(CreateLabel(kLabelKeyStrings, kSecondLabelColourKey, key), &fSecondLabelColour, kAppearanceMark);
  // The switch carries a different mark from the font and colour entries, which keeps on/off state
  // and appearance apart in the list.
  list->SetBoolean(CreateLabel(kLabelKeyStrings, kLabelsOnKey, key), fLabelsOn.GetBoolean(), kSwitchMark);
}

OSType TLabelOptions::GetClassID() const { return kLabelOptionsClassID; }

// The stream has no keys, so the reads must follow the order of WriteSelf exactly: base options,
// name, size, number, style, the two colours, then the switch. A field added or moved in one must
// be added or moved in the other.
void TLabelOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  // Room for a Pascal string at its longest: one length byte and 255 characters. Zeroed, it starts
  // as an empty name.
  unsigned char name[256] = {};
  stream->ReadPString(name);
  fFont->SetFontName(LStr255(name));
  fFont->SetFontSize(stream->ReadInt32());
  // Must come after the name is set, because the choice by number looks at the font's name.
  SelectFontByNumber(*fFont, stream->ReadInt16());
  fFont->SetFontStyle(stream->ReadInt32());
  stream->ReadColour(fLabelColour);
  stream->ReadColour(fSecondLabelColour);
  fLabelsOn.ReadFromStream(stream);
}

// Writes the fields in the order in which ReadOptionsFromStream takes them back.
void TLabelOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  LStr255 name;
  fFont->GetFontName(name);
  stream->WritePString(static_cast<ConstStringPtr>(name));
  stream->WriteInt32(static_cast<SInt32>(fFont->GetFontSize()));
  stream->WriteInt16(static_cast<SInt16>(fFont->GetFontNumber()));
  stream->WriteInt32(static_cast<SInt32>(fFont->GetFontStyle()));
  stream->WriteColour(fLabelColour);
  stream->WriteColour(fSecondLabelColour);
  fLabelsOn.WriteToStream(stream);
}

// ---------------------------------------------------------------- commands

void TLabelOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                      Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  const SInt32 labelCommand = GetLabelCommand();
  // A label command of 0 means there is none of its own, so a command of 0 never matches it; the
  // command for all labels is answered in either case.
  if (command == kAllLabelsCommand || (labelCommand != 0 && command == labelCommand)) {
    outUsesMark = true;
    // The layer's switch decides whether the item is enabled and the labels' switch whether it is
    // checked. With labels on and the layer off, the item is checked but disabled.
    outEnabled = fLayerOn.GetBoolean();
    outMark = fLabelsOn.GetBoolean() ? kCheckMark : 0;
    return;
  }
  TOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TLabelOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  const SInt32 labelCommand = GetLabelCommand();
  // The opposite of the test in FindCommandStatus; the two must agree on which commands belong to
  // the labels.
  if (command != kAllLabelsCommand && (labelCommand == 0 || command != labelCommand))
    return TOptions::ObeyCommand(situation, command);
  const bool on = !fLabelsOn.GetBoolean();
  if (on)  // labels are asked for to be seen: the layer comes on with them
    SwitchViaValueList(situation, {{kLabelKeyStrings, kLabelsOnKey, true}, {kOptionKeyStrings, kLayerOnKey, true}},
                       kLabelsSwitchItem);
  else
    SwitchViaValueList(situation, {{kLabelKeyStrings, kLabelsOnKey, false}}, kLabelsSwitchItem);
  return true;
}

SInt32 TLabelOptions::GetLabelCommand() const {
  // The flag is set before the search, so a search that finds nothing is not repeated either. The
  // handler must therefore be registered before the first call, or the label command stays 0.
  if (!fLabelHandlerLookedUp) {
    fLabelHandlerLookedUp = true;
    if (TLHList* registry = TLHList::GetApplicationRegistry()) fLabelHandler = registry->FindLayerHandler(fOptionsID);
  }
  return fLabelHandler != nullptr ? fLabelHandler->GetLabelCommand() : 0;
}

// ---------------------------------------------------------------- copies and defaults

void TLabelOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  // The base settings are copied before the cast, so options without labels can still pass on what
  // they share.
  TOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TLabelOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  // Listeners are told only when the on/off state really differs; the font and colours below are
  // copied without a message.
  if (fLabelsOn.GetBoolean() != other->fLabelsOn.GetBoolean()) {
    fLabelsOn.SetBooleanFromAnotherFadingBoolean(other->fLabelsOn, situation, nullptr);
    BroadcastMessage(TMessage(msg_LabelsSwitched));
  }
  LStr255 name;
  other->fFont->GetFontName(name);
  fFont->SetFontName(name);
  fFont->SetFontSize(other->fFont->GetFontSize());
  fFont->SetFontStyle(other->fFont->GetFontStyle());
  const long number = other->fFont->GetFontNumber();
  // A missing name cannot name a font: the number then picks the system or application font.
  if (name.Length() <= 1 && number == kApplicationFontNumber)
    fFont->SetToApplicationFont();
  else if (name.Length() <= 1 && number == kSystemFontNumber)
    fFont->SetToSystemFont();
  else
    fFont->SetFontNumber(static_cast<short>(number));
  fLabelColour = other->fLabelColour;
  fSecondLabelColour = other->fSecondLabelColour;
}

void TLabelOptions::UseFactoryDefaults() {
  TOptions::UseFactoryDefaults();
  fFont->UseDefaults();
  // Goes through the setter so that listeners hear of labels going off; the font and colours are
  // reset silently.
  SetLabelsOnImmediate(false);
  fLabelColour = RGBColor{kFactoryLabelGrey, kFactoryLabelGrey, kFactoryLabelGrey};
  fSecondLabelColour = RGBColor{0, 0, 0};
}

// ---------------------------------------------------------------- the labels switch

void TLabelOptions::SetLabelsOnImmediate(bool on) {
  // When the state is already right nothing is sent, and a fade still under way keeps its present
  // level.
  if (fLabelsOn.GetBoolean() == on) return;
  fLabelsOn.SetBooleanImmediate(on);
  BroadcastMessage(TMessage(msg_LabelsSwitched));
}

bool TLabelOptions::GetLabelState(bool& outShouldDraw, double& outFadeLevel) const {
  outShouldDraw = GetShouldDrawLabels();
  outFadeLevel = fLabelsOn.GetFadeLevel();
  // True whatever the state: whether to draw is told by outShouldDraw alone, not by the result.
  return true;
}
