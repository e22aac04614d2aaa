#pragma once
// The sky of the location dialog's tests, as the program puts it together from the built data
// folder: the planets, an observer at Greenwich at 2025-01-01 0h UT whose home is Greenwich
// too, a sky view of that situation, and the dialog's classes and command registered. Skips a
// test while the data folder is not built.

#include <memory>
#include <string>

#include "tests/scene/SceneTestFixture.h"
#include "tests/support/planets/PlanetsDataFolder.h"

class LEditText;
class TLocationDialog;
class TPlanetLocation;
class TCorvantisDoc;
class TScene;
class TSituation;

namespace locationdialogtest {

class LocationDialogSky : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  ~LocationDialogSky() override;

  // The dialog the situation's command 4002 opened; null when none is open.
  static TLocationDialog* OpenDialog();
  // Types into a field of the dialog as the user would (the text, then its change message).
  static void Type(TLocationDialog* dialog, PaneIDT field, const std::string& text);
  static std::string Text(TLocationDialog* dialog, PaneIDT pane);
  static void Click(TLocationDialog* dialog, PaneIDT button);
  // Chooses a popup's item as the user would (the value broadcasts).
  static void Choose(TLocationDialog* dialog, PaneIDT popup, SInt32 value);
  TPlanetLocation* Observer();
  // Ends the animated trip that OK starts: the observer stands at its goal.
  void ArriveAtOnce();

  static constexpr double kDegrees = 0.017453292519943295;
  static constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT

  bool fReady = false;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  // The situation's document, which keeps its undoable steps.
  std::unique_ptr<TCorvantisDoc> fDocument;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

}  // namespace locationdialogtest
