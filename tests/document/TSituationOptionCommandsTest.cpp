// The option commands of a window's situation: option files from the options menu or of the
// user's choice, the stored defaults, and saving the window's options, each applied as one
// undoable step; a file that cannot be read changes nothing and records nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentTestFixture.h"
#include "document/TOptionsAction.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "document/TMultiUndoer.h"
#include "framework/MenuIDs.h"
#include "layers/TLayerServices.h"
#include "render/LCommander.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"

namespace {

// The alert hook that SetUp installs has no captures, so the texts it records go to this
// namespace-level vector. SetUp empties it, so a test sees the alerts of its own commands.
std::vector<std::string> gAlerts;

class EventLoopServices : public TLayerServices {
 public:
  bool IsInEventLoop() override { return true; }
};

// Commands go through a real situation with one option layer, 9000, whose brightness is the value
// followed. The same brightness also exists in the handler's scrap and default sets, and the tests
// give these copies different numbers to show which one a command took.
class SituationOptionCommandsTest : public OptionFilesTest {
 protected:
  void SetUp() override {
    OptionFilesTest::SetUp();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    // The handler is registered before the situation is made, since Stars() looks for layer 9000
    // in that situation.
    fRegistry->AddLayerHandler(fStars);
    fMenu = fMenus.Add(MENU_UseOptions, 163);
    // The defaults item takes the first place, so the option files listed after it begin at menu
    // index 2.
    fMenu->InsertCommand(LStr255("Use Defaults"), cmd_UseDefaultOptions, 0);
    gOptions = new UOptions(fRegistry.get());
    gAlerts.clear();
    // Answers an alert with the standard button at once, so a command that reports an error
    // returns without waiting for a user.
    UAskUser::SetAskUserProc([](SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16,
                                LWindow*) -> SInt32 {
      gAlerts.push_back(Text(message));
      return UAskUser::kStandardButtonAnswer;
    });
    TLayerServices::Set(new EventLoopServices());
    fSituation = std::make_unique<TSituation>();
    // Ends the fades that are still running after construction, so that the brightness set next is
    // a settled starting value.
    fSituation->FinalizeAllAgents();
    Stars()->SetBrightness(1.0);
  }
  void TearDown() override {
    // The situation goes first, while the layer services and the fixture's registry are still in
    // place.
    fSituation.reset();
    TLayerServices::Set(nullptr);
    UAskUser::SetAskUserProc(nullptr);
    OptionFilesTest::TearDown();
  }

  // The cast is unchecked. It holds because layer 9000 comes from the handler made in SetUp.
  TOptions* Stars() const { return static_cast<TOptions*>(fSituation->FindLayer(9000)->GetOptions()); }
  // An option file in which the stars' brightness is the value.
  void WriteOptions(const std::string& path, double brightness) const {
    // The scrap set carries the value into the file and is then put back to 1.0, so a later
    // brightness equal to the file's must have been read from the file. The window's own options
    // are not touched.
    fStars->Scrap()->SetBrightness(brightness);
    gOptions->Scrap2File(LFile(path), UOptions::kBothGroups);
    fStars->Scrap()->SetBrightness(1.0);
  }
  // Runs the command and lets the fades end.
  bool Obey(SInt32 command) {
    // The result says that the command was taken, not that it succeeded: a broken file also gives
    // true.
    const bool obeyed = fSituation->ObeyCommand(command, nullptr);
    fSituation->FinalizeAllAgents();
    return obeyed;
  }
  // Null as long as no undoable step has been recorded.
  LAction* LastAction() const { return fSituation->GetUndoer()->GetAction(); }

  TestMenuBar fMenus;
  LMenu* fMenu = nullptr;
  OptionsHandler* fStars = nullptr;
  std::unique_ptr<TSituation> fSituation;
};

TEST_F(SituationOptionCommandsTest, AFileFromTheOptionsMenuIsAppliedAsOneUndoableStep) {
  WriteOptions(DataOptions() + "/Dim.cvoptions", 0.3);
  ASSERT_EQ(ItemsOf(fMenu), (std::vector<std::string>{"Use Defaults=4501", "Dim=4701"}))
      << "writing an option file lists it";

  // 0.8 is neither the file's 0.3 nor the starting 1.0, so the undo below must restore the value
  // from just before the command.
  Stars()->SetBrightness(0.8);
  EXPECT_TRUE(Obey(4701));
  EXPECT_EQ(Stars()->GetBrightness(), 0.3);
  EXPECT_EQ(fSituation->GetLastActionKind(), kOptionsActionClassID);
  LStr255 redo;
  LStr255 undo;
  ASSERT_NE(LastAction(), nullptr);
  LastAction()->GetDescription(redo, undo);
  // Both descriptions use item 49, the redo text from string list 11000 and the undo text from
  // 11001.
  EXPECT_EQ(Text(redo), Text(LStr255(11000, 49)));
  EXPECT_EQ(Text(undo), Text(LStr255(11001, 49)));

  EXPECT_TRUE(Obey(cmd_Undo));
  EXPECT_EQ(Stars()->GetBrightness(), 0.8);
  EXPECT_TRUE(Obey(cmd_Redo));
  EXPECT_EQ(Stars()->GetBrightness(), 0.3);
}

TEST_F(SituationOptionCommandsTest, AFileThatCannotBeReadChangesNothingAndRecordsNothing) {
  // Both tags are opened and neither is closed, so the text ends in the middle of a list.
  testsupport::WriteFileBytes(DataOptions() + "/Broken.cvoptions", "<CorvantisValueList>\r<Entry value=\"1\">\r");
  // The file was written directly and not through UOptions, so the menu has to be rebuilt before
  // it lists the file as 4701.
  UOptions::BuildOptionsMenu();
  ASSERT_EQ(fMenu->CommandFromIndex(2), 4701);
  Stars()->SetBrightness(0.8);
  // Clears the flag after the brightness change, so that the check below speaks for the command
  // alone.
  fSituation->SetModified(false);

  EXPECT_TRUE(Obey(4701));
  EXPECT_EQ(Stars()->GetBrightness(), 0.8);
  EXPECT_EQ(LastAction(), nullptr);
  EXPECT_FALSE(fSituation->IsModified());
  EXPECT_EQ(gAlerts, (std::vector<std::string>{Text(LStr255(10030, 6))}));

  // With one file listed, 4702 is one past the last file item. It is still taken as obeyed, but
  // records nothing.
  EXPECT_TRUE(Obey(4702)) << "an item the menu does not hold";
  EXPECT_EQ(LastAction(), nullptr);
}

TEST_F(SituationOptionCommandsTest, AFileOfTheUsersChoiceIsOpenedFromThePreferencesOptionsFolder) {
  WriteOptions(PreferenceOptions() + "/Night.cvoptions", 0.2);
  ScriptedFilePanels panels;
  // The answers are used in the order queued: the first open command is cancelled, the second gets
  // the file.
  panels.QueueCancel();
  panels.QueueChoice(PreferenceOptions() + "/Night.cvoptions");

  EXPECT_TRUE(Obey(cmd_OpenOptions));
  EXPECT_EQ(Stars()->GetBrightness(), 1.0);
  EXPECT_EQ(LastAction(), nullptr) << "cancelled: nothing recorded";

  EXPECT_TRUE(Obey(cmd_OpenOptions));
  EXPECT_EQ(Stars()->GetBrightness(), 0.2);
  EXPECT_NE(LastAction(), nullptr);
  ASSERT_EQ(panels.fPanels.size(), 2u);
  EXPECT_EQ(panels.fPanels[1].request.kind, TFilePanelServices::kOpenFilePanel);
  // Compared as paths, so that a mere difference of spelling such as a doubled separator does not
  // count.
  EXPECT_EQ(std::filesystem::path(panels.fPanels[1].request.startFolder), std::filesystem::path(PreferenceOptions()));
}

TEST_F(SituationOptionCommandsTest, SavingTheWindowsOptionsWritesAnOptionFileOfTheChosenName) {
  ScriptedFilePanels panels;
  panels.QueueCancel();
  panels.QueueChoice(PreferenceOptions() + "/Night");
  Stars()->SetBrightness(0.6);

  EXPECT_TRUE(Obey(cmd_SaveOptions));
  EXPECT_TRUE(std::filesystem::is_empty(PreferenceOptions()));

  EXPECT_TRUE(Obey(cmd_SaveOptions));
  const std::string saved = PreferenceOptions() + "/Night.cvoptions";
  ASSERT_TRUE(std::filesystem::exists(saved)) << "the option-file extension is added";
  ASSERT_EQ(panels.fPanels.size(), 2u);
  EXPECT_EQ(panels.fPanels[1].request.kind, TFilePanelServices::kSaveFilePanel);
  EXPECT_EQ(panels.fPanels[1].request.defaultName, Text(LStr255(10039, 4)));
  // Saving also rebuilds the menu: the new file appears as 4701 without a call to
  // BuildOptionsMenu.
  EXPECT_EQ(ItemsOf(fMenu), (std::vector<std::string>{"Use Defaults=4501", "Night=4701"}));

  // The scrap is moved away from 0.6 first, so the value found after reading must come from the
  // saved file.
  fStars->Scrap()->SetBrightness(1.0);
  EXPECT_TRUE(gOptions->File2Scrap(LFile(saved), true));
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.6);
  EXPECT_EQ(LastAction(), nullptr) << "saving changes nothing to undo";
}

TEST_F(SituationOptionCommandsTest, TheStoredDefaultsReplaceTheWindowsOptionsUndoably) {
  // Three different numbers tell the sources apart: 0.7 in the default files, 0.9 in the default
  // set in memory, 0.5 in the window. The command must give 0.7 and bring the set in memory to 0.7
  // as well.
  fStars->Scrap()->SetBrightness(0.7);
  gOptions->Scrap2DefaultFiles(UOptions::kBothGroups);  // the stored defaults
  fStars->Default()->SetBrightness(0.9);                // not the stored ones
  Stars()->SetBrightness(0.5);
  EXPECT_TRUE(Obey(cmd_UseDefaultOptions));
  EXPECT_EQ(Stars()->GetBrightness(), 0.7);
  EXPECT_EQ(fStars->Default()->GetBrightness(), 0.7);
  EXPECT_TRUE(Obey(cmd_Undo));
  EXPECT_EQ(Stars()->GetBrightness(), 0.5);
}

TEST_F(SituationOptionCommandsTest, TheOptionCommandsAreEnabledAndTheMenuItselfOnlyWithFiles) {
  struct Case {
    SInt32 command;
    bool enabled;
  };
  auto enabled = [this](SInt32 command) {
    Boolean on = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    fSituation->FindCommandStatus(command, on, usesMark, mark, nullptr);
    return on != 0;
  };
  // The file commands 4701 to 4749 count as enabled even when no file stands behind them, and 4750
  // is the first number past the range. The menu as a whole stays disabled until a file is listed.
  for (const Case& c : {Case{cmd_UseDefaultOptions, true}, Case{cmd_SaveOptions, true}, Case{cmd_OpenOptions, true},
                        Case{4701, true}, Case{4749, true}, Case{4750, false}, Case{cmd_UseOptionsMenu, false}})
    EXPECT_EQ(enabled(c.command), c.enabled) << c.command;
  WriteOptions(DataOptions() + "/Dim.cvoptions", 0.3);
  EXPECT_TRUE(enabled(cmd_UseOptionsMenu));
}

}  // namespace
