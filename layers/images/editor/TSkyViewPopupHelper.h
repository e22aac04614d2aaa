#pragma once
// The popup of surveys of the second image service: six headed groups of three surveys (the
// headings string list 10309 items 1 to 6, the surveys lists 10310 to 10315 items 1 to 3,
// commands 1301 to 1318; the first survey marked as the default with item 7). Choosing one
// keeps its name for the editor's request; anything else keeps none.

#include "foundation/strings/LString.h"
#include "ui/popup/TPopupHelper.h"

class TSkyViewPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt16 kGroupStrings = 10309;
  static constexpr SInt16 kDefaultMarkItem = 7;
  static constexpr SInt32 kHeadingCommand = 1300, kFirstSurveyCommand = 1301, kLastSurveyCommand = 1318;

  TSkyViewPopupHelper();

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

  const LStr255& GetChosenSurvey() const { return fChosenSurvey; }

 private:
  LStr255 fChosenSurvey;
};
