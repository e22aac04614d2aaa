// The agents of a situation: the fades of switches and brightness over the agents' clock,
// and the situation's list of agents (replacement, removal during a step, finalizing).

#include "document/TAgent.h"

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "bodies/TFadingBoolean.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TFadeSelectionAgent.h"
#include "document/TFadingDoubleAgent.h"
#include "document/TLayerBrightnessAgent.h"
#include "document/TSituation.h"
#include "document/TStarballAgent.h"
#include "foundation/system/TApplicationBase.h"
#include "tests/support/selection/NamedSelection.h"

namespace {

using AgentTest = DocumentTest;

TEST_F(AgentTest, AFadeMovesTheLevelWithTheClockAndEndsAtTheState) {
  TSituation situation;
  TFadingBoolean value;  // off, level 0, 2 s
  MessageRecorder listener;
  value.SetBooleanWithFade(true, &situation, &listener);
  ASSERT_EQ(situation.GetAgents().size(), 1u);
  EXPECT_TRUE(situation.AgentsAreActive());

  Advance(0.5);
  situation.LetAgentsDoTasks();
  EXPECT_DOUBLE_EQ(value.GetFadeLevel(), 0.25);
  Advance(1.0);
  situation.LetAgentsDoTasks();
  EXPECT_DOUBLE_EQ(value.GetFadeLevel(), 0.75);
  EXPECT_EQ(listener.Count(msg_FadeStep), 2);

  Advance(0.6);
  situation.LetAgentsDoTasks();
  EXPECT_EQ(value.GetFadeLevel(), 1.0);
  EXPECT_TRUE(value.GetBoolean());
  EXPECT_EQ(listener.Count(msg_FadeStep), 3) << "once more at the end";
  EXPECT_TRUE(situation.GetAgents().empty()) << "the agent removed itself";
}

TEST_F(AgentTest, AReversedFadeReplacesTheRunningOneAndTakesTheRemainingTime) {
  TSituation situation;
  TFadingBoolean value;
  value.SetBooleanWithFade(true, &situation, nullptr);
  Advance(1.0);
  situation.LetAgentsDoTasks();
  ASSERT_DOUBLE_EQ(value.GetFadeLevel(), 0.5);

  value.SetBooleanWithFade(false, &situation, nullptr);
  EXPECT_EQ(situation.GetAgents().size(), 1u);
  Advance(0.5);
  situation.LetAgentsDoTasks();
  EXPECT_DOUBLE_EQ(value.GetFadeLevel(), 0.25);
  Advance(0.5);  // start level 0.5 times the 2 s duration
  situation.LetAgentsDoTasks();
  EXPECT_EQ(value.GetFadeLevel(), 0.0);
  EXPECT_TRUE(situation.GetAgents().empty());
}

TEST_F(AgentTest, AStateSetAtOnceDuringAFadeIsKept) {
  TSituation situation;
  TFadingBoolean value;
  value.SetBooleanWithFade(true, &situation, nullptr);
  Advance(0.5);
  situation.LetAgentsDoTasks();
  value.SetBooleanImmediate(false);
  Advance(0.5);
  situation.LetAgentsDoTasks();
  EXPECT_FALSE(value.GetBoolean());
  EXPECT_EQ(value.GetFadeLevel(), 0.0);
  EXPECT_TRUE(situation.GetAgents().empty());
}

TEST_F(AgentTest, AFadeTakesTheSameTimeAtAnyFrameRate) {
  for (const double framesPerSecond : {30.0, 120.0}) {
    TSituation situation;
    TFadingBoolean value;  // 2 s
    value.SetBooleanWithFade(true, &situation, nullptr);
    int frames = 0;
    double levelAtOneSecond = -1.0;
    while (!situation.GetAgents().empty() && frames < 1000) {
      Advance(1.0 / framesPerSecond);
      situation.LetAgentsDoTasks();
      ++frames;
      if (frames == static_cast<int>(framesPerSecond)) levelAtOneSecond = value.GetFadeLevel();
    }
    EXPECT_NEAR(levelAtOneSecond, 0.5, 1e-9) << framesPerSecond << " frames per second";
    // The frame that passes two seconds ends it (one more for the rounding of the steps).
    EXPECT_NEAR(frames, 2.0 * framesPerSecond, 1.0) << framesPerSecond << " frames per second";
    EXPECT_EQ(value.GetFadeLevel(), 1.0);
  }
}

TEST_F(AgentTest, ADestroyedSelectionTakesItsFadeWithItBeforeTheNextStep) {
  TSituation situation;
  auto* selection = new testsupport::NamedSelection("Mars");
  selection->GetFadingBoolean().SetBooleanImmediate(false);
  selection->GetFadingBoolean().SetBooleanImmediate(true);
  selection->GetFadingBoolean().SetFadeLevel(0.0);
  situation.AddAgent(new TFadeSelectionOnAgent(&situation, selection));
  Advance(0.25);
  situation.LetAgentsDoTasks();
  EXPECT_NEAR(selection->GetFadingBoolean().GetFadeLevel(), 0.25, 1e-9) << "one second, not the value's two";

  delete selection;  // broadcasts 10400
  EXPECT_TRUE(situation.GetAgents().empty());
  Advance(0.25);
  situation.LetAgentsDoTasks();  // nothing left to step (the sanitizer would see a step on it)
  EXPECT_FALSE(situation.AgentsAreActive());
}

TEST_F(AgentTest, WithoutTheFadeSwitchLevelsJumpAndNoAgentIsMade) {
  TSituation situation;
  gXApplication->fFadeSwitch = 0;
  TFadingBoolean value;
  value.SetBooleanWithFade(true, &situation, nullptr);
  EXPECT_EQ(value.GetFadeLevel(), 1.0);
  EXPECT_TRUE(situation.GetAgents().empty());

  TFadingBoolean notFading;
  gXApplication->fFadeSwitch = 1;
  notFading.SetFadingAllowed(false);
  notFading.SetBooleanWithFade(true, &situation, nullptr);
  EXPECT_EQ(notFading.GetFadeLevel(), 1.0);
  EXPECT_TRUE(situation.GetAgents().empty());
}

TEST_F(AgentTest, DoubleFadesMoveOneUnitPerDurationWithTheDurationHeldInRange) {
  struct Case {
    double start, end, duration, elapsed, expected;
  };
  const Case cases[] = {
      {0.2, 0.8, 2.0, 1.0, 0.7},        // 0.5 of a unit per second
      {0.8, 0.2, 2.0, 1.0, 0.3},        // downwards
      {0.2, 0.8, 2.0, 1.3, 0.8},        // 0.6 takes 1.2 s: finished, the end stored
      {0.0, 1.0, 0.001, 0.01, 0.5},     // raised to 0.02 s
      {0.0, 1.0, 1000.0, 10.0, 0.1},    // lowered to 100 s
      {0.4, 0.4, 2.0, 0.0, 0.4},        // already there: finished at the first step
  };
  for (const Case& c : cases) {
    TSituation situation;
    double target = c.start;
    situation.AddAgent(new TFadingDoubleAgent(&situation, &target, c.end, c.duration));
    Advance(c.elapsed);
    situation.LetAgentsDoTasks();
    EXPECT_NEAR(target, c.expected, 1e-12) << c.start << " to " << c.end << " over " << c.duration;
    const bool finished = situation.GetAgents().empty();
    EXPECT_EQ(finished, target == c.end) << c.start << " to " << c.end;
  }
}

TEST_F(AgentTest, BrightnessFadesOfOneOptionSetReplaceEachOther) {
  TSituation situation;
  TOptions stars(3000);
  TOptions planets(2000);
  situation.AddAgent(new TLayerBrightnessAgent(&situation, &stars, 0.5, 2.0));
  situation.AddAgent(new TLayerBrightnessAgent(&situation, &planets, 0.5, 2.0));
  situation.AddAgent(new TLayerBrightnessAgent(&situation, &stars, 0.2, 2.0));
  ASSERT_EQ(situation.GetAgents().size(), 2u);
  EXPECT_EQ(static_cast<TLayerBrightnessAgent*>(situation.GetAgents()[1])->GetOptions(), &stars);
  situation.FinalizeAllAgents();
  EXPECT_EQ(stars.GetBrightness(), 0.2);
  EXPECT_EQ(planets.GetBrightness(), 0.5);
  EXPECT_TRUE(situation.GetAgents().empty());
}

// An agent that records its steps and its end, and may remove another agent.
class ProbeAgent : public TAgent {
 public:
  ProbeAgent(TSituation* situation, int kind, std::vector<std::string>* log, const char* name)
      : TAgent(situation), fKind(kind), fLog(log), fName(name) {}
  ~ProbeAgent() override { fLog->push_back("delete " + fName); }
  bool IsEqualTo(TAgent* other) const override {
    auto* probe = dynamic_cast<ProbeAgent*>(other);
    return probe != nullptr && probe->fKind == fKind;
  }
  bool IsActive() const override { return fActive; }
  void PerformTask() override {
    fLog->push_back("step " + fName);
    if (fRemoves != nullptr) fSituation->RemoveAgent(fRemoves);
    if (fEndsAfterStep) fSituation->RemoveAgent(this);
  }
  void FinalizeTask() override { fLog->push_back("end " + fName); }

  int fKind;
  std::vector<std::string>* fLog;
  std::string fName;
  bool fActive = true;
  bool fEndsAfterStep = false;
  TAgent* fRemoves = nullptr;
};

class ProbeStarball : public TStarballAgent {
 public:
  ProbeStarball(TSituation* situation, std::vector<std::string>* log) : TStarballAgent(situation), fLog(log) {
    fRate = 1.0;  // running
  }
  void SetRate(double) override {}
  void FinalizeTask() override { fLog->push_back("end starball"); }
  std::vector<std::string>* fLog;
};

TEST_F(AgentTest, AnAgentReplacesAtMostOneOfItsKind) {
  std::vector<std::string> log;
  TSituation situation;
  auto* a = new ProbeAgent(&situation, 1, &log, "a");
  auto* b = new ProbeAgent(&situation, 2, &log, "b");
  situation.AddAgent(a);
  situation.AddAgent(b);
  situation.AddAgent(a);  // the very same agent: moved to the end, not deleted
  EXPECT_EQ(situation.GetAgents(), (std::vector<TAgent*>{b, a}));
  EXPECT_TRUE(log.empty());

  auto* c = new ProbeAgent(&situation, 1, &log, "c");
  situation.AddAgent(c);
  EXPECT_EQ(log, (std::vector<std::string>{"delete a"}));
  EXPECT_EQ(situation.GetAgents(), (std::vector<TAgent*>{b, c}));
}

TEST_F(AgentTest, AgentsMayRemoveThemselvesAndOthersDuringTheirSteps) {
  std::vector<std::string> log;
  TSituation situation;
  auto* a = new ProbeAgent(&situation, 1, &log, "a");
  auto* b = new ProbeAgent(&situation, 2, &log, "b");
  auto* c = new ProbeAgent(&situation, 3, &log, "c");
  a->fEndsAfterStep = true;
  b->fRemoves = c;
  situation.AddAgent(a);
  situation.AddAgent(b);
  situation.AddAgent(c);
  situation.LetAgentsDoTasks();
  EXPECT_EQ(log, (std::vector<std::string>{"step a", "delete a", "step b", "delete c"}));
  EXPECT_EQ(situation.GetAgents(), (std::vector<TAgent*>{b}));
}

TEST_F(AgentTest, FinalizingCanLeaveTheStarballAgentsRunning) {
  std::vector<std::string> log;
  TSituation situation;
  auto* probe = new ProbeAgent(&situation, 1, &log, "probe");
  probe->fActive = false;
  situation.AddAgent(probe);
  EXPECT_FALSE(situation.AgentsAreActive());
  situation.AddAgent(new ProbeStarball(&situation, &log));
  EXPECT_TRUE(situation.AgentsAreActive());
  situation.FinalizeNonStarballAgents();
  EXPECT_EQ(log, (std::vector<std::string>{"end probe"}));
  situation.FinalizeAllAgents();
  EXPECT_EQ(log, (std::vector<std::string>{"end probe", "end probe", "end starball"}));
}

TEST_F(AgentTest, TheSituationDeletesItsAgents) {
  std::vector<std::string> log;
  {
    TSituation situation;
    situation.AddAgent(new ProbeAgent(&situation, 1, &log, "a"));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"delete a"}));
}

}  // namespace
