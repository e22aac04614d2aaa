/*
 * Represents a picked constellation or asterism by a number and two names, from which the
 * constructor looks up the asterism through the shared data interface. Naming, centring, framing
 * and drawing then work from that pointer and fall back on the number, a default or no action when
 * it is null. Writing stores the number and the names but not the pointer, and reading passes them
 * through the constructor again, so a restored selection repeats the same lookup. The data
 * interface and the asterism are borrowed and have to outlive the selection's use of them.
 */
#include "layers/constellations/TConstellationSelection.h"

#include <algorithm>

#include "document/TSituation.h"
#include "document/TDocumentSceneServices.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TAsterism.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"

namespace {

// Fields of string list 10107 a constellation selection writes after the base ones.
constexpr SInt16 kConstellationField = 3;
constexpr SInt16 kGroupNameField = 32;
constexpr SInt16 kAsterismNameField = 33;
// String list 10056: the genitives of the 88 Latin names (the two parts of Serpens share one).
constexpr SInt16 kPossessiveStrings = 10056;
// The framing field: 1.4 times the figure's diameter, 10 to 100 degrees.
constexpr double kFieldMargin = 1.4;
// Both limits are in radians: 0.1745 is 10 degrees and 1.7453 is 100 degrees.
constexpr double kSmallestField = 0.17453292519943295;
constexpr double kLargestField = 1.7453292519943295;

// Registers Read under the class identifier during static initialisation. The comma expression
// discards the result of the call and yields true, which gives the constant something to hold.
const bool kRegistered =
    (TSelection::RegisterClass(kConstellationSelectionClassID, &TConstellationSelection::Read), true);

}  // namespace

// The asterism argument is ignored. InitSelf reads both names, so they have to be set in the
// initialiser list before it runs.
TConstellationSelection::TConstellationSelection(Constellation c, TAsterism*, LStr255 const& groupName,
                                                 LStr255 const& asterismName)
    : fConstellation(c), fGroupName(groupName), fAsterismName(asterismName) {
  (void)kRegistered;
  InitSelf();
}

// Copies the pointers as they are, without a new lookup; original and copy refer to the same
// asterism.
TConstellationSelection::TConstellationSelection(TConstellationSelection const& other) = default;

TConstellationSelection::~TConstellationSelection() = default;

void TConstellationSelection::InitSelf() {
  // The selection belongs to the constellation layer: clicks, the contextual menu and the
  // stored forms find it by that layer; it is drawn among the labels after the handler's own
  // order (6000), no earlier than 9500; no picture of one's own can be laid on a constellation.
  fIconID = SInt16(kKind);
  SetLayerID(kLayerID);
  fLabelPrecedence = std::max<SInt32>(TConstellationLH::kDrawingOrder, kMinimumDrawingOrder);
  fAllowsAddImage = 0;
  // Cleared before the lookup, so that a missing interface, an empty name or an unknown group
  // leaves null. Null is a valid state that the other methods test for.
  fAsterism = nullptr;
  fDataInterface = TConstellationDI::sOnlyInstance;
  if (fDataInterface == nullptr || fGroupName.Length() == 0 || fAsterismName.Length() == 0) return;
  if (TAsterismGroup* group = fDataInterface->GetAsterismGroup(fGroupName))
    fAsterism = group->GetAsterism(fAsterismName);
}

// Compares asterism pointers, not names; this works because both sides obtained theirs from the
// shared data interface. A null argument or a selection of another class fails the cast and gives
// false.
bool TConstellationSelection::AreEqual(const TSelection* other) const {
  auto const* that = dynamic_cast<TConstellationSelection const*>(other);
  return that != nullptr && that->fConstellation == fConstellation && that->fAsterism == fAsterism;
}

// A name supplied by the base class wins, then the asterism's, then the constellation's. The range
// test keeps the number for no constellation away from the data interface, and the name then stays
// empty.
void TConstellationSelection::GetName(LStr255& out, const TSituation* situation) const {
  TSelection::GetName(out, situation);
  if (out.Length() > 0) return;
  if (fAsterism != nullptr) {
    fAsterism->GetTranslatedName(out);
    return;
  }
  unsigned char name[256];
  if (fConstellation < kConstellationCount && fDataInterface != nullptr) {
    fDataInterface->GetTranslatedName(fConstellation, name);
    out = LStr255(name);
  }
}

void TConstellationSelection::GetEnglishName(LStr255& out) const {
  out = LStr255();
  if (fAsterism != nullptr) {
    fAsterism->GetEnglishName(out);
    return;
  }
  unsigned char name[256];
  if (fConstellation < kConstellationCount && fDataInterface != nullptr) {
    fDataInterface->GetEnglishName(fConstellation, name);
    out = LStr255(name);
  }
}

void TConstellationSelection::GetTranslatedCommonName(LStr255& out) const {
  out = LStr255();
  if (fAsterism != nullptr) {
    fAsterism->GetTranslatedCommonName(out);
    return;
  }
  unsigned char name[256];
  if (fConstellation < kConstellationCount && fDataInterface != nullptr) {
    fDataInterface->GetTranslatedCommonName(fConstellation, name);
    out = LStr255(name);
  }
}

// String items count from 1 and constellations from 0, so number 74 takes item 75. Numbers 75 and
// 76 both take item 76, after which number and item agree: 77 takes item 77.
void TConstellationSelection::GetPossessiveName(LStr255& out) const {
  out = LStr255();
  if (fConstellation >= kConstellationCount) return;
  // The two parts of Serpens (75 and 76) share item 76.
  out = LStr255(kPossessiveStrings, SInt16(fConstellation <= 75 ? fConstellation + 1 : fConstellation));
}

// Constellation 5 gives 0x43530005, the letters C and S above the number. Otherwise each character
// is shifted by its position and added: "AB" gives (65 << 1) + (66 << 2) = 394. The shift stops at
// 12, since a long name would otherwise reach shifts of 32 bits and more, which are undefined.
// Different names can share a key.
UInt32 TConstellationSelection::GetKey() const {
  if (fConstellation != kNoConstellation) return (UInt32('C') << 24) | (UInt32('S') << 16) | fConstellation;
  UInt32 key = 0;
  for (UInt8 i = 1; i <= fAsterismName.Length(); ++i)
    key += UInt32(fAsterismName.ConstTextPtr()[i - 1]) << std::min<UInt32>(i, 12);
  return key;
}

OSType TConstellationSelection::GetObjectTypeID() const { return fConstellation == kNoConstellation ? 'CAxx' : 'CCxx'; }

// The fallback is a unit vector, so the overload below can return true with or without an
// asterism.
void TConstellationSelection::GetCentreFloat(TCartesian& out) const {
  out = fAsterism != nullptr ? fAsterism->GetCentre() : TCartesian(0.0, 0.0, 1.0);
}

bool TConstellationSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  GetCentreFloat(out);
  return true;
}

// Without an asterism, or on a spherical screen, width and height keep the caller's values. A size
// of 0.2 gives 2 * 0.2 * 1.4 = 0.56 radians, about 32 degrees; a size of 0.05 gives 0.14, which is
// raised to the 10 degree limit.
void TConstellationSelection::GetBestFieldOfView(TScene*, double& width, double& height) const {
  const TProduct* product = TProduct::GetProduct(false);
  if (fAsterism == nullptr || (product != nullptr && product->HasSphericalScreen())) return;
  width = height = std::clamp(2.0 * fAsterism->GetSize() * kFieldMargin, kSmallestField, kLargestField);
}

void TConstellationSelection::AddSelectionToNameList(TScene* scene, const RGBColor*) {
  if (scene == nullptr || fDataInterface == nullptr) return;
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  auto* layer = situation != nullptr ? dynamic_cast<TConstellationLayer*>(situation->FindLayer(kLayerID)) : nullptr;
  if (layer == nullptr) return;
  TConstellationOptions const& o = *layer->GetConstellationOptions();
  LStr255 name;
  // The qualified call passes over this class's own GetName, so the label text is only what the
  // base class supplies.
  TSelection::GetName(name, situation);
  const double fade = GetFadingBoolean().GetFadeLevel();
  // One fade level drives all the parts, and a part that is switched off gets 0. The viewer
  // parameters are updated ahead of the drawing call, and only when the figure is to be seen.
  const double figureFade = o.fAutoStickFigures.GetBoolean() ? fade : 0.0;
  if (figureFade > 0.0) layer->UpdateViewerParameters();
  // The figure stands in for a missing illustration.
  fDataInterface->DrawConstellation(scene, layer, fConstellation, fAsterism, figureFade,
                                    o.fAutoBoundaries.GetBoolean() ? fade : 0.0,
                                    o.fAutoIllustrations.GetBoolean() ? fade : 0.0, true);
  if (o.fAutoLabels.GetBoolean() && fAsterism != nullptr && fade > 0.0)
    fAsterism->DrawLabel(scene, layer, name, fade);
}

// The key string is a buffer that CreateLabel fills anew for each field, with the number telling
// several selections in one list apart. Read builds its keys the same way, so the two methods must
// change together.
void TConstellationSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kConstellationField, key, number), SInt32(fConstellation), 0);
  list->Set(CreateLabel(kSelectionKeyStrings, kGroupNameField, key, number), fGroupName, 0);
  list->Set(CreateLabel(kSelectionKeyStrings, kAsterismNameField, key, number), fAsterismName, 0);
}

TSelection* TConstellationSelection::Read(const TValueList& list, long number) {
  LStr255 key;
  SInt32 c = 0;
  list.GetInt32(CreateLabel(kSelectionKeyStrings, kConstellationField, key, number), c);
  LStr255 groupName;
  LStr255 asterismName;
  const bool haveGroup = list.Get(CreateLabel(kSelectionKeyStrings, kGroupNameField, key, number), groupName);
  const bool haveAsterism = list.Get(CreateLabel(kSelectionKeyStrings, kAsterismNameField, key, number), asterismName);
  // A stored number outside 0 to 255, such as -1 or 300, becomes no constellation before the cast.
  const auto constellation = Constellation(c >= 0 && c < 256 ? c : kNoConstellation);
  // If either name is missing, both are requested from the number. This has to come before the
  // constructor, which looks up the asterism at once.
  if ((!haveGroup || !haveAsterism) && TConstellationDI::sOnlyInstance != nullptr)
    TConstellationDI::sOnlyInstance->ConstellationToGroupAndName(constellation, groupName, asterismName);
  auto* selection = new TConstellationSelection(constellation, nullptr, groupName, asterismName);
  selection->ReadBaseFromValueList(list, number);
  // Lists stored before the selection named its layer carry layer 0.
  selection->SetLayerID(kLayerID);
  return selection;
}
