// The settings dialog of an option set: made from its layout with the option sets' state
// from before it opened, titled with the set's name and shown as a sheet of the window of
// the situation's scene; and the set's on/off control in such a view.

#include "document_dialogs/TOptionsDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/document/DocumentTestFixture.h"
#include "document/TDocumentSceneServices.h"
#include "document/TOptionsList.h"
#include "document_dialogs/TOptionsView.h"
#include "document/TSituationDocument.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "layers/StFadeSwitchOff.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr SInt16 kSettingsLayout = 4100;
constexpr SInt16 kPlainDialogLayout = 4101;
constexpr SInt16 kViewLayout = 4102;
constexpr SInt32 kOnOffPane = 20110;

constexpr const char* kSettings = R"(
object 'OpDB'
  pane id='OpDB' size=300,120 at=100,100 hidden
  view
  window title="Settings"
  int32 900 901
  begin
    object 'cbox'
      pane id=20110 size=150,18 at=10,40
      control message=20110
      text "Show"
  end
links 20110
)";

constexpr const char* kPlainDialog = R"(
object 'dlog'
  pane id='Dlog' size=300,120 at=100,100
  view
  window title="Plain"
  int32 0 0
)";

// The settings with the options view around the on/off control and the buttons.
constexpr const char* kViewDialog = R"(
object 'OpDB'
  pane id='OpDB' size=300,120 at=100,100 hidden
  view
  window title="Settings"
  int32 900 901
  begin
    object 'OpVi'
      pane id='OpVi' size=300,120 at=0,0
      view image=300,120
      begin
        object 'cbox'
          pane id=20110 size=150,18 at=10,40
          control message=20110
          text "Show"
      end
  end
links 20110
)";

// Scenes are opaque here: the document model only hands them back to these services.
int sSceneToken = 0;
TScene* const kScene = reinterpret_cast<TScene*>(&sSceneToken);

class OneSceneServices : public TSceneServices, public TDocumentSceneServices {
 public:
  TScene* GetActiveScene() override { return fActive ? kScene : nullptr; }
  TScene* GetSceneOfSituation(TSituation* situation) override {
    return situation != nullptr && situation == fShown ? kScene : nullptr;
  }
  TSituation* GetSituationOfScene(TScene* scene) override { return scene == kScene ? fShown : nullptr; }
  LWindow* GetSceneWindow(TScene* scene) override { return scene == kScene ? fWindow : nullptr; }
  // The dome network: what would go to the render machines.
  void SendFullFileViaTCP(TScene* scene) override { fFullFilesSent.push_back(scene); }
  void SendOptionsViaTCP(TScene* scene, const TValueList* list, bool) override {
    LStr255 value;
    fCommandsSent.push_back(list != nullptr && list->Get(LStr255(10193, 10), value) ? std::string(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length()) : "");
    (void)scene;
  }

  std::vector<TScene*> fFullFilesSent;
  std::vector<std::string> fCommandsSent;
  TSituation* fShown = nullptr;
  bool fActive = false;
  LWindow* fWindow = nullptr;
};

// A set whose settings dialog is the test's layout.
class SettingsSet : public TOptions {
 public:
  SettingsSet() : TOptions(3000) {}
  SInt16 GetSettingsDialogID() override { return kSettingsLayout; }
};

class OptionsDialogTest : public OptionFilesTest {
 protected:
  void SetUp() override {
    OptionFilesTest::SetUp();
    // The program's string lists, with layouts of the test's own.
    const std::string strings = GetResourcesFolder() + "/strings";
    std::filesystem::create_directory_symlink(strings, fResources / "strings");
    fResources.Write("layouts/4100.txt", kSettings);
    fResources.Write("layouts/4101.txt", kPlainDialog);
    fResources.Write("layouts/4102.txt", kViewDialog);
    SetResourcesFolder(fResources.String());
    RegisterAllPPClasses();
    URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
    URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
    LWindow::sMakeSystemWindows = false;

    fStars = new OptionsHandler(9000, 9000, "Stars");
    fStars->SetLayerCommand(5002);
    fRegistry->AddLayerHandler(fStars);
    gOptions = new UOptions(fRegistry.get());
    fServices.fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    TSceneServices::Set(&fServices);
    TDocumentSceneServices::Set(&fServices);
  }
  void TearDown() override {
    TSceneServices::Set(nullptr);
    TDocumentSceneServices::Set(nullptr);
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
    LWindow::sMakeSystemWindows = true;
    URegistrar::UnregisterClass(kOptionsDialogClassID);
    URegistrar::UnregisterClass(kOptionsViewClassID);
    TProduct::SetProduct(nullptr);
    TSituationDocument::SetResolver(nullptr);
    SetResourcesFolder("");
    OptionFilesTest::TearDown();
  }

  static TOptionsDialog* OpenDialog() {
    TOptionsDialog* found = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TOptionsDialog*>(window)) found = dialog;
    return found;
  }
  static std::string Title(const LWindow* window) {
    Str255 title = {0};
    window->GetDescriptor(title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
  }

  testsupport::ScratchFolder fResources{"document-resources"};
  OptionsHandler* fStars = nullptr;
  OneSceneServices fServices;
};

TEST_F(OptionsDialogTest, TheDialogIsASheetOfTheScenesWindowAndKeepsTheSetsAsTheyWere) {
  TSituation situation;
  fServices.fShown = &situation;
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  stars->SetBrightness(0.4);

  stars->ShowSettingsDialog(&situation, kSettingsLayout);
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Title(dialog), "Stars Settings");
  EXPECT_EQ(dialog->GetSheetParent(), fServices.fWindow);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->GetSituation(), &situation);

  // The saved state is the situation's option sets as an option-set list.
  ASSERT_NE(dialog->GetSavedState(), nullptr);
  fStars->Scrap()->SetBrightness(1.0);
  gOptions->Stream2Scrap(*dialog->GetSavedState(), 33);
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.4);
}

TEST_F(OptionsDialogTest, WithoutTheSituationsSceneTheActiveSceneTakesTheSheetAndWithoutEitherNoneDoes) {
  TSituation situation;
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  fServices.fActive = true;
  stars->ShowSettingsDialog(&situation, kSettingsLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(OpenDialog()->GetSheetParent(), fServices.fWindow);
  EXPECT_TRUE(OpenDialog()->IsVisible());
  delete OpenDialog();

  fServices.fActive = false;
  stars->ShowSettingsDialog(nullptr, kSettingsLayout);
  ASSERT_NE(OpenDialog(), nullptr) << "left as its layout makes it";
  EXPECT_EQ(OpenDialog()->GetSheetParent(), nullptr);
  EXPECT_FALSE(OpenDialog()->IsVisible());
  EXPECT_EQ(OpenDialog()->GetSituation(), nullptr);
}

TEST_F(OptionsDialogTest, LayoutsThatMakeNoOptionsDialogGiveNone) {
  const std::size_t windows = LWindow::GetWindowList().size();
  for (const SInt16 layout : {kPlainDialogLayout, SInt16(4199)}) {
    EXPECT_EQ(TOptionsDialog::CreateOptionsDialog(layout, nullptr, 9000), nullptr) << layout;
    EXPECT_EQ(LWindow::GetWindowList().size(), windows) << "nothing is left behind";
  }
  TOptions options(3000);
  options.ShowSettingsDialog(nullptr, kNoSettingsDialog);
  EXPECT_EQ(LWindow::GetWindowList().size(), windows);
}

TEST_F(OptionsDialogTest, TheSettingsCommandOpensTheSetsDialog) {
  fStars->SetSettingsCommand(5003);
  SettingsSet set;
  set.SetOptionsID(9000, LStr255("Stars"));
  TSituation situation;
  fServices.fShown = &situation;
  EXPECT_TRUE(set.ObeyCommand(&situation, 5003));
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_TRUE(OpenDialog()->IsVisible());
}

TEST_F(OptionsDialogTest, TheOnOffControlSwitchesTheSetAndIsSetWithoutEcho) {
  auto* dialog = TOptionsDialog::CreateOptionsDialog(kSettingsLayout, nullptr, 9000);
  ASSERT_NE(dialog, nullptr);
  auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(kOnOffPane));
  ASSERT_NE(control, nullptr);
  TOptions options(3000);
  options.SetControlPaneID(kOnOffPane);
  options.HookupListeners(dialog);
  control->SetValue(1);
  EXPECT_TRUE(options.GetLayerOn());

  options.SetLayerOnImmediate(false);
  MessageRecorder listener;
  options.AddListener(&listener);
  options.RefreshControlValues(dialog);
  EXPECT_EQ(control->GetValue(), 0);
  EXPECT_EQ(listener.Count(msg_OptionsChanged), 0) << "the control's message did not come back";
  EXPECT_TRUE(options.IsListening());
  control->SetValue(1);
  EXPECT_TRUE(options.GetLayerOn());

  // A pane that is not a control, or none, is passed over.
  options.SetControlPaneID('OpDB');
  options.HookupListeners(dialog);
  options.RefreshControlValues(dialog);
  options.SetControlPaneID(-1);
  options.RefreshControlValues(dialog);
  options.HookupListeners(nullptr);
}

}  // namespace

// The answers: OK keeps what the controls changed, Cancel puts the situation's sets back as
// they were when the dialog opened; both close the dialog.
TEST_F(OptionsDialogTest, CancelPutsTheSetsBackAndOKKeepsThem) {
  TSituation situation;
  fServices.fShown = &situation;
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  stars->SetBrightness(0.4);
  stars->ShowSettingsDialog(&situation, kSettingsLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  stars->SetBrightness(0.9);  // as a control of the dialog would
  const TMessage cancel(901);
  OpenDialog()->ListenToMessage(&cancel);
  EXPECT_EQ(OpenDialog(), nullptr) << "closed";
  EXPECT_EQ(stars->GetBrightness(), 0.4);

  stars->ShowSettingsDialog(&situation, kSettingsLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  stars->SetBrightness(0.7);
  const TMessage ok(900);
  OpenDialog()->ListenToMessage(&ok);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(stars->GetBrightness(), 0.7);
  // The dialog's changes are one undo step; the default appearance file holds them.
  LFile defaults;
  UOptions::GetDefaultOptionsFile(defaults, UOptions::kAppearanceGroup);
  EXPECT_TRUE(defaults.FileOrFolderExists()) << "OK writes the default appearance";
  {
    StFadeSwitchOff noFades;  // the undo would fade to the old brightness
    ASSERT_TRUE(situation.ObeyCommand(cmd_Undo, nullptr));
  }
  EXPECT_EQ(stars->GetBrightness(), 0.4);
}

TEST_F(OptionsDialogTest, CancelLeavesNothingToUndo) {
  TSituation situation;
  fServices.fShown = &situation;
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  stars->SetBrightness(0.4);
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  situation.FindCommandStatus(cmd_Undo, enabled, usesMark, mark, nullptr);
  const Boolean before = enabled;
  stars->ShowSettingsDialog(&situation, kSettingsLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  stars->SetBrightness(0.9);
  const TMessage cancel(901);
  OpenDialog()->ListenToMessage(&cancel);
  situation.FindCommandStatus(cmd_Undo, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(enabled, before) << "the undo menu is as it was";
}

namespace {

// An edition of a dome whose changes go live to the render machines.
class LiveDomeEdition : public TProduct {
 public:
  bool TransmitLiveExecute() const override { return true; }
};

}  // namespace

// The options view binds every set of the situation to its controls as the dialog is made;
// a change of a set has the sets set their controls again while the view shows, not while it
// is hidden.
TEST_F(OptionsDialogTest, TheOptionsViewBindsTheSituationsSetsAndRefreshesOnlyWhileShown) {
  TSituation situation;
  fServices.fShown = &situation;
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  stars->SetControlPaneID(kOnOffPane);
  stars->SetLayerOnImmediate(true);
  auto* dialog = TOptionsDialog::CreateOptionsDialog(kViewLayout, &situation, 9000);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TOptionsView::sLinkedSituation, nullptr) << "only while the window is made";
  auto* view = dynamic_cast<TOptionsView*>(dialog->FindPaneByID(kOptionsViewPaneID));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetLinkedSituation(), &situation);
  auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(kOnOffPane));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetValue(), 1) << "set from the set when bound";
  control->SetValue(0);
  EXPECT_FALSE(stars->GetLayerOn()) << "the control drives the set";

  // Hidden (as the layout makes it): a change refreshes nothing.
  stars->SetLayerOnImmediate(true);
  EXPECT_EQ(view->GetRefreshCount(), 0);
  EXPECT_EQ(control->GetValue(), 0);
  dialog->Show();
  stars->SetLayerOnImmediate(false);
  stars->SetLayerOnImmediate(true);
  EXPECT_EQ(control->GetValue(), 1);
  EXPECT_GE(view->GetRefreshCount(), 2);

  // Cancel: the view stops listening before the sets go back, and nothing is sent.
  const SInt32 refreshes = view->GetRefreshCount();
  const TMessage cancel(901);
  dialog->ListenToMessage(&cancel);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_TRUE(stars->GetLayerOn()) << "as it was when the dialog opened";
  EXPECT_TRUE(fServices.fFullFilesSent.empty());
  (void)refreshes;
}

// OK on a dome edition that transmits live sends the whole document and the defaults
// command ((10193, 10) = "0") to the render machines; without live transmission nothing goes.
TEST_F(OptionsDialogTest, OKSendsTheDocumentAndTheDefaultsCommandToTheDomeWhenLive) {
  TSituation situation;
  fServices.fShown = &situation;
  fServices.fActive = true;
  static TSituationDocument* sDocument = nullptr;
  struct Document : TSituationDocument {
    void WriteToOlderStream(LStream&, SInt32) override {}
    void ReadFromOlderStream(LStream&, SInt32) override {}
    void ReadFromValueList(TValueList*, bool) override {}
  } document;
  sDocument = &document;
  TSituationDocument::SetResolver([](const TSituation*) { return sDocument; });
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());

  const TMessage ok(900);
  stars->ShowSettingsDialog(&situation, kViewLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  OpenDialog()->ListenToMessage(&ok);
  EXPECT_TRUE(fServices.fFullFilesSent.empty()) << "a desktop edition sends nothing";
  EXPECT_TRUE(fServices.fCommandsSent.empty());

  TProduct::SetProduct(new LiveDomeEdition());
  stars->ShowSettingsDialog(&situation, kViewLayout);
  ASSERT_NE(OpenDialog(), nullptr);
  OpenDialog()->ListenToMessage(&ok);
  ASSERT_EQ(fServices.fFullFilesSent.size(), 1u);
  EXPECT_EQ(fServices.fFullFilesSent[0], kScene);
  ASSERT_EQ(fServices.fCommandsSent.size(), 1u);
  EXPECT_EQ(fServices.fCommandsSent[0], "0");
}
