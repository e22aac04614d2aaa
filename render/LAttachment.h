#pragma once
// LAttachment: behaviour added to a host object (a pane, a commander) from outside. The host
// offers it the messages it is about to act on (a click, a key, a command, a command-status
// question, an action to post, a drawing); the attachment acts on those it was attached for
// and says whether the host is still to carry the message out.

#include "platform/MacTypes.h"

class LAttachable;

using MessageT = SInt32;

// Messages that hosts send to their attachments, with their parameters.
constexpr MessageT msg_AnyMessage = -1;        // attached for every message
constexpr MessageT msg_Nothing = 0;
constexpr MessageT msg_Click = 810;            // SMouseDownEvent*
constexpr MessageT msg_AdjustCursor = 811;     // EventRecord*
constexpr MessageT msg_DrawOrPrint = 812;      // Rect* (the frame, local)
constexpr MessageT msg_KeyPress = 813;         // EventRecord*
constexpr MessageT msg_Event = 814;            // EventRecord*
constexpr MessageT msg_CommandStatus = 815;    // SCommandStatus*
constexpr MessageT msg_PostAction = 816;       // LAction*
constexpr MessageT msg_FinishCreate = 817;     // nothing
// Commands travel to attachments under their own number, with their parameter.

class LAttachment {
 public:
  explicit LAttachment(MessageT message = msg_AnyMessage, bool executeHost = true);
  LAttachment(const LAttachment&) = delete;
  LAttachment& operator=(const LAttachment&) = delete;
  // Leaves its host.
  virtual ~LAttachment();

  // When attached for the message (or for every message): ExecuteSelf. Answers whether the
  // host is to carry the message out.
  virtual bool Execute(MessageT message, void* ioParam);

  virtual void SetOwnerHost(LAttachable* host) { fOwnerHost = host; }
  LAttachable* GetOwnerHost() const { return fOwnerHost; }
  MessageT GetMessage() const { return fMessage; }
  void SetMessage(MessageT message) { fMessage = message; }
  bool GetExecuteHost() const { return fExecuteHost; }
  void SetExecuteHost(bool executeHost) { fExecuteHost = executeHost; }

 protected:
  // Does the work; may change whether the host carries the message out (SetExecuteHost).
  virtual void ExecuteSelf(MessageT message, void* ioParam);

  LAttachable* fOwnerHost = nullptr;
  MessageT fMessage;
  bool fExecuteHost;
};
