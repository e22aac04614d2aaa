#pragma once
// LDialogBox: a window of controls that listens to them. Return and Enter click its default
// button, Escape and Ctrl-period its cancel button; every message of a control it listens to
// goes up the chain of command as a command of that number (msg_OK 900, msg_Cancel 901, or the
// control's own), to a dialog handler or a completion object above it. A dialog whose layout
// holds no OpenGL view gets one that fills it, so that its controls have somewhere to draw.
// Shown as a sheet, it belongs to its parent window, which takes no clicks meanwhile. A dialog
// that does not float takes the keys while it is in front, whatever its layout says.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class LDialogBox : public LWindow, public LListener {
 public:
  // From a layout: the window's data, then optionally the identifiers of the default and
  // cancel buttons (32 bits each; 0 for none). A dialog is modal unless its layout says
  // otherwise.
  explicit LDialogBox(LStream* stream);
  ~LDialogBox() override;

  // The panes of a window drawn through no OpenGL view of its own go onto a light face view
  // made to fill it (with a grey edge when `edged`); answers the face, or none when an
  // OpenGL view of the window covers all of it already. Dialogs do this themselves; other windows that hold
  // controls call it as they finish.
  static LView* PutPanesOnAFace(LWindow* window, bool edged = true);

  void SetDefaultButton(PaneIDT id);
  void SetCancelButton(PaneIDT id);
  PaneIDT GetDefaultButtonID() const { return fDefaultButtonID; }
  PaneIDT GetCancelButtonID() const { return fCancelButtonID; }

  // Shows the dialog as a sheet of the parent window, centred at its top; null ends that.
  void SetSheetParent(LWindow* parent);
  LWindow* GetSheetParent() const { return fSheetParent; }

  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;
  // A sheet comes up in front of its parent and takes the clicks and keys.
  void ShowSelf() override;

 protected:
  void FinishCreateSelf() override;
  // Clicks the button when it exists and is enabled; false otherwise.
  bool ClickButton(PaneIDT id);

  PaneIDT fDefaultButtonID = 0;
  PaneIDT fCancelButtonID = 0;
  LWindow* fSheetParent = nullptr;
};
