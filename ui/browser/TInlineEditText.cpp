/*
 * Runs the keyboard and drawing side of editing a cell in place. Return, Enter and loss of the
 * keyboard all lead to the browser's StopEditing, which the field reaches through fDataBrowser.
 * Once that pointer is cleared, these events no longer reach the browser.
 */
#include "ui/browser/TInlineEditText.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/KeyCharacters.h"
#include "ui/browser/TDataBrowser.h"

namespace {

using keychar::kEnter;
using keychar::kReturn;
constexpr UInt8 kDelete = 127;

}  // namespace

TInlineEditText::TInlineEditText(const SPaneInfo& paneInfo, LCommander* superCommander, ConstStr255Param text,
                                 SInt16 textTraits, MessageT message, SInt16 maxChars, UInt8 attributes,
                                 OSType implementationID, TDataBrowser* browser)
    : LEditText(paneInfo, superCommander, text, maxChars, message),
      fDataBrowser(browser),
      fTextTraits(textTraits),
      fAttributes(attributes),
      fImplementationID(implementationID) {}

// Refuses codes below 32 and 127; the space and the upper half, 128 to 255, pass.
bool TInlineEditText::PrintingCharacterFilter(unsigned char c) { return c >= 32 && c != kDelete; }

bool TInlineEditText::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  // With Command or Control held, these keys go to the base class and don't end the edit.
  // Otherwise the key is consumed even without a browser.
  if ((c == kReturn || c == kEnter) && (event.modifiers & (cmdKey | controlKey)) == 0) {
    if (fDataBrowser != nullptr) fDataBrowser->StopEditing();
    return true;
  }
  return LEditText::HandleKeyPress(event);
}

void TInlineEditText::DontBeTarget() {
  LEditText::DontBeTarget();
  // Clicking elsewhere commits the edit.
  if (fDataBrowser != nullptr) fDataBrowser->StopEditing();
}

void TInlineEditText::HideSelf() {
  // The keyboard moves before the base class hides the field, so a hidden field doesn't keep it.
  if (IsTarget() && fDataBrowser != nullptr) SwitchTarget(fDataBrowser);
  LEditText::HideSelf();
}

void TInlineEditText::DrawSelf() {
  // The field lies inside the browser's scrolled image, not in the OpenGL view itself.
  StPaneGLOrigin origin(this);
  LEditText::DrawSelf();
  Rect r;
  CalcLocalFrameRect(r);
  // A field 20 high and 100 wide at the origin gets a frame from 3 to 17 down and 3 to 97 across.
  const FRect inner(float(r.top) + 3.0f, float(r.left) + 3.0f, float(r.bottom) - 3.0f, float(r.right) - 3.0f);
  if (IsTarget())
    UThemeDrawing::DrawFocusRing(inner, true);
  else
    UThemeDrawing::DrawListFrame(inner, IsActive() && IsEnabled());
}
