#pragma once
// The contextual menu of a solar-weather image (menu 131), over the browser, the image pane
// or a viewer window's image view: save a copy, open large, download again, open the
// information page, and on a Driftmark dome controller that can show slides, show or remove
// the image's slide.

#include "platform/MacTypes.h"
#include "ui/popup/TPopupHelper.h"

class LPane;
class TSolarObjectItem;

class TImagePopupHelper : public TPopupHelper {
 public:
  static constexpr SInt16 kMenuID = 131;
  static constexpr SInt16 kMenuStrings = 10190;
  enum : SInt32 {
    kSaveCopy = 1010,
    kOpenLarge = 1020,
    kDownloadAgain = 1030,
    kInformationPage = 1040,
    kShowSlide = 1050,
    kRemoveSlide = 1060,
  };

  TImagePopupHelper(TSolarObjectItem* row, LPane* pane);

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

  // Makes the menu over the pane at its local point, acts on the choice and goes.
  static void PopUpFor(TSolarObjectItem* row, LPane* pane, Point where);

 private:
  void SaveCopy();

  TSolarObjectItem* fItem;  // not owned
  LPane* fPane;             // not owned
};
