// The model of the show-control program's shows: what a report of the program changes (and
// what it does not), the state strings and their one-active-showlet rule, the status
// strings, and the messages the model broadcasts.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/showlets/TVLGShowMessage.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"
#include "presentation/showlets/TVLGShows.h"

namespace {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// A report: Available as given, then the entries (keys after "VLGShow_").
std::unique_ptr<TValueList> Report(bool available, Entries entries) {
  auto list = std::make_unique<TValueList>(1, 2);
  list->SetBoolean(LStr255("VLGShow_Available"), available, 0);
  for (const auto& [key, value] : entries) {
    const std::string name = std::string("VLGShow_") + key;
    // The text "yes" stands for a true flag, as Rebuild needs it; other values are stored as
    // strings.
    if (std::string(value) == "yes")
      list->SetBoolean(LStr255(name.c_str()), true, 0);
    else
      list->Set(LStr255(name.c_str()), LStr255(value), 0);
  }
  return list;
}

// Keeps the code and the showlet of each show message and passes over messages of other types.
// Several tests clear the codes alone, and from then on the two lists no longer match by index.
struct Recorder : LListener {
  void ListenToMessage(const TMessage* message) override {
    const auto* change = dynamic_cast<const TVLGShowMessage*>(message);
    if (change == nullptr) return;
    codes.push_back(change->GetMessage());
    showlets.push_back(change->GetShowlet());
  }
  int Count(SInt32 code) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (SInt32 c : codes) n += c == code;
    return n;
  }
  std::vector<SInt32> codes;
  std::vector<TVLGShowlet*> showlets;
};

class ShowsModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model is one shared object, so each test empties it and reads the same listing to start
    // from a known state.
    fShows = TVLGShows::Inst();
    fShows->RebuildShows();
    // Two groups: Main with Intro, Planets and Finale; Kids with Rocket.
    Read(Report(true, {{"Showlet_1", "Main/Intro, intro-key"},
                       {"Showlet_2", "Main/Planets, planets-key"},
                       {"Showlet_3", "Main/Finale"},
                       {"Showlet_4", "Kids/Rocket, rocket"}}));
    // Added after the listing is read, so the recorder starts empty and the tests count just their
    // own changes.
    fShows->AddListener(&fRecorder);
  }
  // The model outlives the fixture, so the recorder must be taken off before it is destroyed.
  void TearDown() override { fShows->RemoveListener(&fRecorder); }

  void Read(const std::unique_ptr<TValueList>& report) { fShows->ReadFromValueList(report.get()); }
  // Gives null for an unknown group or showlet. State goes on through the result without a check,
  // so it is for names that are in the model.
  TVLGShowlet* Showlet(const char* group, const char* name) const {
    TVLGShowletGroup* found = fShows->GetGroupWithName(LStr255(group));
    return found != nullptr ? found->GetShowletWithName(LStr255(name)) : nullptr;
  }
  ShowletState State(const char* group, const char* name) const { return Showlet(group, name)->GetState(); }

  TVLGShows* fShows = nullptr;
  Recorder fRecorder;
};

TEST_F(ShowsModel, TheProgramsListingMakesGroupsAndShowletsWithTheirKeys) {
  ASSERT_EQ(fShows->GetGroupCount(), 2u);
  EXPECT_EQ(ToStdString(fShows->GetGroup(0)->GetName()), "Main");
  EXPECT_EQ(fShows->GetGroup(0)->GetShowletCount(), 3u);
  EXPECT_STREQ(Showlet("Main", "Planets")->GetKey(), "planets-key");
  EXPECT_STREQ(Showlet("Main", "Finale")->GetKey(), "Finale");  // no key: the name stands for it
  EXPECT_EQ(ToStdString(Showlet("Kids", "Rocket")->GetGroupName()), "Kids");
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  // Listed again: nothing is added twice, and no rebuild is broadcast.
  Read(Report(true, {{"Showlet", "Main/Intro, other"}}));
  EXPECT_EQ(fShows->GetGroup(0)->GetShowletCount(), 3u);
  // The listing gave another key this time, but a showlet that is already known keeps its first
  // one.
  EXPECT_STREQ(Showlet("Main", "Intro")->GetKey(), "intro-key");
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kRebuilt), 0);
}

// The report holds one entry of each sort, Rebuild among them, so any of them being read would
// show in the groups, the state, the time or the recorder.
TEST_F(ShowsModel, AReportWhoseAvailableFlagIsFalseOrMissingChangesNothing) {
  Read(Report(false, {{"Rebuild", "yes"},
                      {"State", "Main/Intro, playing, 30"},
                      {"Status", "Main/Intro, rolling"},
                      {"Showlet", "New/One, one"}}));
  // Built by hand, because Report puts the flag into each list it makes.
  auto missing = std::make_unique<TValueList>(1, 2);
  missing->Set(LStr255("VLGShow_State"), LStr255("Main/Intro, playing, 30"), 0);
  Read(missing);
  EXPECT_EQ(fShows->GetGroupCount(), 2u);
  EXPECT_EQ(fShows->GetGroupWithName(LStr255("New")), nullptr);
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  EXPECT_EQ(Showlet("Main", "Intro")->GetTime(), 0);
  EXPECT_TRUE(fRecorder.codes.empty());
}

TEST_F(ShowsModel, RebuildEmptiesTheModelBeforeTheReportsListingIsRead) {
  Read(Report(true, {{"Rebuild", "yes"}, {"Showlet", "Late/Encore, encore"}}));
  ASSERT_EQ(fShows->GetGroupCount(), 1u);
  // The new showlet being there shows the order: emptied after the listing was read, the model
  // would have lost it.
  EXPECT_NE(Showlet("Late", "Encore"), nullptr);
  EXPECT_EQ(fShows->GetGroupWithName(LStr255("Main")), nullptr);
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kRebuilt), 2);  // emptied, then the new listing
}

TEST_F(ShowsModel, StateStringsSetTheStateStatusAndTime) {
  struct Case {
    const char* state;  // the report's state string for Main/Planets
    ShowletState expected;
    const char* status;
    SInt32 time;  // after the report; the showlet started at 0
  };
  const Case kCases[] = {
      {"Main/Planets, playing, 75", kShowletPlaying, "Playing", 75},
      {"Main/Planets, paused, 80", kShowletPaused, "Paused", 80},
      {"Main/Planets,stopped,0", kShowletStopped, "Stopped", 0},
      {"  Main / Planets ,  playing  ", kShowletPlaying, "Playing", 0},  // spaces trimmed, no time: kept
      {"Main/Planets, rewinding, 12", kShowletInactive, "", 12},         // another text: inactive
      {"Main/Planets, playing, soon", kShowletPlaying, "Playing", 0},    // a time that is no number
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.state);
    TVLGShowlet* planets = Showlet("Main", "Planets");
    // State and time are put back for each case, so a time of 0 afterwards means that the string
    // did not change it.
    planets->SetState(kShowletInactive);
    planets->SetTime(0);
    Read(Report(true, {{"State", c.state}}));
    EXPECT_EQ(planets->GetState(), c.expected);
    EXPECT_EQ(ToStdString(planets->GetStatusMessage()), c.status);
    EXPECT_EQ(planets->GetTime(), c.time);
  }
}

TEST_F(ShowsModel, AStateWithoutItsThirdFieldKeepsTheTime) {
  Read(Report(true, {{"State", "Main/Intro, playing, 42"}}));
  ASSERT_EQ(Showlet("Main", "Intro")->GetTime(), 42);
  // Drops the messages of the first report, so the count below speaks for the second alone.
  fRecorder.codes.clear();
  Read(Report(true, {{"State", "Main/Intro, paused"}}));
  EXPECT_EQ(State("Main", "Intro"), kShowletPaused);
  EXPECT_EQ(Showlet("Main", "Intro")->GetTime(), 42);
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kTimeChanged), 0);
}

TEST_F(ShowsModel, OneShowletPlayingMakesEveryOtherInactiveInEveryGroup) {
  // Intro becomes stopped first, which counts as active. Then Rocket is paused and turns Intro
  // inactive again, although the two are in different groups.
  Read(Report(true, {{"State_1", "Main/Intro, stopped"}, {"State_2", "Kids/Rocket, paused, 10"}}));
  // Each state that is not inactive leaves only its own showlet active: Rocket, read last.
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletPaused);
  Read(Report(true, {{"State", "Main/Finale, playing, 5"}}));
  EXPECT_EQ(State("Main", "Finale"), kShowletPlaying);
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  EXPECT_EQ(State("Main", "Planets"), kShowletInactive);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletInactive);
  // Being made inactive also empties the status text, not just the state.
  EXPECT_EQ(ToStdString(Showlet("Kids", "Rocket")->GetStatusMessage()), "");
}

// An unknown text makes its showlet inactive, and that does not trigger the rule of one active
// showlet: Rocket plays on.
TEST_F(ShowsModel, AnUnknownStateTextMakesItsShowletInactiveAndLeavesTheOthers) {
  Read(Report(true, {{"State", "Kids/Rocket, playing, 3"}}));
  Read(Report(true, {{"State", "Main/Intro, cueing"}}));
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletPlaying);
}

TEST_F(ShowsModel, StatesOfUnknownGroupsOrShowletsAndEmptyStringsAreIgnored) {
  // Four strings that name nothing in the model: an unknown group, an unknown showlet, no slash at
  // all, and a slash with both names empty. The fifth is good and must still be reached.
  Read(Report(true, {{"State_1", "Nowhere/Intro, playing, 1"},
                     {"State_2", "Main/Nobody, playing, 1"},
                     {"State_3", "Main, playing"},
                     {"State_4", "/, playing"},
                     {"State_5", "Kids/Rocket, paused, 9"}}));
  // Called directly, because the reading of a report need not hand on an empty string.
  fShows->ParseAndExecuteShowletStateString(LStr255());
  EXPECT_EQ(State("Main", "Intro"), kShowletInactive);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletPaused);  // the list goes on past the ignored ones
}

TEST_F(ShowsModel, NumberedStringsAreReadUntilTheFirstGapAndAnUnnumberedOneAlone) {
  // With no State_2 in the list the reading ends after State_1, so Rocket's string is not looked
  // at.
  Read(Report(true, {{"State_1", "Main/Intro, stopped"}, {"State_3", "Kids/Rocket, playing"}}));
  EXPECT_EQ(State("Main", "Intro"), kShowletStopped);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletInactive);  // after the gap at _2
  // Once the key without a number is found, the numbered ones are left alone, so State_1 has no
  // effect.
  Read(Report(true, {{"State", "Main/Planets, paused"}, {"State_1", "Kids/Rocket, playing"}}));
  EXPECT_EQ(State("Main", "Planets"), kShowletPaused);
  EXPECT_EQ(State("Kids", "Rocket"), kShowletInactive);  // the unnumbered key stands alone
}

TEST_F(ShowsModel, StatusStringsSetTheTextWithoutABroadcastCommasIncluded) {
  Read(Report(true, {{"State", "Main/Intro, playing, 1"}}));
  fRecorder.codes.clear();
  Read(Report(true, {{"Status", "Main/Intro, Scene 2, dome dark"}, {"Status_1", "Kids/Nobody, ignored"}}));
  // Only the first comma separates the showlet from its text; the second belongs to the text and
  // is kept.
  EXPECT_EQ(ToStdString(Showlet("Main", "Intro")->GetStatusMessage()), "Scene 2, dome dark");
  EXPECT_TRUE(fRecorder.codes.empty());
}

TEST_F(ShowsModel, ChangesAreBroadcastOncePerChangeNamingTheShowlet) {
  TVLGShowlet* intro = Showlet("Main", "Intro");
  // From inactive, no text and 0 to playing, "Playing" and 7, three things change, so there is one
  // message of each kind.
  Read(Report(true, {{"State", "Main/Intro, playing, 7"}}));
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kStateChanged), 1);
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kStatusChanged), 1);
  EXPECT_EQ(fRecorder.Count(TVLGShowMessage::kTimeChanged), 1);
  // The other showlets were inactive already, so making them inactive again must send no message
  // in their name.
  for (TVLGShowlet* showlet : fRecorder.showlets) EXPECT_EQ(showlet, intro);
  fRecorder.codes.clear();
  Read(Report(true, {{"State", "Main/Intro, playing, 7"}}));  // the same again: no change
  EXPECT_TRUE(fRecorder.codes.empty());
}

// Stopped and inactive showlets both ask for PLAY. A paused one asks for PAUSE, not PLAY.
TEST(ShowletToggle, EachStateTogglesWithItsRequest) {
  EXPECT_STREQ(TVLGShowlet::ToggleRequestFor(kShowletStopped), "PLAY");
  EXPECT_STREQ(TVLGShowlet::ToggleRequestFor(kShowletPlaying), "STOP");
  EXPECT_STREQ(TVLGShowlet::ToggleRequestFor(kShowletPaused), "PAUSE");
  EXPECT_STREQ(TVLGShowlet::ToggleRequestFor(kShowletInactive), "PLAY");
}

TEST(ShowletLabels, KeysAreThePrefixTheItemAndAnyNumber) {
  LStr255 key;
  // The number 0 means no number, which gives the key that stands alone; 12 is added after an
  // underscore.
  EXPECT_EQ(ToStdString(TVLGShows::CreateLabel(TVLGShows::kStateItem, key, 0)), "VLGShow_State");
  EXPECT_EQ(ToStdString(TVLGShows::CreateLabel(TVLGShows::kStatusItem, key, 12)), "VLGShow_Status_12");
  EXPECT_EQ(ToStdString(TVLGShows::CreateLabel(TVLGShows::kAvailableItem, key, 0)), "VLGShow_Available");
}

}  // namespace
