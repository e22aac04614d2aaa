#pragma once
// LTextEditView: an edit field of several lines (notes, captions): its text (Mac Roman, up to
// 32,767 characters) keeps returns, Return and Enter type one, and each line is drawn below
// the one before. Everything else is the edit field's: typing, selection keys, the clipboard,
// undo and the focus ring; Tab and Escape still go up the chain. Made from layouts as 'txtv'
// (SPaneInfo, then the text as a Pascal string).

#include "framework/LEditText.h"

class LTextEditView : public LEditText {
 public:
  static constexpr SInt32 kMaxLength = 32767;

  LTextEditView(const SPaneInfo& info, LCommander* superCommander);
  explicit LTextEditView(LStream* stream);

  // Replaces the text by length characters of the text (no style runs are kept).
  void SetTextPtr(const char* text, SInt32 length, const void* style = nullptr);
  // The text (not NUL-terminated) and, when asked, its length.
  const char* GetTextPtr(SInt32* outLength = nullptr) const;

  bool HandleKeyPress(const EventRecord& event) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

 protected:
  SInt32 MaxTextLength() const override { return kMaxLength; }
  bool KeepsLineBreaks() const override { return true; }
  // The character position nearest a point given from the text's top-left corner.
  SInt32 PositionAtPoint(float h, float v) const;
};
