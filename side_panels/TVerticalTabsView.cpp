/*
 * Keeps a column of tab buttons, the one selected among them and the strip's 1-based value in
 * step. A button that turns on sends its value message to ListenToMessage, which finds it by that
 * same number as pane id, turns the former one off quietly and passes its position to SetValue,
 * whose broadcast tells the multi-panel view. Calls from code go the other way, through SetValue
 * or SetSelectedTabButton to ToggleTabButtonState. Adding, inserting, removing and a change of
 * height end in FitTabButtons, which lays the column out afresh.
 */
#include "side_panels/TVerticalTabsView.h"

#include <algorithm>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LMultiPanelView.h"
#include "platform/Resources.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneThemeAttachmentTexture.h"
#include "render/TUITexture.h"

namespace {
// Identifiers from this index on would need a third digit: the counter starts again.
constexpr SInt32 kLastTwoDigitIndex = 99;
// The theme's picture behind the tab buttons (an item of the interface strings).
constexpr SInt16 kButtonBackgroundImage = 55;
}  // namespace

TVerticalTabsView::TVerticalTabsView(LStream* stream) : LView(stream), LCommander() {
  SetTextTraitsID(kTabTextTraits);
}

TVerticalTabsView::~TVerticalTabsView() = default;

void TVerticalTabsView::SetTextTraitsID(SInt16 id) {
  // Text traits here name our own fonts, which are always there: no fallback to the next id.
  fTextTraitsID = id;
}

// The multi-panel view is looked up by its identifier, so it has to be among the strip's panes by
// now. As a listener it hears the strip's value broadcasts. The expanded width starts as the width
// of that view alone, without the accent bar and the button column.
void TVerticalTabsView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  BuildTabButtonView();
  StartListening();
  if (LMultiPanelView* multi = GetMultiPanelView(); multi != nullptr) {
    AddListener(multi);
    SDimension16 size;
    multi->GetFrameSize(size);
    fExpandedWidth = size.width;
  }
}

// Makes the column against the right edge: in a strip 225 pixels wide it starts at 225 - 19 = 206.
// Bound at the top, right and bottom but not at the left, it keeps its width and rides along with
// the right edge as the strip is resized.
void TVerticalTabsView::BuildTabButtonView() {
  SPaneInfo pane;
  pane.paneID = kButtonViewID;
  pane.width = kButtonColumnWidth;
  pane.height = SInt16(fFrameSize.height - fUserCon);
  pane.visible = pane.enabled = 1;
  pane.bindTop = pane.bindRight = pane.bindBottom = 1;
  pane.left = fFrameSize.width - kButtonColumnWidth;
  pane.top = 0;
  SViewInfo view;
  auto* buttons = new LView(pane, view);
  buttons->PutInside(this);
  // The picture places itself where the column lies in the strip's OpenGL view.
  buttons->AddAttachment(
      new TPaneThemeAttachmentTexture(buttons, LStr255(TUITexture::kInterfaceStrings, kButtonBackgroundImage)));
  buttons->FinishCreate();
  fTabButtonView = buttons;
}

LMultiPanelView* TVerticalTabsView::GetMultiPanelView() const {
  return dynamic_cast<LMultiPanelView*>(const_cast<TVerticalTabsView*>(this)->FindPaneByID(kMultiPanelViewID));
}

const std::vector<LPane*>* TVerticalTabsView::GetTabButtons() const {
  return fTabButtonView != nullptr ? &fTabButtonView->GetSubPanes() : nullptr;
}

SInt32 TVerticalTabsView::GetTabButtonCount() const {
  const std::vector<LPane*>* buttons = GetTabButtons();
  return buttons != nullptr ? SInt32(buttons->size()) : 0;
}

// Positions count from 1 and the pane list from 0. An index outside 1 to the count gives null, so
// callers can pass 0 for "no tab" without a test of their own.
TVerticalTabButton* TVerticalTabsView::GetTabButtonByIndex(SInt32 index) const {
  const std::vector<LPane*>* buttons = GetTabButtons();
  if (buttons == nullptr || index < 1 || index > SInt32(buttons->size())) return nullptr;
  return dynamic_cast<TVerticalTabButton*>((*buttons)[std::size_t(index - 1)]);
}

SInt32 TVerticalTabsView::GetCurrentTabIndex() const {
  const std::vector<LPane*>* buttons = GetTabButtons();
  if (buttons == nullptr || fSelectedTabButton == nullptr) return 0;
  const auto it = std::find(buttons->begin(), buttons->end(), static_cast<LPane*>(fSelectedTabButton));
  return it == buttons->end() ? 0 : SInt32(it - buttons->begin()) + 1;
}

SInt32 TVerticalTabsView::GetLastTabButtonLocation() const {
  const SInt32 count = GetTabButtonCount();
  if (count == 0) return 0;
  LPane* last = GetTabButtons()->back();
  SPoint32 at;
  last->GetFrameLocation(at);
  SDimension16 size;
  last->GetFrameSize(size);
  return at.v + size.height;
}

// Each call uses up an index, even if no button is made with the result. Index 7 gives 'tb7 ' and
// 12 gives 'tb12', but 100 is cut to 'tb10', the code of index 10; InsertTabButtonAt renumbers the
// buttons for that reason.
SInt32 TVerticalTabsView::GetTabButtonID(SInt32& outID) {
  const SInt32 n = GetNextIndex();
  std::string digits = std::to_string(n);
  if (digits.size() > 2) digits.resize(2);
  std::string code = "tb" + digits;
  code.resize(4, ' ');
  // The first character goes into the highest byte, so 'tb1 ' becomes 0x74623120.
  outID = SInt32((UInt32(UInt8(code[0])) << 24) | (UInt32(UInt8(code[1])) << 16) | (UInt32(UInt8(code[2])) << 8) |
                 UInt32(UInt8(code[3])));
  return n;
}

// Pane id and value message must change together, because ListenToMessage takes the message it
// hears as the pane id to search for. Restarting the counter first makes the numbers follow the
// column order again.
void TVerticalTabsView::RebuildButtonIdentifiers() {
  ClearIndexCounter();
  const std::vector<LPane*>* buttons = GetTabButtons();
  if (buttons == nullptr) return;
  for (LPane* pane : *buttons) {
    SInt32 id = 0;
    GetTabButtonID(id);
    pane->SetPaneID(id);
    if (auto* button = dynamic_cast<TVerticalTabButton*>(pane); button != nullptr) button->SetValueMessage(id);
  }
}

// The title runs along the column, so this "width" becomes the button's height: a title 45 pixels
// wide gives 65. The second argument has no effect on the result.
SInt16 TVerticalTabsView::CalcTabButtonWidth(ConstStr255Param title, bool) const {
  SInt16 baseline = 0;
  const Point size = gGDI.GetThemeTextDimensions(LStr255(title), baseline, TOstrelGDI::kThemeSmallSystemFont,
                                                 TOstrelGDI::kThemeStateActive);
  return SInt16(kTabButtonPadding + size.h);
}

// The id serves as both pane id and value message, the pairing ListenToMessage relies on. The
// location is relative to the column and becomes the button's left and top.
TVerticalTabButton* TVerticalTabsView::CreateTabButton(ConstStr255Param title, SInt16 iconID, SInt32 id,
                                                       SDimension16 size, SPoint32 location, bool select,
                                                       UInt16 panelSize, bool resizeable, UInt16 minSize,
                                                       UInt16 maxSize, SInt16 helpListID, SInt16 helpIndex) {
  SPaneInfo pane;
  pane.paneID = id;
  pane.width = size.width;
  pane.height = size.height;
  pane.visible = pane.enabled = 1;
  pane.left = location.h;
  pane.top = location.v;
  auto* button = new TVerticalTabButton(pane, id, select ? 1 : 0, title, panelSize, resizeable, minSize, maxSize,
                                        this, false, fTextTraitsID, iconID, fWantsLargeTab, helpListID, helpIndex);
  if (fTabButtonView != nullptr) button->PutInside(fTabButtonView);
  button->FinishCreate();
  button->AddListener(this);
  // The button was made with value 1 already, so this call turns the former tab off, records the
  // new one and sizes the strip; quiet keeps the buttons' value messages from reaching the strip.
  if (select) SetSelectedTabButton(button, true, true);
  return button;
}

TVerticalTabButton* TVerticalTabsView::AddTabButton(ConstStr255Param title, SInt16 iconID, bool select,
                                                    UInt16 panelSize, bool resizeable, UInt16 minSize,
                                                    UInt16 maxSize, SInt16 helpListID, SInt16 helpIndex) {
  SInt32 id = 0;
  GetTabButtonID(id);
  // Taken before the button is made; afterwards the new button would itself be the last one.
  const SInt32 top = GetLastTabButtonLocation();
  const SInt16 height = CalcTabButtonWidth(title, iconID != 0 && iconID != 32767);
  TVerticalTabButton* button =
      CreateTabButton(title, iconID, id, SDimension16{kButtonColumnWidth, height}, SPoint32(top, 0), select,
                      panelSize, resizeable, minSize, maxSize, helpListID, helpIndex);
  SetMinValue(1);
  SetMaxValue(GetTabButtonCount());
  FitTabButtons();
  return button;
}

// An index past the end appends, and one below 1 makes no button. Otherwise the new button takes
// the top of the one now at that position, and that one and those after it move down.
void TVerticalTabsView::InsertTabButtonAt(ConstStr255Param title, SInt16 iconID, SInt32 index, UInt16 panelSize,
                                          bool resizeable, UInt16 minSize, UInt16 maxSize) {
  const SInt32 count = GetTabButtonCount();
  // Worked out before an identifier is taken, since taking one advances the counter. With the
  // counter at 98 the next index is 99 and still fits; at 99 the next would be 100, so the buttons
  // are renumbered once the new one is in place.
  const bool full = fIndexCounter + 1 > kLastTwoDigitIndex;
  if (index > count) {
    AddTabButton(title, iconID, false, panelSize, resizeable, minSize, maxSize, TVerticalTabButton::kNoHelp,
                 TVerticalTabButton::kNoHelp);
    if (full) RebuildButtonIdentifiers();
  } else if (index >= 1) {
    SInt32 id = 0;
    GetTabButtonID(id);
    TVerticalTabButton* displaced = GetTabButtonByIndex(index);
    SPoint32 at;
    displaced->GetFrameLocation(at);
    const bool wasSelected = displaced->IsSelected();
    SDimension16 column;
    fTabButtonView->GetFrameSize(column);
    const SInt16 height = CalcTabButtonWidth(title, true);
    TVerticalTabButton* button = CreateTabButton(
        title, iconID, id, SDimension16{column.width, height}, SPoint32(at.v, 0), false, panelSize, resizeable,
        minSize, maxSize, TVerticalTabButton::kNoHelp, TVerticalTabButton::kNoHelp);
    // Into its place in the column's list: take the panes after the position out and put
    // them back behind the new button.
    std::vector<LPane*> after(fTabButtonView->GetSubPanes().begin() + (index - 1),
                              fTabButtonView->GetSubPanes().end() - 1);
    // CreateTabButton put the new button last, so the copy stops one short of the end. Inserting N
    // at 2 into A B C gives A B C N; B and C are taken out, leaving A N, and go back in as A N B
    // C.
    for (LPane* pane : after) pane->PutInside(nullptr);
    for (LPane* pane : after) {
      pane->PutInside(fTabButtonView);
      pane->MoveBy(0, height, true);
    }
    (void)button;
    // Selection stays with the position, not with the displaced tab: the new button at this index
    // becomes the selected one. The list must be in its final order by now, or the index would
    // find another button.
    if (wasSelected) SetSelectedTabButtonByIndex(index, true);
    if (full) RebuildButtonIdentifiers();
  }
  FitTabButtons();
  if (fTabButtonView != nullptr) fTabButtonView->Refresh();
  if (GetTabButtonCount() > 0) {
    SetMinValue(1);
    SetMaxValue(GetTabButtonCount());
  }
}

void TVerticalTabsView::RemoveTabButtonAt(SInt32 index) {
  TVerticalTabButton* button = GetTabButtonByIndex(index);
  if (button == nullptr) return;
  const bool wasSelected = button->IsSelected() || button == fSelectedTabButton;
  SDimension16 size;
  button->GetFrameSize(size);
  button->Refresh();
  button->Hide();
  button->PutInside(nullptr);
  // Both pointers are cleared before the delete, so neither the selection nor the remembered state
  // can refer to a button that is gone.
  if (button == fSelectedTabButton) fSelectedTabButton = nullptr;
  if (button == fRememberedTabButton) fRememberedTabButton = nullptr;
  delete button;
  const std::vector<LPane*>& buttons = fTabButtonView->GetSubPanes();
  // With the button out of the list, index - 1 is the place of the one that followed it; from
  // there on each moves up by the removed height.
  for (std::size_t i = std::size_t(index - 1); i < buttons.size(); ++i) buttons[i]->MoveBy(0, -size.height, true);
  if (wasSelected) {
    fSelectedTabButton = nullptr;
    // The tab that moved into the gap is selected, or the new last one: removing the selected tab
    // 2 of 4 selects the former third, removing tab 4 selects tab 3. With no tabs left nothing is
    // selected. Not being quiet, the button's message reaches ListenToMessage, which brings the
    // strip's value up to date.
    SetSelectedTabButtonByIndex(std::min(index, GetTabButtonCount()), false);
  }
  FitTabButtons();
  fTabButtonView->Refresh();
}

// The base class goes first, because the column is bound to the strip's top and bottom and
// FitTabButtons reads its new height. A change of width alone does not affect how the buttons
// stack.
void TVerticalTabsView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (heightDelta != 0) FitTabButtons();
}

// Lengths are worked out from the titles each time, not from the present frames, so buttons
// shortened earlier grow back when the column gets taller or a tab goes.
void TVerticalTabsView::FitTabButtons() {
  const std::vector<LPane*>* panes = GetTabButtons();
  if (panes == nullptr || panes->empty()) return;
  SDimension16 column;
  fTabButtonView->GetFrameSize(column);
  std::vector<SInt32> lengths;
  SInt32 total = 0;
  for (LPane* pane : *panes) {
    Str255 title;
    title[0] = 0;
    pane->GetDescriptor(title);
    lengths.push_back(CalcTabButtonWidth(title, true));
    total += lengths.back();
  }
  // Shortened in proportion, each by its share of the overflow, never below the shortest.
  if (total > column.height && column.height > 0) {
    // Lengths of 100, 80 and 60 in a column of 180 give a scale of 180 / 240 = 0.75 and become 75,
    // 60 and 45. A length of 28 would come to 21 at that scale and is held at 24. Fractions are
    // dropped.
    const double scale = double(column.height) / double(total);
    for (SInt32& length : lengths) length = std::max<SInt32>(kShortestTabButton, SInt32(length * scale));
  }
  SInt32 top = 0;
  for (std::size_t i = 0; i < panes->size(); ++i) {
    LPane* pane = (*panes)[i];
    SPoint32 at;
    pane->GetFrameLocation(at);
    SDimension16 size;
    pane->GetFrameSize(size);
    if (size.height != lengths[i]) pane->ResizeFrameTo(size.width, SInt16(lengths[i]), true);
    if (at.v != top) pane->MoveBy(0, top - at.v, true);
    top += lengths[i];
  }
}

void TVerticalTabsView::DeleteAllTabButtons() {
  if (fTabButtonView != nullptr) {
    // The loop runs over a copy, since deleting a pane may change the column's own list.
    const std::vector<LPane*> buttons = fTabButtonView->GetSubPanes();
    for (LPane* pane : buttons) delete pane;
  }
  fSelectedTabButton = nullptr;
  fRememberedTabButton = nullptr;
  Refresh();
  ClearIndexCounter();
}

// The extra 2000 pixels last until the next FitTabButtons, which sets the button back to the
// length it works out from the title.
void TVerticalTabsView::ExpandLastTabButton() {
  if (GetTabButtonCount() == 0) return;
  GetTabButtons()->back()->ResizeFrameBy(0, 2000, true);
}

void TVerticalTabsView::LoadTabTitlesFromTabList(SInt16 tabListID, SInt16 initialIndex) {
  std::vector<UInt8> data;
  if (!GetResourceData('tab#', tabListID, data) || data.size() < 4) return;
  // The high byte comes first: bytes 0x00 0x03 mean 3 tabs. The count is signed, so 0x8000 and
  // above come out negative and leave the range alone.
  const SInt16 count = SInt16((UInt16(data[2]) << 8) | data[3]);
  if (count > 0) {
    SetMinValue(1);
    SetMaxValue(count);
  }
  if (initialIndex >= 1) SetSelectedTabButtonByIndex(initialIndex, true);
}

TVerticalTabButton* TVerticalTabsView::FindTabButtonByTitle(ConstStr255Param title) const {
  const SInt32 index = GetTabIndex(title);
  return index > 0 ? GetTabButtonByIndex(index) : nullptr;
}

SInt32 TVerticalTabsView::GetTabIndex(ConstStr255Param title) const {
  const SInt32 count = GetTabButtonCount();
  const LStr255 wanted(title);
  for (SInt32 i = 1; i <= count; ++i) {
    TVerticalTabButton* button = GetTabButtonByIndex(i);
    if (button == nullptr) continue;
    Str255 text;
    button->GetDescriptor(text);
    if (LStr255(text) == wanted) return i;
  }
  return 0;
}

bool TVerticalTabsView::FindTabTitleByIndex(Str255 outTitle, SInt32 index) const {
  TVerticalTabButton* button = GetTabButtonByIndex(index);
  if (button == nullptr) return false;
  button->GetDescriptor(outTitle);
  return true;
}

// The value is stored before the broadcast, so a listener that asks for it gets the new one.
void TVerticalTabsView::SetValue(SInt32 value) {
  if (value < fMinValue) value = fMinValue;
  else if (value > fMaxValue) value = fMaxValue;
  if (value != fValue) {
    fValue = value;
    BroadcastMessage(TMessage(fPaneID, value, this));
  }
  // Selecting is quiet, so it does not come back here through ListenToMessage. When that method is
  // the caller, the selection already matches and nothing more happens. A value of 0 finds no
  // button and leaves the selection as it is.
  if (GetCurrentTabIndex() != value) SetSelectedTabButtonByIndex(value, true);
}

void TVerticalTabsView::SetMinValue(SInt32 value) {
  fMinValue = value;
  if (value > fValue) SetValue(value);
}

void TVerticalTabsView::SetMaxValue(SInt32 value) {
  fMaxValue = value;
  if (value < fValue) SetValue(value);
}

// Pass toggle as false when the button has already turned itself on, as after a click. The new
// button is recorded before it is turned on, so that when its message arrives at ListenToMessage
// it is already the selected one and is not selected twice.
void TVerticalTabsView::SetSelectedTabButton(TVerticalTabButton* button, bool toggle, bool quiet) {
  if (button == nullptr || button == fSelectedTabButton) return;
  if (toggle && fSelectedTabButton != nullptr) ToggleTabButtonState(fSelectedTabButton, false, quiet);
  fSelectedTabButton = button;
  if (!IsCollapsed() && !TPanelServices::Get().UniformPanelWidth()) {
    SDimension16 column;
    fTabButtonView->GetFrameSize(column);
    // The strip's width is the panel's plus the bar and the column: a panel of 200 gives 200 + 6 +
    // 19 = 225. With uniform panel widths, or while collapsed, the width stays as it is.
    ResizeTo(TPanelServices::Get().AnimateUserInterface(), button->GetPanelSize() + kAccentBarWidth + column.width);
  }
  if (toggle) ToggleTabButtonState(button, true, quiet);
}

void TVerticalTabsView::SetSelectedTabButtonByIndex(SInt32 index, bool quiet) {
  if (GetTabButtonCount() == 0 || index > GetTabButtonCount()) return;
  if (TVerticalTabButton* button = GetTabButtonByIndex(index); button != nullptr)
    SetSelectedTabButton(button, true, quiet);
}

// Quiet works by lending the button msg_Nothing, which ListenToMessage ignores, while its value
// changes. The real message must be put back, or the strip could not find the button at its next
// click.
void TVerticalTabsView::ToggleTabButtonState(TVerticalTabButton* button, bool on, bool quiet) {
  if (button == nullptr || button->IsSelected() == on) return;
  const MessageT message = button->GetValueMessage();
  if (quiet) button->SetValueMessage(msg_Nothing);
  button->SetValue(on ? 1 : 0);
  if (quiet) button->SetValueMessage(message);
}

void TVerticalTabsView::RememberCurrentState() {
  fRememberedTabButton = fSelectedTabButton;
  fRememberedCollapsed = IsCollapsed();
}

// The collapsed state comes first; the remembered tab is selected again only when that state
// already matches. Without a remembered button, as after msg_TabClickEnded, nothing happens.
void TVerticalTabsView::ReturnToPreviousState() {
  if (fRememberedTabButton == nullptr) return;
  const bool animate = TPanelServices::Get().AnimateUserInterface();
  if (fRememberedCollapsed != IsCollapsed()) {
    if (fRememberedCollapsed) Collapse(animate);
    else Expand(animate);
  } else if (fRememberedTabButton != fSelectedTabButton) {
    SetSelectedTabButton(fRememberedTabButton, true, false);
  }
}

void TVerticalTabsView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 what = message->GetMessage();
  if (what == msg_TabCollapseRequest) {
    // A click on the selected tab toggles: a collapsed strip opens again on that tab (its
    // only way back when it is the strip's only tab).
    const bool animate = TPanelServices::Get().AnimateUserInterface();
    if (!IsCollapsed()) Collapse(animate);
    else Expand(animate);
    return;
  }
  if (what == msg_TabClickEnded) {
    fRememberedTabButton = nullptr;
    return;
  }
  if (what == msg_Nothing || fTabButtonView == nullptr) return;
  auto* button = dynamic_cast<TVerticalTabButton*>(fTabButtonView->FindPaneByID(what));
  // A button being turned off reports value 0 and is passed over here; only the one that turned on
  // leads to a new selection.
  if (button == nullptr || message->GetValue() != 1) return;
  if (fSelectedTabButton != nullptr && fSelectedTabButton != button)
    ToggleTabButtonState(fSelectedTabButton, false, true);
  // The button is on already, so it is just recorded and the strip sized. This has to come before
  // SetValue, which is given the position of the recorded button.
  SetSelectedTabButton(button, false, true);
  SetValue(GetCurrentTabIndex());
  if (IsCollapsed()) Expand(TPanelServices::Get().AnimateUserInterface());
}

// Measured from the right edge: in a frame from 0 to 225 the grip runs from 200 to 206 and the
// buttons from 206 to 225.
Rect TVerticalTabsView::GetGripRect() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  return Rect{frame.top, SInt16(frame.right - kButtonColumnWidth - kAccentBarWidth), frame.bottom,
              SInt16(frame.right - kButtonColumnWidth)};
}

bool TVerticalTabsView::GripIsActive() {
  return !IsCollapsed() && fSelectedTabButton != nullptr && fSelectedTabButton->IsPanelResizeable();
}
