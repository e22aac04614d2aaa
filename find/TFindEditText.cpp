#include "find/TFindEditText.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/EventLoop.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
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
// The database pop-up's picture: string list 10174 (interface pictures), item 35.
constexpr SInt16 kPictureNames = 10174, kPopupPictureItem = 35;
// Pixels between the frame and the text area.
constexpr SInt16 kTextMargin = 5;
}  // namespace

TFindEditText::TFindEditText(LStream* stream) : LEditText(stream) { AlignTextEditRects(); }

TFindEditText::TFindEditText(const SPaneInfo& info, LCommander* superCommander)
    : LEditText(info, superCommander, LStr255(""), 255, 'Edit') {
  AlignTextEditRects();
}

void TFindEditText::AlignTextEditRects() {
  // The text keeps 5 pixels from the frame, and clear of the pop-up area at the left.
  fTextInsetLeft = float(kTextMargin + kPopupWidth);
  fTextInsetRight = float(kTextMargin);
}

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
  // The database pop-up's picture at its own size in the field's left area, centred
  // vertically; a picture that cannot be loaded is not drawn.
  const TUITexture* picture = GetPopupTexture();
  Rect frame;
  if (picture == nullptr || !CalcLocalFrameRect(frame)) return;
  StPaneGLOrigin origin(this);
  const float left = float(frame.left + 5);
  const float top = float(frame.top + 2 + (frame.bottom - frame.top - SInt16(picture->GetHeight())) / 2);
  picture->Draw(FRect(top, left, top + float(picture->GetHeight()), left + float(picture->GetWidth())), 1.0);
}

const TUITexture* TFindEditText::GetPopupTexture() {
  static TUITexture sPopupPicture;
  if (!sPopupPicture.IsLoaded()) sPopupPicture.Load(LStr255(kPictureNames, kPopupPictureItem));
  return sPopupPicture.IsLoaded() ? &sPopupPicture : nullptr;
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
