// The settings dialogs of the small bodies (the shipped layouts 1100, 1104, 1105 and 1111):
// each pane sets its field at once and redraws the set's scene; sliders truncate the
// magnitude offsets toward zero; the panes that follow a switch are enabled with it, after a
// change and after a refresh; a refresh changes no field; the satellites' launch switch is
// taken only from a control; and label-size text that is no size is refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/TLabelOptions.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "render/TFontFace.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/fields/TFieldServices.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

// Returns what the set writes to a stream as a byte string, so that two snapshots are equal only
// if each written field is equal. The marker goes back to the start before the read, because
// writing has moved it on.
std::string StreamBytes(TOptions& options) {
  TFastHandleStream stream(512);
  options.WriteSelf(&stream, 33);
  std::string bytes(std::size_t(stream.GetLength()), '\0');
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), stream.GetLength());
  return bytes;
}

// Gives each test one set of each kind, at factory values, and scenes that count their redraws.
// The dialogs are opened on these sets themselves, so a test can work a pane and read the field
// right after.
class SmallBodyPanels : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The dialog's face draws through the program's own drawer hooks, not this binary's
    // off-screen test panes.
    fKeptHooks = &TOpenGLDrawer::GetHooks();
    // The address of the current hooks is taken before they are replaced, since TearDown has
    // nothing else to put back.
    TOpenGLDrawer::SetHooks(nullptr);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    for (TOptions* set : std::initializer_list<TOptions*>{&fComets, &fAsteroids, &fSatellites, &fMissions})
      set->UseFactoryDefaults();
  }
  // Undoes SetUp from the end: the dialog support finishes while the situation still exists, then
  // the situation goes, then the drawer hooks return before the base fixture tears down. The field
  // services are cleared for the test that installs a local object, which must not stay registered
  // after that test.
  void TearDown() override {
    TFieldServices::Set(nullptr);
    settingsdialogs::Finish();
    fSituation.reset();
    TOpenGLDrawer::SetHooks(fKeptHooks);
    OptionsInASituationTest::TearDown();
  }
  // The set shows the dialog itself, under the ID it reports, so the tests go through the same
  // entry as the program; the open dialog is then fetched from the helpers.
  TOptionsDialog* Open(TOptions& set) {
    set.ShowSettingsDialog(fSituation.get(), set.GetSettingsDialogID());
    return settingsdialogs::OpenDialog();
  }
  // Sets the right-hand value and then broadcasts it, as letting go of the slider would.
  static void Slide(TNeoSlider* slider, double value) {
    slider->SetRightValue(value, true);
    slider->BroadcastValueMessage();
  }
  // A missing pane counts as not enabled. An expectation of true therefore also proves that the
  // pane exists, while an expectation of false does not.
  static bool Enabled(LView* dialog, PaneIDT id) {
    LPane* pane = dialog->FindPaneByID(id);
    return pane != nullptr && pane->IsEnabled();
  }

  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  TOpenGLDrawerHooks* fKeptHooks = nullptr;
  TCometOptions fComets;
  TAsteroidOptions fAsteroids;
  TSatelliteOptions fSatellites;
  TSpaceMissionOptions fMissions;
};

// Each case opens a dialog, works one pane and checks the field while the dialog is still open, so
// a field that changed only on closing would fail. The sets are not reset between cases: the
// asteroid offset, for example, goes to 150, then 0, then -120.
TEST_F(SmallBodyPanels, EachPaneSetsItsFieldAtOnceAndRedraws) {
  // Both markers are negative, so they cannot be mistaken for the control values 0 and 1 that the
  // cases use.
  enum : SInt32 { kColour = -1, kSlider = -2 };
  static const RGBColor sPicked{0x1234, 0x5678, 0x9ABC};
  struct Case {
    const char* what;
    TOptions* set;
    PaneIDT pane;
    SInt32 value;  // a control's value, or kColour (a new colour picked), or kSlider let go at `at`
    std::function<bool()> check;
    double at = 0.0;
  };
  // The slider values tell truncation from the other roundings: 150.7 must give 150 where rounding
  // to nearest gives 151, and -0.9, -120.5 and -2.9 must give 0, -120 and -2 where rounding down
  // gives -1, -121 and -3. The label limits keep their fraction, and 8.5, 12.25 and 15.5 are exact
  // in binary, so they can be compared with ==.
  const Case kCases[] = {
      {"comet limit", &fComets, TCometOptions::kLimitSwitchPane, 1, [&] { return fComets.fLabelMagnitudeLimitOn; }},
      {"comet limit", &fComets, TCometOptions::kLabelLimitPane, kSlider,
       [&] { return fComets.fLabelMagnitudeLimit == 8.5; }, 8.5},
      {"comet tails", &fComets, TCometOptions::kTailsPane, 0, [&] { return !fComets.fShowTails; }},
      {"comet tail brightness", &fComets, TCometOptions::kTailBrightnessPane, kSlider,
       [&] { return fComets.fTailBrightness == 32768; }, 32768.9},
      {"comet orbit", &fComets, TCometOptions::kOrbitColourPane, kColour, [&] { return Same(fComets.fOrbitColour, sPicked); }},
      {"comet chart orbit", &fComets, TCometOptions::kChartOrbitColourPane, kColour,
       [&] { return Same(fComets.fChartOrbitColour, sPicked); }},
      {"asteroid limit", &fAsteroids, TAsteroidOptions::kLimitSwitchPane, 1,
       [&] { return fAsteroids.fLabelMagnitudeLimitOn; }},
      {"asteroid offset", &fAsteroids, TAsteroidOptions::kMagnitudeOffsetPane, kSlider,
       [&] { return fAsteroids.fMagnitudeOffset == 150; }, 150.7},
      {"asteroid offset", &fAsteroids, TAsteroidOptions::kMagnitudeOffsetPane, kSlider,
       [&] { return fAsteroids.fMagnitudeOffset == 0; }, -0.9},
      {"asteroid offset", &fAsteroids, TAsteroidOptions::kMagnitudeOffsetPane, kSlider,
       [&] { return fAsteroids.fMagnitudeOffset == -120; }, -120.5},
      {"asteroid limit", &fAsteroids, TAsteroidOptions::kLabelLimitPane, kSlider,
       [&] { return fAsteroids.fLabelMagnitudeLimit == 12.25; }, 12.25},
      {"asteroid orbit", &fAsteroids, TAsteroidOptions::kOrbitColourPane, kColour,
       [&] { return Same(fAsteroids.fOrbitColour, sPicked); }},
      {"asteroid chart orbit", &fAsteroids, TAsteroidOptions::kChartOrbitColourPane, kColour,
       [&] { return Same(fAsteroids.fChartOrbitColour, sPicked); }},
      {"satellite limit", &fSatellites, TSatelliteOptions::kLimitSwitchPane, 1,
       [&] { return fSatellites.fLabelMagnitudeLimitOn; }},
      {"satellite launch", &fSatellites, TSatelliteOptions::kHideBeforeLaunchPane, 0,
       [&] { return !fSatellites.fHideBeforeLaunch; }},
      {"satellite offset", &fSatellites, TSatelliteOptions::kMagnitudeOffsetPane, kSlider,
       [&] { return fSatellites.fMagnitudeOffset == 99; }, 99.99},
      {"satellite limit", &fSatellites, TSatelliteOptions::kLabelLimitPane, kSlider,
       [&] { return fSatellites.fLabelMagnitudeLimit == 15.5; }, 15.5},
      {"satellite orbit", &fSatellites, TSatelliteOptions::kOrbitColourPane, kColour,
       [&] { return Same(fSatellites.fOrbitColour, sPicked); }},
      {"satellite chart orbit", &fSatellites, TSatelliteOptions::kChartOrbitColourPane, kColour,
       [&] { return Same(fSatellites.fChartOrbitColour, sPicked); }},
      {"mission offset", &fMissions, TSpaceMissionOptions::kMagnitudeOffsetPane, kSlider,
       [&] { return fMissions.fMagnitudeOffset == -2; }, -2.9},
      {"mission future", &fMissions, TSpaceMissionOptions::kMarkFuturePane, 1,
       [&] { return fMissions.fMarkFutureTrajectory; }},
      {"mission whole", &fMissions, TSpaceMissionOptions::kWholeTrajectoryPane, 0,
       [&] { return !fMissions.fShowWholeTrajectory; }},
      {"mission orbit", &fMissions, TSpaceMissionOptions::kOrbitColourPane, kColour,
       [&] { return Same(fMissions.fOrbitColour, sPicked); }},
      {"mission chart orbit", &fMissions, TSpaceMissionOptions::kChartOrbitColourPane, kColour,
       [&] { return Same(fMissions.fChartOrbitColour, sPicked); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TOptionsDialog* dialog = Open(*c.set);
    ASSERT_NE(dialog, nullptr);
    // Counted after the dialog has opened, so a redraw caused by opening cannot satisfy the check
    // below.
    const int redraws = fScenes.fRedraws;
    if (c.value == kColour) {
      auto* well = Pane<TColourSwatchControl>(dialog, c.pane);
      ASSERT_NE(well, nullptr);
      well->SetSwatchColor(sPicked);
    } else if (c.value == kSlider) {
      auto* slider = Pane<TNeoSlider>(dialog, c.pane);
      ASSERT_NE(slider, nullptr);
      Slide(slider, c.at);
    } else {
      auto* control = Pane<LControl>(dialog, c.pane);
      ASSERT_NE(control, nullptr);
      Click(control, c.value);
    }
    EXPECT_TRUE(c.check());
    EXPECT_GT(fScenes.fRedraws, redraws) << "the set's scene redraws";
    // Deleted here so that the next case starts with a dialog of its own, built from the set's
    // present fields.
    delete dialog;
  }
}

// Reaches the same state by two routes: a click on the switch, which the dialog hears of, and a
// direct write to the field, which it learns of only through a refresh.
TEST_F(SmallBodyPanels, DependentPanesFollowTheirSwitchesAfterAChangeAndAfterARefresh) {
  struct Case {
    const char* what;
    TOptions* set;
    PaneIDT box;
    PaneIDT dependent;
    std::function<void(bool)> setField;  // the switch as a document may hold it
  };
  const Case kCases[] = {
      {"comet tails", &fComets, TCometOptions::kTailsPane, TCometOptions::kTailsGroupPane,
       [&](bool on) { fComets.fShowTails = on; }},
      {"comet limit", &fComets, TCometOptions::kLimitSwitchPane, TCometOptions::kLimitGroupPane,
       [&](bool on) { fComets.fLabelMagnitudeLimitOn = on; }},
      {"asteroid limit", &fAsteroids, TAsteroidOptions::kLimitSwitchPane, TAsteroidOptions::kLimitGroupPane,
       [&](bool on) { fAsteroids.fLabelMagnitudeLimitOn = on; }},
      {"satellite limit", &fSatellites, TSatelliteOptions::kLimitSwitchPane, TSatelliteOptions::kLimitGroupPane,
       [&](bool on) { fSatellites.fLabelMagnitudeLimitOn = on; }},
      {"mission trajectory", &fMissions, TSpaceMissionOptions::kWholeTrajectoryPane, TSpaceMissionOptions::kMarkFuturePane,
       [&](bool on) { fMissions.fShowWholeTrajectory = on; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TOptionsDialog* dialog = Open(*c.set);
    ASSERT_NE(dialog, nullptr);
    auto* box = Pane<LControl>(dialog, c.box);
    ASSERT_NE(box, nullptr);
    // Off comes first, so the later expectation of an enabled pane shows a real change and not
    // just the state in which the dialog opened.
    Click(box, 0);
    EXPECT_FALSE(Enabled(dialog, c.dependent)) << "off";
    Click(box, 1);
    EXPECT_TRUE(Enabled(dialog, c.dependent)) << "on";
    // The click has left both the box and the field on. Writing the field tells the dialog
    // nothing, so only the refresh can bring the box to 0 and disable the dependent pane.
    c.setField(false);
    c.set->RefreshControlValues(dialog);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_FALSE(Enabled(dialog, c.dependent)) << "off after a refresh";
    c.setField(true);
    c.set->RefreshControlValues(dialog);
    EXPECT_TRUE(Enabled(dialog, c.dependent)) << "on after a refresh";
    delete dialog;
  }
}

// Filling the panes must not send their values back into the set. The fields are moved to chosen
// values first, such as a tail brightness of 40000 in place of the factory 65536, so that a pane
// answering with some other value would show in the bytes.
TEST_F(SmallBodyPanels, ARefreshChangesNoField) {
  fComets.fShowTails = false;
  fComets.fTailBrightness = 40000;
  fComets.fLabelMagnitudeLimitOn = true;
  fAsteroids.fMagnitudeOffset = -75;
  fAsteroids.fOrbitColour = RGBColor{1, 2, 3};
  fSatellites.fHideBeforeLaunch = false;
  fSatellites.fLabelMagnitudeLimit = 7.25;
  fMissions.fShowWholeTrajectory = false;
  fMissions.fMarkFutureTrajectory = true;
  for (TOptions* set : std::initializer_list<TOptions*>{&fComets, &fAsteroids, &fSatellites, &fMissions}) {
    SCOPED_TRACE(set->GetSettingsDialogID());
    // The snapshot and the redraw count are taken before the dialog opens, so the filling of the
    // panes on opening is covered as well as the explicit refresh.
    const std::string before = StreamBytes(*set);
    const int redraws = fScenes.fRedraws;
    TOptionsDialog* dialog = Open(*set);
    ASSERT_NE(dialog, nullptr);
    set->RefreshControlValues(dialog);
    EXPECT_EQ(StreamBytes(*set), before);
    EXPECT_EQ(fScenes.fRedraws, redraws) << "nothing came back from the panes";
    delete dialog;
  }
  // And the panes show the set.
  TOptionsDialog* dialog = Open(fComets);
  EXPECT_EQ(Pane<LControl>(dialog, TCometOptions::kTailsPane)->GetValue(), 0);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, TCometOptions::kTailBrightnessPane)->GetRightValue(), 40000.0);
  dialog = Open(fMissions);
  // The two missions fields are independent: with the whole trajectory off, the future switch is
  // disabled but still shows its stored 1. Disabling a pane must not clear its value.
  EXPECT_EQ(Pane<LControl>(dialog, TSpaceMissionOptions::kMarkFuturePane)->GetValue(), 1);
  EXPECT_FALSE(Enabled(dialog, TSpaceMissionOptions::kMarkFuturePane));
}

TEST_F(SmallBodyPanels, MessagesThatCarryNothingThePaneTakesChangeNothing) {
  TOptionsDialog* dialog = Open(fSatellites);
  ASSERT_NE(dialog, nullptr);
  // The launch switch counts only from a control; a slider message only from a slider; a
  // colour only from a colour message. Each still ends in a redraw.
  const int redraws = fScenes.fRedraws;
  // The message carries the value 0, which would switch the field off if it were taken from the
  // message, but its last argument is null, so there is no control to ask. The temporary message
  // lives until the end of the full expression, which covers the call.
  fSatellites.ListenToMessage(std::make_unique<TMessage>(TSatelliteOptions::kHideBeforeLaunchPane, 0, nullptr).get());
  EXPECT_TRUE(fSatellites.fHideBeforeLaunch);
  // The 55 would turn up in the field if the number in the message were used; the field stays at
  // its factory 0.
  fSatellites.ListenToMessage(std::make_unique<TMessage>(TSatelliteOptions::kMagnitudeOffsetPane, 55, nullptr).get());
  EXPECT_EQ(fSatellites.fMagnitudeOffset, 0);
  fSatellites.ListenToMessage(std::make_unique<TMessage>(TSatelliteOptions::kOrbitColourPane, 0, nullptr).get());
  // This is the colour the set had from its factory defaults.
  EXPECT_TRUE(Same(fSatellites.fOrbitColour, RGBColor{12288, 16384, 48059}));
  // The count is exact: three messages, three redraws, although none of them changed a field.
  EXPECT_EQ(fScenes.fRedraws, redraws + 3);
  // The missions' switches are on only for the value 1.
  fMissions.ListenToMessage(std::make_unique<TMessage>(TSpaceMissionOptions::kMarkFuturePane, 2, nullptr).get());
  EXPECT_FALSE(fMissions.fMarkFutureTrajectory);
}

TEST_F(SmallBodyPanels, LabelSizeTextThatIsNoSizeIsRefused) {
  // Stands in for the field services to count alert sounds. It is local to the test, and TearDown
  // takes it out of the global slot.
  struct CountingFieldServices : TFieldServices {
    void Beep() override { ++fBeeps; }
    int fBeeps = 0;
  } beeps;
  TFieldServices::Set(&beeps);
  TOptionsDialog* dialog = Open(fComets);
  ASSERT_NE(dialog, nullptr);
  auto* size = Pane<LEditText>(dialog, 20063);
  ASSERT_NE(size, nullptr);
  // Both the font's size and the text on show are kept, because the test checks them separately:
  // the font must never take the bad text, and the field must drop it when it is left.
  const long before = fComets.GetLabelFont()->GetFontSize();
  const std::string shown = size->GetText();
  // Making the field the target starts the editing, and selecting everything makes the typed text
  // replace the old size instead of being added to it.
  LCommander::SwitchTarget(size);
  size->SelectAll();
  size->TypeUTF8("huge");
  EXPECT_EQ(fComets.GetLabelFont()->GetFontSize(), before) << "the text changes nothing";
  // Leaving the field answers the text with the alert sound and the size as it was.
  LCommander::SwitchTarget(dialog);
  EXPECT_EQ(size->GetText(), shown);
  EXPECT_GT(beeps.fBeeps, 0);
  EXPECT_EQ(fComets.GetLabelFont()->GetFontSize(), before);
  LCommander::SwitchTarget(size);
  size->SelectAll();
  size->TypeUTF8("16");
  // A proper size is taken while the field is still the target; nothing has to leave the field
  // first.
  EXPECT_EQ(fComets.GetLabelFont()->GetFontSize(), 16);
}

}  // namespace
