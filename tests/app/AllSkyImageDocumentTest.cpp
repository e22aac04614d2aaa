// A new document of the running program while the all-sky image is on: its image layers are
// kept off when the image hides them, and left as their own settings say otherwise. And the
// image's own controls in the started program.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/images/TImageLH.h"
#include "framework/LControl.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "scene/TScene.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/TSceneTabs.h"
#include "options/TOptionObjectItem.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"

namespace {

class AllSkyImageDocument : public ApplicationTest {
 protected:
  AllSkyImageDocument() : ApplicationTest("allsky_document") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (IsSkipped()) return;
    if (!fFolders->TakeBuiltDataFile("Messier.cvdata")) GTEST_SKIP() << "no Messier list: build corvantis_data";
    fApp->Initialize();
    TLHList* registry = TLHList::GetApplicationRegistry();
    ASSERT_NE(registry, nullptr);
    // The hardware check may keep the image's own handler out of an off-screen start; the
    // handler is the same either way.
    if (TAllSkyImageLH::sSingleInstance == nullptr) registry->AddLayerHandler(new TAllSkyImageLH(nullptr));
    fHandler = TAllSkyImageLH::sSingleInstance;
    ASSERT_NE(fHandler, nullptr);
    TLayerOptions* scrap = nullptr;
    TLayerOptions* defaults = nullptr;
    fHandler->GetSettings(&scrap, &defaults);
    fDefaults = dynamic_cast<TAllSkyImageOptions*>(defaults);
    ASSERT_NE(fDefaults, nullptr);
  }

  // Whether the Messier layer of a new document is switched on.
  bool MessierOnInANewDocument() {
    auto* document = new TCorvantisDoc(fApp.get());
    TLayer* layer = document->GetSituation()->FindLayer(TImageLH::kMessierLayerID);
    auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr;
    EXPECT_NE(options, nullptr);
    const bool on = options != nullptr && options->GetShouldDrawLayer();
    document->Close();
    return on;
  }

  TAllSkyImageLH* fHandler = nullptr;
  TAllSkyImageOptions* fDefaults = nullptr;
};

TEST_F(AllSkyImageDocument, ANewDocumentKeepsItsImageLayersOffWhileTheImageHidesThem) {
  fDefaults->SetLayerOnImmediate(false);
  ASSERT_TRUE(MessierOnInANewDocument()) << "the Messier pictures are on by default";

  fDefaults->SetLayerOnImmediate(true);
  fDefaults->fHideImageLayers = 1;
  EXPECT_FALSE(MessierOnInANewDocument());

  fDefaults->fHideImageLayers = 0;
  EXPECT_TRUE(MessierOnInANewDocument());
}


// The all-sky image's controls in the Cobaltine edition's sky window: its row in the Options
// tab's Stars group, whose check box shows and hides the image and whose settings button
// opens the image's settings (resolution, brightness, quality, hiding).
class AllSkyImageStartUp : public ApplicationTest {
 protected:
  AllSkyImageStartUp() : ApplicationTest("allsky_startup") {}
};

TEST_F(AllSkyImageStartUp, TheOptionsTabListsTheImageUnderStars) {
  if (!StartedUp()) return;
  ReplaceApplicationAs('l');
  TakeTheWholeDataFolder();
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TLayer* layer = document->GetSituation()->FindLayer(kAllSkyImageID);
  ASSERT_NE(layer, nullptr) << "the image's layer";
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(tab, nullptr);
  const SPoint32 at = tab->GetPortLocation();
  const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
  LScriptedTracking script({{inside, 1}});
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  tab->ClickSelf(down);
  auto* panel = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  TOptionObjectItem* found = nullptr;
  TGroupItem* stars = panel->FindGroup(TOptionsPanel::kStarsGroup);
  ASSERT_NE(stars, nullptr);
  for (UInt32 i = 1; i <= stars->GetNumberOfChildren(); ++i) {
    auto* child = dynamic_cast<TOptionObjectItem*>(stars->GetChild(ArrayIndexT(i)));
    if (child != nullptr && child->GetOptions() == layer->GetOptions()) found = child;
  }
  ASSERT_NE(found, nullptr) << "a row of the image's options";
  ASSERT_TRUE(layer->GetOptions()->GetShouldDrawLayer()) << "on at the start";

  // Its check box, clicked off and on.
  found->SetOptionOn(false);
  EXPECT_FALSE(layer->GetOptions()->GetShouldDrawLayer()) << "switched off by the row";
  found->SetOptionOn(true);
  EXPECT_TRUE(layer->GetOptions()->GetShouldDrawLayer()) << "switched on by the row";

  // Its settings button: the image's settings sheet on the sky window, with its resolution
  // and brightness sliders.
  EXPECT_TRUE(found->HasSettings());
  found->ShowSettings();
  LWindow* sheet = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (window->FindPaneByID(21601) != nullptr && window->FindPaneByID(21604) != nullptr) sheet = window;
  ASSERT_NE(sheet, nullptr) << "the all-sky image's settings";
  EXPECT_TRUE(sheet->IsVisible());
  if (auto* cancel = dynamic_cast<LControl*>(sheet->FindPaneByID(901))) cancel->SimulateHotSpotClick(1);
}

}  // namespace
