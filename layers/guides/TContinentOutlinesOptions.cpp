/*
 * Holds the outline colour on top of the base option set and carries it through value lists,
 * streams and copies. Each of these overrides runs the base version first and then handles the
 * colour, so the base part comes first in a stream. The renderer reads the colour directly from
 * the field when it sets the shader's parameters.
 */
#include "layers/guides/TContinentOutlinesOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// The set's name (string list 10092) and its colour key (string list 10144).
constexpr SInt16 kContinentOutlinesNameItem = 26;
constexpr SInt16 kContinentOutlinesKeyStrings = 10144;
constexpr SInt16 kOutlineColourKey = 6;

// Registered under the class id, so a set found in a stream can be rebuilt by its type. The caller
// receives a newly allocated object.
TOptions* CreateFromStream(LStream* stream) { return new TContinentOutlinesOptions(stream); }

}  // namespace

TContinentOutlinesOptions::TContinentOutlinesOptions() : TOptions(kContinentOutlinesCategory) {
  SetOptionsID(kContinentOutlinesID, LStr255(kOptionNameStrings, kContinentOutlinesNameItem));
}

TContinentOutlinesOptions::TContinentOutlinesOptions(LStream* stream) : TOptions(stream, kContinentOutlinesCategory) {
  SetOptionsID(kContinentOutlinesID, LStr255(kOptionNameStrings, kContinentOutlinesNameItem));
}

TContinentOutlinesOptions::~TContinentOutlinesOptions() = default;

void TContinentOutlinesOptions::RegisterClass() {
  TOptionsRegistrar::RegisterClass(kContinentOutlinesOptionsClassID, &CreateFromStream);
}

OSType TContinentOutlinesOptions::GetClassID() const { return kContinentOutlinesOptionsClassID; }

// The base part is read even when the list is null; only the colour is then skipped, keeping its
// current value.
void TContinentOutlinesOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->GetRGB(CreateLabel(kContinentOutlinesKeyStrings, kOutlineColourKey, key), &fOutlineColour);
}

void TContinentOutlinesOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetRGB(CreateLabel(kContinentOutlinesKeyStrings, kOutlineColourKey, key), &fOutlineColour, kAppearanceMark);
}

// Must mirror WriteSelf: base part, then colour, whatever the version. Changing the order or size
// on one side only would shift everything read after it.
void TContinentOutlinesOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  stream->ReadColour(fOutlineColour);
}

void TContinentOutlinesOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  stream->WriteColour(fOutlineColour);
}

SInt16 TContinentOutlinesOptions::GetSettingsDialogID() {
  return TProduct::GetProduct(true)->GetContinentOutlinesSettingsID();
}

void TContinentOutlinesOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  // The cast fails for a set of another class. The base settings are still copied then, and this
  // set's colour stays.
  if (const auto* other = dynamic_cast<const TContinentOutlinesOptions*>(&otherOptions))
    fOutlineColour = other->fOutlineColour;
}

void TContinentOutlinesOptions::UseFactoryDefaults() {
  SetLayerOnImmediate(false);
  // Components run from 0 to 65535, and the layer divides them by 65535 for the shader, so this is
  // 1.0 in all three channels.
  fOutlineColour = RGBColor{65535, 65535, 65535};
}
