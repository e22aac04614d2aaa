// The shadow cones of a body and the Earth's and the Moon's eclipse targets.

#include <epoxy/gl.h>

#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TShadowConeDrawer.h"
#include "render/TOpenGLDrawer.h"

namespace {

// Renders a planet's penumbral and umbral cones, then, for the Earth or the Moon, draws eclipse
// targets on the other of the two. Both passes share one colour and the two cone drawers held by
// the planet; a delegate that is null or of another type casts to null, and its cone is skipped.
// The targets do not depend on the planet's own cone switch.
TShadowConeDrawer* Cone(TPlanetDelegate* helper) { return dynamic_cast<TShadowConeDrawer*>(helper); }

}  // namespace

void TPlanetDrawer::DrawCones(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  if (planet.GetPlanetID() == kSunID) return;
  TOpenGLDrawer* drawer = context.GetDrawer();
  if (drawer == nullptr) return;
  if (planet.fDrawScene != &scene) planet.SetUpDraw(&scene);
  TShadowConeDrawer* umbra = Cone(planet.fUmbralConeDrawer);
  TShadowConeDrawer* penumbra = Cone(planet.fPenumbralConeDrawer);
  const RGBColor rgb = context.GetShadowConeColour();
  const TOpenGLColour colour(&rgb);

  // Cones that are switched off still draw until their fade level falls to zero.
  if (planet.fShadowCones.GetBoolean() || planet.fShadowCones.GetFadeLevel() > 0.0) {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
    glShadeModel(GL_SMOOTH);
    if (context.GetPenumbralCones() && penumbra != nullptr) {
      penumbra->fColour = colour;
      penumbra->Render();
    }
    if (context.GetUmbralCones() && umbra != nullptr) {
      umbra->fColour = colour;
      umbra->Render();
    }
  }

  const PlanetID id = planet.GetPlanetID();
  if (!context.GetEclipseTargets() || (id != kEarthID && id != kMoonID)) return;
  TPlanetSituation* situation = planet.GetPlanetSituation();
  TDynamicPlanet* root = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  // The Earth is searched for from the root planet, so without a situation or root the Moon gets
  // no targets.
  TDynamicPlanet* earth = id == kEarthID ? &planet : (root != nullptr ? root->FindPlanet(kEarthID) : nullptr);
  TDynamicPlanet* moon = id == kMoonID ? &planet : planet.FindPlanet(kMoonID);
  if (earth == nullptr || moon == nullptr) return;
  // From the Earth: a towards the Sun, v towards the Moon.
  const TCartesian a = -earth->fSunPlanetVector;
  // Earth to Sun plus Sun to Moon gives Earth to Moon.
  const TCartesian v = a + moon->fSunPlanetVector;
  const double theta = TCartesian::AngleBetweenPoints2(a, v);
  const double L = v.GetLength();
  const bool nightSide = theta >= M_PI / 2.0;
  // Only the body whose shadow points at the other goes on: near full Moon theta is about 180
  // degrees and the Earth passes, near new Moon it is about 0 and the Moon passes.
  if (id == kEarthID ? !nightSide : theta > M_PI / 2.0) return;
  TDynamicPlanet* target = id == kEarthID ? moon : earth;
  if (target->fDrawScene != &scene) target->SetUpDraw(&scene);
  for (TShadowConeDrawer* cone : {umbra, penumbra}) {
    if (cone == nullptr) continue;
    cone->fColour = colour;
    cone->fGLDrawer = drawer;
    cone->DrawTarget(L, target);
  }
}
