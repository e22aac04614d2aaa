#include "presentation/showlets/TShowletBrowser.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "framework/LTrackingSource.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/EventLoop.h"
#include "presentation/showlets/TShowletGroupItem.h"
#include "presentation/showlets/TShowletItem.h"
#include "presentation/showlets/TVLGShowMessage.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"
#include "presentation/showlets/TVLGShows.h"
#include "render/LWindow.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"

namespace {

constexpr unsigned char kSpace = ' ', kReturn = 13;

bool Inside(const FRect& r, VPoint p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

const char* const TShowletBrowser::sNoVLGString = "No Velgard-4?";
const char* const TShowletBrowser::sAttemptStartVLGButton = " Start Velgard-4... ";

TShowletBrowser::TShowletBrowser(LStream* stream) : TDataBrowser(stream) { TVLGShows::Inst()->AddListener(this); }

TShowletBrowser::~TShowletBrowser() { StopRepeating(); }

void TShowletBrowser::FinishCreateSelf() {
  TDataBrowser::FinishCreateSelf();
  MonitorVlg4();
  StartRepeating(kMonitorInterval);
}

void TShowletBrowser::SpendTime(const EventRecord&) {
  if (IsVisible()) MonitorVlg4();
}

void TShowletBrowser::MonitorVlg4() {
  const TVLGShows* shows = TVLGShows::Inst();
  if (!fAvailable && shows->HasHeardFromShowControl()) SetAvailable(true);
}

void TShowletBrowser::SetAvailable(bool available) {
  if ((fAvailable != 0) == available) return;
  fAvailable = available ? 1 : 0;
  if (fAvailable) Rebuild();
  else Refresh();
}

void TShowletBrowser::Rebuild() {
  {
    StDataBrowserDeferAdjustment defer(this);
    RemoveAllRows();
    const TVLGShows* shows = TVLGShows::Inst();
    for (size_t g = 0; g < shows->GetGroupCount(); ++g) {
      TVLGShowletGroup* group = shows->GetGroup(g);
      auto* groupRow = new TShowletGroupItem(group);
      InsertItem(groupRow, nullptr);
      for (size_t s = 0; s < group->GetShowletCount(); ++s) InsertItem(new TShowletItem(group->GetShowlet(s)), groupRow);
    }
  }
  Refresh();
}

TShowletItem* TShowletBrowser::FindItemForShowlet(const TVLGShowlet* showlet, TShowletGroupItem* group) {
  DataBrowserItemArray* rows = group != nullptr ? group->GetChildren() : &GetItems();
  if (rows == nullptr || showlet == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TShowletItem*>(row); item != nullptr && item->GetShowlet() == showlet) return item;
    if (auto* inner = dynamic_cast<TShowletGroupItem*>(row); inner != nullptr && group == nullptr) {
      if (TShowletItem* found = FindItemForShowlet(showlet, inner)) return found;
    }
  }
  return nullptr;
}

void TShowletBrowser::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case TVLGShowMessage::kRebuilt:
      if (fAvailable) Rebuild();
      return;
    case TVLGShowMessage::kStatusChanged:
    case TVLGShowMessage::kStateChanged:
    case TVLGShowMessage::kTimeChanged: {
      const auto* change = dynamic_cast<const TVLGShowMessage*>(message);
      TShowletItem* row = change != nullptr ? FindItemForShowlet(change->GetShowlet(), nullptr) : nullptr;
      if (row == nullptr) return;
      const DataBrowserPropertyID column = message->GetMessage() == TVLGShowMessage::kStatusChanged ? kStatusColumn
                                           : message->GetMessage() == TVLGShowMessage::kStateChanged ? kControlsColumn
                                                                                                      : kTimeColumn;
      UpdateItem(row, nullptr, column);
      // The state also empties or fills the time and status cells.
      if (column == kControlsColumn) UpdateItem(row, nullptr, 0);
      return;
    }
    default:
      return;
  }
}

bool TShowletBrowser::HandleKeyPress(const EventRecord& event) {
  auto* row = dynamic_cast<TShowletItem*>(GetSelectedItem());
  const unsigned char key = static_cast<unsigned char>(event.message & 0xFF);
  const bool down = event.what == keyDown, repeat = event.what == autoKey;
  if (row != nullptr && row->GetShowlet() != nullptr &&
      ((key == kSpace && (down || repeat)) || (key == kReturn && repeat))) {
    row->GetShowlet()->RequestVLGToToggleState();
    row->UpdateItem(0);
    return true;
  }
  return TDataBrowser::HandleKeyPress(event);
}

FRect TShowletBrowser::NoticeRect() const {
  const VRect frame = GetImageFrame();
  const float middle = float(frame.top) + float(frame.bottom - frame.top) / 2.0f;
  return FRect(middle - 9.0f, float(frame.left), middle + 9.0f, float(frame.right));
}

FRect TShowletBrowser::StartButtonRect() const {
  const VRect frame = GetImageFrame();
  const float middle = float(frame.top) + float(frame.bottom - frame.top) / 2.0f;
  LStr255 title(sAttemptStartVLGButton);
  const float width = float(UControlAppearance::TextWidth(title)) + 10.0f;
  const float left = float(frame.left) + float(int((float(frame.right - frame.left) - width) / 2.0f));
  return FRect(middle + 13.0f, left, middle + 31.0f, left + width);
}

void TShowletBrowser::DrawStartButton(bool pressed) {
  const FRect button = StartButtonRect();
  UControlAppearance::DrawFace(button, true, pressed, false);
  const RGBColor ink{0, 0, 0};
  UThemeDrawing::DrawTextBox(LStr255(sAttemptStartVLGButton), FRect(button.top + 1.0f, button.left + 5.0f,
                                                                    button.bottom, button.right - 5.0f),
                             0, UThemeDrawing::kTruncateEnd, ink);
}

void TShowletBrowser::DrawSelf() {
  if (fAvailable) {
    TDataBrowser::DrawSelf();
    return;
  }
  StPaneGLOrigin origin(this);
  const VRect frame = GetImageFrame();
  DrawBackground(FRect(float(frame.top), float(frame.left), float(frame.bottom), float(frame.right)), 0);
  RGBColor ink{0, 0, 0};
  UThemeDrawing::GetListTextColour(false, IsActive(), ink);
  UThemeDrawing::DrawTextBox(LStr255(sNoVLGString), NoticeRect(), 1, UThemeDrawing::kTruncateEnd, ink);
  DrawStartButton(false);
}

void TShowletBrowser::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (fAvailable) {
    TDataBrowser::ClickSelf(mouseDown);
    return;
  }
  SwitchTarget(this);
  const FRect button = StartButtonRect();
  if (!Inside(button, PortToImagePoint(mouseDown.wherePort))) return;
  LTrackingSource& mouse = LTrackingSource::Get();
  auto redraw = [this](bool pressed) {
    if (FocusDraw()) {
      StPaneGLOrigin origin(this);
      DrawStartButton(pressed);
    }
    if (LWindow* window = GetWindow()) window->UpdatePort();
  };
  bool inside = true;
  redraw(true);
  while (mouse.StillDown()) {
    const bool now = Inside(button, PortToImagePoint(mouse.MouseInPort(this)));
    if (now != inside) {
      inside = now;
      redraw(inside);
    }
    mouse.WaitNextTick();
  }
  Refresh();
}
