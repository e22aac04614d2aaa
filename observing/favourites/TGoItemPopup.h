#pragma once
// The contextual menu of a favourites folder row or media row: move to the trash (1030) and
// show in the file manager (1031).

#include "ui/popup/TPopupHelper.h"

class TGoItem;

class TGoItemPopup : public TPopupHelper {
 public:
  static constexpr SInt32 kOpenCommand = 1010;
  static constexpr SInt32 kDeleteCommand = 1030;
  static constexpr SInt32 kRevealCommand = 1031;
  static constexpr SInt32 kOpenAndZoomCommand = 1032;
  static constexpr SInt16 kMenuID = 131;

  explicit TGoItemPopup(TGoItem* row);
  ~TGoItemPopup() override;

  // 1030: the row's delete notification; 1031: the folder in the file manager. True when
  // the command was one of them.
  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

 protected:
  TGoItem* fRow;  // not owned
};
