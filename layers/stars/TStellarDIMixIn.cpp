/*
 * Supplies the neutral behaviour of a star data interface, holds the state of a positional search
 * and takes a typed star name apart. The search and traversal methods do nothing here, and the
 * maximum proper motion is 0. The name parser works on an uppercase copy to match words and cuts
 * what it finds from the original text.
 */
#include "layers/stars/TStellarDIMixIn.h"

#include <cctype>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"

TStellarDIMixIn::TStellarDIMixIn(LStream*) {}

TStellarDIMixIn::~TStellarDIMixIn() = default;

void TStellarDIMixIn::SearchFor(TStarLayer*, TSearchQuery const&, std::vector<TSelection*>*, TSituation*) {}

void TStellarDIMixIn::SearchForCatalogue(TStarLayer*, TSearchQuery const&, std::vector<TSelection*>*, TSituation*) {}

double TStellarDIMixIn::GetMaximumProperMotion() { return 0.0; }

void TStellarDIMixIn::TraverseNonChunkedData(TStarLayer*, TChunkerBase*, ChunkAction, TChunkActionMixin*) {}

// Call this before each search: it also puts the best distance back to 1.0, so that nothing
// carries over from the search before.
void TStellarDIMixIn::SetSearchState(TCartesian const& target, double radius, TScene* scene, bool closestOnly,
                                     TSelectionList* list) {
  fSearchTarget = target;
  fSearchRadius = radius;
  fSearchScene = scene;
  fClosestOnly = closestOnly;
  fSearchList = list;
  fBestDistance = 1.0;
}

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ItemText(short list, short item) {
  const LStr255 text(list, item);
  return ToStdString(text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The first place where the word stands as a whole word of the text (not inside a longer
// word), or npos.
std::size_t FindWholeWord(std::string const& upperText, std::string const& word) {
  if (word.empty()) return std::string::npos;
  // A hit inside a longer word does not end the search; it resumes one character further on.
  for (std::size_t at = upperText.find(word); at != std::string::npos; at = upperText.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsWordCharacter(upperText[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == upperText.size() || !IsWordCharacter(upperText[end]);
    if (startsWord && endsWord) return at;
  }
  return std::string::npos;
}

}  // namespace

// On return, text holds what is left after the letter and the constellation are cut out, trimmed
// of spaces. The bayer string is empty and the constellation 0 where none was found.
void TStellarDIMixIn::ParseStringForSearch(LStr255& text, LStr255& bayer, short& constellation) {
  std::string rest = ToStdString(text);
  std::string letter;
  constellation = 0;

  // A letter name counts where it starts the text or follows a space, and ends the text or
  // is followed by a space or a digit (a component number: "Alpha2").
  for (short i = 1; i <= kGreekLetters && letter.empty(); ++i) {
    const std::string name = Upper(ItemText(kLetterNameStrings, i));
    if (name.empty()) continue;
    // Uppercasing works byte by byte and keeps the length, so a position found in this copy is
    // valid in rest. The space test before a name keeps "eta" from matching inside "Theta".
    const std::string upper = Upper(rest);
    for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      const bool starts = at == 0 || upper[at - 1] == ' ';
      const bool ends = end == upper.size() || upper[end] == ' ' || IsDigit(upper[end]);
      if (!starts || !ends) continue;
      const std::string symbol = ItemText(kLetterSymbolStrings, i);
      // Without a symbol in the list, the letter's number gives a Latin one: 1 gives char 97, "a".
      // What follows the name up to the next space is then moved over, so "Alpha2 Centauri" would
      // give "a2" and leave " Centauri".
      letter.assign(symbol.empty() ? std::string(1, char(96 + i)) : symbol.substr(0, 1));
      rest.erase(at, name.size());
      const std::size_t space = rest.find(' ', at);
      const std::size_t stop = space == std::string::npos ? rest.size() : space;
      letter.append(rest, at, stop - at);
      rest.erase(at, stop - at);
      break;
    }
  }

  for (short j = 1; j <= kConstellations && constellation == 0; ++j) {
    for (short list : kConstellationSpellings) {
      const std::string name = Upper(ItemText(list, j));
      const std::size_t at = FindWholeWord(Upper(rest), name);
      if (at == std::string::npos) continue;
      // List items count from 1, so item 1 gets kFirstConstellationCode itself. All spellings of
      // one constellation are tried before the next, and the first match ends both loops.
      constellation = static_cast<short>(j + kFirstConstellationCode - 1);
      rest.erase(at, name.size());
      break;
    }
  }

  const std::size_t first = rest.find_first_not_of(' ');
  const std::size_t last = rest.find_last_not_of(' ');
  rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
  text.Assign(rest.c_str());
  bayer.Assign(letter.c_str());
}
