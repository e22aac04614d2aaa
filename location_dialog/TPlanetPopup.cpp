/*
 * Builds one ordered list of bodies with a matching list of menu texts, and lets popups show,
 * extend and read it. InitializePopup must run first; UseSharedMenu then copies the texts into a
 * popup, and SelectPlanet and GetSelectedPlanet translate between a body and its item number.
 * Entry i of either list belongs to menu item i + 1, so the two have to grow together.
 */
#include "location_dialog/TPlanetPopup.h"

#include <algorithm>

#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetSemiMajorComparator.h"

std::vector<TFamilyObject*>* TPlanetPopup::sSunPlanetsMoonsList = nullptr;
std::vector<LStr255>* TPlanetPopup::sSunPlanetsMoonsMenu = nullptr;

namespace {

constexpr PlanetType kPlanetTypeSun = 7, kPlanetTypePlanet = 1, kPlanetTypeDwarf = 9, kPlanetTypeMoon = 3;

bool Listed(const TStaticPlanet* body) {
  // A node that fails the cast in InitializePopup arrives here as null and is turned away.
  if (body == nullptr || body->fMarkedForDeletion) return false;
  const PlanetType type = body->GetPlanetType();
  return type == kPlanetTypeSun || type == kPlanetTypePlanet || type == kPlanetTypeDwarf ||
         (type == kPlanetTypeMoon && body->IsPrimaryMoon());
}

LStr255 MenuText(const TStaticPlanet* body, bool indentMoons) {
  Str255 name;
  body->GetTranslatedName(name);
  LStr255 text;
  if (indentMoons && body->GetParentID() > 1) text = LStr255("    ");
  text += LStr255(static_cast<ConstStringPtr>(name));
  return text;
}

}  // namespace

TPlanetPopup::TPlanetPopup(LStream* stream) : LPopupButton(stream) {}

TPlanetPopup::~TPlanetPopup() = default;

void TPlanetPopup::InitializePopup() {
  if (sSunPlanetsMoonsList == nullptr) sSunPlanetsMoonsList = new std::vector<TFamilyObject*>;
  if (sSunPlanetsMoonsMenu == nullptr) sSunPlanetsMoonsMenu = new std::vector<LStr255>;
  // The vectors are emptied rather than replaced, because popups keep a pointer to the list in
  // fPlanetList.
  sSunPlanetsMoonsList->clear();
  sSunPlanetsMoonsMenu->clear();
  TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
  if (root == nullptr) return;
  std::vector<TFamilyObject*> all;
  root->AddFamilyToList(all);
  std::vector<TStaticPlanet*> kept;
  for (TFamilyObject* node : all)
    if (auto* body = dynamic_cast<TStaticPlanet*>(node); Listed(body)) kept.push_back(body);
  const TPlanetSemiMajorComparator& order = TPlanetSemiMajorComparator::sPlanetSemiMajorComparator;
  // The comparator takes the addresses of the two pointers with their sizes, in the manner of
  // qsort; bodies it ranks equal keep their tree order.
  std::stable_sort(kept.begin(), kept.end(), [&](TStaticPlanet* a, TStaticPlanet* b) {
    return order.Compare(&a, &b, sizeof a, sizeof b) < 0;
  });
  for (TStaticPlanet* body : kept) {
    sSunPlanetsMoonsList->push_back(body);
    sSunPlanetsMoonsMenu->push_back(MenuText(body, true));
  }
}

void TPlanetPopup::UseSharedMenu() {
  fPlanetList = sSunPlanetsMoonsList;
  DeleteAllMenuItems();
  if (sSunPlanetsMoonsMenu == nullptr) return;
  for (const LStr255& text : *sSunPlanetsMoonsMenu) AppendMenu(text);
}

void TPlanetPopup::SelectPlanet(PlanetID id) {
  if (fPlanetList == nullptr) return;
  SInt32 n = 1;
  for (TFamilyObject* body : *fPlanetList) {
    if (body != nullptr && body->GetPlanetID() == id) break;
    ++n;
  }
  // The loop leaves n one past the end when nothing matched: with 12 bodies n is 13, which is also
  // the item number of a body appended below.
  if (n > SInt32(fPlanetList->size())) {
    TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
    auto* body = root != nullptr ? dynamic_cast<TStaticPlanet*>(root->Find(id)) : nullptr;
    if (body == nullptr) {
      SetValue(n);  // kept to the menu's range; no body is listed for it
      return;
    }
    fPlanetList->push_back(body);
    // An appended body gets no indent, as it stands at the end and not under its planet.
    if (fPlanetList == sSunPlanetsMoonsList && sSunPlanetsMoonsMenu != nullptr)
      sSunPlanetsMoonsMenu->push_back(MenuText(body, false));
  }
  // The shared list may have grown through another popup since this one was filled.
  if (fPlanetList == sSunPlanetsMoonsList && sSunPlanetsMoonsMenu != nullptr)
    while (CountMenuItems() < SInt16(sSunPlanetsMoonsMenu->size()))
      AppendMenu((*sSunPlanetsMoonsMenu)[CountMenuItems()]);
  // Set last, once the item exists in this popup's menu.
  SetValue(n);
}

TFamilyObject* TPlanetPopup::GetSelectedPlanet() const {
  const SInt32 n = GetValue();
  if (fPlanetList == nullptr || n < 1 || n > SInt32(fPlanetList->size())) return nullptr;
  return (*fPlanetList)[n - 1];
}
