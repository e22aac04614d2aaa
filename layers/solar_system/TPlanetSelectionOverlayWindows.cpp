// The body's commands that open the windows of its overlays: the distance spheres, and the
// location markers with the surface-feature outlines. The windows' panes lie above the sky
// view; their library binds them through the selection's binders.

#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "selection/TSelectionSceneHost.h"

namespace {

constexpr ResIDT kDistanceSpheresWindow = 938;

// The window's title with its placeholder "@1" replaced by the body's name.
void TitleWindow(LWindow* window, TPlanetSelection& selection, TSituation* situation) {
  LStr255 name;
  selection.GetName(name, situation);
  Str255 descriptor{};
  // The title is built from the window's present text, so this works once for each new window;
  // afterwards the placeholder is gone.
  window->GetDescriptor(descriptor);
  LStr255 title(descriptor);
  title.ReplaceArg(1, name);
  window->SetDescriptor(static_cast<ConstStringPtr>(title));
}

}  // namespace

// Both binders are null until they are set from outside. A window still opens and shows its title
// without one, but its panes are not bound to the scene.
TPlanetSelection::WindowBinder TPlanetSelection::sBindDistanceSpheresWindow = nullptr;
TPlanetSelection::WindowBinder TPlanetSelection::sBindLocationMarkersWindow = nullptr;

// The cities must be loaded before the list is tested, or a list not yet read would count as
// empty. As BuildContextualPopup asks this too, opening the menu can trigger the loading.
bool TPlanetSelection::AllowsLocationMarkers(TScene* scene) {
  if (scene == nullptr) return false;
  TStaticPlanet* body = GetStaticPlanet(TDocumentSceneServices::Get().GetSituationOfScene(scene));
  TCityList* cities = body != nullptr ? body->GetCityList() : nullptr;
  if (cities == nullptr) return false;
  cities->LoadIfNeeded();
  return !cities->GetCities().empty();
}

void TPlanetSelection::DoDistanceSpheresDialog(TScene* scene) {
  if (scene == nullptr) return;
  LWindow* window = LWindow::CreateLWindow(kDistanceSpheresWindow, LCommander::sTopCommander);
  if (window == nullptr) return;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  // The window is created under the top commander and then moved below the scene's window, if
  // there is one, so that commands it does not handle pass up to that scene.
  if (LWindow* sceneWindow = TDocumentSceneServices::Get().GetSceneWindow(scene)) window->SetSuperCommander(sceneWindow);
  TitleWindow(window, *this, situation);
  // Title and binding come before Show, so the window first appears with its contents in place.
  if (sBindDistanceSpheresWindow != nullptr) sBindDistanceSpheresWindow(window, scene, this, GetPlanet(situation));
  window->Show();
}

void TPlanetSelection::DoLocationMarkersDialog(TScene* scene) {
  const TProduct* edition = TProduct::GetProduct(true);
  // The conditions are tested again here because the command may arrive by a way other than the
  // menu. The edition also supplies the ID of the window.
  if (scene == nullptr || edition == nullptr || !AllowsLocationMarkers(scene)) return;
  LWindow* window = LWindow::CreateLWindow(edition->GetLocationMarkersDialogID(), LCommander::sTopCommander);
  if (window == nullptr) return;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  if (LWindow* sceneWindow = TDocumentSceneServices::Get().GetSceneWindow(scene)) window->SetSuperCommander(sceneWindow);
  TitleWindow(window, *this, situation);
  if (sBindLocationMarkersWindow != nullptr) sBindLocationMarkersWindow(window, scene, this, GetPlanet(situation));
  window->Show();
}
