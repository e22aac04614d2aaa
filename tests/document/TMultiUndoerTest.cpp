// The multi-level undo history: the position through undo and redo, posting over undone
// actions, the undo limit, forgetting, and the menu texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TMultiUndoer.h"
#include "document/TToggler.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "render/LCommander.h"
#include "tests/support/Text.h"

namespace {


// An action on a shared log: its toggle writes its name; its destructor notes the deletion.
class LoggingToggler : public TToggler {
 public:
  // The base class is initialised before the members, so it still reads the full name before
  // std::move empties it into fName. For "A" the texts are "Redo A" and "Undo A". The final true
  // marks the action as already done, so its first Undo is what toggles it.
  LoggingToggler(std::string name, std::vector<std::string>* log)
      : TToggler(LStr255(("Redo " + name).c_str()), LStr255(("Undo " + name).c_str()), true),
        fName(std::move(name)),
        fLog(log) {}
  // The entry "~A" lets a test see when the undoer deletes an action. The log must therefore
  // outlive every toggler that points to it.
  ~LoggingToggler() override { fLog->push_back("~" + fName); }

 protected:
  // Undo and redo both end here and write the same entry, so the log shows which action toggled
  // and in what order, but not in which direction.
  void Toggle() override { fLog->push_back(fName); }

 private:
  std::string fName;
  std::vector<std::string>* fLog;
};

// The history as an attachment of a commander sees it.
class History {
 public:
  // The toggler is handed over to the undoer, which deletes it when it drops the action; the test
  // keeps no pointer to it.
  void Post(const char* name) { fUndoer.Execute(msg_PostAction, new LoggingToggler(name, &fLog)); }
  void Undo() { EXPECT_FALSE(fUndoer.Execute(cmd_Undo, nullptr)) << "the host does not carry it out"; }
  void Redo() { EXPECT_FALSE(fUndoer.Execute(cmd_Redo, nullptr)); }
  // The item's text, empty when it is disabled.
  std::string Item(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    // The status record carries pointers to the locals above, and the undoer answers by writing
    // through them. The name is a Pascal string: name[0] is its length and the text starts at name
    // + 1.
    SCommandStatus status{command, &enabled, &usesMark, &mark, name};
    fUndoer.Execute(msg_CommandStatus, &status);
    return enabled ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Actions are numbered from 1 to GetCount(), oldest first, whether done or undone. Cutting 5
    // characters removes "Redo ", so "Redo A" gives "A"; this depends on the prefix set by
    // LoggingToggler.
    for (SInt32 i = 1; i <= fUndoer.GetCount(); ++i) {
      LStr255 redo, undo;
      fUndoer.GetActionAt(i)->GetDescription(redo, undo);
      names.push_back(Text(redo).substr(5));
    }
    return names;
  }

  // Declared before fUndoer and so destroyed after it: a toggler deleted along with the undoer can
  // still write to the log.
  std::vector<std::string> fLog;
  TMultiUndoer fUndoer;
};

TEST(MultiUndoer, UndoAndRedoWalkTheHistory) {
  History h;
  h.Post("A");
  h.Post("B");
  EXPECT_TRUE(h.fLog.empty()) << "actions posted done are not done again";
  EXPECT_EQ(h.Item(cmd_Undo), "Undo B");
  EXPECT_EQ(h.Item(cmd_Redo), "");
  h.Undo();
  h.Undo();
  EXPECT_EQ(h.fLog, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(h.fUndoer.GetPosition(), 0);
  EXPECT_EQ(h.Item(cmd_Undo), "");
  EXPECT_EQ(h.Item(cmd_Redo), "Redo A");
  // The position is already 0, so this extra undo toggles nothing. The full log further down
  // confirms it: two undos and two redos give four entries, although six commands were sent.
  h.Undo();
  EXPECT_EQ(h.fUndoer.GetPosition(), 0) << "never below 0";
  h.Redo();
  h.Redo();
  h.Redo();
  EXPECT_EQ(h.fLog, (std::vector<std::string>{"B", "A", "A", "B"}));
  EXPECT_EQ(h.fUndoer.GetPosition(), 2) << "never beyond the last action";
}

TEST(MultiUndoer, PostingDropsTheUndoneActions) {
  History h;
  h.Post("A");
  h.Post("B");
  h.Undo();
  // The position is 1 here, with B undone behind it. Posting C deletes B and puts C in its place,
  // so the list is A, C and the position 2.
  h.Post("C");
  EXPECT_EQ(h.Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(h.fUndoer.GetPosition(), 2);
  EXPECT_EQ(h.Item(cmd_Redo), "") << "nothing to redo after a new change";

  History g;
  g.Post("A");
  g.Undo();
  g.Post("B");
  EXPECT_EQ(g.Names(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(g.fUndoer.GetPosition(), 1);
  // The undo wrote "A" and posting B then deleted the undone A. B itself has no entry, having been
  // neither toggled nor deleted.
  EXPECT_EQ(g.fLog, (std::vector<std::string>{"A", "~A"}));
}

TEST(MultiUndoer, KeepsAtMostTheUndoLimit) {
  // The limit is static and shared by every history, so it is saved here and put back at the end;
  // otherwise later tests would run with another limit.
  const SInt32 saved = TMultiUndoer::GetUndoLimit();
  TMultiUndoer::SetUndoLimit(3);
  {
    History h;
    for (const char* name : {"A", "B", "C", "D", "E"}) h.Post(name);
    // With a limit of 3, posting D deletes A and posting E deletes B. The oldest go first, and the
    // position stays at 3 instead of counting all five posts.
    EXPECT_EQ(h.Names(), (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_EQ(h.fUndoer.GetPosition(), 3);
    EXPECT_EQ(h.fLog, (std::vector<std::string>{"~A", "~B"}));
    for (int i = 0; i < 5; ++i) h.Undo();
    EXPECT_EQ(h.fUndoer.GetPosition(), 0);
  }
  TMultiUndoer::SetUndoLimit(0);
  {
    History h;
    for (int i = 0; i < 120; ++i) h.Post("X");
    EXPECT_EQ(h.fUndoer.GetCount(), 120) << "0: no limit";
  }
  TMultiUndoer::SetUndoLimit(saved);
  EXPECT_EQ(TMultiUndoer::GetUndoLimit(), 50) << "the factory preference";
}

TEST(MultiUndoer, ForgetsEverythingWhenTheWindowTakesAnotherFile) {
  History h;
  h.Post("A");
  h.Post("B");
  h.Undo();
  EXPECT_FALSE(h.fUndoer.Execute(msg_ForgetUndoActions, nullptr));
  EXPECT_EQ(h.fUndoer.GetCount(), 0);
  EXPECT_EQ(h.fUndoer.GetPosition(), 0);
  EXPECT_EQ(h.Item(cmd_Undo), "");
  EXPECT_EQ(h.Item(cmd_Redo), "");
  // Execute returns false for a message the undoer has dealt with and true when the host should go
  // on with it. An unknown number must give true, or the host would lose its own messages.
  EXPECT_TRUE(h.fUndoer.Execute(cmd_Nothing + 4242, nullptr)) << "other messages are the host's";
}

TEST(MultiUndoer, DisabledItemsTakeTheirTextsFromTheUndoList) {
  TMultiUndoer undoer;
  // Starts as true so that the false expected below must have been written by the undoer.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  SCommandStatus status{cmd_Undo, &enabled, &usesMark, &mark, name};
  undoer.Execute(msg_CommandStatus, &status);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), Text(LStr255(11001, 1)));
  status.command = cmd_Redo;
  undoer.Execute(msg_CommandStatus, &status);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), Text(LStr255(11001, 2)));
  // Without this check the comparisons above would also pass if the string list could not be found
  // and both sides were empty.
  EXPECT_FALSE(Text(LStr255(11001, 1)).empty());
}

}  // namespace
