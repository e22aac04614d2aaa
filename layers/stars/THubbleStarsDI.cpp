/*
 * Draws, prints, picks and finds by name the stars of a chunked catalogue. The four getters hand
 * the base class member functions to run on each chunk's records. The draw, print and search
 * actions first ask ChunkGate whether the layer wants these stars at all, then walk the records
 * brightest first and filter each through Processed. A position search keeps its best hit in
 * fBestRecord and fBestDistance, which ReturnClosestSingleObject turns into a selection. A name
 * search works out the region's bounds, visits only the chunks there and passes its inputs and
 * result through members, so one object can run only one such search at a time.
 */
#include "layers/stars/THubbleStarsDI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/files/LFileStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/TLHList.h"
#include "layers/WalkBrightestFirst.h"
#include "layers/stars/HubbleHeader.h"
#include "layers/stars/THubbleFinderHelper.h"
#include "layers/stars/THubbleSelection.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "projection/TProjector.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"

namespace {

constexpr short kGuideStarNames = 10060;
constexpr short kGuideStarPrefix = 1;
// The lowest 16-bit value, so the comparison in Processed lets every 16-bit magnitude through when
// the cut is off.
constexpr long kNoBrightLimit = -32768;

long MagnitudeOf(unsigned char const* record) { return THubbleStar::At(record).GetMagnitude(); }

// Gives null for a layer of another type; the actions then leave the chunk alone.
TStarLayer* StarLayerOf(TChunkedLayer* layer) { return dynamic_cast<TStarLayer*>(layer); }

UInt32 KeyOf(THubbleStar const& star) {
  return TSelection::MakeKeyFromXYZ(star.GetRawX(), star.GetRawY(), star.GetRawZ());
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Bytes(LStr255 const& text) {
  return std::string(reinterpret_cast<char const*>(text.ConstTextPtr()), static_cast<std::size_t>(text.Length()));
}

}  // namespace

THubbleStarsDI::THubbleStarsDI(LStream* stream, HubbleHeader* header, bool allowMapping)
    : TMetaChunkedDI(stream, header, allowMapping), TStellarDIMixIn(stream) {}

THubbleStarsDI::~THubbleStarsDI() = default;

// The casts turn members of this class into base-class member pointers, so the actions may be
// called only on a THubbleStarsDI object.
ChunkAction THubbleStarsDI::GetSearchChunk() { return static_cast<ChunkAction>(&THubbleStarsDI::SearchChunk); }
ChunkAction THubbleStarsDI::GetPrintChunk() { return static_cast<ChunkAction>(&THubbleStarsDI::PrintChunk); }
ChunkAction THubbleStarsDI::GetDrawChunk() { return static_cast<ChunkAction>(&THubbleStarsDI::DrawChunk); }
ChunkAction THubbleStarsDI::GetDrawChunkAA() { return static_cast<ChunkAction>(&THubbleStarsDI::DrawChunkAA); }

bool THubbleStarsDI::IsClassShown(THubbleStar const& record, TStarOptions const& options) {
  // The size test must come before the lookup, since the class number comes from the file and may
  // exceed the switches available.
  const std::size_t kind = record.GetObjectClass();
  return kind < options.fShowObjectClass.size() && options.fShowObjectClass[kind];
}

// brightLimit is set only when the result is true.
bool THubbleStarsDI::ChunkGate(TStarLayer const& layer, long& brightLimit) const {
  TStarOptions const& options = *layer.GetStarOptions();
  if (layer.fIn3DStarDomain && !options.fShowCatalogueStarsIn3D) return false;
  if (options.fDistanceCut) return false;
  brightLimit = options.GetCutOn() ? long(options.GetBrightestCut()) : kNoBrightLimit;
  return true;
}

bool THubbleStarsDI::Processed(THubbleStar const& star, TStarOptions const& options, long brightLimit) const {
  // Smaller magnitudes are brighter, in hundredths: a bright limit of 600 drops 5.99 (599) and
  // keeps 6.00 (600).
  return IsClassShown(star, options) && !star.IsSuppressed() && star.GetMagnitude() >= brightLimit;
}

// ---------------------------------------------------------------- the actions

void THubbleStarsDI::DrawChunk(void* records, long length, TChunkedLayer* layer) { DrawChunkAA(records, length, layer); }

void THubbleStarsDI::DrawChunkAA(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || !ChunkGate(*layer, brightLimit)) return;
  TStarOptions const& options = *layer->GetStarOptions();
  TOpenGLColour const* colour = options.fPlainColour ? TStarColours::Current().BV2Colour(0, true) : nullptr;
  // A return inside the lambda skips one star and the walk goes on. The walk ends at the limiting
  // magnitude, so it depends on the records being stored brightest first.
  WalkBrightestFirst(records, length, kRecordLength, layer->fLimitingMagnitude, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THubbleStar const& star = THubbleStar::At(bytes);
    if (!Processed(star, options, brightLimit)) return;
    TCartesian direction;
    star.GetXYZFloat(direction);
    FPoint where;
    // A star without a position on the view gets no label and is not reported to the plug-ins
    // either.
    if (!layer->CalcStarPosition(direction, where)) return;
    layer->DrawStarAA(where, static_cast<SInt32>(magnitude), colour, 0, 0, kNotVariable, 0, direction);
    bool beyondReference = false;
    if (layer->NeedName(static_cast<SInt32>(magnitude), beyondReference)) {
      LStr255 name;
      star.GetName(name, &options);
      if (name.Length() > 0)
        layer->AddNameToList(direction, &name[0], static_cast<SInt32>(magnitude), KeyOf(star), false);
    }
    // Every drawn guide star goes to the plug-ins' draw-time functions; the flag tells them
    // whether it is at or beyond the reference magnitude.
    if (TDrawTimeFunctions* functions = TDrawTimeFunctions::ForThisFrame(); functions != nullptr) {
      // The star is identified by position, not by region and number: raw x 0x12345678 and raw y
      // 0x9ABCDEF0 give the objectID 0x12349ABC. Stars that agree in both upper halves share an
      // ID.
      PDrawTimeObject record;
      functions->InitializeDrawTimeObject(record);
      record.layerID = layer->GetLayerID();
      record.x = direction.x;
      record.y = direction.y;
      record.z = direction.z;
      // The upper halves of the integer x and y.
      record.objectID = static_cast<int32_t>((static_cast<UInt32>(star.GetRawX()) & 0xFFFF0000u) |
                                             (static_cast<UInt32>(star.GetRawY()) >> 16));
      record.idKind = static_cast<int32_t>(' HUB');
      record.objectKind = static_cast<int32_t>('Sxxx');
      record.magnitude = static_cast<int32_t>(magnitude);
      record.windowV = TDrawTimeInfoLine::WindowCoordinate(where.v);
      record.windowH = TDrawTimeInfoLine::WindowCoordinate(where.h);
      record.index = 0;
      if (record.name != nullptr) {
        LStr255 text;
        GetMoreInfo(star, layer, text);
        // Copies the length byte and the text, up to 256 bytes, so the buffer behind record.name
        // must hold that many.
        std::memcpy(record.name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
      }
      functions->DoDrawTimeFunctions(layer->GetScene(), &record, beyondReference);
    }
  });
}

void THubbleStarsDI::PrintChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || !ChunkGate(*layer, brightLimit)) return;
  TStarOptions const& options = *layer->GetStarOptions();
  WalkBrightestFirst(records, length, kRecordLength, layer->fLimitingMagnitude, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THubbleStar const& star = THubbleStar::At(bytes);
    if (!Processed(star, options, brightLimit)) return;
    TCartesian direction;
    star.GetXYZFloat(direction);
    FPoint where;
    bool printed = false;
    // There is no NeedName test here as there is in drawing: each star that PrintStar accepts has
    // its name listed if it is not empty.
    if (!layer->PrintStar(direction, static_cast<SInt16>(magnitude), where, printed, 0, 0, kNotVariable, 0)) return;
    LStr255 name;
    star.GetName(name, &options);
    if (name.Length() > 0)
      layer->AddNameToList(direction, &name[0], static_cast<SInt32>(magnitude), TSelection::MakeKeyFromXYZFloat(direction),
                           false);
  });
}

// Serves two kinds of search. With fClosestOnly set it keeps one best star; otherwise it adds
// every star within fSearchRadius to fSearchList. Distances are compared as sines and become
// angles only when needed.
void THubbleStarsDI::SearchChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || !ChunkGate(*layer, brightLimit)) return;
  TStarOptions const& options = *layer->GetStarOptions();
  TProjector* projector = TChunkedLayer::GetSceneProjector(fSearchScene);
  const double pixelsPerRadian = projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
  WalkBrightestFirst(records, length, kRecordLength, layer->fLimitingMagnitude, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THubbleStar const& star = THubbleStar::At(bytes);
    if (!Processed(star, options, brightLimit)) return;
    TCartesian direction;
    star.GetXYZFloat(direction);
    TCartesian cross;
    cross.AssignCrossProduct(direction, fSearchTarget);
    // For unit vectors the cross product's length is the sine of the angle, which is 0.5 at both
    // 30 and 150 degrees. The dot product tells them apart: anything 90 degrees away or more
    // becomes 1.0, meaning no match. The minimum keeps rounding from pushing the sine above 1,
    // where asin has no result.
    const double s = direction * fSearchTarget > 0.0 ? std::min(cross.GetLength(), 1.0) : 1.0;
    if (fClosestOnly) {
      const double bestMagnitude = THubbleStar::At(fBestRecord.data()).GetMagnitude() * 0.01;
      if (s >= 1.0) return;
      // Until a first hit fBestRecord holds no star of this search, so the test of fBestDistance
      // must come first. That distance has to be 1.0 or more when a search starts.
      if (fBestDistance >= 1.0 || TSelection::IsCloserFloat(std::asin(fBestDistance), bestMagnitude, std::asin(s),
                                                            magnitude * 0.01, pixelsPerRadian)) {
        // The record is copied, so the result does not depend on the chunk's memory after the
        // walk.
        std::memcpy(fBestRecord.data(), bytes, fBestRecord.size());
        fBestDistance = s;
      }
    } else if (fSearchList != nullptr && s < std::sin(std::min(fSearchRadius, M_PI / 2.0))) {
      // The radius is capped at 90 degrees because the sine falls again beyond it; a radius of 30
      // degrees accepts sines below 0.5.
      TSelection* selection = CreateSelection(&star);
      selection->SetAngularDistance(std::asin(s));
      fSearchList->AddItem(selection);
    }
  });
}

// SearchChunk and ReturnClosestSingleObject use the result without a null test, so an override
// must return an object for every record that is not null.
TSelection* THubbleStarsDI::CreateSelection(THubbleStar const* record) {
  return record != nullptr ? new THubbleSelection(*record) : nullptr;
}

TSelection* THubbleStarsDI::ReturnClosestSingleObject() {
  // A distance of 1.0 or more means that no star was found; below that it is a sine, converted
  // here to radians.
  if (fBestDistance >= 1.0) return nullptr;
  TSelection* selection = CreateSelection(&THubbleStar::At(fBestRecord.data()));
  selection->SetAngularDistance(std::asin(fBestDistance));
  return selection;
}

// ---------------------------------------------------------------- the name search

TChunkerBase* THubbleStarsDI::FinderChunker() {
  // Built at the first name search with this catalogue's own chunk and strip counts, then kept for
  // later searches.
  if (!fFinderChunker) {
    LookupTables tables;
    GetLookupTables(&tables);
    fFinderChunker = std::make_unique<TChunker>(kJ2000Coordinates, GetNumberOfRAChunks(), GetNumberOfStrips(), &tables,
                                                this);
  }
  return fFinderChunker.get();
}

// Strips a known prefix from the typed text, reads the numbers after it, and searches the chunks
// that overlap the named region. It adds at most one selection, and none when the results are
// already full.
void THubbleStarsDI::SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query,
                                        std::vector<TSelection*>* results, TSituation* situation) {
  if (results == nullptr || static_cast<long>(results->size()) >= query.fMaxResults) return;
  const std::string typed = Bytes(query.fQueryStringAsTyped);
  const std::string first = Bytes(LStr255(kGuideStarNames, kGuideStarPrefix));
  const std::string second = Bytes(LStr255(kSecondNamePrefixStrings, kSecondNamePrefixItem));
  std::string rest;
  // The emptiness test matters because an empty prefix would match any typed text. Text shorter
  // than the prefix simply compares as different.
  if (!second.empty() && typed.compare(0, second.size(), second) == 0)
    rest = typed.substr(second.size());
  else if (!first.empty() && typed.compare(0, first.size(), first) == 0)
    rest = typed.substr(first.size());
  else
    return;
  fFound = false;
  fSearchRegion = fSearchNumber = fSearchThird = 0;
  if (!THubbleFinderHelper::GetHubbleNumbersFromString(LStr255(rest.c_str()), fSearchRegion, fSearchNumber,
                                                       fSearchThird))
    return;
  double top = 0.0, bottom = 0.0, left = 0.0, right = 0.0;
  if (!THubbleFinderHelper::GetBoundsOfHubbleRegion(fSearchRegion, top, bottom, left, right)) return;
  fSearchLayer = layer;
  TChunkerBase* chunker = FinderChunker();
  // The chunker outlives each search, so chunks selected by an earlier one must be cleared first.
  chunker->ClearAllChunks();
  chunker->SelectRectangleOfChunks(top, bottom, left, right);
  // FindHubbleInChunk takes no search arguments of its own: it reads the region, number and layer
  // from the members set above, and leaves its answer in fFound and fFoundRecord.
  TraverseChunks(layer, chunker, static_cast<ChunkAction>(&THubbleStarsDI::FindHubbleInChunk), this);
  fSearchLayer = nullptr;
  if (!fFound) return;
  // The unique_ptr deletes the selection if the criteria reject it; on a match, release hands
  // ownership to the results list.
  std::unique_ptr<TSelection> selection(CreateSelection(&THubbleStar::At(fFoundRecord.data())));
  if (query.GetDoCriteriaMatch(selection.get(), situation)) results->push_back(selection.release());
}

void THubbleStarsDI::FindHubbleInChunk(void* records, long length, TChunkedLayer*) {
  if (fFound || records == nullptr) return;
  auto* bytes = static_cast<unsigned char const*>(records);
  TStarOptions const* options = fSearchLayer != nullptr ? fSearchLayer->GetStarOptions() : nullptr;
  // Only whole records are read: 40 bytes give the records at 0 and 16, and the last 8 bytes are
  // ignored. No magnitude limit applies, so stars too faint to be drawn can still be found.
  for (long at = 0; at + kRecordLength <= length; at += kRecordLength) {
    THubbleStar const& star = THubbleStar::At(bytes + at);
    // A star whose class is switched off cannot be found by name; without a layer this filter is
    // skipped.
    if (options != nullptr && !IsClassShown(star, *options)) continue;
    // A number is unique only within its region, so both must match.
    if (star.IsSuppressed() || star.GetNumber() != fSearchNumber || star.GetHubbleRegion() != fSearchRegion) continue;
    fFound = true;
    std::memcpy(fFoundRecord.data(), bytes + at, kRecordLength);
    // Drops the chunks still selected, as the answer is known. If another chunk is delivered all
    // the same, the fFound test at the top returns at once.
    if (fFinderChunker) fFinderChunker->ClearAllChunks();
    return;
  }
}

// ---------------------------------------------------------------- plug-ins

void THubbleStarsDI::GetMoreInfo(THubbleStar const& record, TStarLayer const* layer, LStr255& text) {
  const std::string separator = Bytes(LStr255(kInfoSeparatorStrings, kInfoSeparatorItem));
  LStr255 name, catalogue;
  record.GetName(name, layer != nullptr ? layer->GetStarOptions() : nullptr);
  // Null options ask for the name without the layer's settings, so this field can differ from the
  // first one.
  record.GetName(catalogue, nullptr);
  TCartesian v;
  record.GetXYZFloat(v);
  TPolar polar(v);
  polar.Normalize();
  const double degrees = 180.0 / M_PI;
  const std::string fields[12] = {Bytes(name), Fixed(polar.phi * degrees, 6),
                                  Fixed(polar.theta * degrees, 6), Fixed(record.GetMagnitude() * 0.01, 2),
                                  Bytes(catalogue), "0", Fixed(0.0, 1), Fixed(-99.0, 3), Fixed(0.0, 2),
                                  Fixed(0.0, 2), "0", "0"};
  std::string line;
  // The separator goes before each field but the first, so twelve fields always have eleven
  // separators. An empty name still holds its place, and readers can count on positions.
  for (int i = 0; i < 12; ++i) line += (i > 0 ? separator : std::string()) + fields[i];
  // A Pascal string's length byte holds at most 255; a longer line loses its end.
  if (line.size() > 255) line.resize(255);
  text = LStr255(line.c_str());
}

// ---------------------------------------------------------------- the registry's reader

bool THubbleStarsDI::ReadHubbleCatalogueFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  TStarLH* handler = TStarLH::FindOrMake(registry);
  // Tested before the marker moves and the header is read, so a file already loaded gets no second
  // data interface. The false result is the same as for a null stream.
  if (handler->IsFileAlreadyLoaded(stream)) return false;
  stream->SetMarker(0, streamFrom_Start);
  HubbleHeader header(stream);
  handler->AddDataInterface(new THubbleStarsDI(stream, &header));
  return true;
}
