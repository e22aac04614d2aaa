#pragma once
// TEditFrameAttachment: frames a group of edit fields. Attached to the pane that holds them,
// it draws the theme's field frame 10 pixels inside that pane's frame each time the pane
// draws; the pane then draws itself as usual. The pane owns it.

#include "render/LAttachment.h"

class TEditFrameAttachment : public LAttachment {
 public:
  TEditFrameAttachment();

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;
};
