// The main toolbar of the program's first sky window: along the top of the window, over the
// content that holds the side panels and the sky; the date and time display, the step, the
// flow buttons, the tool pane, location, gaze and field of view, the time buttons and the
// status, each inside the toolbar, scene-bound ones bound to the window's scene, none lying
// over another or over the sky. The toolbar command slides it out, the sky growing into its
// place, and back. The kiosk edition's third row holds the view's buttons, each doing its
// part when clicked. The dome controllers' toolbars hold their own time and the render
// machine's in wells of their own, and a fourth row of what the render machine reports.

#include <gtest/gtest.h>

#include <vector>

#include "ApplicationTest.h"
#include "app/Editions.h"
#include "framework/LControl.h"
#include "framework/UControlAppearance.h"
#include "location/TLocation.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TSpaceShipLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "plugins/THUDPlugin.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "document/TSituation.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"

namespace {

class MainToolbarStartUp : public ApplicationTest {
 protected:
  MainToolbarStartUp() : ApplicationTest("main-toolbar") {}
  // Starts the kiosk edition; its first document's main toolbar, or none.
  TCVToolbarView* StartKiosksToolbar() {
    TProduct::SetProduct(MakeEditionProfile('i').release());
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr) return nullptr;
    return dynamic_cast<TCVToolbarView*>(document->GetScene()->GetWindow()->FindPaneByID('TolB'));
  }
};

struct Box {
  SInt32 left, top, right, bottom;
};

Box PortBox(LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  const SPoint32 at = pane->GetPortLocation();
  return {at.h, at.v, at.h + size.width, at.v + size.height};
}

bool Apart(const Box& a, const Box& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

TEST_F(MainToolbarStartUp, TheToolbarHoldsItsPanesSideBySideBoundToTheSkyAboveIt) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* toolbar = dynamic_cast<TCVToolbarView*>(window->FindPaneByID('TolB'));
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->GetScene(), scene);
  EXPECT_NE(toolbar->GetTimeStatus(), nullptr);

  const PaneIDT kPanes[] = {'EdTi', 'TSte', 'sbac', 'Back', 'Stop', 'Forw', 'spla', 'Hand', 'EleS',
                            'gazD', 'fovD', 'LogP', 'noww', 'snrs', 'noon', 'snst', 'midn', 'Stat'};
  const Box area = PortBox(toolbar);
  const Box sky = PortBox(scene);
  EXPECT_GE(sky.top, area.bottom) << "the sky lies under the toolbar";
  std::vector<std::pair<PaneIDT, Box>> boxes;
  for (PaneIDT id : kPanes) {
    LPane* pane = toolbar->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << "pane " << id;
    EXPECT_TRUE(pane->IsVisible()) << "pane " << id;
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) {
      EXPECT_EQ(bound->GetScene(), scene) << "pane " << id;
    }
    const Box b = PortBox(pane);
    EXPECT_TRUE(b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom)
        << "pane " << id << " lies inside the toolbar";
    for (const auto& [other, o] : boxes) EXPECT_TRUE(Apart(b, o)) << "panes " << id << " and " << other << " overlap";
    boxes.emplace_back(id, b);
  }
  // The time status shows each of its texts whole ("Yesterday afternoon" the widest), drawn
  // centred in the interface font with a margin each side.
  {
    SDimension16 status;
    toolbar->FindPaneByID('Stat')->GetFrameSize(status);
    UControlAppearance::SetTextStyle(true);
    const double midnight = 2461222.5;  // a civil midnight; "now" is noon of that day
    for (double day : {-1.0, 0.0, 1.0})
      for (double part : {0.25, 0.6, 0.9}) {
        LStr255 text;
        UTimeFormatting::Julian2RelativeDate(midnight + day + part, midnight + 0.5, text, true, false);
        ASSERT_GT(text.Length(), 0);
        EXPECT_LE(gGDI.StringWidth(text) + 8, status.width) << std::string(text.TextPtr(), text.TextPtr() + text.Length());
      }
  }

  // The toolbar command: out, the sky taking its height; in again, all as it was.
  const SInt32 height = area.bottom - area.top;
  ASSERT_TRUE(window->ObeyCommand(4490, nullptr));
  EXPECT_FALSE(toolbar->IsVisible());
  EXPECT_EQ(PortBox(scene).top, sky.top - height);
  EXPECT_EQ(PortBox(scene).bottom, sky.bottom);
  ASSERT_TRUE(window->ObeyCommand(4490, nullptr));
  EXPECT_TRUE(toolbar->IsVisible());
  EXPECT_EQ(PortBox(scene).top, sky.top);
  EXPECT_EQ(PortBox(toolbar).top, area.top);
}

TEST_F(MainToolbarStartUp, TheKiosksThirdRowHoldsTheViewsButtons) {
  if (!StartedUp()) return;
  TCVToolbarView* toolbar = StartKiosksToolbar();
  ASSERT_NE(toolbar, nullptr);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TScene* scene = document->GetScene();
  const Box area = PortBox(toolbar);
  std::vector<std::pair<PaneIDT, Box>> boxes;
  for (PaneIDT id : {PaneIDT('Info'), PaneIDT('Cnst'), PaneIDT('LocG'), PaneIDT('Eclp'), PaneIDT('RemA'),
                     PaneIDT('home'), PaneIDT('nrth'), PaneIDT('soth'), PaneIDT('east'), PaneIDT('west'),
                     PaneIDT('zeni'), PaneIDT('SFOV'), PaneIDT('stlc'), PaneIDT('Spac')}) {
    LPane* pane = toolbar->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << "pane " << id;
    const Box b = PortBox(pane);
    EXPECT_TRUE(b.left >= area.left && b.right <= area.right && b.bottom <= area.bottom) << "pane " << id;
    for (const auto& [other, o] : boxes) EXPECT_TRUE(Apart(b, o)) << "panes " << id << " and " << other << " overlap";
    boxes.emplace_back(id, b);
  }

  // The kiosk's midnight button, the themed 'Midn', takes the sky to the next local midnight.
  auto* midnight = dynamic_cast<LControl*>(toolbar->FindPaneByID('Midn'));
  ASSERT_NE(midnight, nullptr);
  TSituation* situation = document->GetSituation();
  TLocation* place = situation->GetLocation();
  ASSERT_NE(place, nullptr);
  OstrelDateTimeRec civil;
  civil.year = 2024;
  civil.month = 1;
  civil.day = 31;
  civil.hour = 23;
  civil.minute = 30;
  situation->GetTime()->SetJulianDate(place->Civil2Julian(civil));
  midnight->SimulateHotSpotClick(1);
  OstrelDateTimeRec after;
  place->GetCivilDate(after);
  EXPECT_EQ(after.month, 2);
  EXPECT_EQ(after.day, 1);
  EXPECT_EQ(after.hour, 0);
  EXPECT_EQ(after.minute, 0);

  // The location button opens the location dialog of the window's situation.
  auto* location = dynamic_cast<LControl*>(toolbar->FindPaneByID('stlc'));
  ASSERT_NE(location, nullptr);
  location->SimulateHotSpotClick(1);
  TLocationDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* d = dynamic_cast<TLocationDialog*>(window)) dialog = d;
  ASSERT_NE(dialog, nullptr) << "the location dialog opens";
  delete dialog;

  // The standard field: zoomed in far first, the button turns the field back toward the
  // preferences' field.
  TProjector* projector = scene->GetProjector();
  const double standard = fApp->GetPreferences().standardFieldOfView;
  scene->SetFieldOfView(standard / 20.0, standard / 30.0);
  double before = 0.0, height = 0.0;
  projector->GetFieldOfView(before, height, false);
  auto* field = dynamic_cast<LControl*>(toolbar->FindPaneByID('SFOV'));
  ASSERT_NE(field, nullptr);
  field->SimulateHotSpotClick(1);
  // The field turns over some frames of the running program.
  double now = before;
  for (int i = 0; i < 400 && now <= before; ++i) {
    RunEventLoopOnce(0.01);
    scene->SpendTime(EventRecord{});
    projector->GetFieldOfView(now, height, false);
  }
  EXPECT_GT(now, before) << "widening toward the standard field";
  EXPECT_LE(now, standard * 1.0001);

  // The spaceship button takes the window's situation into spaceship mode and out again,
  // the button showing the mode; while the ship flies a small Moon is not drawn larger, and
  // on landing the enlargement is as it was.
  auto* spaceship = dynamic_cast<LControl*>(toolbar->FindPaneByID('Spac'));
  ASSERT_NE(spaceship, nullptr);
  TPlanetLH* planets = TPlanetLH::sSingleInstance;
  ASSERT_NE(planets, nullptr);
  for (bool enlarged : {true, false}) {
    SCOPED_TRACE(enlarged ? "Moon enlarged" : "Moon not enlarged");
    planets->fEnlargeMoon = enlarged;
    ASSERT_EQ(dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()), nullptr);
    spaceship->SimulateHotSpotClick(1);
    EXPECT_TRUE(situation->IsSpaceShipMode());
    EXPECT_NE(dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()), nullptr);
    EXPECT_EQ(spaceship->GetValue(), 1);
    EXPECT_FALSE(planets->fEnlargeMoon);
    spaceship->SimulateHotSpotClick(1);
    EXPECT_FALSE(situation->IsSpaceShipMode());
    EXPECT_EQ(dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()), nullptr);
    EXPECT_EQ(spaceship->GetValue(), 0);
    EXPECT_EQ(planets->fEnlargeMoon, enlarged);
  }
}

// The kiosk's heads-up switch shows the heads-up display's state: at start, after a click, and
// after the state changed elsewhere and another switch of the row was used.
TEST_F(MainToolbarStartUp, TheKiosksHeadsUpSwitchShowsWhetherTheHeadsUpDisplayIsOn) {
  if (!StartedUp()) return;
  TCVToolbarView* toolbar = StartKiosksToolbar();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(gMouseInfo, nullptr);
  auto* info = dynamic_cast<LControl*>(toolbar->FindPaneByID('Info'));
  auto* figures = dynamic_cast<LControl*>(toolbar->FindPaneByID('Cnst'));
  ASSERT_NE(info, nullptr);
  ASSERT_NE(figures, nullptr);
  bool& shown = gMouseInfo->prefs.showHUD;
  const bool atStart = shown;
  EXPECT_EQ(info->GetValue(), atStart ? 1 : 0);
  info->SimulateHotSpotClick(1);
  EXPECT_EQ(shown, !atStart);
  EXPECT_EQ(info->GetValue(), shown ? 1 : 0);
  info->SimulateHotSpotClick(1);
  EXPECT_EQ(shown, atStart);
  EXPECT_EQ(info->GetValue(), shown ? 1 : 0);
  // Changed behind the button's back, then the row brought up to date (clearing the guides
  // does that) shows the new state.
  shown = !atStart;
  auto* clear = dynamic_cast<LControl*>(toolbar->FindPaneByID('RemA'));
  ASSERT_NE(clear, nullptr);
  clear->SimulateHotSpotClick(1);
  EXPECT_EQ(info->GetValue(), shown ? 1 : 0);
  EXPECT_EQ(figures->GetValue(), 0);
  shown = atStart;
}

// The dome controllers: every pane of the four rows inside the toolbar and apart from the
// others, the panes of this machine's time well bound to the scene and those of the render
// machine's to none; the location button opens the location dialog.
class DomeControllerToolbar : public MainToolbarStartUp, public ::testing::WithParamInterface<char> {};

TEST_P(DomeControllerToolbar, HoldsBothTimeWellsAndTheReportedRowApartAndOpensTheLocationDialog) {
  if (!StartedUp()) return;
  TProduct::SetProduct(MakeEditionProfile(GetParam()).release());
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  auto* toolbar = dynamic_cast<TCVToolbarView*>(scene->GetWindow()->FindPaneByID('TolB'));
  ASSERT_NE(toolbar, nullptr);
  const Box area = PortBox(toolbar);
  EXPECT_GE(PortBox(scene).top, area.bottom) << "the sky lies under the toolbar";

  // Which scene a pane of a well is bound to; the other rows' are not looked at here.
  enum Binding { kOther, kThisScene, kNoScene };
  struct Pane {
    PaneIDT id;
    Binding binding;
  };
  const Pane kPanes[] = {
      {'EdTi', kThisScene}, {'TSte', kThisScene}, {'sbac', kThisScene}, {'Back', kThisScene}, {'Stop', kThisScene},
      {'Forw', kThisScene}, {'spla', kThisScene}, {'slFO', kOther},     {'EleS', kOther},     {'gazD', kOther},
      {'fovD', kOther},     {'Stat', kOther},     {'Exec', kOther},     {'LivE', kOther},     {'LocB', kOther},
      {'RmTi', kNoScene},   {'BakD', kNoScene},   {'StpD', kNoScene},   {'FrwD', kNoScene},   {'LocS', kOther},
      {'gazS', kOther},     {'fovS', kOther},     {'sTaL', kOther},
  };
  std::vector<std::pair<PaneIDT, Box>> boxes;
  for (const Pane& p : kPanes) {
    LPane* pane = toolbar->FindPaneByID(p.id);
    ASSERT_NE(pane, nullptr) << "pane " << p.id;
    // The render machine's date shows once it has reported one.
    EXPECT_EQ(pane->IsVisible(), p.id != 'RmTi') << "pane " << p.id;
    if (p.binding != kOther) {
      auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane);
      ASSERT_NE(bound, nullptr) << "pane " << p.id;
      EXPECT_EQ(bound->GetScene(), p.binding == kThisScene ? scene : nullptr) << "pane " << p.id;
    }
    const Box b = PortBox(pane);
    EXPECT_TRUE(b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom)
        << "pane " << p.id << " lies inside the toolbar";
    for (const auto& [other, o] : boxes) EXPECT_TRUE(Apart(b, o)) << "panes " << p.id << " and " << other << " overlap";
    boxes.emplace_back(p.id, b);
  }
  // Each well holds its own time.
  for (const auto& [well, inside] : {std::pair{PaneIDT('Wel2'), PaneIDT('EdTi')}, std::pair{PaneIDT('Well'), PaneIDT('RmTi')}}) {
    auto* view = dynamic_cast<LView*>(toolbar->FindPaneByID(well));
    ASSERT_NE(view, nullptr) << "well " << well;
    EXPECT_NE(view->FindPaneByID(inside), nullptr) << "well " << well;
  }

  auto* location = dynamic_cast<LControl*>(toolbar->FindPaneByID('LocB'));
  ASSERT_NE(location, nullptr);
  location->SimulateHotSpotClick(1);
  TLocationDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* d = dynamic_cast<TLocationDialog*>(window)) dialog = d;
  ASSERT_NE(dialog, nullptr) << "the location dialog opens";
  delete dialog;
}

INSTANTIATE_TEST_SUITE_P(Driftmark, DomeControllerToolbar, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, DomeControllerToolbar, ::testing::Values('g'));

}  // namespace
