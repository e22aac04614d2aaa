#include "ui/alerts/UModalDialogsButtons.h"

#include "foundation/strings/LString.h"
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
  // The kind's mark where the platform would show its icon: stop and caution "!", note "i".
  require('appi')->SetDescriptor(LStr255(alertType == 1 ? "i" : alertType == 3 ? "" : "!"));
  const SInt16 buttons[] = {button1, button2, button3};
  for (SInt16 i = 0; i < 3; ++i) {
    LPane* pane = require(900 + i);
    if (buttons[i] == kNoButton) {
      pane->Hide();
    } else {
      pane->SetDescriptor(ButtonText(list, buttons[i], i, stripAmpersand));
    }
  }
}

}  // namespace UModalDialogs::alertbuttons
