/*
 * Draws one custom catalogue, labels its objects, finds those near a point and passes searches on
 * to the data interface. DrawLayer settles the frame's state first (magnitude window, scale, grown
 * view, colours, label list), and the base class then walks the chunks, calling DrawChunk on their
 * records. Picking walks chunks in the same way with ClosestChunk and reuses the faint limit of
 * the last drawing, so that what was too faint to draw is not picked. Both rely on records being
 * stored brightest first to stop early.
 */
#include "layers/deep_sky/custom/TCustomLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "layers/images/TImageLayer.h"
#include "location/TLocation.h"
#include "document/TSituation.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/TStarColours.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOpenGLTexture.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"

namespace {

constexpr double kUnitScale = 1.0 / 2147483648.0;  // the stored direction's unit
constexpr SInt16 kFirstSearchOrderItem = 18;
constexpr SInt16 kSecondSearchOrderItem = 17;


}  // namespace

// Without a data interface the layer gets neither chunker nor options here, which is why
// ShouldDisplay and the picking methods test for it.
TCustomLayer::TCustomLayer(TSituation* situation, TCustomLH* handler, TCustomDI* data)
    : TChunkedLayer(situation, handler, kJ2000Coordinates, 1), fData(data) {
  if (fData != nullptr) {
    AddChunkerFor(fData);
    auto* options = new TCustomOptions(GetLayerID(), fData->GetOptionGroup());
    fOptions = options;
  }
  LStr255 name;
  if (handler != nullptr) handler->GetLayerName(name);
  // The whole name must match. An empty list string matches no layer, and a layer that matches
  // neither string keeps its initial search order.
  const LStr255 first(kSearchOrderStrings, kFirstSearchOrderItem), second(kSearchOrderStrings, kSecondSearchOrderItem);
  if (first.Length() > 0 && name == first)
    fSearchOrder = kFirstSearchOrder;
  else if (second.Length() > 0 && name == second)
    fSearchOrder = kSecondSearchOrder;
}

// The layer still owns a list here only if the scene did not take it; after a hand-over the
// pointer is null.
TCustomLayer::~TCustomLayer() { delete fNameList; }

// The stored integers are fractions of 2^31: 1073741824 becomes 0.5. The result is not normalized,
// so its length is as exact as the stored components.
TCartesian TCustomLayer::DirectionOf(TCustomObject const& object) {
  const TIntegerCartesian p = object.GetXYZ();
  return TCartesian(p.x * kUnitScale, p.y * kUnitScale, p.z * kUnitScale);
}

// The cast is unchecked; it holds because the constructor installs a TCustomOptions. Any
// replacement put in fOptions has to be of that type.
TCustomOptions* TCustomLayer::GetCustomOptions() const { return static_cast<TCustomOptions*>(fOptions); }

// Half the largest size is how far an object can reach from its centre. For example, 0.02 radians
// at 5000 pixels per radian gives 0.01 * 5000 = 50 pixels, as long as neither limit applies. The
// pixel limit keeps a strong zoom from growing the view without bound.
long TCustomLayer::MarginPixels(double largestSize, double pixelsPerRadian) {
  const double margin = largestSize <= kLargeMarginSize ? largestSize / 2.0 : kLargestMargin;
  return std::min(static_cast<long>(margin * pixelsPerRadian), kLargestMarginPixels);
}

// Magnitudes grow as objects get fainter, so when even the brightest object is at or past the
// limit there is nothing to draw. The flag is not used.
bool TCustomLayer::ShouldDisplay(unsigned char) {
  TCustomOptions* options = GetCustomOptions();
  if (options == nullptr || fData == nullptr || !options->GetShouldDrawLayer() ||
      fData->GetBrightestMagnitude() >= GetLimitingMagnitude())
    return false;
  // The catalogue's directions are those seen from the Sun: far out in space (beyond the
  // distance at which the sky pictures go too) they would put its objects where they are
  // not, so they are not drawn.
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  // Without a location the distance cannot be judged, and the layer is drawn.
  return location == nullptr || location->GetDistanceFromSun() <= TImageLayer::kFarthestFromSun;
}

// Magnitudes are in hundredths: 1250 goes in as 12.5. The reference is the one DrawLayer last
// stored, so a diameter asked for before the first drawing does not follow the options.
double TCustomLayer::Magnitude2PixelDiameter(TScene* scene, SInt16 magnitude) {
  return TStarColours::Current().Magnitude2PixelDiameter(TSkyDrawingServices::Get().GetPrintInfo(scene), nullptr,
                                                         magnitude * 0.01, fReference * 0.01);
}

void TCustomLayer::SetContext(TScene* scene, unsigned char flag) {
  TLayer::SetContext(scene, flag);
  fLabelsThisFrame = false;
  // A list still here was not taken by the scene in the last frame. It is deleted before the early
  // return below, so an old list cannot be offered again.
  delete fNameList;
  fNameList = nullptr;
  TCustomOptions* options = GetCustomOptions();
  // When the scene needs no new lists, fLabelsThisFrame stays false and DrawChunk adds no labels.
  if (options == nullptr || !TLabelServices::Get().NeedNewNameLists(scene)) return;
  fLabelThreshold = kNoLabelThreshold;
  if (!options->GetShouldDrawLabels()) return;
  TLabelFont font;
  // Without a font face the list is made with TLabelFont's own defaults.
  if (TFontFace* face = GetFont()) {
    face->GetFontName(font.fFontName);
    font.fFontNumber = face->GetFontNumber();
    font.fFontSize = face->GetFontSize();
    font.fFontStyle = face->GetFontStyle();
  }
  fNameList = new TNameList(options->GetLabelCapacity(), &font, options->GetLabelColour(), true, GetLayerID(), 0);
  fLabelsThisFrame = true;
}

void TCustomLayer::SetQuickColours() {
  TCustomOptions* options = GetCustomOptions();
  // 65536 is full brightness, so 32768 gives 0.5 and a channel of 65535 becomes 32767. The clamp
  // also keeps each product within 16 bits, where the conversion is defined.
  const double b = std::clamp(options->GetSymbolBrightness() / 65536.0, 0.0, 1.0);
  for (long type = 0; type < TCustomDI::kTypes; ++type) {
    const RGBColor colour = fData->GetTypeColour(type);
    fQuickColours[static_cast<std::size_t>(type)] = RGBColor{static_cast<UInt16>(colour.red * b),
                                                             static_cast<UInt16>(colour.green * b),
                                                             static_cast<UInt16>(colour.blue * b)};
  }
}

// Prepares the frame and lets the base class walk the chunks, which comes back here through
// DrawChunks and DrawMoreChunks. The members set before that call are what DrawChunk reads, so
// they have to be complete by then.
void TCustomLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  SetContext(scene, flag);
  fDrawn = fNotDrawn = 0;
  // Tested after SetContext, so a hidden layer still drops its old name list and shows counts of
  // zero.
  if (!ShouldDisplay(flag)) return;
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return;
  SetFont(TSceneServices::Get().GetScale(scene));
  const bool printing = TLabelServices::Get().IsPrinting(scene);
  // The type pictures are noted when the catalogue opens and loaded at the first frame.
  if (!printing)
    for (long type = 0; type < TCustomDI::kTypes; ++type)
      if (TOpenGLTexture* texture = fData->GetTypeTexture(type); texture != nullptr && !texture->IsLoaded())
        texture->Load(false);
  if (TAuxillaryData* aux = fData->GetAuxillaryData()) aux->LoadAuxillaryData();
  SetQuickColours();

  TCustomOptions* options = GetCustomOptions();
  SInt16 reference = 0, lower = 0;
  fFaintest = options->GetDimmest(scene, reference, lower);
  fReference = reference;
  fBrightest = options->GetCutOn() ? static_cast<SInt16>(options->GetBrightestCut()) : kNoBrightLimit;
  // The stricter of the two limits applies: an option limit of 1400 under a sky limit of 1150
  // draws down to magnitude 11.50.
  const SInt16 sky = GetLimitingMagnitude();
  if (sky < fFaintest) fFaintest = sky;

  // Needed for the margin just below and again in DrawChunk, which divides by it.
  fPixelsPerRadian = projector->GetPixelsPerRadian();
  // An object centred outside the frame can still reach into it, so chunks and centres are tested
  // against a frame grown by this margin. With 50 pixels, a side from 0 to 600 becomes -50 to 650.
  const long margin = MarginPixels(fData->GetLargestSize(), fPixelsPerRadian);
  fView = FRect(frame);
  fGrownView = FRect(frame.top - margin, frame.left - margin, frame.bottom + margin, frame.right + margin);
  const VRect grown(frame.top - margin, frame.left - margin, frame.bottom + margin, frame.right + margin);
  TChunkedLayer::DrawLayer(scene, grown, flag);

  if (fNameList != nullptr) {
    // The three levels multiply, so labels vanish as soon as one of them reaches 0; 0.5, 1 and 0.5
    // give 0.25.
    const double fade = options->GetLabelsOnSetting().GetFadeLevel() * options->GetBrightness() *
                        options->GetLayerOnFadeLevel();
    // The scene owns a list it takes; one it does not take goes at the next set-up.
    if (TSkyDrawingServices::Get().HandOverNameList(scene, fNameList, fade)) fNameList = nullptr;
  }
}

void TCustomLayer::DrawChunks(TChunkerBase* chunker, TScene*) {
  TraverseForDrawing(chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunk), this);
}

// Uses the same visitor as DrawChunks, so the counts and the label threshold run on from one pass
// to the other.
void TCustomLayer::DrawMoreChunks(TChunkerBase* chunker, TScene*) {
  TraverseDeferred(chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunk), this);
}

SInt16 TCustomLayer::MagnitudeOf(TCustomObject const& object) const {
  const SInt16 m = object.GetMagnitude();
  return m == TCustomObject::kNoMagnitude ? fData->GetDefaultMagnitude() : m;
}

// A type just switched off still counts as shown until its fade level reaches 0, which lets it
// fade out. The level is filled in even when the answer is false.
bool TCustomLayer::TypeShown(TCustomObject const& object, double& fade) const {
  TFadingBoolean& type = GetCustomOptions()->GetTypeSwitch(object.GetTypeIndex());
  fade = type.GetFadeLevel();
  return type.GetBoolean() || fade > 0.0;
}

// Filters the records from the cheapest test to the dearest (magnitude, type switch, projection),
// then draws, labels and offers each survivor. Records after the early stop appear in neither
// count.
void TCustomLayer::DrawChunk(void* records, long length, TChunkedLayer*) {
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr || records == nullptr) return;
  // The division drops an incomplete record at the end of the chunk.
  const long count = length / TCustomObject::kLength;
  auto const* bytes = static_cast<unsigned char const*>(records);
  // Six pixels on the screen; in print they grow with the scale, so a scale of 4 gives 0.5 * 4 * 6
  // = 12.
  const double pixels = TLabelServices::Get().IsPrinting(fScene) ? 0.5 * TSceneServices::Get().GetScale(fScene) * 6.0 : 6.0;
  // At 3000 pixels per radian, 6 pixels are 0.002 radians. A catalogue whose largest size is no
  // more than that has nothing to show at its true size.
  fSixPixelAngle = pixels / fPixelsPerRadian;
  // A catalogue that gives no object a size can still outline its objects at their default size.
  fLargeObjects = fData->GetLargestSize() > fSixPixelAngle ||
                  (fData->GetLargestSize() == 0.0 && fData->GetOutlinesCache() != nullptr);
  // Stored brightest first: the walk ends at the first record fainter than the window (one
  // without magnitude never ends it).
  for (long k = 0; k < count; ++k) {
    const TCustomObject object(bytes + k * TCustomObject::kLength);
    // The stored magnitude is tested here, not the default one, because only stored values follow
    // the sorted order. Stopping on a substituted default would cut off real objects behind it.
    if (object.GetMagnitude() > fFaintest) break;
    const SInt16 m = MagnitudeOf(object);
    double fade = 0.0;
    // An object brighter than the window is skipped without ending the walk, since fainter ones
    // follow. TypeShown comes last because it fills in the fade, which is used only when all three
    // tests pass.
    if (m > fFaintest || m < fBrightest || !TypeShown(object, fade)) {
      ++fNotDrawn;
      continue;
    }
    const TCartesian direction = DirectionOf(object);
    FPoint point;
    if (!projector->CoordSphere2WindowIntersection(kJ2000Coordinates, direction, fGrownView, point)) {
      ++fNotDrawn;
      continue;
    }
    DrawObject(point, object, m, fade);
    ++fDrawn;

    const bool inView = InView(point);
    // The grown view lets in objects centred off the frame; they are drawn but get no label. Add
    // returns the threshold for the next label, so an object not brighter than it is spared the
    // making of its name.
    if (fLabelsThisFrame && fNameList != nullptr && m < fLabelThreshold && inView) {
      LStr255 name;
      object.GetNameForDisplay(name, fData);
      FPoint labelPoint;
      projector->CoordSphere2Window(kJ2000Coordinates, direction, labelPoint);
      const float gap = TLabelServices::Get().IsPrinting(fScene) ? 3.0f * static_cast<float>(TSceneServices::Get().GetScale(fScene)) : 0.0f;
      fLabelThreshold = fNameList->Add(labelPoint, static_cast<ConstStringPtr>(name), m, false, gap,
                                       TSelection::MakeKeyFromXYZFloat(direction), 0, true, -1.0, fade);
    }
    OfferToPlugins(object, direction, point, m);
  }
}

// Both functions capture by reference the object and magnitude of the current call, so they must
// not be kept beyond it.
void TCustomLayer::OfferToPlugins(TCustomObject const& object, TCartesian const& direction, FPoint point,
                                  SInt16 magnitude) {
  TDrawTimeFunctions::OfferDrawnObject(
      fScene, GetLayerID(), direction, point,
      [&](PDrawTimeObject& record) {
        const TIntegerCartesian raw = object.GetXYZ();
        record.objectID = static_cast<int32_t>(TSelection::MakeKeyFromXYZ(raw.x, raw.y, raw.z));
        record.index = object.GetCatalogNumber();
        record.idKind = object.GetCatalogIndex();
        record.objectKind = object.GetTypeIndex();
        // The magnitude as drawn, which may be the catalogue's default; the text from GetMoreInfo
        // has -99.99 for the same object.
        record.magnitude = magnitude;
        record.radius = 0;
      },
      [&](LStr255& text) { GetMoreInfo(object, text); });
}

// The order of the fields is the format the reader of the line depends on: name, two angles in
// degrees, magnitude, catalogue index, number, type, two sizes and position angle.
void TCustomLayer::GetMoreInfo(TCustomObject const& object, LStr255& text) const {
  TDrawTimeInfoLine line;
  LStr255 name;
  object.GetNameForDisplay(name, fData);
  line.AddText(name);
  TPolar polar(DirectionOf(object));
  polar.Normalize();
  line.AddFixed(polar.phi * kDegreesPerRadian, 6);
  line.AddFixed(polar.theta * kDegreesPerRadian, 6);
  const SInt16 m = object.GetMagnitude();
  line.AddFixed(m == TCustomObject::kNoMagnitude ? -99.99 : m * 0.01, 2);
  line.AddInteger(object.GetCatalogIndex());
  line.AddInteger(object.GetCatalogNumber());
  line.AddInteger(object.GetTypeIndex());
  line.AddSignificant(object.GetPrimarySize(), 3);
  line.AddSignificant(object.GetSecondarySize(), 3);
  line.AddSignificant(object.GetPositionAngle(), 3);
  // Index 0 is the length byte of the string, so the line is written as a whole Pascal string,
  // length included.
  line.CopyInto(&text[0]);
}

// ---- picking

TSelection* TCustomLayer::CreateSelection(void const* record) { return fData->CreateSelection(record); }

// Finds the single nearest object. In this mode the radius does not rule a candidate out; it only
// enters the ranking below.
TSelection* TCustomLayer::GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius) {
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr || fData == nullptr) return nullptr;
  // A null list is what tells ClosestChunk to keep the nearest object instead of collecting.
  fPickList = nullptr;
  // Distances are sines less a half size and so do not exceed 1 for unit directions; a value still
  // at 1.0 after the walk means nothing was found.
  fPickDistance = 1.0;
  fPickLimit = radius;
  projector->Window2CoordSphere(kJ2000Coordinates, point, fPickDirection);
  fData->TraverseChunks(this, chunker, static_cast<ChunkAction>(&TCustomLayer::ClosestChunk), this);
  double b = fPickDistance;
  if (b == 1.0) return nullptr;
  if (b < 0.0) b = 0.0;
  // A click on (or near) an extended object ranks it as though it were a few pixels away.
  const float primary = fPickBest.GetPrimarySize();
  if (fPickBest.GetTypeIndex() <= 39 && primary != TCustomObject::kAbsent && b <= primary / 2.0) {
    // With 0.0003 radians per pixel, a distance up to 0.006 (20 pixels) becomes 0.0006, one below
    // 0.09 (300 pixels) becomes the search radius, and a larger one stays. A click inside an
    // object thus counts as 2 pixels away, not 0.
    const double r = projector->GetRadiansPerPixel();
    if (b <= 20.0 * r)
      b = 2.0 * r;
    else if (b < 300.0 * r)
      b = radius;
    if (b == 1.0) return nullptr;
  }
  TSelection* selection = CreateSelection(fPickBest.Bytes());
  if (selection != nullptr) selection->SetAngularDistance(b);
  return selection;
}

// Collects each shown object closer than the radius, with its plain distance; the ranking for
// extended objects in GetClosestInChunks is not applied.
void TCustomLayer::GetClosestObjectsInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius) {
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr || fData == nullptr || list == nullptr) return;
  fPickList = list;
  fPickDistance = 1.0;
  fPickLimit = radius;
  projector->Window2CoordSphere(kJ2000Coordinates, point, fPickDirection);
  fData->TraverseChunks(this, chunker, static_cast<ChunkAction>(&TCustomLayer::ClosestChunk), this);
  // The list belongs to the caller, so the pointer is dropped as soon as the walk ends.
  fPickList = nullptr;
}

// Serves both picking methods, with the early stop and type test of DrawChunk, so objects too
// faint or of a hidden type cannot be picked.
void TCustomLayer::ClosestChunk(void* records, long length, TChunkedLayer*) {
  if (records == nullptr) return;
  const long count = length / TCustomObject::kLength;
  auto const* bytes = static_cast<unsigned char const*>(records);
  for (long k = 0; k < count; ++k) {
    const TCustomObject object(bytes + k * TCustomObject::kLength);
    if (object.GetMagnitude() > fFaintest) break;
    const SInt16 m = MagnitudeOf(object);
    double fade = 0.0;
    if (!TypeShown(object, fade) || m > fFaintest) continue;
    TCartesian cross;
    // For unit vectors the length of the cross product is the sine of the angle between them,
    // which for small angles is nearly the angle in radians: 0.01 gives 0.0099998.
    cross.AssignCrossProduct(DirectionOf(object), fPickDirection);
    double d = cross.GetLength();
    const float secondary = object.GetSecondarySize(), primary = object.GetPrimarySize();
    // Measures to the object's edge, using half the secondary size or, without one, half the
    // primary. A sine of 0.003 with a secondary size of 0.004 leaves 0.001; with 0.008 it gives
    // -0.001, meaning inside.
    d -= secondary != TCustomObject::kAbsent ? secondary / 2.0 : (primary != TCustomObject::kAbsent ? primary / 2.0 : 0.0);
    if (fPickList == nullptr) {
      // At equal distance the brighter object wins.
      if (d < fPickDistance || (d == fPickDistance && MagnitudeOf(fPickBest) > m)) {
        fPickBest = object;
        fPickDistance = d;
      }
    } else if (d < fPickLimit) {
      if (TSelection* selection = CreateSelection(object.Bytes())) {
        // Negative distances serve only to compare objects; a selection gets 0 for a point inside
        // its object.
        selection->SetAngularDistance(d < 0.0 ? 0.0 : d);
        fPickList->AddItem(selection);
      }
    }
  }
}

// Candidates come from CreateSelection, which gives ownership to its caller, so a plain delete
// ends them.
void TCustomLayer::DisposeCandidate(TSelection* candidate) { delete candidate; }

// The distance is the one GetClosestInChunks stored, ranking included. A candidate without a
// magnitude is reported as 0.
void TCustomLayer::DescribeCandidate(TSelection* candidate, TScene*, double& distance, double& magnitude) {
  distance = candidate->GetAngularDistance();
  if (!candidate->GetMagnitude(GetSituation(), magnitude)) magnitude = 0.0;
}

// ---- searches

bool TCustomLayer::SearchesKind(const TSearchQuery& query) const {
  // Accepts a query for all databases or for the number given in AddSearchableDatabases, so this
  // layer stays out of a search meant for another catalogue.
  auto* handler = static_cast<TCustomLH*>(fHandler);
  return fData != nullptr &&
         (query.fQueryKind == kSearchAllDatabases || (handler != nullptr && query.fQueryKind == handler->GetSearchableKind()));
}

// These kinds are not looked for in a catalogue of fixed directions, so both text searches give up
// before reading texts or chunks.
bool TCustomLayer::IsSolarSystemQuery(const TSearchQuery& query) {
  for (ObjectType kind : {'sPxx', 'sCxx', 'sAxx', 'MSxx', 'MPxx', 'sxxx', 'sSxx', 'sMxx', 'sOxx', 'Mxxx', 'MSGx', 'MSAx',
                          'MMxx', 'sDxx'})
    if (query.fObjectType == static_cast<ObjectType>(kind)) return true;
  return false;
}

void TCustomLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (SearchesKind(query) && !IsSolarSystemQuery(query)) fData->SearchFor(query, found, fSituation);
}

void TCustomLayer::SearchForCatalogue(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (SearchesKind(query) && !IsSolarSystemQuery(query)) fData->SearchForCatalogue(query, found, fSituation);
}

// Unlike the two searches above, this one has no test for solar system kinds; the type test on
// each record in FindCatalogNumberInChunk does the filtering.
void TCustomLayer::AddAllItems(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (SearchesKind(query)) fData->AddAllItems(query, found, fSituation);
}

void TCustomLayer::DrawDebugInfo() {
  TChunkedLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || fOptions == nullptr || !fOptions->GetShouldDrawLayer()) return;
  const RGBColor black = {0, 0, 0};
  // The counts belong to the last DrawLayer call, which resets them. Their sum can be less than
  // the catalogue's size, since records past the early stop and chunks not visited are not
  // counted.
  floater->DrawSplitLine(LStr255("# Drawn"), LStr255(fDrawn), false, black);
  floater->DrawSplitLine(LStr255("# Not Drawn"), LStr255(fNotDrawn), false, black);
}
