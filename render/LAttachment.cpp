/*
 * Filters messages for an attachment and detaches it from its host on destruction.
 */
#include "render/LAttachment.h"

#include "render/LAttachable.h"

LAttachment::LAttachment(MessageT message, bool executeHost) : fMessage(message), fExecuteHost(executeHost) {}

LAttachment::~LAttachment() {
  if (fOwnerHost != nullptr) fOwnerHost->RemoveAttachment(this);
}

bool LAttachment::Execute(MessageT message, void* ioParam) {
  if (fMessage != msg_AnyMessage && fMessage != message) return true;
  ExecuteSelf(message, ioParam);
  // Read after ExecuteSelf, which may have changed it for this very message.
  return fExecuteHost;
}

void LAttachment::ExecuteSelf(MessageT, void*) {}
