/*
 * Draws, prints and searches the records of a Hipparcos/Tycho star file. Each action takes a run
 * of records and sends each star the walk yields down the same path: pass limits, filter, placing
 * for date or observer, then drawing, printing or comparing with the search target.
 * TraverseNonChunkedData runs the same action over two blocks held in memory, the fast stars and
 * the 3D selection, and sets a flag around each call that the limits, filter and placing read. A
 * closest-only search leaves its result in fBestRecord and fBestDistance, which
 * ReturnClosestSingleObject turns into a selection.
 */
#include "layers/stars/THTStarsDI.h"

#include "selection/TSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/WalkBrightestFirst.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "location/TLocation.h"
#include "projection/TChunkerBase.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "projection/TViewSituation.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelectionList.h"
#include "time/TFlowingTime.h"

namespace {

constexpr short kAuxRecordVersion = 2;
// The proper motion (raw, 0.4 mas a year) that moves a star by half a pixel in a century,
// per radian a pixel: half a pixel in mas (radians x 206264806.2 / 2) / 100 years / 0.4.
constexpr double kHalfPixelRawPerRadianCentury = 2578310.0780887045;
constexpr SInt32 kBrightLimit = 599;  // limits up to 5.99 brighten what is drawn

// Hundredths of a magnitude, the same unit as the limit handed to WalkBrightestFirst beside it.
long MagnitudeOf(unsigned char const* record) { return THTStar::At(record).GetMagnitude(); }

// Relies on the order of the StarVariability values: classes with a known parallax start after 1,
// those without after 4. Class 2 thus gives 3 with a known parallax and 6 without.
StarVariability KindOf(THTStar const& star) {
  const int v = star.GetVariability();
  if (v == 0) return kNotVariable;
  return static_cast<StarVariability>(star.IsParallaxKnown() ? 1 + v : 4 + v);
}

UInt32 KeyOf(THTStar const& star) { return star.GetLabelKey(); }

// Null for a layer of another type; the actions then return without doing anything.
TStarLayer* StarLayerOf(TChunkedLayer* layer) { return dynamic_cast<TStarLayer*>(layer); }

constexpr short kInfoSeparatorStrings = 10081;
constexpr short kInfoSeparatorItem = 8;
constexpr short kGreekLetterStrings = 10057;    // "Alpha", "Beta" … by letter code - 96

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Clamps before the cast, because converting a float outside the SInt16 range is undefined. A star
// at 40000 is reported at 32767.
SInt16 Truncated16(float value) { return static_cast<SInt16>(std::clamp(value, -32768.0f, 32767.0f)); }

}  // namespace

// Converts the header's values to the raw units of the records, so that later tests compare
// integers. Proper motion goes to steps of 0.4 mas a year (100 becomes 250), magnitude to
// hundredths and parallax to steps of 0.05 mas (10 becomes 200). The casts drop any fraction.
THTStarsDI::THTStarsDI(LStream* stream, THTHeader* header, bool allowMapping)
    : TMetaChunkedDI(stream, header, allowMapping), TStellarDIMixIn(stream) {
  f3DSize = header->f3DSize;
  f3DOffset = header->f3DOffset;
  fProperMotionSplit = static_cast<SInt32>(header->fProperMotionSplit * 2.5);
  fMaximumProperMotion = static_cast<SInt32>(header->fMaximumProperMotion * 2.5);
  fMagnitudeValue = static_cast<SInt32>(header->fMagnitudeValue * 100.0);
  fParallaxValue = static_cast<SInt32>(header->fParallaxValue * 20.0);
  // When a constructor body throws, the bases already built are destroyed. The stream therefore
  // has to be detached in the handler before the exception goes on.
  try {
    if (header->fAuxSize > 0) {
      // The sum is formed in long, so where long is wider than 32 bits a large offset plus size
      // cannot wrap round and pass the test.
      if (header->fAuxOffset < 0 || long(header->fAuxOffset) + header->fAuxSize > fFileLength)
        RefuseFile("the auxiliary block lies outside the file");
      fAuxillaryData = std::make_unique<TAuxillaryData>(header->fAuxSize, header->fAuxOffset, stream,
                                                        kAuxRecordVersion);
    }
    // Only the range is checked here; LoadAll3DStars reads the block when a 3D pass first needs
    // it.
    if (f3DSize > 0 && (f3DOffset < 0 || long(f3DOffset) + f3DSize > fFileLength))
      RefuseFile("the 3D block lies outside the file");
    // Read at once and kept. If the header gives no size the vector stays empty, which turns off
    // both the extra pass and the proper-motion split in PassesFilter.
    fHighProperMotion = ReadBlock(header->fHighProperMotionOffset, header->fHighProperMotionSize,
                                  "the high-proper-motion block");
  } catch (...) {
    ReleaseStream();  // the caller still holds it
    throw;
  }
}

// Defined where TAuxillaryData is a complete type, which the unique_ptr needs in order to delete
// it.
THTStarsDI::~THTStarsDI() = default;

// Returns whole records only: a remainder shorter than kRecordLength at the end is not read. A
// size of zero or less gives an empty block, not an error.
std::vector<unsigned char> THTStarsDI::ReadBlock(SInt32 offset, SInt32 size, char const* what) {
  std::vector<unsigned char> block;
  if (size <= 0) return block;
  if (offset < 0 || long(offset) + size > fFileLength) RefuseFile(std::string(what) + " lies outside the file");
  const long whole = size - size % kRecordLength;
  block.resize(static_cast<std::size_t>(whole));
  // The stream is shared with other readers of the file, so its position is saved and put back,
  // and that happens before the result is examined so that a failed read restores it too.
  const SInt32 marker = fStream->GetMarker();
  fStream->SetMarker(offset, streamFrom_Start);
  SInt32 count = static_cast<SInt32>(whole);
  const ExceptionCode error = fStream->GetBytes(block.data(), count);
  fStream->SetMarker(marker, streamFrom_Start);
  if (error != 0 || count != whole) RefuseFile(std::string(what) + " cannot be read");
  return block;
}

void THTStarsDI::CacheData() {
  if (fAuxillaryData != nullptr) fAuxillaryData->LoadAuxillaryData();
}

// Undoes nothing that CacheData did.
void THTStarsDI::UnCacheData() {}

// Turns the raw maximum back into mas a year, the unit ExpandChunkPickingArea works in.
double THTStarsDI::GetMaximumProperMotion() { return fMaximumProperMotion * THTStar::kProperMotionUnit; }

// The casts turn members of this class into pointers to members of a base. They may only be called
// on a target that really is a THTStarsDI.
ChunkAction THTStarsDI::GetSearchChunk() { return static_cast<ChunkAction>(&THTStarsDI::SearchChunk); }
ChunkAction THTStarsDI::GetPrintChunk() { return static_cast<ChunkAction>(&THTStarsDI::PrintChunk); }
ChunkAction THTStarsDI::GetDrawChunk() { return static_cast<ChunkAction>(&THTStarsDI::DrawChunk); }
ChunkAction THTStarsDI::GetDrawChunkAA() { return static_cast<ChunkAction>(&THTStarsDI::DrawChunkAA); }

void THTStarsDI::ExpandChunkPickingArea(TViewScene* scene, VRect& area) {
  TMetaChunkedDI::ExpandChunkPickingArea(scene, area);
  if (scene == nullptr || scene->GetProjector() == nullptr) return;
  // Fast stars far from J2000 may have left their chunk: widen by the farthest they went.
  TViewSituation* viewSituation = scene->GetViewSituation();
  auto* situation = dynamic_cast<TSituation*>(viewSituation);
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  TStarLayer* layer = dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID));
  if (layer == nullptr || !layer->GetStarOptions()->fMoveByProperMotion) return;
  // Centuries from J2000 without their sign, since a star strays as far before the epoch as after
  // it. Below ten centuries the area stays as the base class made it.
  const double centuries = std::fabs(situation->GetTime()->GetDynamicDecimalCenturies());
  if (centuries < 10.0) return;
  // Mas a year times centuries, divided by 10, is arcseconds: 100 years a century over 1000 mas an
  // arcsecond. Then 3600 and pi / 180 lead to radians. For 10000 mas a year and 20 centuries the
  // first step gives 20000 arcseconds.
  double angle = GetMaximumProperMotion() * centuries / 10.0 / 3600.0 * 0.017453292519943295 * 0.3;
  angle = std::clamp(angle, 0.0, 0.5);
  // The upper bound keeps the cast to long in range at extreme zooms.
  const double pixels = std::clamp(scene->GetProjector()->GetPixelsPerRadian() * angle, 0.0, 1000000.0);
  const long grow = static_cast<long>(pixels);
  area.top -= grow;
  area.left -= grow;
  area.bottom += grow;
  area.right += grow;
}

// ---------------------------------------------------------------- one walk

THTStarsDI::PassLimits THTStarsDI::GetPassLimits(TStarLayer const& layer) const {
  PassLimits out;
  // The 3D pass has its own magnitude limit and does not get the boost worked out below.
  if (fTraversing3D) {
    out.limit = layer.GetStarOptions()->f3DMagnitudeLimit;
    return out;
  }
  // In the 3D domain the ordinary chunks are left out unless the options ask for catalogue stars
  // there. The high-proper-motion pass is exempt from this test.
  if (!fTraversingHighProperMotion && layer.fIn3DStarDomain && !layer.GetStarOptions()->fShowCatalogueStarsIn3D) {
    out.nothing = true;
    return out;
  }
  out.limit = layer.fLimitingMagnitude;
  // A limit of 400 gives (600 - 400) / 4 = 50, and 599 gives 0 by integer division. DrawChunkAA
  // adds the result to each magnitude; printing and searching do not use it.
  if (layer.fLimitingMagnitude <= kBrightLimit) out.boost = (600 - layer.fLimitingMagnitude) / 4;
  return out;
}

// Draw, print and search all ask this, so a star hidden by the options cannot be picked either.
// The answer also depends on which pass is running.
bool THTStarsDI::PassesFilter(THTStar const& star, TStarLayer const& layer) const {
  TStarOptions const& options = *layer.GetStarOptions();
  // An unknown parallax counts as 0, so a distance cut with a positive lower bound removes such
  // stars. The lower bound is included and the upper is not: with bounds 100 and 2000, 100 (200
  // parsecs) passes and 2000 (10 parsecs) fails.
  const long parallax = star.IsParallaxKnown() ? star.GetParallaxRaw() : 0;
  if (options.fDistanceCut &&
      !(parallax >= options.fDistanceCutMaxParRaw && parallax < options.fDistanceCutMinParRaw))
    return false;
  const SInt16 magnitude = star.GetMagnitude();
  if (options.GetCutOn() && magnitude < options.GetBrightestCut()) return false;
  // The f3DKey bounds used below are those saved by the last LoadCloseStars that had a block to
  // select from. This branch always returns, so the proper-motion split further down does not
  // apply in the 3D domain.
  if (layer.fIn3DStarDomain) {
    // Near stars of the 3D selection are drawn from it, not from their chunks.
    if (!fTraversing3D && !fTraversingHighProperMotion && star.IsParallaxKnown() &&
        magnitude < options.f3DMagnitudeLimit &&
        ((parallax >= f3DKeyLower && parallax < f3DKeyUpper) || magnitude < f3DKeyMagnitude))
      return false;
    return true;
  }
  // Divides the stars between the chunks and the high-proper-motion block, so that a star present
  // in both is shown once. The larger threshold rules: with a split of 250 and a layer threshold
  // of 400, a sum of 400 comes from the chunks and 401 from the block.
  if (layer.fApplyProperMotion && !fHighProperMotion.empty()) {
    const long threshold = std::max<long>(fProperMotionSplit, layer.fProperMotionThreshold);
    const long sum = star.GetProperMotionSum();
    return fTraversingHighProperMotion ? sum > threshold : sum <= threshold;
  }
  return true;
}

// Finds the raw proper motion above which a star must be moved. At 0.001 radian a pixel and one
// century from J2000 that is 2578; at ten centuries it is 257, because slower stars have then gone
// half a pixel too.
void THTStarsDI::MotionThreshold(TStarLayer const& layer, long& threshold, double& centuries) const {
  // The largest threshold means that no star moves. It stands on each early return, and zero
  // centuries makes PlaceStar use the catalogue direction.
  threshold = 2147483647;
  centuries = 0.0;
  TSituation* situation = layer.GetSituation();
  if (!layer.GetStarOptions()->fMoveByProperMotion || situation == nullptr || situation->GetTime() == nullptr) return;
  centuries = situation->GetTime()->GetDynamicDecimalCenturies();
  TProjector* projector = TChunkedLayer::GetSceneProjector(layer.GetScene());
  // Leaving here also avoids dividing by zero below. Without a projector, centuries keeps its
  // value but no sum exceeds the threshold, so GetXYZProperMotion only normalises the direction.
  if (centuries == 0.0 || projector == nullptr) return;  // at J2000 nothing has moved
  // The size of the shift counts, not its sense: before J2000 as after.
  threshold = static_cast<long>(
      std::min(projector->GetRadiansPerPixel() * kHalfPixelRawPerRadianCentury / std::fabs(centuries), 2147483647.0));
}

void THTStarsDI::PlaceStar(THTStar const& star, TStarLayer const&, long threshold, double centuries,
                           TCartesian& direction, SInt32& magnitude, TCartesian& position, double& distance) const {
  // The observer's view takes precedence over proper motion. Only this branch changes the
  // magnitude and fills position and distance; otherwise they keep what the caller put there.
  if (fTraversing3D) {
    long adjusted = magnitude;
    star.GetXYZWithRespectToObserver(direction, fObserverPosition, fObserverDistance, adjusted, position, distance);
    magnitude = static_cast<SInt32>(adjusted);
  } else if (centuries != 0.0) {
    star.GetXYZProperMotion(direction, threshold, centuries);
  } else {
    star.GetXYZFloat(direction);
  }
}

// ---------------------------------------------------------------- the actions

void THTStarsDI::DrawChunk(void* records, long length, TChunkedLayer* layer) { DrawChunkAA(records, length, layer); }

void THTStarsDI::DrawChunkAA(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  if (layer == nullptr) return;
  const PassLimits pass = GetPassLimits(*layer);
  if (pass.nothing) return;
  long threshold = 0;
  double centuries = 0.0;
  // Worked out once for the whole run, since it depends on the layer's date and scale and not on
  // the star.
  MotionThreshold(*layer, threshold, centuries);
  TStarOptions const& options = *layer->GetStarOptions();
  TStarColours& colours = TStarColours::Current();
  WalkBrightestFirst(records, length, kRecordLength, pass.limit, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THTStar const& star = THTStar::At(bytes);
    if (!PassesFilter(star, *layer)) return;
    // The boosted magnitude is held at the layer's dimmest reference: 550 with a boost of 50
    // becomes 600, unless the reference is lower. In the 3D pass PlaceStar then adjusts this value
    // for the observer's distance.
    SInt32 shown = static_cast<SInt32>(std::min<long>(magnitude + pass.boost, layer->fDimmestReference));
    TCartesian direction, position;
    double parsecs = 0.0;
    PlaceStar(star, *layer, threshold, centuries, direction, shown, position, parsecs);
    // Near stars seen in 3D feed the guides' automatic selection, on screen or not.
    if (fTraversing3D) {
      // Takes the catalogue magnitude, not the one shown. The selection is built only if the
      // function is called; it refers to this record, so it must not be kept beyond the call.
      if (TSituation* situation = layer->GetSituation(); situation != nullptr && situation->GetCollectStars())
        situation->AddHTStarTo3DSelectionList(star.GetMagnitude(), position, [&] { return CreateSelection(star); });
    }
    FPoint where;
    // A star with no place in the view ends here, before any drawing, name or plug-in call.
    if (!layer->CalcStarPosition(direction, where)) return;
    const SInt16 bv = star.GetBVWord();
    // The unknown marker is not a colour index, so it is caught before the lookup and passed on as
    // no colour.
    TOpenGLColour const* colour = bv == THTStar::kUnknownBV ? nullptr : colours.BV2Colour(bv, options.fPlainColour);
    layer->DrawStarAA(where, shown, colour, star.GetProperMotionRA(), star.GetProperMotionDec(), KindOf(star),
                      star.IsMultiple() ? 1 : 0, direction);
    bool beyondReference = false;
    // NeedName also sets beyondReference, which the call to RunDrawTimeFunctions below uses, so it
    // has to come first.
    if (layer->NeedName(shown, beyondReference)) AddStarName(*layer, star, direction, shown, options);
    if (fTraversing3D) OfferCloseSelection(*layer, star, where, parsecs);
    RunDrawTimeFunctions(*layer, star, direction, where, beyondReference);
  });
}

// Asks whether the star would be kept before building a selection, which saves an allocation for
// each star that would be turned down. Ten parsecs are offered as 32.61633 light years.
void THTStarsDI::OfferCloseSelection(TStarLayer& layer, THTStar const& star, FPoint const& where, double parsecs) {
  constexpr double kLightYearsPerParsec = 3.261633;
  const double lightYears = parsecs * kLightYearsPerParsec;
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TScene* scene = layer.GetScene();
  if (!services.WouldKeepCloseSelection(scene, where, lightYears)) return;
  std::unique_ptr<TSelection> selection(CreateSelection(star));
  // On true the services hold the selection and the pointer is let go; on false the unique_ptr
  // deletes it.
  if (services.AddCloseSelection(scene, where, lightYears, selection.get())) selection.release();
}

void THTStarsDI::RunDrawTimeFunctions(TStarLayer& layer, THTStar const& star, TCartesian const& direction,
                                      FPoint const& where, bool onlyFlagged) {
  TDrawTimeFunctions* functions = TDrawTimeFunctions::ForThisFrame();
  if (functions == nullptr) return;
  PDrawTimeObject record;
  functions->InitializeDrawTimeObject(record);
  record.layerID = layer.GetLayerID();
  FillDrawTimeObject(star, direction, where, record);
  // The text is composed only when the initialised record carries a name buffer, because
  // GetMoreInfo looks up names and catalogue numbers anew for each star.
  if (record.name != nullptr) {
    LStr255 text;
    GetMoreInfo(star, &layer, text);
    // Copies the length byte as well as the characters, so the buffer must have room for up to 256
    // bytes.
    std::memcpy(record.name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
  }
  functions->DoDrawTimeFunctions(layer.GetScene(), &record, onlyFlagged);
}

void THTStarsDI::FillDrawTimeObject(THTStar const& star, TCartesian const& direction, FPoint const& where,
                                    PDrawTimeObject& record) {
  record.x = direction.x;
  record.y = direction.y;
  record.z = direction.z;
  record.index = static_cast<int32_t>(star.GetNumber());
  // The star's selection key, as its selection gives it.
  record.objectID = static_cast<int32_t>(TSelection::MakeKeyFromXYZ(star.GetRawX(), star.GetRawY(), star.GetRawZ()));
  record.idKind = static_cast<int32_t>('  HT');
  // Class 2 counts as variable in any case, class 3 only when the parallax is known.
  const bool variable = star.GetVariability() == 2 || (star.IsParallaxKnown() && star.GetVariability() == 3);
  record.objectKind = static_cast<int32_t>(star.IsMultiple() ? (variable ? 'SMxV' : 'SM2x') : (variable ? 'SxxV' : 'Sxxx'));
  // These go out in the record's own units: hundredths of a magnitude, and thousandths for B-V
  // with the unknown marker left in. The distance field receives the raw parallax in steps of 0.05
  // mas, so a larger number means a nearer star.
  record.magnitude = star.GetMagnitude();
  record.colourIndex = star.GetBVWord();
  record.parallaxKnown = star.IsParallaxKnown() ? 1 : 0;
  record.distance = star.GetParallaxRaw();
  record.windowV = Truncated16(where.v);
  record.windowH = Truncated16(where.h);
}

// The tab-separated line that a plug-in asking for more about a drawn star receives: name
// (Greek letter spelled out), right ascension and declination (J2000 degrees), magnitude,
// "TYC a-b-c" (or the star's own designation), HIP number, parallax (mas), B-V (-99 unknown), the proper motions in
// declination and right ascension (mas a year), the variability class and the second
// multiplicity bit.
void THTStarsDI::GetMoreInfo(THTStar const& star, TStarLayer const* layer, LStr255& text) {
  const std::string separator = ToStdString(LStr255(kInfoSeparatorStrings, kInfoSeparatorItem));
  LStr255 name, aux;
  // A result other than 0 says that the name begins with a Greek letter's code instead of a
  // readable character.
  const int greek = star.GetName(name, fAuxillaryData.get(), layer != nullptr ? layer->GetStarOptions() : nullptr, true);
  std::string named = ToStdString(name);
  if (greek != 0 && !named.empty()) {
    // Byte 97 gives code 1, and "Alpha" takes the place of that one byte while the rest of the
    // name is kept. If no letter name is found, the name stays as it was.
    const int code = static_cast<unsigned char>(named[0]) - 96;
    const std::string letter = code >= 1 ? ToStdString(LStr255(kGreekLetterStrings, SInt16(code))) : std::string();
    if (!letter.empty()) named = letter + named.substr(1);
  }
  star.GetAuxillaryRecord(aux, fAuxillaryData.get());
  long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
  star.GetCatalogueNumbers(aux, hip, tyc1, tyc2, tyc3);
  // The catalogue column: the Tycho designation, or for a star our file gives no Tycho
  // number (most of them) its own designation, since "TYC 0-0-0" names no star.
  LStr255 designation;
  if (tyc1 != 0)
    THTStar::GetTychoDesignation(tyc1, tyc2, tyc3, designation);
  else
    star.GetCatalogueDesignation(aux, designation);
  // The position comes from the stored record, so it stays the J2000 one even when the star was
  // drawn moved by proper motion or seen from elsewhere.
  TCartesian v;
  star.GetXYZFloat(v);
  TPolar polar(v);
  polar.Normalize();
  bool bvKnown = false;
  const double bv = star.GetBMinusV(bvKnown);
  // The order is what a receiver splits by, so a new field belongs at the end.
  const std::string fields[] = {
      named,
      Fixed(polar.phi * kDegreesPerRadian, 6),
      Fixed(polar.theta * kDegreesPerRadian, 6),
      Fixed(star.GetMagnitude() * 0.01, 2),
      ToStdString(designation),
      std::to_string(hip),
      Fixed(star.GetParallaxRaw() * THTStar::kParallaxUnit, 1),
      bvKnown ? Fixed(bv, 3) : std::string("-99"),
      Fixed(star.GetProperMotionDec() * THTStar::kProperMotionUnit, 2),
      Fixed(star.GetProperMotionRA() * THTStar::kProperMotionUnit, 2),
      std::to_string(star.GetVariability()),
      star.HasSecondMultiplicity() ? "1" : "0"};
  std::string line;
  for (std::size_t i = 0; i < std::size(fields); ++i) line += (i > 0 ? separator : std::string()) + fields[i];
  // The length byte of an LStr255 cannot count past 255. A longer line loses its end, that is, its
  // last fields first.
  if (line.size() > 255) line.resize(255);
  text = LStr255(line.c_str());
}

// Uses the abbreviated constellation, where GetMoreInfo asks for the full one. A star with no name
// in the chosen label mode adds nothing. The address of element 0 passes the length byte along
// with the text, and the last argument marks a leading Greek letter code.
void THTStarsDI::AddStarName(TStarLayer& layer, THTStar const& star, TCartesian const& direction, SInt32 magnitude,
                             TStarOptions const& options) {
  LStr255 name;
  const int symbol = star.GetName(name, fAuxillaryData.get(), &options, false);
  if (name.Length() > 0) layer.AddNameToList(direction, &name[0], magnitude, KeyOf(star), symbol != 0);
}

void THTStarsDI::PrintChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  if (layer == nullptr) return;
  const PassLimits pass = GetPassLimits(*layer);
  if (pass.nothing) return;
  long threshold = 0;
  double centuries = 0.0;
  MotionThreshold(*layer, threshold, centuries);
  TStarOptions const& options = *layer->GetStarOptions();
  WalkBrightestFirst(records, length, kRecordLength, pass.limit, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THTStar const& star = THTStar::At(bytes);
    if (!PassesFilter(star, *layer)) return;
    // Printing starts from the catalogue magnitude, without the boost that drawing adds.
    SInt32 shown = static_cast<SInt32>(magnitude);
    TCartesian direction, position;
    double parsecs = 0.0;
    PlaceStar(star, *layer, threshold, centuries, direction, shown, position, parsecs);
    FPoint where;
    bool onScreen = false;
    // Two separate answers: the return value decides whether the star is named, while onScreen
    // decides whether selections and plug-in functions hear of it.
    if (layer->PrintStar(direction, static_cast<SInt16>(shown), where, onScreen, star.GetProperMotionRA(),
                         star.GetProperMotionDec(), KindOf(star), star.IsMultiple() ? 1 : 0))
      AddStarName(*layer, star, direction, shown, options);
    if (!onScreen) return;
    if (fTraversing3D) OfferCloseSelection(*layer, star, where, parsecs);
    RunDrawTimeFunctions(*layer, star, direction, where, false);
  });
}

void THTStarsDI::SearchChunk(void* records, long length, TChunkedLayer* chunkedLayer) {
  TStarLayer* layer = StarLayerOf(chunkedLayer);
  if (layer == nullptr) return;
  const PassLimits pass = GetPassLimits(*layer);
  if (pass.nothing) return;
  long threshold = 0;
  double centuries = 0.0;
  MotionThreshold(*layer, threshold, centuries);
  // The scale comes from the scene being searched, not from the layer's own scene. Without a
  // projector it is 0.
  TProjector* projector = TChunkedLayer::GetSceneProjector(fSearchScene);
  const double pixelsPerRadian = projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
  // Distances are compared as sines, which spares an arcsine for each star. The radius is capped
  // at 90 degrees because the sine falls again beyond it; one degree becomes 0.01745.
  const double radiusSine = std::sin(std::min(fSearchRadius, M_PI / 2.0));
  WalkBrightestFirst(records, length, kRecordLength, pass.limit, MagnitudeOf,
                     [&](unsigned char const* bytes, long magnitude) {
    THTStar const& star = THTStar::At(bytes);
    if (!PassesFilter(star, *layer)) return;
    SInt32 shown = static_cast<SInt32>(magnitude);
    TCartesian direction, position;
    double parsecs = 0.0;
    PlaceStar(star, *layer, threshold, centuries, direction, shown, position, parsecs);
    TCartesian cross;
    cross.AssignCrossProduct(direction, fSearchTarget);
    // For unit vectors the length of the cross product is the sine of the angle between them. It
    // is the same for 10 and 170 degrees, so a star 90 degrees or more away is set to 1.0, which
    // no radius accepts.
    const double closeness = direction * fSearchTarget > 0.0 ? cross.GetLength() : 1.0;
    // A star beyond the pick radius is no candidate, whether one or all are wanted.
    if (closeness >= radiusSine) return;
    if (fClosestOnly) {
      // Means something only once a candidate is stored; until then fBestDistance is at least 1
      // and the test below succeeds without using it. Both magnitudes compared are catalogue
      // values, even in the 3D pass.
      const double bestMagnitude = THTStar::At(fBestRecord.data()).GetMagnitude() * 0.01;
      if (fBestDistance >= 1.0 || TChunkedLayer::IsCloserCandidate(std::asin(fBestDistance), bestMagnitude,
                                                                   std::asin(closeness), magnitude * 0.01,
                                                                   pixelsPerRadian)) {
        // A copy, because the records belong to the caller's buffer and the result is read after
        // the walk.
        std::memcpy(fBestRecord.data(), bytes, fBestRecord.size());
        fBestDistance = closeness;
      }
    } else if (fSearchList != nullptr) {
      TSelection* selection = CreateSelection(star);
      selection->SetAngularDistance(std::asin(closeness));
      fSearchList->AddItem(selection);
    }
  });
}

// ---------------------------------------------------------------- the stars outside the chunks

void THTStarsDI::TraverseNonChunkedData(TStarLayer* layer, TChunkerBase*, ChunkAction action,
                                        TChunkActionMixin* target) {
  if (layer == nullptr || action == nullptr || target == nullptr) return;
  if (layer->fApplyProperMotion && !fHighProperMotion.empty()) {
    // The flag must be up during the call: PassesFilter uses it to take the stars above the
    // threshold, where the chunk pass takes the rest.
    fTraversingHighProperMotion = true;
    (target->*action)(fHighProperMotion.data(), static_cast<long>(fHighProperMotion.size()), layer);
    fTraversingHighProperMotion = false;
  }
  if (layer->fIn3DStarDomain && f3DSize > 0) {
    fTraversing3D = true;
    TSituation* situation = layer->GetSituation();
    // Start from a fresh position, which stays in use when the situation has no location.
    fObserverPosition = TCartesian();
    if (situation != nullptr && situation->GetLocation() != nullptr)
      situation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, fObserverPosition);
    // Star positions are in parsecs, so the observer's must be too before PlaceStar has one
    // subtracted from the other.
    fObserverPosition = TCartesian(fObserverPosition.x * TStarLayer::kParsecsPerAU,
                                   fObserverPosition.y * TStarLayer::kParsecsPerAU,
                                   fObserverPosition.z * TStarLayer::kParsecsPerAU);
    fObserverDistance = fObserverPosition.GetLength();
    // Must run before the action, since it refills f3DSelection if the options have changed since
    // the last pass.
    LoadCloseStars(layer);
    if (!f3DSelection.empty())
      (target->*action)(f3DSelection.data(), static_cast<long>(f3DSelection.size()), layer);
    fTraversing3D = false;
  }
}

bool THTStarsDI::LoadAll3DStars() {
  if (!f3DBlockLoaded) {
    // Set before the attempt, so a block that fails to load is not read again at each pass.
    f3DBlockLoaded = true;
    try {
      f3DBlock = ReadBlock(f3DOffset, f3DSize, "the 3D block");
    } catch (...) {
      f3DBlock.clear();  // a block that cannot be read leaves the 3D pass empty
    }
  }
  return !f3DBlock.empty();
}

// Picks from the 3D block the stars that meet the magnitude limit and distance cut, and keeps them
// until one of these changes. Without a cut the parallax range is 0 to the largest SInt32.
void THTStarsDI::LoadCloseStars(TStarLayer* layer) {
  TStarOptions const& options = *layer->GetStarOptions();
  SInt32 lower = 0, upper = 2147483647;
  if (options.fDistanceCut) {
    lower = static_cast<SInt32>(options.fDistanceCutMaxParRaw);
    upper = static_cast<SInt32>(options.fDistanceCutMinParRaw);
  }
  // An empty selection does not count as cached, so it is gathered again each time.
  if (!f3DSelection.empty() && options.f3DMagnitudeLimit == f3DKeyMagnitude && lower == f3DKeyLower &&
      upper == f3DKeyUpper)
    return;
  f3DSelection.clear();
  if (!LoadAll3DStars()) return;
  // Saved only when there is a block to select from. PassesFilter reads these too, to tell which
  // stars the 3D pass supplies.
  f3DKeyMagnitude = options.f3DMagnitudeLimit;
  f3DKeyLower = lower;
  f3DKeyUpper = upper;
  for (std::size_t at = 0; at + kRecordLength <= f3DBlock.size(); at += kRecordLength) {
    THTStar const& star = THTStar::At(&f3DBlock[at]);
    const long parallax = star.GetParallaxRaw();
    // The magnitude limit is exclusive: with 600, a star of 599 is taken and one of 600 is not.
    if (parallax >= lower && parallax <= upper && star.GetMagnitude() < options.f3DMagnitudeLimit)
      f3DSelection.insert(f3DSelection.end(), f3DBlock.begin() + long(at), f3DBlock.begin() + long(at) + kRecordLength);
  }
}

// ---------------------------------------------------------------- selections

TSelection* THTStarsDI::CreateSelection(THTStar const& record) {
  LStr255 aux;
  // A star without auxiliary text still gets a selection, with that text empty.
  if (record.HasAuxRecord() && fAuxillaryData != nullptr) record.GetAuxillaryRecord(aux, fAuxillaryData.get());
  // The caller receives a new object and must pass it on or delete it.
  return new THTSelection(record, aux);
}

TSelection* THTStarsDI::ReturnClosestSingleObject() {
  // A best distance of 1 or more means that the search found nothing within its radius.
  if (fBestDistance >= 1.0) return nullptr;
  TSelection* selection = CreateSelection(THTStar::At(fBestRecord.data()));
  // Turns the stored sine back into radians, as SearchChunk does for the stars in its list.
  selection->SetAngularDistance(std::asin(fBestDistance));
  return selection;
}
