/*
 * Builds a planet selection by copying its host star's selection and adding a name and six values
 * parsed from a tab-delimited line. Saving writes only the host and its catalogue name; both
 * readers rebuild the host, make a planet from an empty line and then fill it through
 * TakePlanetFromList. The info rows pair each value with an atom id, a title and a text template
 * by its index, so these tables must keep the same order.
 */
#include "layers/stars/TExtraSolarPlanetSelection.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/stars/TExtraSolarPlanetsData.h"
#include "layers/stars/TStarLH.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr short kNameTitleStrings = 10084;
constexpr short kNameTitleItem = 31;
constexpr short kTypeTitleStrings = 10013;
constexpr short kTypeTitleItem = 21;
constexpr short kTypeTextItem = 5;
constexpr short kFirstTemplateItem = 6;  // value n: item 6 + 2 (n - 1), its absent form the next
constexpr short kFirstTitleItem = 21;
// In the order of fValues: the position of an id here also picks its value, its template and its
// title.
constexpr AtomTypeT kValueAtoms[TExtraSolarPlanetSelection::kValues] = {3005, 3010, 3020, 3030, 3040, 3050};

// Splits at tabs, keeping empty columns so that later ones hold their positions; there is at least
// one column even for an empty line. Line-end characters are dropped wherever they stand.
std::vector<std::string> Columns(LStr255 const& line) {
  std::vector<std::string> columns(1);
  for (long i = 1; i <= line.Length(); ++i) {
    const char c = static_cast<char>(line[i]);
    if (c == '\t')
      columns.emplace_back();
    else if (c != '\r' && c != '\n')
      columns.back() += c;
  }
  // For a column of blanks alone the search gives npos, and the erase empties it, so it counts as
  // absent.
  for (std::string& column : columns) column.erase(0, column.find_first_not_of(' '));
  return columns;
}

float ValueOf(const std::string& text) {
  if (text.empty()) return TExtraSolarPlanetSelection::kAbsent;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value must be
  // removed first.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  std::string rest(end != nullptr ? end : "");
  rest.erase(0, rest.find_first_not_of(' '));
  if (end == text.c_str() || !rest.empty() || errno == ERANGE) {
    std::fprintf(stderr, "Extrasolar planet value \"%s\" is not a number\n", text.c_str());
    return std::nanf("");
  }
  return static_cast<float>(value);
}

// Null when there is no registry or it holds no star handler; the list stays owned by the handler.
TExtraSolarPlanetsData* PlanetList() {
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler = registry != nullptr ? dynamic_cast<TStarLH*>(registry->FindLayerHandler(TStarLH::kStarHandlerID))
                                      : nullptr;
  return handler != nullptr ? &handler->GetExtraSolarPlanets() : nullptr;
}

}  // namespace

TExtraSolarPlanetSelection::TExtraSolarPlanetSelection(THTSelection const& host, LStr255 const& line)
    : THTSelection(host) {
  // The empty line passed by the two readers ends here, leaving no name and every value absent.
  if (line.Length() <= kShortestLine) return;
  const std::vector<std::string> columns = Columns(line);
  if (columns.size() > 1 && !columns[1].empty()) fPlanetName = std::make_unique<LStr255>(columns[1].c_str());
  // Column 0 is the host and column 1 the name, so value i is in column i + 2. A line with four
  // columns sets values 0 and 1 and leaves the other four absent.
  for (int i = 0; i < kValues && static_cast<std::size_t>(i + 2) < columns.size(); ++i)
    fValues[static_cast<std::size_t>(i)] = ValueOf(columns[static_cast<std::size_t>(i + 2)]);
}

TExtraSolarPlanetSelection::TExtraSolarPlanetSelection(const TExtraSolarPlanetSelection& other)
    : THTSelection(other), fValues(other.fValues) {
  if (other.fPlanetName) fPlanetName = std::make_unique<LStr255>(*other.fPlanetName);
}

TExtraSolarPlanetSelection::~TExtraSolarPlanetSelection() = default;

void TExtraSolarPlanetSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &TExtraSolarPlanetSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &TExtraSolarPlanetSelection::ReadStream);
}

bool TExtraSolarPlanetSelection::AreEqual(const TSelection* other) const {
  if (!THTSelection::AreEqual(other)) return false;
  // The cast relies on the base comparison having turned down selections of another class.
  const auto* planet = static_cast<const TExtraSolarPlanetSelection*>(other);
  // Two planets without names on the same host are equal; a named one never equals an unnamed one.
  if (!fPlanetName || !planet->fPlanetName) return !fPlanetName && !planet->fPlanetName;
  return *fPlanetName == *planet->fPlanetName;
}

void TExtraSolarPlanetSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  THTSelection::WriteSelf(stream);
  LStr255 name;
  GetCatalogName(name);
  // ReadStream reads this string back straight after the host, so the two must keep the same
  // layout.
  stream->WritePString(static_cast<ConstStringPtr>(name));
}

void TExtraSolarPlanetSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  THTSelection::WriteToValueList(list, number);
  LStr255 name, key;
  GetCatalogName(name);
  list->Set(CreateLabel(kSelectionKeyStrings, kNameField, key, number), name, 0);
}

// Clears the name and values first, so a host that the list no longer has ends up with none rather
// than with old ones. The selection found is a clone, freed here after its data is copied.
void TExtraSolarPlanetSelection::TakePlanetFromList() {
  fPlanetName.reset();
  fValues.fill(kAbsent);
  LStr255 name;
  GetCatalogName(name);
  TExtraSolarPlanetsData* planets = PlanetList();
  std::unique_ptr<TExtraSolarPlanetSelection> found(planets != nullptr ? planets->SelectionFromName(name) : nullptr);
  if (!found) return;
  if (found->fPlanetName) fPlanetName = std::make_unique<LStr255>(*found->fPlanetName);
  fValues = found->fValues;
}

TSelection* TExtraSolarPlanetSelection::ReadStream(LStream* stream, SInt32 layerID) {
  std::unique_ptr<TSelection> host(THTSelection::ReadStream(stream, layerID));
  NeedBytes(stream, 1);
  // Room for a length byte and 255 characters. The string is read to move the stream past it; the
  // name used for the lookup comes from the host.
  unsigned char stored[256];
  stream->ReadPString(stored);
  auto* star = dynamic_cast<THTSelection*>(host.get());
  if (star == nullptr) return nullptr;
  // The planet copies the star, so the host read above can be freed on return.
  auto* planet = new TExtraSolarPlanetSelection(*star, LStr255());
  planet->TakePlanetFromList();
  return planet;
}

TSelection* TExtraSolarPlanetSelection::Read(const TValueList& list, long number) {
  std::unique_ptr<TSelection> host(THTSelection::Read(list, number));
  auto* star = dynamic_cast<THTSelection*>(host.get());
  if (star == nullptr) return nullptr;
  auto* planet = new TExtraSolarPlanetSelection(*star, LStr255());
  planet->TakePlanetFromList();
  return planet;
}

void TExtraSolarPlanetSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const {
  if (fPlanetName && fPlanetName->Length() > 0) {
    out = *fPlanetName;
    return;
  }
  THTSelection::GetUserFormattedName(out, situation, spellOut);
}

// Templates come in pairs from item 6: index 2 uses item 10 for a value and item 11 for an absent
// one. A not-a-number value differs from kAbsent and so takes the first of the pair.
void TExtraSolarPlanetSelection::FormatValue(int index, float value, LStr255& out) {
  const short item = static_cast<short>(kFirstTemplateItem + 2 * index);
  // An exact comparison works because -99 has an exact float form and is stored unchanged.
  if (value == kAbsent) {
    out.Assign(kTexts, static_cast<short>(item + 1));
    return;
  }
  out.Assign(kTexts, item);
  const UInt8 at = out.Find('*');
  // A template without a '*' is shown as it is.
  if (at == 0) return;
  char number[64];
  std::snprintf(number, sizeof number, "%.3f", static_cast<double>(value));
  const LStr255 text(number);
  out.Replace(at, 1, text.ConstTextPtr(), static_cast<UInt8>(text.Length()));
}

void TExtraSolarPlanetSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  THTSelection::MakeInfoAtoms(situation, list);
  // Listed after the host's rows, and made one by one through MakeInfoAtom so that a row asked for
  // alone is the same.
  for (AtomTypeT id : {101, 3000, 3005, 3010, 3020, 3030, 3040, 3050}) MakeInfoAtom(id, situation, list);
}

void TExtraSolarPlanetSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  if (id == 101) {
    LStr255 name;
    GetUserFormattedName(name, situation, false);
    if (name.Length() > 0) list->AddItem(new TStaticAtom(101, 0, LStr255(kNameTitleStrings, kNameTitleItem), name));
    return;
  }
  if (id == 3000) {
    list->AddItem(new TStaticAtom(3000, 1, LStr255(kTypeTitleStrings, kTypeTitleItem), LStr255(kTexts, kTypeTextItem)));
    return;
  }
  // The id is matched to its index: 3030 is at 3, so it shows value 3 under title item 24. An id
  // that matches none goes to the host's class.
  for (int i = 0; i < kValues; ++i) {
    if (id != kValueAtoms[i]) continue;
    LStr255 text;
    FormatValue(i, fValues[static_cast<std::size_t>(i)], text);
    list->AddItem(new TStaticAtom(id, 6, LStr255(kTexts, static_cast<short>(kFirstTitleItem + i)), text));
    return;
  }
  THTSelection::MakeInfoAtom(id, situation, list);
}
