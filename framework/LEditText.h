#pragma once
// LEditText: a one-line field of editable text (Mac Roman, at most its limit of characters)
// and a commander: while it is the target, typed text arrives as UTF-8 from the window
// system's text input (TypeUTF8) and editing keys (Backspace, Delete, the arrows, Home, End)
// arrive as key presses; Return, Enter, Tab and Escape, and keys with Ctrl, go on up the chain
// (to a dialog's default and cancel buttons). A key filter may refuse characters. Each change
// broadcasts the value message with the field as the message's pane. It obeys Cut, Copy,
// Paste, Clear and Select All through the clipboard.

#include <string>

#include "foundation/system/LBroadcaster.h"
#include "render/LCommander.h"
#include "render/LPane.h"

class LEditText : public LPane, public LCommander, public LBroadcaster {
 public:
  // Whether a character may be typed.
  using KeyFilter = bool (*)(unsigned char macRomanCharacter);

  LEditText(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
            MessageT valueMessage = msg_Nothing);
  // SPaneInfo, the text (Pascal string), then optionally the character limit (16 bits) and
  // the value message (32 bits). The super-commander is the default commander.
  explicit LEditText(LStream* stream);
  ~LEditText() override;

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param text) override;
  const std::string& GetText() const { return fText; }  // Mac Roman
  void SetText(const std::string& macRoman);
  // The text read as a whole number (0 when it is none).
  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;

  void SelectAll();
  void SetSelection(SInt32 start, SInt32 end);
  SInt32 GetSelectionStart() const { return fSelStart; }
  SInt32 GetSelectionEnd() const { return fSelEnd; }
  void SetKeyFilter(KeyFilter filter) { fKeyFilter = filter; }
  SInt16 GetMaxChars() const { return fMaxChars; }
  MessageT GetValueMessage() const { return fValueMessage; }

  // Replaces the selection with the text (UTF-8 from the window system; characters without
  // a Mac Roman form become '?', refused ones are dropped, the limit cuts the rest).
  void TypeUTF8(const std::string& utf8);
  void InsertMacRoman(const std::string& macRoman);

  bool HandleKeyPress(const EventRecord& event) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  void DrawSelf() override;

 protected:
  void BeTarget() override;
  void DontBeTarget() override;
  void Changed();
  void DeleteSelection();
  // The character position nearest a horizontal offset from the text's left edge.
  SInt32 PositionAt(float offset) const;

  std::string fText;
  SInt16 fMaxChars = 255;
  SInt32 fSelStart = 0;
  SInt32 fSelEnd = 0;
  MessageT fValueMessage = msg_Nothing;
  KeyFilter fKeyFilter = nullptr;
};
