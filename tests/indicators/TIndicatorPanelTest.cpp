// The indicator panel over a chart: its groups and rows in their order, the text rows where
// a group is empty, the editions without the advanced feature set, the check boxes that
// show and hide indicators and redraw the sky, the rebuilding when the lists change, the
// dome controller's copy for the render machines, the chart's indicators in the scene's
// value list (a document), the equipment button kept centred, and the remembered open
// state of the groups.

#include <gtest/gtest.h>

#include "IndicatorPanelFixture.h"
#include "document/TSituation.h"
#include "equipment/TTelescope.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "render/LCommander.h"
#include "render/LPane.h"
#include "scene/TScene.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TEquipmentIndicatorItem.h"
#include "indicators/TFocalPointBaseIndicatorItem.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TUserIndicatorItem.h"

using namespace indicatorpanel;
using Lines = std::vector<std::string>;

namespace {

// Checks the indicator panel through a fixture that builds a scene, a layer and a panel with
// MakeChart and reads the rows back as names. A test usually changes an indicator list directly,
// which tells nobody, and then broadcasts 4553 so that the panel rebuilds. What the panel passes
// on is collected in fSceneSide, and what goes to the render machines in fPanelServices. A second
// MakeChart points the fixture's members at the new chart, so a test that still needs the old
// layer keeps its own pointer.
const std::string kAllCharts = "User Indicators (All Charts)";
const std::string kThisChart = "User Indicators (This Chart)";

// Keeps the list's order and leaves out entries that are not user indicators, so the result can be
// shorter than the list.
std::vector<std::string> Names(const std::vector<TIndicatorBase*>& list) {
  std::vector<std::string> names;
  for (TIndicatorBase* indicator : list)
    if (auto* user = dynamic_cast<TUserIndicator*>(indicator)) names.push_back(Text(user->GetIndicatorName()));
  return names;
}

}  // namespace

TEST_F(IndicatorPanelTest, GroupsComeTelescopesFirstThenFindersBinocularsAndTheUserIndicators) {
  AddStandardEquipment();
  MakeChart();
  fHandler->GetAllChartsIndicators().push_back(NewCircle("Shared"));
  fLayer->GetUserIndicators().push_back(NewCircle("Mine"));
  fLayer->BroadcastMessage(TMessage(4553));

  EXPECT_EQ(Rows(), (Lines{"Newton", "Refractor", "Finderscopes", "Binoculars", kAllCharts, kThisChart}));
  EXPECT_EQ(Rows(TopRow("Newton")), (Lines{"Plossl 25", "ST-8", "EOS"})) << "the layer's order";
  EXPECT_EQ(Rows(TopRow("Refractor")), (Lines{"Plossl 25", "ST-8", "EOS"})) << "every device on every telescope";
  EXPECT_EQ(Rows(TopRow("Finderscopes")), (Lines{"[text]"}));
  EXPECT_EQ(Rows(TopRow("Binoculars")), (Lines{"10x50"}));
  EXPECT_EQ(Rows(TopRow(kAllCharts)), (Lines{"Shared"}));
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"Mine"}));

  // Eyepieces are kind 2, CCD cameras 6, digital cameras 7; binoculars 8.
  struct Case {
    const char* row;
    long kind;
  };
  // The device rows stand under both telescopes; whichever one FindRow returns will do, as the
  // kind belongs to the device.
  for (const Case& c : {Case{"Plossl 25", 2}, Case{"ST-8", 6}, Case{"EOS", 7}, Case{"10x50", 8}}) {
    auto* row = dynamic_cast<TEquipmentIndicatorItem*>(FindRow(c.row));
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(row->GetEquipmentKind(), c.kind) << c.row;
  }
  // Devices placed on a telescope have this row class; binoculars are equipment too, but their row
  // is of another class.
  EXPECT_NE(dynamic_cast<TFocalPointBaseIndicatorItem*>(FindRow("ST-8")), nullptr);
  EXPECT_EQ(dynamic_cast<TFocalPointBaseIndicatorItem*>(FindRow("10x50")), nullptr);

  // The panel's columns, the disclosure column and no row selection.
  for (DataBrowserPropertyID column : {'Name', 'Colo', 'Fiel', 'Rota', 'Wher', 'Type'})
    EXPECT_NE(Browser()->FindColumn(column), nullptr) << column;
  EXPECT_EQ(Browser()->GetDisclosureColumn(), DataBrowserPropertyID('Name'));
  EXPECT_FALSE(Browser()->fSelectable);
  EXPECT_TRUE(Browser()->fVariableRowHeights);
}

TEST_F(IndicatorPanelTest, WithoutTelescopesATextRowComesFirst) {
  MakeChart();
  // The text row stands at the top level in place of the telescopes, whereas an empty group keeps
  // its own row and has the text inside.
  EXPECT_EQ(Rows(), (Lines{"[text]", "Finderscopes", "Binoculars", kAllCharts, kThisChart}));
  EXPECT_EQ(Rows(TopRow("Binoculars")), (Lines{"[text]"}));
  EXPECT_EQ(Rows(TopRow(kAllCharts)), (Lines{"[text]"}));
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"[text]"}));
}

TEST_F(IndicatorPanelTest, ATelescopeWithNothingOnItShowsATextRow) {
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("Dobson"), 300.0, 4.0));
  MakeChart();
  EXPECT_EQ(Rows(), (Lines{"Dobson", "Finderscopes", "Binoculars", kAllCharts, kThisChart}));
  EXPECT_EQ(Rows(TopRow("Dobson")), (Lines{"[text]"}));
}

TEST_F(IndicatorPanelTest, EditionsWithoutTheAdvancedFeatureSetListOnlyTheUserIndicators) {
  // Set before the chart is made, because the panel fills its rows then. The equipment is added
  // all the same, so its absence from the rows comes from the edition and not from empty lists.
  fEdition.fAdvanced = false;
  AddStandardEquipment();
  MakeChart();
  EXPECT_EQ(Rows(), (Lines{kAllCharts, kThisChart}));
}

TEST_F(IndicatorPanelTest, TickingABoxShowsOrHidesTheIndicatorAndRedrawsTheSky) {
  MakeChart();
  TUserIndicator* mine = NewCircle("Mine", true);
  fLayer->GetUserIndicators().push_back(mine);
  fLayer->BroadcastMessage(TMessage(4553));
  auto* row = dynamic_cast<TIndicatorItem*>(FindRow("Mine"));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetCheckboxValue('Name'));

  // Starts at 2 so that the 0 expected below can come only from the toggle.
  LPane::sClickCount = 2;
  // Cleared after the rebuild, so the list holds just what the toggles cause: 4556 for hiding,
  // then 4555 for showing.
  fSceneSide.fMessages.clear();
  row->SetCheckboxValue('Name', false);
  EXPECT_FALSE(mine->IsShown());
  EXPECT_EQ(fSceneSide.fMessages, (std::vector<SInt32>{4556})) << "passed on by the panel";
  EXPECT_EQ(LPane::sClickCount, 0) << "the next click is no double click";

  row->SetCheckboxValue('Name', true);
  EXPECT_TRUE(mine->IsShown());
  EXPECT_EQ(fSceneSide.fMessages, (std::vector<SInt32>{4556, 4555}));
  EXPECT_TRUE(fPanelServices.fSent.empty()) << "only the dome controller sends to the render machines";
}

TEST_F(IndicatorPanelTest, AClickOnABoxInTheBrowserTogglesIt) {
  MakeChart();
  TUserIndicator* mine = NewCircle("Mine", true);
  fLayer->GetUserIndicators().push_back(mine);
  fLayer->BroadcastMessage(TMessage(4553));
  TDataBrowserItem* group = TopRow(kThisChart);
  // The row lies inside a closed group and needs it open to have a cell on screen that can be
  // clicked.
  group->SetContainerOpen(true);
  VRect cell;
  ASSERT_TRUE(Browser()->GetColumnRect(FindRow("Mine"), Browser()->FindColumn('Name'), cell));
  fSceneSide.fMessages.clear();
  // A press with no moves is a plain click; 30 pixels in from the cell's left falls on the check
  // box.
  Drag(Point{SInt16((cell.top + cell.bottom) / 2), SInt16(cell.left + 30)}, {});
  EXPECT_FALSE(mine->IsShown());
  EXPECT_EQ(fSceneSide.Count(4556), 1);
}

TEST_F(IndicatorPanelTest, TheDomeControllerSendsTheIndicatorsOnEveryChange) {
  fEdition.fDomeController = true;
  MakeChart();
  // The first copy goes out without any change to the lists. The counts below are running totals
  // that include it.
  ASSERT_EQ(fPanelServices.fSent.size(), 1u) << "once bound to its scene";
  fHandler->GetAllChartsIndicators().push_back(NewCircle("Shared"));
  fLayer->GetUserIndicators().push_back(NewCircle("Mine"));
  fLayer->BroadcastMessage(TMessage(4553));
  // Must stop the test on failure, since the next line takes the last copy sent.
  ASSERT_EQ(fPanelServices.fSent.size(), 2u);
  TValueList& sent = *fPanelServices.fSent.back();
  unsigned char carries = 0;
  EXPECT_TRUE(sent.GetBoolean(LStr255("ChartIndicators"), carries));
  EXPECT_TRUE(carries);
  SInt32 count = 0;
  EXPECT_TRUE(sent.GetInt32(LStr255("IndicatorCount"), count));
  // One indicator from each list, so the count is 1 + 1 = 2.
  EXPECT_EQ(count, 2) << "the chart's and the shared ones";

  dynamic_cast<TIndicatorItem*>(FindRow("Mine"))->SetCheckboxValue('Name', false);
  EXPECT_EQ(fPanelServices.fSent.size(), 3u);
  // Message 4557 counts as a change to the indicators and sends a fourth copy, unlike the redraw
  // message 4554 after it.
  fLayer->BroadcastMessage(TMessage(4557));
  EXPECT_EQ(fPanelServices.fSent.size(), 4u);
  fLayer->BroadcastMessage(TMessage(4554));
  EXPECT_EQ(fPanelServices.fSent.size(), 4u) << "a redraw sends nothing";
  EXPECT_EQ(fSceneSide.Count(4554), 1);
}

TEST_F(IndicatorPanelTest, TheListsChangingRebuildsTheRows) {
  MakeChart();
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"[text]"}));
  // Two indicators go in with one broadcast: the rebuild reads the whole list, so the text row
  // gives way to both rows in list order.
  fLayer->GetUserIndicators().push_back(NewCircle("One"));
  fLayer->GetUserIndicators().push_back(NewCircle("Two"));
  fLayer->BroadcastMessage(TMessage(4553));
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"One", "Two"}));
  // A message the panel does not know changes nothing.
  fLayer->BroadcastMessage(TMessage(4551 + 1000));
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"One", "Two"}));
}

TEST_F(IndicatorPanelTest, TheEquipmentButtonStaysCentredAsThePanelResizes) {
  MakeChart();
  struct Case {
    SInt16 widthChange;
    SInt32 moved;
  };
  // Half the change, truncated toward zero.
  for (const Case& c : {Case{11, 5}, Case{-11, -5}, Case{1, 0}, Case{-20, -10}}) {
    SPoint32 before, after;
    fAdd->GetFrameLocation(before);
    fPanel->ResizeFrameBy(c.widthChange, 0, false);
    fAdd->GetFrameLocation(after);
    EXPECT_EQ(after.h - before.h, c.moved) << c.widthChange;
    EXPECT_EQ(after.v, before.v);
  }
}

// The button under the list sends the application's Equipment command up the chain of
// commanders, from whichever commander is the target.
TEST_F(IndicatorPanelTest, TheEquipmentButtonOpensTheEquipmentList) {
  MakeChart();
  class Application : public LCommander {
   public:
    Application() : LCommander(nullptr) {}
    // Returning true marks the command as handled, and recording it lets the test see both that it
    // arrived and how often.
    bool ObeyCommand(CommandT command, void*) override {
      fObeyed.push_back(command);
      return true;
    }
    std::vector<CommandT> fObeyed;
  };
  Application application;
  // The target has the application as its commander and no handling of its own, so the command
  // must climb one step to be recorded.
  LCommander target(&application);
  LCommander* saved = LCommander::GetTarget();
  LCommander::ForceTargetSwitch(&target);
  fAdd->SimulateHotSpotClick(1);
  // Put back before the local commanders are destroyed, or the global target would be left
  // pointing at a dead object.
  LCommander::ForceTargetSwitch(saved);
  EXPECT_EQ(application.fObeyed, (std::vector<CommandT>{TIndicatorPanel::kEquipmentCommand}));
}

// ---------------------------------------------------------------- the scene's value list

namespace {

// One value list to read and the chart's size before and after. The count written and the number
// of indicators stored are separate fields so that they can disagree, and -1 leaves an entry out
// altogether, which is not the same as storing 0 or false.
struct ReadCase {
  const char* what;
  long version;
  int flag;        // -1: no flag
  int count;       // -1: no count
  int stored;      // indicators stored in the list
  int chartBefore;
  int chartAfter;
};

// Version 2 lists carry the chart's indicators only with the flag; a version-1 list always
// does. A stored count of 0 empties a chart that has indicators, and leaves an empty one.
constexpr ReadCase kReadCases[] = {
    {"no flag: not the panel's list", 2, -1, 1, 1, 2, 2},
    {"flag off", 2, 0, 1, 1, 2, 2},
    {"flag, one stored", 2, 1, 1, 1, 2, 1},
    {"flag, count 0, chart has some: emptied", 2, 1, 0, 0, 2, 0},
    {"flag, count 0, chart empty: nothing", 2, 1, 0, 0, 0, 0},
    {"flag, no count, chart empty: nothing", 2, 1, -1, 0, 0, 0},
    {"flag, one stored, chart empty", 2, 1, 1, 1, 0, 1},
    {"version 1 without flag carries them", 1, -1, 1, 1, 2, 1},
    // A damaged document: the count is bounded by what the list holds, and read at once.
    {"a count far beyond the entries", 2, 1, 2000000000, 1, 0, 1},
};

}  // namespace

TEST_F(IndicatorPanelTest, ReadingAValueListFollowsItsFlagAndCount) {
  MakeChart();
  for (const ReadCase& c : kReadCases) {
    // A reference to the layer's own list, so its size after the read shows what the panel did to
    // it.
    std::vector<TIndicatorBase*>& chart = fLayer->GetUserIndicators();
    // The rows still refer to the indicators deleted here until the broadcast below rebuilds them,
    // so nothing may use the browser in between.
    for (TIndicatorBase* indicator : chart) delete indicator;
    chart.clear();
    for (int i = 0; i < c.chartBefore; ++i) chart.push_back(NewCircle("Before " + std::to_string(i)));
    fLayer->BroadcastMessage(TMessage(4553));

    TValueList list(static_cast<unsigned char>(1), c.version);
    if (c.flag >= 0) list.SetBoolean(LStr255("ChartIndicators"), c.flag != 0, 0);
    for (int i = 0; i < c.stored; ++i) {
      std::unique_ptr<TUserIndicator> stored(NewCircle("Stored"));
      // Stored indicators are numbered from 1, while the loop runs from 0. The object itself goes
      // at the end of each pass, before the list is read.
      stored->WriteToValueList(&list, i + 1);
    }
    if (c.count >= 0) list.SetInt32(LStr255("IndicatorCount"), c.count, 0);
    fPanel->ReadFromValueList(&list);
    EXPECT_EQ(int(chart.size()), c.chartAfter) << c.what;
    // The size alone cannot tell a replaced list from a shortened one: with two before and one
    // after, the survivor could be "Before 0". The name settles it, and the row's name shows that
    // the panel rebuilt as well.
    if (c.chartAfter == 1 && c.stored == 1) {
      EXPECT_EQ(Names(chart), (std::vector<std::string>{"Stored"})) << c.what;
      EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"Stored"})) << c.what << ": the rows follow";
    }
  }
}

TEST_F(IndicatorPanelTest, TheChartsIndicatorsTravelWithTheScenesValueList) {
  MakeChart();
  TUserIndicator* one = NewCircle("Near M31");
  // One indicator fixed in the sky and one hidden, so the list has more than default circles to
  // carry.
  one->SetCentredInView(false);
  one->SetSkyPosition(TCartesian(0.77, 0.07, 0.63), kJ2000Coordinates);
  fLayer->GetUserIndicators().push_back(one);
  fLayer->GetUserIndicators().push_back(NewCircle("Centre", false));
  // Shared by all charts; had the scene's list carried it too, it would turn up in the new chart's
  // list or twice in the shared one.
  fHandler->GetAllChartsIndicators().push_back(NewCircle("Shared"));

  // Saved as a document saves its scene, read into a new chart as opening it does.
  TValueList saved(static_cast<unsigned char>(1), 2L);
  fScene->WriteToValueList(&saved);
  // Kept to prove that the next chart has a layer of its own; otherwise the names read back could
  // simply be the old ones.
  TTelradLayer* first = fLayer;
  MakeChart();
  ASSERT_NE(fLayer, first);
  // The new chart starts with none, so the names found after the read must have come from the
  // saved list.
  EXPECT_TRUE(fLayer->GetUserIndicators().empty());
  fScene->ReadFromValueList(&saved);
  EXPECT_EQ(Names(fLayer->GetUserIndicators()), (std::vector<std::string>{"Near M31", "Centre"}));
  EXPECT_FALSE(fLayer->GetUserIndicators()[1]->IsShown());
  EXPECT_EQ(Names(fHandler->GetAllChartsIndicators()), (std::vector<std::string>{"Shared"}))
      << "the shared ones stay in the indicator file";
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"Near M31", "Centre"}));
}

TEST_F(IndicatorPanelTest, AGroupsOpenStateIsRememberedForAllCharts) {
  MakeChart();
  TDataBrowserItem* group = TopRow(kThisChart);
  // Closed at first, so the open state found later is due to the call below.
  EXPECT_FALSE(group->IsExpanded());
  group->SetContainerOpen(true);
  unsigned char open = 0;
  // The key is a fixed prefix followed by the group's title, which is why groups of the same name
  // share one state across charts.
  ASSERT_TRUE(fPreferences.GetBoolean(LStr255("IndicatorGroupOpen_User Indicators (This Chart)"), open));
  EXPECT_TRUE(open);
  EXPECT_TRUE(fPreferences.fAllowNewEntries) << "reading a group's state leaves the list taking new names";

  // Another chart's panel opens the group of the same name as it was left; a preferences
  // list that refuses new names keeps refusing them.
  fPreferences.fAllowNewEntries = false;
  MakeChart();
  EXPECT_TRUE(TopRow(kThisChart)->IsExpanded());
  EXPECT_FALSE(TopRow(kAllCharts)->IsExpanded()) << "never opened";
  EXPECT_FALSE(fPreferences.fAllowNewEntries);
  // The entry exists already, so closing the group can still change its value while new names are
  // refused.
  TopRow(kThisChart)->SetContainerOpen(false);
  ASSERT_TRUE(fPreferences.GetBoolean(LStr255("IndicatorGroupOpen_User Indicators (This Chart)"), open));
  EXPECT_FALSE(open);
}
