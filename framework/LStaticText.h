#pragma once
// LStaticText: a caption. Its text (Mac Roman, lines parted by carriage returns, and a line
// wider than the frame wrapped at spaces) is its descriptor; a layout gives the text and, optionally, its size in pixels and its
// justification (0 left, 1 centred, -1 right).

#include "foundation/strings/LString.h"
#include "render/LPane.h"

class LStaticText : public LPane {
 public:
  LStaticText(const SPaneInfo& info, ConstStr255Param text, SInt16 textSize = 0, SInt16 justification = 0);
  // SPaneInfo, the text (Pascal string), then optionally the size and the justification
  // (16 bits each).
  explicit LStaticText(LStream* stream);

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param text) override;
  void DrawSelf() override;
  SInt16 GetTextSize() const { return fTextSize; }  // 0: the appearance's size

 protected:
  LStr255 fText;
  SInt16 fTextSize = 0;
  SInt16 fJustification = 0;
};
