/*
 * Connects the orbit editor to the code around it: the window and its four editor pages are
 * registered under their class IDs, and two function pointers in TPlanetSelection are pointed at
 * the window's static entry points.
 */
#include "orbit_editor/URegistrarOrbitEditor.h"

#include "framework/URegistrar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "orbit_editor/TAMSATEditor.h"
#include "orbit_editor/TAsteroidEditor.h"
#include "orbit_editor/TCometEditor.h"
#include "orbit_editor/TNASA2LineEditor.h"
#include "orbit_editor/TOEWindow.h"

void URegistrarOrbitEditor::RegisterOrbitEditorClasses() {
  URegistrar::RegisterClass<TOEWindow>(TOEWindow::class_ID);
  URegistrar::RegisterClass<TCometEditor>(TCometEditor::class_ID);
  URegistrar::RegisterClass<TAsteroidEditor>(TAsteroidEditor::class_ID);
  URegistrar::RegisterClass<TAMSATEditor>(TAMSATEditor::class_ID);
  URegistrar::RegisterClass<TNASA2LineEditor>(TNASA2LineEditor::class_ID);
}

// The hooks are static members, so one assignment serves every selection until another replaces
// it. Neither lambda captures anything, so no window has to exist when they are installed.
void URegistrarOrbitEditor::InstallCommandHooks() {
  TPlanetSelection::sEditOrbit = [](PlanetID planetID) { TOEWindow::ShowEditPlanet(planetID); };
  TPlanetSelection::sAddPlanet = [](PlanetID parentID, PlanetType kind, const LStr255& name) {
    TOEWindow::ShowAddPlanet(parentID, kind, name);
  };
}
