/*
 * Draws the arrows straight away on request instead of waiting for a redraw. Each constructor
 * installs the callback through which LArray can step a pane, the stopwatch decides whether a call
 * draws, and the destructor withdraws the pane from LArray.
 */
#include "ui/buttons/TSpinningArrowsPane.h"

#include "foundation/containers/LArray.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TTimer.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"
#include "framework/UThemeDrawing.h"

TSpinningArrowsPane::TSpinningArrowsPane(const SPaneInfo& paneInfo)
    : LPane(paneInfo), fStopwatch(std::make_unique<TTimer>()) {
  InstallSortHook();
}

TSpinningArrowsPane::TSpinningArrowsPane(LStream* stream) : LPane(stream), fStopwatch(std::make_unique<TTimer>()) {
  InstallSortHook();
}

TSpinningArrowsPane::~TSpinningArrowsPane() {
  if (LArray::sSpinningArrowsPane == this) LArray::sSpinningArrowsPane = nullptr;
}

void TSpinningArrowsPane::InstallSortHook() {
  LArray::sSpinChasingArrows = [](TSpinningArrowsPane* pane) {
    if (pane != nullptr) pane->SpinChasingArrows();
  };
}

void TSpinningArrowsPane::SetStopwatch(std::unique_ptr<TTimer> stopwatch) {
  // A null is ignored because SpinChasingArrows uses the stopwatch without a check.
  if (stopwatch != nullptr) fStopwatch = std::move(stopwatch);
}

void TSpinningArrowsPane::SpinChasingArrows() {
  FocusDraw();
  if (fStopwatch->ElapsedSeconds() <= kStepSeconds) return;
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.EraseRect(FRect(frame));
  UThemeDrawing::DrawChasingArrows(FRect(frame), fStepCounter, true);
  ++fStepCounter;
  // Flushing shows the step now; a busy caller may not return to the event loop for some time.
  gGDI.QDFlushPortBuffer(nullptr, nullptr);
  // Reset comes after the drawing, so the next interval does not include the time this step took.
  // Calls that return early leave the stopwatch running.
  fStopwatch->Reset();
}

void TSpinningArrowsPane::StopSpinningChasingArrows() {
  FocusDraw();
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.EraseRect(FRect(frame));
  gGDI.QDFlushPortBuffer(nullptr, nullptr);
}
