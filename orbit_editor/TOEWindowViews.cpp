// The orbit editor's private views: the body in its system (the parent's neighbourhood, or
// the inner solar system for a body of the Sun) and the body close up, each with a chosen
// set of orbits drawn in the neutral colour and the body's own in its colour.

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "orbit_editor/TOEWindow.h"
#include "panels/toolbar/TElevationIcon.h"
#include "scene/TScene.h"

namespace {

constexpr PlanetID kMercuryID = 2, kJupiterID = 9;
constexpr double kSystemViewElevation = 5235925473.1;       // metres, 0.035 AU
constexpr double kHighestAroundParent = 29919574132000.0;   // metres, 200 AU
constexpr double kHighestAroundNothing = 1495978706600.0;   // metres, 10 AU

// The planets' switches (keys of string list 10105) set for the body close up: its surface
// guides, grid and its labels, meridian, equator and pole sticks, Earth's atmosphere edge and
// the penumbral cones on; location markers, feature outlines and the umbral cones off.
struct PlanetSwitch {
  SInt16 key;
  bool on;
};
constexpr PlanetSwitch kCloseupPlanetSwitches[] = {{3, true},  {4, true},  {5, true},   {6, true},
                                                   {7, true},  {8, true},  {42, true},  {44, true},
                                                   {36, false}, {40, false}, {43, false}};

template <class F>
void ForEachBody(TFamilyObject* body, F&& f) {
  auto* planet = dynamic_cast<TDynamicPlanet*>(body);
  if (planet != nullptr) f(planet);
  if (body == nullptr) return;
  for (TFamilyObject* child : body->GetChildren()) ForEachBody(child, f);
}

}  // namespace

void TOEWindow::TurnOnNiceSetOfOrbits() {
  if (fSituation == nullptr || fDynamicPlanet == nullptr) return;
  TDynamicPlanet* sun = fSituation->FindPlanet(kSunID);
  ForEachBody(sun, [](TDynamicPlanet* planet) { planet->fOrbitEditorContext = true; });
  fDynamicPlanet->fOrbitEditorContext = false;
  if (TDynamicPlanet* parent = fDynamicPlanet->GetParentPlanet()) {
    if (parent->GetPlanetID() == kSunID) {
      parent->SetOrbitImmediate(false, true, kAnyPlanetType);
      for (PlanetID id : {kMercuryID, kEarthID, kJupiterID})
        if (TDynamicPlanet* planet = fSituation->FindPlanet(id)) planet->SetOrbitImmediate(true, false, kAnyPlanetType);
    } else {
      parent->SetOrbitImmediate(true, true, kAnyPlanetType);
      parent->SetOrbitImmediate(false, false, kAnyPlanetType);
    }
  }
  fDynamicPlanet->SetOrbitImmediate(true, false, kAnyPlanetType);
}

void TOEWindow::MoveToLocation(TPlanetLocation* location) {
  if (location == nullptr || fSituation == nullptr) return;
  // The situation takes a reference of its own; the window keeps its one.
  location->Retain();
  fSituation->SetLocation(location, false, false);
  // The views look along the ecliptic.
  if (TLocalizer* localizer = fSituation->GetLocalizer()) localizer->SetOrientation(cmd_OrientEcliptic);
}

void TOEWindow::SetElevationLimits(double low, double high) {
  for (PaneIDT id : {TElevationIcon::kUpPaneID, TElevationIcon::kDownPaneID})
    if (auto* icon = dynamic_cast<TElevationIcon*>(FindPaneByID(id))) icon->SetElevationLimits(low, high);
}

void TOEWindow::SetCloseupPlanetOptions() {
  TLayer* layer = fSituation != nullptr ? fSituation->GetPlanetLayer() : nullptr;
  auto* options = layer != nullptr ? dynamic_cast<TPlanetOptions*>(layer->GetOptions()) : nullptr;
  if (options == nullptr) return;
  TValueList switches(1, 1);
  LStr255 key;
  for (const PlanetSwitch& s : kCloseupPlanetSwitches)
    switches.SetBoolean(options->CreateLabel(kPlanetKeyStrings, s.key, key), s.on, 0);
  options->ReadFromValueList(&switches);
}

void TOEWindow::ResetToCloseupView() {
  if (fDynamicPlanet == nullptr || fScene == nullptr) return;
  TurnOnNiceSetOfOrbits();
  fDynamicPlanet->SetOrbitImmediate(false, false, kAnyPlanetType);
  MoveToLocation(fCloseupLocation);
  SetCloseupPlanetOptions();
  fScene->SetFieldOfView(-1.0, -1.0);
  fScene->SetLocked(new TPlanetSelection(fDynamicPlanet->GetPlanetID()), kZoomStateKeep, 0, false);
  fSituation->SetSelected(nullptr);
  const double radius = fDynamicPlanet->GetRadius() * kMetresPerAU;
  SetElevationLimits(radius, 20.0 * radius);
  RedrawScene();
}

void TOEWindow::ResetToSystemView() {
  if (fDynamicPlanet == nullptr || fScene == nullptr) return;
  TurnOnNiceSetOfOrbits();
  MoveToLocation(fOverviewLocation);
  fScene->SetFieldOfView(-1.0, -1.0);
  double radius = 0.0, highest = 0.0;
  const TPlanetSelection edited(fDynamicPlanet->GetPlanetID());
  if (TDynamicPlanet* parent = fDynamicPlanet->GetParentPlanet()) {
    fScene->SetLocked(new TPlanetSelection(parent->GetPlanetID()), kZoomStateKeep, 0, false);
    fSituation->SetSelected(const_cast<TPlanetSelection*>(&edited));
    radius = parent->GetRadius() * kMetresPerAU;
    highest = kHighestAroundParent;
  } else {
    fScene->SetLocked(new TPlanetSelection(fDynamicPlanet->GetPlanetID()), kZoomStateKeep, 0, false);
    fSituation->SetSelected(const_cast<TPlanetSelection*>(&edited));
    if (fOverviewLocation != nullptr) fOverviewLocation->SetElevation(kSystemViewElevation, 0);
    radius = fDynamicPlanet->GetRadius() * kMetresPerAU;
    highest = kHighestAroundNothing;
  }
  SetElevationLimits(radius, highest);
  RedrawScene();
}
