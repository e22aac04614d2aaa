// The cameras' editor (shipped layouts 1011 and 1015) opened from the equipment dialog: the
// guide-chip group following its box before OK and its values kept when the box is cleared,
// the rotation kept within 0 to 360 degrees (a text that is no number as 180), pixel counts
// shown rounded and stored as typed, and a digital camera's window without the guide chip's
// panes leaving those values alone.

#include <cmath>
#include <memory>
#include <string>

#include "EquipmentDialogFixture.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/dialogs/TCCDDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "framework/LControl.h"
#include "tests/support/DecimalCommaLocale.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

using C = TCCDDialog;

class CameraEditor : public EquipmentDialogTest {
 protected:
  // The default indicator colours are static and outlast the test, so the factory ones return
  // before the base cleanup.
  void TearDown() override {
    TEquipment::SetFactoryIndicatorColours();
    EquipmentDialogTest::TearDown();
  }
  // Serves kind 6 and kind 7 alike, since both open the same editor class on different layouts. It
  // edits the first row, so a test keeps one camera in the list.
  C* Edit(long kind) {
    TEquipmentDialog* dialog = Open(kind);
    if (dialog == nullptr) return nullptr;
    dialog->GetDataBrowser()->SelectFirstItem();
    Click(dialog, TEquipmentDialog::kEditButton);
    return dynamic_cast<C*>(Editor());
  }
  // A missing group reads as disabled, so the test also needs the check that it becomes enabled.
  static bool GroupEnabled(LWindow* editor) {
    LPane* group = editor->FindPaneByID(C::kGuideGroup);
    return group != nullptr && group->IsEnabledSelf();
  }
};

TEST_F(CameraEditor, TheGuideChipGroupFollowsItsBoxAndKeepsItsValues) {
  TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("ST-8")));
  TCCD& camera = *TCCD::sCCDs[0];
  C* editor = Edit(6);
  ASSERT_NE(editor, nullptr);
  auto* box = dynamic_cast<LControl*>(editor->FindPaneByID(C::kGuideBox));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue(), 0);
  EXPECT_FALSE(GroupEnabled(editor));
  // The camera was made from a name alone, so this is its default offset, shown even while the
  // group is disabled.
  EXPECT_EQ(Descriptor(editor, C::kGuideOffsetPane), "9.2");
  box->SetValue(1);
  EXPECT_TRUE(GroupEnabled(editor)) << "at once, before OK";
  Type(editor, C::kGuideWidthPane, "3.1");
  // Clearing the box disables the group but leaves its texts in place, so OK still reads 3.1 from
  // the width pane while storing that there is no guide chip.
  box->SetValue(0);
  EXPECT_FALSE(GroupEnabled(editor));
  Click(editor, 900);
  EXPECT_FALSE(camera.HasGuideChip());
  EXPECT_DOUBLE_EQ(camera.GetGuideChipWidth(), 3.1) << "the typed size kept for later";

  // OK closed the first editor, so a new one is opened from the stored camera.
  editor = Edit(6);
  ASSERT_NE(editor, nullptr);
  dynamic_cast<LControl*>(editor->FindPaneByID(C::kGuideBox))->SetValue(1);
  Click(editor, 900);
  EXPECT_TRUE(camera.HasGuideChip());
}

TEST_F(CameraEditor, RotationAndPixelsAreStoredAsTheCameraKeepsThem) {
  testsupport::DecimalCommaLocale comma;
  TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("ST-8"), 13.8, 9.2));
  TCCD& camera = *TCCD::sCCDs[0];
  // The fraction is there to be lost: the pane shows 1530, and each OK writes back what the pane
  // shows, so the first pass of the loop already leaves 1530.0 in the camera.
  camera.SetPixelWidth(1530.4);
  struct Case {
    const char* typed;
    double stored;
    const char* shownNext;
  };
  // Angles are cut off at the ends and not wrapped: -90 becomes 0 and not 270, 370 becomes 360 and
  // not 10. They are typed in degrees and stored in radians, so 45.5 is kept as about 0.794.
  const Case kCases[] = {{"-90", 0.0, "0.0"}, {"370", 2.0 * M_PI, "360.0"}, {"askew", M_PI, "180.0"}, {"45.5", 45.5 * M_PI / 180.0, "45.5"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    C* editor = Edit(6);
    ASSERT_NE(editor, nullptr);
    Type(editor, C::kRotationPane, c.typed);
    Click(editor, 900);
    EXPECT_NEAR(camera.GetRotationAngle(), c.stored, 1e-12);
    // Opening again checks the way back from radians to the shown degrees; this second editor is
    // cancelled so that it stores nothing.
    editor = Edit(6);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Descriptor(editor, C::kRotationPane), c.shownNext);
    Click(editor, 901);
  }
  C* editor = Edit(6);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Descriptor(editor, C::kPixelWidthPane), "1530") << "shown rounded";
  EXPECT_EQ(Descriptor(editor, C::kWidthPane), "13.8");
  Type(editor, C::kPixelHeightPane, "1020.5");
  dynamic_cast<LControl*>(editor->FindPaneByID(C::kMonoRadio))->SetValue(1);
  Click(editor, 900);
  EXPECT_DOUBLE_EQ(camera.GetPixelHeight(), 1020.5) << "stored as typed";
  EXPECT_DOUBLE_EQ(camera.GetPixelWidth(), 1530.0) << "what the field showed";
  EXPECT_FALSE(camera.IsColour());
}

TEST_F(CameraEditor, ADigitalCamerasWindowWithoutGuideChipPanesLeavesThemAlone) {
  TDSLR::sDSLRs.push_back(std::make_unique<TDSLR>(LStr255("EOS"), 22.2, 14.8));
  TDSLR& camera = *TDSLR::sDSLRs[0];
  // A value set beforehand makes an unwanted write visible: an absent pane read as empty or zero
  // would replace the 2.0.
  camera.SetGuideChipWidth(2.0);
  C* editor = Edit(7);
  ASSERT_NE(editor, nullptr);
  // The missing box is the premise of the test; the values checked at the end mean something only
  // if this layout really lacks the pane.
  EXPECT_EQ(editor->FindPaneByID(C::kGuideBox), nullptr);
  Type(editor, C::kWidthPane, "23.5");
  Click(editor, 900);
  EXPECT_DOUBLE_EQ(camera.GetChipWidth(), 23.5);
  EXPECT_DOUBLE_EQ(camera.GetGuideChipWidth(), 2.0);
  EXPECT_FALSE(camera.HasGuideChip());
}

}  // namespace
