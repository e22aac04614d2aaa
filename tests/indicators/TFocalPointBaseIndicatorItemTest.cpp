// The eyepiece and camera rows: the rotation slider's value under the pointer (its span
// widening with the pointer's distance above or below the cell), a drag in a camera's
// rotation cell turning the camera, and with it that camera's frame in every chart,
// releasing without moving leaving the angle alone, a click in an eyepiece's rotation cell
// doing nothing, and the accessory cell's text and menu.

#include <gtest/gtest.h>

#include <cmath>

#include "IndicatorPanelFixture.h"
#include "equipment/TBarlow.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFocalReducer.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "framework/PopUpMenus.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TTelradLayer.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TFocalPointBaseIndicatorItem.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"
#include "render/LWindow.h"

using namespace indicatorpanel;

namespace {

struct SliderCase {
  const char* what;
  SInt16 h, v;
  double value;
};

// A cell from 100 to 200 across and 40 to 60 down.
constexpr SliderCase kSliderCases[] = {
    {"left edge", 40, 100, 0.0},
    {"middle", 50, 150, 0.5},
    {"a quarter", 45, 125, 0.25},
    {"left of the cell", 50, 20, 0.0},
    {"right of the cell", 50, 260, 1.0},
    // 50 pixels above the cell: the span is 50 to 250.
    {"50 above, at the cell's left", -10, 100, 0.25},
    {"50 above, at the cell's middle", -10, 150, 0.5},
    {"50 above, at 75", -10, 75, 0.125},
    {"50 above, at 40: left of the span", -10, 40, 0.0},
    // 100 below: the span is 0 to 300.
    {"100 below, at 225", 160, 225, 0.75},
};

}  // namespace

TEST(FocalPointRowSlider, TheSpanWidensWithThePointersDistanceFromTheCell) {
  const FRect cell(40, 100, 60, 200);
  for (const SliderCase& c : kSliderCases)
    EXPECT_DOUBLE_EQ(TFocalPointBaseIndicatorItem::SliderValue(cell, Point{c.h, c.v}), c.value) << c.what;
}

namespace {

class FocalPointRows : public IndicatorPanelTest {
 protected:
  void SetUp() override {
    IndicatorPanelTest::SetUp();
    AddStandardEquipment();
    MakeChart();
    TopRow("Newton")->SetContainerOpen(true);
  }
  TFocalPointBaseIndicatorItem* Row(const char* name) {
    return dynamic_cast<TFocalPointBaseIndicatorItem*>(FindRow(name));
  }
  FRect Cell(TDataBrowserItem* row, DataBrowserPropertyID column) {
    VRect cell;
    EXPECT_TRUE(Browser()->GetColumnRect(row, Browser()->FindColumn(column), cell));
    return FRect(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
  }
  static Point At(const FRect& cell, float fraction, float down = 0.0f) {
    return Point{SInt16((cell.top + cell.bottom) / 2 + down), SInt16(cell.left + fraction * (cell.right - cell.left))};
  }
};

}  // namespace

TEST_F(FocalPointRows, DraggingTheRotationSliderTurnsTheCamera) {
  TFocalPointBaseIndicatorItem* row = Row("ST-8");
  ASSERT_NE(row, nullptr);
  const FRect cell = Cell(row, 'Rota');
  fCCD->SetRotationAngle(0.5);

  // Pressed and let go without moving: the angle stays as it was, wherever the press was.
  Drag(At(cell, 0.9f), {});
  EXPECT_DOUBLE_EQ(fCCD->GetRotationAngle(), 0.5);

  // Dragged to a quarter of the cell, then 30 pixels below it at its middle.
  Drag(At(cell, 0.9f), {At(cell, 0.25f)});
  EXPECT_NEAR(fCCD->GetRotationAngle(), 0.25 * 2.0 * M_PI, 2.0 * M_PI / (cell.right - cell.left)) << "to a pixel";
  const float below = (cell.bottom - cell.top) / 2 + 30.0f;
  Drag(At(cell, 0.5f), {At(cell, 0.25f), At(cell, 0.5f, below)});
  EXPECT_NEAR(fCCD->GetRotationAngle(), M_PI, 1e-9) << "the middle of the widened span is still a half turn";
}

TEST_F(FocalPointRows, TurningACameraTurnsItsFrameInEveryChart) {
  TTelradLayer* firstLayer = fLayer;
  TIndicatorPanel* firstPanel = fPanel;
  MakeChart();
  ASSERT_NE(fLayer, firstLayer);
  // Turned from the first chart's panel.
  fPanel = firstPanel;
  const FRect cell = Cell(Row("ST-8"), 'Rota');
  Drag(At(cell, 0.1f), {At(cell, 0.75f)});
  const double turned = fCCD->GetRotationAngle();
  EXPECT_NEAR(turned, 1.5 * M_PI, 0.1);
  for (TTelradLayer* layer : {firstLayer, fLayer}) {
    int frames = 0;
    for (TIndicatorBase* indicator : layer->GetEquipmentIndicators())
      if (auto* camera = dynamic_cast<TCCDIndicator*>(indicator); camera != nullptr && camera->GetCamera() == fCCD) {
        ++frames;
        double width = 0, height = 0, angle = -1;
        SInt16 kind = 0;
        LStr255 name, second;
        unsigned char shown = 0;
        camera->GetDetails(kind, name, width, height, angle, second, shown);
        EXPECT_DOUBLE_EQ(angle, turned) << "the frame drawn and handed to plug-ins";
      }
    EXPECT_EQ(frames, 2) << "one on each telescope";
  }
}

TEST_F(FocalPointRows, AnEyepieceHasNoRotationToTurn) {
  TFocalPointBaseIndicatorItem* row = Row("Plossl 25");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetCamera(), nullptr);
  const FRect cell = Cell(row, 'Rota');
  const double ccd = fCCD->GetRotationAngle(), dslr = fDSLR->GetRotationAngle();
  fSceneSide.fMessages.clear();
  Drag(At(cell, 0.2f), {At(cell, 0.8f)});
  EXPECT_DOUBLE_EQ(fCCD->GetRotationAngle(), ccd);
  EXPECT_DOUBLE_EQ(fDSLR->GetRotationAngle(), dslr);
  EXPECT_TRUE(fSceneSide.fMessages.empty());
}

TEST_F(FocalPointRows, TheAccessoryCellNamesTheLensAndChangesIt) {
  TBarlow* barlow = fEyepiece->AddBarlow(std::make_unique<TBarlow>(LStr255("Barlow"), 2.0));
  TFocalReducer* reducer = fEyepiece->AddFocalReducer(std::make_unique<TFocalReducer>(LStr255("f/6.3"), 0.63));
  TFocalPointBaseIndicatorItem* row = Row("Plossl 25");
  EXPECT_EQ(Text(row->GetAccessoryText()), "None");
  fEyepiece->SetFocalReducer(reducer);
  EXPECT_EQ(Text(row->GetAccessoryText()), "f/6.3");
  fEyepiece->SetBarlow(barlow);
  EXPECT_EQ(Text(row->GetAccessoryText()), "Barlow");

  // A click in the cell pops the menu up at the cell's top-left, 4 pixels down; the user
  // chooses the reducer (item 8 of the menu: none, -, heading, lens, add, -, heading,
  // reducer).
  Point shownAt{0, 0};
  UPopUpMenus::SetScriptedAnswer([&shownAt](LMenu* menu, Point where, SInt16) {
    shownAt = where;
    return (SInt32(menu->GetMenuID()) << 16) | 8;
  });
  const FRect cell = Cell(row, 'Wher');
  Drag(At(cell, 0.5f), {});
  UPopUpMenus::SetScriptedAnswer(nullptr);
  EXPECT_EQ(fEyepiece->GetFocalReducer(), reducer);
  EXPECT_EQ(fEyepiece->GetBarlow(), nullptr);
  Point expected{SInt16(cell.top + 4), SInt16(cell.left)};
  Browser()->LocalToPortPoint(expected);
  Browser()->PortToGlobalPoint(expected);
  EXPECT_EQ(shownAt.v, expected.v);
  EXPECT_EQ(shownAt.h, expected.h);
}

// The colour swatch and a double-click open the equipment dialog on the row's kind with the
// row's item in its editor.
TEST_F(FocalPointRows, EquipmentActionsOpenTheDialogOnTheRowsKind) {
  URegistrarEquipmentDialogs::RegisterClasses();
  struct Action {
    const char* row;
    bool swatch;
    long kind;
  };
  const Action kActions[] = {{"EOS", true, 7}, {"ST-8", false, 6}, {"Plossl 25", false, 2}};
  for (const Action& a : kActions) {
    SCOPED_TRACE(a.row);
    if (a.swatch)
      Drag(At(Cell(Row(a.row), 'Colo'), 0.5f), {});
    else
      Row(a.row)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
    TEquipmentDialog* dialog = TEquipmentDialog::sSingleInstance;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetKind(), a.kind);
    TEditGenericEquipmentDialog* editor = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<TEditGenericEquipmentDialog*>(window)) editor = found;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Text(editor->GetItem()->GetName()), a.row);
    EXPECT_FALSE(editor->IsNew());
    delete editor;
  }
  delete TEquipmentDialog::sSingleInstance;
}
