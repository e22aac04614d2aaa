/*
 * Turns keys, wheel notches and commands into changes of the value cached by the surrounding field
 * view. The subclass edits the cache through AddOne, SubtractOne or DoKey; the view then writes it
 * out, loads it back and redraws. fLastKeyTicks is shared by typing and clicks and decides whether
 * a character starts a new entry. CheckHighlight turns the target and active states into colours.
 */
#include "ui/fields/TField.h"

#include "foundation/geometry/FRect.h"
#include "framework/LTabGroup.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/KeyCharacters.h"
#include "platform/WindowSystem.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "ui/fields/TFieldHost.h"
#include "ui/fields/TFieldServices.h"

namespace {

using namespace keychar;  // Return, Enter, Tab, Escape, the arrows and the editing keys
constexpr double kTicksPerSecond = 60.0;

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The fraction of a tick is dropped; a pause of 1.5 s gives 90 ticks.
UInt32 TypingPauseTicks() { return UInt32(TFieldServices::Get().GetTypingPause() * kTicksPerSecond); }

}  // namespace

TFieldHost::~TFieldHost() = default;

TField::TField(const SPaneInfo& info, LCommander* superCommander)
    : LPane(info), LCommander(superCommander), fLastKeyTicks(TFieldServices::Get().Ticks()) {}

TField::~TField() = default;

TFieldHost* TField::GetFieldView() const {
  // The search starts above the field and runs anew at each call, so the nearest host wins.
  // TFieldHost is no base of LView, hence the dynamic_cast.
  for (LView* view = GetSuperView(); view != nullptr; view = view->GetSuperView()) {
    if (auto* host = dynamic_cast<TFieldHost*>(view)) return host;
  }
  return nullptr;
}

bool TField::AddOneRightArrow() { return AddOne(); }

bool TField::SubtractOneLeftArrow() { return SubtractOne(); }

void TField::Step(bool up) {
  TFieldHost* view = GetFieldView();
  // The step is taken even without a field view; only the writing and redrawing need one.
  const bool changed = up ? AddOne() : SubtractOne();
  if (view == nullptr) return;
  // Must come before LoadCache, which would otherwise overwrite the stepped value with the old
  // one.
  if (changed) view->WriteCache(true);
  view->LoadCache();
  view->RedrawNow();
}

bool TField::HandleKeyPress(const EventRecord& event) {
  if ((event.modifiers & cmdKey) != 0) return false;
  const UInt8 c = UInt8(event.message & 0xFF);
  TFieldHost* view = GetFieldView();
  switch (c) {
    case kEnter:
    case kReturn:
    case kEscape:
      // Leaves the view: the target goes to the view's super-commander.
      if (view != nullptr) {
        // Without a super-commander the target stays here, but the edit is still written as
        // finished.
        if (LCommander* super = view->GetHostCommander()->GetSuperCommander()) SwitchTarget(super);
        view->WriteCache(true);
        view->LoadCache();
        view->RedrawNow();
      }
      return true;
    case kTab:
      return LCommander::HandleKeyPress(event);
    case kLeft:
    case kRight:
      // Left goes backward and Right forward; nothing moves unless the super-commander is a tab
      // group.
      if (auto* group = dynamic_cast<LTabGroup*>(GetSuperCommander())) group->RotateTarget(c == kLeft);
      return false;
    case kUp:
    case '+':
      Step(true);
      return true;
    case kDown:
    case '-':
      Step(false);
      return true;
    default:
      break;
  }
  TFieldServices& services = TFieldServices::Get();
  const UInt32 now = services.Ticks();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ticks.
  const bool newEntry = now - fLastKeyTicks >= TypingPauseTicks();
  bool handled = false;
  if (DoKey(char(c), newEntry)) {
    if (view != nullptr) {
      // Not the end of the edit, since more characters may follow.
      view->WriteCache(false);
      view->LoadCache();
      view->RedrawNow();
    }
  } else {
    handled = LCommander::HandleKeyPress(event);
  }
  // Refused characters restart the pause too; keys dealt with in the switch have already returned
  // and do not.
  fLastKeyTicks = now;
  return handled;
}

bool TField::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_AddOne:
      Step(true);
      return true;
    case cmd_SubtractOne:
      Step(false);
      return true;
    case msg_TabSelect:
      // A disabled field refuses, so tabbing passes over it.
      return IsEnabled();
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void TField::BeTarget() {
  LCommander::BeTarget();
  // Editing then starts from the situation's present value, not from an older cached one.
  if (TFieldHost* view = GetFieldView()) view->LoadCache();
  Refresh();
}

void TField::DontBeTarget() {
  LCommander::DontBeTarget();
  Refresh();
}

void TField::Draw(RgnHandle region) {
  Rect frame;
  if (!IsVisible() || !CalcPortFrameRect(frame)) return;
  if (region != nullptr && *region != nullptr) {
    const Rect& box = (*region)->rgnBBox;
    // Touching edges do not count as overlap: a frame ending at 100 is skipped for a box starting
    // at 100.
    if (frame.right <= box.left || box.right <= frame.left || frame.bottom <= box.top || box.bottom <= frame.top) return;
  }
  if (!FocusDraw()) return;
  {
    // The inner scope destroys this object before the attachments run.
    StPaneGLOrigin origin(this);
    DrawSelf();
  }
  Rect local;
  CalcLocalFrameRect(local);
  ExecuteAttachments(msg_DrawOrPrint, &local);
}

void TField::ClickSelf(const SMouseDownEvent&) {
  if (TFieldServices::Get().SubFieldsIgnoreClicks()) return;
  SwitchTarget(this);
  // The next key starts a new entry.
  fLastKeyTicks = TFieldServices::Get().Ticks() - TypingPauseTicks();
}

void TField::AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) {
  if (!TFieldServices::Get().SubFieldsIgnoreClicks() && IsEnabled()) {
    SetThemeCursor(kThemeIBeamCursor);
    return;
  }
  LPane::AdjustMouseSelf(portMouse, event, mouseRegion);
}

bool TField::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  if (delta == 0) return false;
  // A delta of -3 makes three separate downward steps, each with its own reload and redraw.
  for (SInt32 notch = delta > 0 ? delta : -delta; notch > 0; --notch) Step(delta > 0);
  return true;
}

void TField::CheckHighlight() {
  Rect r;
  CalcLocalFrameRect(r);
  const FRect f(r.top, r.left, r.bottom, r.right);
  TFieldHost* view = GetFieldView();
  const bool target = IsTarget();
  // Here the field leaves the background alone and sets only the text colour.
  if (view != nullptr && !view->GetDrawsFrame()) {
    RGBColor text;
    UThemeDrawing::GetListTextColour(target, true, text);
    if (!target) text = kBlack;
    gGDI.RGBForeColor(&text);
  } else if (target) {
    const bool active = IsActive();
    RGBColor highlight;
    UThemeDrawing::GetBrushColour(
        active ? UThemeDrawing::kThemeBrushPrimaryHighlight : UThemeDrawing::kThemeBrushSecondaryHighlight,
        highlight);
    gGDI.RGBForeColor(&highlight);
    if (active) {
      gGDI.PaintRect(f);
    } else {
      // In an inactive window the target is marked by lines one pixel high at the top and bottom
      // instead of a full fill.
      gGDI.PaintRect(FRect(f.top, f.left, f.top + 1.0f, f.right));
      gGDI.PaintRect(FRect(f.bottom - 1.0f, f.left, f.bottom, f.right));
    }
    gGDI.RGBForeColor(&kBlack);
  } else {
    gGDI.EraseRect(f);
    gGDI.RGBForeColor(&kWhite);
    gGDI.PaintRect(f);
    gGDI.RGBForeColor(&kBlack);
  }
  // FPoint takes the vertical first: a 16 by 40 field at the origin puts the pen 14 down and 2
  // across.
  gGDI.MoveTo(FPoint(f.bottom - 2.0f, f.left + 2.0f));
}
