#pragma once
// LAttachable: an object that attachments can be added to (every pane and every commander
// has one, as a virtual base). Attachments are asked in the order they were added; the host
// carries a message out only when every attachment asked lets it.

#include <vector>

#include "render/LAttachment.h"

class LAttachable {
 public:
  LAttachable();
  LAttachable(const LAttachable&) = delete;
  LAttachable& operator=(const LAttachable&) = delete;
  // Deletes the attachments it owns, lets go of the others.
  virtual ~LAttachable();

  // owned: the host deletes the attachment with itself.
  void AddAttachment(LAttachment* attachment, bool owned = true);
  // Takes the attachment off without deleting it.
  void RemoveAttachment(LAttachment* attachment);
  bool HasAttachment(const LAttachment* attachment) const;
  const std::vector<LAttachment*>& GetAttachments() const { return fAttachments; }

  // Offers the message to every attachment; true when the host is to carry it out.
  bool ExecuteAttachments(MessageT message, void* ioParam);

  // The object whose attachments are being run, the innermost when runs nest.
  static LAttachable* GetDefaultAttachable() { return sDefaultAttachable; }

 private:
  std::vector<LAttachment*> fAttachments;
  std::vector<LAttachment*> fOwned;
  static LAttachable* sDefaultAttachable;
};
