// The horizon settings dialog (the shipped layout): what it shows of a set in every style,
// with the grass usable or not; each control changing the set at once; and the panorama
// chooser, answered by the test once it is up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PanoramaFolderFixture.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "document_dialogs/TOptionsView.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LTableView.h"
#include "framework/URegistrar.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TAnimatedTexture.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaTNView.h"
#include "horizon/TPanoramasTable.h"
#include "horizon/TSceneryPopup.h"
#include "layers/solar_system/TPlanetLH.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TUITexture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/buttons/URegistrarButtons.h"
#include "ui/sliders/TNeoSlider.h"
#include "ui/sliders/URegistrarSliders.h"

namespace {

using H = THorizonOptions;


std::string PaneText(LPane* pane) {
  Str255 text = {0};
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class HorizonDialog : public testing::Test {
 protected:
  void SetUp() override {
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterAllPPClasses();
    RegisterSliderClasses();
    RegisterButtonClasses();
    URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
    TOptionsToolkit::Install();
    URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
    TSceneryPopup::RegisterClass();
    TPanoramaTNView::RegisterClass();
    TPanoramasTable::RegisterClass();
    LWindow::sMakeSystemWindows = false;
    fKeptQueried = TAnimatedTexture::sAnimatedTexturesSupportQueried;
    fKeptSupported = TAnimatedTexture::sAnimatedTexturesSupported;
    SetGrassUsable(true);
    fWindow.reset(LWindow::CreateLWindow(1115, nullptr));
    ASSERT_NE(fWindow, nullptr);
    fOptions.UseFactoryDefaults();
  }
  void TearDown() override {
    TOptionsToolkitServices::Set(nullptr);
    fWindow.reset();
    TAnimatedTexture::sAnimatedTexturesSupportQueried = fKeptQueried;
    TAnimatedTexture::sAnimatedTexturesSupported = fKeptSupported;
    H::sSendPrefsToRenderMachines = nullptr;
    UModalDialogs::SetShownProc(nullptr);
    LWindow::sMakeSystemWindows = true;
    SetResourcesFolder("");
  }
  static void SetGrassUsable(bool usable) {
    // The renderer's answer, as if asked already.
    TAnimatedTexture::sAnimatedTexturesSupportQueried = true;
    TAnimatedTexture::sAnimatedTexturesSupported = usable;
  }
  LPane* Pane(SInt32 id) const {
    LPane* pane = fWindow->FindPaneByID(id);
    EXPECT_NE(pane, nullptr) << id;
    return pane;
  }
  SInt32 Value(SInt32 id) const { return Pane(id)->GetValue(); }
  bool Enabled(SInt32 id) const { return Pane(id)->IsEnabled(); }
  void Bind() {
    fOptions.HookupListeners(fWindow.get());
    fOptions.RefreshControlValues(fWindow.get());
  }

  horizontest::PanoramaFolder fFolder;
  TPlanetLH fPlanets;  // the handler of the panorama lighting
  H fOptions;
  std::unique_ptr<LWindow> fWindow;
  bool fKeptQueried = false, fKeptSupported = false;
};

TEST_F(HorizonDialog, ShowsEachStyleWithItsGroundAndFallsBackFromGrassThatCannotBeDrawn) {
  struct Case {
    const char* what;
    UInt8 style, translucency;
    bool grassUsable;
    UInt8 shownStyle;  // the set's style after the dialog showed it
    SInt32 flat, panorama, scenery, grass;  // radio values
    SInt32 opaque, outline, seeThrough;
    bool outlineEnabled, seeThroughEnabled, grassEnabled, choosersEnabled;
    const char* panoramaName;
  };
  constexpr Case kCases[] = {
      // An outline-only ground under the panorama shows (and draws) as see-through; outline
      // only cannot be chosen.
      {"panorama, outline only", H::kPanoramaStyle, H::kOutlineOnly, true, H::kPanoramaStyle, 0, 1, 0, 0, 0, 0, 1,
       false, true, true, true, "Beta"},
      {"panorama, opaque", H::kPanoramaStyle, H::kOpaqueGround, true, H::kPanoramaStyle, 0, 1, 0, 0, 1, 0, 0, false,
       true, true, true, "Beta"},
      {"flat, outline only", H::kFlatStyle, H::kOutlineOnly, true, H::kFlatStyle, 1, 0, 0, 0, 0, 1, 0, true, true, true,
       true, "Beta"},
      {"scenery, see-through", H::kSceneryStyle, H::kSeeThroughGround, true, H::kSceneryStyle, 0, 0, 1, 0, 0, 0, 1,
       true, true, true, true, "Beta"},
      // The grass: no panoramas, no outline or see-through ground.
      {"grass", H::kGrassStyle, H::kOpaqueGround, true, H::kGrassStyle, 0, 0, 0, 1, 1, 0, 0, false, false, true, false,
       "Grass"},
      // Grass the renderer cannot draw: back to the panorama that the grass replaced.
      {"grass, not drawable", H::kGrassStyle, H::kOpaqueGround, false, H::kPanoramaStyle, 0, 1, 0, 0, 1, 0, 0, false,
       true, false, true, "Beta"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetGrassUsable(c.grassUsable);
    fWindow.reset(LWindow::CreateLWindow(1115, nullptr));
    H options;
    options.UseFactoryDefaults();
    options.SetPanoramaName(LStr255("Beta"));
    options.SetStyle(H::kPanoramaStyle);
    if (c.style == H::kGrassStyle) options.ChooseStyle(H::kGrassStyle, LStr255("Alpha"));  // Beta is kept
    // Stored as it stands, also an outline-only ground under the panorama (which an older
    // document can hold, and the set refuses now).
    options.SetStyle(H::kFlatStyle);
    ASSERT_TRUE(options.SetTranslucency(c.translucency));
    options.SetStyle(c.style);
    options.HookupListeners(fWindow.get());
    options.RefreshControlValues(fWindow.get());

    EXPECT_EQ(options.GetStyle(), c.shownStyle);
    EXPECT_EQ(Text(options.GetPanoramaName()), c.panoramaName);
    EXPECT_EQ(Value(H::kFlatRadio), c.flat);
    EXPECT_EQ(Value(H::kPanoramaRadio), c.panorama);
    EXPECT_EQ(Value(H::kSceneryRadio), c.scenery);
    EXPECT_EQ(Value(H::kGrassRadio), c.grass);
    EXPECT_EQ(Value(H::kOpaqueRadio), c.opaque);
    EXPECT_EQ(Value(H::kOutlineRadio), c.outline);
    EXPECT_EQ(Value(H::kSeeThroughRadio), c.seeThrough);
    EXPECT_EQ(Enabled(H::kOutlineRadio), c.outlineEnabled);
    EXPECT_EQ(Enabled(H::kSeeThroughRadio), c.seeThroughEnabled);
    EXPECT_EQ(Enabled(H::kGrassRadio), c.grassEnabled);
    EXPECT_EQ(Enabled(H::kChooseHorizonButton), c.choosersEnabled);
    EXPECT_EQ(Enabled(H::kChooseCloudsButton), c.choosersEnabled);
    // No scenery list here: the scenery pop-up is never offered.
    EXPECT_FALSE(Enabled(H::kSceneryPopup));
    if (c.style == H::kPanoramaStyle && c.translucency == H::kOutlineOnly) {
      EXPECT_EQ(options.GetTranslucency(), H::kSeeThroughGround);
      EXPECT_FALSE(options.SetTranslucency(H::kOutlineOnly));
    }
  }
}

TEST_F(HorizonDialog, ShowsTheChosenPanoramasAndTheirThumbnails) {
  fOptions.SetCloudPanoramaName(LStr255());
  fOptions.SetPanoramaName(LStr255("Gamma"));
  Bind();
  EXPECT_EQ(PaneText(Pane(H::kHorizonName)), "Gamma");
  // An empty cloud panorama becomes the cloud list's first.
  EXPECT_EQ(Text(fOptions.GetCloudPanoramaName()), "Cirrus");
  EXPECT_EQ(PaneText(Pane(H::kCloudName)), "Cirrus");
  for (SInt32 id : {H::kHorizonThumbnail, H::kCloudThumbnail}) {
    auto* view = dynamic_cast<TPanoramaTNView*>(Pane(id));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetThumbnail(), nullptr);
    EXPECT_TRUE(view->GetThumbnail()->IsLoaded()) << id;
    EXPECT_EQ(view->GetThumbnail()->GetWidth(), TPanorama::kThumbnailWidth);
    EXPECT_EQ(view->GetThumbnail()->GetHeight(), TPanorama::kThumbnailHeight);
  }
  // Made on demand, in the list's thumbnails folder.
  EXPECT_TRUE(std::filesystem::exists(fFolder.HorizonThumbnails() / "Gamma.png"));
  EXPECT_TRUE(std::filesystem::exists(fFolder.CloudThumbnails() / "Cirrus.png"));
}

TEST_F(HorizonDialog, EachControlChangesTheSetAtOnce) {
  int sent = 0;
  static int* sSent = nullptr;
  sSent = &sent;
  H::sSendPrefsToRenderMachines = [](TValueList* prefs) {
    ASSERT_NE(prefs, nullptr);
    ++*sSent;
  };
  fOptions.SetStyle(H::kFlatStyle);
  ASSERT_TRUE(fOptions.SetTranslucency(H::kOutlineOnly));
  fOptions.SetPanoramaName(LStr255("Beta"));
  Bind();

  // To the panorama: the ground cannot stay outline only; the panorama and its name show.
  Pane(H::kPanoramaRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kPanoramaStyle);
  EXPECT_EQ(fOptions.GetStoredTranslucency(), H::kSeeThroughGround);
  EXPECT_EQ(Value(H::kSeeThroughRadio), 1);
  EXPECT_EQ(Value(H::kOutlineRadio), 0);
  EXPECT_FALSE(Enabled(H::kOutlineRadio));
  EXPECT_FALSE(Enabled(H::kSceneryPopup));
  EXPECT_EQ(Text(fOptions.GetPanoramaName()), "Alpha") << "nothing saved yet: the first panorama";
  EXPECT_EQ(PaneText(Pane(H::kHorizonName)), "Alpha");
  fOptions.SetPanoramaName(LStr255("Gamma"));

  // To the grass and back: the panorama chosen before comes back.
  Pane(H::kGrassRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kGrassStyle);
  EXPECT_EQ(Text(fOptions.GetPanoramaName()), "Grass");
  EXPECT_EQ(Text(fOptions.GetSavedPanoramaName()), "Gamma");
  EXPECT_EQ(fOptions.GetStoredTranslucency(), H::kOpaqueGround);
  EXPECT_EQ(Value(H::kOpaqueRadio), 1);
  EXPECT_EQ(Value(H::kPanoramaRadio), 0);
  for (SInt32 id : {H::kSeeThroughRadio, H::kOutlineRadio, H::kChooseHorizonButton, H::kChooseCloudsButton,
                    H::kLightFloorSlider, H::kHorizonGroup, H::kCloudGroup})
    EXPECT_FALSE(Enabled(id)) << id;
  Pane(H::kPanoramaRadio)->SetValue(1);
  EXPECT_EQ(Text(fOptions.GetPanoramaName()), "Gamma");
  EXPECT_TRUE(Enabled(H::kChooseHorizonButton));

  // See-through from the grass returns to the panorama as well.
  Pane(H::kGrassRadio)->SetValue(1);
  Pane(H::kSeeThroughRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kPanoramaStyle);
  EXPECT_EQ(fOptions.GetStoredTranslucency(), H::kSeeThroughGround);
  EXPECT_EQ(Text(fOptions.GetPanoramaName()), "Gamma");
  EXPECT_EQ(Value(H::kGrassRadio), 0);
  EXPECT_EQ(Value(H::kPanoramaRadio), 1);

  // The flat horizon and the 3D scenery.
  Pane(H::kFlatRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kFlatStyle);
  EXPECT_TRUE(Enabled(H::kOutlineRadio));
  Pane(H::kOutlineRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStoredTranslucency(), H::kOutlineOnly);
  Pane(H::kSceneryRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kSceneryStyle);
  EXPECT_FALSE(Enabled(H::kSceneryPopup)) << "no location, no scenery list: nothing to choose";
  Pane(H::kOpaqueRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStoredTranslucency(), H::kOpaqueGround);

  // Trees (the cluster's box), shadows, and the box that says there are no clouds at night.
  Pane(H::kTreesCluster)->SetValue(0);
  EXPECT_FALSE(fOptions.GetTrees());
  Pane(H::kShadowsBox)->SetValue(0);
  EXPECT_FALSE(fOptions.GetShadows());
  Pane(H::kNoCloudsAtNightBox)->SetValue(0);
  EXPECT_TRUE(fOptions.GetCloudsAtNight());
  Pane(H::kNoCloudsAtNightBox)->SetValue(1);
  EXPECT_FALSE(fOptions.GetCloudsAtNight());

  // The planets handler's panorama lighting: the floor only while the sky lights it; each
  // change goes to the render machines.
  Pane(H::kSkyLightingBox)->SetValue(0);
  EXPECT_FALSE(fPlanets.fTintPanoramaWithSky);
  EXPECT_FALSE(Enabled(H::kLightFloorSlider));
  Pane(H::kSkyLightingBox)->SetValue(1);
  EXPECT_TRUE(Enabled(H::kLightFloorSlider));
  auto* floor = dynamic_cast<TNeoSlider*>(Pane(H::kLightFloorSlider));
  ASSERT_NE(floor, nullptr);
  floor->SetRightValue(0.25, true);
  floor->BroadcastValueMessage();
  EXPECT_DOUBLE_EQ(fPlanets.fPanoramaBrightness, 0.25);
  EXPECT_EQ(sent, 3);
}

// The box is the edit command's (its mark and state); pressing it must not hide the horizon.
TEST_F(HorizonDialog, TheEditBoxSwitchesTheEditModeAndOtherStylesLeaveIt) {
  fOptions.SetStyle(H::kSceneryStyle);
  fOptions.SetLayerOnImmediate(true);
  Bind();
  EXPECT_FALSE(Enabled(H::kEditHorizonBox)) << "no scenery drawer here";
  Pane(H::kEditHorizonBox)->SetValue(1);
  EXPECT_TRUE(T3DHorizonDrawer::sIsEditing);
  EXPECT_TRUE(fOptions.GetLayerOn());
  // Flat, panorama and grass leave the edit mode; the scenery keeps it.
  Pane(H::kSceneryRadio)->SetValue(1);
  EXPECT_TRUE(T3DHorizonDrawer::sIsEditing);
  Pane(H::kFlatRadio)->SetValue(1);
  EXPECT_FALSE(T3DHorizonDrawer::sIsEditing);
  EXPECT_TRUE(fOptions.GetLayerOn());
}

// ---------------------------------------------------------------- the chooser

// What the test does once the chooser is up: look at it, choose a cell, press a button.
struct ChooserScript {
  STableCell choose;  // (0, 0): unselect all
  MessageT press = msg_OK;
  // Seen.
  bool useDefaultVisible = true;
  TableIndexT rows = 0;
  std::string selectedWhenShown;
};
ChooserScript* sScript = nullptr;

void AnswerChooser(LWindow* dialog) {
  ChooserScript& s = *sScript;
  s.useDefaultVisible = dialog->FindPaneByID(H::kChooserDefaultButton)->IsVisible();
  auto* table = dynamic_cast<TPanoramasTable*>(dialog->FindPaneByID(H::kChooserTable));
  ASSERT_NE(table, nullptr);
  TableIndexT cols = 0;
  table->GetTableSize(s.rows, cols);
  LStr255 name;
  table->GetSelectedPanoramaName(name);
  s.selectedWhenShown = Text(name);
  if (s.choose.row == 0)
    table->UnselectAllCells();
  else
    table->SelectCell(s.choose);
  dynamic_cast<LControl*>(dialog->FindPaneByID(s.press))->BroadcastValueMessage();
}

TEST_F(HorizonDialog, TheChooserListsTheStillPanoramasAndOnlyOKChanges) {
  // The chooser runs the application's event loop.
  horizontest::AppForDialogs app;
  UModalDialogs::SetShownProc(&AnswerChooser);
  struct Case {
    const char* what;
    STableCell choose;
    MessageT press;
    bool answer;
    const char* name;
  };
  const Case kCases[] = {
      {"OK with Gamma", {2, 1}, msg_OK, true, "Gamma"},
      {"Cancel", {2, 1}, msg_Cancel, false, "Beta"},
      {"OK with nothing chosen: the first", {0, 0}, msg_OK, true, "Alpha"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ChooserScript script;
    script.choose = c.choose;
    script.press = c.press;
    sScript = &script;
    LStr255 name("Beta");
    EXPECT_EQ(H::ChoosePanorama(TPanoramaList::kHorizonPanoramas, name), c.answer);
    EXPECT_EQ(Text(name), c.name);
    EXPECT_FALSE(script.useDefaultVisible);
    EXPECT_EQ(script.rows, 2u) << "Alpha, Beta, Gamma and no grass: two rows";
    EXPECT_EQ(script.selectedWhenShown, "Beta");
  }
  // The dialog's button: the chooser sets the name, shows it and redraws.
  Bind();
  ChooserScript script;
  script.choose = STableCell{2, 1};
  sScript = &script;
  dynamic_cast<LControl*>(Pane(H::kChooseHorizonButton))->BroadcastValueMessage();
  EXPECT_EQ(Text(fOptions.GetPanoramaName()), "Gamma");
  EXPECT_EQ(PaneText(Pane(H::kHorizonName)), "Gamma");
  script = ChooserScript{};
  script.choose = STableCell{1, 2};
  dynamic_cast<LControl*>(Pane(H::kChooseCloudsButton))->BroadcastValueMessage();
  EXPECT_EQ(Text(fOptions.GetCloudPanoramaName()), "Stratus");
  EXPECT_EQ(PaneText(Pane(H::kCloudName)), "Stratus");
}

TEST_F(HorizonDialog, AChooserLayoutWithoutItsTableIsAnError) {
  horizontest::AppForDialogs app;
  testsupport::ScratchFolder resources("chooser-resources");
  resources.Write("layouts/2044.txt",
                  "object 'dlog'\n  pane id='PaCh' size=200,100 at=0,0 hidden\n  view\n  window title=\"x\"\n"
                  "  int32 900 901\n  begin\n    object 'push'\n      pane id='useD' size=90,22 at=10,10\n"
                  "      control message='useD'\n      text \"Use\"\n  end\n");
  SetResourcesFolder(resources.String());
  LStr255 name("Beta");
  try {
    H::ChoosePanorama(TPanoramaList::kHorizonPanoramas, name);
    FAIL() << "no table";
  } catch (const LException& error) {
    EXPECT_EQ(error.GetErrorCode(), ExceptionCode('nilP'));
  }
  EXPECT_EQ(Text(name), "Beta");
}

TEST_F(HorizonDialog, TheSettingsDialogOpensBoundToTheSet) {
  const std::size_t windows = LWindow::GetWindowList().size();
  fOptions.SetStyle(H::kFlatStyle);
  fOptions.ShowSettingsDialog(nullptr, fOptions.GetSettingsDialogID());
  ASSERT_EQ(LWindow::GetWindowList().size(), windows + 1);
  LWindow* dialog = LWindow::GetWindowList().back();
  ASSERT_NE(dynamic_cast<TOptionsDialog*>(dialog), nullptr);
  EXPECT_EQ(dialog->FindPaneByID(H::kFlatRadio)->GetValue(), 1) << "refreshed from the set";
  dialog->FindPaneByID(H::kPanoramaRadio)->SetValue(1);
  EXPECT_EQ(fOptions.GetStyle(), H::kPanoramaStyle) << "listening to its controls";
  delete dialog;
}

}  // namespace
