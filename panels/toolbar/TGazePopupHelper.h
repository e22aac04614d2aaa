#pragma once
// TGazePopupHelper: the gaze display's menu: the five frames of the display, the current one
// checked, and the go-to dialog of the view's situation.

#include "ui/popup/TPopupHelper.h"

class TGazeDirectionDisplay;
class TScene;

class TGazePopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kHeading = 1400;
  static constexpr SInt32 kFirstMode = 1401;
  static constexpr SInt32 kGoToDialog = 1406;
  // The situation's command that opens the go-to dialog.
  static constexpr SInt32 kGoToDialogCommand = 4015;

  TGazePopupHelper(TGazeDirectionDisplay* display, TScene* scene);

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TGazeDirectionDisplay* fDisplay;  // not owned
  TScene* fScene;                   // not owned
};
