/*
 * Moves a divider between two panes and resizes them by opposite amounts, so what one gains the
 * other loses. Left and right mean above and below when the divider is horizontal.
 * FinishCreateSelf turns the two pane IDs into pointers, and a null one is skipped everywhere.
 * Each move is measured from the state saved by RecordStartState, which therefore has to be called
 * before MoveDividerBy.
 */
#include "side_panels/TDividerControl.h"

#include <cstdlib>

#include "foundation/files/LStream.h"
#include "foundation/system/TOstrelOS.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

bool ActiveSceneDrawsWithOpenGL() {
  const TScene* scene = TScene::GetActiveScene();
  return scene != nullptr && scene->OpenGLAvailable();
}

// Decides whether SetLeftViewSize may animate. SetSceneCheck can replace it, and passing null
// brings back this default, so the pointer is never null.
TDividerControl::SceneCheck sSceneCheck = &ActiveSceneDrawsWithOpenGL;

}  // namespace

TDividerControl::TDividerControl(LStream* stream) : LControl(stream) {
  if (stream != nullptr) {
    // The layout data holds the two minimum sizes first and then the two pane IDs, after the part
    // that LControl reads.
    fMinLeftSize = stream->ReadInt16();
    fMinRightSize = stream->ReadInt16();
    fLeftViewID = stream->ReadInt32();
    fRightViewID = stream->ReadInt32();
  }
  InitDivider();
}

TDividerControl::TDividerControl(const SPaneInfo& info, SInt16 minLeftSize, SInt16 minRightSize, PaneIDT leftViewID,
                                 PaneIDT rightViewID)
    : LControl(info, msg_Nothing, 0, 0, 0),
      fLeftViewID(leftViewID),
      fMinLeftSize(minLeftSize),
      fRightViewID(rightViewID),
      fMinRightSize(minRightSize) {
  InitDivider();
}

TDividerControl::~TDividerControl() = default;

void TDividerControl::InitDivider() {
  // The direction follows from the frame's shape: 8 wide and 400 high is vertical, while a square
  // counts as horizontal.
  fVertical = fFrameSize.height > fFrameSize.width;
  fHomePosition = SInt16(fUserCon);
}

void TDividerControl::SetSceneCheck(SceneCheck check) { sSceneCheck = check != nullptr ? check : &ActiveSceneDrawsWithOpenGL; }

void TDividerControl::FinishCreateSelf() {
  // Searching from the top view finds the neighbours wherever they are nested in the window.
  LPane* top = GetTopSuperView();
  fLeftView = top != nullptr ? top->FindPaneByID(fLeftViewID) : nullptr;
  fRightView = top != nullptr ? top->FindPaneByID(fRightViewID) : nullptr;
  // A view missing from the layout is left out of every move; the divider is never its own
  // neighbour.
  if (fLeftView == this) fLeftView = nullptr;
  if (fRightView == this) fRightView = nullptr;
}

SInt16 TDividerControl::GetLeftViewSize() const {
  if (fLeftView == nullptr) return 0;
  SDimension16 size;
  fLeftView->GetFrameSize(size);
  return SizeAlongAxis(size);
}

// MoveDividerBy works from these saved values and not from the current frames, so several calls
// after one recording each take the whole distance from the start and do not add up.
void TDividerControl::RecordStartState() {
  CalcLocalFrameRect(fStartFrame);
  if (fLeftView != nullptr) {
    fLeftView->GetFrameLocation(fLeftStartLocation);
    fLeftView->GetFrameSize(fLeftStartSize);
  }
  if (fRightView != nullptr) {
    fRightView->GetFrameLocation(fRightStartLocation);
    fRightView->GetFrameSize(fRightStartSize);
  }
}

void TDividerControl::MoveDividerBy(SInt16 delta, bool) {
  const SInt16 leftStart = SizeAlongAxis(fLeftStartSize);
  const SInt16 rightStart = SizeAlongAxis(fRightStartSize);
  // The left minimum wins when the two cannot both be kept.
  if (fLeftView != nullptr && leftStart + delta < fMinLeftSize) {
    delta = SInt16(fMinLeftSize - leftStart);
  } else if (fRightView != nullptr && rightStart - delta < fMinRightSize) {
    delta = SInt16(rightStart - fMinRightSize);
  }

  // The start frame is in local coordinates, which for a pane are its superview's image.
  if (fVertical) {
    PlaceInSuperImageAt(fStartFrame.left + delta, fStartFrame.top, true);
  } else {
    PlaceInSuperImageAt(fStartFrame.left, fStartFrame.top + delta, true);
  }

  if (fLeftView != nullptr) {
    const SInt16 size = SInt16(leftStart + delta);
    if (fVertical) {
      fLeftView->ResizeFrameTo(size, fLeftStartSize.height, true);
    } else {
      fLeftView->ResizeFrameTo(fLeftStartSize.width, size, true);
    }
    if (size == 0) {
      fLeftView->Hide();
    } else if (!fLeftView->IsShownSelf()) {
      fLeftView->Show();
    }
  }

  if (fRightView != nullptr) {
    const SInt16 size = SInt16(rightStart - delta);
    if (fVertical) {
      // No redraw is asked for yet, because the pane still has to be placed below.
      fRightView->ResizeFrameTo(size, fRightStartSize.height, false);
    } else {
      fRightView->ResizeFrameTo(fRightStartSize.width, size, false);
    }
    if (size == 0) {
      fRightView->Hide();
    } else if (!fRightView->IsShownSelf()) {
      fRightView->Show();
    }
    if (fVertical) {
      // The near edge moves by as much as the size shrinks, so the far edge stays put: a pane at
      // 208 of width 300 moved by -50 lies at 158 with width 350, and both end at 508.
      fRightView->PlaceInSuperImageAt(fRightStartLocation.h + delta, fRightStartLocation.v, true);
    } else {
      fRightView->PlaceInSuperImageAt(fRightStartLocation.h, fRightStartLocation.v + delta, true);
    }
  }
}

void TDividerControl::Minimize(bool) {
  RecordStartState();
  // A left pane of 180 with a minimum of 40 gives a delta of -140. With a minimum of 0 the pane is
  // closed and hidden.
  MoveDividerBy(SInt16(fMinLeftSize - GetLeftViewSize()));
}

void TDividerControl::SetLeftViewSize(SInt16 size, bool animate) {
  if (fLeftView == nullptr) return;
  const bool animated = animate && sSceneCheck() && GetVisibleState() == triState_On;

  // Small sizes, closing to 0 among them, do not overwrite the size to restore later.
  if (size > kSmallestRestoreSize) fRestoreSize = size;
  if (size == 0) {
    fLeftView->Hide();
  } else if (!fLeftView->IsShownSelf()) {
    fLeftView->Show();
  }

  RecordStartState();
  SInt32 remaining = SInt32(size) - GetLeftViewSize();
  if (animated) {
    // Drawn step by step without a timer: the caller waits for the whole slide.
    while (std::abs(remaining) > kAnimationStep) {
      const SInt16 step = remaining > 0 ? kAnimationStep : SInt16(-kAnimationStep);
      // Each step is relative to where the previous one ended, so the start state is saved anew
      // every time.
      RecordStartState();
      MoveDividerBy(step);
      DrawViewsNow();
      // Pushes the drawn step to the screen, since the loop does not return to the event loop
      // between steps.
      gGDI.QDFlushPortBuffer(nullptr, nullptr);
      remaining -= step;
    }
    // Without this the last move would start from before the final step. It covers what is left,
    // at most one step, so the slide ends on the exact size.
    RecordStartState();
  }
  MoveDividerBy(SInt16(remaining));
}

void TDividerControl::SetDark(bool dark) {
  fDark = dark;
  Refresh();
}

void TDividerControl::DrawViewsNow() {
  if (fLeftView != nullptr) fLeftView->Refresh();
  if (fRightView != nullptr) fRightView->Refresh();
  Refresh();
  // Every pane of the window that the move touched is drawn and composed now.
  UpdatePort();
}
