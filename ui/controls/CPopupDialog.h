#pragma once
// CPopupDialog: a dialog that hides itself as soon as it stops being the active window, for
// pop-up panels that must not stay open behind other windows. Class identifier 'PDLG'.

#include "framework/LDialogBox.h"

class CPopupDialog : public LDialogBox {
 public:
  static constexpr UInt32 class_ID = 'PDLG';

  explicit CPopupDialog(LStream* stream) : LDialogBox(stream) {}

  void DeactivateSelf() override;
};
