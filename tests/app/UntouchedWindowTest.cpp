// A new sky window that the user has not touched holds nothing to save and nothing to undo,
// in an edition whose all-sky image is on from the start as in one whose image is off: the
// image layers the all-sky image keeps off are part of the window's start, not a step of the
// user's. Ctrl+Q quits such a window without asking to save it.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "app/TQuitPeriodical.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenu.h"
#include "layers/TLHList.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "platform/EventLoop.h"
#include "render/LCommander.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/ui/ScriptedKeys.h"

namespace {

class UntouchedWindow : public ApplicationTest, public ::testing::WithParamInterface<char> {
 protected:
  UntouchedWindow() : ApplicationTest("untouched-window") {}

  void TearDown() override {
    InstallAlertScript("");
    delete TQuitPeriodical::sOnlyInstance;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }

  // Whether the edition's all-sky image is on from the start.
  static bool AllSkyImageOnAtStart() {
    TLHList* registry = TLHList::GetApplicationRegistry();
    auto* handler = registry != nullptr ? dynamic_cast<TAllSkyImageLH*>(registry->FindLayerHandler(kAllSkyImageID)) : nullptr;
    if (handler == nullptr) return false;
    TLayerOptions* scrap = nullptr;
    TLayerOptions* defaults = nullptr;
    handler->GetSettings(&scrap, &defaults);
    auto* options = dynamic_cast<TAllSkyImageOptions*>(defaults);
    return options != nullptr && options->GetShouldDrawLayer();
  }
};

TEST_P(UntouchedWindow, HoldsNothingToSaveOrUndoAndQuitsWithoutAQuestion) {
  if (!StartedUp()) return;
  TakeTheWholeDataFolder();
  if (GetParam() != 'p') ReplaceApplicationAs(GetParam());
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  fApp->GetPreferences().askToSaveChanges = true;
  fApp->fAskToSaveChanges = true;
  RunEventLoopFor(0.2);
  std::cout << "the all-sky image is " << (AllSkyImageOnAtStart() ? "on" : "off") << " at the start\n";

  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().front();
  document->GetWindow()->Select();
  EXPECT_FALSE(document->IsModified()) << "an untouched window is changed";
  SInt16 item = 0;
  EXPECT_EQ(testsupport::FindMenuItem(cmd_Undo, item, true), nullptr) << "Edit > Undo offers a step nobody made";

  // A question would be answered Cancel, and the program would go on running.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  testsupport::PushKeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL);
  EXPECT_TRUE(RunEventLoopFor(10.0)) << "Ctrl+Q did not end the program";
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
  fApp->SetQuitting(false);
}

// Cobaltine's all-sky image is on from the start; Cobalt's is off.
INSTANTIATE_TEST_SUITE_P(Cobaltine, UntouchedWindow, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Cobalt, UntouchedWindow, ::testing::Values('p'));

}  // namespace
