#pragma once
// The sky of the orbit editor's tests, as the program puts it together from the built data
// folder: the planets, an observer at Greenwich, a sky view of that situation with its
// document (the user's sky), and the editor's classes and the body commands that open it.
// The save question's sheet is answered by the test. Skips a test while the data folder is
// not built.

#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/planets/PlanetsDataFolder.h"

class LEditText;
class TCorvantisDoc;
class TDynamicPlanet;
class TOEWindow;
class TCompletionObject;

namespace orbiteditortest {

class OrbitEditorSky : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  ~OrbitEditorSky() override;

  // A new body of the kind under the parent, through the body's own add command (the Sun's
  // Add Comet and Add Asteroid, a body's add-child item); the editor it opened.
  TOEWindow* AddThroughCommand(PlanetID parent, long command);
  // The editor of an existing body, through its Edit Orbit command.
  TOEWindow* EditThroughCommand(PlanetID planetID);
  static int CountEditors();

  // What the user does in the window and its pages.
  static void MoveSlider(LView* view, PaneIDT slider, double value);
  static double SliderValue(LView* view, PaneIDT slider);
  static void Type(LView* view, PaneIDT field, const std::string& text);
  static std::string Text(LView* view, PaneIDT pane);
  static void Choose(LView* view, PaneIDT popup, SInt32 item);
  static void Click(LView* view, PaneIDT button);

  // The body as the user's sky computes it.
  TDynamicPlanet* UserBody(PlanetID planetID);

  // The save question: its texts, and the completion the answer goes to.
 public:
  static inline int sQuestions = 0;
  static inline std::string sLastQuestion;
  static inline TCompletionObject* sPendingAnswer = nullptr;
  // Answers the pending question as its button would ('ok  ', 'not!', 'othr').
  static void Answer(SInt32 answer);

 protected:
  static constexpr double kDegrees = 0.017453292519943295;
  static constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT

  bool fReady = false;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  std::unique_ptr<TCorvantisDoc> fDocument;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

}  // namespace orbiteditortest
