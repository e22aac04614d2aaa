#include "framework/LEditText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "framework/UControlAppearance.h"
#include "platform/Clipboard.h"
#include "platform/TextUtils.h"
#include "platform/WindowSystem.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr UInt8 kBackspace = 8;
constexpr UInt8 kTab = 9;
constexpr UInt8 kReturn = 13;
constexpr UInt8 kEnter = 3;
constexpr UInt8 kEscape = 27;
constexpr UInt8 kLeft = 28;
constexpr UInt8 kRight = 29;
constexpr UInt8 kHome = 1;
constexpr UInt8 kEnd = 4;
constexpr UInt8 kForwardDelete = 127;
constexpr float kInset = 3.0f;  // pixels between the frame and the text

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kSelection{0xBBBB, 0xCCCC, 0xFFFF};
const RGBColor kFrame{0x5555, 0x5555, 0x5555};

void ToPString(const std::string& text, Str255 out) {
  out[0] = UInt8(std::min<std::size_t>(text.size(), 255));
  std::memcpy(out + 1, text.data(), out[0]);
}

}  // namespace

LEditText::LEditText(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
                     MessageT valueMessage)
    : LPane(info), LCommander(superCommander), fMaxChars(std::clamp<SInt16>(maxChars, 0, 255)), fValueMessage(valueMessage) {
  if (text != nullptr) fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  fSelStart = fSelEnd = SInt32(fText.size());
}

LEditText::LEditText(LStream* stream) : LPane(stream), LCommander() {
  if (stream == nullptr) return;
  Str255 text;
  stream->ReadPString(text);
  fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  if (stream->GetMarker() + 2 <= stream->GetLength()) fMaxChars = std::clamp<SInt16>(stream->ReadInt16(), 0, 255);
  if (stream->GetMarker() + 4 <= stream->GetLength()) fValueMessage = stream->ReadInt32();
  if (SInt32(fText.size()) > fMaxChars) fText.resize(std::size_t(fMaxChars));
  fSelStart = fSelEnd = SInt32(fText.size());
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

void LEditText::SetText(const std::string& macRoman) {
  fText = macRoman.substr(0, std::size_t(fMaxChars));
  fSelStart = fSelEnd = SInt32(fText.size());
  Refresh();
}

SInt32 LEditText::GetValue() const { return SInt32(std::strtol(fText.c_str(), nullptr, 10)); }

void LEditText::SetValue(SInt32 value) { SetText(std::to_string(value)); }

void LEditText::SelectAll() { SetSelection(0, SInt32(fText.size())); }

void LEditText::SetSelection(SInt32 start, SInt32 end) {
  const SInt32 n = SInt32(fText.size());
  fSelStart = std::clamp(std::min(start, end), 0, n);
  fSelEnd = std::clamp(std::max(start, end), 0, n);
  Refresh();
}

void LEditText::Changed() {
  Refresh();
  if (fValueMessage != msg_Nothing) BroadcastMessage(TMessage(fValueMessage, GetValue(), this));
}

void LEditText::DeleteSelection() {
  fText.erase(std::size_t(fSelStart), std::size_t(fSelEnd - fSelStart));
  fSelEnd = fSelStart;
}

void LEditText::InsertMacRoman(const std::string& macRoman) {
  std::string accepted;
  for (const char c : macRoman) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == kForwardDelete) continue;  // no control characters in a one-line field
    if (fKeyFilter != nullptr && !fKeyFilter(u)) continue;
    accepted.push_back(c);
  }
  if (accepted.empty() && fSelStart == fSelEnd) return;
  DeleteSelection();
  const std::size_t room = std::size_t(std::max<SInt32>(0, fMaxChars - SInt32(fText.size())));
  if (accepted.size() > room) accepted.resize(room);
  fText.insert(std::size_t(fSelStart), accepted);
  fSelStart = fSelEnd = fSelStart + SInt32(accepted.size());
  Changed();
}

void LEditText::TypeUTF8(const std::string& utf8) { InsertMacRoman(UTF8ToMacRoman(utf8)); }

bool LEditText::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  // Command keys, and the keys that belong to the dialog, go on up the chain.
  if ((event.modifiers & (cmdKey | controlKey)) != 0 || c == kReturn || c == kEnter || c == kTab || c == kEscape) {
    return LCommander::HandleKeyPress(event);
  }
  const SInt32 n = SInt32(fText.size());
  switch (c) {
    case kBackspace:
      if (fSelStart == fSelEnd && fSelStart > 0) --fSelStart;
      if (fSelStart != fSelEnd) {
        DeleteSelection();
        Changed();
      }
      return true;
    case kForwardDelete:
      if (fSelStart == fSelEnd && fSelEnd < n) ++fSelEnd;
      if (fSelStart != fSelEnd) {
        DeleteSelection();
        Changed();
      }
      return true;
    case kLeft:
      SetSelection(fSelStart == fSelEnd ? fSelStart - 1 : fSelStart, fSelStart == fSelEnd ? fSelStart - 1 : fSelStart);
      return true;
    case kRight:
      SetSelection(fSelStart == fSelEnd ? fSelEnd + 1 : fSelEnd, fSelStart == fSelEnd ? fSelEnd + 1 : fSelEnd);
      return true;
    case kHome:
      SetSelection(0, 0);
      return true;
    case kEnd:
      SetSelection(n, n);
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
    case cmd_Cut:
      if (fSelStart != fSelEnd) {
        SetClipboardUTF8(MacRomanToUTF8(fText.substr(std::size_t(fSelStart), std::size_t(fSelEnd - fSelStart))));
        if (command == cmd_Cut) {
          DeleteSelection();
          Changed();
        }
      }
      return true;
    case cmd_Clear:
      if (fSelStart != fSelEnd) {
        DeleteSelection();
        Changed();
      }
      return true;
    case cmd_Paste: {
      std::string utf8;
      if (GetClipboardUTF8(utf8)) TypeUTF8(utf8);
      return true;
    }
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
      outEnabled = ClipboardHasText();
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

void LEditText::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsTarget()) SwitchTarget(this);
  Rect r;
  CalcLocalFrameRect(r);
  const SInt32 at = PositionAt(float(mouseDown.whereLocal.h - r.left) - kInset);
  if (LPane::sClickCount >= 2) SelectAll();
  else SetSelection(at, at);
}

void LEditText::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeIBeamCursor); }

SInt32 LEditText::PositionAt(float offset) const {
  if (offset <= 0.0f) return 0;
  Str255 prefix;
  for (SInt32 i = 1; i <= SInt32(fText.size()); ++i) {
    ToPString(fText.substr(0, std::size_t(i)), prefix);
    const float right = UControlAppearance::TextWidth(prefix);
    ToPString(fText.substr(0, std::size_t(i - 1)), prefix);
    const float left = UControlAppearance::TextWidth(prefix);
    if (offset < (left + right) / 2.0f) return i - 1;
  }
  return SInt32(fText.size());
}

void LEditText::BeTarget() {
  StartTextInput();
  Refresh();
}

void LEditText::DontBeTarget() {
  StopTextInput();
  Refresh();
}

void LEditText::DrawSelf() {
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  gGDI.RGBForeColor(&kWhite);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(&kFrame);
  gGDI.FrameRect(frame);
  Str255 text, prefix;
  ToPString(fText, text);
  const float textLeft = frame.left + kInset;
  const float top = frame.top + (frame.bottom - frame.top - UControlAppearance::kLineHeight) / 2.0f;
  if (IsTarget()) {
    ToPString(fText.substr(0, std::size_t(fSelStart)), prefix);
    const float from = textLeft + UControlAppearance::TextWidth(prefix);
    ToPString(fText.substr(0, std::size_t(fSelEnd)), prefix);
    const float to = textLeft + UControlAppearance::TextWidth(prefix);
    gGDI.RGBForeColor(fSelStart == fSelEnd ? &kFrame : &kSelection);
    gGDI.PaintRect(FRect(top + 1.0f, from, top + UControlAppearance::kLineHeight - 1.0f, std::max(to, from + 1.0f)));
  }
  UControlAppearance::DrawText(FRect(top, textLeft, frame.bottom, frame.right - kInset), text, 0, IsEnabled());
}
