// A constellation named in a value list or a script, by its name in the language in use, its
// Latin name, or, failing both, its IAU three-letter abbreviation ("Ori"); letter case is
// ignored.

#include <initializer_list>
#include <string>

#include "foundation/strings/LString.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationSelection.h"

namespace {

// String lists of the 88 constellations, the two parts of Serpens sharing item 76: the
// abbreviations, and the Latin names (which stand in when the data folder's name list is
// missing).
constexpr SInt16 kAbbreviationStrings = 10055;
constexpr SInt16 kLatinNameStrings = 10058;
constexpr ObjectType kConstellationType = 'CCxx';

std::string Upper(const unsigned char* pascal) {
  std::string out(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

SInt16 ListItem(Constellation c) { return SInt16(c <= 75 ? c + 1 : c); }

}  // namespace

TSelection* TConstellationLayer::FindSelectionByName(const LStr255& name, ObjectType type) {
  if (!IsSearchableName(name) || fDataInterface == nullptr) return nullptr;
  if (type != kAnyObjectType && !TSelection::ObjectTypeMatches(type, kConstellationType)) return nullptr;
  const std::string wanted = Upper(static_cast<ConstStringPtr>(name));
  unsigned char text[256];
  for (Constellation c = 0; c < kConstellationCount; ++c) {
    fDataInterface->GetTranslatedName(c, text);
    if (Upper(text) == wanted) return CreateSelectionFromConstellation(c);
    fDataInterface->GetEnglishName(c, text);
    if (Upper(text) == wanted) return CreateSelectionFromConstellation(c);
  }
  for (SInt16 list : {kLatinNameStrings, kAbbreviationStrings})
    for (Constellation c = 0; c < kConstellationCount; ++c) {
      const LStr255 item(list, ListItem(c));
      if (item.Length() > 0 && Upper(static_cast<ConstStringPtr>(item)) == wanted)
        return CreateSelectionFromConstellation(c);
    }
  return nullptr;
}
