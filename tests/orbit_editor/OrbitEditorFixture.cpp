/*
 * Builds a complete sky on top of SceneTest and works the orbit editor as its user would. SetUp
 * installs the built planets, registers the pane classes and puts RecordSheet in place of the
 * question sheet; the helpers then open editors through selection commands and reach their panes
 * by ID. A question asked while a window closes is parked in the static fields until Answer hands
 * the choice to the stored completion. TearDown also runs after a skipped SetUp, so it undoes the
 * planet installation under fReady alone.
 */
#include "tests/orbit_editor/OrbitEditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/TCompletionObject.h"
#include "foundation/files/UAskUser.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/URegistrar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "orbit_editor/TOEWindow.h"
#include "orbit_editor/URegistrarOrbitEditor.h"
#include "panels/toolbar/URegistrarToolbar.h"
#include "panels/toolbar/URegistrarToolbarViews.h"
#include "panels/toolbar/URegistrarZoomControls.h"
#include "render/LWindow.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneRenderServices.h"
#include "side_panels/URegistrarPanelsDivider.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TNeoSlider.h"

namespace orbiteditortest {
namespace {

class SkyDocument : public TCorvantisDoc {
 public:
  explicit SkyDocument(TSituation* situation) : TCorvantisDoc(situation) {}
};

// Returns without answering, so the asking window stays as it is until the test calls Answer. One
// completion is held at a time: answer a question before raising the next.
void RecordSheet(SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, TCompletionObject* completion,
                 LWindow*) {
  ++OrbitEditorSky::sQuestions;
  // The message carries its own length, so the copy is made by length and relies on no terminating
  // zero.
  OrbitEditorSky::sLastQuestion.assign(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length());
  OrbitEditorSky::sPendingAnswer = completion;
}

void PressNothing(void*, SInt32) {}

}  // namespace

OrbitEditorSky::~OrbitEditorSky() = default;

void OrbitEditorSky::SetUp() {
  SceneTest::SetUp();
  // The skip leaves SetUp here with fPlanets null and fReady false; GoogleTest still calls
  // TearDown afterwards.
  if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
  fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
  fPlanets->Install();
  fPlanets->StartOptions();
  TSceneRenderServices::Install();
  TLocationServices::Set(new TSceneLocationServices);
  TPlanetSelection::RegisterClass();
  TScene::RegisterClass();
  RegisterAllPPClasses();
  RegisterUIClasses();
  RegisterDividerClasses();
  RegisterToolbarViewClasses();
  RegisterToolbarClasses();
  RegisterZoomControlClasses();
  URegistrarOrbitEditor::RegisterOrbitEditorClasses();
  URegistrarOrbitEditor::InstallCommandHooks();
  UAskUser::SetAskUserSheetProcs(&RecordSheet, &PressNothing);
  // These are static and outlive a test object, so each test has to start them afresh.
  sQuestions = 0;
  sLastQuestion.clear();
  sPendingAnswer = nullptr;
  fReady = true;

  fSituation = NewSituation();
  auto* location = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(location, false, false);
  // The setter takes radians: 51.4769 degrees becomes about 0.8984.
  location->SetLatitude(51.4769 * kDegrees, false, false);
  location->SetLongitude(0.0, false, false, false);
  location->SetElevation(0.0, false);
  fSituation->GetTime()->SetJulianDate(kJulianDate);
  fScene = NewScene(fSituation);
  fDocument = std::make_unique<SkyDocument>(fSituation);
}

void OrbitEditorSky::TearDown() {
  // Walks a copy of the window list, so a window that leaves the list as it is deleted cannot
  // upset the loop.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (dynamic_cast<TOEWindow*>(window) != nullptr) delete window;
  // A question the test never answered still has its completion here. Answer clears the pointer
  // first, so an answered one is not deleted a second time.
  if (sPendingAnswer != nullptr) {
    delete sPendingAnswer;
    sPendingAnswer = nullptr;
  }
  UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
  TPlanetSelection::sEditOrbit = nullptr;
  TPlanetSelection::sAddPlanet = nullptr;
  fDocument.reset();
  fWindow.reset();
  fSituations.clear();
  if (fReady) {
    TLocationServices::Set(nullptr);
    fPlanets->Finish();
  }
  SceneTest::TearDown();
}

int OrbitEditorSky::CountEditors() { return int(TOEWindow::GetOrbitEditorList().size()); }

TOEWindow* OrbitEditorSky::AddThroughCommand(PlanetID parent, long command) {
  // Must be a copy: the size after the command is compared with it. One editor before and two
  // after gives the last one; equal sizes mean no window was added, and the result is null.
  const auto before = TOEWindow::GetOrbitEditorList();
  TPlanetSelection selection(parent);
  selection.DoContextualPopup(fScene, command);
  const auto& after = TOEWindow::GetOrbitEditorList();
  return after.size() > before.size() ? after.back() : nullptr;
}

TOEWindow* OrbitEditorSky::EditThroughCommand(PlanetID planetID) {
  TPlanetSelection selection(planetID);
  selection.DoContextualPopup(fScene, 1038);
  // Searches by body and not by list growth, because editing a body whose window is already open
  // adds no window.
  for (TOEWindow* window : TOEWindow::GetOrbitEditorList())
    if (window->GetDynamicPlanet() != nullptr && window->GetDynamicPlanet()->GetPlanetID() == planetID) return window;
  return nullptr;
}

void OrbitEditorSky::MoveSlider(LView* view, PaneIDT id, double value) {
  auto* slider = dynamic_cast<TNeoSlider*>(view->FindPaneByID(id));
  // A fatal assertion in a helper returns from the helper alone; the calling test is marked failed
  // but goes on.
  ASSERT_NE(slider, nullptr) << "slider " << id;
  slider->SetRightValue(value, true);
  slider->BroadcastValueMessage();
}

double OrbitEditorSky::SliderValue(LView* view, PaneIDT id) {
  auto* slider = dynamic_cast<TNeoSlider*>(view->FindPaneByID(id));
  // The fallback lies so far outside a real slider's range that a comparison with an expected
  // value fails.
  return slider != nullptr ? slider->GetRightValue() : -1e99;
}

void OrbitEditorSky::Type(LView* view, PaneIDT field, const std::string& text) {
  auto* edit = dynamic_cast<LEditText*>(view->FindPaneByID(field));
  ASSERT_NE(edit, nullptr) << "field " << field;
  // Replaces the whole text, so typing "5" and then "51" stands for the field after each key. The
  // notification follows separately, once the new text is in place.
  edit->SetDescriptor(LStr255(text.c_str()));
  edit->UserChangedText();
}

std::string OrbitEditorSky::Text(LView* view, PaneIDT id) {
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) return "(no pane)";
  Str255 text;
  pane->GetDescriptor(text);
  // A Pascal string: byte 0 is the length and the characters start at byte 1.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void OrbitEditorSky::Choose(LView* view, PaneIDT popup, SInt32 item) {
  auto* control = dynamic_cast<LControl*>(view->FindPaneByID(popup));
  ASSERT_NE(control, nullptr) << "popup " << popup;
  control->SetValue(item);
}

void OrbitEditorSky::Click(LView* view, PaneIDT button) {
  auto* control = dynamic_cast<LControl*>(view->FindPaneByID(button));
  ASSERT_NE(control, nullptr) << "button " << button;
  control->SimulateHotSpotClick(1);
}

TDynamicPlanet* OrbitEditorSky::UserBody(PlanetID planetID) { return fSituation->FindPlanet(planetID); }

void OrbitEditorSky::Answer(SInt32 answer) {
  TCompletionObject* completion = sPendingAnswer;
  // Cleared before the completion runs, so a question asked in response is kept, and TearDown
  // leaves this completion alone.
  sPendingAnswer = nullptr;
  ASSERT_NE(completion, nullptr) << "no question is asked";
  completion->ObeyCommand(answer, nullptr);
}

}  // namespace orbiteditortest
