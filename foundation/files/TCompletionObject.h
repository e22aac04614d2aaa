#pragma once
// The base of the objects that finish an asynchronous dialog (the save sheet): the dialog
// stores its reference here and sends the user's action, then kDialogEnded when it is over.

#include "platform/MacTypes.h"

class LCommander;
struct EventRecord;

class TCompletionObject {
 public:
  static constexpr SInt32 kDialogEnded = 11000;

  explicit TCompletionObject(LCommander* commander);
  TCompletionObject(const TCompletionObject&) = delete;
  TCompletionObject& operator=(const TCompletionObject&) = delete;
  virtual ~TCompletionObject();

  // command: the platform's navigation action code (cancel 1, save as 3 ...) or kDialogEnded.
  // True when handled; the base handles nothing.
  virtual Boolean ObeyCommand(SInt32 command, void* data);
  // A key pressed while the completion's alert sheet is up; true when handled. The base
  // handles none.
  virtual Boolean HandleKeyPress(const EventRecord& event);

  void SetDialogRef(void* dialog) { fDialogRef = dialog; }
  void* GetDialogRef() const { return fDialogRef; }
  LCommander* GetCommander() const { return fCommander; }

 protected:
  LCommander* fCommander;
  void* fDialogRef = nullptr;
};
