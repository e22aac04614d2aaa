/*
 * Edits the value list that describes a galaxy made of particles and has the galaxy regenerated
 * from it. The list belongs to the particle system of the chosen galaxy type; fConfig only borrows
 * it and must be fetched again whenever that system or its list changes.
 * UpdateControlsFromValueList carries the list into the controls, with fUpdatingControls set to
 * ignore the echo. ListenToMessage goes the other way: it writes the changed control's key,
 * collects in fRebuildOptions what the change affects, and then decides whether
 * RebuildCurrentParticleSystem runs.
 */
#include "layers/universe3d/floaters/TParticleGalaxyFloater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPopupButton.h"
#include "framework/UReanimator.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/particles/TParticleSet.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "platform/WindowSystem.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneDomeServices.h"
#include "selection/TSearchQuery.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

TParticleGalaxyFloater* TParticleGalaxyFloater::sSingleInstance = nullptr;

namespace {

// The sets are numbered 0 to 3 in the order spiral, halo, bar, lanes. Every table with kSetCount
// entries and TypePopupOfSet use this order, and the set's panel has the number plus one.
constexpr int kSetCount = 4;
// These names and the type names below become part of the keys in the list, so renaming one cuts
// the editor off from values already stored under the old key.
const char* const kSetNames[kSetCount] = {"spiral", "halo", "bar", "lanes"};
// In the order of the type popups' items, which count from 1: item 4 is "dust".
const char* const kTypeNames[kParticleTypeCount] = {"sharp", "fuzzy", "gas", "dust"};
constexpr PaneIDT kTypePopups[kSetCount] = {'SpTy', 'HaTy', 'BrTy', 'LnTy'};

constexpr PaneIDT kMultiPanel = 'MuPa';
constexpr PaneIDT kFixedPart = 'PgEh';
constexpr PaneIDT kPanelPopup = 'PsTy';
constexpr PaneIDT kDrawEveryType = 'Ch52';
constexpr PaneIDT kAutoRebuild = 'Ch65';
constexpr PaneIDT kRebuildButton = 'TrPs';
constexpr PaneIDT kLoadButton = 'DiSG';
constexpr PaneIDT kSaveButton = 'SaSG';
constexpr PaneIDT kGalaxyHaloBox = 'Ch59';
constexpr PaneIDT kGalaxyHaloGroup = 'Gp63';
constexpr PaneIDT kGalaxyHaloColour = 'Cl62';
constexpr PaneIDT kBrightness = 'Sl22';
constexpr PaneIDT kNoPane = 0;

// How a value is kept in the list.
enum class Form { kBoolean, kUInt32, kFloat, kDouble };
// How a control shows it and gives it back.
enum class Mapping {
  kCheckBox,   // 1 when true
  kRight,      // the slider's right value
  kLeft,       // the left value of a two-thumb slider
  kTruncated,  // the right value, truncated to an unsigned integer
  kCount,      // the exponential count slider and its field
  kArms,       // the right value; written from the integer in the companion field
};

// One parameter that the sets keep separately for each particle type. Its key is the name, the set
// and the type joined by underscores, such as "AxisLength_bar_gas".
struct PerSetParameter {
  const char* name;
  Form form;
  Mapping mapping;
  PaneIDT panes[kSetCount];   // spiral, halo, bar, lanes; kNoPane where the set has none
  PaneIDT fields[kSetCount];  // the count and arm fields
  double defaults[kSetCount];
};

// The class defaults of the particle sets are what a missing key means.
const std::vector<PerSetParameter>& PerSetParameters() {
  // Built at the first call, so the class defaults are taken as they stand then; later changes to
  // them do not reach the table.
  static const std::vector<PerSetParameter> kTable = [] {
    const double draw = TParticleSet::sDefaultDraw ? 1.0 : 0.0;
    const double count = TParticleSet::sDefaultNumParticles;
    const double arms = TSpiralParticleSet::sDefaultNumSpiralArms;
    const double thickness = TSpiralParticleSet::sDefaultArmThicknessFactor;
    const double minAngle = TSpiralParticleSet::sDefaultMinimumRadialAngle;
    const double maxAngle = TSpiralParticleSet::sDefaultMaximumRadialAngle;
    const double variance = TSpiralParticleSet::sDefaultRadialAngleVariance;
    const double bulge = TSpiralParticleSet::sDefaultCentralBulgeFactor;
    const double decentral = TSpiralParticleSet::sDefaultDecentralizationFactor;
    const double centre = TSpiralParticleSet::sDefaultCenterDiameterFactor;
    const double diameter = TParticleSet::sDefaultDiameter;
    const double density = TParticleSet::sDefaultDensity;
    const double seed = TParticleSet::sDefaultRandomSeed;
    // The minimum and maximum radial angle name the same pane, being the two thumbs of one slider.
    // Code that looks up a pane here must therefore go on after its first match.
    return std::vector<PerSetParameter>{
        {"Draw", Form::kBoolean, Mapping::kCheckBox, {'Ch53', 'Ch54', 'Ch55', 'Ch56'}, {}, {draw, draw, draw, draw}},
        {"NumParticles", Form::kUInt32, Mapping::kCount, {'Sl01', 'Sl09', 'Sl28', 'Sl47'},
         {'Ri01', 'Ri09', 'Ri28', 'Ri47'}, {count, count, count, count}},
        {"NumArms", Form::kUInt32, Mapping::kArms, {'Sl02', kNoPane, kNoPane, 'Sl48'},
         {'Ri02', kNoPane, kNoPane, 'Ri48'}, {arms, 0, 0, arms}},
        {"ArmThicknessFactor", Form::kFloat, Mapping::kRight, {'Sl03', kNoPane, kNoPane, 'Sl49'}, {},
         {thickness, 0, 0, thickness}},
        {"MinimumRadialAngle", Form::kFloat, Mapping::kLeft, {'Sl04', kNoPane, kNoPane, 'Sl50'}, {},
         {minAngle, 0, 0, minAngle}},
        {"MaximumRadialAngle", Form::kFloat, Mapping::kRight, {'Sl04', kNoPane, kNoPane, 'Sl50'}, {},
         {maxAngle, 0, 0, maxAngle}},
        {"RadialAngleVariance", Form::kFloat, Mapping::kRight, {'Sl05', kNoPane, kNoPane, 'Sl51'}, {},
         {variance, 0, 0, variance}},
        {"CentralBulgeAmount", Form::kFloat, Mapping::kRight, {'Sl23', kNoPane, kNoPane, 'Sl52'}, {},
         {bulge, 0, 0, bulge}},
        {"ParticleDecentralizationFactor", Form::kFloat, Mapping::kRight, {'Sl06', kNoPane, kNoPane, 'Sl53'}, {},
         {decentral, 0, 0, decentral}},
        {"ParticleCenterDiameterFactor", Form::kFloat, Mapping::kRight, {'Sl07', 'Sl17', kNoPane, 'Sl54'}, {},
         {centre, TNucleusParticleSet::sDefaultCenterDiameterFactor, 0, centre}},
        {"AxisAngle", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl10', 'Sl30', kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultAxisAngle, TBarParticleSet::sDefaultAxisAngle, 0}},
        {"ExtentX", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl11', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultExtentX, 0, 0}},
        {"ExtentY", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl12', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultExtentY, 0, 0}},
        {"ExtentZ", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl13', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultExtentZ, 0, 0}},
        {"ExtentDeviation", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl14', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultExtentDeviation, 0, 0}},
        {"ParticleDistanceToCenterAttenuationFactor", Form::kFloat, Mapping::kRight,
         {kNoPane, 'Sl15', kNoPane, kNoPane}, {}, {0, TNucleusParticleSet::sDefaultDistanceToCenterAttenuationFactor, 0, 0}},
        {"ParticleCentralizationExponent", Form::kFloat, Mapping::kRight, {kNoPane, 'Sl16', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultCentralizationExponent, 0, 0}},
        {"ParticleColorGlowMapLookup", Form::kBoolean, Mapping::kCheckBox, {kNoPane, 'Ch19', kNoPane, kNoPane}, {},
         {0, TNucleusParticleSet::sDefaultUseColorGlowMapLookup ? 1.0 : 0.0, 0, 0}},
        {"AxisLength", Form::kFloat, Mapping::kRight, {kNoPane, kNoPane, 'Sl29', kNoPane}, {},
         {0, 0, TBarParticleSet::sDefaultAxisLength, 0}},
        {"CenterRadius", Form::kFloat, Mapping::kRight, {kNoPane, kNoPane, 'Sl31', kNoPane}, {},
         {0, 0, TBarParticleSet::sDefaultCenterRadius, 0}},
        {"EndRadius", Form::kFloat, Mapping::kRight, {kNoPane, kNoPane, 'Sl32', kNoPane}, {},
         {0, 0, TBarParticleSet::sDefaultEndRadius, 0}},
        {"NumLanes", Form::kUInt32, Mapping::kTruncated, {kNoPane, kNoPane, kNoPane, 'Sl44'}, {},
         {0, 0, 0, double(TLanesParticleSet::sDefaultNumLanes)}},
        {"ParticleSpacingFactor", Form::kFloat, Mapping::kRight, {kNoPane, kNoPane, kNoPane, 'Sl45'}, {},
         {0, 0, 0, TLanesParticleSet::sDefaultParticleSpacing}},
        {"MeanderFactor", Form::kFloat, Mapping::kRight, {kNoPane, kNoPane, kNoPane, 'Sl46'}, {},
         {0, 0, 0, TLanesParticleSet::sDefaultMeanderFactor}},
        {"ParticleDiameter", Form::kDouble, Mapping::kRight, {'Sl08', 'Sl18', 'Sl34', 'Sl55'}, {},
         {diameter, diameter, diameter, diameter}},
        {"ParticleDensity", Form::kDouble, Mapping::kRight, {'Sl36', 'Sl41', 'Sl39', 'Sl56'}, {},
         {density, density, density, density}},
        {"RandomSeed", Form::kUInt32, Mapping::kTruncated, {'Sl35', 'Sl43', 'Sl42', 'Sl57'}, {},
         {seed, seed, seed, seed}},
    };
  }();
  return kTable;
}

// The colour-override pairs of the four sets.
constexpr PaneIDT kColourBoxes[kSetCount] = {'Ch20', 'Ch21', 'Ch33', 'Ch51'};
// Box and swatch of a set belong together by index: the box says whether the set's colour override
// exists, the swatch which colour it is.
constexpr PaneIDT kColourSwatches[kSetCount] = {'Cl20', 'Cl21', 'Cl33', 'Cl51'};

// A parameter of the galaxy as a whole: its key is the bare name, without set or type.
struct GlobalParameter {
  const char* name;
  Form form;
  Mapping mapping;
  PaneIDT pane;
  double fallback;
  bool rebuildsAll;  // a rendering value: every set is regenerated
};

// The particle system's own start values are what a missing key means.
const std::vector<GlobalParameter>& GlobalParameters() {
  static const std::vector<GlobalParameter> kTable = [] {
    // Constructed just to read the start values of its members; it is gone once the table is
    // built.
    const TParticleSystem defaults;
    return std::vector<GlobalParameter>{
        {"GlobalHaloMajorAxis", Form::kDouble, Mapping::kRight, 'Sl60', double(0.4f), false},
        {"GlobalHaloMinorAxis", Form::kDouble, Mapping::kRight, 'Sl61', defaults.fGlobalHaloMinorAxis, false},
        {"GlobalHaloDensity", Form::kFloat, Mapping::kRight, 'Sl64', defaults.fGlobalHaloDensity, false},
        {"MinimumParticleBrightness", Form::kFloat, Mapping::kLeft, kBrightness, defaults.fMinimumParticleBrightness,
         true},
        {"MaximumParticleBrightness", Form::kFloat, Mapping::kRight, kBrightness, defaults.fMaximumParticleBrightness,
         true},
        {"StarSizeVariance", Form::kFloat, Mapping::kRight, 'Sl40', defaults.fStarSizeVariance, true},
        {"ParticleJitterAmount", Form::kFloat, Mapping::kRight, 'Sl24', defaults.fParticleJitterAmount, true},
        {"ParticleJitterAmountZ", Form::kFloat, Mapping::kRight, 'Sl25', defaults.fParticleJitterAmountZ, true},
        {"EdgeOnOpacityFactor", Form::kFloat, Mapping::kRight, 'Sl26', defaults.fEdgeOnOpacityFactor, true},
        {"EdgeOnOpacityReductionCutoffFactor", Form::kDouble, Mapping::kRight, 'Sl27',
         defaults.fEdgeOnOpacityReductionCutoffFactor, true},
        {"DistanceAttenuation", Form::kDouble, Mapping::kRight, 'Sl58', defaults.fDistanceAttenuation, true},
    };
  }();
  return kTable;
}

constexpr const char* kGlobalHaloDraw = "GlobalHaloDraw";
constexpr const char* kGlobalHaloColor = "GlobalHaloColor";

// Fixed-point text with 18 places, as the configuration files keep numbers.
constexpr char kFixedStyle = 1;
constexpr short kPlaces = 18;

// The fallback is put into the variable first and the getter may overwrite it, so a missing key
// yields the fallback in the value's own form. A float fallback is thus rounded to float, and an
// integer one loses its fraction. The result is a double in every case, which holds any UInt32
// exactly.
double ReadValue(TValueList* list, const LStr255& key, Form form, double fallback) {
  switch (form) {
    case Form::kBoolean: {
      unsigned char value = fallback != 0.0 ? 1 : 0;
      list->GetBoolean(key, value);
      return value != 0 ? 1.0 : 0.0;
    }
    case Form::kUInt32: {
      UInt32 value = static_cast<UInt32>(fallback);
      list->GetUInt32(key, value);
      return value;
    }
    case Form::kFloat: {
      float value = static_cast<float>(fallback);
      list->GetFloat(key, value);
      return value;
    }
    case Form::kDouble: {
      double value = fallback;
      list->GetDouble(key, value);
      return value;
    }
  }
  return fallback;
}

UInt32 TruncatedUnsigned(double value) {
  // Written as a negated test so that NaN ends here too, along with zero and negative values.
  // Converting a double outside the range of UInt32 is undefined, hence both limits are handled
  // before the cast; 3.9 becomes 3.
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<UInt32>(value);
}

// The counterpart of ReadValue: the form given here must be the one the key is read with, which
// holds as long as both take it from the same table row.
void WriteValue(TValueList* list, const LStr255& key, Form form, double value) {
  switch (form) {
    case Form::kBoolean: list->SetBoolean(key, value != 0.0 ? 1 : 0, 0); break;
    case Form::kUInt32: list->SetUInt32(key, TruncatedUnsigned(value), 0); break;
    case Form::kFloat: list->SetFloat(key, static_cast<float>(value), kFixedStyle, kPlaces, 0); break;
    case Form::kDouble: list->SetDouble(key, value, kFixedStyle, kPlaces, 0); break;
  }
}

// Reads "r, g, b" split at any of "{}[](), \t"; components that are not numbers read 0, and
// so do missing ones.
bool ReadColourText(TValueList* list, const LStr255& key, RGBColor& colour) {
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  // Without a text the colour is left as it was, and the caller decides what to show instead.
  if (!list->GetText(key, bytes, length) || bytes == nullptr || length == 0) return false;
  // Copied by length, so the bytes need no terminating zero.
  const std::string text(reinterpret_cast<const char*>(bytes), length);
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (std::string_view("{}[](), \t").find(c) != std::string_view::npos) {
      // Empty pieces are dropped, so neighbouring separators count as one: "{1.0, 0.5, 0}" gives
      // the three pieces 1.0, 0.5 and 0.
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  float rgb[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i) {
    char* end = nullptr;
    const double x = std::strtod(pieces[i].c_str(), &end);
    // A component is limited to 0 to 1, so "2" reads as 1. The finite test keeps "nan" and "inf",
    // which strtod accepts as numbers, from getting through.
    rgb[i] = (end != pieces[i].c_str() && std::isfinite(x)) ? static_cast<float>(std::clamp(x, 0.0, 1.0)) : 0.0f;
  }
  TOpenGLColour(rgb[0], rgb[1], rgb[2], 1.0f).GetRGBColor(&colour);
  return true;
}

// Returns null for kNoPane, for a pane that is not there and for a pane of another class, so
// callers need a single test.
TNeoSlider* SliderOf(LView* view, PaneIDT id) {
  return id == kNoPane ? nullptr : dynamic_cast<TNeoSlider*>(view->FindPaneByID(id));
}

LControl* ControlOf(LView* view, PaneIDT id) {
  return id == kNoPane ? nullptr : dynamic_cast<LControl*>(view->FindPaneByID(id));
}

TSituation* ActiveSituation() {
  TScene* scene = TScene::GetActiveScene();
  return scene != nullptr ? scene->GetSituation() : nullptr;
}

// Null when there is no active scene, no situation, no 3D layer handler or no such layer; callers
// treat all of these as nothing to work on.
T3dLayer* Active3dLayer() {
  TSituation* situation = ActiveSituation();
  if (situation == nullptr || T3dLayerHandler::s3dLayerH == nullptr) return nullptr;
  return dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
}

TGalacticParameterSet* ParameterSetOf(SInt32 type) {
  // The handler is needed for its drawing data, and the scene is required before that data is
  // asked for.
  if (TScene::GetActiveScene() == nullptr || T3dLayerHandler::s3dLayerH == nullptr) return nullptr;
  return TParticleSystem::GetParameterSet(T3dLayerHandler::s3dLayerH->GetDrawingData(), type);
}

}  // namespace

TParticleGalaxyFloater::TParticleGalaxyFloater(LStream* stream) : LWindow(stream) {
  static const char* const kExamples[] = {
      "M32",      "NGC 822",  "NGC 312", "NGC 212", "NGC 119", "NGC 264", "NGC 643",      "NGC 159",
      "NGC 1244", "NGC 4785", "NGC 5152", "NGC 646", "NGC 454", "NGC 106", "NGC 726",      "NGC 14",
      "NGC 87",   "Cigar Galaxy", "NGC 319", "NGC 271", "NGC 238", "NGC 10", "NGC 4603", "NGC 337",
      "NGC 45",   "NGC 55",   "",        "Milky Way"};
  // The names are indexed by galaxy type less kFirstGalaxyType, so a type added at either end of
  // the range needs its name here. An empty name marks a type without an example to fly to.
  static_assert(std::size(kExamples) == kLastGalaxyType - kFirstGalaxyType + 1);
  for (long type = kFirstGalaxyType; type <= kLastGalaxyType; ++type)
    fExampleGalaxies[type] = LStr255(kExamples[type - kFirstGalaxyType]);
  fRebuildOptions = LStr255("0");
  sSingleInstance = this;
}

TParticleGalaxyFloater::~TParticleGalaxyFloater() {
  // A floater opened after this one has already taken the pointer over and keeps it.
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

const LStr255& TParticleGalaxyFloater::GetExampleGalaxy(SInt8 type) { return fExampleGalaxies[type]; }

void TParticleGalaxyFloater::FinishCreateSelf() {
  // The controls draw into an OpenGL view filling the window (a window of the screen only).
  if (sMakeSystemWindows) LDialogBox::PutPanesOnAFace(this, false);
  LWindow::FinishCreateSelf();
  if (auto* panels = dynamic_cast<LMultiPanelView*>(FindPaneByID(kMultiPanel))) {
    panels->SetPanelCommander(this);
    // All panels are created now, not when first shown, because the lookups and listener links
    // below must find controls on panels that are still hidden.
    panels->CreateAllPanels();
  }
  // Every control of the window, the panels' among them.
  UReanimator::LinkListenerToControls(this, this, kLayoutID);

  TScene* scene = TScene::GetActiveScene();
  if (scene != nullptr) {
    SInt32 key = TParticleSystem::GetParticleSystemMapKey(Active3dLayer());
    // With no object to go by, the editor starts with the Milky Way. The key is clamped before it
    // is narrowed to SInt8, so a large key cannot wrap into another type.
    if (key == TParticleSystem::kNoObjectKey) key = TParticleSystem::kMilkyWayKey;
    fGalaxyType = static_cast<SInt8>(std::clamp<SInt32>(key, kFirstGalaxyType, kLastGalaxyType));
    fParameterSet = ParameterSetOf(fGalaxyType);
  }
  // The limit is raised before TakeConfiguration sets the sliders, so that a stored arm count up
  // to kMaxArms has room on the scale.
  for (PaneIDT arms : {PaneIDT('Sl02'), PaneIDT('Sl48')})
    if (TNeoSlider* slider = SliderOf(this, arms)) slider->SetMaxValueDouble(kMaxArms);

  // TypePopupOfSet hands out these four pointers, and both the keys and the control values depend
  // on them, so they must be set before TakeConfiguration.
  fSpiralTypePopup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePopups[0]));
  fHaloTypePopup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePopups[1]));
  fBarTypePopup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePopups[2]));
  fLanesTypePopup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePopups[3]));
  for (PaneIDT id : kTypePopups)
    if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(id))) popup->AddListener(this);
  for (const PerSetParameter& p : PerSetParameters())
    for (PaneIDT id : p.panes)
      if (auto* broadcaster = dynamic_cast<LBroadcaster*>(id != kNoPane ? FindPaneByID(id) : nullptr))
        broadcaster->AddListener(this);
  for (const GlobalParameter& p : GlobalParameters())
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(p.pane))) broadcaster->AddListener(this);

  SetPanel(fPanel);
  TakeConfiguration();

  // Setting the popup may send its message, and ListenToMessage would treat that as the user
  // choosing a galaxy type and take the configuration a second time. The flag makes it return at
  // once.
  fUpdatingControls = true;
  if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kGalaxyTypePopup)))
    popup->SetValue(fGalaxyType + kGalaxyTypeItemOffset);
  fUpdatingControls = false;
  if (scene != nullptr) GotoCurrentGalaxyType();
}

// Points fConfig at the list of the current galaxy type, loading it only when the system has none
// yet. A list already in memory is used as it is, so unsaved edits survive a switch to another
// type and back. If there is still no list afterwards, fConfig stays null and ListenToMessage
// ignores the controls.
void TParticleGalaxyFloater::TakeConfiguration() {
  TParticleSystem& system = TParticleSystem::MapEntry(fGalaxyType);
  fConfig = system.fConfiguration.get();
  if (fConfig == nullptr && fParameterSet != nullptr) {
    system.Load(fParameterSet);
    fConfig = system.fConfiguration.get();
  }
  if (fConfig != nullptr) UpdateControlsFromValueList(fConfig);
}

void TParticleGalaxyFloater::SetPanel(SInt8 panel) {
  auto* panels = dynamic_cast<LMultiPanelView*>(FindPaneByID(kMultiPanel));
  if (panels == nullptr) return;
  // Hidden while the panel and the window change size, and shown again at the end.
  panels->Hide();
  // Unbound, the panel keeps its size while the window takes the next panel's.
  if (LView* shown = panels->GetCurrentPanel()) shown->SetFrameBinding(SBooleanRect{false, false, false, false});
  UpdatePort();
  // Panels are numbered from 1, so anything lower is raised to the first.
  panels->SwitchToPanel(static_cast<UInt16>(std::max<SInt8>(panel, 1)));
  if (LView* now = panels->GetCurrentPanel()) {
    SDimension16 size, fixed{0, 0};
    now->GetFrameSize(size);
    if (LPane* head = FindPaneByID(kFixedPart)) head->GetFrameSize(fixed);
    panels->ResizeFrameTo(size.width, size.height, false);
    // The window takes the panel's width, and its height is the panel's plus that of the fixed
    // part: a panel of 300 under a fixed part of 80 gives 380. Without a fixed part the panel's
    // height is used alone.
    ResizeWindowTo(size.width, static_cast<SInt16>(size.height + fixed.height));
  }
  panels->Show();
}

LPopupButton* TParticleGalaxyFloater::TypePopupOfSet(int set) const {
  switch (set) {
    case 0: return fSpiralTypePopup;
    case 1: return fHaloTypePopup;
    case 2: return fBarTypePopup;
    case 3: return fLanesTypePopup;
    default: return nullptr;
  }
}

// Builds the key of a parameter for the set the popup belongs to and the type it shows:
// "NumParticles" with the halo popup at item 2 gives "NumParticles_halo_fuzzy". As a side effect
// fRebuildOptions becomes "halo_fuzzy", so a call made for a changed control also names the part
// to rebuild.
LStr255 TParticleGalaxyFloater::GetValueListParamName(const char* parameter, LPopupButton* typePopup) {
  int set = 0;
  for (; set < kSetCount; ++set)
    if (typePopup != nullptr && typePopup == TypePopupOfSet(set)) break;
  // A popup that belongs to no set falls back to the set of the current panel; panels above 4
  // count as the last set.
  if (set == kSetCount) set = std::clamp<int>(fPanel - 1, 0, kSetCount - 1);
  const SInt32 item = typePopup != nullptr ? typePopup->GetValue() : 1;
  const char* type = kTypeNames[std::clamp<SInt32>(item, 1, kParticleTypeCount) - 1];
  const std::string options = std::string(kSetNames[set]) + "_" + type;
  // Replaces the options instead of adding to them, so anything a caller appends must come after
  // this call.
  fRebuildOptions = LStr255(options.c_str());
  return LStr255((std::string(parameter) + "_" + options).c_str());
}

// Returns the name of the set shown on the current panel, such as "bar" for panel 3, and not one
// of sharp, fuzzy, gas or dust. Panels above 4 belong to no set and give the empty text.
LStr255 TParticleGalaxyFloater::GetParticleTypeName() const {
  if (fPanel < 1 || fPanel > kSetCount) return LStr255("");
  return LStr255(kSetNames[fPanel - 1]);
}

void TParticleGalaxyFloater::SetExponentialSliderValue(TNeoSlider* slider, LEditText* field, double scale,
                                                       double exponent, double value) {
  // The inverse of value = scale * position ^ exponent: with scale 1000 and exponent 2, a value of
  // 4000 puts the slider at 2. HandlePerSetControl squares the position on the way back, so the
  // two agree only for an exponent of 2.
  if (slider != nullptr) slider->SetRightValue(std::pow(value / scale, 1.0 / exponent), false);
  // A count may be as large as a UInt32 allows while the field takes an SInt32, so it is limited
  // before the cast, which would otherwise be undefined.
  if (field != nullptr) field->SetValue(static_cast<SInt32>(std::clamp(value, -2147483648.0, 2147483647.0)));
}

// Shows the list in all controls, on hidden panels as well. For each set the type popup picks
// which of the four types' values appear, so this must run again after a popup changes. On return
// fUpdatingControls is false whatever it was before; a caller that needs it set has to set it
// afterwards.
void TParticleGalaxyFloater::UpdateControlsFromValueList(TValueList* list) {
  if (list == nullptr) return;
  list->fRecording = false;
  fUpdatingControls = true;
  if (fParameterSet != nullptr) UpdateWindowCaption();

  for (int set = 0; set < kSetCount; ++set) {
    LPopupButton* popup = TypePopupOfSet(set);
    for (const PerSetParameter& p : PerSetParameters()) {
      if (p.panes[set] == kNoPane) continue;
      LPane* pane = FindPaneByID(p.panes[set]);
      if (pane == nullptr) continue;
      // A key the list lacks shows the set's own default from the table; reading does not add the
      // key.
      const double value = ReadValue(list, GetValueListParamName(p.name, popup), p.form, p.defaults[set]);
      auto* slider = dynamic_cast<TNeoSlider*>(pane);
      switch (p.mapping) {
        case Mapping::kCheckBox:
          if (auto* box = dynamic_cast<LControl*>(pane)) box->SetValue(value != 0.0 ? 1 : 0);
          break;
        case Mapping::kLeft:
          if (slider != nullptr) slider->SetLeftValue(value, true);
          break;
        case Mapping::kRight:
        case Mapping::kTruncated:
        case Mapping::kArms:
          if (slider != nullptr) slider->SetRightValue(value, true);
          break;
        case Mapping::kCount:
          SetExponentialSliderValue(slider, dynamic_cast<LEditText*>(FindPaneByID(p.fields[set])), kCountScale,
                                    kCountExponent, value);
          break;
      }
    }
    UpdateColorControlsFromValueList(list, ControlOf(this, kColourBoxes[set]),
                                     dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourSwatches[set])), popup);
  }

  for (const GlobalParameter& p : GlobalParameters()) {
    TNeoSlider* slider = SliderOf(this, p.pane);
    if (slider == nullptr) continue;
    const double value = ReadValue(list, LStr255(p.name), p.form, p.fallback);
    if (p.mapping == Mapping::kLeft)
      slider->SetLeftValue(value, true);
    else
      slider->SetRightValue(value, true);
  }
  if (LControl* box = ControlOf(this, kGalaxyHaloBox)) {
    const bool on = ReadValue(list, LStr255(kGlobalHaloDraw), Form::kBoolean, 0.0) != 0.0;
    box->SetValue(on ? 1 : 0);
    // The group holding the halo's controls follows the check box, here as in ListenToMessage.
    if (LPane* group = FindPaneByID(kGalaxyHaloGroup)) {
      if (on)
        group->Enable();
      else
        group->Disable();
    }
  }
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kGalaxyHaloColour))) {
    RGBColor colour;
    // Without a readable stored colour the swatch shows the default halo colour; the list is not
    // changed.
    if (!ReadColourText(list, LStr255(kGlobalHaloColor), colour)) TParticleSystem::sDefaultHaloColor.GetRGBColor(&colour);
    swatch->SetSwatchColor(colour);
  }
  // Reads fConfig and not the list passed in, so the two should be the same list when this method
  // is called.
  SetDrawEveryTypeBox();
  fUpdatingControls = false;
  // Building the keys above left the last set and type in the options. They are reset because
  // showing values asks for no rebuild.
  fRebuildOptions = LStr255("0");
}

// Ticks the box when none of the current set's four "Draw" keys is false, so a single hidden type
// clears it. On panels without a set there is nothing to test and the box is ticked.
void TParticleGalaxyFloater::SetDrawEveryTypeBox() {
  LControl* box = ControlOf(this, kDrawEveryType);
  if (box == nullptr || fConfig == nullptr) return;
  const LStr255 set = GetParticleTypeName();
  bool all = true;
  if (set.Length() > 0) {
    for (const char* type : kTypeNames) {
      // A missing key counts as drawn.
      unsigned char draw = 1;
      fConfig->GetBoolean(LStr255(("Draw_" + ToStdString(set) + "_" + type).c_str()), draw);
      if (draw == 0) {
        all = false;
        break;
      }
    }
  }
  box->SetValue(all ? 1 : 0);
}

void TParticleGalaxyFloater::UpdateColorControlsFromValueList(TValueList* list, LControl* box,
                                                              TColourSwatchControl* swatch, LPopupButton* typePopup) {
  if (list == nullptr) return;
  const LStr255 key = GetValueListParamName("ParticleColor", typePopup);
  RGBColor colour;
  // There is no separate on/off value: an override is on exactly when its colour text is in the
  // list.
  if (ReadColourText(list, key, colour)) {
    if (box != nullptr) box->SetValue(1);
    if (swatch != nullptr) {
      swatch->SetSwatchColor(colour);
      swatch->Enable();
    }
    return;
  }
  if (box != nullptr) box->SetValue(0);
  if (swatch == nullptr) return;
  swatch->Disable();
  // Dust has a default colour of its own, which the disabled swatch shows. For the other types the
  // swatch keeps its last colour. Popup items count from 1 and types from 0, hence the added one.
  if (typePopup != nullptr && typePopup->GetValue() == kParticleDust + 1) {
    TParticleSet::sDefaultDustColorOverride.GetRGBColor(&colour);
    swatch->SetSwatchColor(colour);
  }
}

LStr255 TParticleGalaxyFloater::ColourText(const RGBColor& colour) {
  const TOpenGLColour c(&colour);
  char text[64];
  // Written in the form ReadColourText splits, with two decimals: a red of 0.333 is stored as
  // 0.33, so a colour read back can differ slightly from the one picked.
  std::snprintf(text, sizeof(text), "%.2f, %.2f, %.2f", double(c.red), double(c.green), double(c.blue));
  return LStr255(text);
}

void TParticleGalaxyFloater::ColorControlToValueList(TColourSwatchControl* swatch, const LStr255& key) {
  if (swatch == nullptr || fConfig == nullptr) return;
  const LStr255 text = ColourText(swatch->GetSwatchColor());
  fConfig->Set(key, text, 0);
}

LStr255 TParticleGalaxyFloater::ConfigurationName(const LStr255& prefixAndName) {
  std::string name = ToStdString(prefixAndName);
  // A trailing underscore means that nothing followed the prefix's separator, and then every
  // underscore goes, not just the last: "A_B_" becomes "AB", while "A_B" is left alone.
  if (!name.empty() && name.back() == '_') std::erase(name, '_');
  return LStr255(name.c_str());
}

void TParticleGalaxyFloater::UpdateWindowCaption() {
  LStr255 name(kNameStrings, kNamePrefixItem);
  // The texture prefix tells the configurations apart; without a parameter set the caption shows
  // the bare name prefix.
  if (fParameterSet != nullptr) name += fParameterSet->fTexturePrefix;
  const UInt32 count = TParticleSystem::MapEntry(fGalaxyType).fTotalParticleCount;
  const std::string caption = "Particle Galaxy Editor: " + ToStdString(ConfigurationName(name)) + ", " +
                              std::to_string(count) + " particles";
  SetDescriptor(LStr255(caption.c_str()));
}

// A dome controller that transmits live changes has its render machines follow each edit.
bool TParticleGalaxyFloater::TransmitsToRenderMachines() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADriftmarkProduct() && product->TransmitLiveExecute();
}

// Puts one command into the list and sends the whole list to the render machines. Does nothing
// unless live changes are transmitted.
void TParticleGalaxyFloater::SendCommandToRenderMachines(SInt16 commandItem) {
  if (fConfig == nullptr || !TransmitsToRenderMachines()) return;
  // Recording is on just for this entry and off again before the other commands are deleted.
  fConfig->fRecording = true;
  fConfig->Set(TParticleSystem::kCommandStrings, commandItem, LStr255(kLiveValueStrings, kLiveValueItem), 0);
  fConfig->fRecording = false;
  // The list carries one command at a time: when loading, a save or rebuild entry left from an
  // earlier action is removed before the list goes out.
  for (SInt16 item : {TParticleSystem::kRebuildTokenItem, TParticleSystem::kSaveCommandItem,
                      TParticleSystem::kLoadCommandItem})
    if (item != commandItem) fConfig->DeleteEntry(TParticleSystem::kCommandStrings, item);
  TSceneDomeServices::Get().SendCommands(TScene::GetActiveScene(), fConfig);
}

void TParticleGalaxyFloater::LoadCurrentParticleSystem() {
  if (fParameterSet == nullptr) return;
  // Sent before the local load, since Load replaces the system's list and fConfig then points at
  // the old one. The caller must fetch fConfig again after this method.
  SendCommandToRenderMachines(TParticleSystem::kLoadCommandItem);
  TParticleSystem::MapEntry(fGalaxyType).Load(fParameterSet);
}

void TParticleGalaxyFloater::SaveCurrentParticleSystem() {
  if (fParameterSet == nullptr) return;
  SendCommandToRenderMachines(TParticleSystem::kSaveCommandItem);
  // A failed save is reported on the error stream only; the list in memory keeps its edits, so
  // saving can be tried again.
  if (!TParticleSystem::MapEntry(fGalaxyType).Save(fParameterSet))
    std::fprintf(stderr, "The particle galaxy of type %d could not be saved\n", int(fGalaxyType));
}

// Marks the particle system for regeneration, passes the list on to the render machines and
// redraws the scene. fRebuildOptions must be set beforehand: it holds "0", a set and type such as
// "bar_gas", or "all", and may end in ",realloc".
void TParticleGalaxyFloater::RebuildCurrentParticleSystem() {
  if (fConfig != nullptr) {
    fConfig->fRecording = true;
    fConfig->Set(TParticleSystem::kCommandStrings, TParticleSystem::kRebuildTokenItem, fRebuildOptions, 0);
    fConfig->fRecording = false;
    // Save and load entries are removed so that machines receiving the list find the rebuild and
    // no older command beside it.
    fConfig->DeleteEntry(TParticleSystem::kCommandStrings, TParticleSystem::kSaveCommandItem);
    fConfig->DeleteEntry(TParticleSystem::kCommandStrings, TParticleSystem::kLoadCommandItem);
  }
  // The system keeps the list (it is fConfig) and regenerates at its next draw.
  TParticleSystem::MapEntry(fGalaxyType).ForceRebuild(nullptr);
  if (fConfig != nullptr && TransmitsToRenderMachines())
    TSceneDomeServices::Get().SendCommands(TScene::GetActiveScene(), fConfig);
  // Counts the rebuilds asked for, not those finished.
  ++fRebuildCount;
  UpdateWindowCaption();
  if (TScene* scene = TScene::GetActiveScene()) scene->Refresh();
}

// Flies the active scene to the example galaxy of the current type. Without a scene, a 3D layer, a
// name or a match the view stays where it is.
void TParticleGalaxyFloater::GotoCurrentGalaxyType() {
  TScene* scene = TScene::GetActiveScene();
  T3dLayer* layer = Active3dLayer();
  if (scene == nullptr || layer == nullptr) return;
  const LStr255& name = fExampleGalaxies[fGalaxyType];
  if (name.Length() == 0) return;
  TSearchQuery query(name, kSearchEquals, kSearchAllDatabases);
  query.fMaxResults = 5;
  // Hidden layers are searched too, so the galaxy is found even when its layer is switched off.
  query.fSearchHiddenLayers = 1;
  std::vector<TSelection*> found;
  layer->SearchFor(query, &found);
  // The search hands over raw pointers that the caller must delete. Owning them here frees the
  // unused results as well, and also when the loop returns early.
  std::vector<std::unique_ptr<TSelection>> owned(found.begin(), found.end());
  for (const auto& result : owned) {
    if (auto* galaxy = dynamic_cast<T3dSelection*>(result.get())) {
      galaxy->DoGoThere(scene);
      return;
    }
  }
}

// Writes a control that belongs to one set and returns whether the pane was one. fConfig must not
// be null, which ListenToMessage has checked. Building the key also sets fRebuildOptions to the
// set and type concerned, so a change here rebuilds just that part.
bool TParticleGalaxyFloater::HandlePerSetControl(PaneIDT pane) {
  for (int set = 0; set < kSetCount; ++set) {
    LPopupButton* popup = TypePopupOfSet(set);
    if (pane == kColourBoxes[set]) {
      auto* swatch = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourSwatches[set]));
      const LStr255 key = GetValueListParamName("ParticleColor", popup);
      LControl* box = ControlOf(this, pane);
      if (box != nullptr && box->GetValue() == 1) {
        if (swatch != nullptr) swatch->Enable();
        ColorControlToValueList(swatch, key);
      } else {
        if (swatch != nullptr) swatch->Disable();
        // Deleting the key is what turns the override off; storing some neutral colour would leave
        // it on.
        fConfig->DeleteEntry(key);
      }
      return true;
    }
    if (pane == kColourSwatches[set]) {
      ColorControlToValueList(dynamic_cast<TColourSwatchControl*>(FindPaneByID(pane)),
                              GetValueListParamName("ParticleColor", popup));
      return true;
    }
  }

  bool handled = false;
  for (const PerSetParameter& p : PerSetParameters()) {
    // The loops run on after a match because one slider can serve two rows: moving either thumb of
    // 'Sl04' writes the minimum and the maximum radial angle.
    for (int set = 0; set < kSetCount; ++set) {
      if (p.panes[set] != pane) continue;
      LPane* control = FindPaneByID(pane);
      if (control == nullptr) continue;
      auto* slider = dynamic_cast<TNeoSlider*>(control);
      const LStr255 key = GetValueListParamName(p.name, TypePopupOfSet(set));
      switch (p.mapping) {
        case Mapping::kCheckBox:
          WriteValue(fConfig, key, p.form, control->GetValue() == 1 ? 1.0 : 0.0);
          break;
        case Mapping::kLeft:
          if (slider != nullptr) WriteValue(fConfig, key, p.form, slider->GetLeftValue());
          break;
        case Mapping::kRight:
        case Mapping::kTruncated:
          if (slider != nullptr) WriteValue(fConfig, key, p.form, slider->GetRightValue());
          break;
        case Mapping::kArms: {
          // The field shows the slider's value as a whole number.
          LStr255 text;
          if (LPane* field = FindPaneByID(p.fields[set])) field->GetDescriptor(text);
          // Text that does not start with a number reads as 0, and WriteValue turns a negative
          // number into 0.
          WriteValue(fConfig, key, p.form, double(std::strtol(ToStdString(text).c_str(), nullptr, 10)));
          break;
        }
        case Mapping::kCount: {
          if (slider == nullptr) break;
          const double position = slider->GetRightValue();
          // The square gives fine steps for small counts and coarse ones for large counts: with a
          // scale of 1000, position 0.5 is 250 particles and position 2 is 4000.
          double count = std::floor(position * position * kCountScale);
          if (set == 3) {
            // Lanes hold whole lanes: a multiple of the lane count.
            TNeoSlider* lanesSlider = SliderOf(this, 'Sl44');
            // At least one lane, so the division below cannot be by zero. With 7 lanes a count of
            // 1000 becomes 142 * 7 = 994.
            const double lanes = std::max(1.0, std::floor(lanesSlider != nullptr ? lanesSlider->GetRightValue() : 1.0));
            count = std::floor(count / lanes) * lanes;
          }
          auto* field = dynamic_cast<LEditText*>(FindPaneByID(p.fields[set]));
          if (field != nullptr) {
            // The field is drawn at once so that the number follows the slider during a drag. The
            // count is then read back from it, so the list stores what the field holds.
            field->SetValue(static_cast<SInt32>(count));
            field->Draw(nullptr);
            UpdatePort();
            count = field->GetValue();
          }
          WriteValue(fConfig, key, p.form, count);
          // Added after the key was built, which had replaced the options: a new count for spiral
          // gas gives "spiral_gas,realloc".
          fRebuildOptions += ",realloc";
          break;
        }
      }
      handled = true;
    }
  }
  return handled;
}

// Keeps the two brightness thumbs at least kBrightnessGap apart. If the gap were 0.1, thumbs at
// 0.50 and 0.55 would be 0.05 short, and the left one would move to 0.45. Too near the slider's
// minimum, the right thumb moves up instead.
void TParticleGalaxyFloater::HandleBrightness() {
  TNeoSlider* slider = SliderOf(this, kBrightness);
  if (slider == nullptr) return;
  double left = slider->GetLeftValue(), right = slider->GetRightValue();
  if (right - left < kBrightnessGap) {
    const double gap = kBrightnessGap - (right - left);
    if (left <= slider->GetMinValueDouble() + gap) {
      right += gap;
      slider->SetRightValue(right, true);
    } else {
      left -= gap;
      slider->SetLeftValue(left, true);
    }
  }
  // Both ends are written whichever thumb was moved, since the correction above may have shifted
  // the other one.
  fConfig->SetFloat(LStr255("MinimumParticleBrightness"), static_cast<float>(left), kFixedStyle, kPlaces, 0);
  fConfig->SetFloat(LStr255("MaximumParticleBrightness"), static_cast<float>(right), kFixedStyle, kPlaces, 0);
  fRebuildOptions = LStr255("all");
}

bool TParticleGalaxyFloater::HandleGlobalControl(PaneIDT pane) {
  // Handled before the table, because its slider has two thumbs and the loop below stores right
  // values only.
  if (pane == kBrightness) {
    HandleBrightness();
    return true;
  }
  if (pane == kGalaxyHaloColour) {
    ColorControlToValueList(dynamic_cast<TColourSwatchControl*>(FindPaneByID(pane)), LStr255(kGlobalHaloColor));
    return true;
  }
  for (const GlobalParameter& p : GlobalParameters()) {
    if (p.pane != pane) continue;
    if (TNeoSlider* slider = SliderOf(this, pane)) WriteValue(fConfig, LStr255(p.name), p.form, slider->GetRightValue());
    // The halo's axes and density leave the options as ListenToMessage set them, at "0": no
    // particle set depends on them.
    if (p.rebuildsAll) fRebuildOptions = LStr255("all");
    return true;
  }
  return false;
}

// Handles each control's message in three steps: reset the options, let one branch store the
// change and choose the kind of rebuild, then switch recording off and rebuild if called for. The
// message code is the control's pane ID.
void TParticleGalaxyFloater::ListenToMessage(const TMessage* message) {
  // Changes made by the floater itself are dropped here, and so is everything while there is no
  // list to write to.
  if (message == nullptr || fUpdatingControls || fConfig == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (code == msg_BroadcasterDied) return;
  // The setting as it was before this message; the auto-rebuild box changes the member below.
  const bool autoRebuild = fAutoRebuild;
  fRebuildOptions = LStr255("0");
  // Recording is on for the edits below. The branches that switch, load or save the configuration
  // turn it off first.
  fConfig->fRecording = true;
  Rebuild rebuild = Rebuild::kUnlessAuto;
  LPane* pane = FindPaneByID(code);
  // A slider still being dragged writes its value but rebuilds when it is let go.
  const auto* slider = dynamic_cast<TNeoSlider*>(pane);
  const bool dragging = slider != nullptr && slider->IsTracking();

  if (HandlePerSetControl(code) || HandleGlobalControl(code)) {
    // Written above.
  } else if (code == kDrawEveryType) {
    // The box writes the flag for all four types of the current set, so their separate settings
    // are overwritten.
    const LStr255 set = GetParticleTypeName();
    LControl* box = ControlOf(this, code);
    if (set.Length() > 0 && box != nullptr)
      for (const char* type : kTypeNames)
        fConfig->SetBoolean(LStr255(("Draw_" + ToStdString(set) + "_" + type).c_str()), box->GetValue() == 1 ? 1 : 0,
                            0);
    fRebuildOptions = LStr255("all");
  } else if (code == kGalaxyHaloBox) {
    const bool on = pane != nullptr && pane->GetValue() == 1;
    fConfig->SetBoolean(LStr255(kGlobalHaloDraw), on ? 1 : 0, 0);
    LPane* group = FindPaneByID(kGalaxyHaloGroup);
    if (on) {
      if (group != nullptr) group->Enable();
      // Switching the halo on also stores its slider values and colour, so the list holds what the
      // controls show even if these keys were missing. Switching it off leaves them in the list
      // for the next time.
      for (const GlobalParameter& p : GlobalParameters())
        if (p.pane == 'Sl60' || p.pane == 'Sl61' || p.pane == 'Sl64')
          if (TNeoSlider* s = SliderOf(this, p.pane)) WriteValue(fConfig, LStr255(p.name), p.form, s->GetRightValue());
      ColorControlToValueList(dynamic_cast<TColourSwatchControl*>(FindPaneByID(kGalaxyHaloColour)),
                              LStr255(kGlobalHaloColor));
    } else if (group != nullptr) {
      group->Disable();
    }
  } else if (code == kTypePopups[0] || code == kTypePopups[1] || code == kTypePopups[2] || code == kTypePopups[3]) {
    // A type popup selects which type's values are shown and edited; the galaxy itself does not
    // change, so nothing is rebuilt.
    UpdateControlsFromValueList(fConfig);
    rebuild = Rebuild::kNever;
  } else if (code == kPanelPopup) {
    // There are six panels; the last two belong to no set, which is why the box for drawing every
    // type is hidden there.
    fPanel = static_cast<SInt8>(std::clamp<SInt32>(pane != nullptr ? pane->GetValue() : 1, 1, 6));
    if (LPane* box = FindPaneByID(kDrawEveryType)) {
      if (fPanel > kSetCount)
        box->Hide();
      else
        box->Show();
    }
    UpdateControlsFromValueList(fConfig);
    SetPanel(fPanel);
  } else if (code == kGalaxyTypePopup) {
    // Turned off on the old list now, because fConfig points at another list by the time the end
    // of this method clears the flag.
    fConfig->fRecording = false;
    const SInt32 item = pane != nullptr ? pane->GetValue() : fGalaxyType + kGalaxyTypeItemOffset;
    fGalaxyType = static_cast<SInt8>(
        std::clamp<SInt32>(item - kGalaxyTypeItemOffset, kFirstGalaxyType, kLastGalaxyType));
    // The type comes first, then its parameter set, then the configuration: TakeConfiguration uses
    // both to find or load the list.
    fParameterSet = ParameterSetOf(fGalaxyType);
    TakeConfiguration();
    GotoCurrentGalaxyType();
    rebuild = Rebuild::kNever;
  } else if (code == kAutoRebuild) {
    fAutoRebuild = pane != nullptr && pane->GetValue() == 1;
    if (LPane* button = FindPaneByID(kRebuildButton)) {
      if (fAutoRebuild)
        button->Disable();
      else
        button->Enable();
    }
    // Edits made while the setting was off are waiting in the list, so switching it on rebuilds at
    // once.
    if (fAutoRebuild) rebuild = Rebuild::kForced;
  } else if (code == kRebuildButton) {
    // The button rebuilds everything, since the list does not say which edits have piled up since
    // the last rebuild.
    fRebuildOptions = LStr255("all,realloc");
    rebuild = Rebuild::kForced;
  } else if (code == kLoadButton) {
    // Must happen before loading, which replaces the list this pointer refers to.
    fConfig->fRecording = false;
    gGDI.SetThemeCursor(kThemeWatchCursor);
    LoadCurrentParticleSystem();
    gGDI.SetThemeCursor(kThemeArrowCursor);
    // Loading replaced the system's list.
    fConfig = TParticleSystem::MapEntry(fGalaxyType).fConfiguration.get();
    if (fConfig != nullptr) UpdateControlsFromValueList(fConfig);
    rebuild = Rebuild::kNever;
  } else if (code == kSaveButton) {
    fConfig->fRecording = false;
    gGDI.SetThemeCursor(kThemeWatchCursor);
    SaveCurrentParticleSystem();
    gGDI.SetThemeCursor(kThemeArrowCursor);
    rebuild = Rebuild::kNever;
  } else {
    rebuild = Rebuild::kNever;
  }

  // Loading or changing the galaxy type can leave no list, hence the test.
  if (fConfig != nullptr) fConfig->fRecording = false;
  if (TScene::GetActiveScene() == nullptr || rebuild == Rebuild::kNever) return;
  // An ordinary edit rebuilds only with auto-rebuild on and no drag in progress; otherwise the new
  // value waits in the list for the button. A forced rebuild ignores both conditions.
  if (rebuild == Rebuild::kForced || (autoRebuild && !dragging)) RebuildCurrentParticleSystem();
}
