#pragma once
// LEditText: a one-line field of editable text (Mac Roman, at most its limit of characters)
// and a commander. While it is the target, typed text arrives as UTF-8 from the window
// system's text input (TypeUTF8) and is converted once, here; editing keys arrive as key
// presses:
//   Backspace, Delete; Left and Right by character, with Ctrl by word; Home and End; Shift
//   with any of these extends the selection from its anchor;
//   Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste through the clipboard's
//   'TEXT', Ctrl+Z undoes the last change (and a second Ctrl+Z redoes it).
// Return, Enter, Tab, Escape, Up and Down, and other keys with Ctrl, go on up the chain (to a
// tab group, a dialog's default and cancel buttons). A tab group that gives the field the
// keyboard selects all its text.
//
// A character that Mac Roman lacks, one that the key filter refuses, and one beyond the
// character limit is not entered, and the alert sound answers it; pasting drops the same
// characters. Every change the user makes (typing, deleting, cutting, pasting, undoing) calls
// UserChangedText, which by default broadcasts the value message with the field as the
// message's pane; text set by the program (SetText, SetDescriptor) broadcasts nothing.
//
// A click puts the caret at the character nearest the mouse (Shift+click extends the
// selection) and dragging selects up to the mouse; a double click selects the word under it.
// The field draws a focus ring while it is the target, and scrolls its text sideways to keep
// the caret in view.

#include <string>

#include "foundation/system/LBroadcaster.h"
#include "framework/UKeyFilters.h"
#include "render/LCommander.h"
#include "render/LPane.h"

class LEditText : public LPane, public LCommander, public LBroadcaster {
 public:
  // Whether a character may be typed.
  using KeyFilter = bool (*)(unsigned char macRomanCharacter);
  // The fuller form, for a filter that needs the field: it is asked about each typed
  // character with the field as it stands before the text goes in, kNoVirtualKey for the key
  // and no modifiers; the character goes in on keyStatus_Input.
  using FieldKeyFilter = EKeyStatus (*)(const LEditText& field, UInt16 virtualKey, UInt8 character,
                                        UInt16 modifiers);
  // What plays the alert sound (by default the system's).
  using AlertProc = void (*)();

  LEditText(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
            MessageT valueMessage = msg_Nothing);
  // SPaneInfo, the text (Pascal string), then optionally the character limit (16 bits) and
  // the value message (32 bits). The super-commander is the default commander.
  explicit LEditText(LStream* stream);
  ~LEditText() override;

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param text) override;
  const std::string& GetText() const { return fText; }  // Mac Roman
  // Replaces the whole text (cut to the limit); the caret goes to its end; forgets the undo.
  void SetText(const std::string& macRoman);
  // The text read as a whole number (0 when it is none).
  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;

  void SelectAll();
  void SetSelection(SInt32 start, SInt32 end);
  SInt32 GetSelectionStart() const { return fSelStart; }
  SInt32 GetSelectionEnd() const { return fSelEnd; }
  // A field has one filter of either form; setting one drops the other.
  void SetKeyFilter(KeyFilter filter) {
    fKeyFilter = filter;
    fFieldKeyFilter = nullptr;
  }
  void SetKeyFilter(FieldKeyFilter filter) {
    fFieldKeyFilter = filter;
    fKeyFilter = nullptr;
  }
  KeyFilter GetKeyFilter() const { return fKeyFilter; }
  FieldKeyFilter GetFieldKeyFilter() const { return fFieldKeyFilter; }
  SInt16 GetMaxChars() const { return fMaxChars; }
  // 0 to 255; a longer text is cut.
  void SetMaxChars(SInt16 maxChars);
  MessageT GetValueMessage() const { return fValueMessage; }
  void SetValueMessage(MessageT message) { fValueMessage = message; }

  // Replaces the selection with the text (UTF-8 from the window system). Characters without
  // a Mac Roman form, refused by the filter or beyond the limit are left out with the alert
  // sound; the rest goes in.
  void TypeUTF8(const std::string& utf8);
  // The same for Mac Roman text (control characters are left out silently).
  void InsertMacRoman(const std::string& macRoman);

  // The user changed the text: broadcasts the value message (when there is one) with the
  // value GetValue reads and the field as the pane.
  virtual void UserChangedText();

  // Undo: whether there is a change to undo (or, once undone, to redo), and doing it.
  bool CanUndo() const { return fUndo.available; }
  bool IsUndone() const { return fUndo.undone; }
  void UndoOrRedo();

  bool HandleKeyPress(const EventRecord& event) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  void DrawSelf() override;

  // The first character shown at the field's left edge (the text scrolls to keep the caret
  // in view).
  SInt32 GetFirstShown() const { return fFirstShown; }

  // Draws and measures the text in the fixed-width face, for texts read by column.
  void SetFixedWidthText(bool fixed);
  bool HasFixedWidthText() const { return fFixedWidth; }

  // Plays the alert sound through the installed procedure; null installs the system's.
  static void AlertSound();
  static void SetAlertProc(AlertProc proc) { sAlertProc = proc; }

 protected:
  void BeTarget() override;
  void DontBeTarget() override;
  // Refreshes the field and tells UserChangedText.
  void Changed();
  void DeleteSelection();
  // The character position nearest a horizontal offset from the text's left edge.
  SInt32 PositionAt(float offset) const;

  // The end of the selection that moves with Shift, and moving it (extend: keep the anchor).
  SInt32 GetActiveEnd() const { return fAnchor == fSelStart ? fSelEnd : fSelStart; }
  void MoveCaret(SInt32 position, bool extend);
  // Word boundaries around a position: the start of the word before it, the end of the word
  // after it.
  SInt32 PreviousWordStart(SInt32 position) const;
  SInt32 NextWordEnd(SInt32 position) const;
  // The word at a position (for a double click): its start and end.
  void WordAt(SInt32 position, SInt32& start, SInt32& end) const;
  // Notes the text and selection before a change; consecutive typing is one change.
  enum class EditKind { kTyping, kOther };
  void RememberForUndo(EditKind kind);
  // Replaces the selection with the characters that the filter and the limit let in; the
  // alert sound answers any refused (refused: some were already left out before).
  void InsertAccepted(const std::string& macRoman, bool refused, EditKind kind);
  // Follows the mouse while its button is down after a click, extending the selection.
  void TrackSelection();
  // Keeps the active end of the selection within the shown part of the text.
  void ScrollToCaret();
  // What a multi-line text view changes: the longest text (the character limit here) and
  // whether returns are kept (here they are left out of what is typed and pasted).
  virtual SInt32 MaxTextLength() const { return fMaxChars; }
  virtual bool KeepsLineBreaks() const { return false; }
  // Cuts, copies and pastes through the clipboard's 'TEXT'.
  void CopySelection();
  void PasteText();

  std::string fText;
  SInt16 fMaxChars = 255;
  SInt32 fSelStart = 0;
  SInt32 fSelEnd = 0;
  MessageT fValueMessage = msg_Nothing;
  KeyFilter fKeyFilter = nullptr;
  FieldKeyFilter fFieldKeyFilter = nullptr;
  SInt32 fAnchor = 0;      // the end of the selection that Shift keeps
  SInt32 fFirstShown = 0;  // scrolled-off characters at the left
  bool fFixedWidth = false;  // the text in the fixed-width face
  // Pixels between the frame's sides and the text; a field that draws something of its own
  // beside the text (a pop-up's picture) keeps the text clear of it.
  float fTextInsetLeft = 3.0f;
  float fTextInsetRight = 3.0f;

  struct UndoState {
    bool available = false;
    bool undone = false;        // the last change was undone (Ctrl+Z redoes it)
    bool typingOpen = false;    // further typing joins the same change
    std::string text;           // the text and selection the change replaced
    SInt32 selStart = 0;
    SInt32 selEnd = 0;
  } fUndo;

  static AlertProc sAlertProc;
};
