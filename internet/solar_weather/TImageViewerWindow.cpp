#include "internet/solar_weather/TImageViewerWindow.h"

#include <algorithm>

#include "foundation/files/LFile.h"
#include "foundation/files/UPicture.h"
#include "framework/UReanimator.h"
#include "internet/solar_weather/TImagePopupHelper.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "render/LCommander.h"
#include "side_panels/TQTImageView.h"

TImageViewerWindow::TImageViewerWindow(LStream* stream) : LWindow(stream) {}

TImageViewerWindow::~TImageViewerWindow() {
  fItem = nullptr;
  sImageViewerWindowList.erase(std::remove(sImageViewerWindowList.begin(), sImageViewerWindowList.end(), this),
                               sImageViewerWindowList.end());
}

void TImageViewerWindow::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  sImageViewerWindowList.push_back(this);
}

void TImageViewerWindow::OpeningSize(SInt32 width, SInt32 height, SInt16& outWidth, SInt16& outHeight) {
  if (width > kWidestOpening) {
    height = SInt32(double(height) * kWidestOpening / double(width) + 0.5);
    width = kWidestOpening;
  }
  outWidth = SInt16(std::clamp<SInt32>(width, 1, 32767));
  outHeight = SInt16(std::clamp<SInt32>(height, 1, 32767));
}

TImageViewerWindow* TImageViewerWindow::ShowImageWindow(TSolarObjectItem* row) {
  if (row == nullptr) return nullptr;
  for (TImageViewerWindow* window : sImageViewerWindowList) {
    if (window->fRowID == row->GetRowID()) {
      window->fItem = row;
      window->Select();
      return window;
    }
  }
  if (!row->HasPicture()) return nullptr;
  auto* window = dynamic_cast<TImageViewerWindow*>(UReanimator::CreateWindow(kLayout, LCommander::sTopCommander));
  if (window == nullptr) return nullptr;
  window->fItem = row;
  window->fRowID = row->GetRowID();
  if (const WindowPosition& saved = SavedPosition(); !saved.IsEmpty())
    window->DoSetPosition(Point{saved.fRect.top, saved.fRect.left});
  const Rect frame = UPicture::GetPictureFrame(row->GetPicture());
  const SInt32 width = frame.right - frame.left, height = frame.bottom - frame.top;
  SInt16 openWidth = 0, openHeight = 0;
  OpeningSize(width, height, openWidth, openHeight);
  window->ResizeWindowTo(openWidth, openHeight);
  Rect limits{};
  window->GetMinMaxSize(limits);
  limits.bottom = SInt16(std::clamp<SInt32>(height, 1, 32767));
  limits.right = SInt16(std::clamp<SInt32>(width, 1, 32767));
  window->SetMinMaxSize(limits);
  window->SetImageViewerWindowName();
  if (auto* view = dynamic_cast<TQTImageView*>(window->FindPaneByID(kImageView))) {
    view->SetPictureFile(row->GetImageFile(), true);
    view->Refresh();
  }
  window->Show();
  window->Select();
  return window;
}

void TImageViewerWindow::ReloadWindowsShowing(SInt32 rowID, const LFile& file) {
  for (TImageViewerWindow* window : sImageViewerWindowList) {
    if (window->fRowID != rowID) continue;
    if (auto* view = dynamic_cast<TQTImageView*>(window->FindPaneByID(kImageView))) {
      view->SetPictureFile(file, true);
      view->Refresh();
    }
  }
}

void TImageViewerWindow::ForgetRow(const TSolarObjectItem* row) {
  for (TImageViewerWindow* window : sImageViewerWindowList)
    if (window->fItem == row) window->fItem = nullptr;
}

void TImageViewerWindow::SetImageViewerWindowName() {
  if (fItem == nullptr) return;
  LStr255 name;
  fItem->GetItemNameForDisplay(name);
  SetDescriptor(name);
}

void TImageViewerWindow::AttemptClose() { DoClose(); }

bool TImageViewerWindow::AttemptQuitSelf(SInt32) {
  delete this;
  return true;
}

WindowPosition& TImageViewerWindow::SavedPosition() {
  static WindowPosition sOwnRecord;
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  return saved != nullptr ? *saved : sOwnRecord;
}

void TImageViewerWindow::DoClose() {
  Rect content{};
  GetContentRect(content);
  WindowPosition& saved = SavedPosition();
  saved.fRect = QDRect(content.top, content.left, content.bottom, content.right);
  saved.fSaved = false;
  LWindow::DoClose();
}

void TImageViewerWindow::Click(SMouseDownEvent& mouseDown) {
  if (mouseDown.button == 2) {
    RightClick(mouseDown);
    return;
  }
  LWindow::Click(mouseDown);
}

void TImageViewerWindow::RightClick(SMouseDownEvent& mouseDown) {
  auto* view = dynamic_cast<TQTImageView*>(FindPaneByID(kImageView));
  if (fItem == nullptr || view == nullptr) return;
  view->FocusDraw();
  Point where = mouseDown.wherePort;
  view->PortToLocalPoint(where);
  TImagePopupHelper::PopUpFor(fItem, view, where);
}
