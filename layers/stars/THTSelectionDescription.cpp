// The text description of a Hipparcos/Tycho star: the description file of its name when
// there is one; otherwise its name followed by the texts of its kinds: a planet of another
// star first, then giant, white dwarf
// or main-sequence star by its place in the Hertzsprung-Russell diagram (absolute
// magnitude and B-V), then variable, multiple or multiple variable. Each kind's text is
// read once from its file of the data folder in force; a missing file leaves that kind out.

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarOptions.h"
#include "platform/TextUtils.h"

namespace {

// The kinds' description files: string list 10065, items 8 to 14 (the extrasolar text last).
enum Kind { kGiant, kWhiteDwarf, kMainSequence, kVariable, kMultiple, kMultipleVariable, kExtrasolar, kKindCount };
constexpr SInt16 kDescriptionFiles = 10065;
constexpr SInt16 kFirstKindItem = 8;

struct KindText {
  bool loaded = false;
  std::vector<UInt16> units;
};

// The data folder's path ("" when none is set).
std::string DataFolderPath() {
  LFile folder;
  std::string path;
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, folder)) folder.GetFileSystemPath(path);
  return path;
}

// The class cache of the kinds' texts, read again when the data folder is another one (texts
// read from an earlier folder, or missing there, would answer for the new one).
const std::vector<UInt16>& TextOf(Kind kind) {
  static std::array<KindText, kKindCount> cache;
  static std::string readFrom;
  const std::string folder = DataFolderPath();
  if (folder != readFrom) {
    readFrom = folder;
    cache = {};
  }
  KindText& entry = cache[kind];
  if (!entry.loaded) {
    entry.loaded = true;
    UInt16* text = nullptr;
    UInt32 length = 0;
    TSelection::LoadTextDescriptionFromFileUnicode(LStr255(kDescriptionFiles, SInt16(kFirstKindItem + kind)), text,
                                                   length, false);
    if (text != nullptr) entry.units.assign(text, text + length);
    std::free(text);
  }
  return entry.units;
}

std::vector<UInt16> ToUnits(const LStr255& macRoman) {
  std::vector<UInt16> units;
  for (UInt8 i = 1; i <= macRoman.Length(); ++i)
    units.push_back(static_cast<UInt16>(MacRomanToUnicode(macRoman[i])));
  return units;
}

}  // namespace

bool THTSelection::HasTextDescription(TSituation* situation) {
  if (TSelection::HasTextDescription(situation)) return true;
  const THTStar& record = GetRecord();
  double absolute = 0.0;
  bool bvKnown = false;
  record.GetBMinusV(bvKnown);
  if (record.GetAbsoluteMagnitude(absolute) && bvKnown) return true;
  return record.GetVariability() != 0 || record.IsMultiple();
}

void THTSelection::GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) {
  // A description built here stays the selection's: later calls answer it from the base.
  TSelection::GetTextDescriptionUnicode(situation, text, length, longForm);
  if (length > 0) return;

  const THTStar& record = GetRecord();
  std::vector<Kind> kinds;
  // A planet of another star begins with what it is.
  if (dynamic_cast<const TExtraSolarPlanetSelection*>(this) != nullptr) kinds.push_back(kExtrasolar);
  double absolute = 0.0;
  bool bvKnown = false;
  const double bv = record.GetBMinusV(bvKnown);
  if (record.GetAbsoluteMagnitude(absolute) && bvKnown) {
    switch (THTStar::GetEvolutionaryGroup(absolute, bv)) {
      case THTStar::kGiant:
        kinds.push_back(kGiant);
        break;
      case THTStar::kWhiteDwarf:
        kinds.push_back(kWhiteDwarf);
        break;
      case THTStar::kMainSequence:
        kinds.push_back(kMainSequence);
        break;
    }
  }
  const UInt8 variability = record.GetVariability();
  const bool variable = variability >= 1 && variability <= 3;
  if (variable && record.IsMultiple()) {
    kinds.push_back(kMultipleVariable);
  } else {
    if (variable) kinds.push_back(kVariable);
    if (record.IsMultiple()) kinds.push_back(kMultiple);
  }

  LStr255 name;
  GetFormattedName(name, TStarOptions::kBestName, situation);
  const std::vector<UInt16> nameUnits = ToUnits(name);
  for (Kind kind : kinds) {
    const std::vector<UInt16>& units = TextOf(kind);
    if (units.empty()) continue;
    AppendTextDescriptionWithName(units.data(), UInt32(units.size()), nameUnits.data(), UInt32(nameUnits.size()));
  }
  text = fUnicodeDescription;
  length = fUnicodeDescriptionLength;
}
