/*
 * Keeps a host's attachments and runs messages past them. fAttachments holds them all in asking
 * order, and fOwned the subset deleted with the host. Host and attachment point at each other, so
 * adding, removing and destroying update both sides.
 */
#include "render/LAttachable.h"

#include <algorithm>

LAttachable* LAttachable::sDefaultAttachable = nullptr;

LAttachable::LAttachable() = default;

LAttachable::~LAttachable() {
  // An owned attachment's destructor takes it off this host.
  while (!fOwned.empty()) {
    LAttachment* attachment = fOwned.back();
    fOwned.pop_back();
    delete attachment;
  }
  // Those left are not owned and may outlive the host; clearing their link keeps their destructors
  // from calling it.
  for (LAttachment* attachment : std::vector<LAttachment*>(fAttachments)) attachment->SetOwnerHost(nullptr);
  if (sDefaultAttachable == this) sDefaultAttachable = nullptr;
}

void LAttachable::AddAttachment(LAttachment* attachment, bool owned) {
  if (attachment == nullptr || HasAttachment(attachment)) return;
  // Leaving the previous host also ends its ownership, so two hosts cannot both delete the
  // attachment.
  if (LAttachable* previous = attachment->GetOwnerHost(); previous != nullptr) previous->RemoveAttachment(attachment);
  fAttachments.push_back(attachment);
  if (owned) fOwned.push_back(attachment);
  attachment->SetOwnerHost(this);
}

void LAttachable::RemoveAttachment(LAttachment* attachment) {
  fAttachments.erase(std::remove(fAttachments.begin(), fAttachments.end(), attachment), fAttachments.end());
  fOwned.erase(std::remove(fOwned.begin(), fOwned.end(), attachment), fOwned.end());
  if (attachment != nullptr && attachment->GetOwnerHost() == this) attachment->SetOwnerHost(nullptr);
}

bool LAttachable::HasAttachment(const LAttachment* attachment) const {
  return std::find(fAttachments.begin(), fAttachments.end(), attachment) != fAttachments.end();
}

bool LAttachable::ExecuteAttachments(MessageT message, void* ioParam) {
  bool executeHost = true;
  LAttachable* saved = sDefaultAttachable;
  sDefaultAttachable = this;
  // An attachment may remove itself (or others) while it runs.
  for (LAttachment* attachment : std::vector<LAttachment*>(fAttachments)) {
    // The copied pointer may already be deleted, so it is only compared here, not followed.
    if (!HasAttachment(attachment)) continue;
    // Execute stands left of the && so that later attachments still run after one has refused.
    executeHost = attachment->Execute(message, ioParam) && executeHost;
  }
  // Gives a nested run's caller its own host back.
  sDefaultAttachable = saved;
  return executeHost;
}
