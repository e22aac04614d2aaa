/*
 * Shows one distant light source as a browser row with a check box, a name and a brightness bar,
 * and acts on the user's clicks and keys. The row borrows its source, which may be null, so each
 * use checks the pointer first. A double click opens the source's dialog; the delete key asks the
 * user, then has the background handler remove the source before the browser drops the row.
 * Changes of selection also switch the panel's buttons on or off.
 */
#include "layers/background/TDistantLightPollutionSourceItem.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/UAskUser.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

// The removal question: string list 10030, title 80 and message 81 ("@1" the source's name),
// the remove button 82 beside the alert's own cancel button.
constexpr SInt16 kQuestionStrings = 10030;
constexpr SInt16 kRemoveTitleItem = 80, kRemoveMessageItem = 81, kRemoveButtonItem = 82;
constexpr SInt16 kAlertOwnButton = 0x7ffe;
using UAskUser::kNoButton;

// Theme drawing states of the small check box.
constexpr UInt16 kStateActive = 1, kStateUnavailableInactive = 8;

// Shared by all rows, so a replacement set through SetAskProc answers for every removal until it
// is reset with null.
TDistantLightPollutionSourceItem::AskProc gAsk = &UModalDialogs::AskUser;

bool BrowserLive(const TDataBrowser* browser) {
  return browser != nullptr && browser->IsActive() && browser->IsEnabled();
}

}  // namespace

TDistantLightPollutionSourceItem::TDistantLightPollutionSourceItem(TDistantLightPollutionSource* source)
    : TDataBrowserItem(true), fSource(source) {}

TDistantLightPollutionSourceItem::~TDistantLightPollutionSourceItem() = default;

void TDistantLightPollutionSourceItem::SetAskProc(AskProc proc) { gAsk = proc != nullptr ? proc : &UModalDialogs::AskUser; }

// Turns a brightness into thousandths and clamps it first: 0.5 gives 500, while 1.7 gives 1000 and
// -0.2 gives 0. DrawItem relies on this range to keep the fill inside the track.
SInt32 TDistantLightPollutionSourceItem::IntensityBarValue(double intensity) {
  return SInt32(std::lround(std::clamp(intensity, 0.0, 1.0) * 1000.0));
}

OSStatus TDistantLightPollutionSourceItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text,
                                                             SInt16& font, SInt16& truncation, FRect& textRect,
                                                             SInt16& justification) {
  if (column == kNameColumn && fSource != nullptr) {
    text = fSource->fName;
    // Both edges move by the same amount, so the text sits one unit lower without its box changing
    // height.
    textRect.top += 1.0f;
    textRect.bottom += 1.0f;
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

bool TDistantLightPollutionSourceItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  // A row without a source reads as unchecked.
  if (column == kSwitchColumn) return fSource != nullptr && fSource->fSwitch.GetBoolean();
  return TDataBrowserItem::GetCheckboxValue(column);
}

void TDistantLightPollutionSourceItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kSwitchColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  // The click takes effect at once, without the fade that a switch read from a preference list may
  // get.
  if (fSource != nullptr) fSource->fSwitch.SetBooleanImmediate(value);
}

void TDistantLightPollutionSourceItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  // An inactive or disabled browser gets a dimmed check box and a grey bar fill.
  const bool live = BrowserLive(fDataBrowser);
  if (column == kSwitchColumn) {
    UDataBrowserCheckbox::DrawCheckbox(rect, GetCheckboxValue(kSwitchColumn),
                                       live ? kStateActive : kStateUnavailableInactive);
    return;
  }
  if (column == kIntensityColumn) {
    // The relevance bar: a track over the cell, filled to the brightness (0 to 1000).
    const SInt32 value = fSource != nullptr ? IntensityBarValue(fSource->fIntensity) : 0;
    FRect track = rect;
    track.left += 4.0f;
    track.right -= 4.0f;
    // The bar is 8 units high and centred in the cell, whatever the row's height.
    const float middle = (rect.top + rect.bottom) / 2.0f;
    track.top = middle - 4.0f;
    track.bottom = middle + 4.0f;
    // A column of 8 units or less leaves no room between the margins, so nothing is drawn.
    if (track.right <= track.left) return;
    const RGBColor trackColour = {0xE000, 0xE000, 0xE000};
    const RGBColor fillColour = live ? RGBColor{0x3000, 0x6000, 0xC000} : RGBColor{0xA000, 0xA000, 0xA000};
    const RGBColor edgeColour = {0x8000, 0x8000, 0x8000};
    gGDI.RGBForeColor(&trackColour);
    gGDI.PaintRect(track);
    FRect filled = track;
    // The fill grows from the left in proportion: a track 100 wide with value 250 is filled for
    // 25.
    filled.right = track.left + (track.right - track.left) * float(value) / 1000.0f;
    gGDI.RGBForeColor(&fillColour);
    if (filled.right > filled.left) gGDI.PaintRect(filled);
    gGDI.RGBForeColor(&edgeColour);
    // The frame is drawn last so that the fill does not cover its edge.
    gGDI.FrameRect(track);
    return;
  }
  TDataBrowserItem::DrawItem(column, selected, rect);
}

void TDistantLightPollutionSourceItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
    case kNotifyDeselected:
      // The base handles the change first; UpdateButtons then asks the browser for its selection.
      TDataBrowserItem::HandleNotification(notification);
      UpdateButtons();
      return;
    case kNotifyDoubleClicked:
      if (fSource != nullptr) TLightPollutionSourceDialog::Open(fDataBrowser, fSource, this, false);
      TDataBrowserItem::HandleNotification(notification);
      return;
    case kNotifyDeleteKey:
      // The browser takes the row out (and deletes it) only once the source went.
      if (RemoveSource()) TDataBrowserItem::HandleNotification(notification);
      // When the base was called, this row may already be deleted, so nothing may use its members
      // from here on. After a refusal the row and its source stay as they were.
      return;
    default:
      TDataBrowserItem::HandleNotification(notification);
  }
}

// Asks the user, then gives the source up to the handler. False means there was no source or the
// user declined, and then nothing has changed.
bool TDistantLightPollutionSourceItem::RemoveSource() {
  if (fSource == nullptr) return false;
  LStr255 title(kQuestionStrings, kRemoveTitleItem);
  LStr255 message(kQuestionStrings, kRemoveMessageItem);
  title.ReplaceArg(1, fSource->fName);
  message.ReplaceArg(1, fSource->fName);
  if (gAsk(0, kQuestionStrings, title, message, kRemoveButtonItem, kAlertOwnButton, kNoButton, nullptr) !=
      UModalDialogs::kAnswerOK)
    return false;
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  TDistantLightPollutionSource* source = fSource;
  // Cleared before the handler is called, so that a redraw or message during the removal finds a
  // row without a source instead of a pointer to one that is going away. The local copy is what
  // the handler gets.
  fSource = nullptr;
  // The others are told only if the handler reports that it removed the source.
  if (handler != nullptr && handler->RemoveDistantSource(source)) handler->BroadcastSourcesChanged();
  // True even without a handler, because the row has already let go of its source and should leave
  // the browser.
  return true;
}

// Looks the buttons up from the browser's topmost view, since they lie outside the browser; a
// panel that lacks one of them is accepted.
void TDistantLightPollutionSourceItem::UpdateButtons() {
  if (fDataBrowser == nullptr) return;
  LPane* panel = fDataBrowser->GetTopSuperView();
  if (panel == nullptr) return;
  // Goes by the browser's selection, not by which message came, so a deselected row does not
  // disable the buttons while another is selected.
  const bool selected = fDataBrowser->GetSelectedItem() != nullptr;
  for (PaneIDT id : {kSelectionButton, kRemoveButton}) {
    LPane* button = panel->FindPaneByID(id);
    if (button == nullptr) continue;
    if (selected)
      button->Enable();
    else
      button->Disable();
  }
}
