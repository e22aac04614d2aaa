#include "ui/alerts/UModalDialogsButtons.h"

#include <algorithm>

#include "foundation/strings/LString.h"
#include "framework/LStaticText.h"
#include "framework/UControlAppearance.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace UModalDialogs::alertbuttons {

LStr255 ButtonText(SInt16 list, SInt16 button, SInt16 position, bool stripAmpersand) {
  static const char* const kDefaultTexts[] = {"OK", "Cancel", "Don't Save"};
  if (button == kDefaultText) return LStr255(kDefaultTexts[position]);
  LStr255 text(list, button);
  if (stripAmpersand) {
    if (const UInt8 at = text.Find('&'); at != 0) text.Remove(at, 1);
  }
  return text;
}

void FillStandardAlert(LWindow* dialog, SInt16 alertType, const LStr255& message, const LStr255& explanation,
                       SInt16 list, SInt16 button1, SInt16 button2, SInt16 button3, bool stripAmpersand) {
  auto require = [dialog](PaneIDT id) {
    LPane* pane = dialog->FindPaneByID(id);
    if (pane == nullptr) Throw_(err_NilPointer);
    return pane;
  };
  require('Titl')->SetDescriptor(message);
  require('Expl')->SetDescriptor(explanation);
  // An explanation longer than the layout's box makes the box, and the alert with it, taller,
  // the buttons moving down: cut off at the box's bottom it could not be read to its end.
  if (auto* box = dynamic_cast<LStaticText*>(require('Expl'))) {
    SDimension16 size;
    box->GetFrameSize(size);
    const SInt16 textSize = box->GetTextSize() > 0 ? box->GetTextSize() : UControlAppearance::kTextSize;
    const SInt32 lineHeight = std::max<SInt32>(UControlAppearance::kLineHeight, textSize + 4);
    const SInt32 needed = SInt32(UControlAppearance::WrapLines(explanation, float(size.width), textSize).size()) * lineHeight;
    if (const SInt32 grow = needed - size.height; grow > 0) {
      box->ResizeFrameBy(0, SInt16(grow), false);
      for (PaneIDT button = 900; button <= 902; ++button) require(button)->MoveBy(0, grow, false);
      dialog->ResizeWindowBy(0, SInt16(grow));
    }
  }
  // The kind's mark where the platform would show its icon: stop and caution "!", note "i".
  require('appi')->SetDescriptor(LStr255(alertType == 1 ? "i" : alertType == 3 ? "" : "!"));
  const SInt16 buttons[] = {button1, button2, button3};
  for (SInt16 i = 0; i < 3; ++i) {
    LPane* pane = require(900 + i);
    if (buttons[i] == kNoButton) {
      pane->Hide();
    } else {
      const LStr255 text = ButtonText(list, buttons[i], i, stripAmpersand);
      pane->SetDescriptor(text);
      FitButtonToText(pane, text, i != 2);
    }
  }
  // The cancel button keeps its gap to the left of the default one, however wide that grew.
  LPane* ok = require(900);
  LPane* cancel = require(901);
  Rect okFrame, cancelFrame;
  ok->CalcLocalFrameRect(okFrame);
  cancel->CalcLocalFrameRect(cancelFrame);
  if (const SInt32 overlap = cancelFrame.right + kButtonGap - okFrame.left; overlap > 0) cancel->MoveBy(-overlap, 0, false);
}

void FitButtonToText(LPane* button, const LStr255& text, bool keepRightEdge) {
  SDimension16 size;
  button->GetFrameSize(size);
  const SInt16 needed = SInt16(UControlAppearance::TextWidth(text) + 2 * kButtonTextMargin);
  if (needed <= size.width) return;
  if (keepRightEdge) button->MoveBy(size.width - needed, 0, false);
  button->ResizeFrameTo(needed, size.height, false);
}

}  // namespace UModalDialogs::alertbuttons
