#pragma once
// A plain text field that broadcasts every change the user makes, under its pane identifier,
// with the whole number at the start of its text.

#include "framework/LEditText.h"

class TLiveField : public LEditText {
 public:
  static constexpr OSType class_ID = 'Live';

  TLiveField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars);
  // The edit field's record and nothing more.
  explicit TLiveField(LStream* stream);
  ~TLiveField() override;
};
