// The year of the date and time display fits its field at the edition's first and last
// dates (about 100000 BC and AD): the field is as wide as the widest year the edition can
// show, in both forms.

#include "TimePanelsFixture.h"
#include "foundation/system/TProduct.h"
#include "panels/time/TYearField.h"
#include "render/TOstrelGDI.h"

namespace {

using timepanelstest::TimePanels;

TEST_F(TimePanels, TheYearFitsItsFieldAtTheEditionsFirstAndLastDates) {
  const TProduct& edition = *TProduct::GetProduct(true);
  for (bool editText : {false, true}) {
    SCOPED_TRACE(editText ? "edit-text form" : "LCD form");
    TEditTimeView* view = MakeView(editText);
    fUniversal.fOn = true;  // the edition's limits are universal dates
    for (double jd : {edition.GetMinJulianDate(), edition.GetMaxJulianDate()}) {
      SetJulian(jd);
      view->LoadCache();
      TTimeField* year = Field(view, TYearField::kPaneID);
      const std::string text = Text(year);
      if (jd == edition.GetMaxJulianDate()) {
        EXPECT_EQ(text, "100000");
      }
      SInt16 baseline = 0;
      const Point size = gGDI.GetThemeTextDimensions(LStr255(text.c_str()), baseline, TOstrelGDI::kThemeSystemFont,
                                                     TOstrelGDI::kThemeStateActive);
      Rect frame;
      year->CalcLocalFrameRect(frame);
      EXPECT_LE(size.h, frame.right - frame.left) << text;
    }
    EXPECT_EQ(view->GetYearDigits(), 6);
    fUniversal.fOn = false;
    delete view;
  }
}

}  // namespace
