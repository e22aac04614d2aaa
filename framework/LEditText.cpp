/*
 * Edits a short Mac Roman text shown on one line, with selection, clipboard, one step of undo and
 * sideways scrolling. Typed and pasted text passes through InsertAccepted, which filters it and
 * cuts it to the room left. A user's edit follows one order: RememberForUndo, change the text,
 * then Changed, which redraws and tells listeners. Selection ends and the first shown character
 * are indexes into fText, and the selection keeps a fixed anchor while its other end moves.
 * Drawing measures the text afresh and adjusts the scroll position first, so edits need not
 * scroll.
 */
#include "framework/LEditText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LClipboard.h"
#include "framework/LTabGroup.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/EventLoop.h"
#include "platform/KeyCharacters.h"
#include "platform/TextUtils.h"
#include "platform/WindowSystem.h"
#include "render/TOstrelGDI.h"

namespace {

using namespace keychar;  // Return, Enter, Tab, Escape, the arrows and the editing keys
// UControlAppearance::DrawText starts its text this far right of the rectangle it is given.
constexpr float kDrawTextMargin = 2.0f;

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kSelection{0xBBBB, 0xCCCC, 0xFFFF};
const RGBColor kFrame{0x5555, 0x5555, 0x5555};
const RGBColor kCaret{0x0000, 0x0000, 0x0000};

void ToPString(const std::string& text, Str255 out) {
  // The length byte of a Pascal string holds at most 255, so longer text is cut rather than
  // wrapped to a wrong length.
  out[0] = UInt8(std::min<std::size_t>(text.size(), 255));
  std::memcpy(out + 1, text.data(), out[0]);
}

// The fixed-width face of the fields whose texts are read by column.
constexpr const char* kFixedWidthFont = "Monaco";

// The fixed-width face in the port (measuring) and the drawer (drawing) for as long as it
// lives; the port's own font is put back after.
class StFixedWidthFont {
 public:
  StFixedWidthFont() {
    GrafPtr port = nullptr;
    GetPort(&port);
    fKept = port != nullptr ? GetPortTextFont(port) : 0;
    SInt16 number = 0;
    gGDI.GetFNum(LStr255(kFixedWidthFont), &number);
    gGDI.TextFont(number);
    gGDI.TextName(LStr255(kFixedWidthFont));
    gGDI.TextSize(UControlAppearance::kTextSize);
    gGDI.TextFace(Style(0));
  }
  ~StFixedWidthFont() { gGDI.TextFont(fKept); }
  StFixedWidthFont(const StFixedWidthFont&) = delete;
  StFixedWidthFont& operator=(const StFixedWidthFont&) = delete;

 private:
  SInt16 fKept = 0;
};

float Width(const std::string& text, bool fixedWidth) {
  if (text.empty()) return 0.0f;
  Str255 p;
  ToPString(text, p);
  if (!fixedWidth) return float(UControlAppearance::TextWidth(p));
  StFixedWidthFont font;
  return float(gGDI.StringWidth(p));
}

// Letters, digits and the accented letters of Mac Roman make words; spaces, punctuation and
// the typographic signs above 0x7F (quotes, dashes, the ellipsis, the no-break space) part them.
bool IsWordCharacter(unsigned char c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  // Codes above 0x7F are judged by their Unicode value. The Latin and Greek letter ranges count,
  // less the multiplication sign (0xD7) and division sign (0xF7) that sit among the Latin letters;
  // the micro sign (0xB5) is let in singly.
  const char32_t u = MacRomanToUnicode(c);
  return (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7) || (u >= 0x370 && u <= 0x3FF) || u == 0xB5;
}

void DefaultAlert() { gOS.SysBeep(); }

// The smallest position in [low, high] for which the test holds, the test being false below
// some position and true from it on; high when it holds nowhere before.
template <class Test>
SInt32 SmallestPosition(SInt32 low, SInt32 high, Test test) {
  // The answer stays within low to high throughout. Middle rounds down and so is below high, which
  // makes each pass shrink the range. With 0 to 8 and a test true from 5: 4 fails, low is 5; 6
  // holds, high is 6; 5 holds, high is 5, the answer. The starting high itself is never tested.
  while (low < high) {
    const SInt32 middle = low + (high - low) / 2;
    if (test(middle)) high = middle;
    else low = middle + 1;
  }
  return low;
}

}  // namespace

LEditText::AlertProc LEditText::sAlertProc = nullptr;

// With no alert procedure installed the system beep sounds.
void LEditText::AlertSound() { (sAlertProc != nullptr ? sAlertProc : &DefaultAlert)(); }

// A null text gives an empty field. The limit is held to 0 through 255, the most a Pascal string
// can carry, and text beyond it is cut. The caret starts at the end.
LEditText::LEditText(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
                     MessageT valueMessage)
    : LPane(info), LCommander(superCommander), fMaxChars(std::clamp<SInt16>(maxChars, 0, 255)), fValueMessage(valueMessage) {
  if (text != nullptr) fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  if (SInt32(fText.size()) > fMaxChars) fText.resize(std::size_t(fMaxChars));
  fSelStart = fSelEnd = fAnchor = SInt32(fText.size());
}

// LPane reads its part of the stream first, then the text follows. The limit (2 bytes) and the
// value message (4 bytes) are optional and read in that order only when enough bytes remain;
// otherwise the members keep their defaults. The text is cut after the limit is known.
LEditText::LEditText(LStream* stream) : LPane(stream), LCommander() {
  if (stream == nullptr) return;
  Str255 text;
  stream->ReadPString(text);
  fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  if (stream->GetMarker() + 2 <= stream->GetLength()) fMaxChars = std::clamp<SInt16>(stream->ReadInt16(), 0, 255);
  if (stream->GetMarker() + 4 <= stream->GetLength()) fValueMessage = stream->ReadInt32();
  if (SInt32(fText.size()) > fMaxChars) fText.resize(std::size_t(fMaxChars));
  fSelStart = fSelEnd = fAnchor = SInt32(fText.size());
}

LEditText::~LEditText() = default;

StringPtr LEditText::GetDescriptor(Str255 outDescriptor) const {
  ToPString(fText, outDescriptor);
  return outDescriptor;
}

void LEditText::SetDescriptor(ConstStr255Param text) {
  if (text == nullptr) return;
  SetText(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

// For text set by the program: it clears the undo step and does not go through Changed, so no
// value message is sent. A listener may therefore set the text without starting a loop.
void LEditText::SetText(const std::string& macRoman) {
  fText = macRoman.substr(0, std::size_t(MaxTextLength()));
  fSelStart = fSelEnd = fAnchor = SInt32(fText.size());
  fFirstShown = 0;
  fUndo = UndoState{};
  Refresh();
}

void LEditText::SetMaxChars(SInt16 maxChars) {
  fMaxChars = std::clamp<SInt16>(maxChars, 0, 255);
  // SetText runs only when something must be cut, so raising the limit keeps the selection and the
  // undo step.
  if (SInt32(fText.size()) > fMaxChars) SetText(fText);
}

// Reads a leading decimal number and ignores what follows: "12ab" gives 12, while empty text or
// "abc" gives 0.
SInt32 LEditText::GetValue() const { return SInt32(std::strtol(fText.c_str(), nullptr, 10)); }

void LEditText::SetValue(SInt32 value) { SetText(std::to_string(value)); }

void LEditText::SelectAll() { SetSelection(0, SInt32(fText.size())); }

// The ends may come in either order and are clamped to the text. The anchor goes to the left end,
// so a later extension with Shift moves the right one. Ending the typing run makes the next typed
// character start a new undo step.
void LEditText::SetSelection(SInt32 start, SInt32 end) {
  const SInt32 n = SInt32(fText.size());
  fSelStart = std::clamp(std::min(start, end), 0, n);
  fSelEnd = std::clamp(std::max(start, end), 0, n);
  fAnchor = fSelStart;
  fUndo.typingOpen = false;
  SetUpdateCommandStatus(true);
  Refresh();
}

// When extending, the anchor stays and the selection may flip over it: with anchor 5, moving to 8
// selects 5 to 8, then moving to 2 selects 2 to 5. Positions out of range are clamped, so callers
// may pass one less than 0 or one past the end.
void LEditText::MoveCaret(SInt32 position, bool extend) {
  const SInt32 n = SInt32(fText.size());
  position = std::clamp(position, 0, n);
  if (!extend) fAnchor = position;
  fSelStart = std::min(fAnchor, position);
  fSelEnd = std::max(fAnchor, position);
  fUndo.typingOpen = false;
  SetUpdateCommandStatus(true);
  Refresh();
}

// Skips separators to the left first, then the word itself. In "one two" followed by two spaces,
// position 9 goes back to 7 and then to 4.
SInt32 LEditText::PreviousWordStart(SInt32 position) const {
  SInt32 i = std::clamp(position, 0, SInt32(fText.size()));
  while (i > 0 && !IsWordCharacter(UInt8(fText[std::size_t(i - 1)]))) --i;
  while (i > 0 && IsWordCharacter(UInt8(fText[std::size_t(i - 1)]))) --i;
  return i;
}

// The mirror of PreviousWordStart, but it stops behind the word, not at the start of the next: in
// "one two", position 3 gives 7.
SInt32 LEditText::NextWordEnd(SInt32 position) const {
  const SInt32 n = SInt32(fText.size());
  SInt32 i = std::clamp(position, 0, n);
  while (i < n && !IsWordCharacter(UInt8(fText[std::size_t(i)]))) ++i;
  while (i < n && IsWordCharacter(UInt8(fText[std::size_t(i)]))) ++i;
  return i;
}

void LEditText::WordAt(SInt32 position, SInt32& start, SInt32& end) const {
  const SInt32 n = SInt32(fText.size());
  position = std::clamp(position, 0, n);
  // The character under the mouse is the one right of the position, or left of it at the end.
  SInt32 at = position < n ? position : n - 1;
  // The text is empty, so there is no character to look at.
  if (at < 0) {
    start = end = 0;
    return;
  }
  // A click just behind a word still means that word. In "one, two" position 3 is at the comma,
  // but the letter before it makes the answer 0 to 3.
  if (!IsWordCharacter(UInt8(fText[std::size_t(at)])) && at > 0 && IsWordCharacter(UInt8(fText[std::size_t(at - 1)]))) {
    --at;
  }
  const bool word = IsWordCharacter(UInt8(fText[std::size_t(at)]));
  start = at;
  end = at + 1;
  if (!word) return;  // a space or a sign alone
  while (start > 0 && IsWordCharacter(UInt8(fText[std::size_t(start - 1)]))) --start;
  while (end < n && IsWordCharacter(UInt8(fText[std::size_t(end)]))) ++end;
}

// The last step of each edit by the user. Listeners are called at the end, when the text and
// selection are already in their new state.
void LEditText::Changed() {
  Refresh();
  SetUpdateCommandStatus(true);  // Undo, Cut and Copy may have changed
  UserChangedText();
}

void LEditText::UserChangedText() {
  // The message carries the text read as a number, and the field as its sender. msg_Nothing turns
  // it off.
  if (fValueMessage != msg_Nothing) BroadcastMessage(TMessage(fValueMessage, GetValue(), this));
}

// Changes the text and leaves a caret, no more: callers save the undo state before it and call
// Changed after it.
void LEditText::DeleteSelection() {
  fText.erase(std::size_t(fSelStart), std::size_t(fSelEnd - fSelStart));
  fSelEnd = fAnchor = fSelStart;
}

// Must run before the edit, since it copies the text and selection as they are. Typing joins into
// one step: after "a" opens a run, "b" and "c" return at once, so undo removes all three. Moving
// the caret, undoing, another kind of edit or losing the keyboard ends the run.
void LEditText::RememberForUndo(EditKind kind) {
  if (kind == EditKind::kTyping && fUndo.typingOpen && fUndo.available && !fUndo.undone) return;
  fUndo.available = true;
  fUndo.undone = false;
  fUndo.typingOpen = kind == EditKind::kTyping;
  fUndo.text = fText;
  fUndo.selStart = fSelStart;
  fUndo.selEnd = fSelEnd;
}

void LEditText::UndoOrRedo() {
  if (!fUndo.available) return;
  // Swapping leaves the undone state in fUndo, so the next call redoes it. There is one step,
  // going back and forth.
  std::swap(fText, fUndo.text);
  std::swap(fSelStart, fUndo.selStart);
  std::swap(fSelEnd, fUndo.selEnd);
  fAnchor = fSelStart;
  fUndo.undone = !fUndo.undone;
  fUndo.typingOpen = false;
  Changed();
}

void LEditText::InsertMacRoman(const std::string& macRoman) { InsertAccepted(macRoman, false, EditKind::kTyping); }

void LEditText::TypeUTF8(const std::string& utf8) {
  std::size_t dropped = 0;
  const std::string macRoman = UTF8ToMacRomanDropping(utf8, &dropped);
  // Characters that Mac Roman lacks count as refused: the alert sounds, but the rest of the input
  // is still inserted.
  InsertAccepted(macRoman, dropped > 0, EditKind::kTyping);
}

void LEditText::InsertAccepted(const std::string& macRoman, bool refused, EditKind kind) {
  std::string accepted;
  for (const char c : macRoman) {
    const auto u = static_cast<unsigned char>(c);
    if (u == kReturn && KeepsLineBreaks()) {
      accepted.push_back(c);
      continue;
    }
    // Control characters are skipped without marking the input as refused, so a pasted tab or line
    // end makes no alert.
    if (u < 32 || u == kForwardDelete) continue;  // no control characters in a one-line field
    // Either filter can turn a character down, and the others still go in. Pasted text is filtered
    // one character at a time just like typing.
    if ((fKeyFilter != nullptr && !fKeyFilter(u)) ||
        (fFieldKeyFilter != nullptr && fFieldKeyFilter(*this, kNoVirtualKey, u, 0) != keyStatus_Input)) {
      refused = true;
      continue;
    }
    accepted.push_back(c);
  }
  // Selected characters will be replaced, so they don't use up room. With a limit of 10, 9
  // characters and 3 selected, 6 are kept and 4 may come in; anything beyond is cut from the end
  // of the new text.
  const SInt32 kept = SInt32(fText.size()) - (fSelEnd - fSelStart);
  const std::size_t room = std::size_t(std::max<SInt32>(0, MaxTextLength() - kept));
  if (accepted.size() > room) {
    accepted.resize(room);
    refused = true;
  }
  if (refused) AlertSound();
  if (accepted.empty()) return;  // a refused character leaves the text and selection alone
  RememberForUndo(kind);
  DeleteSelection();
  fText.insert(std::size_t(fSelStart), accepted);
  fSelStart = fSelEnd = fAnchor = fSelStart + SInt32(accepted.size());
  Changed();
}

void LEditText::CopySelection() {
  // Without a selection the clipboard keeps what it holds.
  if (fSelStart == fSelEnd) return;
  LClipboard::GetClipboard()->SetData(LClipboard::kTextType,
                                      fText.substr(std::size_t(fSelStart), std::size_t(fSelEnd - fSelStart)));
}

void LEditText::PasteText() {
  std::string text;
  std::size_t dropped = 0;
  LClipboard::GetClipboard()->GetData(LClipboard::kTextType, text, &dropped);
  // Text whose characters were all dropped goes on to InsertAccepted, which sounds the alert and
  // changes nothing.
  if (text.empty() && dropped == 0) return;
  InsertAccepted(text, dropped > 0, EditKind::kOther);
}

bool LEditText::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  const bool shift = (event.modifiers & shiftKey) != 0;
  const bool ctrl = (event.modifiers & cmdKey) != 0;  // the Ctrl key (Command on the Mac)
  const SInt32 n = SInt32(fText.size());
  // The Control key itself is not for editing; such keys go up the chain before any letter is
  // looked at.
  if ((event.modifiers & controlKey) != 0) return LCommander::HandleKeyPress(event);
  if (ctrl) {
    switch (c) {
      case 'a':
      case 'A':
        SelectAll();
        return true;
      case 'c':
      case 'C':
        return ObeyCommand(cmd_Copy, nullptr);
      case 'x':
      case 'X':
        return ObeyCommand(cmd_Cut, nullptr);
      case 'v':
      case 'V':
        return ObeyCommand(cmd_Paste, nullptr);
      case 'z':
      case 'Z':
        return ObeyCommand(cmd_Undo, nullptr);
      case kLeft:
        MoveCaret(PreviousWordStart(GetActiveEnd()), shift);
        return true;
      case kRight:
        MoveCaret(NextWordEnd(GetActiveEnd()), shift);
        return true;
      case kHome:
        MoveCaret(0, shift);
        return true;
      case kEnd:
        MoveCaret(n, shift);
        return true;
      default:
        return LCommander::HandleKeyPress(event);  // key equivalents of menus and dialogs
    }
  }
  // The keys that belong to the dialog and the tab group go on up the chain.
  if (c == kReturn || c == kEnter || c == kTab || c == kEscape) return LCommander::HandleKeyPress(event);
  switch (c) {
    case kBackspace:
    case kForwardDelete:
      // With just a caret, the selection is widened by one character and then deleted like any
      // other. The state is saved before widening, so undo brings back the caret and not a
      // selection. At the edge of the text nothing is widened and no change is reported. Deletions
      // of single characters join the typing run.
      if (fSelStart == fSelEnd) {
        if (c == kBackspace && fSelStart > 0) {
          RememberForUndo(EditKind::kTyping);
          --fSelStart;
        } else if (c == kForwardDelete && fSelEnd < n) {
          RememberForUndo(EditKind::kTyping);
          ++fSelEnd;
        }
      } else {
        RememberForUndo(EditKind::kOther);
      }
      if (fSelStart != fSelEnd) {
        DeleteSelection();
        Changed();
      }
      return true;
    case kLeft:
      // Without Shift, an arrow key first collapses a selection to its edge on that side instead
      // of stepping past it.
      if (shift || fSelStart == fSelEnd) MoveCaret(GetActiveEnd() - 1, shift);
      else MoveCaret(fSelStart, false);
      return true;
    case kRight:
      if (shift || fSelStart == fSelEnd) MoveCaret(GetActiveEnd() + 1, shift);
      else MoveCaret(fSelEnd, false);
      return true;
    case kHome:
      MoveCaret(0, shift);
      return true;
    case kEnd:
      MoveCaret(n, shift);
      return true;
    default:
      break;
  }
  // Printable characters come as text input (TypeUTF8); the key itself is the field's.
  if (c >= 32) return true;
  return LCommander::HandleKeyPress(event);
}

bool LEditText::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_SelectAll:
      SelectAll();
      return true;
    case cmd_Copy:
      CopySelection();
      return true;
    case cmd_Cut:
      if (fSelStart != fSelEnd) {
        // The copy must come first, as DeleteSelection removes the characters it reads.
        CopySelection();
        RememberForUndo(EditKind::kOther);
        DeleteSelection();
        Changed();
      }
      return true;
    case cmd_Clear:
      if (fSelStart != fSelEnd) {
        RememberForUndo(EditKind::kOther);
        DeleteSelection();
        Changed();
      }
      return true;
    case cmd_Paste:
      PasteText();
      return true;
    case cmd_Undo:
      UndoOrRedo();
      return true;
    case msg_TabSelect:
      // A tab group asks before it gives the field the keyboard.
      if (!IsVisible() || !IsEnabled()) return false;
      SelectAll();
      return true;
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void LEditText::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                  StringPtr outName) {
  switch (command) {
    case cmd_SelectAll:
      outEnabled = !fText.empty();
      return;
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear:
      outEnabled = fSelStart != fSelEnd;
      return;
    case cmd_Paste:
      outEnabled = LClipboard::GetClipboard()->HasData(LClipboard::kTextType);
      return;
    case cmd_Undo:
      // Stays enabled after an undo, because the same command then redoes.
      outEnabled = fUndo.available;
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

void LEditText::ClickSelf(const SMouseDownEvent& mouseDown) {
  // The field takes the keyboard before the click sets the caret, as gaining it by Tab selects
  // all.
  if (!IsTarget()) SwitchTarget(this);
  Rect r;
  CalcLocalFrameRect(r);
  const SInt32 at = PositionAt(float(mouseDown.whereLocal.h - r.left) - fTextInsetLeft);
  // A double click selects a word and does not follow the mouse afterwards; a single click does.
  if (LPane::sClickCount >= 2) {
    SInt32 start = 0, end = 0;
    WordAt(at, start, end);
    SetSelection(start, end);
  } else {
    MoveCaret(at, (mouseDown.macEvent.modifiers & shiftKey) != 0);
    TrackSelection();
  }
}

void LEditText::TrackSelection() {
  // While the button stays down, the selection runs from where it was pressed to the mouse.
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(this, &where, &result);  // port coordinates
    PortToLocalPoint(where);
    Rect r;
    CalcLocalFrameRect(r);
    const SInt32 to = PositionAt(float(where.h - r.left) - fTextInsetLeft);
    // Moving only when the position differs avoids a redraw and a status update at each poll while
    // the mouse rests.
    if (to != GetActiveEnd()) MoveCaret(to, true);
    // Checked after the move, so the place where the button was released still counts.
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
}

void LEditText::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeIBeamCursor); }

// Turns a horizontal offset into a caret position by adding the width scrolled out at the left,
// then comparing with the middle of each character. Whole prefixes are measured, as drawing does,
// so the result matches what is shown. With prefix widths 0, 8 and 20, an offset of 5 is past the
// first middle (4) but before the next (14), giving position 1.
SInt32 LEditText::PositionAt(float offset) const {
  // The offset counts from the first character shown.
  const float target = offset + Width(fText.substr(0, std::size_t(fFirstShown)), fFixedWidth);
  if (target <= 0.0f) return 0;
  float left = 0.0f;
  for (SInt32 i = 1; i <= SInt32(fText.size()); ++i) {
    const float right = Width(fText.substr(0, std::size_t(i)), fFixedWidth);
    if (target < (left + right) / 2.0f) return i - 1;
    left = right;
  }
  return SInt32(fText.size());
}

void LEditText::BeTarget() {
  // Printable characters arrive as text input, not through HandleKeyPress, so without this the
  // field could be edited but not typed in. DontBeTarget stops it again.
  StartTextInput();
  Refresh();
}

void LEditText::DontBeTarget() {
  fUndo.typingOpen = false;
  StopTextInput();
  Refresh();
}

// Picks the first character to show. With 10 characters 10 pixels wide, room for 50 and the caret
// at the end, the start moves from 0 to 5. If 3 are then deleted at the end, it comes back to 2,
// so no space is wasted at the right.
void LEditText::ScrollToCaret() {
  Rect r;
  CalcLocalFrameRect(r);
  const float room = float(r.right - r.left) - fTextInsetLeft - fTextInsetRight - 1.0f;  // the caret's pixel included
  const SInt32 n = SInt32(fText.size());
  const SInt32 caret = GetActiveEnd();
  auto width = [&](SInt32 from, SInt32 to) { return Width(fText.substr(std::size_t(from), std::size_t(to - from)), fFixedWidth); };
  // The text may have become shorter since the last drawing, and substr would throw on a start
  // beyond its end.
  fFirstShown = std::clamp(fFirstShown, 0, n);
  if (caret < fFirstShown) fFirstShown = caret;
  // Text widths grow with the text, so the first character that keeps the caret in view and
  // the first that lets the rest of the text fit are found by halving.
  if (width(fFirstShown, caret) > room) fFirstShown = SmallestPosition(fFirstShown + 1, caret, [&](SInt32 f) {
    return width(f, caret) <= room;
  });
  // Text deleted at the end lets the start come back into view.
  if (fFirstShown > 0) fFirstShown = SmallestPosition(0, fFirstShown, [&](SInt32 f) { return width(f, n) <= room; });
}

void LEditText::DrawSelf() {
  StPaneGLOrigin origin(this, false);  // the focus ring lies outside the frame
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  gGDI.RGBForeColor(&kWhite);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(&kFrame);
  gGDI.FrameRect(frame);
  // The ring just outside the frame shows which field has the keyboard.
  UThemeDrawing::DrawFocusRing(frame, IsTarget() && IsActive());

  // Has to come before the measuring below, all of which starts from fFirstShown.
  ScrollToCaret();
  const float room = frame.right - frame.left - fTextInsetLeft - fTextInsetRight;
  // The longest run from the first shown character that fits.
  const SInt32 n = SInt32(fText.size());
  // Finds the first end that no longer fits; n + 1 stands for "all of it fits". So past - 1 is the
  // last end that fits: with 6 characters that all fit, past is 7 and the text is shown up to 6.
  // The max with 0 below covers a frame narrower than its insets.
  const SInt32 past = SmallestPosition(fFirstShown, n + 1, [&](SInt32 end) {
    return end > n || Width(fText.substr(std::size_t(fFirstShown), std::size_t(end - fFirstShown)), fFixedWidth) > room;
  });
  const std::string shown = fText.substr(std::size_t(fFirstShown), std::size_t(std::max(0, past - 1 - fFirstShown)));
  const SInt32 lastShown = fFirstShown + SInt32(shown.size());

  const float textLeft = frame.left + fTextInsetLeft;
  const float top = frame.top + (frame.bottom - frame.top - UControlAppearance::kLineHeight) / 2.0f;
  if (IsTarget()) {
    auto xOf = [&](SInt32 position) {
      // Ends that are scrolled out of view are drawn at the edge of the shown text.
      position = std::clamp(position, fFirstShown, lastShown);
      return textLeft + Width(fText.substr(std::size_t(fFirstShown), std::size_t(position - fFirstShown)), fFixedWidth);
    };
    const float from = xOf(fSelStart);
    const float to = xOf(fSelEnd);
    gGDI.RGBForeColor(fSelStart == fSelEnd ? &kCaret : &kSelection);
    // Painted before the text, so the characters stay readable on top. An empty selection has no
    // width and is widened to one pixel, which makes the caret.
    gGDI.PaintRect(FRect(top + 1.0f, from, top + UControlAppearance::kLineHeight - 1.0f, std::max(to, from + 1.0f)));
  }
  Str255 text;
  ToPString(shown, text);
  if (fFixedWidth) {
    if (text[0] == 0) return;
    UControlAppearance::SetTextStyle(IsEnabled());
    // Set after SetTextStyle, so the fixed-width face wins over any font chosen there, and the
    // drawn text agrees with the widths measured for the caret.
    StFixedWidthFont font;
    gGDI.DrawJustifiedString(FPoint(top + UControlAppearance::kLineHeight - 4.0f, textLeft), text, 0);
    return;
  }
  // The margin that DrawText adds is taken off first, so the text starts exactly at textLeft,
  // where the caret and selection are measured from.
  UControlAppearance::DrawText(FRect(top, textLeft - kDrawTextMargin, frame.bottom, frame.right - fTextInsetRight), text, 0,
                               IsEnabled());
}

// Selection and scroll position are character indexes and stay valid in the new face; the next
// drawing measures again and scrolls if needed.
void LEditText::SetFixedWidthText(bool fixed) {
  if (fFixedWidth == fixed) return;
  fFixedWidth = fixed;
  Refresh();
}
