// The unit dialogs open where the user last left them, also after the program was ended and
// started again: the place is kept with the preferences the program saves as it ends.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LControl.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitDialog.h"
#include "panels/toolbar/TFOVUnitDialog.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "ui/fields/TFieldServices.h"

namespace {

class UnitDialogPlace : public ApplicationTest {
 protected:
  UnitDialogPlace() : ApplicationTest("unit-dialog-place") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Ends the application as the program's end does (its destructor saves the preferences),
  // then starts a new one in the same folders.
  void Restart() {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    // A new process remembers nothing the last one held in memory.
    TFieldServices::Get().SetUnitDialogPosition(WindowPosition());
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    StartAndTakeTopScene();
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) RunEventLoopOnce(0.0);
  }

  // Chooses the time-step pop-up's entry that opens the time-unit dialog, in the top sky
  // window's toolbar; the dialog it shows, or null.
  static TTimeUnitDialog* OpenTimeUnitDialog() {
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetWindow() == nullptr) return nullptr;
    auto* control = dynamic_cast<TTimeStepControl*>(document->GetWindow()->FindPaneByID('TSte'));
    if (control == nullptr) return nullptr;
    control->DoPopup(TTimeStepControl::cmd_UnitDialog);
    return Shown<TTimeUnitDialog>();
  }

  template <class Dialog>
  static Dialog* Shown() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsVisible()) return dialog;
    return nullptr;
  }

  static Point TopLeft(LWindow* window) {
    Rect content;
    window->GetContentRect(content);
    return Point{content.top, content.left};
  }

  static void Click(LWindow* dialog, PaneIDT button) {
    auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(button));
    ASSERT_NE(control, nullptr) << "button " << button;
    control->SimulateHotSpotClick(1);
    Settle();
  }
};

TEST_F(UnitDialogPlace, AMovedDialogOpensWhereItWasLeftAfterARestart) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAndTakeTopScene(), nullptr);
  TTimeUnitDialog* dialog = OpenTimeUnitDialog();
  ASSERT_NE(dialog, nullptr);
  const Point first = TopLeft(dialog);
  const Point moved{SInt16(first.v + 37), SInt16(first.h + 53)};
  dialog->DoSetPosition(moved);
  Click(dialog, 900);  // OK
  ASSERT_EQ(Shown<TTimeUnitDialog>(), nullptr) << "OK closes";

  Restart();
  dialog = OpenTimeUnitDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TopLeft(dialog).v, moved.v);
  EXPECT_EQ(TopLeft(dialog).h, moved.h);

  // Cancel keeps the place too, and the field-of-view dialog shares it.
  const Point again{SInt16(moved.v + 11), SInt16(moved.h - 19)};
  dialog->DoSetPosition(again);
  Click(dialog, 901);
  ASSERT_EQ(Shown<TTimeUnitDialog>(), nullptr) << "Cancel closes";
  Restart();
  TFOVUnitDialog* fov = TFOVUnitDialog::Open();
  ASSERT_NE(fov, nullptr);
  EXPECT_EQ(TopLeft(fov).v, again.v);
  EXPECT_EQ(TopLeft(fov).h, again.h);
  Click(fov, 900);
}

}  // namespace
