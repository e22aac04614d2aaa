/*
 * Draws, prints, picks and finds by name the stars of loaded chunks, whose records lie brightest
 * first. A traversal hands each action a block of bytes, which the action casts to star records
 * and walks. Drawing, printing and picking first pass the same gate and stop at the layer's
 * magnitude limit. A pick and a name search both leave their star in fCandidate: fBestDistance
 * tells whether the pick found one, fFound whether the search did. ReturnClosestSingleObject
 * therefore has to be called after a pick and before another name search.
 */
#include "layers/stars/TUSNOChunkedDI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/stars/THubbleStarsDI.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOSelection.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "projection/TProjector.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"

namespace {

// Takes the place of the bright cut when that is off. Magnitudes are in hundredths, so this is
// -327.68 and the bright tests let the stars through.
constexpr long kNoBrightLimit = -32768;
constexpr long kReevaluateEvery = 100;

TStarLayer* StarLayerOf(TChunkedLayer* layer) { return dynamic_cast<TStarLayer*>(layer); }

TUSNOStar const* Records(void* records) { return static_cast<TUSNOStar const*>(records); }

std::string Bytes(LStr255 const& text) {
  return std::string(reinterpret_cast<char const*>(text.ConstTextPtr()), static_cast<std::size_t>(text.Length()));
}

// Applied to both the typed name and the names made from the stars, so that spacing does not
// matter when they are compared.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The walk of a sorted chunk: the magnitude is evaluated at the first record and then only
// at every hundredth (the records are sorted, so the limit lies within a hundred records of
// where it is noticed); the walk ends before a record at which it is fainter than the
// limit. Answers the records walked.
template <class Visit>
long WalkSorted(TUSNOStar const* stars, long count, long faintLimit, Visit&& visit) {
  // The first record is the brightest, so if it is too faint the whole chunk is.
  if (count <= 0 || stars[0].GetMagnitude() > faintLimit) return 0;
  long magnitude = stars[0].GetMagnitude();
  long walked = 0;
  for (long i = 0; i < count; ++i) {
    // With the limit crossed at record 150, the value held from record 100 carries the walk on to
    // record 199, and it stops at 200. The visitor gets this held value, not the star's own
    // magnitude.
    if (i % kReevaluateEvery == 0) magnitude = stars[i].GetMagnitude();
    if (magnitude > faintLimit) break;
    ++walked;
    visit(stars[i], magnitude);
  }
  return walked;
}

}  // namespace

TUSNOChunkedDI::TUSNOChunkedDI(const std::filesystem::path& catalogueFolder, const std::string& baseName,
                               ChunkedHeader* header, bool purgeable)
    : TFileChunkedDI(catalogueFolder, baseName, header, purgeable), TStellarDIMixIn(nullptr) {
  LookupTables tables;
  GetLookupTables(&tables);
  // Built with the catalogue's own grid counts, so that the chunks it selects for a name search
  // are numbered like the catalogue's chunks. The base class must be constructed before these
  // counts can be asked for.
  fFinderChunker = std::make_unique<TChunker>(kJ2000Coordinates, GetNumberOfRAChunks(), GetNumberOfStrips(), &tables,
                                              this);
}

// Defined here because deleting through the unique_ptr member needs the complete chunker type,
// which this file includes.
TUSNOChunkedDI::~TUSNOChunkedDI() = default;

// The cast to a base member pointer is valid only while the action is called on an object of this
// class.
ChunkAction TUSNOChunkedDI::GetSearchChunk() { return static_cast<ChunkAction>(&TUSNOChunkedDI::SearchChunk); }
ChunkAction TUSNOChunkedDI::GetPrintChunk() { return static_cast<ChunkAction>(&TUSNOChunkedDI::PrintChunk); }
ChunkAction TUSNOChunkedDI::GetDrawChunk() { return static_cast<ChunkAction>(&TUSNOChunkedDI::DrawChunkAA); }
ChunkAction TUSNOChunkedDI::GetDrawChunkAA() { return static_cast<ChunkAction>(&TUSNOChunkedDI::DrawChunkAA); }

// Writes brightLimit only when it answers true; callers must leave at once on false.
bool TUSNOChunkedDI::ChunkGate(TStarLayer const& layer, long& brightLimit) const {
  TStarOptions const& options = *layer.GetStarOptions();
  if (layer.fIn3DStarDomain && !options.fShowCatalogueStarsIn3D) return false;
  if (options.fDistanceCut) return false;
  brightLimit = options.GetCutOn() ? long(options.GetBrightestCut()) : kNoBrightLimit;
  return true;
}

// ---------------------------------------------------------------- drawing

void TUSNOChunkedDI::PlotAAStar(TUSNOStar const& star, FPoint where, TStarLayer& layer, TCartesian const& direction) {
  const SInt32 magnitude = star.GetMagnitude();
  SInt32 index = 0;
  // Without a usable colour index the pointer stays null and the star is drawn with no colour
  // given.
  TOpenGLColour const* colour = TUSNOStar::ColourIndexOf(star.fPackedWord, index)
                                    ? TStarColours::Current().BV2Colour(index, layer.GetStarOptions()->fPlainColour)
                                    : nullptr;
  layer.DrawStarAA(where, magnitude, colour, 0, 0, kNotVariable, 0, direction);
  bool beyondReference = false;
  // This call also sets beyondReference, which the plug-in test further down reads, so it is
  // needed even for a star that gets no name.
  if (layer.NeedName(magnitude, beyondReference)) {
    LStr255 name;
    star.GetName(name, layer.GetStarOptions());
    if (name.Length() > 0) layer.AddNameToList(direction, &name[0], magnitude, star.GetKey(), false);
  }
  // Stars brighter than the reference magnitude go to the plug-ins' draw-time functions;
  // the fainter multitude does not.
  TDrawTimeFunctions* functions = TDrawTimeFunctions::ForThisFrame();
  if (functions == nullptr || beyondReference) return;
  PDrawTimeObject record;
  functions->InitializeDrawTimeObject(record);
  record.layerID = layer.GetLayerID();
  record.x = direction.x;
  record.y = direction.y;
  record.z = direction.z;
  record.objectID = static_cast<int32_t>(star.GetKey());
  record.idKind = static_cast<int32_t>('USNO');
  record.objectKind = static_cast<int32_t>('Sxxx');
  record.magnitude = magnitude;
  record.windowV = TDrawTimeInfoLine::WindowCoordinate(where.v);
  record.windowH = TDrawTimeInfoLine::WindowCoordinate(where.h);
  record.index = 0;
  // The information line costs a dozen formatted fields, so it is built only when the record
  // offers a buffer for it.
  if (record.name != nullptr) {
    LStr255 text;
    GetMoreInfo(star, &layer, text);
    // One byte more than the length, because the string's length byte goes first: a full line of
    // 255 characters copies 256 bytes.
    std::memcpy(record.name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
  }
  functions->DoDrawTimeFunctions(layer.GetScene(), &record, beyondReference);
}

void TUSNOChunkedDI::DrawChunkAA(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || records == nullptr || length < long(sizeof(TUSNOStar)) || !ChunkGate(*layer, brightLimit))
    return;
  TUSNOStar const* stars = Records(records);
  const long count = length / long(sizeof(TUSNOStar));
  // Kept because CalcStarPosition raises the counter itself during the walk. The assignment at the
  // end replaces those increments: 500 walked and 320 plotted add exactly 180.
  const long outsideBefore = layer->fStarsOutside;
  long walked = 0, plotted = 0;
  auto plot = [&](TUSNOStar const& star) {
    TCartesian direction;
    star.GetXYZ(direction);
    FPoint where;
    if (!layer->CalcStarPosition(direction, where)) return;
    PlotAAStar(star, where, *layer, direction);
    ++plotted;
  };
  // MakeDataFile keeps only magnitudes from fBrightestMagnitude up to, but not including,
  // fDimmestMagnitude, so comparing these two with the limits settles all the stars at once.
  if (fDimmestMagnitude < layer->fLimitingMagnitude && fBrightestMagnitude > brightLimit) {
    // The whole catalogue lies within the limits: no magnitude tests.
    for (long i = 0; i < count; ++i) plot(stars[i]);
    walked = count;
  } else {
    walked = WalkSorted(stars, count, layer->fLimitingMagnitude, [&](TUSNOStar const& star, long magnitude) {
      if (magnitude >= brightLimit) plot(star);
    });
  }
  // CalcStarPosition counted the stars off the window already; the rest walked but not
  // plotted were outside the magnitude range.
  layer->fStarsOutside = outsideBefore + (walked - plotted);
}

void TUSNOChunkedDI::PrintChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || records == nullptr || length < long(sizeof(TUSNOStar)) || !ChunkGate(*layer, brightLimit))
    return;
  TUSNOStar const* stars = Records(records);
  const long count = length / long(sizeof(TUSNOStar));
  if (stars[0].GetMagnitude() > layer->fLimitingMagnitude) return;
  long walked = 0, printedCount = 0;
  for (long i = 0; i < count; ++i) {
    // Unlike the shared walk, printing reads each star's own magnitude, so it ends exactly at the
    // first star fainter than the limit.
    const SInt32 magnitude = stars[i].GetMagnitude();
    if (magnitude > layer->fLimitingMagnitude) break;
    // Counted before the bright test, so that stars left out for being too bright still end up in
    // the outside total.
    ++walked;
    if (magnitude < brightLimit) continue;
    TCartesian direction;
    stars[i].GetXYZ(direction);
    FPoint where;
    bool printed = false;
    if (!layer->PrintStar(direction, static_cast<SInt16>(magnitude), where, printed, 0, 0, kNotVariable, 0)) continue;
    ++printedCount;
    LStr255 name;
    stars[i].GetName(name, layer->GetStarOptions());
    if (name.Length() > 0)
      layer->AddNameToList(direction, &name[0], magnitude, TSelection::MakeKeyFromXYZFloat(direction), false);
  }
  layer->fStarsOutside += walked - printedCount;
}

// ---------------------------------------------------------------- picking

void TUSNOChunkedDI::SearchChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  long brightLimit = 0;
  if (layer == nullptr || records == nullptr || length < long(sizeof(TUSNOStar)) || !ChunkGate(*layer, brightLimit))
    return;
  // Without a projector the scale is 0, and the comparison of candidates below is given that.
  TProjector* projector = TChunkedLayer::GetSceneProjector(fSearchScene);
  const double pixelsPerRadian = projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
  WalkSorted(Records(records), length / long(sizeof(TUSNOStar)), layer->fLimitingMagnitude,
             [&](TUSNOStar const& star, long magnitude) {
    if (magnitude < brightLimit) return;
    TCartesian direction;
    star.GetXYZ(direction);
    TCartesian cross;
    cross.AssignCrossProduct(direction, fSearchTarget);
    // The cross product of two unit vectors is as long as the sine of their angle, which is the
    // same for 10 and 170 degrees (0.17). The dot product tells them apart and gives the far half
    // of the sky 1.0, no candidate. The minimum keeps rounding from pushing the value past what
    // asin accepts.
    const double s = direction * fSearchTarget > 0.0 ? std::min(cross.GetLength(), 1.0) : 1.0;
    if (fClosestOnly) {
      if (s >= 1.0) return;
      // The first star in reach is taken as it is, since fCandidate means nothing while the
      // distance is 1.0. Later ones, from this chunk or the next, must win a comparison that takes
      // angles, whole magnitudes and the pixel scale.
      if (fBestDistance >= 1.0 ||
          TSelection::IsCloserFloat(std::asin(fBestDistance), fCandidate.GetMagnitude() * 0.01, std::asin(s),
                                    star.GetMagnitude() * 0.01, pixelsPerRadian)) {
        fCandidate = star;
        fBestDistance = s;
      }
    } else if (fSearchList != nullptr && s < std::sin(std::min(fSearchRadius, M_PI / 2.0))) {
      // The radius is capped at a quarter turn because sines fall again beyond it: 2.5 radians
      // would otherwise act like 0.64.
      auto* selection = new TUSNOSelection(star);
      selection->SetAngularDistance(std::asin(s));
      fSearchList->AddItem(selection);
    }
  });
}

TSelection* TUSNOChunkedDI::ReturnClosestSingleObject() {
  if (fBestDistance >= 1.0) return nullptr;
  auto* selection = new TUSNOSelection(fCandidate);
  selection->SetAngularDistance(std::asin(fBestDistance));
  return selection;
}

// ---------------------------------------------------------------- the name search

void TUSNOChunkedDI::SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query,
                                        std::vector<TSelection*>* results, TSituation* situation) {
  if (results == nullptr || static_cast<long>(results->size()) >= query.fMaxResults) return;
  if (!query.GetDoObjectTypesMatch('Sxxx')) return;
  fFound = false;
  double ra = 0.0, dec = 0.0;
  // The name encodes the position, so a text that yields no coordinates cannot be one of these
  // stars and no chunk is visited.
  if (!TUSNOStar::NameToCoordinates(query.fQueryStringAsTyped, ra, dec)) return;
  // Must be set before the traversal, since the action has no parameter for it and reads it from
  // the object.
  fSearchedName = WithoutBlanks(Bytes(query.fQueryStringAsTyped));
  fFinderChunker->ClearAllChunks();
  // A rectangle of no size selects just the part of the grid that holds the encoded position.
  fFinderChunker->SelectRectangleOfChunks(dec, dec, ra, ra);
  TraverseChunks(layer, fFinderChunker.get(), static_cast<ChunkAction>(&TUSNOChunkedDI::FindStarFromPositionInChunk),
                 this);
  if (!fFound) return;
  // Held by a unique_ptr so that a star failing the query's criteria is freed; release passes a
  // matching one to the results.
  std::unique_ptr<TSelection> selection(new TUSNOSelection(fCandidate));
  if (query.GetDoCriteriaMatch(selection.get(), situation)) results->push_back(selection.release());
}

void TUSNOChunkedDI::FindStarFromPositionInChunk(void* records, long length, TChunkedLayer*) {
  if (fFound || records == nullptr) return;
  double ra = 0.0, dec = 0.0;
  if (!TUSNOStar::NameToCoordinates(LStr255(fSearchedName.c_str()), ra, dec)) return;
  const TCartesian target(TPolar(ra, dec, 1.0));
  // For unit vectors a larger dot product means a smaller angle, so stars within the radius lie
  // above this cosine.
  const double nearest = std::cos(kNameSearchRadius);
  TUSNOStar const* stars = Records(records);
  const long count = length / long(sizeof(TUSNOStar));
  for (long i = 0; i < count; ++i) {
    TCartesian v;
    stars[i].GetXYZ(v);
    if (v * target <= nearest) continue;
    // Overwritten by each star near enough; it counts only once fFound is set.
    fCandidate = stars[i];
    LStr255 name;
    stars[i].GetName(name, nullptr);
    // Nearness is only a filter. Two stars 20 arcseconds apart can both pass it, and the name made
    // from each one's position decides.
    if (WithoutBlanks(Bytes(name)) == fSearchedName) {
      fFound = true;
      // Deselects the chunks so that the traversal need not go on; fFound turns away any that
      // still arrives.
      fFinderChunker->ClearAllChunks();
      return;
    }
  }
}

// ---------------------------------------------------------------- plug-ins

void TUSNOChunkedDI::GetMoreInfo(TUSNOStar const& star, TStarLayer const* layer, LStr255& text) {
  const std::string separator = Bytes(LStr255(THubbleStarsDI::kInfoSeparatorStrings, THubbleStarsDI::kInfoSeparatorItem));
  LStr255 name, catalogue;
  star.GetName(name, layer != nullptr ? layer->GetStarOptions() : nullptr);
  star.GetName(catalogue, nullptr);
  TCartesian v;
  star.GetXYZ(v);
  TPolar polar(v);
  polar.Normalize();
  const double degrees = 180.0 / M_PI;
  // The order of the twelve fields is fixed, so those a USNO record has no value for get constants
  // instead of being dropped. A magnitude of 1234 is written as "12.34".
  const std::string fields[12] = {Bytes(name), Fixed(polar.phi * degrees, 6), Fixed(polar.theta * degrees, 6),
                                  Fixed(star.GetMagnitude() * 0.01, 2), Bytes(catalogue), "0", Fixed(0.0, 1),
                                  Fixed(-99.0, 3), Fixed(0.0, 2), Fixed(0.0, 2), "0", "0"};
  std::string line;
  for (int i = 0; i < 12; ++i) line += (i > 0 ? separator : std::string()) + fields[i];
  // A Pascal string holds at most 255 characters, and PlotAAStar's copy relies on that bound.
  if (line.size() > 255) line.resize(255);
  text = LStr255(line.c_str());
}
