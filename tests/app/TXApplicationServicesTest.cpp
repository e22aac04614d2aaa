// The application object's small services: the processor-power hint, hiding and showing
// the program, and the calendar manager's hand-over.

#include <gtest/gtest.h>

#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "location/TSpaceShipLocation.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"
#include "time/TFlowingTime.h"

// Starts the application for each test and keeps the scene of its one open document. The tests
// then set up that document's situation or window directly, call the application, and check its
// answer or the state left behind.
class Services : public ApplicationTest {
 protected:
  Services() : ApplicationTest("services") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    // A fatal failure or skip inside the base SetUp returns only from that function, so the rest
    // is guarded here.
    if (!StartedUp()) return;
    fApp->Initialize();
    fApp->StartUp();
    ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
    fScene = TCorvantisDoc::GetDocuments().front()->GetScene();
    ASSERT_NE(fScene, nullptr);
  }
  // Borrowed from the document, never deleted here; null until SetUp has finished.
  TScene* fScene = nullptr;
};

// Busy only in the foreground, and only with time flowing or on a spaceship.
TEST_F(Services, TheProcessorIsWantedWhileTimeFlowsOrASpaceshipTravelsInTheForeground) {
  TSituation* situation = fScene->GetSituation();
  struct Case {
    bool onDuty;
    FlowT flow;
    bool spaceship;
    bool wanted;
  };
  // The fifth case repeats the second's forward flow off duty, which alone turns the answer from
  // true to false.
  constexpr Case kCases[] = {
      {true, kFlowStopped, false, false}, {true, kFlowForward, false, true},  {true, kFlowBackward, false, true},
      {true, kFlowStopped, true, true},   {false, kFlowForward, false, false}, {false, kFlowStopped, true, false},
  };
  for (const Case& c : kCases) {
    if (c.spaceship != (dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()) != nullptr))
      situation->SetLocationInternal(c.spaceship ? static_cast<TLocation*>(new TSpaceShipLocation)
                                                 : situation->GetLocation()->Clone());
    // Set in every case, because the same situation carries over from the case before.
    situation->GetTime()->SetFlowState(c.flow);
    // As the activation handlers do: the application's chain on duty, or none.
    LCommander::ForceTargetSwitch(c.onDuty ? fApp.get() : nullptr);
    EXPECT_EQ(fApp->UserWantsAllProcessorPower(nullptr), c.wanted) << c.onDuty << int(c.flow) << c.spaceship;
    EXPECT_EQ(fApp->UserWantsAllProcessorPower(fScene), c.wanted);
  }
}

TEST_F(Services, HidingAndShowingBringsBackTheWindowsThatWereShownAndRecomputesTheSky) {
  LWindow* window = TCorvantisDoc::GetDocuments().front()->GetWindow();
  ASSERT_NE(window, nullptr);
  // Without this, the check after hiding could pass on a window that was never shown.
  ASSERT_TRUE(window->IsVisible());
  fApp->HideApplication();
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(fApp->IsApplicationHidden());
  fScene->SpendTime(EventRecord{});
  fApp->ShowApplication();
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(fApp->IsApplicationHidden());
  // Nothing gives the scene time after ShowApplication, so this reads the counter as that call
  // left it.
  EXPECT_EQ(fScene->GetFrameCounter(), TScene::kDocumentReadFrame);
}
