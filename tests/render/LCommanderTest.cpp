// The chain of command: keys and commands travel from the target up, attachments act first,
// target switches keep the on-duty states, and dying commanders hand the target on.

#include "render/LCommander.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/LAction.h"

namespace {

// Shared by all links and attachments, so one sequence shows their relative order. Tests clear it
// after choosing a target, because the switch itself writes entries.
std::vector<std::string> gLog;

// A commander that logs what reaches it and otherwise defers to LCommander, whose handlers pass
// keys and commands on to the super commander.
class Link : public LCommander {
 public:
  Link(std::string name, LCommander* super, bool takesKeys = false, CommandT command = 0)
      : LCommander(super), fName(std::move(name)), fTakesKeys(takesKeys), fCommand(command) {}
  // This body runs before the base destructor, so a link's own entry precedes whatever LCommander
  // does with its subcommanders.
  ~Link() override { gLog.push_back("~" + fName); }

  bool HandleKeyPress(const EventRecord& event) override {
    gLog.push_back(fName + " key");
    return fTakesKeys || LCommander::HandleKeyPress(event);
  }
  bool ObeyCommand(CommandT command, void* param) override {
    if (command == fCommand) {
      gLog.push_back(fName + " obeys");
      return true;
    }
    return LCommander::ObeyCommand(command, param);
  }
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark, StringPtr name) override {
    if (command == fCommand) {
      enabled = true;
      return;
    }
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
  }
  // Returning false makes SwitchTarget fail and leaves the target where it is.
  bool AllowDontBeTarget(LCommander*) override { return !fHoldsOn; }
  void BeTarget() override { gLog.push_back(fName + " target"); }
  void DontBeTarget() override { gLog.push_back(fName + " not target"); }

  std::string fName;
  bool fTakesKeys;
  CommandT fCommand;
  bool fHoldsOn = false;
};

// ExecuteSelf returns nothing, so it is the false given to the base class that keeps the host from
// handling the message itself.
class Swallow : public LAttachment {
 public:
  explicit Swallow(MessageT message) : LAttachment(message, false) {}
  void ExecuteSelf(MessageT message, void*) override { gLog.push_back("attachment " + std::to_string(message)); }
};

EventRecord Key(char c) {
  EventRecord e;
  e.what = keyDown;
  // The cast keeps a character above 127 from being sign-extended into the upper bits of the
  // message where char is signed.
  e.message = UInt8(c);
  return e;
}

// Builds top with the branches middle and other, and leaf under middle. The commands 1 to 4 belong
// to top, middle, leaf and other in that order, and only other takes keys.
class CommanderChain : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    // The target is static and outlives a test, so each one starts without any.
    LCommander::ForceTargetSwitch(nullptr);
    top = new Link("top", nullptr, false, 1);
    middle = new Link("middle", top, false, 2);
    leaf = new Link("leaf", middle, false, 3);
    other = new Link("other", top, true, 4);
  }
  void TearDown() override {
    // Deleting a commander deletes its subcommanders, so top takes the whole tree along. A test
    // may delete middle itself, since top then no longer lists it.
    delete top;
    LCommander::ForceTargetSwitch(nullptr);
  }
  Link *top, *middle, *leaf, *other;
};

}  // namespace

TEST_F(CommanderChain, AKeyGoesToTheTargetThenUpTheChainUntilOneTakesIt) {
  LCommander::SwitchTarget(leaf);
  gLog.clear();
  EXPECT_FALSE(LCommander::GetTarget()->ProcessKeyPress(Key('a')));
  EXPECT_EQ(gLog, (std::vector<std::string>{"leaf key", "middle key", "top key"}));

  LCommander::SwitchTarget(other);
  gLog.clear();
  // The key stops at other, so top logs nothing even though it is the super commander.
  EXPECT_TRUE(LCommander::GetTarget()->ProcessKeyPress(Key('a')));
  EXPECT_EQ(gLog, std::vector<std::string>{"other key"});
}

TEST_F(CommanderChain, AnAttachmentThatSwallowsAKeyStopsItBeforeTheCommander) {
  middle->AddAttachment(new Swallow(msg_KeyPress));
  LCommander::SwitchTarget(leaf);
  gLog.clear();
  EXPECT_TRUE(leaf->ProcessKeyPress(Key('a')));
  // The leaf has no attachment and handles the key first. When the key moves up to middle, the
  // attachment runs in place of middle's handler, and neither middle nor top logs it.
  EXPECT_EQ(gLog, (std::vector<std::string>{"leaf key", "attachment 813"}));
}

TEST_F(CommanderChain, CommandsAreObeyedByTheFirstCommanderUpTheChainThatKnowsThem) {
  LCommander::SwitchTarget(leaf);
  gLog.clear();
  EXPECT_TRUE(leaf->ProcessCommand(1));
  EXPECT_EQ(gLog, std::vector<std::string>{"top obeys"});
  EXPECT_FALSE(leaf->ProcessCommand(4));  // known only on another branch
}

TEST_F(CommanderChain, ACommandNobodyKnowsIsDisabledAndTheStatusComesFromUpTheChain) {
  struct Case {
    CommandT command;
    bool enabled;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}, Case{99, false}}) {
    // Starting from the opposite of the expected answer makes the check fail if the call leaves
    // enabled untouched.
    Boolean enabled = !c.enabled, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    leaf->ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
    EXPECT_EQ(bool(enabled), c.enabled) << c.command;
  }
}

TEST_F(CommanderChain, SwitchingTargetsLeavesTheOldBranchLatentAndRestoringBringsItBack) {
  LCommander::SwitchTarget(leaf);
  EXPECT_EQ(top->GetOnDutyState(), triState_On);
  EXPECT_EQ(middle->GetOnDutyState(), triState_On);
  EXPECT_EQ(other->GetOnDutyState(), triState_Off);

  LCommander::SwitchTarget(other);
  EXPECT_EQ(other->GetOnDutyState(), triState_On);
  EXPECT_EQ(middle->GetOnDutyState(), triState_Off);  // the top now remembers the other branch
  EXPECT_EQ(leaf->GetOnDutyState(), triState_Latent);

  LCommander::SwitchTarget(middle);
  EXPECT_EQ(middle->GetOnDutyState(), triState_On);
  EXPECT_EQ(leaf->GetOnDutyState(), triState_Latent);  // back on duty when restored
  // Restoring follows the latent commanders down from top: middle is on duty and leaf latent below
  // it, so leaf becomes the target again.
  top->RestoreTarget();
  EXPECT_EQ(LCommander::GetTarget(), leaf);

  LCommander::ForceTargetSwitch(nullptr);  // the application went to the background
  EXPECT_EQ(top->GetOnDutyState(), triState_Latent);
  top->RestoreTarget();
  EXPECT_EQ(LCommander::GetTarget(), leaf);
}

TEST_F(CommanderChain, ATargetThatHoldsOnKeepsTheTarget) {
  LCommander::SwitchTarget(leaf);
  leaf->fHoldsOn = true;
  EXPECT_FALSE(LCommander::SwitchTarget(other));
  EXPECT_EQ(LCommander::GetTarget(), leaf);
  leaf->fHoldsOn = false;
}

TEST_F(CommanderChain, ADyingTargetHandsTheTargetToItsSuperCommanderAndTakesItsSubsWithIt) {
  LCommander::SwitchTarget(leaf);
  gLog.clear();
  delete middle;
  // The target moves from leaf to top while leaf is still alive, so leaf can log the loss before
  // it is destroyed. Middle is skipped as a new target because it is the one dying.
  EXPECT_EQ(gLog, (std::vector<std::string>{"~middle", "leaf not target", "top target", "~leaf"}));
  EXPECT_EQ(LCommander::GetTarget(), top);
  EXPECT_EQ(top->GetSubCommanders(), std::vector<LCommander*>{other});
}

namespace {

// Counts through pointers, so the results can be read after the action is gone. The counters must
// outlive the action, since its destructor writes to one.
class Counted : public LAction {
 public:
  Counted(int* done, int* deleted) : LAction(LStr255("Redo"), LStr255("Undo")), fDone(done), fDeleted(deleted) {}
  ~Counted() override { ++*fDeleted; }
  void RedoSelf() override { ++*fDone; }
  int* fDone;
  int* fDeleted;
};

// Takes ownership of the posted action through the message parameter. As with Swallow, the false
// keeps the host from its own handling, which would delete the action.
class Keeper : public LAttachment {
 public:
  Keeper() : LAttachment(msg_PostAction, false) {}
  void ExecuteSelf(MessageT, void* param) override { kept.reset(static_cast<LAction*>(param)); }
  std::unique_ptr<LAction> kept;
};

}  // namespace

TEST_F(CommanderChain, AnActionNobodyKeepsIsDoneAndDeletedAndAKeptOneIsLeftToItsKeeper) {
  int done = 0, deleted = 0;
  leaf->PostAction(new Counted(&done, &deleted));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(deleted, 1);

  auto* keeper = new Keeper;
  // The keeper sits on middle while the action is posted to leaf, so this also shows that a posted
  // action travels up the chain.
  middle->AddAttachment(keeper);
  auto* action = new Counted(&done, &deleted);
  leaf->PostAction(action);
  EXPECT_EQ(keeper->kept.get(), action);
  EXPECT_EQ(deleted, 1);
  // The keeper lets go while the counters the action writes to are still there.
  keeper->kept.reset();
  EXPECT_EQ(deleted, 2);
}

// The second list is the first one's number plus one, and the same index is used in both: 10128
// and 10129, string 1. A new action can be redone, and doing it turns that into undo.
TEST(Actions, TakeTheirTextsFromTwoConsecutiveStringLists) {
  // Lists 10128 and 10129 of the source tree's resources stand in for a redo and undo pair.
  LAction action(10128, 1);
  LStr255 redo, undo;
  action.GetDescription(redo, undo);
  // Without this, two missing strings would compare equal and the checks below would prove
  // nothing.
  ASSERT_GT(redo.Length(), 0);
  EXPECT_EQ(redo, LStr255(SInt16(10128), SInt16(1)));
  EXPECT_EQ(undo, LStr255(SInt16(10129), SInt16(1)));
  EXPECT_TRUE(action.CanRedo());
  action.Redo();
  EXPECT_TRUE(action.CanUndo());
  EXPECT_FALSE(action.CanRedo());
}
