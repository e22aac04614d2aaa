// The planets' settings dialog (the shipped layout 1103): the refresh shows the set and the
// planets handler's preferences without echoing back; each pane sets its field at once and
// redraws; the panes that follow a switch are enabled with it; the shader group shows only
// where shaders draw the planets; a dome controller that transmits live hears of the handler's
// preferences; and text typed that is no number changes nothing and is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LEditText.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "render/TFontFace.h"
#include "render/TGLSLObject.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/fields/TFieldServices.h"
#include "ui/fields/TIntegerField.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

using P = TPlanetOptions;

// The set's stream form: equal bytes, equal fields.
std::string StreamBytes(TPlanetOptions& options) {
  // The options are written to a memory stream and the whole content is read back as one string,
  // so a test can compare a set before and after with a single `==`. Fields that the stream leaves
  // out are not covered by the comparison.
  TFastHandleStream stream(512);
  options.WriteSelf(&stream, 33);
  std::string bytes(std::size_t(stream.GetLength()), '\0');
  // Writing leaves the marker behind the last byte. Without going back to the start, ReadBlock
  // would not read what was just written.
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), stream.GetLength());
  return bytes;
}

// The handler's preferences that the panel edits.
struct HandlerFields {
  // FieldsOf fills this aggregate by position, so the members here and the values there must keep
  // the same order. The defaulted comparison takes in a new member by itself, but FieldsOf has to
  // supply its value.
  bool enlargeMoon, lensFlare, specular, namesWithLayer;
  SInt32 flareStyle, pathPoints, surfaceDetail;
  bool operator==(const HandlerFields&) const = default;
};
HandlerFields FieldsOf(const TPlanetLH& h) {
  return {h.fEnlargeMoon, h.fLensFlare, h.fSpecularLighting, h.fDrawNamesWithLayer, h.fLensFlareStyle,
          h.fPathPointCount, h.fMaxSurfaceDetail};
}

// Stands in for the program's field services, so that a refused entry can be observed as a beep.
// The count only goes up; a test keeps the number from before a step and compares it afterwards.
class CountingFieldServices : public TFieldServices {
 public:
  void Beep() override { ++fBeeps; }
  int fBeeps = 0;
};

// An edition that is a dome controller, transmitting live or not.
class DomeEdition : public TProduct {
 public:
  explicit DomeEdition(bool live) : fLive(live) {}
  // True for both dome cases, so that fLive alone tells them apart. The case without a dome uses
  // no product at all.
  bool GetIsADriftmarkProduct() const override { return true; }
  bool TransmitLiveExecute() const override { return fLive; }
  bool fLive;
};

// Opens the real dialog on a set and a handler that the tests can inspect directly. Much of what
// the dialog depends on is shared by the whole process: drawer hooks, shader flags, field
// services, the product and two callbacks. SetUp replaces or keeps these and TearDown puts them
// back, so anything new that a test changes globally needs an entry in both.
class PlanetSettingsDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The dialog's face draws through the program's own drawer hooks, not this binary's
    // off-screen test panes.
    fKeptHooks = &TOpenGLDrawer::GetHooks();
    // The address of the present hooks has to be taken before this call, because TearDown needs it
    // to put the test panes' hooks back.
    TOpenGLDrawer::SetHooks(nullptr);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    fOptions.UseFactoryDefaults();
    // Kept because SetGLSL overwrites all three, and later tests in the same binary would
    // otherwise see its values.
    fKeptQueried = TGLSLObject::sGLSLSupportQueried;
    fKeptSupported = TGLSLObject::sGLSLSupported;
    fKeptInitialized = TGLSLObject::sGLSLInitialized;
    // The services object is a member of the fixture, so the pointer set here must be cleared in
    // TearDown before the fixture is destroyed.
    TFieldServices::Set(&fFieldServices);
    // Static members outlive each test's fixture, so both records have to be emptied here or they
    // would carry over what an earlier test did.
    sAllRefreshes = 0;
    sSent.clear();
    // The lambdas capture nothing, not even the fixture. That is why the counter and the list they
    // write to are static.
    P::sRefreshAllScenes = [] { ++sAllRefreshes; };
    // Each list sent, by the path length it carries (the handler's key (10122, 33)).
    P::sSendPrefsToRenderMachines = [](TValueList* prefs) {
      // Starts at a number that is no path length used here, so it cannot be mistaken for the 900
      // that a test expects.
      SInt32 points = -1;
      prefs->GetInt32(10122, 33, points);
      // One entry is added per call, so the size of the list is the number of sends and its front
      // is the state at the first of them.
      sSent.push_back(points);
    };
  }
  void TearDown() override {
    // Finish comes before the situation is released, since Start was given a plain pointer to it.
    settingsdialogs::Finish();
    fSituation.reset();
    TGLSLObject::sGLSLSupportQueried = fKeptQueried;
    TGLSLObject::sGLSLSupported = fKeptSupported;
    TGLSLObject::sGLSLInitialized = fKeptInitialized;
    // These two flags are set to 1 rather than to kept values. Only the shader test changes them,
    // and it leaves them as its last case had them.
    gXApplication->fShadersOn = 1;
    gXApplication->fPlanetShaderOn = 1;
    P::sRefreshAllScenes = nullptr;
    P::sSendPrefsToRenderMachines = nullptr;
    TFieldServices::Set(nullptr);
    TProduct::SetProduct(nullptr);
    TOpenGLDrawer::SetHooks(fKeptHooks);
    OptionsInASituationTest::TearDown();
  }
  // The three flags are set together: the query counts as already made, and initialized follows
  // supported.
  static void SetGLSL(bool supported) {
    TGLSLObject::sGLSLSupportQueried = true;
    TGLSLObject::sGLSLSupported = supported;
    TGLSLObject::sGLSLInitialized = supported;
  }
  // Shows the dialog through the set's own method and then fetches it from the helper, so the path
  // is the one the options themselves use. The result may be null and is checked by the callers. A
  // test that opens the dialog repeatedly deletes each one before the next.
  TOptionsDialog* Open() {
    fOptions.ShowSettingsDialog(fSituation.get(), fOptions.GetSettingsDialogID());
    return settingsdialogs::OpenDialog();
  }
  // A slider moved by the user and let go.
  static void Slide(TNeoSlider* slider, double value) {
    slider->SetRightValue(value, true);
    // Setting the value is the movement; this broadcast stands for letting go of the slider.
    slider->BroadcastValueMessage();
  }
  // A missing pane reads as disabled, so a false result alone does not show that the pane exists.
  // The table of dependent panes therefore asks for both states of each one.
  static bool Enabled(LView* dialog, PaneIDT id) {
    LPane* pane = dialog->FindPaneByID(id);
    return pane != nullptr && pane->IsEnabled();
  }

  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  TPlanetLH fHandler;  // the planets handler whose preferences the panel edits
  TPlanetOptions fOptions;
  CountingFieldServices fFieldServices;
  bool fKeptQueried = false, fKeptSupported = false, fKeptInitialized = false;
  TOpenGLDrawerHooks* fKeptHooks = nullptr;
  static int sAllRefreshes;
  static std::vector<SInt32> sSent;
};

int PlanetSettingsDialog::sAllRefreshes = 0;
std::vector<SInt32> PlanetSettingsDialog::sSent;

// Gives the set and the handler distinctive values, opens the dialog, and checks two directions:
// the panes show those values, and filling the panes writes nothing back and redraws nothing.
TEST_F(PlanetSettingsDialog, TheRefreshShowsTheSetAndTheHandlerAndChangesNoField) {
  // The rest of the test looks up panes in this layout, so another number here would make the
  // later failures misleading.
  ASSERT_EQ(fOptions.GetSettingsDialogID(), 1103);
  fOptions.fNoDarkSide = true;
  fOptions.fMagnitudeOffset = -125;
  fOptions.fUnlimitedPathLength = true;
  fOptions.fPathMarkInterval = 25;
  // 2.5 has an exact binary form, so the float field and the slider's double can be compared
  // without a rounding difference.
  fOptions.fOrbitLineWidth = 2.5f;
  fOptions.fShowSurfaceGuides = true;
  // Three different channels, so that a swapped red, green or blue would be noticed.
  fOptions.fOutlineColour = RGBColor{0x1111, 0x2222, 0x3333};
  fHandler.fPathPointCount = 1200;
  fHandler.fLensFlareStyle = 3;
  fHandler.fEnlargeMoon = false;
  // Both snapshots must be taken after the last assignment and before Open, or they would not show
  // what opening the dialog changed.
  const std::string before = StreamBytes(fOptions);
  const HandlerFields prefsBefore = FieldsOf(fHandler);

  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StreamBytes(fOptions), before) << "the values put into the panes do not come back";
  EXPECT_TRUE(FieldsOf(fHandler) == prefsBefore);
  EXPECT_EQ(fScenes.fRedraws, 0);
  EXPECT_EQ(sAllRefreshes, 0);

  EXPECT_EQ(Pane<LControl>(dialog, P::kLayerSwitchPane)->GetValue(), 1);
  // The box has the opposite sense of the field: fNoDarkSide is true, so the box must be clear.
  EXPECT_EQ(Pane<LControl>(dialog, P::kDarkSidePane)->GetValue(), 0) << "ticked shows the dark side";
  EXPECT_EQ(Pane<LControl>(dialog, P::kSurfaceGuidesPane)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, P::kEnlargeMoonPane)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, P::kLensFlareStylePane)->GetValue(), 3);
  // The slider carries the stored whole number as it is, without scaling: -125 in the field is
  // -125.0 on the slider.
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, P::kMagnitudeOffsetPane)->GetRightValue(), -125.0);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, P::kPathLengthPane)->GetRightValue(), 1200.0);
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, P::kOrbitLineWidthPane)->GetRightValue(), 2.5);
  EXPECT_EQ(Pane<TIntegerField>(dialog, P::kPathMarkIntervalPane)->GetText(), "25");
  EXPECT_TRUE(Same(Pane<TColourSwatchControl>(dialog, P::kOutlineColourPane)->GetSwatchColor(), fOptions.fOutlineColour));
  // The dependent panes as the switches stand.
  EXPECT_FALSE(Enabled(dialog, P::kAmbientLightPane)) << "no dark side, no light for it";
  EXPECT_FALSE(Enabled(dialog, P::kPathLengthPane)) << "unlimited paths";
  EXPECT_TRUE(Enabled(dialog, P::kSurfaceGuidesGroupPane));
  // The interval is selected, ready to be typed over.
  auto* interval = Pane<TIntegerField>(dialog, P::kPathMarkIntervalPane);
  // The text is "25", two characters long, so a full selection runs from 0 to 2.
  EXPECT_EQ(interval->GetSelectionStart(), 0);
  EXPECT_EQ(interval->GetSelectionEnd(), 2);
}

// Drives the panes from a table. Each row operates one pane, then checks the field immediately,
// with no closing or confirming of the dialog in between, and requires at least one more redraw
// than before the row.
TEST_F(PlanetSettingsDialog, EachPaneSetsItsFieldAtOnceAndRedraws) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  using Check = bool (*)(const TPlanetOptions&, const TPlanetLH&);
  // Negative markers share the column with ordinary control values, which are 0 or greater in this
  // table, so the two cannot be confused.
  enum : SInt32 { kColour = -1, kSlider = -2 };
  struct Case {
    PaneIDT pane;
    SInt32 value;  // a control's value, or kColour (the well picks a new colour), or kSlider let go at `at`
    Check check;
    double at = 0.0;
  };
  // Static storage lets the checks read the colour without capturing it, which they must not do if
  // they are to convert to plain function pointers.
  static const RGBColor sPicked{0x1234, 0x5678, 0x9ABC};
  // All rows act on one open dialog and one set, so state carries on from row to row. The path
  // length, for instance, is slid while unlimited paths are on and its pane is disabled, and must
  // still be stored. The slider values are chosen to show the conversion: 2.9 gives 2 where
  // rounding would give 3, and -2.9 gives -2 where rounding down would give -3.
  const Case kCases[] = {
      {P::kDarkSidePane, 0, [](const P& o, const TPlanetLH&) { return o.fNoDarkSide; }},
      {P::kDarkSidePane, 1, [](const P& o, const TPlanetLH&) { return !o.fNoDarkSide; }},
      {P::kSurfaceGuidesPane, 1, [](const P& o, const TPlanetLH&) { return o.fShowSurfaceGuides; }},
      {P::kSurfaceGridPane, 0, [](const P& o, const TPlanetLH&) { return !o.fSurfaceGrid; }},
      {P::kSurfaceGridLabelsPane, 1, [](const P& o, const TPlanetLH&) { return o.fSurfaceGridLabels; }},
      {P::kPoleSticksPane, 0, [](const P& o, const TPlanetLH&) { return !o.fSurfacePoleSticks; }},
      {P::kLocationMarkersPane, 0, [](const P& o, const TPlanetLH&) { return !o.fShowLocationMarkers; }},
      {P::kHomeLocationPane, 1, [](const P& o, const TPlanetLH&) { return o.fShowHomeLocation; }},
      {P::kShadowTargetsPane, 1, [](const P& o, const TPlanetLH&) { return o.fShowShadowTargets; }},
      {P::kUmbralConesPane, 1, [](const P& o, const TPlanetLH&) { return o.fShowUmbralCones; }},
      {P::kPathLabelsInUTPane, 1, [](const P& o, const TPlanetLH&) { return o.fPathLabelsInUT; }},
      {P::kUnlimitedPathLengthPane, 1, [](const P& o, const TPlanetLH&) { return o.fUnlimitedPathLength; }},
      {P::kLabelLimitSwitchPane, 1, [](const P& o, const TPlanetLH&) { return o.fLabelMagnitudeLimitOn; }},
      {P::kAtmosphereEdgePane, 0, [](const P& o, const TPlanetLH&) { return !o.fEarthAtmosphereEdge; }},
      // The handler's preferences; the Moon grows only for the value 1.
      {P::kEnlargeMoonPane, 0, [](const P&, const TPlanetLH& h) { return !h.fEnlargeMoon; }},
      {P::kEnlargeMoonPane, 1, [](const P&, const TPlanetLH& h) { return h.fEnlargeMoon; }},
      {P::kLensFlarePane, 0, [](const P&, const TPlanetLH& h) { return !h.fLensFlare; }},
      {P::kSpecularLightingPane, 0, [](const P&, const TPlanetLH& h) { return !h.fSpecularLighting; }},
      {P::kDrawNamesWithLayerPane, 1, [](const P&, const TPlanetLH& h) { return h.fDrawNamesWithLayer; }},
      {P::kLensFlareStylePane, 3, [](const P&, const TPlanetLH& h) { return h.fLensFlareStyle == 3; }},
      {P::kLocalPathColourPane, kColour, [](const P& o, const TPlanetLH&) { return Same(o.fLocalPathColour, sPicked); }},
      {P::kCelestialPathColourWSPane, kColour,
       [](const P& o, const TPlanetLH&) { return Same(o.fCelestialPathColourWS, sPicked); }},
      {P::kShadowConeColourPane, kColour, [](const P& o, const TPlanetLH&) { return Same(o.fShadowConeColour, sPicked); }},
      // Whole numbers are truncated toward zero; floats rounded to single precision.
      {P::kMagnitudeOffsetPane, kSlider, [](const P& o, const TPlanetLH&) { return o.fMagnitudeOffset == 2; }, 2.9},
      {P::kMagnitudeOffsetPane, kSlider, [](const P& o, const TPlanetLH&) { return o.fMagnitudeOffset == -2; }, -2.9},
      {P::kPathLengthPane, kSlider, [](const P&, const TPlanetLH& h) { return h.fPathPointCount == 1234; }, 1234.7},
      {P::kSurfaceDetailPane, kSlider, [](const P&, const TPlanetLH& h) { return h.fMaxSurfaceDetail == 5; }, 5.6},
      {P::kOrbitLineWidthPane, kSlider, [](const P& o, const TPlanetLH&) { return o.fOrbitLineWidth == 2.2f; }, 2.2},
      {P::kDiffuseExponentPane, kSlider,
       [](const P& o, const TPlanetLH&) { return o.fDiffuseLightingExponent == 1.3f; }, 1.3},
      {P::kAmbientLightPane, kSlider, [](const P& o, const TPlanetLH&) { return o.fAmbientLight == 0.125; }, 0.125},
      {P::kLabelLimitPane, kSlider, [](const P& o, const TPlanetLH&) { return o.fLabelMagnitudeLimit == 6.5; }, 6.5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pane);
    // Taken anew for each row, so that the redraw of one pane cannot stand in for that of another.
    const int redraws = fScenes.fRedraws;
    if (c.value == kColour) {
      auto* well = Pane<TColourSwatchControl>(dialog, c.pane);
      ASSERT_NE(well, nullptr);
      // Black goes in first, so that the picked colour is a change whatever the well showed
      // before.
      well->SetSwatchColor(RGBColor{0, 0, 0});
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
    EXPECT_TRUE(c.check(fOptions, fHandler));
    // Greater, not exactly one more: a click broadcasts twice, and a well is set twice here.
    EXPECT_GT(fScenes.fRedraws, redraws) << "the set's scene redraws";
  }
  // The lighting and the Moon redraw every sky window.
  EXPECT_GT(sAllRefreshes, 0);
}

TEST_F(PlanetSettingsDialog, DependentPanesFollowTheirSwitches) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    PaneIDT box;
    SInt32 value;
    std::vector<PaneIDT> dependents;
    bool enabled;
  };
  // Each switch is first moved away from its factory value and then back, so both of its rows are
  // a real change. The surface guides start off, which is why their pair begins with 1, while the
  // path points start on and begin with 0.
  const Case kCases[] = {
      {P::kDarkSidePane, 0, {P::kAmbientLightPane}, false},
      {P::kDarkSidePane, 1, {P::kAmbientLightPane}, true},
      {P::kUnlimitedPathLengthPane, 1, {P::kPathLengthPane}, false},
      {P::kUnlimitedPathLengthPane, 0, {P::kPathLengthPane}, true},
      {P::kPathPointsPane, 0, {P::kPathPointSizePane}, false},
      {P::kPathPointsPane, 1, {P::kPathPointSizePane}, true},
      {P::kSurfaceGuidesPane, 1, {P::kSurfaceGuidesGroupPane, P::kSurfaceGridPane}, true},
      {P::kSurfaceGuidesPane, 0, {P::kSurfaceGuidesGroupPane, P::kSurfaceGridPane}, false},
      {P::kLocationMarkersPane, 0, {P::kHomeLocationPane, P::kLocationMarkerColourPane}, false},
      {P::kLocationMarkersPane, 1, {P::kHomeLocationPane, P::kLocationMarkerColourPane}, true},
      {P::kOutlinesPane, 0, {P::kOutlineColourPane}, false},
      {P::kOutlinesPane, 1, {P::kOutlineColourPane}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.box);
    Click(Pane<LControl>(dialog, c.box), c.value);
    for (PaneIDT dependent : c.dependents) EXPECT_EQ(Enabled(dialog, dependent), c.enabled) << dependent;
  }
  // The dark-side switch after a refresh too, and the refresh leaves the field as it was.
  fOptions.fNoDarkSide = true;
  // The field was set directly, without a click, and the last dark-side row had left the light
  // enabled. Only this refresh can therefore have disabled it.
  fOptions.RefreshControlValues(dialog);
  EXPECT_FALSE(Enabled(dialog, P::kAmbientLightPane));
  EXPECT_TRUE(fOptions.fNoDarkSide);
}

TEST_F(PlanetSettingsDialog, TheShaderGroupShowsOnlyWhereShadersDrawThePlanets) {
  fOptions.fDiffuseLightingExponent = 1.75f;
  struct Case {
    bool glsl;
    UInt8 shaders, planetShader;
    bool shown;
  };
  // The first row has all three conditions met and each other row takes away just one. Together
  // they show that the group needs all of them and that no single one is enough to keep it
  // visible.
  constexpr Case kCases[] = {
      {true, 1, 1, true}, {false, 1, 1, false}, {true, 0, 1, false}, {true, 1, 0, false},
  };
  for (const Case& c : kCases) {
    // The casts make the two byte flags print as numbers; as UInt8 they would go into the message
    // as unprintable characters.
    SCOPED_TRACE(testing::Message() << c.glsl << int(c.shaders) << int(c.planetShader));
    // The shader state is set before the dialog is opened, so the panel finds it in place when it
    // decides what to show.
    SetGLSL(c.glsl);
    gXApplication->fShadersOn = c.shaders;
    gXApplication->fPlanetShaderOn = c.planetShader;
    TOptionsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindPaneByID(P::kShaderGroupPane)->IsShownSelf(), c.shown);
    EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, P::kDiffuseExponentPane)->GetRightValue(), 1.75)
        << "the stored value shows, hidden or not";
    // Closed before the next case, so that each case judges a dialog opened under its own flags.
    delete dialog;
  }
}

TEST_F(PlanetSettingsDialog, OnlyADomeThatTransmitsLiveHearsOfTheHandlersPreferences) {
  struct Case {
    const char* edition;
    TProduct* product;
    bool sends;
  };
  // The middle row separates the two questions: being a dome is not enough, it must also transmit
  // live.
  const Case kCases[] = {
      {"plain", nullptr, false},
      {"dome, not live", new DomeEdition(false), false},
      {"dome, live", new DomeEdition(true), true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.edition);
    TProduct::SetProduct(c.product);
    TOptionsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Emptied after opening, so that only the user's changes below are counted.
    sSent.clear();
    Slide(Pane<TNeoSlider>(dialog, P::kPathLengthPane), 900.0);
    Click(Pane<LControl>(dialog, P::kSpecularLightingPane), 0);
    Slide(Pane<TNeoSlider>(dialog, P::kDiffuseExponentPane), 1.1);
    // The path length, the highlights (a click broadcasts twice) and the lighting.
    EXPECT_EQ(sSent.size(), c.sends ? 4u : 0u);
    if (c.sends) {
      EXPECT_EQ(sSent.front(), 900) << "the preferences as they are after the change";
    }
    // A field of the set itself is no preference of the handler.
    sSent.clear();
    // The grid is stored in the options and not in the handler, so even the live dome gets
    // nothing.
    Click(Pane<LControl>(dialog, P::kSurfaceGridPane), 0);
    EXPECT_TRUE(sSent.empty());
    delete dialog;
  }
  // The handler takes the new length whether or not anything was transmitted.
  EXPECT_EQ(fHandler.fPathPointCount, 900);
}

// Types into the field, then moves the keyboard elsewhere, because an entry is judged when the
// field loses it. Each case checks the stored value, the text left showing and the beep.
TEST_F(PlanetSettingsDialog, TypedTextThatIsNoNumberChangesNothingAndIsRefused) {
  TOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* interval = Pane<TIntegerField>(dialog, P::kPathMarkIntervalPane);
  ASSERT_NE(interval, nullptr);
  // kEither leaves the beep open: for "7x" the test fixes the result, 7, but not whether the
  // rejected letter makes a sound.
  enum Beep { kNoBeep, kBeeps, kEither };
  struct Case {
    const char* typed;
    SInt16 stored;      // fPathMarkInterval afterwards
    const char* shown;  // the field's text after it lost the keyboard
    Beep beep;
  };
  // One after the other: what a refused text leaves is the value before it.
  const Case kCases[] = {
      {"25", 25, "25", kNoBeep},
      {"abc", 25, "25", kBeeps},
      {"7x", 7, "7", kEither},  // the letter is never entered
      {"0", 7, "7", kBeeps},    // below the field's least value
      {"", 7, "7", kBeeps},
      {"40", 40, "40", kNoBeep},
  };
  auto* elsewhere = Pane<LEditText>(dialog, 20063);  // the label size field
  ASSERT_NE(elsewhere, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    const int beeps = fFieldServices.fBeeps;
    LCommander::SwitchTarget(interval);
    // With everything selected the typing replaces the old text. Otherwise "40" would be added to
    // the "7" already there.
    interval->SelectAll();
    // Typing an empty string would leave the selected text in place, so the empty case clears the
    // field by command instead.
    if (c.typed[0] != 0) interval->TypeUTF8(c.typed);
    else interval->ObeyCommand(cmd_Clear, nullptr);
    // This is the step that makes the field accept or refuse its text; checks placed before it
    // would see the old stored value.
    LCommander::SwitchTarget(elsewhere);
    EXPECT_EQ(fOptions.fPathMarkInterval, c.stored);
    EXPECT_EQ(interval->GetText(), c.shown);
    if (c.beep != kEither) {
      EXPECT_EQ(fFieldServices.fBeeps > beeps, c.beep == kBeeps);
    }
  }
  // The label size: a size is taken, other text is not.
  const long size = fOptions.GetLabelFont()->GetFontSize();
  LCommander::SwitchTarget(elsewhere);
  elsewhere->SelectAll();
  elsewhere->TypeUTF8("big");
  LCommander::SwitchTarget(interval);
  EXPECT_EQ(fOptions.GetLabelFont()->GetFontSize(), size);
  LCommander::SwitchTarget(elsewhere);
  elsewhere->SelectAll();
  // 18 differs from the factory size of 14, so the last check can only pass if the typed size was
  // really taken.
  elsewhere->TypeUTF8("18");
  LCommander::SwitchTarget(interval);
  EXPECT_EQ(fOptions.GetLabelFont()->GetFontSize(), 18);
}

}  // namespace
