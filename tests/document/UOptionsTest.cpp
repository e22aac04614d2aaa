// The option manager: its scrap and default copies, the default files of the two option
// groups in the preferences folder, option files as outside input, and the transfers to
// and from situations and streams.

#include "document/UOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DocumentTestFixture.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayerServices.h"
#include "tests/support/FileBytes.h"

namespace {

using testsupport::PathOf;

// Global because the ask-user hook is a captureless lambda used as a plain function pointer and
// has nowhere else to put the messages.
std::vector<std::string> gAlerts;

// Reports a running event loop, which the tests have none of.
class EventLoopServices : public TLayerServices {
 public:
  bool IsInEventLoop() override { return true; }
};

class UOptionsTest : public DocumentTest {
 protected:
  // Leaves gOptions unmade, because several tests have to change defaults or files before the
  // manager's constructor reads them. Stars is registered before Grid on purpose, so that
  // registration order and drawing order differ.
  void SetUp() override {
    DocumentTest::SetUp();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    fGrid = new OptionsHandler(5000, 5000, "Grid");
    fRegistry->AddLayerHandler(fStars);
    fRegistry->AddLayerHandler(fGrid);
    gAlerts.clear();
    // Answers at once with the standard button, so an alert neither blocks the test nor goes
    // unnoticed.
    UAskUser::SetAskUserProc([](SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16,
                                LWindow*) -> SInt32 {
      gAlerts.push_back(Text(message));
      return UAskUser::kStandardButtonAnswer;
    });
    TLayerServices::Set(new EventLoopServices());
  }
  void TearDown() override {
    TLayerServices::Set(nullptr);
    UAskUser::SetAskUserProc(nullptr);
    DocumentTest::TearDown();
  }

  static LFile DefaultFile(UOptions::OptionGroup group) {
    LFile file;
    UOptions::GetDefaultOptionsFile(file, group);
    return file;
  }
  // Writes raw bytes in binary mode, so that damaged and cut-off files reach the reader exactly as
  // given.
  std::string Write(const std::string& name, const std::vector<UInt8>& bytes) const {
    const std::string path = fPreferencesFolder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  OptionsHandler* fStars = nullptr;
  OptionsHandler* fGrid = nullptr;
};

TEST_F(UOptionsTest, WithoutDefaultFilesTheDefaultsAreTheFactorySettingsAndTheAppearanceFileIsWritten) {
  // Off before the manager exists: finding it on afterwards shows that the constructor resets the
  // defaults to the factory settings when there is no file.
  fStars->Default()->SetLayerOnImmediate(false);
  gOptions = new UOptions(fRegistry.get());
  EXPECT_TRUE(fStars->Default()->GetLayerOn());
  EXPECT_TRUE(fStars->Scrap()->GetLayerOn());
  EXPECT_EQ(gOptions->GetScrapList()->GetCount(), 4u)
      << "the situation's set, the hour-angle set and one per handler";
  // Registration would have put Stars ahead of Grid; the list does not follow it.
  EXPECT_EQ(gOptions->GetDefaultList()->At(2), fGrid->Default()) << "in drawing order";
  EXPECT_TRUE(std::filesystem::exists(PathOf(DefaultFile(UOptions::kAppearanceGroup))));
  EXPECT_FALSE(std::filesystem::exists(PathOf(DefaultFile(UOptions::kSwitchesGroup))));
  EXPECT_TRUE(gAlerts.empty());
}

TEST_F(UOptionsTest, AnAppearanceFileHoldsNoSwitchesSoLoadingItKeepsTheDefaultSwitches) {
  gOptions = new UOptions(fRegistry.get());
  fStars->Scrap()->SetLayerOnImmediate(false);
  fStars->Scrap()->SetBrightness(0.3);
  const LFile file(fPreferencesFolder + "/Appearance.cvoptions");
  gOptions->Scrap2File(file, UOptions::kAppearanceGroup);
  std::unique_ptr<TValueList> written(TValueList::File2ValueList(const_cast<LFile&>(file), true));
  ASSERT_NE(written, nullptr);
  LStr255 key;
  // Brightness belongs to the switches just as the layer's on state does, so neither key is in an
  // appearance file.
  EXPECT_EQ(written->FindPair(fStars->Scrap()->CreateLabel(kOptionKeyStrings, kLayerOnKey, key)), nullptr);
  EXPECT_EQ(written->FindPair(fStars->Scrap()->CreateLabel(kOptionKeyStrings, kBrightnessKey, key)), nullptr);

  EXPECT_TRUE(gOptions->File2Scrap(file, true));
  // The scrap was off with brightness 0.3. The file says nothing about either, and loading fills
  // the gaps from the defaults, on and 1.0, and does not keep what the scrap held.
  EXPECT_TRUE(fStars->Scrap()->GetLayerOn());
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 1.0);
}

TEST_F(UOptionsTest, TheDefaultFilesOfBothGroupsBecomeTheNextRunsDefaults) {
  gOptions = new UOptions(fRegistry.get());
  fStars->Scrap()->SetLayerOnImmediate(false);
  fGrid->Scrap()->SetBrightness(0.4);
  gOptions->Scrap2DefaultFiles(UOptions::kBothGroups);
  EXPECT_FALSE(fStars->Default()->GetLayerOn()) << "group 1 makes the scrap the defaults";
  // The handlers outlive the manager and keep their default sets, so a new manager over the same
  // registry can play the next run.
  delete gOptions;
  gOptions = nullptr;

  // The next run starts over from the factory settings and reads both files.
  fStars->Default()->SetLayerOnImmediate(true);
  // Both defaults are turned to the opposite of what was saved. The values checked below can then
  // only have come from the two files.
  fGrid->Default()->SetBrightness(1.0);
  gOptions = new UOptions(fRegistry.get());
  EXPECT_FALSE(fStars->Default()->GetLayerOn());
  EXPECT_EQ(fGrid->Default()->GetBrightness(), 0.4);
}

TEST_F(UOptionsTest, UnreadableOptionFilesLeaveTheScrapAsItWas) {
  gOptions = new UOptions(fRegistry.get());
  fStars->Scrap()->SetBrightness(0.7);

  // An older option file: the version word 20, then the option-set list of that version.
  TFastHandleStream record(1000);
  record.WriteInt32(20);
  TOptions source(1000);
  source.SetBrightness(0.2);
  TOptionsList sources;
  sources.Append(&source);
  sources.WriteSelf(&record, 20);
  std::vector<UInt8> whole(static_cast<std::size_t>(record.GetLength()));
  // Writing leaves the marker at the end, so it has to go back to the start before the bytes can
  // be read out.
  record.SetMarker(0, streamFrom_Start);
  record.ReadData(whole.data(), record.GetLength());

  struct Case {
    const char* name;
    std::vector<UInt8> bytes;
  };
  // Ten bytes short, so the header is sound and the reader runs out of data only inside the list.
  // The text version below breaks in a similar way, with neither of its elements closed.
  const std::vector<UInt8> shortStream(whole.begin(), whole.end() - 10);
  const std::string broken = "<CorvantisValueList>\r<Entry value=\"1\">\r";
  const Case cases[] = {
      {"version one.corvantis", {0, 0, 0, 1, 0, 0, 0, 0}},
      {"version zero.corvantis", {0, 0, 0, 0}},
      {"three bytes.corvantis", {0, 0, 0}},
      {"short.corvantis", shortStream},
      {"broken.cvoptions", std::vector<UInt8>(broken.begin(), broken.end())},
  };
  for (const Case& c : cases) {
    gAlerts.clear();
    const LFile file(Write(c.name, c.bytes));
    EXPECT_FALSE(gOptions->File2Scrap(file, false)) << c.name;
    EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.7) << c.name;
    // Exactly one alert per bad file, and always the same text, whatever is wrong with the file.
    EXPECT_EQ(gAlerts, (std::vector<std::string>{Text(LStr255(10030, 6))})) << c.name;
  }

  // The whole stream is read, with the fade switch off.
  const LFile good(Write("good.corvantis", whole));
  TOptions* grid = fGrid->Scrap();
  grid->SetBrightness(0.9);
  EXPECT_TRUE(gOptions->File2Scrap(good, false));
  // This one alert is left from the last bad file, since the list is emptied at the start of each
  // case. The good file added none.
  EXPECT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.7) << "the record is of a plain set, the first such member is Grid";
  EXPECT_EQ(grid->GetBrightness(), 0.2);
}

TEST_F(UOptionsTest, AMissingFileIsNoError) {
  gOptions = new UOptions(fRegistry.get());
  // False here means "nothing loaded". Unlike an unreadable file, a missing one is not reported to
  // the user.
  EXPECT_FALSE(gOptions->File2Scrap(LFile(fPreferencesFolder + "/none.cvoptions"), true));
  EXPECT_TRUE(gAlerts.empty());
}

TEST_F(UOptionsTest, SituationsGoThroughTheScrapAndComeBackFading) {
  gOptions = new UOptions(fRegistry.get());
  // Built after gOptions because it takes its option sets from the manager's defaults.
  TSituation situation;  // starts from the defaults: on, fading in
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  EXPECT_TRUE(stars->GetLayerOn());
  EXPECT_LT(stars->GetLayerOnFadeLevel(), 1.0);
  EXPECT_FALSE(situation.GetAgents().empty());
  // Ends the running fades at their target, which lifts the level to 1.0 and gives the later
  // checks a settled start.
  situation.FinalizeAllAgents();
  EXPECT_EQ(stars->GetLayerOnFadeLevel(), 1.0);

  stars->SetBrightness(0.5);
  gOptions->Situation2Scrap(&situation);
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.5);
  EXPECT_TRUE(situation.GetAgents().empty()) << "copies into the scrap do not fade";

  fStars->Scrap()->SetLayerOnImmediate(false);
  MessageRecorder scenes;
  situation.AddListener(&scenes);
  gOptions->Scrap2Situation(&situation, 1);
  EXPECT_FALSE(stars->GetLayerOn());
  // The switch is off at once, but the layer must go on being drawn until its fade has ended.
  EXPECT_TRUE(stars->GetShouldDrawLayer()) << "fading out";
  // One refresh for the whole transfer, not one per option set.
  EXPECT_EQ(scenes.Count(msg_SituationRefresh), 1);
  EXPECT_TRUE(situation.IsModified());
}

TEST_F(UOptionsTest, TheScrapGoesToAStreamAndBack) {
  gOptions = new UOptions(fRegistry.get());
  fStars->Scrap()->SetBrightness(0.25);
  fGrid->Scrap()->SetLayerOnImmediate(false);
  TFastHandleStream stream(2000);
  gOptions->Scrap2Stream(stream, 33);
  // Both values are turned round after writing, so the read has to restore them. The version 33
  // must be the same on both sides, as it tells the reader which layout to expect.
  fStars->Scrap()->SetBrightness(1.0);
  fGrid->Scrap()->SetLayerOnImmediate(true);
  stream.SetMarker(0, streamFrom_Start);
  gOptions->Stream2Scrap(stream, 33);
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.25);
  EXPECT_FALSE(fGrid->Scrap()->GetLayerOn());
  // Reading must leave the application's fade switch on, whatever it does with it in between.
  EXPECT_EQ(gXApplication->fFadeSwitch, 1);
}

TEST_F(UOptionsTest, WithoutAWindowTheDefaultsAnswerTheCommands) {
  fStars->SetLayerCommand(5002);
  gOptions = new UOptions(fRegistry.get());
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  gOptions->FindCommandStatus(5002, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  // No window is involved. The mark comes from the default set, where the layer is on by the
  // factory settings.
  EXPECT_EQ(mark, kCheckMark);
}

}  // namespace
