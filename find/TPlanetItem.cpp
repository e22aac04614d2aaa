#include "find/TPlanetItem.h"

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "ui/browser/TDataBrowser.h"

TPlanetItem::TPlanetItem(TPlanetSelection* body, bool withChildren, bool orbitCheckbox, PlanetType type, bool flag)
    : TSelectionItem(body, true, flag ? 1 : 0),
      fWithChildren(withChildren),
      fOrbitCheckbox(orbitCheckbox),
      fPlanetType(type) {}

int TPlanetItem::AddChildren() {
  TDataBrowser* browser = GetDataBrowser();
  TSituation* situation = GetSituation();
  auto* selection = dynamic_cast<TPlanetSelection*>(GetSelection());
  if (!fWithChildren || browser == nullptr || situation == nullptr || selection == nullptr) return 0;
  TDynamicPlanet* body = selection->GetPlanet(situation);
  if (body == nullptr) return 0;
  int added = 0;
  for (TFamilyObject* member : body->GetChildren()) {
    auto* child = dynamic_cast<TDynamicPlanet*>(member);
    if (child == nullptr) continue;
    TStaticPlanet* record = child->GetStaticPlanet();
    const PlanetType type = record != nullptr ? record->GetPlanetType() : kNoPlanetType;
    auto* row = new TPlanetItem(new TPlanetSelection(child->GetPlanetID()), true, fOrbitCheckbox, type, true);
    browser->InsertItem(row, this);
    added += 1 + row->AddChildren();
  }
  return added;
}
