// The constellation tool's options window, opened by the application for command 6012: its
// check boxes set the automatic identification's parts of the active sky window's
// constellation set at once, OK is enabled only while one of them is on, the swatch sets the
// application's tool colour, and Cancel puts the colour back but keeps the switches.

#include <gtest/gtest.h>

#include <string>

#include "ApplicationTest.h"
#include "app/TConstToolOptions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "layers/TLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/sliders/TColourSwatchControl.h"

namespace {

// Drives the constellation tool's window through a running application. Each test first calls
// StartProgram, which starts the application, makes the top document's scene the active one and
// keeps that document's constellation options in fOptions. The test then opens the window by
// command, finds it again through Window, and works its panes by ID. Results are read from
// fOptions and the application's preferences as well as from the window itself.
class ConstToolOptions : public ApplicationTest {
 protected:
  ConstToolOptions() : ApplicationTest("const_tool_options") {}

  // The skip and the ASSERT macros return from this method only, not from the test that called it.
  // So a caller must check IsSkipped and then that fOptions is not null before going on; fOptions
  // stays null if an earlier step fails.
  void StartProgram() {
    // The constellation tables the constellation handler is made from.
    for (const char* table : {"0.hex", "1.hex", "2.hex", "3.hex", "4.hex"})
      if (!fFolders->TakeBuiltDataFile(std::string("Resources/CoD2/") + table))
        GTEST_SKIP() << "no constellation tables: build corvantis_data first";
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(document, nullptr);
    if (TScene::GetActiveScene() != document->GetScene()) TScene::SwitchActiveScene(document->GetScene());
    TLayer* layer = document->GetSituation()->FindLayer(kConstellationOptionsID);
    ASSERT_NE(layer, nullptr);
    fOptions = dynamic_cast<TConstellationOptions*>(layer->GetOptions());
    ASSERT_NE(fOptions, nullptr);
  }
  // Searches the live window list by type, so a null result also serves as the proof that the
  // window has closed.
  static TConstToolOptions* Window() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* tool = dynamic_cast<TConstToolOptions*>(window)) return tool;
    return nullptr;
  }
  // Gives null both when no pane has the ID and when the pane is not a control.
  static LControl* Control(LWindow* window, PaneIDT id) { return dynamic_cast<LControl*>(window->FindPaneByID(id)); }

  TConstellationOptions* fOptions = nullptr;
};

TEST_F(ConstToolOptions, TheCommandOpensTheWindowOnTheActiveScenesSwitches) {
  StartProgram();
  if (IsSkipped()) return;
  ASSERT_NE(fOptions, nullptr);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(TConstToolOptions::kOpenCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  // All four start off, so that OK's state in the loop below depends on the one box being tried.
  fOptions->fAutoLabels.SetBooleanImmediate(false);
  fOptions->fAutoBoundaries.SetBooleanImmediate(false);
  fOptions->fAutoStickFigures.SetBooleanImmediate(false);
  fOptions->fAutoIllustrations.SetBooleanImmediate(false);

  ASSERT_TRUE(fApp->ObeyCommand(TConstToolOptions::kOpenCommand, nullptr));
  TConstToolOptions* tool = Window();
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->FindPaneByID(900)->IsEnabled()) << "nothing to show: OK waits";

  struct Case {
    PaneIDT box;
    // A pointer to member lets one loop pair each box with the switch it must change.
    TFadingBoolean TConstellationOptions::*field;
  };
  for (const Case c : {Case{'Name', &TConstellationOptions::fAutoLabels},
                       Case{'Boun', &TConstellationOptions::fAutoBoundaries},
                       Case{'Stic', &TConstellationOptions::fAutoStickFigures},
                       Case{'Pict', &TConstellationOptions::fAutoIllustrations}}) {
    LControl* box = Control(tool, c.box);
    ASSERT_NE(box, nullptr);
    box->SetValue(1);
    EXPECT_TRUE((fOptions->*c.field).GetBoolean());
    EXPECT_TRUE(tool->FindPaneByID(900)->IsEnabled());
    // Switching the box off again also leaves all four off for the next case.
    box->SetValue(0);
    EXPECT_FALSE((fOptions->*c.field).GetBoolean());
    EXPECT_FALSE(tool->FindPaneByID(900)->IsEnabled());
  }
}

TEST_F(ConstToolOptions, CancelPutsTheToolColourBackAndKeepsTheSwitches) {
  StartProgram();
  if (IsSkipped()) return;
  ASSERT_NE(fOptions, nullptr);
  // A copy, because the swatch changes the preferences before Cancel is pressed.
  const RGBColor before = fApp->GetPreferences().guideColour;
  ASSERT_TRUE(fApp->ObeyCommand(TConstToolOptions::kOpenCommand, nullptr));
  TConstToolOptions* tool = Window();
  ASSERT_NE(tool, nullptr);
  auto* swatch = dynamic_cast<TColourSwatchControl*>(tool->FindPaneByID('SCol'));
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->GetSwatchColor().red, before.red);
  swatch->SetSwatchColor(RGBColor{0x1111, 0x2222, 0x3333});
  EXPECT_EQ(fApp->GetPreferences().guideColour.green, 0x2222);
  const bool labels = fOptions->fAutoLabels.GetBoolean();
  // Takes the opposite of the current value, so the switch really changes whatever state it
  // started in.
  Control(tool, 'Name')->SetValue(labels ? 0 : 1);

  // The click closes the window, so tool and swatch are not used after it.
  Control(tool, 901)->SimulateHotSpotClick(1);
  EXPECT_EQ(Window(), nullptr) << "closed";
  EXPECT_EQ(fApp->GetPreferences().guideColour.red, before.red);
  EXPECT_EQ(fApp->GetPreferences().guideColour.green, before.green);
  EXPECT_EQ(fOptions->fAutoLabels.GetBoolean(), !labels) << "the switches keep their new values";
}

}  // namespace
