// The town-glow dialog (layout 2110) and the rows of the background settings' town browser
// (layout 1117), driven through their controls: the dial and the slider change the source at
// once, OK takes the name and announces the change, Cancel keeps what the controls changed
// and takes a town added just now out of the list again; a row shows its brightness as a bar
// of 1000 and removes its town only when the user agrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "layers/background/TDistantLightPollutionSourceItem.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The handler's announcements.
class Heard : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fCodes.push_back(message->GetMessage()); }
  int Count(SInt32 code) const { return int(std::count(fCodes.begin(), fCodes.end(), code)); }
  std::vector<SInt32> fCodes;
};

SInt32 sAnswer = UModalDialogs::kAnswerOK;
int sAsked = 0;
std::string sQuestion;
SInt32 Answer(SInt16, SInt16, const LStr255& title, const LStr255&, SInt16 button1, SInt16, SInt16, LWindow*) {
  ++sAsked;
  sQuestion = ToStdString(title);
  EXPECT_EQ(button1, 82);
  return sAnswer;
}

class TownGlows : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    static bool registered = false;
    if (!registered) {
      RegisterAllPPClasses();
      RegisterUIClasses();
      TLightPollutionSourceDialog::RegisterClass();
      TBackgroundOptionsDialog::RegisterClass();
      UReanimator::InstallWindowMaker();
      registered = true;
    }
    fHandler.AddListener(&fHeard);
    TDistantLightPollutionSourceItem::SetAskProc(&Answer);
    sAsked = 0;
    sAnswer = UModalDialogs::kAnswerOK;
  }
  void TearDown() override {
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<LDialogBox*>(window) != nullptr) delete window;
    TDistantLightPollutionSourceItem::SetAskProc(nullptr);
    LWindow::sMakeSystemWindows = true;
  }

  TDistantLightPollutionSource* AddTown(const char* name, double direction, double intensity) {
    fHandler.GetDistantSources().push_back(
        std::make_unique<TDistantLightPollutionSource>(LStr255(name), true, direction, intensity));
    return fHandler.GetDistantSources().back().get();
  }
  static TLightPollutionSourceDialog* FindDialog() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TLightPollutionSourceDialog*>(window)) return dialog;
    return nullptr;
  }
  static void Click(LWindow* window, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(button, nullptr) << id;
    button->SimulateHotSpotClick(1);
  }
  static void TypeName(LWindow* window, const std::string& name) {
    auto* field = dynamic_cast<LEditText*>(window->FindPaneByID(TLightPollutionSourceDialog::kNamePane));
    ASSERT_NE(field, nullptr);
    field->SelectAll();
    field->TypeUTF8(name);
  }
  // The dial and the slider as a drag ends: the value, then the message.
  static void Turn(LWindow* window, double direction) {
    auto* dial = dynamic_cast<TCircularSlider*>(window->FindPaneByID(TLightPollutionSourceDialog::kDirectionPane));
    ASSERT_NE(dial, nullptr);
    dial->SetRightValue(direction, true);
    dial->BroadcastValueMessage();
  }
  static void Slide(LWindow* window, double intensity) {
    auto* slider = dynamic_cast<TNeoSlider*>(window->FindPaneByID(TLightPollutionSourceDialog::kIntensityPane));
    ASSERT_NE(slider, nullptr);
    slider->SetRightValue(intensity, true);
    slider->BroadcastValueMessage();
  }
  static std::string Name(const TDistantLightPollutionSource& source) {
    return ToStdString(source.fName);
  }

  TBackgroundLH fHandler;
  Heard fHeard;
};

TEST_F(TownGlows, TheDialogShowsTheSourceAndOKTakesTheNameAndAnnouncesIt) {
  TDistantLightPollutionSource* town = AddTown("Alderby", 1.0, 0.25);
  TLightPollutionSourceDialog* dialog = TLightPollutionSourceDialog::Open(nullptr, town, nullptr, false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  auto* dial = dynamic_cast<TCircularSlider*>(dialog->FindPaneByID(TLightPollutionSourceDialog::kDirectionPane));
  auto* slider = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(TLightPollutionSourceDialog::kIntensityPane));
  ASSERT_NE(dial, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_DOUBLE_EQ(dial->GetAngle(), 1.0);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 0.25);

  Turn(dialog, 2.5);
  Slide(dialog, 0.75);
  EXPECT_DOUBLE_EQ(town->fDirection, 2.5) << "the dial changes the source at once";
  EXPECT_DOUBLE_EQ(town->fIntensity, 0.75);
  TypeName(dialog, "Brackenford");
  EXPECT_EQ(Name(*town), "Alderby") << "the name waits for OK";
  EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 0) << "live changes announce nothing";
  Click(dialog, msg_OK);
  EXPECT_EQ(FindDialog(), nullptr);
  EXPECT_EQ(Name(*town), "Brackenford");
  EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 1);
}

TEST_F(TownGlows, CancellingAnExistingSourceKeepsTheMovedValues) {
  TDistantLightPollutionSource* town = AddTown("Alderby", 1.0, 0.25);
  TLightPollutionSourceDialog* dialog = TLightPollutionSourceDialog::Open(nullptr, town, nullptr, false);
  ASSERT_NE(dialog, nullptr);
  Turn(dialog, 0.5);
  Slide(dialog, 0.9);
  TypeName(dialog, "Elsewhere");
  Click(dialog, msg_Cancel);
  EXPECT_EQ(FindDialog(), nullptr);
  ASSERT_EQ(fHandler.GetDistantSources().size(), 1u);
  EXPECT_DOUBLE_EQ(town->fDirection, 0.5);
  EXPECT_DOUBLE_EQ(town->fIntensity, 0.9);
  EXPECT_EQ(Name(*town), "Alderby");
}

// The settings' add button: a new town, switched on, in the list at once, and in the browser
// only on OK; Cancel leaves the list and the browser as they were.
TEST_F(TownGlows, AddingATownJoinsTheBrowserOnOKAndCancelLeavesTheListAsItWas) {
  AddTown("Alderby", 1.0, 0.25);
  TBackgroundOptions options;
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    LWindow* window = LWindow::CreateLWindow(1117, nullptr);
    auto* settings = dynamic_cast<TBackgroundOptionsDialog*>(window);
    ASSERT_NE(settings, nullptr);
    settings->Bind(&options);
    TDataBrowser* browser = options.GetSourceBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(SInt32(browser->GetItems().GetCount()), 1);
    const size_t before = fHandler.GetDistantSources().size();
    fHeard.fCodes.clear();

    Click(settings, TBackgroundOptions::kAddSourceButton);
    EXPECT_TRUE(options.fDistantLightPollution.GetBoolean()) << "adding a town switches the glows on";
    ASSERT_EQ(fHandler.GetDistantSources().size(), before + 1);
    TDistantLightPollutionSource* added = fHandler.GetDistantSources().back().get();
    EXPECT_TRUE(added->fSwitch.GetBoolean());
    TLightPollutionSourceDialog* dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsNewSource());
    EXPECT_EQ(SInt32(browser->GetItems().GetCount()), 1) << "the row waits for OK";
    if (confirm) {
      TypeName(dialog, "Coldharbour");
      Click(dialog, msg_OK);
      EXPECT_EQ(SInt32(browser->GetItems().GetCount()), 2);
      EXPECT_EQ(Name(*fHandler.GetDistantSources().back()), "Coldharbour");
    } else {
      Click(dialog, msg_Cancel);
      EXPECT_EQ(fHandler.GetDistantSources().size(), before);
      EXPECT_EQ(SInt32(browser->GetItems().GetCount()), 1);
    }
    EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 2) << "on adding, and on OK or Cancel";
    Click(settings, msg_OK);
    EXPECT_EQ(options.GetSourceBrowser(), nullptr) << "the browser went with its dialog";
  }
}

TEST_F(TownGlows, ARowShowsItsTownAndRemovesItOnlyWhenTheUserAgrees) {
  TDistantLightPollutionSource* town = AddTown("Alderby", 1.0, 0.37);
  TDistantLightPollutionSourceItem row(town);
  EXPECT_EQ(TDistantLightPollutionSourceItem::IntensityBarValue(town->fIntensity), 370);
  EXPECT_EQ(TDistantLightPollutionSourceItem::IntensityBarValue(1.0), 1000);
  EXPECT_TRUE(row.GetCheckboxValue(TDistantLightPollutionSourceItem::kSwitchColumn));
  row.SetCheckboxValue(TDistantLightPollutionSourceItem::kSwitchColumn, false);
  EXPECT_FALSE(town->fSwitch.GetBoolean());
  EXPECT_EQ(town->fSwitch.GetFadeLevel(), 0.0) << "at once";

  sAnswer = UModalDialogs::kAnswerCancel;
  row.HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  EXPECT_EQ(sAsked, 1);
  EXPECT_NE(sQuestion.find("Alderby"), std::string::npos) << sQuestion;
  EXPECT_EQ(fHandler.GetDistantSources().size(), 1u) << "declining changes nothing";
  EXPECT_EQ(row.GetSource(), town);

  sAnswer = UModalDialogs::kAnswerOK;
  row.HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  EXPECT_TRUE(fHandler.GetDistantSources().empty());
  EXPECT_EQ(row.GetSource(), nullptr);
  EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 1);
}

// A dialog whose town was removed meanwhile (by the settings, or preferences read) no longer
// writes into it.
TEST_F(TownGlows, ADialogOutlivingItsTownChangesNothing) {
  TDistantLightPollutionSource* town = AddTown("Alderby", 1.0, 0.25);
  TLightPollutionSourceDialog* dialog = TLightPollutionSourceDialog::Open(nullptr, town, nullptr, false);
  ASSERT_NE(dialog, nullptr);
  fHandler.RemoveDistantSource(town);
  Slide(dialog, 0.9);
  Turn(dialog, 0.5);
  Click(dialog, msg_OK);
  EXPECT_EQ(FindDialog(), nullptr);
}

// The settings dialog may outlive its set (the document closed under it): it forgets the set.
TEST_F(TownGlows, TheSettingsDialogOutlivingItsSetLetsItGo) {
  auto options = std::make_unique<TBackgroundOptions>();
  auto* settings = dynamic_cast<TBackgroundOptionsDialog*>(LWindow::CreateLWindow(1117, nullptr));
  ASSERT_NE(settings, nullptr);
  settings->Bind(options.get());
  EXPECT_EQ(settings->GetOptions(), options.get());
  options.reset();
  EXPECT_EQ(settings->GetOptions(), nullptr);
  Click(settings, msg_Cancel);
}

}  // namespace

// Factory settings and preferences read replace the town list while the settings are open:
// the handler announces it, and the browser shows one row per town of the new list, in its
// order, even where a new town took a deleted one's place.
TEST_F(TownGlows, TheSettingsBrowserFollowsAReplacedTownList) {
  AddTown("Alderby", 1.0, 0.25);
  AddTown("Brackenford", 2.0, 0.5);
  TBackgroundOptions options;
  auto* settings = dynamic_cast<TBackgroundOptionsDialog*>(LWindow::CreateLWindow(1117, nullptr));
  ASSERT_NE(settings, nullptr);
  settings->Bind(&options);
  TDataBrowser* browser = options.GetSourceBrowser();
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(SInt32(browser->GetItems().GetCount()), 2);
  const auto expectRowsShowTheList = [&] {
    const auto& towns = fHandler.GetDistantSources();
    ASSERT_EQ(size_t(browser->GetItems().GetCount()), towns.size());
    for (size_t i = 0; i < towns.size(); ++i) {
      TDataBrowserItem* row = nullptr;
      browser->GetItems().FetchItemAt(ArrayIndexT(i + 1), row);
      auto* townRow = dynamic_cast<TDistantLightPollutionSourceItem*>(row);
      ASSERT_NE(townRow, nullptr) << i;
      EXPECT_EQ(townRow->GetSource(), towns[i].get()) << i;
    }
  };

  // Preferences holding one town, then three: read in place, trimmed, then extended.
  for (const size_t count : {size_t(1), size_t(3)}) {
    SCOPED_TRACE(count);
    TValueList prefs(static_cast<unsigned char>(0), 1L);
    TDistantLightPollutionSource::List towns;
    for (size_t i = 0; i < count; ++i)
      towns.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Coldharbour"), true, 0.5, 0.75));
    TDistantLightPollutionSource::WriteList(&prefs, towns);
    fHeard.fCodes.clear();
    fHandler.ReadPrefsFromValueList(&prefs);
    EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 1);
    expectRowsShowTheList();
  }

  // A list without the count changes nothing and says nothing.
  TValueList empty(static_cast<unsigned char>(0), 1L);
  fHeard.fCodes.clear();
  fHandler.ReadPrefsFromValueList(&empty);
  EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 0);

  // Factory settings delete every town and make the factory ones, maybe at the old places.
  TDataBrowserItem* first = nullptr;
  browser->GetItems().FetchItemAt(1, first);
  browser->SelectItem(first);
  fHandler.FactoryDefaultPrefs();
  EXPECT_EQ(fHeard.Count(TBackgroundLH::kSourcesChangedMessage), 1);
  const size_t factoryTowns = fHandler.GetDistantSources().size();
  expectRowsShowTheList();
  LPane* remove = settings->FindPaneByID(TBackgroundOptions::kRemoveSourceButton);
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(browser->GetSelectedItem(), nullptr);
  EXPECT_FALSE(remove->IsEnabled()) << "nothing selected is left to remove";

  // A town being added gets its row on OK only, once, whatever replaced the list meanwhile.
  Click(settings, TBackgroundOptions::kAddSourceButton);
  TLightPollutionSourceDialog* dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(size_t(browser->GetItems().GetCount()), factoryTowns) << "the row waits for OK";
  TValueList same(static_cast<unsigned char>(0), 1L);
  TDistantLightPollutionSource::WriteList(&same, fHandler.GetDistantSources());
  fHandler.ReadPrefsFromValueList(&same);  // the same towns, the new one last
  EXPECT_EQ(size_t(browser->GetItems().GetCount()), factoryTowns);
  TypeName(dialog, "Dunmore");
  Click(dialog, msg_OK);
  ASSERT_EQ(fHandler.GetDistantSources().size(), factoryTowns + 1);
  EXPECT_EQ(Name(*fHandler.GetDistantSources().back()), "Dunmore");
  expectRowsShowTheList();

  // Factory settings under an open add dialog take its town away: OK then adds nothing.
  Click(settings, TBackgroundOptions::kAddSourceButton);
  dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  fHandler.FactoryDefaultPrefs();
  TypeName(dialog, "Eastwick");
  Click(dialog, msg_OK);
  ASSERT_EQ(fHandler.GetDistantSources().size(), factoryTowns);
  for (const auto& town : fHandler.GetDistantSources()) EXPECT_NE(Name(*town), "Eastwick");
  expectRowsShowTheList();
  Click(settings, msg_OK);
}

// The settings' remove button: the selected row removes its town, and the announcement that
// follows leaves the row to take itself out, once.
TEST_F(TownGlows, TheRemoveButtonTakesTheTownAndItsRowOutOnce) {
  AddTown("Alderby", 1.0, 0.25);
  AddTown("Brackenford", 2.0, 0.5);
  TBackgroundOptions options;
  auto* settings = dynamic_cast<TBackgroundOptionsDialog*>(LWindow::CreateLWindow(1117, nullptr));
  ASSERT_NE(settings, nullptr);
  settings->Bind(&options);
  TDataBrowser* browser = options.GetSourceBrowser();
  ASSERT_NE(browser, nullptr);
  TDataBrowserItem* first = nullptr;
  browser->GetItems().FetchItemAt(1, first);
  browser->SelectItem(first);
  Click(settings, TBackgroundOptions::kRemoveSourceButton);
  EXPECT_EQ(sAsked, 1);
  ASSERT_EQ(fHandler.GetDistantSources().size(), 1u);
  EXPECT_EQ(Name(*fHandler.GetDistantSources().front()), "Brackenford");
  ASSERT_EQ(SInt32(browser->GetItems().GetCount()), 1);
  TDataBrowserItem* left = nullptr;
  browser->GetItems().FetchItemAt(1, left);
  auto* row = dynamic_cast<TDistantLightPollutionSourceItem*>(left);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetSource(), fHandler.GetDistantSources().front().get());
  Click(settings, msg_OK);
}
