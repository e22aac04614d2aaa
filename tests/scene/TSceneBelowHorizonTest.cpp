// The user's lock on an object below the horizon: the question it asks (which texts and
// buttons, by whether the object's rise and transit were found and whether the edition
// toggles its horizon) and what each answer does: hide the horizon and centre the object
// now, go to its transit and centre it there, or leave the view. The horizon is reached
// through the scene's stand-ins, here answering either way.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "tests/support/NamedSelection.h"
#include "time/TFlowingTime.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {

constexpr SInt16 kStrings = 10265;
constexpr SInt16 kStandard = UAskUser::kStandardButton;
constexpr SInt16 kNone = UAskUser::kNoButton;
constexpr double kRiseAfter = 0.2;     // days after the lock is asked for
constexpr double kTransitAfter = 0.45;

std::string Text(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

class HorizonEdition : public TestEdition {
 public:
  bool HasHorizonToggling() const override { return fToggling; }
  bool fToggling = false;
};

// A horizon that hides the object or not, and an alert that answers by script.
class HorizonStandIns : public RecordingStandIns {
 public:
  bool IsSelectionObscured(TScene*, const TSelection*) override { return fObscured; }
  bool GetRiseSetTransit(TScene*, const TSelection*, double julianDate, double& rise, double& transit,
                         double& set) override {
    fAskedAbout = julianDate;
    if (!fFound) return false;
    rise = fNow + kRiseAfter;
    transit = fNow + kTransitAfter;
    set = fNow + 0.7;
    return true;
  }
  double GetAltitude(TScene*, const TSelection*) override { return -0.2617993877991494; }  // -15 degrees
  void HideHorizonInValueList(TScene*, TValueList*) override { ++fHidden; }
  void AskUserSheet(TScene*, SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1,
                    SInt16 button2, SInt16 button3, LCommander* completion) override {
    ++fAsked;
    fList = list;
    fTitle = Text(title);
    fMessage = Text(message);
    fButtons[0] = button1;
    fButtons[1] = button2;
    fButtons[2] = button3;
    fCompletion = completion != nullptr;
    if (completion != nullptr) EXPECT_TRUE(completion->ObeyCommand(fAnswer, nullptr));
  }
  bool fObscured = false;
  bool fFound = false;
  double fNow = 0.0;
  double fAskedAbout = 0.0;
  SInt32 fAnswer = 'not!';
  int fHidden = 0;
  int fAsked = 0;
  SInt16 fList = 0;
  std::string fTitle, fMessage;
  SInt16 fButtons[3] = {0, 0, 0};
  bool fCompletion = false;
};

class SceneBelowHorizon : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    fEdition = new HorizonEdition;
    TProduct::SetProduct(fEdition);  // owned by the profile's slot until TearDown
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TSceneStandIns::Set(&fStandIns);
    fStandIns.fNow = Now();
  }
  void TearDown() override {
    TSceneStandIns::Set(nullptr);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    SceneTest::TearDown();
  }
  double Now() const { return fSituation->GetTime()->GetJulianDate(); }
  // The lock the scene's centre command makes: no zoom asked, animated, not selected,
  // checked against the horizon, undoable.
  void Centre(const TSelection& object) { fScene->LockSelectionUndoable(const_cast<TSelection*>(&object), 8, 0, 1, 0, 1, 1); }
  bool LockedOn(const char* name) const {
    const NamedSelection expected(name);
    return expected.AreEqual(fScene->GetLockedSelection());
  }

  HorizonEdition* fEdition = nullptr;
  HorizonStandIns fStandIns;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneBelowHorizon, AnObjectAboveTheHorizonIsCentredWithoutAQuestion) {
  Centre(NamedSelection("Mars"));
  EXPECT_EQ(fStandIns.fAsked, 0);
  EXPECT_TRUE(LockedOn("Mars"));
  EXPECT_EQ(fStandIns.fHidden, 0);
}

TEST_F(SceneBelowHorizon, EachCaseAsksItsQuestionAndEachAnswerDoesItsPart) {
  struct Case {
    const char* what;
    bool toggling, found;
    char edition;
    SInt32 answer;
    SInt16 title, message, button1, button2, button3;
    bool completion, locked, hidden, atTransit;
  };
  const Case kCases[] = {
      {"times, toggling: hide the horizon", true, true, 0, 'ok  ', 7, 8, 4, kStandard, 6, true, true, true, false},
      {"times, toggling: go to the transit", true, true, 0, 'othr', 7, 8, 4, kStandard, 6, true, true, false, true},
      {"times, toggling: cancel", true, true, 0, 'not!', 7, 8, 4, kStandard, 6, true, false, false, false},
      {"times, no toggling: go to the transit", false, true, 0, 'ok  ', 11, 12, 6, kStandard, kNone, true, true,
       false, true},
      {"no times, toggling: hide the horizon", true, false, 0, 'ok  ', 9, 10, 4, kStandard, kNone, true, true, true,
       false},
      {"no times, no toggling: it only informs", false, false, 0, 'ok  ', 13, 14, kStandard, kNone, kNone, false,
       false, false, false},
      {"no times, no toggling, Tessary", false, false, 'k', 'ok  ', 16, 17, kStandard, kNone, kNone, false, false,
       false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    fSituation->GetTime()->SetJulianDate(fStandIns.fNow);
    fEdition->fToggling = c.toggling;
    fEdition->fProductChar = c.edition;
    fStandIns.fObscured = true;
    fStandIns.fFound = c.found;
    fStandIns.fAnswer = c.answer;
    fStandIns.fHidden = 0;
    fStandIns.fAsked = 0;

    Centre(NamedSelection("Mars"));
    ASSERT_EQ(fStandIns.fAsked, 1);
    EXPECT_EQ(fStandIns.fList, kStrings);
    EXPECT_DOUBLE_EQ(fStandIns.fAskedAbout, fStandIns.fNow + 0.5) << "the times about half a day ahead";
    std::string title = Text(LStr255(kStrings, c.title));
    title.replace(title.find('*'), 1, "Mars");
    EXPECT_EQ(fStandIns.fTitle, title);
    EXPECT_EQ(fStandIns.fMessage.find('*'), std::string::npos);
    EXPECT_EQ(fStandIns.fMessage.find('@'), std::string::npos) << fStandIns.fMessage;
    EXPECT_NE(fStandIns.fMessage.find("Mars"), std::string::npos);
    EXPECT_NE(fStandIns.fMessage.find("15"), std::string::npos) << "the altitude, made positive: " << fStandIns.fMessage;
    EXPECT_EQ(fStandIns.fButtons[0], c.button1);
    EXPECT_EQ(fStandIns.fButtons[1], c.button2);
    EXPECT_EQ(fStandIns.fButtons[2], c.button3);
    EXPECT_EQ(fStandIns.fCompletion, c.completion);

    EXPECT_EQ(LockedOn("Mars"), c.locked);
    EXPECT_EQ(fStandIns.fHidden, c.hidden ? 1 : 0);
    EXPECT_NEAR(Now(), c.atTransit ? fStandIns.fNow + kTransitAfter : fStandIns.fNow, 1e-9);
  }
}

TEST_F(SceneBelowHorizon, AnObjectWithoutANameIsCalledTheObject) {
  fStandIns.fObscured = true;
  Centre(NamedSelection(""));
  ASSERT_EQ(fStandIns.fAsked, 1);
  std::string title = Text(LStr255(kStrings, 13));
  title.replace(title.find('*'), 1, Text(LStr255(kStrings, 5)));
  EXPECT_EQ(fStandIns.fTitle, title);
}

TEST_F(SceneBelowHorizon, OnlyTheUsersCheckedLockAsks) {
  fStandIns.fObscured = true;
  NamedSelection mars("Mars");  // the scene locks a copy
  fScene->LockSelectionUndoable(&mars, 8, 0, 1, 0, 0, 1);
  EXPECT_EQ(fStandIns.fAsked, 0) << "unchecked: centred at once";
  EXPECT_TRUE(LockedOn("Mars"));
}

}  // namespace
}  // namespace scenetest
