#pragma once
// The contextual menu of a favourite document row: open (1010), move to the trash (1030)
// and show in the file manager (1031).

#include "observing/favourites/TGoItemPopup.h"

class TGoFileItem;

class TGoFileItemPopup : public TGoItemPopup {
 public:
  explicit TGoFileItemPopup(TGoFileItem* row);
  ~TGoFileItemPopup() override;

  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

 private:
  TGoFileItem* fFileRow;  // not owned
};
