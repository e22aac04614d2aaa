#pragma once
// STAND-IN until the edit field announces the user's changes itself (a virtual
// UserChangedText called on every change the user makes to the text): the class library's
// edit field, as it is, broadcasts its value message on each such change and on no other, so
// this layer listens to its own field and turns that broadcast into UserChangedText. When
// the edit field has the operation, the entry fields derive from LEditText again and this
// file goes.
//
// A field whose value message is 0 broadcasts nothing; for it the keys and the editing
// commands are watched instead (typed text of the window system then goes unnoticed).

#include "foundation/system/LListener.h"
#include "framework/LEditText.h"

class TEditTextHooks : public LEditText, public LListener {
 public:
  TEditTextHooks(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
                 MessageT valueMessage);
  explicit TEditTextHooks(LStream* stream);
  ~TEditTextHooks() override;

  // Called after each change the user made to the text; the value message has gone out.
  virtual void UserChangedText();

  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

 protected:
  // While the field replaces its own text, its broadcasts are not the user's.
  bool fReplacingText = false;
};
