// The preference pages at work: every control shows its key from the dialog's working list
// and applies a change at once as a change list of the keys it touches (read by this
// application for the client dialog, sent to the render machine for the server dialog),
// with their conversions; the night-viewing key on every list; the panes that follow a
// switch; the buttons; the star-image popup and the azimuth label.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>
#include <tuple>

#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/UReanimator.h"
#include "render/TOpenGLDrawer.h"
#include "foundation/files/LFile.h"
#include "document/UOptions.h"
#include "layers/solar_system/TPlanetColours.h"
#include "render/LCommander.h"
#include "platform/Resources.h"
#include "render/UDrawingUtils.h"
#include "tests/panels/preferences/PrefPanelFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "ui/controls/THelpButton.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace prefpaneltest {
namespace {

// Reads a pane's descriptor, a Pascal string whose first byte is the length, into a std::string
// that can be compared with literals.
std::string Text(LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// ---------------------------------------------------------------------------------------
// Each row: a control set as the user sets it, the key and the text that reaches the
// application, and what the control shows when the page is made again from that value.

enum class How { kSet, kType, kSlide, kTurn };
// One case of the table below: which control to operate and how, the key and text that must come
// out, and what a page made again from that text must show.
struct Row {
  ResIDT page;
  PaneIDT pane;
  How how;
  // The control value, knob position or dial angle in radians, depending on how; rows that type
  // text leave it 0.
  double in;
  // Used when the row types into a field, and compared again after the page is remade if shown is
  // kTyped.
  const char* typed;
  // The string list and item that name the preference key.
  SInt16 list, index;
  const char* stored;  // exact text; for doubles the number (18 decimals checked apart)
  bool isDouble;
  double shown;        // control value, knob, or angle after re-creating; NaN: the typed text
};

// Marks rows whose field holds words and not a number. NaN compares unequal even to itself, so it
// has to be recognised with std::isnan.
constexpr double kTyped = NAN;

// Most rows cover a conversion. 'ZoSt' stores hundredths, so 40 becomes 0.4; 'PaSp' drops the
// fraction, so 7.9 becomes 7; 'Undo' raises a typed 1 to 2 but keeps 5; 'Azim' turns radians into
// degrees, pi/2 into 90; pane 20545 multiplies by 65538, so 0.5 becomes 32769. 'Dist' is a choice
// whose item 2 means Yes and item 1 No. 'FrRa' is a whole number kept as a double, so 24.4 is
// stored as 24 with 18 decimals.
const Row kRows[] = {
    {4100, 'Save', How::kSet, 1, "", 10070, 45, "Yes", false, 1},
    {4100, 'Save', How::kSet, 0, "", 10070, 45, "No", false, 0},
    {4101, 'FiPa', How::kSet, 0, "", 10070, 35, "Yes", false, 0},  // inverted
    {4101, 'AniP', How::kSet, 1, "", 10070, 71, "No", false, 1},   // inverted
    {4102, 'RAFo', How::kSet, 3, "", 10070, 22, "3", false, 3},
    {4100, 'Dist', How::kSet, 2, "", 10070, 65, "Yes", false, 2},
    {4100, 'Dist', How::kSet, 1, "", 10070, 65, "No", false, 1},
    {4100, 'Undo', How::kType, 0, "1", 10070, 53, "2", false, 2},
    {4100, 'Undo', How::kType, 0, "5", 10070, 53, "5", false, 5},
    {4100, 'Real', How::kType, 0, "30", 10070, 52, "30", true, 30},
    {4101, 'ZoSt', How::kSlide, 40, "", 10070, 50, "0.4", true, 40},
    {4101, 'PaSp', How::kSlide, 7.9, "", 10070, 49, "7", false, 7},
    {4101, 'AnSp', How::kSlide, 250.6, "", 10070, 51, "250", false, 250},
    {4101, 'AltD', How::kSlide, 30.5, "", 10070, 39, "30.5", true, 30.5},
    {4101, 'Azim', How::kTurn, M_PI / 2, "", 10070, 4, "90", true, M_PI / 2},
    {4104, 20545, How::kSlide, 0.5, "", 10105, 17, "32769", false, 32769 / 65538.0},
    {4104, 'Halo', How::kSet, 2, "", 10122, 32, "2", false, 2},
    {4104, 'maSa', How::kType, 0, "12", 10122, 21, "12", false, 12},
    {4104, 'PlSt', How::kSlide, 120.7, "", 10122, 33, "120", false, 120},
    {4106, 'moHe', How::kType, 0, "480", 10108, 61, "480", false, 480},
    {4107, 'Freq', How::kType, 0, "14", 10108, 40, "14", false, 14},
    {4107, 'StID', How::kType, 0, "orion-7", 10108, 150, "orion-7", false, kTyped},
    {4109, 'SHst', How::kType, 0, "dome.local", 10108, 73, "dome.local", false, kTyped},
    {4109, 'SPrt', How::kType, 0, "4012", 10108, 74, "4012", false, 4012},
    {4109, 'xFad', How::kSlide, 2.5, "", 10108, 75, "2.5", true, 2.5},
    {4109, 'rotL', How::kSet, 1, "", 10108, 92, "No", false, 1},
    {4105, 'SaLv', How::kSet, 3, "", 10108, 169, "3", false, 3},
    {4105, 'VSyn', How::kSet, 1, "", 10108, 188, "1", false, 1},
    {4105, 'VSyn', How::kSet, 0, "", 10108, 188, "0", false, 0},
    {4105, 'FrRa', How::kSlide, 24.4, "", 10108, 49, "24", true, 24},
    {4105, 'NtMD', How::kSlide, 0.25, "", 10108, 196, "0.25", true, 0.25},
    {4106, 'QTvO', How::kSet, 2, "", 10108, 96, "2", false, 2},
    {4100, 'Nvis', How::kSet, 1, "", 10108, 112, "Yes", false, 1},
};

// Adds the two helpers that let one loop drive every row whatever the class of its control.
class PrefPanelRows : public PrefPanelTest {
 protected:
  // Picks the fixture helper that imitates the user's action. For a control the input is cut to a
  // whole number; typed rows pass their text and ignore the number.
  void Use(const Row& r) {
    switch (r.how) {
      case How::kSet: Set(r.pane, SInt32(r.in)); break;
      case How::kType: Type(r.pane, r.typed); break;
      case How::kSlide: Slide(r.pane, r.in); break;
      case How::kTurn: Turn(r.pane, r.in); break;
    }
  }
  // Reads back what a pane shows as a number. The classes with a getter of their own are tried
  // first and everything else falls through to the pane's plain value. The pane must exist, since
  // the last line uses it untested.
  double Shown(PaneIDT id) {
    LPane* pane = fPage->FindPaneByID(id);
    if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) return slider->GetRightValue();
    if (auto* dial = dynamic_cast<TCircularSlider*>(pane)) return dial->GetAngle();
    if (auto* field = dynamic_cast<LEditText*>(pane)) return field->GetValue();
    return pane->GetValue();
  }
};

// Runs each row there and back: operate the control, check the text that reached the application,
// rebuild the page from the application's record and check the display. The record is not emptied
// between rows, so later pages open with the values stored by earlier ones.
TEST_F(PrefPanelRows, EachControlStoresItsKeyAtOnceAndShowsItAgain) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("pane " + std::to_string(r.pane) + " on page " + std::to_string(r.page) + " storing " + r.stored);
    // Cleared before the page is opened, so the count of one below also proves that opening a page
    // applies nothing by itself.
    fServices.fReads.clear();
    ASSERT_NE(OpenPage(r.page), nullptr);
    Use(r);
    ASSERT_EQ(fServices.fReads.size(), 1u) << "one change, one list read at once";
    // Doubles are compared as numbers, because decimal text need not repeat the literal in the
    // table; their form is then checked by counting the digits after the point. For
    // "0.400000000000000000" that is 20 - 1 - 1 = 18.
    if (r.isDouble) {
      const std::string text = Stored(r.list, r.index);
      EXPECT_NEAR(std::strtod(text.c_str(), nullptr), std::strtod(r.stored, nullptr), 1e-12);
      const auto point = text.find('.');
      // Without a point the subtraction below would work on npos and give a meaningless count.
      ASSERT_NE(point, std::string::npos) << text;
      EXPECT_EQ(text.size() - point - 1, 18u) << "18 decimals: " << text;
    } else {
      EXPECT_EQ(Stored(r.list, r.index), r.stored);
    }
    // The page made again from what the application now holds.
    fWorking.DeleteAllEntries();
    // The working list is emptied and refilled from the record alone, so the second page cannot
    // show something left over from the first setup.
    for (const auto& [name, value] : fServices.fRecord) fWorking.Set(LStr255(name.c_str()), value, 0);
    ASSERT_NE(OpenPage(r.page), nullptr);
    if (std::isnan(r.shown))
      EXPECT_EQ(Text(fPage->FindPaneByID(r.pane)), r.typed);
    else
      EXPECT_NEAR(Shown(r.pane), r.shown, 1e-9);
  }
}

TEST_F(PrefPanelRows, ColourWellsStoreTheirColourAndShowItAgain) {
  // The 'Colo' well stores its colour only while the plug-in manager is present.
  fServices.fPluginManager = true;
  // The first tuple is spelled out because it fixes the element types; the braced one after it is
  // converted to them.
  for (auto [page, pane, index] : {std::tuple{4102, PaneIDT('SCol'), SInt16(26)}, {4108, 'Colo', 23}}) {
    const SInt16 list = pane == 'SCol' ? 10070 : 10108;
    ASSERT_NE(OpenPage(ResIDT(page)), nullptr);
    Paint(pane, RGBColor{1000, 20000, 65535});
    // The three 16-bit channels are stored as decimal text, separated by a comma and a space.
    EXPECT_EQ(Stored(list, index), "1000, 20000, 65535");
    // A colour other than the painted one, so the remade page must have taken it from the working
    // list.
    RGBColor shown{300, 400, 500};
    fWorking.SetRGB(list, index, &shown, 0);
    ASSERT_NE(OpenPage(ResIDT(page)), nullptr);
    const RGBColor c = Pane<TColourSwatchControl>(pane)->GetSwatchColor();
    EXPECT_EQ(c.red, 300);
    EXPECT_EQ(c.blue, 500);
  }
}

// A slider with two knobs writes two neighbouring keys, the left knob under the lower index: 72
// and 73 for 'MiMa', 98 and 99 for 'Tilt'. The second half puts new values in the working list and
// checks that each knob takes its own.
TEST_F(PrefPanelRows, TwoKnobSlidersStoreBothKnobs) {
  ASSERT_NE(OpenPage(4103), nullptr);
  SlideBoth('MiMa', 0.5, 7.0);
  EXPECT_NEAR(StoredDouble(10070, 72), 0.5, 1e-12);
  EXPECT_NEAR(StoredDouble(10070, 73), 7.0, 1e-12);
  ASSERT_NE(OpenPage(4106), nullptr);
  SlideBoth('Tilt', -20.0, 45.0);
  EXPECT_NEAR(StoredDouble(10108, 98), -20.0, 1e-12);
  EXPECT_NEAR(StoredDouble(10108, 99), 45.0, 1e-12);
  fWorking.SetDouble(10108, 98, -30.0, 1, 18, 0);
  fWorking.SetDouble(10108, 99, 60.0, 1, 18, 0);
  ASSERT_NE(OpenPage(4106), nullptr);
  EXPECT_EQ(Pane<TNeoSlider>('Tilt')->GetLeftValue(), -30.0);
  EXPECT_EQ(Pane<TNeoSlider>('Tilt')->GetRightValue(), 60.0);
}

// One switch writes three keys here, so each index is checked; a change that stored only one of
// them would otherwise go unnoticed.
TEST_F(PrefPanelRows, TheOrbitMarksSwitchStoresAllThreeMarks) {
  ASSERT_NE(OpenPage(4124), nullptr);
  Set(TPrefPanel::kMarkOrbitPointsSwitch, 1);
  for (SInt16 index : {14, 15, 16}) EXPECT_EQ(Stored(10105, index), "Yes") << index;
}

// The elevation rate's knob moves with the square root of the rate (M the slider's maximum).
TEST_F(PrefPanelRows, ElevationRateShownAsRootAndStoredWithItsLoweringRate) {
  fWorking.SetDouble(10070, 42, 1.0, 1, 18, 0);
  ASSERT_NE(OpenPage(4101), nullptr);
  auto* slider = Pane<TNeoSlider>('ElSt');
  // The maximum is read from the slider, so the test holds if the layout changes the range. With a
  // maximum of 100, a rate of 1.0 would put the knob at sqrt(100 * 100) = 100.
  const double m = slider->GetMaxValueDouble();
  EXPECT_NEAR(slider->GetRightValue(), std::sqrt(100.0 * m), 1e-9);
  // Sending the shown position back must square it to the same rate of 1.0, with half of that,
  // 0.5, stored as the lowering rate under index 43.
  Slide('ElSt', slider->GetRightValue());  // a drag that does not move the knob
  EXPECT_NEAR(StoredDouble(10070, 42), 1.0, 1e-12);
  EXPECT_NEAR(StoredDouble(10070, 43), 0.5, 1e-12);
}

// Checks that the page limits the value itself and does not lean on the slider's range: 1.7 must
// be stored as 1 and -0.5 as 0.
TEST_F(PrefPanelRows, BlendSlidersNeverStoreOutsideZeroToOne) {
  for (auto [page, pane, index] : {std::tuple{4103, PaneIDT('Blen'), SInt16(75)}, {4104, 'PlBl', 115}}) {
    ASSERT_NE(OpenPage(ResIDT(page)), nullptr);
    // Lifts the slider's own upper limit; otherwise the slider could stop the knob at its maximum
    // and hide whether the page limits anything.
    Pane<TNeoSlider>(pane)->fUnbounded = true;
    Slide(pane, 1.7);
    EXPECT_NEAR(StoredDouble(10070, index), 1.0, 1e-12);
    // The minimum is lowered for the same reason, so that -0.5 can reach the page.
    Pane<TNeoSlider>(pane)->SetMinValueDouble(-1.0);
    Slide(pane, -0.5);
    EXPECT_NEAR(StoredDouble(10070, index), 0.0, 1e-12);
  }
}

// Covers stored values that controls cannot show as they are: 12.7 appears as 12, 0.25 as 25
// hundredths, 65538 as a full slider of 1.0, and a swap interval of 2 as a switch that is simply
// on.
TEST_F(PrefPanelRows, ConversionsShownAtCreation) {
  fWorking.SetDouble(10070, 52, 12.7, 1, 18, 0);
  fWorking.SetDouble(10070, 50, 0.25, 1, 18, 0);
  fWorking.SetInt32(10105, 17, 65538, 0);
  fWorking.SetInt32(10108, 188, 2, 0);
  ASSERT_NE(OpenPage(4100), nullptr);
  EXPECT_EQ(Pane<LEditText>('Real')->GetText(), "12");
  ASSERT_NE(OpenPage(4101), nullptr);
  EXPECT_EQ(Pane<TNeoSlider>('ZoSt')->GetRightValue(), 25.0);
  ASSERT_NE(OpenPage(4104), nullptr);
  EXPECT_EQ(Pane<TNeoSlider>(20545)->GetRightValue(), 1.0);
  ASSERT_NE(OpenPage(4105), nullptr);
  EXPECT_EQ(Pane<LControl>('VSyn')->GetValue(), 1);
  // The multisample choice has items 1 to 3, so a stored 0 is shown as 1 and a 7 as 3, while 2
  // passes unchanged.
  for (auto [key, shown] : {std::pair{0, 1}, {7, 3}, {2, 2}}) {
    fWorking.SetInt32(10108, 169, key, 0);
    ASSERT_NE(OpenPage(4105), nullptr);
    EXPECT_EQ(Pane<LControl>('SaLv')->GetValue(), shown) << key;
  }
}

TEST_F(PrefPanelRows, SwapIntervalSwitchAlsoSetsTheApplicationsCopyAtOnce) {
  ASSERT_NE(OpenPage(4105), nullptr);
  fServices.fReads.clear();
  Set('VSyn', 1);
  // Looks in the application's own record, not in the list that was sent, to show that the value
  // has arrived by the time the switch returns.
  EXPECT_EQ(fServices.fRecord[Key(10108, 188)], "1");
}

// ---------------------------------------------------------------------------------------
// Night viewing and the change list

TEST_F(PrefPanelTest, EveryChangeListCarriesNightViewingAndAButtonsListOnlyThat) {
  // 'ClMo' is a button without a key, so its list shows what each change carries anyway: the
  // single night-viewing key, taken from the application's present state. 'DaSh' then shows that a
  // switch with a key carries it too.
  ASSERT_NE(OpenPage(4105), nullptr);
  // Set after the page was made, so the Yes below comes from the application's state at the time
  // of the change.
  fServices.fNightViewing = true;
  Set('ClMo', 0);
  ASSERT_EQ(fServices.fReads.size(), 1u);
  EXPECT_EQ(LastRead().size(), 1u);
  EXPECT_EQ(Stored(10108, 112), "Yes");
  EXPECT_EQ(fServices.fModelRemovals, 1);
  EXPECT_FALSE(fServices.fReadMarks.back()) << "the list's recording mark is cleared before reading";
  Set('DaSh', 1);
  EXPECT_EQ(Stored(10108, 112), "Yes");
  EXPECT_TRUE(fServices.fNightViewing);
}

// The switch must override the state that each list carries. After it is turned off, a change to
// 'Save' must carry the new No and not bring night viewing back.
TEST_F(PrefPanelTest, NightViewingSwitchTurnsItOffAndOn) {
  fServices.fNightViewing = true;
  fWorking.SetBoolean(10108, 112, 1, 0);
  ASSERT_NE(OpenPage(4100), nullptr);
  Set('Nvis', 0);
  EXPECT_EQ(Stored(10108, 112), "No");
  EXPECT_FALSE(fServices.fNightViewing);
  Set('Save', 1);
  EXPECT_FALSE(fServices.fNightViewing);
  Set('Nvis', 1);
  EXPECT_TRUE(fServices.fNightViewing);
}

TEST_F(PrefPanelTest, LiveSwitchWithTheOptionKeyStoresContinuousTracking) {
  ASSERT_NE(OpenPage(4100), nullptr);
  // The key reader is a function pointer shared by the whole program, so the old one is kept and
  // put back at the end.
  auto* old = TModiferKeys::sReadModifiers;
  TModiferKeys::sReadModifiers = [] { return UInt16(0x0800); };
  // This reading starts the interval anew; the 40 ms pause outlasts the 20 ms between readings, so
  // the switch below sees the replaced function and not an older state.
  IsOptionKeyDown();  // the keys are read at most fifty times a second
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  Set('Live', 1);
  TModiferKeys::sReadModifiers = [] { return UInt16(0); };
  // Waits again so that the second change is made with the option key seen as released.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_EQ(Stored(10070, 34), "Yes");
  // One switch serves two keys, index 34 with the option key and 47 without it. The list must hold
  // only the key that was meant, in both directions.
  EXPECT_EQ(Stored(10070, 47), "(missing)");
  Set('Live', 0);
  EXPECT_EQ(Stored(10070, 47), "No");
  EXPECT_EQ(Stored(10070, 34), "(missing)");
  TModiferKeys::sReadModifiers = old;
}

// ---------------------------------------------------------------------------------------
// The two dialogs

TEST_F(PrefPanelTest, ServerDialogSendsTheChangeToTheRenderMachineAndLeavesThisOneAlone) {
  // The address comes from this application's record, not from the working list that the dialog
  // edits.
  fServices.fRecord[Key(10108, 73)] = "render-1.dome";
  fWorking.SetBoolean(10070, 45, 0, 0);
  // The second argument opens the page in the server dialog; the tests that leave it out use the
  // client dialog.
  ASSERT_NE(OpenPage(4100, true), nullptr);
  EXPECT_EQ(Pane<LControl>('Save')->GetValue(), 0);
  Set('Save', 1);
  // The change belongs to the other machine, so nothing may be read here.
  EXPECT_TRUE(fServices.fReads.empty());
  ASSERT_EQ(fServices.fSent.size(), 1u);
  const auto& sent = fServices.fSent[0];
  EXPECT_EQ(sent.host, "render-1.dome");
  EXPECT_EQ(sent.port, 4012);
  EXPECT_EQ(sent.replyPort, 4013) << "the render machine answers on the controller's port";
  EXPECT_EQ(sent.header.at(Key(10193, 6)), Key(10194, 1));
  EXPECT_EQ(sent.prefs.at(Key(10070, 45)), "Yes");
  // The night-viewing key travels with lists sent to the render machine as well.
  EXPECT_EQ(sent.prefs.at(Key(10108, 112)), "No");
}

// An exception to the rule that the server dialog leaves this application alone: the altitude
// value must be read here and also sent, once each.
TEST_F(PrefPanelTest, FisheyeAndGeocentreAreReadHereAtOnceAlsoWhenSentToTheRenderMachine) {
  ASSERT_NE(OpenPage(4109, true), nullptr);
  Slide('AltF', 0.75);
  ASSERT_EQ(fServices.fReads.size(), 1u);
  EXPECT_NEAR(StoredDouble(10108, 117), 0.75, 1e-12);
  ASSERT_EQ(fServices.fSent.size(), 1u);
  EXPECT_EQ(fServices.fSent[0].prefs.count(Key(10108, 117)), 1u);
}

// Puts the page straight into a plain window, so it finds no preferences dialog. It must then
// neither fill its controls nor listen to them, although the working list holds a value for
// 'Save'.
TEST_F(PrefPanelTest, APageOutsideAPreferencesWindowIsLeftAsLaidOut) {
  fWorking.SetBoolean(10070, 45, 1, 0);
  auto* window = new LWindow(static_cast<GLContext*>(nullptr));
  auto* page = dynamic_cast<TPrefPanel*>(UReanimator::CreateView(4100, window, window));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPrefDialog(), nullptr);
  auto* save = dynamic_cast<LControl*>(page->FindPaneByID('Save'));
  EXPECT_EQ(save->GetValue(), 0);
  EXPECT_FALSE(save->HasListener(page));
  delete window;
}

// The page applies a change by asking whether its dialog is the client or the server one.
TEST_F(PrefPanelTest, ADialogOfNeitherKindAppliesNothing) {
  ASSERT_NE(OpenPage(4100), nullptr);
  // Cleared after the page was made, so its dialog still exists but matches neither role; the
  // change must be dropped, neither read nor sent.
  TPreferenceDialog::sClientInstance = nullptr;
  Set('Save', 1);
  EXPECT_TRUE(fServices.fReads.empty());
  EXPECT_TRUE(fServices.fSent.empty());
}

// ---------------------------------------------------------------------------------------
// Dependent panes

TEST_F(PrefPanelTest, SwitchesEnableTheirPanesAtCreationAndOnChange) {
  // Starts with the animation switch off, so the first checks test the state set at creation and
  // the ones after Set test the handler.
  fWorking.SetBoolean(10070, 66, 0, 0);
  ASSERT_NE(OpenPage(4101), nullptr);
  EXPECT_FALSE(fPage->FindPaneByID('AniD')->IsEnabled());
  EXPECT_FALSE(fPage->FindPaneByID('GoSp')->IsEnabled());
  Set('Anim', 1);
  EXPECT_TRUE(fPage->FindPaneByID('AniD')->IsEnabled());

  fWorking.SetBoolean(10108, 156, 1, 0);
  fWorking.SetBoolean(10108, 195, 1, 0);
  // This key is off while the other two are on, so one page shows an enabled and a disabled group
  // side by side.
  fWorking.SetBoolean(10108, 192, 0, 0);
  ASSERT_NE(OpenPage(4105), nullptr);
  EXPECT_TRUE(fPage->FindPaneByID('CLGp')->IsEnabledSelf());
  EXPECT_FALSE(fPage->FindPaneByID('PlGp')->IsEnabled());
  Set('PlSh', 1);
  EXPECT_TRUE(fPage->FindPaneByID('PlGp')->IsEnabled());
  Set('PolY', 0);
  EXPECT_FALSE(fPage->FindPaneByID('FaSt')->IsEnabled());
  // The count runs from the start of the test, so it also shows that the animation switch on page
  // 4101 causes no refresh.
  EXPECT_EQ(fServices.fRefreshes, 2) << "both switches invalidate the sky views";
}

TEST_F(PrefPanelTest, MultisampleLevelFollowsItsSwitch) {
  fWorking.SetBoolean(10108, 168, 0, 0);
  ASSERT_NE(OpenPage(4105), nullptr);
  EXPECT_FALSE(fPage->FindPaneByID('SaLv')->IsEnabled());
  // Must be set before the switch is turned on, as the handler would otherwise ask about a restart
  // in the middle of the test.
  TOpenGLDrawer::sMultisampleBuffer = true;  // no restart question
  Set('MuSa', 1);
  EXPECT_TRUE(fPage->FindPaneByID('SaLv')->IsEnabled());
  EXPECT_EQ(Stored(10108, 168), "Yes");
}

// The key is on from the start, so the group being disabled in the first half can only come from
// the edition. The page is then opened again, because the edition is looked at when a page is
// made.
TEST_F(PrefPanelTest, FrameRateGroupOnlyInDriftmark) {
  fWorking.SetBoolean(10108, 47, 1, 0);
  ASSERT_NE(OpenPage(4105), nullptr);
  for (PaneIDT id : {'FrGp', 'FrRq', 'FrTx'}) EXPECT_FALSE(fPage->FindPaneByID(id)->IsEnabled()) << id;
  fEdition->fChar = 'd';
  ASSERT_NE(OpenPage(4105), nullptr);
  EXPECT_TRUE(fPage->FindPaneByID('FrGp')->IsEnabled());
  // The record starts with the old value, so the entry seen below shows whether the change was
  // read before or after the views recomputed.
  fServices.fRecord[Key(10108, 47)] = "Yes";
  Set('FrRq', 0);
  EXPECT_FALSE(fPage->FindPaneByID('FrGp')->IsEnabled());
  ASSERT_EQ(fServices.fFrameRateSwitchSeen.size(), 1u);
  // The order matters: the new switch has to be in the record first, or the views would work out
  // their frame rate from the old one.
  EXPECT_EQ(fServices.fFrameRateSwitchSeen[0], "No") << "the views recompute with the new switch";
  EXPECT_EQ(Stored(10108, 47), "No");
}

// Hidden does not mean unheard: the switch is still connected to the page, unlike the
// batch-drawing switch in the next test.
TEST_F(PrefPanelTest, AllSkyImageSwitchShownOnlyWhereTheEditionHasIt) {
  fWorking.SetBoolean(10108, 156, 1, 0);
  ASSERT_NE(OpenPage(4105), nullptr);
  EXPECT_FALSE(fPage->FindPaneByID('AISh')->IsVisible());
  EXPECT_TRUE(Pane<LControl>('AISh')->HasListener(fPage));
  Set('Shad', 0);
  EXPECT_FALSE(fPage->FindPaneByID('ShGp')->IsEnabled());
}

TEST_F(PrefPanelTest, BatchStarDrawingSwitchIsAlwaysHiddenAndDisabled) {
  // The key is on, so a value of 0 shows that the pane is not filled, and the missing listener
  // that it cannot change anything either.
  fWorking.SetBoolean(10108, 179, 1, 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  auto* pane = Pane<LControl>('SdHe');
  EXPECT_FALSE(pane->IsVisible());
  EXPECT_FALSE(pane->IsEnabled());
  EXPECT_EQ(pane->GetValue(), 0);
  EXPECT_FALSE(pane->HasListener(fPage));
}

// The two panes differ without their plug-in parts. 'BEdi' is disabled and shows off although its
// key is on, yet stays connected; painting the 'Colo' well stores nothing under its key.
TEST_F(PrefPanelTest, EnclosureSwitchesNeedThePlugInAndThePlugInColourItsManager) {
  fServices.fEnclosurePlugin = false;
  fServices.fPluginManager = false;
  fWorking.SetBoolean(10108, 21, 1, 0);
  ASSERT_NE(OpenPage(4108), nullptr);
  auto* editing = Pane<LControl>('BEdi');
  EXPECT_FALSE(editing->IsEnabled());
  EXPECT_EQ(editing->GetValue(), 0);
  EXPECT_TRUE(editing->HasListener(fPage));
  Paint('Colo', RGBColor{1, 2, 3});
  EXPECT_EQ(Stored(10108, 23), "(missing)");
}

// The controller's fields are filled from the render machine's keys 73 and 74, but the port typed
// there is stored under a key of its own, 77.
TEST_F(PrefPanelTest, ControllerFieldsTakeTheRenderMachinesHostAndPort) {
  fWorking.Set(10108, 73, LStr255("render-2"), 0);
  fWorking.SetInt32(10108, 74, 4100, 0);
  ASSERT_NE(OpenPage(4109), nullptr);
  EXPECT_EQ(Pane<LEditText>('CHst')->GetText(), "render-2");
  EXPECT_EQ(Pane<LEditText>('CPrt')->GetText(), "4100");
  Type('CPrt', "5001");
  EXPECT_EQ(Stored(10108, 77), "5001");
  Type('CHst', "x");
  // The one entry left is the night-viewing key that goes with each list.
  EXPECT_EQ(LastRead().size(), 1u) << "the controller's host is read, not stored";
}

// The switch is inverted: a stored No shows as 1, and turning the switch to 0 stores Yes. In
// Driftlet it is hidden and not listened to.
TEST_F(PrefPanelTest, SidePanelSwitchShowsTheApplicationsValueInvertedAndIsHiddenInDriftlet) {
  fServices.fRecord[Key(10108, 102)] = "No";
  ASSERT_NE(OpenPage(4100), nullptr);
  fServices.fRecord[Key(10108, 102)] = "No";
  EXPECT_EQ(Pane<LControl>('SiPW')->GetValue(), 1);
  Set('SiPW', 0);
  EXPECT_EQ(fServices.fRecord[Key(10108, 102)], "Yes");
  fEdition->fDriftlet = true;
  ASSERT_NE(OpenPage(4100), nullptr);
  EXPECT_FALSE(fPage->FindPaneByID('SiPW')->IsVisible());
  EXPECT_FALSE(Pane<LControl>('SiPW')->HasListener(fPage));
}

TEST_F(PrefPanelTest, KeyboardTargetIsTheRealTimeField) {
  ASSERT_NE(OpenPage(4100), nullptr);
  // Compares the objects themselves, so the keyboard must go to this very field and not merely to
  // one of the same kind.
  EXPECT_EQ(LCommander::GetTarget(), Pane<LEditText>('Real'));
}

// ---------------------------------------------------------------------------------------
// Brightness sliders and their defaults

TEST_F(PrefPanelTest, DomeEditionsEndTheRangeSlidersAtTen) {
  // Set before the page is opened, because the slider's range is fixed while the page is made.
  fEdition->fDome = true;
  fWorking.SetDouble(10070, 72, 1.0, 1, 18, 0);
  // Beyond the dome limit on purpose: the right knob must stop at 10, while the left one, within
  // the range, keeps its 1.
  fWorking.SetDouble(10070, 73, 12.0, 1, 18, 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  auto* slider = Pane<TNeoSlider>('MiMa');
  EXPECT_EQ(slider->GetMaxValueDouble(), 10.0);
  EXPECT_EQ(slider->GetRightValue(), 10.0);
  EXPECT_EQ(slider->GetLeftValue(), 1.0);
}

TEST_F(PrefPanelTest, RestoringStarDefaultsSetsTheSlidersAndStoresTheFactoryValues) {
  // Values other than the factory ones, so the knobs have to move for the checks below to pass.
  fWorking.SetDouble(10070, 72, 2.0, 1, 18, 0);
  fWorking.SetDouble(10070, 73, 4.0, 1, 18, 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  Set('DefR', 0);
  EXPECT_EQ(Pane<TNeoSlider>('MiMa')->GetLeftValue(), 0.1);
  EXPECT_EQ(Pane<TNeoSlider>('MiMa')->GetRightValue(), 9.0);
  EXPECT_EQ(Pane<TNeoSlider>('Rang')->GetRightValue(), 16.0);
  EXPECT_EQ(Pane<TNeoSlider>('Blen')->GetRightValue(), 0.8);
  EXPECT_EQ(Pane<TNeoSlider>('StCo')->GetRightValue(), 0.5);
  EXPECT_EQ(Stored(10070, 56), "No");
  EXPECT_NEAR(StoredDouble(10070, 74), 16.0, 1e-12);
  // The button sets several sliders, but the views are redrawn once for all of them and not once
  // per slider.
  EXPECT_EQ(fServices.fRedraws, 1);
}

TEST_F(PrefPanelTest, RestoringPlanetDefaultsUsesThePlanetColoursFactoryValues) {
  // The page reads the factory values through a global pointer, which is aimed at a local object
  // for the length of this test.
  TPlanetColours colours;
  TPlanetColours* old = gPlanetColours;
  gPlanetColours = &colours;
  ASSERT_NE(OpenPage(4104), nullptr);
  Set('DefP', 0);
  // Put back right after use and before the checks; the local object ends with the test and must
  // not stay reachable.
  gPlanetColours = old;
  for (SInt16 index : {112, 113, 114, 115, 116, 118}) EXPECT_NE(Stored(10070, index), "(missing)") << index;
  // Compared with what was stored and not with literals, so the test holds if the factory values
  // are changed; it demands that knobs and keys agree.
  EXPECT_EQ(Pane<TNeoSlider>('PlMM')->GetLeftValue(), StoredDouble(10070, 112));
  EXPECT_EQ(Pane<TNeoSlider>('PlMM')->GetRightValue(), StoredDouble(10070, 113));
  EXPECT_EQ(Pane<TNeoSlider>('SnSc')->GetRightValue(), StoredDouble(10070, 118));
}

TEST_F(PrefPanelTest, ContrastSliderRedrawsTheViewsOnlyWhileDragged) {
  ASSERT_NE(OpenPage(4103), nullptr);
  Slide('StCo', 0.3);
  // Moving the knob outside a drag only marks the views for drawing; drawing them at once is kept
  // for the drag itself.
  EXPECT_EQ(fServices.fRefreshes, 1);
  EXPECT_EQ(fServices.fRedraws, 0);
  EXPECT_NEAR(StoredDouble(10070, 60), 0.3, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Buttons

TEST_F(PrefPanelTest, ButtonsCommandTheApplicationAndOpenOnlyWebAddresses) {
  ASSERT_NE(OpenPage(4106), nullptr);
  Set('Movi', 0);
  ASSERT_NE(OpenPage(4107), nullptr);
  // This button is made to send its message directly, with no value set; the two commands must
  // then arrive in the order in which the buttons were used.
  Pane<LControl>('Noww')->BroadcastValueMessage();
  EXPECT_EQ(fServices.fCommands, (std::vector<SInt32>{6125, 8054}));
  Set('StIf', 0);
  Set('GtID', 0);
  ASSERT_EQ(fServices.fURLs.size(), 2u);
  // A search limited to position 0 succeeds only if the address begins with the prefix; one that
  // merely contains it further on would fail.
  for (const std::string& url : fServices.fURLs) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

// An address of another kind in the string list (a file, a program) is never opened.
TEST_F(PrefPanelTest, AButtonsAddressThatIsNoWebPageIsNotOpened) {
  namespace fs = std::filesystem;
  testsupport::ScratchFolder folder("prefpanel-resources");
  const fs::path source = fs::path(testsupport::SourceFolder()) / "resources";
  // Changing the resources folder replaces all resources at once, so everything that building a
  // page reads has to be copied along.
  for (const char* sub : {"layouts", "menus", "strings"}) fs::copy(source / sub, folder.MakeFolder(sub));
  std::string list;
  // Only item 17 is a file address and the other 23 are web addresses, so an empty list of opened
  // addresses shows both that the button took item 17 and that it was refused.
  for (int item = 1; item <= 24; ++item) list += item == 17 ? "file:///etc/passwd\n" : "https://corvantis.example/\n";
  folder.Write("strings/10031.txt", list);
  SetResourcesFolder(folder.String());
  ASSERT_NE(OpenPage(4105), nullptr);
  Set('MoGL', 0);
  EXPECT_TRUE(fServices.fURLs.empty());
  EXPECT_EQ(LastRead().size(), 1u) << "the button's list still goes to the application";
  // The page is closed while its own resources folder is still set, and the shared setting is put
  // back afterwards.
  ClosePage();
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");
}

TEST_F(PrefPanelTest, ThemeControlsChangeTheThemeAndRefreshTheWindows) {
  ASSERT_NE(OpenPage(4108), nullptr);
  Set('OvrT', 1);
  EXPECT_TRUE(fServices.OverrideBackground());
  Paint('BgCr', RGBColor{10, 20, 30});
  RGBColor c{0, 0, 0};
  fServices.GetThemeColour(TPreferencesDialogServices::kOverrideBackground, c);
  EXPECT_EQ(c.green, 20);
  // One refresh for the switch and one for the colour.
  EXPECT_EQ(fServices.fWindowRefreshes, 2);
  EXPECT_EQ(LastRead().size(), 1u) << "the theme keeps no key";
}

TEST_F(PrefPanelTest, InternetHelpSwitchSetsTheHelpButtons) {
  // The flag is shared by all help buttons, so it is set to a known state first and cleared again
  // at the end.
  THelpButton::sUseInternetHelp = false;
  ASSERT_NE(OpenPage(4100), nullptr);
  Set('InHe', 1);
  EXPECT_TRUE(THelpButton::sUseInternetHelp);
  THelpButton::sUseInternetHelp = false;
}

// ---------------------------------------------------------------------------------------
// Azimuth label

TEST_F(PrefPanelTest, AzimuthLabelNamesTheOppositeCompassDirectionAndFollowsTheDial) {
  fServices.fRecord[Key(10070, 4)] = "90.000000000000000000";
  fWorking.SetDouble(10070, 4, 90.0, 1, 18, 0);
  ASSERT_NE(OpenPage(4101), nullptr);
  fServices.fRecord[Key(10070, 4)] = "90.000000000000000000";
  LStr255 expected;
  // A stored azimuth of 90 degrees is expected to be labelled as 270.
  UStrings::AzimuthToCompassDirection(270.0 * M_PI / 180.0, expected, 1);
  EXPECT_EQ(Text(fPage->FindPaneByID('AziV')), ToStdString(expected));
  // The second step turns the dial to pi without opening the page again, so the label must be
  // rewritten by the dial's own message; the expected direction is then that of 180 degrees.
  Turn('Azim', M_PI);
  UStrings::AzimuthToCompassDirection(M_PI, expected, 1);
  EXPECT_EQ(Text(fPage->FindPaneByID('AziV')), ToStdString(expected));
}

// ---------------------------------------------------------------------------------------
// Star-image popup

class StarImagePopup : public PrefPanelTest {
 protected:
  // Points the program's data folder at an empty scratch folder, so that the popup lists what the
  // test puts there and not the real star images.
  void SetUp() override {
    PrefPanelTest::SetUp();
    fOldData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
  }
  // The base class cleans up first, while the scratch folder is still in place; only then is the
  // real data folder restored.
  void TearDown() override {
    PrefPanelTest::TearDown();
    UOptions::sDataFolder = fOldData;
  }
  // Returns the text of a popup item. Items count from 1, as does the popup's value.
  std::string Item(SInt32 item) {
    Str255 text;
    Pane<LPopupButton>('StIm')->GetMenuItemText(SInt16(item), text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  testsupport::ScratchFolder fData{"prefpanel-data"};
  LFile fOldData;
};

TEST_F(StarImagePopup, ListsTheSubFoldersAndSelectsThePreference) {
  // The folder's name comes from a string list, so the test asks for it in the same way and does
  // not spell it out.
  const std::string stars = Key(5001, 17);
  fData.MakeFolder(stars + "/Aster");
  fData.MakeFolder(stars + "/Blaze");
  // A plain file beside the two folders; the count of 2 below shows that it is left out.
  fData.Write(stars + "/notes.txt", "not a folder");
  fWorking.Set(10108, 72, LStr255("Blaze"), 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  auto* popup = Pane<LPopupButton>('StIm');
  EXPECT_EQ(popup->CountMenuItems(), 2);
  // The selection is checked by its text, because the order in which the folders are listed is not
  // assumed.
  EXPECT_EQ(Item(popup->GetValue()), "Blaze");
  EXPECT_TRUE(popup->HasListener(fPage));
  // Picks whichever item is not selected, 2 if it is 1 and otherwise 1, so the value really
  // changes and a message is sent.
  const SInt32 other = popup->GetValue() == 1 ? 2 : 1;
  popup->SetValue(other);
  EXPECT_EQ(Stored(10108, 72), "Aster");
  EXPECT_EQ(fServices.fRedraws, 1);

  // A preference naming a folder that no longer exists falls back to the first item.
  fWorking.Set(10108, 72, LStr255("Gone"), 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  EXPECT_EQ(Pane<LPopupButton>('StIm')->GetValue(), 1);
}

// Tells two cases apart: with an empty folder the popup stays and is listened to, and without the
// folder it is hidden and ignored.
TEST_F(StarImagePopup, AnEmptyFolderListensAndAMissingOneHidesThePopup) {
  fData.MakeFolder(Key(5001, 17));
  ASSERT_NE(OpenPage(4103), nullptr);
  EXPECT_EQ(Pane<LPopupButton>('StIm')->CountMenuItems(), 0);
  EXPECT_TRUE(Pane<LPopupButton>('StIm')->HasListener(fPage));
  std::filesystem::remove_all(fData / Key(5001, 17));
  ASSERT_NE(OpenPage(4103), nullptr);
  EXPECT_FALSE(fPage->FindPaneByID('StIm')->IsVisible());
  EXPECT_FALSE(Pane<LPopupButton>('StIm')->HasListener(fPage));
}

TEST_F(StarImagePopup, TranslatedNamesUnlessTheTranslationLeadsElsewhere) {
  const std::string stars = Key(5001, 17);
  fData.MakeFolder(stars + "/Standard");
  fData.MakeFolder(stars + "/Soft");
  TLanguageTranslator translator(LStr255("prefpanel-test"));
  // Translations are looked up within a context, so the pairs must be added under the one that the
  // popup uses.
  const LStr255 context(10093, 27);
  // Standard becomes Normal and Normal leads back to Standard, so the translated name is shown.
  // Soft becomes Weich, but Weich leads to Hard; the folder could not be found again from that
  // name, so the popup keeps Soft.
  translator.AddTranslation(context, LStr255("Standard"), LStr255("Normal"));
  translator.AddTranslation(context, LStr255("Normal"), LStr255("Standard"));
  translator.AddTranslation(context, LStr255("Soft"), LStr255("Weich"));
  translator.AddTranslation(context, LStr255("Weich"), LStr255("Hard"));
  translator.fChanged = false;  // never written
  translator.fLoaded = true;
  TLanguageTranslator* old = gUniversalTranslator;
  gUniversalTranslator = &translator;
  fWorking.Set(10108, 72, LStr255("Standard"), 0);
  ASSERT_NE(OpenPage(4103), nullptr);
  // Collected in a set because the order of the two items is not assumed.
  std::set<std::string> items{Item(1), Item(2)};
  EXPECT_EQ(items, (std::set<std::string>{"Normal", "Soft"}));
  EXPECT_EQ(Item(Pane<LPopupButton>('StIm')->GetValue()), "Normal");
  // Sends the present selection without changing it; the shown Normal must be turned back into the
  // folder name Standard before it is stored.
  Pane<LPopupButton>('StIm')->BroadcastValueMessage();
  EXPECT_EQ(Stored(10108, 72), "Standard") << "the preference keeps the folder's own name";
  // The translator is a local object, so the global pointer must stop referring to it before the
  // test ends.
  gUniversalTranslator = old;
}

}  // namespace
}  // namespace prefpaneltest
