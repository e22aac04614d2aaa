/*
 * Holds one bounded whole number and turns keys, step commands, clicks and wheel notches into new
 * values for it. Steps go through the virtual AddOne and SubtractOne, typed digits straight to the
 * virtual SetValue, which clamps, rebuilds the text, redraws and broadcasts, in that order. A
 * subclass can therefore change what a step or a value means without touching the input code. Keys
 * the field has no use for go to the commander above it or are reported as unhandled.
 */
#include "panels/date_entry/TEditDateField.h"

#include <algorithm>
#include <cstdio>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "framework/LTabGroup.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/KeyCharacters.h"
#include "platform/WindowSystem.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "ui/fields/TFieldServices.h"

namespace {

using namespace keychar;  // Return, Enter, Tab, Escape, the arrows and the editing keys
constexpr double kTicksPerSecond = 60.0;

constexpr UInt32 kStateUnavailableInactive = 8;

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kInactiveText{0x7FFF, 0x7FFF, 0x7FFF};

}  // namespace

// The range must not be reversed, as std::clamp requires minValue to be no greater than maxValue.
// The starting value is not broadcast. ComposeString called from here is this class's own, even
// while a subclass is being built.
TEditDateField::TEditDateField(const SPaneInfo& info, LCommander* superCommander, SInt32 minValue, SInt32 maxValue,
                               SInt32 value, UInt8 digits, bool leadingZero, SInt32 message)
    : LPane(info),
      LCommander(superCommander),
      fValue(std::clamp(value, minValue, maxValue)),
      fMin(minValue),
      fMax(maxValue),
      fDigits(digits),
      fLeadingZero(leadingZero),
      fMessage(message) {
  ComposeString();
}

TEditDateField::~TEditDateField() = default;

void TEditDateField::SetValue(SInt32 value) {
  const SInt32 clamped = std::clamp(value, fMin, fMax);
  // Ends the call when nothing changes, so setting the same value again neither redraws nor
  // broadcasts. After SetMaxValue has lowered the range below fValue, even the old value counts as
  // a change here, because it is clamped first.
  if (clamped == fValue) return;
  fValue = clamped;
  ComposeString();
  Refresh();
  // Sent last, so a listener that asks the field for its value or text already gets the new ones.
  if (fMessage != 0) BroadcastMessage(TMessage(fMessage, fValue, this));
}

void TEditDateField::AddOne() {
  if (fValue < fMax) SetValue(fValue + 1);
}

void TEditDateField::SubtractOne() {
  if (fValue > fMin) SetValue(fValue - 1);
}

void TEditDateField::ComposeString() {
  if (fDigits == 0) {
    fText = LStr255("");
    return;
  }
  // Sixteen characters hold the longest 32-bit number, -2147483648, with its closing zero.
  char text[16];
  // With two digits and the leading zero set, 7 becomes "07"; 12 and -7 are written plainly.
  if (fDigits == 2 && fLeadingZero && fValue >= 0 && fValue <= 9)
    std::snprintf(text, sizeof text, "0%d", int(fValue));
  else
    std::snprintf(text, sizeof text, "%d", int(fValue));
  fText = LStr255(text);
}

bool TEditDateField::HandleKeyPress(const EventRecord& event) {
  // Command key combinations are left unhandled before the character is looked at, so a command
  // with "+" or a digit does not change the value.
  if ((event.modifiers & cmdKey) != 0) return false;
  const UInt8 c = UInt8(event.message & 0xFF);
  switch (c) {
    case kEnter:
    case kReturn:
    case kEscape:
      // Not the field's: the dialog that holds the entry answers them.
      return LCommander::HandleKeyPress(event);
    case kTab:
      return LCommander::HandleKeyPress(event);
    case kLeft:
    case kRight:
      // Left asks the group for the previous field and Right for the next, which works only when
      // the field's direct super commander is a tab group.
      if (auto* group = dynamic_cast<LTabGroup*>(GetSuperCommander())) {
        group->RotateTarget(c == kLeft);
        return true;
      }
      return false;
    case kUp:
    case '+':
      AddOne();
      return true;
    case kDown:
    case '-':
      SubtractOne();
      return true;
    default:
      break;
  }
  if (c < '0' || c > '9') return false;
  TFieldServices& services = TFieldServices::Get();
  const UInt32 now = services.Ticks();
  const UInt32 pause = UInt32(services.GetTypingPause() * kTicksPerSecond);
  const SInt32 digit = SInt32(c - '0');
  // The unsigned difference stays right when the tick counter wraps round to zero. A stored time
  // of 0 means that no number is in progress.
  const bool continues = fLastDigitTicks != 0 && now - fLastDigitTicks < pause;
  // Kept within 32 bits: the range clamps it anyway.
  const SInt64 typed = continues ? std::min<SInt64>(SInt64(fValue) * 10 + digit, SInt64(fMax) + 1) : digit;
  // In a field with a maximum of 31 that shows 3, a quick 5 makes 35, which is cut to 32 above and
  // clamped to 31 in SetValue.
  SetValue(SInt32(typed));
  // Zero is taken as the mark for no digit yet, so a digit typed at tick 0 is stored as tick 1.
  fLastDigitTicks = now == 0 ? 1 : now;
  return true;
}

bool TEditDateField::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_AddOne:
      AddOne();
      return true;
    case cmd_SubtractOne:
      SubtractOne();
      return true;
    case msg_TabSelect:
      return IsEnabled();
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void TEditDateField::BeTarget() {
  LCommander::BeTarget();
  // The next digit starts a new number.
  fLastDigitTicks = 0;
  Refresh();
}

void TEditDateField::DontBeTarget() {
  LCommander::DontBeTarget();
  // DrawSelf chooses the background by IsTarget, so losing the keyboard needs a redraw just as
  // gaining it does.
  Refresh();
}

void TEditDateField::ClickSelf(const SMouseDownEvent&) {
  if (!IsTarget()) {
    SwitchTarget(this);
    return;
  }
  AddOne();
}

void TEditDateField::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeIBeamCursor); }

bool TEditDateField::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  if (delta > 0)
    AddOne();
  else
    SubtractOne();
  return true;
}

void TEditDateField::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  if (IsTarget()) {
    RGBColor highlight;
    const bool active = IsActive();
    UThemeDrawing::GetBrushColour(
        active ? UThemeDrawing::kThemeBrushPrimaryHighlight : UThemeDrawing::kThemeBrushSecondaryHighlight, highlight);
    gGDI.RGBForeColor(&highlight);
    if (active) {
      gGDI.PaintRect(frame);
    } else {
      // In an inactive window the keyboard's field is marked by a line one unit high along its top
      // and bottom edges instead of a filled background.
      gGDI.PaintRect(FRect(frame.top, frame.left, frame.top + 1.0f, frame.right));
      gGDI.PaintRect(FRect(frame.bottom - 1.0f, frame.left, frame.bottom, frame.right));
    }
  } else {
    gGDI.RGBForeColor(&kWhite);
    gGDI.PaintRect(frame);
  }
  const bool usable = IsActive() && IsEnabled();
  gGDI.RGBForeColor(usable ? &kBlack : &kInactiveText);
  const Rect box = frame.ToRect();
  gGDI.DrawThemeTextBox(fText, &box, UInt16(fFontID), usable ? TOstrelGDI::kThemeStateActive : kStateUnavailableInactive,
                        -1, false, 0);
  // The drawing object is shared, so the text colour is put back to black for whatever is drawn
  // next.
  gGDI.RGBForeColor(&kBlack);
}
