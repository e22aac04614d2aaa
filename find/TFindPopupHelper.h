#pragma once
// The find panel's database pop-up: every database first, then the databases of each group
// under its heading (solar system, constellations, stars, deep sky, custom catalogues), then
// the situation's selections and the recent selections. The panel's current database is
// check-marked; a choice searches it.

#include "ui/popup/TPopupHelper.h"

class TFindPanel;

class TFindPopupHelper : public TPopupHelper {
 public:
  explicit TFindPopupHelper(TFindPanel* panel);
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TFindPanel* fPanel;  // not owned
};
