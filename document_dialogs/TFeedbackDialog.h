#pragma once
// The progress window of the catalogue conversions: a title, a caption naming the work under
// way, a count or a percentage, a progress bar and a cancel button. Conversions run in one
// long call; each update lets the dialog's handler take the events that have come in, and a
// click on the cancel button stops the conversion with the user's cancel (520).
//
// Made from layout 3071 (class 'Feed') through a StDialogHandler, which owns it. Panes:
// 'Bar ' the bar's area, 'Box ' the count or percentage, 'Acti' the caption, 901 the cancel
// button.

#include <memory>

#include "foundation/system/LPeriodical.h"
#include "framework/LDialogBox.h"
#include "layers/TConversionProgress.h"

class StDialogHandler;
class TConversionProgressWindow;

class TFeedbackDialog : public LDialogBox, public LPeriodical, public TConversionProgress {
 public:
  static constexpr OSType class_ID = 'Feed';
  static constexpr ResIDT kLayoutID = 3071;
  static constexpr PaneIDT kBarPane = 'Bar ';
  static constexpr PaneIDT kCountPane = 'Box ';
  static constexpr PaneIDT kCaptionPane = 'Acti';
  static constexpr PaneIDT kCancelButton = 901;
  static constexpr MessageT kCancelMessage = 901;
  static constexpr ExceptionCode kCancelledErr = 520;

  explicit TFeedbackDialog(LStream* stream);
  ~TFeedbackDialog() override;

  // Registers the class for its creation from a layout.
  static void RegisterClass();
  // The window of one conversion (UConverter's progress window): the dialog made from its
  // layout under the target, in a dialog handler that takes the events while the conversion
  // runs and closes the window when it goes. Throws where the layout cannot be made.
  static std::unique_ptr<TConversionProgressWindow> OpenForConversion();

  // A job of `total` steps: shows the window (and the cancel button when asked), the count
  // (or "0%" for a percentage) and takes events through the handler.
  void Setup(long total, unsigned char showCancel, unsigned char percent, StDialogHandler* handler);
  // `done` steps of the total are done: the caption (a Pascal string; null keeps the last),
  // the count, the events that came in, and the window drawn at once. The cancel button
  // throws 520.
  void AbsoluteUpdate(ConstStringPtr caption, long done);
  // `steps` more are done. The display and the events wait until a second has passed since
  // the last time; meanwhile only the caption changes.
  void DeltaUpdate(ConstStringPtr caption, long steps);
  void SpendTime(EventRecord const& event) override;
  // The bar in the 'Bar ' pane's frame (local coordinates): framed, black up to the part
  // done, white beyond.
  void DrawBar(Rect const& frame);

  long GetTotal() const { return fTotal; }
  long GetRemaining() const { return fRemaining; }

  // What the converters ask of their progress.
  void Setup(long total) override;
  void SetTitle(LStr255 const& title) override;
  void SetCaption(LStr255 const& caption) override;
  void Advance(long steps) override;
  void Hide() override;
  void Show() override;
  bool Cancelled() override { return false; }  // the cancel button throws instead

 protected:
  void FinishCreateSelf() override;

 private:
  void SetPaneText(PaneIDT id, LStr255 const& text);

  long fTotal = 0;
  long fRemaining = 0;
  bool fPercentDisplay = false;
  StDialogHandler* fDialogHandler = nullptr;  // not owned: it owns the dialog
  bool fTicked = false;
};
