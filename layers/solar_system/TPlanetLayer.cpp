/*
 * Computes and draws one situation's solar system in two steps. CalculateLayer walks the body tree
 * into a sorted draw list, or reuses the last one while its inputs are unchanged, then collects
 * the labels and hands them over. DrawLayer paints that list in order, placing each body between
 * the two halves of its children's orbits, and discards it. In between, the bodies' questions
 * about switches, sizes, colours and labels are answered from the layer's own copies of the option
 * sets and the handler's preferences. Settings2Scrap and Scrap2Settings exchange those copies with
 * the handler's current sets.
 */
#include "layers/solar_system/TPlanetLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TFamilyObject.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "document/TLabelOptions.h"
#include "document/TOptionsList.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/TLHList.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TChunkedLayer.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TBodyOrbits.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TOrbitDrawer.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetBodyPainter.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetDrawListInputs.h"
#include "layers/solar_system/TPlanetLH.h"
#include "render/TOpenGLPreferences.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "render/TFontFace.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

// Paths kept without the handler's limit.
constexpr SInt32 kUnlimitedPathPositions = 2147483645;

using Clock = std::chrono::steady_clock;
// Returns fractional milliseconds. The steady clock never runs backwards, so a change of the
// system time cannot make a duration negative.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts from the factory values, so a null source, as in a layer without a handler, still yields
// a complete set. The caller owns the result.
template <class Options>
std::unique_ptr<Options> CopyOf(Options* source) {
  auto options = std::make_unique<Options>();
  options->UseFactoryDefaults();
  if (source != nullptr) options->CopySettings(nullptr, *source);
  return options;
}

}  // namespace

// Puts the larger depth first: for a first depth of 2 and a second of 5 it returns 1, meaning the
// first belongs after the second. Equal depths give 0.
SInt32 TDrawList::Compare(TPlanetToDraw const& first, TPlanetToDraw const& second) const {
  if (second.fDepth > first.fDepth) return 1;
  return second.fDepth < first.fDepth ? -1 : 0;
}

namespace {
// Null until the horizon installs its factory. A layer constructed before that gets no horizon
// options from its constructor, which is why the uses of fHorizonOptions here test it for null.
TPlanetLayer::HorizonOptionsFactory sHorizonOptionsFactory = nullptr;
}

void TPlanetLayer::SetHorizonOptionsFactory(HorizonOptionsFactory factory) { sHorizonOptionsFactory = factory; }

// The caller takes ownership of the new set; null means that no factory is installed.
TLabelOptions* TPlanetLayer::MakeHorizonOptions() {
  return sHorizonOptionsFactory != nullptr ? sHorizonOptionsFactory() : nullptr;
}

TPlanetLayer::TPlanetLayer(TSituation* situation, TPlanetLH* handler)
    : TLayer(situation, handler), fPlanetHandler(handler) {
  fSearchOrder = kPlanetSearchOrder;
  // These stay null when there is no handler, and CopyOf then falls back on the factory values.
  TPlanetOptions* planetScrap = nullptr;
  TCometOptions* comets = nullptr;
  TAsteroidOptions* asteroids = nullptr;
  TSatelliteOptions* satellites = nullptr;
  TSpaceMissionOptions* missions = nullptr;
  if (handler != nullptr) {
    handler->GetPlanetSettings(&planetScrap, nullptr);
    handler->GetCometSettings(&comets, nullptr);
    handler->GetAsteroidSettings(&asteroids, nullptr);
    handler->GetSatelliteSettings(&satellites, nullptr);
    handler->GetSpaceMissionSettings(&missions, nullptr);
  }
  // The base layer keeps its options in a plain pointer, so the set is released into it.
  // GetPlanetOptions relies on this being a TPlanetOptions.
  fOptions = CopyOf(planetScrap).release();
  fCometOptions = CopyOf(comets);
  fAsteroidOptions = CopyOf(asteroids);
  fSatelliteOptions = CopyOf(satellites);
  fMissionOptions = CopyOf(missions);
  fSatelliteOptions->SetSituation(situation);
  fHorizonOptions.reset(MakeHorizonOptions());
  // A new situation's ground starts as the handler's current set says.
  TLabelOptions* horizonScrap = nullptr;
  if (handler != nullptr && fHorizonOptions != nullptr) handler->GetHorizonSettings(&horizonScrap, nullptr);
  if (horizonScrap != nullptr) fHorizonOptions->CopySettings(situation, *horizonScrap);
}

TPlanetLayer::~TPlanetLayer() { DeleteNameLists(); }

// The cast is unchecked; it holds as long as fOptions keeps the class the constructor put there.
TPlanetOptions* TPlanetLayer::GetPlanetOptions() const { return static_cast<TPlanetOptions*>(fOptions); }

// ---------------------------------------------------------------- option sets

void TPlanetLayer::AddOptionsToList(TOptionsList* list) {
  if (list == nullptr) return;
  GetPlanetOptions()->AddToList(list);
  fCometOptions->AddToList(list);
  fAsteroidOptions->AddToList(list);
  fSatelliteOptions->AddToList(list);
  fMissionOptions->AddToList(list);
  if (fHorizonOptions != nullptr) fHorizonOptions->AddToList(list);
}

// Copies from the layer to the handler's current sets. The base call comes first and the sets
// special to this layer follow; without a handler there is nowhere to copy them.
void TPlanetLayer::Settings2Scrap(TSituation* situation) {
  TLayer::Settings2Scrap(situation);
  if (fPlanetHandler == nullptr) return;
  TCometOptions* comets = nullptr;
  TAsteroidOptions* asteroids = nullptr;
  TSatelliteOptions* satellites = nullptr;
  TSpaceMissionOptions* missions = nullptr;
  fPlanetHandler->GetCometSettings(&comets, nullptr);
  fPlanetHandler->GetAsteroidSettings(&asteroids, nullptr);
  fPlanetHandler->GetSatelliteSettings(&satellites, nullptr);
  fPlanetHandler->GetSpaceMissionSettings(&missions, nullptr);
  // These four need no null test, as the handler makes the pairs in its constructor. The horizon's
  // set can be missing on either side, so both sides are tested below.
  comets->CopySettings(situation, *fCometOptions);
  asteroids->CopySettings(situation, *fAsteroidOptions);
  satellites->CopySettings(situation, *fSatelliteOptions);
  missions->CopySettings(situation, *fMissionOptions);
  TLabelOptions* horizon = nullptr;
  fPlanetHandler->GetHorizonSettings(&horizon, nullptr);
  if (horizon != nullptr && fHorizonOptions != nullptr) horizon->CopySettings(situation, *fHorizonOptions);
}

void TPlanetLayer::Scrap2Settings(TSituation* situation, unsigned char flag) {
  TLayer::Scrap2Settings(situation, flag);
  if (fPlanetHandler == nullptr) return;
  TCometOptions* comets = nullptr;
  TAsteroidOptions* asteroids = nullptr;
  TSatelliteOptions* satellites = nullptr;
  TSpaceMissionOptions* missions = nullptr;
  fPlanetHandler->GetCometSettings(&comets, nullptr);
  fPlanetHandler->GetAsteroidSettings(&asteroids, nullptr);
  fPlanetHandler->GetSatelliteSettings(&satellites, nullptr);
  fPlanetHandler->GetSpaceMissionSettings(&missions, nullptr);
  // Each set that takes a copy says so (13000), as the layer's own set does: its rows in the
  // options tree and its panels show the copied state at once.
  const auto copy = [situation](TOptions* set, const TOptions& from) {
    // The copy comes before the broadcast, so listeners read the new state. Settings2Scrap, going
    // the other way, sends no broadcast of its own for these sets.
    set->CopySettings(situation, from);
    set->BroadcastOptionsChanged();
  };
  copy(fCometOptions.get(), *comets);
  copy(fAsteroidOptions.get(), *asteroids);
  copy(fSatelliteOptions.get(), *satellites);
  copy(fMissionOptions.get(), *missions);
  TLabelOptions* horizon = nullptr;
  fPlanetHandler->GetHorizonSettings(&horizon, nullptr);
  if (horizon != nullptr && fHorizonOptions != nullptr) copy(fHorizonOptions.get(), *horizon);
}

void TPlanetLayer::SetPlanetList(std::vector<TDynamicPlanet*>* list) {
  // The layer takes over the vector, but not the bodies it points to. Null is allowed and leaves
  // the layer without a list, which DrawLayer tests for.
  fPlanetList.reset(list);
  // Bodies may have come or gone: the kept list may name one no longer there.
  fListKept = false;
  fKeptList.Entries().clear();
  fKeptLabels.clear();
}

// ---------------------------------------------------------------- the bodies' questions

TPlanetLayer::NameKind TPlanetLayer::NameKindOf(PlanetType type) {
  // Types without an option set of their own, such as moons and the Sun, fall under the planets.
  // The result also indexes fNameLists and the capacities in MakeNameLists, so a new kind needs a
  // place in each.
  switch (type) {
    case kCometType: return kCometNames;
    case kAsteroidType: return kAsteroidNames;
    case kSatelliteType: return kSatelliteNames;
    case kSpaceMissionType: return kMissionNames;
    default: return kPlanetNames;
  }
}

TLabelOptions* TPlanetLayer::LabelOptionsOf(NameKind kind) const {
  switch (kind) {
    case kCometNames: return fCometOptions.get();
    case kAsteroidNames: return fAsteroidOptions.get();
    case kSatelliteNames: return fSatelliteOptions.get();
    case kMissionNames: return fMissionOptions.get();
    default: return GetPlanetOptions();
  }
}

bool TPlanetLayer::GetShouldDrawLayer(PlanetType type) {
  const TLabelOptions* options = LabelOptionsOf(NameKindOf(type));
  return options != nullptr && options->GetShouldDrawLayer();
}

bool TPlanetLayer::GetShouldDrawLabels(PlanetType type) {
  const TLabelOptions* options = LabelOptionsOf(NameKindOf(type));
  return options != nullptr && options->GetShouldDrawLabels();
}

bool TPlanetLayer::GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) {
  // A null body counts as a planet, so the planets' set answers, and it is handed the null
  // pointer.
  const PlanetType type = body != nullptr ? body->GetPlanetType() : kPlanetType;
  switch (NameKindOf(type)) {
    case kCometNames: return fCometOptions->GetShouldDrawLabelsForPlanet(body);
    case kAsteroidNames: return fAsteroidOptions->GetShouldDrawLabelsForPlanet(body);
    case kSatelliteNames: return fSatelliteOptions->GetShouldDrawLabelsForPlanet(body);
    // Space missions are not judged body by body: the label switch of their set decides for them
    // all.
    case kMissionNames: return fMissionOptions->GetShouldDrawLabels();
    default: return GetPlanetOptions()->GetShouldDrawLabelsForPlanet(body);
  }
}

SInt32 TPlanetLayer::GetMagnitudeOffset(PlanetType type) {
  // The planets' offset serves the Sun, planets, moons and comets.
  switch (type) {
    case kAsteroidType: return fAsteroidOptions->fMagnitudeOffset;
    case kSatelliteType: return fSatelliteOptions->fMagnitudeOffset;
    case kSpaceMissionType: return fMissionOptions->fMagnitudeOffset;
    default: return GetPlanetOptions()->fMagnitudeOffset;
  }
}

bool TPlanetLayer::GetDimMinorMoons() { return GetPlanetOptions()->fDimMinorMoons; }

bool TPlanetLayer::GetOtherBodiesLabels() { return GetPlanetOptions()->fSpareLabelSwitch; }

bool TPlanetLayer::GetEclipseShadows() { return GetPlanetOptions()->fShowShadowTargets; }

// Brightness times the fade of the layer switch: a brightness of 0.8 halfway through a fade, at
// 0.5, gives 0.4.
double TPlanetLayer::GetPlanetOpacity() {
  const TPlanetOptions* options = GetPlanetOptions();
  return options->GetBrightness() * options->GetLayerOnFadeLevel();
}

double TPlanetLayer::Magnitude2PixelDiameter(TPlanetScene*, RGBColor const& colour, double magnitude,
                                             double limitingMagnitude) {
  const TOpenGLColour dot(&colour);
  return TPlanetColours::Current().Magnitude2PixelDiameter(nullptr, &dot, magnitude, limitingMagnitude);
}

void TPlanetLayer::AddLabel(PlanetType type, FPoint point, const LStr255& name, SInt32 priority, float pixelRadius,
                            PlanetID id, bool notDome, double distance, double fade) {
  // During a walk the label is recorded even if its kind has no list now, so the record is
  // complete for later frames. While CalculateLayer replays the record fWalking is false, so the
  // vector does not grow under the loop that reads it.
  if (fWalking) fKeptLabels.push_back(KeptLabel{type, point, name, priority, pixelRadius, id, notDome, distance, fade});
  TNameList* list = fNameLists[NameKindOf(type)];
  // No list means that labels of this kind are off or that no new lists were wanted for this
  // calculation; the label is then dropped for this frame.
  if (list == nullptr) return;
  list->Add(point, static_cast<ConstStringPtr>(name), priority, false, pixelRadius, static_cast<unsigned long>(id), 0,
            true, distance, fade);
}

// Returns true with the colour written only for the four kinds that have an orbit colour in their
// set. For any other type it returns false and leaves the output untouched, so the caller must
// supply a colour.
bool TPlanetLayer::GetTypeOrbitColour(PlanetType type, bool inverted, RGBColor& out) {
  switch (type) {
    case kCometType: out = inverted ? fCometOptions->fChartOrbitColour : fCometOptions->fOrbitColour; return true;
    case kAsteroidType:
      out = inverted ? fAsteroidOptions->fChartOrbitColour : fAsteroidOptions->fOrbitColour;
      return true;
    case kSatelliteType:
      out = inverted ? fSatelliteOptions->fChartOrbitColour : fSatelliteOptions->fOrbitColour;
      return true;
    case kSpaceMissionType:
      out = inverted ? fMissionOptions->fChartOrbitColour : fMissionOptions->fOrbitColour;
      return true;
    default: return false;
  }
}

SInt32 TPlanetLayer::GetPathLength() {
  // The unlimited value, 2147483645, is two below the largest SInt32, so adding one or two to it
  // does not overflow. It takes precedence over the handler's count; without a handler the length
  // is 500, the same as the factory count.
  if (GetPlanetOptions()->fUnlimitedPathLength) return kUnlimitedPathPositions;
  return fPlanetHandler != nullptr ? fPlanetHandler->fPathPointCount : 500;
}

// Returns the earlier state as 1 or 0, so a caller can restore it by passing it back, or -1 when
// there is no handler and nothing was changed. It writes the handler's preference itself, which
// other layers of that handler read and which is saved with the rest, so a temporary change has to
// be undone.
int TPlanetLayer::SwitchMoonEnlargement(int on) {
  if (fPlanetHandler == nullptr) return -1;
  const int was = fPlanetHandler->fEnlargeMoon ? 1 : 0;
  fPlanetHandler->fEnlargeMoon = on != 0;
  return was;
}

// Without a handler the answer is yes, the factory setting.
bool TPlanetLayer::GetEnlargeMoon() { return fPlanetHandler == nullptr || fPlanetHandler->fEnlargeMoon; }

double TPlanetLayer::GetMoonEnlargementFactor() {
  constexpr double kFactoryFactor = 5.0;
  const double factor = fPlanetHandler != nullptr ? fPlanetHandler->fKeptDouble18 : kFactoryFactor;
  // The Moon is not to be shrunk by this factor: a stored 3.0 is used as it is, while 0.5,
  // infinity or NaN gives 5.0.
  return std::isfinite(factor) && factor >= 1.0 ? factor : kFactoryFactor;
}

double TPlanetLayer::GetPlanetEnlargementFactor() {
  const double factor = fPlanetHandler != nullptr ? fPlanetHandler->fKeptDouble19 : 1.0;
  // Only a value that is not finite is replaced, here by true size. Unlike the Moon's factor there
  // is no lower bound, so 0.5 stays 0.5.
  return std::isfinite(factor) ? factor : 1.0;
}

bool TPlanetLayer::IsDoingGoThere() { return TPlanetSelection::sCurrentlyDoingGoThere; }

// ---------------------------------------------------------------- the calculation

void TPlanetLayer::DeleteNameLists() {
  // Each slot is set to null after the deletion, so this can run repeatedly, as it does from the
  // calculation, the hand-over and the destructor.
  for (TNameList*& list : fNameLists) {
    delete list;
    list = nullptr;
  }
}

void TPlanetLayer::MakeNameLists(TScene* scene) {
  // When no new lists are needed the slots stay null. Bodies may still send labels, and
  // WalkBodyTree still records them for reuse.
  if (!TLabelServices::Get().NeedNewNameLists(scene)) return;
  TProduct* product = TProduct::GetProduct(false);
  const bool notDome = product == nullptr || !product->GetIsADomeProduct();
  // Indexed by the kind, so the entries must keep the order planets, comets, asteroids,
  // satellites, space missions. The planets' capacity alone is a preference.
  const SInt32 capacities[kNameKinds] = {fPlanetHandler != nullptr ? fPlanetHandler->fMaxPlanetLabels : 20,
                                         kCometLabelCapacity, kAsteroidLabelCapacity, kSatelliteLabelCapacity,
                                         kMissionLabelCapacity};
  for (int kind = 0; kind < kNameKinds; ++kind) {
    TLabelOptions* options = LabelOptionsOf(static_cast<NameKind>(kind));
    // A kind with its labels off leaves a null slot, which AddLabel and HandOverNameLists both
    // pass over.
    if (!options->GetShouldDrawLabels()) continue;
    TLabelFont font;
    if (TFontFace* face = options->GetLabelFont()) {
      face->GetFontName(font.fFontName);
      font.fFontNumber = face->GetFontNumber();
      font.fFontSize = face->GetFontSize();
      font.fFontStyle = face->GetFontStyle();
    }
    fNameLists[kind] = new TNameList(capacities[kind], &font, options->GetLabelColour(), notDome, kPlanetLayerID,
                                     kind + 1);
    fNameLists[kind]->SetToManualDraw();
  }
}

void TPlanetLayer::HandOverNameLists(TScene* scene) {
  // Planets, comets, satellites, asteroids, space missions.
  constexpr NameKind kOrder[kNameKinds] = {kPlanetNames, kCometNames, kSatelliteNames, kAsteroidNames,
                                           kMissionNames};
  for (NameKind kind : kOrder) {
    TNameList*& list = fNameLists[kind];
    if (list == nullptr) continue;
    const TLabelOptions* options = LabelOptionsOf(kind);
    // A product of three levels: a label fade of 0.5, a brightness of 0.8 and a full layer fade of
    // 1 give 0.4. If any factor is zero, the list is not offered at all.
    const double level = options->GetLabelsOnSetting().GetFadeLevel() * options->GetBrightness() *
                         options->GetLayerOnFadeLevel();
    // Ownership passes only when the services answer true, and the slot is emptied so that the
    // clean-up below does not delete a list that is no longer the layer's. Lists that were refused
    // or have faded out are deleted there.
    if (level > 0.0 && TSkyDrawingServices::Get().HandOverNameList(scene, list, level)) list = nullptr;
  }
  DeleteNameLists();
}

// Rebuilds the kept list and the kept labels from nothing. Both are cleared before the early
// return, so a situation without a root body gives an empty list and not the previous one.
void TPlanetLayer::WalkBodyTree(TScene*, unsigned char flag) {
  ++fDrawListWalks;
  fKeptList.Entries().clear();
  fKeptLabels.clear();
  TPlanetSituation* situation = fPlanetScene != nullptr ? fPlanetScene->GetPlanetSituation() : nullptr;
  TDynamicPlanet* root = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  if (root == nullptr) return;
  TCartesian viewer;
  if (TPlanetObserver* observer = situation->GetObserver()) observer->GetLocationXYZ(kJNowCoordinates, viewer);
  const QDRect extent = fPlanetScene->GetViewRect();
  // For a view 801 wide and 600 high with its corner at 0, the halves are 400 and 300, the centre
  // lies at h 400 and v 300, and the radius is 400. The radius is half the longer side and does
  // not reach the corners; the full rectangle goes along in fViewRect.
  const SInt16 halfHeight = static_cast<SInt16>((extent.bottom - extent.top) / 2);
  const SInt16 halfWidth = static_cast<SInt16>((extent.right - extent.left) / 2);
  CWindowRect window;
  window.fCentreV = static_cast<SInt16>(extent.top + halfHeight);
  window.fCentreH = static_cast<SInt16>(extent.left + halfWidth);
  window.fRadius = std::max(halfHeight, halfWidth);
  window.fViewRect = extent;
  fWalking = true;
  try {
    root->CreateDrawList(fPlanetScene, viewer, window, flag != 0, &fKeptList);
  } catch (...) {
    // The flag must be cleared on this way out too. If it stayed set, a later replay would append
    // to fKeptLabels while iterating over it.
    fWalking = false;
    throw;
  }
  fWalking = false;
  // Sorting belongs to the walk, so a list that is reused in later frames is already in order.
  fKeptList.Sort();
}

void TPlanetLayer::CalculateLayer(TScene* scene, const QDRect&, unsigned char flag) {
  SetContext(scene, flag);
  const Clock::time_point start = Clock::now();
  fListTime = fDrawTime = fTotalTime = 0.0;
  DeleteNameLists();
  // The lists must exist before the walk or the replay, because AddLabel discards a label whose
  // kind has none.
  MakeNameLists(scene);
  fDrawList = std::make_unique<TDrawList>();
  // Indexed by planet index, with two entries to spare: 10 planets give 12 entries, and a count of
  // zero or less still gives 2. fDrawnBodies gets the same length, so one bounds check serves for
  // both tables.
  fOrbitParents.assign(static_cast<std::size_t>(std::max<SInt32>(gNumPlanets, 0)) + 2, 0);
  fDrawnBodies.assign(fOrbitParents.size(), nullptr);

  fPlanetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  // The walk of the body tree is most of a still sky's frame: while nothing it reads has
  // changed, the last walk's list and labels serve again.
  TPlanetDrawListInputs inputs;
  // The answer says whether a list made from these inputs may be kept at all. If not, the tree is
  // walked now and again next time.
  const bool keepable = inputs.Gather(*this, scene, fPlanetScene, flag);
  if (!(keepable && fListKept && inputs == fKeptInputs)) {
    // Cleared ahead of the walk, so that if the walk throws, the half-built list is not taken for
    // a good one at the next calculation.
    fListKept = false;
    WalkBodyTree(scene, flag);
    fListKept = keepable;
    if (keepable) fKeptInputs = std::move(inputs);
  } else {
    // The name lists were made afresh above and are empty, so a reused draw list needs its labels
    // entered again.
    for (const KeptLabel& label : fKeptLabels)
      AddLabel(label.fType, label.fPoint, label.fName, label.fPriority, label.fPixelRadius, label.fID, label.fNotDome,
               label.fDistance, label.fFade);
  }
  // A copy, because DrawLayer destroys fDrawList after painting while the kept list has to serve
  // later frames.
  fDrawList->Entries() = fKeptList.Entries();

  TPlanetSituation* situation = fPlanetScene != nullptr ? fPlanetScene->GetPlanetSituation() : nullptr;
  TDynamicPlanet* root = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  if (root != nullptr) TBodyOrbits::FillOrbitBitArray(*this, *root, fOrbitParents);
  for (const TPlanetToDraw& entry : fDrawList->Entries()) {
    if (entry.fPlanet == nullptr) continue;
    // A negative index turns into a very large unsigned number and fails the bounds check below.
    // The table lets DrawLayer tell with one lookup whether a body is in the draw list.
    const auto index = static_cast<std::size_t>(entry.fPlanet->GetPlanetIndex());
    if (index < fDrawnBodies.size()) fDrawnBodies[index] = entry.fPlanet;
  }
  // This has to come before the hand-over, which leaves none of the lists with the layer.
  RemoveLabelsOfUnseenBodies();
  HandOverNameLists(scene);
  fListTime = MillisecondsSince(start);
  fTotalTime = fListTime;
}

// ---------------------------------------------------------------- the drawing

void TPlanetLayer::ReportDrawnBody(TDynamicPlanet& body, TScene* scene, TPlanetScene* planetScene) {
  TDrawTimeFunctions* functions = TDrawTimeFunctions::ForThisFrame();
  // With no draw-time functions for this frame the record is not built, which spares the work for
  // each body.
  if (functions == nullptr) return;
  PDrawTimeObject record;
  functions->InitializeDrawTimeObject(record);
  body.FillOutDrawTimeObject(record);
  if (record.name != nullptr) body.GetMoreInfo(planetScene, record.name);
  functions->DoDrawTimeFunctions(scene, &record, false);
}

void TPlanetLayer::DrawDebugInfo() {
  TLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  TPlanetOptions* options = GetPlanetOptions();
  if (floater == nullptr || options == nullptr || !options->GetShouldDrawLayer()) return;
  constexpr RGBColor kBlack = {0, 0, 0};
  floater->DrawSplitLine(LStr255("Calculating"), LStr255(fListTime, 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Drawing"), LStr255(fDrawTime, 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Total->"), LStr255(fTotalTime, 1, 0), true, kBlack);
}

void TPlanetLayer::OfferCloseSelection(const TPlanetToDraw& entry, TScene* scene) {
  // The viewer's distance is taken in astronomical units and offered in light years: 30 AU become
  // about 0.000474.
  constexpr double kLightYearsPerAU = 1.581284301127236e-05;
  if (entry.fPlanet == nullptr || fSituation == nullptr) return;
  double distance = 0.0;
  entry.fPlanet->GetLastComputedViewerPlanetDistance(fSituation->GetComputationStamp(), distance);
  const FPoint point(std::round(entry.fWindowCentre.v), std::round(entry.fWindowCentre.h));
  const double lightYears = distance * kLightYearsPerAU;
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  // Asked first, so that no selection object is created for a body that would be turned down.
  if (!services.WouldKeepCloseSelection(scene, point, lightYears)) return;
  auto selection = std::make_unique<TPlanetSelection>(entry.fPlanet->GetPlanetID());
  // The services own the selection only if they accept it; otherwise the unique pointer deletes
  // it.
  if (services.AddCloseSelection(scene, point, lightYears, selection.get())) selection.release();
}

void TPlanetLayer::DrawLayer(TScene* scene, const VRect&, unsigned char) {
  const Clock::time_point start = Clock::now();
  // The handler's specular setting lights the Earth's oceans through the lit drawing state
  // and the planet program alike.
  if (TPlanetLH::sSingleInstance != nullptr)
    gOpenGLPreferences.fPlanetSpecularReflection = TPlanetLH::sSingleInstance->fSpecularLighting;
  // Drawing uses up the list, which is reset at the end, so a second call without a new
  // CalculateLayer draws no bodies.
  if (fDrawList != nullptr) {
    fScene = scene;
    // Emptied for each frame; the painter's EndFrame may fill it again, and without a planet scene
    // it stays empty.
    fSunRect = FRect();
    TPlanetScene* planetScene = fPlanetScene != nullptr ? fPlanetScene : TSkyDrawingServices::Get().GetPlanetScene(scene);
    // The orbits go into the given view, or the scene's projector over the scene's extent.
    // A local path goes into the projector's view of the local horizon.
    std::unique_ptr<TProjectorOrbitView> projectorView, localView;
    // A view set on the layer takes precedence for the orbits, but the local view is made from the
    // projector in either case. With neither a set view nor a projector, orbits stays null and
    // none are drawn.
    TOrbitView* view = fOrbitView;
    if (TProjector* projector = TChunkedLayer::GetSceneProjector(scene)) {
      FRect extent;
      TSceneServices::Get().GetFExtent(scene, extent);
      if (view == nullptr) {
        projectorView = std::make_unique<TProjectorOrbitView>(projector, extent);
        view = projectorView.get();
      }
      localView = std::make_unique<TProjectorOrbitView>(projector, extent, kLocalCoordinates);
    }
    std::unique_ptr<TBodyOrbits> orbits;
    if (view != nullptr)
      orbits = std::make_unique<TBodyOrbits>(*this, *view, TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene),
                                             TSceneServices::Get().GetScale(scene));
    fOrbitPointsMade = 0;
    // Half 1 sets up the orbits of the body's children, counts their points and draws the first
    // part; half 2 draws the rest and disposes of the set-up. The calls must come in that order
    // and in pairs for each body. What is painted between them lies between the two parts of the
    // orbits.
    auto drawOrbits = [&](TDynamicPlanet& body, int half) {
      if (orbits == nullptr) return;
      if (half == 1) {
        orbits->SetupChildrenOrbits(body);
        for (TFamilyObject* object : body.GetChildren())
          if (auto* child = dynamic_cast<TDynamicPlanet*>(object))
            if (TOrbitDrawer* drawer = orbits->GetDrawer(*child)) fOrbitPointsMade += drawer->CountPoints();
      }
      orbits->DrawChildrenOrbits(body, half);
      if (half == 2) orbits->DisposeChildrenOrbits(body);
    };

    // Orbits around bodies that are not drawn themselves.
    if (fPlanetList != nullptr) {
      // Such a body has nothing to paint between the halves, so they follow each other directly.
      // This runs ahead of the main loop, so the listed bodies are painted over these orbits. A
      // body in the draw list is skipped here, or its children's orbits would be drawn twice.
      for (TDynamicPlanet* body : *fPlanetList) {
        const auto index = static_cast<std::size_t>(body->GetPlanetIndex());
        if (index < fOrbitParents.size() && fOrbitParents[index] != 0 && fDrawnBodies[index] == nullptr) {
          drawOrbits(*body, 1);
          drawOrbits(*body, 2);
        }
      }
    }

    TPlanetBodyPainter& painter = TPlanetBodyPainter::Get();
    // BeginFrame and EndFrame depend on the same test, so they stay paired. Without a planet scene
    // the loop still draws orbits but no trails or bodies.
    if (planetScene != nullptr) painter.BeginFrame(*this, scene, *planetScene, view, localView.get());
    for (const TPlanetToDraw& entry : fDrawList->Entries()) {
      if (entry.fPlanet == nullptr) continue;
      drawOrbits(*entry.fPlanet, 1);
      // The trail goes down after the first half of the orbits and before the body, and it is
      // drawn even when the body itself is not shown.
      if (entry.fHasTrail && planetScene != nullptr) painter.DrawPath(*entry.fPlanet, *planetScene);
      const PlanetType type = entry.fPlanet->GetPlanetType();
      // A chart on paper has no ground laid over the sky: a body the ground hides is left
      // out there, as the stars under it are.
      const bool underGround = planetScene != nullptr && planetScene->IsPrinting() &&
                               IsHiddenByTheGround(entry.fPlanet->GetPlanetID());
      if (entry.fShown && planetScene != nullptr && GetShouldDrawLayer(type) && !underGround) {
        // Only a body that is really painted is reported to the draw-time functions and offered as
        // a selection.
        painter.DrawPlanet(*entry.fPlanet, scene, *planetScene, entry, GetMagnitudeOffset(type));
        ReportDrawnBody(*entry.fPlanet, scene, planetScene);
        OfferCloseSelection(entry, scene);
      } else if (entry.fHasDistanceSpheres && planetScene != nullptr && GetShouldDrawLayer(type) && !underGround) {
        // The body lies beyond the view's edge, but a sphere of it reaches into the view.
        painter.DrawDistanceSpheres(*entry.fPlanet, *planetScene);
      }
      // Runs for every entry that had its first half, painted or not, as this call also disposes
      // of the children's orbits.
      drawOrbits(*entry.fPlanet, 2);
    }
    // Dots may still be batched in the painter until this call, so it comes before the names are
    // drawn below.
    if (planetScene != nullptr) painter.EndFrame(*this);
    fDrawList.reset();
    fOrbitParents.clear();
    fDrawnBodies.clear();
    if (fPlanetHandler != nullptr && fPlanetHandler->fDrawNamesWithLayer)
      TSkyDrawingServices::Get().DrawLayerNames(scene, kPlanetLayerID);
  }
  fDrawTime = MillisecondsSince(start);
  // CalculateLayer set the total to the list time, so after this it covers both steps.
  fTotalTime += fDrawTime;
}
