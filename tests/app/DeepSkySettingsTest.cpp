// The deep-sky catalogue's settings in the started program: its settings command opens the
// dialog on the sky window's own set, with a box for each named object type (eight at most)
// and the marker colour usable only while outlines are drawn; the markers command toggles
// the markers as one undoable step.

#include <gtest/gtest.h>

#include <algorithm>

#include "ApplicationTest.h"
#include "document/TMultiUndoer.h"
#include "document_dialogs/TOptionsDialog.h"
#include "framework/LControl.h"
#include "layers/TLayer.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "render/LCommander.h"

namespace {

// Starts the whole program with the deep-sky catalogue in its data folder, then drives the
// catalogue's settings the way a user would, by commands and dialog controls. SetUp finds the
// handler's layer in the front document's situation and keeps that layer's options, so each test
// acts through the interface and reads the outcome from the sky window's own set. Commands go to
// the current target, which is why SetUp makes the scene the target before a test body runs.
class DeepSkySettings : public ApplicationTest {
 protected:
  DeepSkySettings() : ApplicationTest("deep_sky_settings") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be checked again
    // here before the application is used.
    if (IsSkipped()) return;
    // The catalogue is put in place before start-up; the handler and its layer are looked up only
    // afterwards.
    if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    ASSERT_NE(TCorvantisDoc::GetTopDocument(), nullptr);
    LCommander::SwitchTarget(TCorvantisDoc::GetTopDocument()->GetScene());
    fSituation = TCorvantisDoc::GetTopDocument()->GetSituation();
    fHandler = TCustomLH::sNGCLayerHandler;
    ASSERT_NE(fHandler, nullptr);
    TLayer* layer = fSituation->FindLayer(fHandler->GetHandlerID());
    ASSERT_NE(layer, nullptr);
    fOptions = dynamic_cast<TCustomOptions*>(layer->GetOptions());
    ASSERT_NE(fOptions, nullptr);
  }
  // Returns the first options dialog in the window list, or null when none is open.
  static TOptionsDialog* OpenDialog() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TOptionsDialog*>(window)) return dialog;
    return nullptr;
  }
  static LControl* Control(LWindow* window, PaneIDT id) { return dynamic_cast<LControl*>(window->FindPaneByID(id)); }

  TSituation* fSituation = nullptr;
  TCustomLH* fHandler = nullptr;
  TCustomOptions* fOptions = nullptr;
};

TEST_F(DeepSkySettings, TheDialogShowsTheNamedTypesAndChangesTheSkysOwnSet) {
  ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(fHandler->GetSettingsCommand(), nullptr));
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetPaneID(), fOptions->GetSettingsDialogID());

  const std::vector<int> named = fOptions->NamedTypes();
  // With 5 named types, boxes 0 to 4 must show and 5 to 7 stay hidden; with 11, all eight show and
  // the last three types have no box.
  const size_t boxes = std::min<size_t>(named.size(), TCustomOptions::kTypeBoxes);
  ASSERT_GE(boxes, 2u) << "the deep-sky catalogue names its types";
  for (int i = 0; i < TCustomOptions::kTypeBoxes; ++i) {
    LControl* box = Control(dialog, TCustomOptions::kFirstTypeBoxPane + i);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsVisible(), size_t(i) < boxes) << i;
  }
  // The first box switches the first named type, and shows it.
  LControl* first = Control(dialog, TCustomOptions::kFirstTypeBoxPane);
  // Working from the present value makes the click a real change whichever way the type starts
  // out.
  const bool was = fOptions->GetTypeSwitch(named[0]).GetBoolean();
  EXPECT_EQ(first->GetValue(), was ? 1 : 0);
  first->SetValue(was ? 0 : 1);
  EXPECT_EQ(fOptions->GetTypeSwitch(named[0]).GetBoolean(), !was);

  // The marker colour follows the outlines switch.
  LControl* outlines = Control(dialog, TCustomOptions::kOutlinesPane);
  LPane* swatch = dialog->FindPaneByID(TCustomOptions::kMarkerColourPane);
  ASSERT_TRUE(outlines != nullptr && swatch != nullptr);
  // Off comes first, then on, so the second call is a change whatever the initial setting.
  outlines->SetValue(0);
  EXPECT_FALSE(fOptions->GetOutlines().GetBoolean());
  EXPECT_FALSE(swatch->IsEnabled());
  outlines->SetValue(1);
  EXPECT_TRUE(fOptions->GetOutlines().GetBoolean());
  EXPECT_TRUE(swatch->IsEnabled());
  // Deleted here so that no open dialog is left in the window list for a later search to find.
  delete dialog;
}

TEST_F(DeepSkySettings, TheMarkersCommandTogglesTheMarkersAsOneUndoableStep) {
  if (!fHandler->HasImagesFolder(true)) GTEST_SKIP() << "no images folder could be made";
  TMultiUndoer* undoer = fSituation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const bool was = fOptions->GetMarkers().GetBoolean();
  // Start-up may already have recorded steps, so the count is compared with this position, not
  // with zero.
  const SInt32 steps = undoer->GetPosition();
  ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TCustomOptions::kMarkersCommand, nullptr));
  EXPECT_EQ(fOptions->GetMarkers().GetBoolean(), !was);
  EXPECT_EQ(undoer->GetPosition(), steps + 1);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_EQ(fOptions->GetMarkers().GetBoolean(), was);
}

}  // namespace
