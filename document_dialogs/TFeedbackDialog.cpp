/*
 * Shows how far a long conversion has come, as a caption, a count or percentage and a bar, and
 * lets the user cancel it. The object from OpenForConversion keeps the dialog's handler for as
 * long as it lives, and the conversion reports through the dialog it hands out. Captions and steps
 * both pass through DeltaUpdate, which calls AbsoluteUpdate only when enough time has passed; that
 * call handles events, redraws, and throws if the user cancelled. The bar is drawn from the total
 * and the remaining steps, so Setup must set these first.
 */
#include "document_dialogs/TFeedbackDialog.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/StDialogHandler.h"
#include "framework/URegistrar.h"
#include "layers/TConversionProgressWindow.h"
#include "platform/LException.h"
#include "render/CRGBColor.h"
#include "render/LAttachment.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr UInt32 kRefreshTicks = 60;  // one second
constexpr double kIdleInterval = 1.0 / 60.0;  // seconds: how long an update waits for events

// Draws the bar after its pane, in the pane's focus.
class TBarDrawer : public LAttachment {
 public:
  explicit TBarDrawer(TFeedbackDialog* dialog) : LAttachment(msg_DrawOrPrint), fDialog(dialog) {}
  void ExecuteSelf(MessageT, void* ioParam) override {
    if (ioParam != nullptr) fDialog->DrawBar(*static_cast<Rect const*>(ioParam));
  }

 private:
  TFeedbackDialog* fDialog;
};

// The dialog in its handler, for as long as a conversion runs.
class TFeedbackWindow : public TConversionProgressWindow {
 public:
  TFeedbackWindow() : fHandler(TFeedbackDialog::kLayoutID, LCommander::GetTarget()) {}
  TConversionProgress* GetProgress() override { return dynamic_cast<TFeedbackDialog*>(fHandler.GetDialog()); }

 private:
  StDialogHandler fHandler;
};

}  // namespace

TFeedbackDialog::TFeedbackDialog(LStream* stream) : LDialogBox(stream) {}

TFeedbackDialog::~TFeedbackDialog() = default;

void TFeedbackDialog::RegisterClass() { URegistrar::RegisterClass<TFeedbackDialog>(class_ID); }

std::unique_ptr<TConversionProgressWindow> TFeedbackDialog::OpenForConversion() {
  // The class is registered first, since the handler makes the dialog from its layout.
  RegisterClass();
  return std::make_unique<TFeedbackWindow>();
}

void TFeedbackDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (LPane* bar = FindPaneByID(kBarPane); bar != nullptr) bar->AddAttachment(new TBarDrawer(this));
}

void TFeedbackDialog::SetPaneText(PaneIDT id, LStr255 const& text) {
  if (LPane* pane = FindPaneByID(id); pane != nullptr) pane->SetDescriptor(text);
}

void TFeedbackDialog::Setup(long total, unsigned char showCancel, unsigned char percent, StDialogHandler* handler) {
  fPercentDisplay = percent != 0;
  fDialogHandler = handler;
  fTotal = fRemaining = total;
  LWindow::Show();
  if (showCancel) {
    if (LPane* cancel = FindPaneByID(kCancelButton); cancel != nullptr) cancel->Show();
  }
  SetPaneText(kCountPane, fPercentDisplay ? LStr255("0%") : LStr255(total));
  Refresh();
}

void TFeedbackDialog::AbsoluteUpdate(ConstStringPtr caption, long done) {
  fRemaining = fTotal - done;
  if (caption != nullptr) SetPaneText(kCaptionPane, LStr255(caption));
  if (fPercentDisplay) {
    // What is left, counting down to 0%.
    long left = 0;
    // The share done is cut to a whole number before the subtraction: 1 of 3 gives 33, so 67% is
    // shown. A zero total skips the division and shows 0%.
    if (fTotal != 0) left = std::min(100L, 100 - static_cast<long>(100.0 * done / fTotal));
    LStr255 text(left);
    text.Append('%');
    SetPaneText(kCountPane, text);
  } else {
    SetPaneText(kCountPane, LStr255(done));
  }
  // Without a handler no events are taken here, so Cancel cannot stop the work. With one, the loop
  // runs until a message comes or SpendTime sets fTicked, which keeps an update from waiting on a
  // quiet user.
  if (fDialogHandler != nullptr) {
    fTicked = false;
    if (!IsIdling()) StartIdling(kIdleInterval);
    MessageT message = msg_Nothing;
    while ((message = fDialogHandler->DoDialog(kIdleInterval)) == msg_Nothing && !fTicked) {
    }
    // The exception passes through DeltaUpdate to whoever reported the progress; messages other
    // than Cancel just end the wait.
    if (message == kCancelMessage) Throw_(kCancelledErr);
  }
  Refresh();
  UpdatePort();
}

void TFeedbackDialog::DeltaUpdate(ConstStringPtr caption, long steps) {
  // Static, so the time is shared by all dialogs of this class and outlives each of them.
  static UInt32 timeAtLastCall = 0;
  fRemaining -= steps;
  const UInt32 now = TickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ticks. Steps are already counted above, so a skipped refresh loses none.
  if (now - timeAtLastCall > kRefreshTicks) {
    AbsoluteUpdate(caption, fTotal - fRemaining);
    // From the end of the refresh: a slow drawing must not take the whole second.
    timeAtLastCall = TickCount();
  } else if (caption != nullptr) {
    SetPaneText(kCaptionPane, LStr255(caption));
  }
}

void TFeedbackDialog::SpendTime(EventRecord const&) { fTicked = true; }

void TFeedbackDialog::DrawBar(Rect const& frame) {
  const float left = frame.left, right = frame.right;
  gGDI.RGBForeColor(gRGBBlack);
  gGDI.FrameRect(FRect(frame.top, left, frame.bottom, right));
  // With nothing to do the bar stays empty.
  float x = left;
  // Computed in double so that steps times width cannot overflow a long, then cut to a whole
  // pixel. With 3 of 8 steps done and a frame from 10 to 210, x is 10 + 75 = 85.
  if (fTotal > 0) x = left + static_cast<float>(static_cast<long>(double(fTotal - fRemaining) * (right - left) / fTotal));
  if (x < right) {
    gGDI.RGBForeColor(gRGBWhite);
    gGDI.PaintRect(FRect(frame.top + 1, std::max(x + 1, left + 1), frame.bottom - 1, right - 1));
  }
  gGDI.RGBForeColor(gRGBBlack);
  // The limit keeps the black inside the frame when more steps are reported than the total.
  gGDI.PaintRect(FRect(frame.top, left, frame.bottom, std::min(x, right)));
}

void TFeedbackDialog::Setup(long total) {
  Setup(total, true, false, dynamic_cast<StDialogHandler*>(GetSuperCommander()));
}

void TFeedbackDialog::SetTitle(LStr255 const& title) { SetDescriptor(title); }

// Zero steps leave the count alone, but this can still refresh, and so throw on Cancel, like
// Advance.
void TFeedbackDialog::SetCaption(LStr255 const& caption) { DeltaUpdate(caption, 0); }

void TFeedbackDialog::Advance(long steps) { DeltaUpdate(nullptr, steps); }

void TFeedbackDialog::Hide() { LWindow::Hide(); }

void TFeedbackDialog::Show() { LWindow::Show(); }
