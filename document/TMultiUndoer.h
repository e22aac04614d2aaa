#pragma once
// The undo history of a situation: every posted action, oldest first, and a position in it
// (actions 1 to the position are done, the rest undone). It answers Undo (111: the action at
// the position is undone and the position goes down) and Redo (128: the one after it is
// redone and the position goes up), their menu status (815) with the actions' texts, posts
// actions (816) and forgets them all when a window takes another file (10700).
//
// Posting drops every undone action, appends the new one and does it (an action posted done
// stays done). The history keeps at most the undo limit of actions (the preference, 50 at
// the factory settings; 0 or less keeps all): beyond it the oldest are finalised and
// deleted, so that whole-document snapshots cannot pile up without end.

#include <memory>
#include <vector>

#include "render/LAction.h"
#include "render/LAttachment.h"

struct SCommandStatus;

// Sent to a window's undo history when it takes another file: every action is forgotten.
constexpr MessageT msg_ForgetUndoActions = 10700;

class TMultiUndoer : public LAttachment {
 public:
  TMultiUndoer();
  ~TMultiUndoer() override;  // finalises and deletes every action

  // The number of the last done action; 0 when none is.
  SInt32 GetPosition() const { return fPosition; }
  SInt32 GetCount() const { return static_cast<SInt32>(fActions.size()); }
  // The action numbered from 1; null outside 1 to the count.
  LAction* GetActionAt(SInt32 number) const;
  // The action that Undo would undo (at the position), or null.
  LAction* GetAction() const { return GetActionAt(fPosition); }

  // The undo preference: how many actions a history keeps; 0 or less for no limit.
  static void SetUndoLimit(SInt32 levels) { sUndoLimit = levels; }
  static SInt32 GetUndoLimit() { return sUndoLimit; }

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;
  // Null forgets every action.
  void PostAction(LAction* action);
  void FindUndoStatus(SCommandStatus* status) const;
  void FindRedoStatus(SCommandStatus* status) const;

 private:
  void ForgetAll();

  std::vector<std::unique_ptr<LAction>> fActions;
  SInt32 fPosition = 0;

  static SInt32 sUndoLimit;
};
