// The searches of a custom catalogue: by name through the objects' texts, by designation
// (a catalogue prefix and the leading digits of the number) through every chunk, and all
// objects. Each stops once the query's number of results is reached.

#include <memory>

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/TAuxillaryData.h"
#include "projection/TChunker.h"
#include "projection/LookupTables.h"
#include "selection/TSearchQuery.h"

namespace {

constexpr SInt16 kObjectNameContext = 54;  // string list 10107
// The counter advances on skipped records too, so the cursor turns at records 0, 300, 600 and so
// on, however few of them match.
constexpr long kRecordsPerSpin = 300;

// Counts the whole vector, so selections already in it before the search use up part of the limit.
bool Full(TSearchQuery const& query, std::vector<TSelection*> const& results) {
  return static_cast<long>(results.size()) >= query.fMaxResults;
}

}  // namespace

ObjectType TCustomDI::TypeCodeOf(TCustomObject const& object) const { return GetTypeCode(object.GetTypeIndex()); }

// Goes from text to record: each auxiliary text is matched first, and only a match is followed
// through its locator to the object's record. The fSearch members and the chunk walk play no part
// here.
void TCustomDI::SearchFor(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation) {
  if (results == nullptr || Full(query, *results)) return;
  TAuxillaryData& aux = *fAuxillaryData;
  // The reading position is kept in the shared auxiliary data, and a search that filled its
  // results stopped part way, so each search starts by going back.
  aux.ResetToStart();
  if (aux.LoadAuxillaryData() != noErr) return;
  const LStr255 context(kSelectionKeyStrings, kObjectNameContext);
  LStr255 text, name;
  AuxillaryRecord2 head;
  for (long read = 0; !aux.IsFinished(); ++read) {
    if (read % kRecordsPerSpin == 0) query.SpinChasingArrows();
    // A record that fails to read or has no text is passed over and does not end the search.
    if (aux.NextRecord(text, head) != noErr || text.Length() == 0) continue;
    // Positions count from 1 and 0 means no tab. In "Vega\tx" the tab is at 5, so the name is the
    // 4 characters before it; a text that begins with a tab has an empty name and is skipped.
    const UInt8 tab = text.Find('\t');
    name.Assign(text, 1, tab == 0 ? text.Length() : static_cast<UInt8>(tab - 1));
    if (name.Length() == 0) continue;
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(context, name, translated)) name = translated;
    }
    // Upper-cased after the translation, because the translated name replaces the text altogether.
    name.ToUppercaseFasterANSIonly();
    if (!TSearchQuery::Matches(query.fQueryString, name, query.fQueryMode, nullptr, true)) continue;

    // The record the text belongs to: its chunk, then its place in the chunk. A locator that
    // points outside the chunk names no record.
    char* block = LoadMetaChunk(WhichMetaChunk(head.fRAChunk, head.fStrip), nullptr);
    if (block == nullptr) continue;
    long offset = -1, length = -1;
    short magnitude = 0;
    GetChunkInfo(head.fRAChunk, head.fStrip, nullptr, offset, length, magnitude);
    // The offset stays -1 if the chunk look-up leaves it alone. The whole record has to fit: with
    // 36-byte records in a chunk of 72 bytes, offset 36 is taken (36 + 36 = 72) and 37 is not.
    if (offset < 0 || head.fOffset < 0 || head.fOffset + TCustomObject::kLength > length) continue;
    const TCustomObject object(block + offset + head.fOffset);
    if (!query.GetDoObjectTypesMatch(TypeCodeOf(object), false)) continue;
    std::unique_ptr<TSelection> selection(CreateSelection(object.Bytes()));
    // A selection that fails the criteria is deleted with its unique_ptr; release hands an
    // accepted one to the caller.
    if (!query.GetDoCriteriaMatch(selection.get(), situation, false)) continue;
    results->push_back(selection.release());
    if (Full(query, *results)) return;
  }
}

void TCustomDI::SearchForCatalogue(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation) {
  if (results == nullptr || Full(query, *results)) return;
  const LStr255& text = query.fQueryString;
  fSearchNumber = 0;
  fSearchNumberText = "";
  fSearchCatalogue = kAnyCatalogue;
  if (text.Length() > 0) {
    long number = 0;
    // Zero stands for "no number wanted" in FindCatalogNumberInChunk, so a text whose number is 0
    // has to stop here or it would match objects of any number.
    if (!UStrings::FindAnyNumber(text, number) || number == 0) return;
    fSearchNumber = number;
    fSearchNumberText.Assign(number);
    // The first prefix in index order that begins the text wins, so where one prefix begins
    // another, their order decides.
    for (long k = 0; k < kCatalogues && fSearchCatalogue == kAnyCatalogue; ++k) {
      LStr255 prefix = fPrefixes[static_cast<std::size_t>(k)];
      prefix.ToUppercaseFasterANSIonly();
      while (prefix.Length() > 0 && prefix[prefix.Length()] == ' ') prefix.Assign(prefix, 1, prefix.Length() - 1);
      // Trailing spaces were cut from the prefix, so a stored "NGC " fits both "NGC 22" and
      // "NGC22". An empty prefix names no catalogue.
      if (prefix.Length() > 0 && prefix.Length() <= text.Length() && text.Find(prefix) == 1) fSearchCatalogue = k;
    }
    if (fSearchCatalogue == kAnyCatalogue) return;
  }
  WalkAllChunks(query, results, situation);
}

void TCustomDI::AddAllItems(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation) {
  if (results == nullptr || Full(query, *results)) return;
  // Clears what an earlier designation search left, which would otherwise still filter the
  // objects.
  fSearchNumber = 0;
  fSearchNumberText = "";
  fSearchCatalogue = kAnyCatalogue;
  WalkAllChunks(query, results, situation);
}

void TCustomDI::WalkAllChunks(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation) {
  // Made at the first walk and kept, since it depends only on the catalogue's own grid.
  if (!fSearchChunker) {
    LookupTables tables;
    GetLookupTables(&tables);
    fSearchChunker = std::make_unique<TChunker>(kJ2000Coordinates, GetNumberOfRAChunks(), GetNumberOfStrips(), &tables,
                                                this);
  }
  // The visitor's signature has no room for the query, so it travels in these members. They point
  // at the caller's objects and are cleared after the walk; a second walk must not start inside
  // the first.
  fSearchQuery = &query;
  fSearchResults = results;
  fSearchSituation = situation;
  fSearchChunker->ClearAllChunks();
  fSearchChunker->SelectAllChunks();
  TraverseChunks(nullptr, fSearchChunker.get(), static_cast<ChunkAction>(&TCustomDI::FindCatalogNumberInChunk), this);
  fSearchQuery = nullptr;
  fSearchResults = nullptr;
  fSearchSituation = nullptr;
}

void TCustomDI::FindCatalogNumberInChunk(void* records, long length, TChunkedLayer*) {
  if (records == nullptr || fSearchQuery == nullptr || fSearchResults == nullptr) return;
  TSearchQuery const& query = *fSearchQuery;
  auto const* bytes = static_cast<unsigned char const*>(records);
  // An incomplete record at the end is left out: of 100 bytes, records at 0 and 36 are read, and
  // 72 + 36 = 108 ends the loop.
  for (long at = 0; at + TCustomObject::kLength <= length; at += TCustomObject::kLength) {
    const TCustomObject object(bytes + at);
    if (!query.GetDoObjectTypesMatch(TypeCodeOf(object), false)) continue;
    if (fSearchNumber != 0) {
      // The number's leading digits: 22 finds 22, 220 to 229, 2200 to 2299 ...
      if (object.GetCatalogIndex() != fSearchCatalogue) continue;
      LStr255 digits;
      digits.Assign(static_cast<long>(object.GetCatalogNumber()));
      // For 22, number 5 is too short, 122 holds the digits only at position 2, and 2205 has them
      // at position 1 and passes.
      if (digits.Length() < fSearchNumberText.Length() || digits.Find(fSearchNumberText) != 1) continue;
    }
    std::unique_ptr<TSelection> selection(CreateSelection(object.Bytes()));
    if (!query.GetDoCriteriaMatch(selection.get(), fSearchSituation, false)) continue;
    LStr255 plain, display;
    object.GetNameFromCatalogNumber(plain, this, &display, true);
    // The comparison uses an upper-cased copy, so the selection keeps the display name's own case.
    LStr255 upper = display;
    upper.ToUppercaseFasterANSIonly();
    if (!query.IsNameMatchesCriteria(upper, nullptr, true)) continue;
    selection->SetName(display);
    fSearchResults->push_back(selection.release());
    if (Full(query, *fSearchResults)) {
      fSearchChunker->ClearAllChunks();  // ends the traversal
      return;
    }
  }
}
