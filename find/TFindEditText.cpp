#include "find/TFindEditText.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/EventLoop.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "find/TFindPanel.h"
#include "find/TFindPopupHelper.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TTrigger.h"

UInt32 TFindEditText::sLastNormalSort = kColumnName;
UInt32 TFindEditText::sLastPlanetSort = kColumnOrbitSize;

namespace {
constexpr UInt8 kReturnKey = 13;
constexpr UInt8 kEnterKey = 3;
// The arrows step at most this often (seconds).
constexpr double kArrowStep = 0.2;
}  // namespace

TFindEditText::TFindEditText(LStream* stream) : LEditText(stream) {}

TFindEditText::TFindEditText(const SPaneInfo& info, LCommander* superCommander)
    : LEditText(info, superCommander, LStr255(""), 255, 'Edit') {}

bool TFindEditText::InPopupArea(Point local) const {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return false;
  return local.h >= frame.left && local.h < frame.left + kPopupWidth && local.v >= frame.top &&
         local.v < frame.bottom;
}

bool TFindEditText::HandleKeyPress(const EventRecord& event) {
  const UInt8 character = UInt8(event.message & 0xFF);
  if ((character != kReturnKey && character != kEnterKey) || fFindPanel == nullptr)
    return LEditText::HandleKeyPress(event);
  fFindPanel->GetTrigger()->Disarm();
  fFindPanel->DoFind();
  TSelectionBrowser* browser = fFindPanel->GetResultsBrowser();
  TDataBrowserItem* first = nullptr;
  if (browser != nullptr && browser->GetItems().GetCount() > 0) browser->GetItems().FetchItemAt(1, first);
  auto* row = dynamic_cast<TSelectionItem*>(first);
  if (row != nullptr && row->GetSelection() != nullptr) {
    SelectAll();
    TFindPanel::CentreFoundObject(fFindPanel->GetScene(), row->GetSelection());
  }
  return true;
}

void TFindEditText::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (fFindPanel == nullptr || !InPopupArea(mouseDown.whereLocal)) {
    LEditText::ClickSelf(mouseDown);
    return;
  }
  LCommander::SwitchTarget(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  TFindPopupHelper helper(fFindPanel);
  Point where{frame.bottom, SInt16(frame.left + 5)};
  helper.ShowAndTrack(this, where);
}

void TFindEditText::DrawSelf() {
  LEditText::DrawSelf();
  // The database pop-up's mark: a small downward triangle in the field's left area.
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  StPaneGLOrigin origin(this);
  const float left = frame.left + 8.0f, mid = (frame.top + frame.bottom) / 2.0f;
  RGBColor grey{0x5555, 0x5555, 0x5555};
  gGDI.RGBForeColor(&grey);
  for (int row = 0; row < 4; ++row)
    gGDI.PaintRect(FRect(mid - 2.0f + row, left + row, mid - 1.0f + row, left + 9.0f - row));
}

void TFindEditText::SpinChasingArrows() {
  FocusDraw();
  // The first turn of a search shows at once; the next ones step at most every 0.2 s.
  if (fSpinning && fArrowTimer.ElapsedSeconds() <= kArrowStep) return;
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  const FRect area(frame.top + 5, frame.left + 5, frame.bottom - 4, frame.left + kPopupWidth);
  RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  gGDI.RGBForeColor(&white);
  gGDI.PaintRect(area);
  UThemeDrawing::DrawChasingArrows(area, UInt32(fArrowFrame), true);
  ++fArrowFrame;
  fSpinning = true;
  gGDI.QDFlushPortBuffer(nullptr, nullptr);
  fArrowTimer.Reset();
}

void TFindEditText::StopSpinningChasingArrows() {
  if (!fSpinning) return;
  fSpinning = false;
  Refresh();
}
