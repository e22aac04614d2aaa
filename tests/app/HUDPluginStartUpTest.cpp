// The heads-up display plug-in in the running program: installed right after the scene-data
// exporter, it shows the box of the object under the mouse in the sky view once the pointer
// has rested for the hover delay (an injected clock), at once while the chosen keys are held,
// and only for selectable objects unless the keys are held. The settings page of the
// preferences window edits the set in place; forwarded objects are heard only from the
// controller's accepted connection.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/Editions.h"
#include "app/NCursor.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "document/TLabelOptions.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "plugins/THUDPlugin.h"
#include "plugins/THUDPluginServices.h"
#include "plugins/TChooserItem.h"
#include "plugins/TTrackingPanel.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "plugins/UPlugins.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"
#include "scene/TSceneHUDHost.h"
#include "selection/TSelectionHUDHost.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "selection/TChooserAtom.h"
#include "selection/TSpotSelection.h"
#include "foundation/geometry/TPolar.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/text/TComboBox.h"
#include "framework/LEditText.h"

namespace {

constexpr double kTick = 1e6 / 60.0;  // microseconds

// A stopwatch of a clock the test moves by hand.
struct ManualClock {
  double now = 0.0;  // microseconds
};
class ManualTimer : public TTimer {
 public:
  explicit ManualTimer(ManualClock& clock) : fClock(clock) { fStartTime = clock.now; }
  void Reset() override { fStartTime = fClock.now; }
  double ElapsedMicroseconds() override { return fClock.now - fStartTime; }

 private:
  ManualClock& fClock;
};
// The modifier keys' stopwatch, always past its reading interval.
class LateTimer : public TTimer {
 public:
  double ElapsedMicroseconds() override { return 1e6; }
};

// The cursor's half second, on the same clock as the tracker's (set while a test runs).
const ManualClock* sCursorClock = nullptr;
double CursorSeconds() { return sCursorClock != nullptr ? sCursorClock->now / 1e6 : 0.0; }

UInt16 sModifiers = 0;
UInt16 ReadModifiers() { return sModifiers; }
constexpr UInt16 kControlBit = 0x1000;

void Send(TTrackingPanel* panel, SInt32 id, int value) {
  const TMessage message(id, value);
  panel->ListenToMessage(&message);
}

class HUDPluginStartUp : public ApplicationTest {
 protected:
  HUDPluginStartUp() : ApplicationTest("hud-plugin") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    ASSERT_NE(gMouseInfo, nullptr);
    gMouseInfo->UseTimers(std::make_unique<ManualTimer>(fClock), std::make_unique<ManualTimer>(fClock));
    TModiferKeys::sReadModifiers = &ReadModifiers;
    TModiferKeys::sStopwatch = &fLate;
    sCursorClock = &fClock;
    TScene::sCursorClock = &CursorSeconds;
    sModifiers = 0;
    if (LWindow* window = fScene->GetWindow()) {
      window->Activate();
      LCommander::SwitchTarget(window);
    }
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
  }

  void TearDown() override {
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    TModiferKeys::sReadModifiers = &GetCurrentKeyModifiers;
    TModiferKeys::sStopwatch = nullptr;
    TScene::sCursorClock = &TTimer::Seconds;
    sCursorClock = nullptr;
    ValidateModifierKeyStates();
    ApplicationTest::TearDown();
  }

  // The pointer moved to the local point of the sky view, then one tick of the tracker.
  void PointAt(FPoint local) {
    Point where{SInt16(local.v), SInt16(local.h)};
    fScene->LocalToPortPoint(where);
    fScene->PortToGlobalPoint(where);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = where.h;
    motion.motion.y = where.v;
    SDL_PushEvent(&motion);
    gMouseTracker->SpendTime(EventRecord{});
  }

  std::unique_ptr<TSelection> Named(const std::string& value) {
    TValueList list(true, 2);
    LStr255 key;
    list.Set(TSelection::NamedKey(key, 1), value, 0);
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&list, 1, fSituation));
  }

  // Aims the view at the object with the field, draws, and answers its window point.
  FPoint AimAt(TSelection& object, double fieldDegrees) {
    TCartesian j2000;
    EXPECT_TRUE(object.GetCentreFloat(fSituation, j2000));
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * 0.75 * kRadiansPerDegree, false);
    projector->SetGazeVector(kJ2000Coordinates, j2000, false);
    fScene->Draw(nullptr);
    FPoint where;
    EXPECT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, j2000, where));
    return FPoint(float(int(where.v)), float(int(where.h)));
  }

  // A frame drawn, and the pixels right of the pointer that differ from the frame before.
  std::vector<TOpenGLColour> Region(FPoint pointer) {
    std::vector<TOpenGLColour> pixels;
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    for (int y = int(pointer.v) - 10; y < int(pointer.v) + 90; y += 2)
      for (int x = int(pointer.h) + 4; x < int(pointer.h) + 200; x += 2) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        pixels.push_back(c);
      }
    drawer.StopDrawing();
    return pixels;
  }
  static int Differing(const std::vector<TOpenGLColour>& a, const std::vector<TOpenGLColour>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::abs(a[i].red - b[i].red) + std::abs(a[i].green - b[i].green) + std::abs(a[i].blue - b[i].blue) > 0.1f)
        ++count;
    return count;
  }
  // Pixels of the box beside the pointer in a new frame, against the sky there without it
  // (the clock of the sky stopped).
  int BoxPixels(FPoint pointer, const std::vector<TOpenGLColour>& sky) {
    fScene->Draw(nullptr);
    return Differing(Region(pointer), sky);
  }

  std::string SaveScreenshot(const std::string& name) {
    return testsupport::SaveSceneScreenshot(fScene, fFolders->Root().PathTo(""), name);
  }

  ManualClock fClock;
  LateTimer fLate;
  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(HUDPluginStartUp, TheHostInstallsItRightAfterTheSceneDataExporter) {
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  const auto& plugins = host->GetPlugins();
  std::size_t at = plugins.size();
  for (std::size_t i = 0; i < plugins.size(); ++i)
    if (plugins[i].get() == gMouseInfo) at = i;
  ASSERT_LT(at, plugins.size());
  ASSERT_GT(at, 0u);
  const auto& before = *plugins[at - 1];
  EXPECT_EQ(std::string(typeid(before).name()).find("SceneDataExporter") != std::string::npos, true);
  EXPECT_EQ(gMouseInfo->GetInitialization().layerDrawingOrder, THUDPlugin::kLayerDrawingOrder);
}

TEST_F(HUDPluginStartUp, TheBoxShowsBesideJupiterAfterTheHoverDelay) {
  std::unique_ptr<TSelection> jupiter = Named("Jupiter");
  ASSERT_NE(jupiter, nullptr);
  const FPoint at = AimAt(*jupiter, 20.0);
  PointAt(at);
  ASSERT_NE(dynamic_cast<TPlanetSelection*>(gMouseTracker->GetCurrentObject()), nullptr) << "Jupiter under the mouse";
  const std::uint64_t searches = gMouseInfo->CountObjectSearches();
  fScene->Draw(nullptr);  // the hover delay starts
  EXPECT_LE(gMouseInfo->CountObjectSearches(), searches + 1) << "at most one search a frame";
  const std::vector<TOpenGLColour> sky = Region(at);
  fClock.now += 7 * kTick;
  EXPECT_EQ(BoxPixels(at, sky), 0) << "not before the delay";
  fClock.now += 2 * kTick;
  EXPECT_GT(BoxPixels(at, sky), 200) << "the box after the delay";
  fScene->Draw(nullptr);
  std::printf("screenshot: %s\n", SaveScreenshot("hud_box_beside_jupiter").c_str());

  // The switch off: no box, and no search either.
  gMouseInfo->prefs.showHUD = false;
  const std::uint64_t before = gMouseInfo->CountObjectSearches();
  fScene->Draw(nullptr);
  EXPECT_EQ(gMouseInfo->CountObjectSearches(), before) << "the cheap checks come first";
  gMouseInfo->prefs.showHUD = true;
}

TEST_F(HUDPluginStartUp, NoBoxForAPlanetTheGroundHides) {
  // Paris, 2026 December 15, 21:00 UT: Jupiter 1.19 degrees below the horizon (PyEphem), under
  // the factory horizon's opaque ground.
  auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  location->SetLatitude(48.8566 * kRadiansPerDegree, true, false);
  location->SetLongitude(2.3522 * kRadiansPerDegree, false, true, false);
  location->SetElevationQuiet(0.0, false);
  fSituation->GetTime()->SetJulianDirect(2461390.375, true);
  auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
  ASSERT_NE(planets, nullptr);
  TLabelOptions* horizon = planets->GetHorizonOptions();
  ASSERT_NE(horizon, nullptr);
  ASSERT_TRUE(horizon->GetShouldDrawLayer()) << "the factory horizon is shown";
  std::unique_ptr<TSelection> jupiter = Named("Jupiter");
  ASSERT_NE(jupiter, nullptr);
  const FPoint at = AimAt(*jupiter, 20.0);
  PointAt(at);
  fScene->Draw(nullptr);  // the hover delay starts
  const std::vector<TOpenGLColour> ground = Region(at);
  fClock.now += 9 * kTick;
  EXPECT_EQ(BoxPixels(at, ground), 0) << "no box for what the ground hides";

  // Without the ground the same pointer gets Jupiter's box.
  horizon->SetLayerOnImmediate(false);
  gMouseInfo->prefs.showHUD = false;
  fScene->Draw(nullptr);
  const std::vector<TOpenGLColour> sky = Region(at);
  gMouseInfo->prefs.showHUD = true;
  fScene->Draw(nullptr);
  fClock.now += 9 * kTick;
  EXPECT_GT(BoxPixels(at, sky), 200) << "the box once the ground is off";
  horizon->SetLayerOnImmediate(true);
}

TEST_F(HUDPluginStartUp, TheBoxGoesWhenThePointerLeavesTheWindow) {
  std::unique_ptr<TSelection> jupiter = Named("Jupiter");
  ASSERT_NE(jupiter, nullptr);
  const FPoint at = AimAt(*jupiter, 20.0);
  PointAt(at);
  fScene->Draw(nullptr);
  const std::vector<TOpenGLColour> sky = Region(at);
  fClock.now += 9 * kTick;
  ASSERT_GT(BoxPixels(at, sky), 200) << "the box beside the resting pointer";

  // The window system says the pointer left the window; the tracker's next tick and the next
  // frame follow.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  for (int i = 0; i < 3; ++i) RunEventLoopOnce(0);
  gMouseTracker->SpendTime(EventRecord{});
  EXPECT_EQ(gMouseTracker->GetMouseScene(), nullptr) << "no sky view under a pointer that left";
  EXPECT_EQ(BoxPixels(at, sky), 0) << "the box went with the pointer";

  // Back over the sky, the box comes back after the delay.
  PointAt(at);
  fScene->Draw(nullptr);
  fClock.now += 9 * kTick;
  EXPECT_GT(BoxPixels(at, sky), 200);
}

TEST_F(HUDPluginStartUp, TheDelayRunsOnFromPlanetToPlanetButNotFromStarToStar) {
  std::unique_ptr<TSelection> jupiter = Named("Jupiter"), mars = Named("Mars");
  std::unique_ptr<TSelection> sirius = Named("Sirius"), betelgeuse = Named("Betelgeuse");
  ASSERT_TRUE(jupiter && mars && sirius && betelgeuse);
  const FPoint at = AimAt(*sirius, 60.0);
  PointAt(at);
  PointAt(FPoint(at.v + 3, at.h + 3));  // the tracker saw the mouse move
  ASSERT_TRUE(gMouseTracker->HasMoved());
  struct Case {
    const char* what;
    TSelection* object;
    TSelection* previous;
    bool shows;
  };
  const Case cases[] = {
      {"planet after planet", mars.get(), jupiter.get(), true},
      {"star after another star", betelgeuse.get(), sirius.get(), false},
      {"the same star", sirius.get(), sirius.get(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMouseInfo->DoesUserWantInfoShowForThisObject(fScene, c.previous, c.previous);
    fClock.now += 10 * kTick;  // the delay has passed on the previous object
    EXPECT_EQ(gMouseInfo->DoesUserWantInfoShowForThisObject(fScene, c.object, c.previous), c.shows);
  }
}

TEST_F(HUDPluginStartUp, KeysShowTheBoxAtOnceEvenForAnObjectThatCannotBeSelected) {
  std::unique_ptr<TSelection> sirius = Named("Sirius");
  ASSERT_NE(sirius, nullptr);
  AimAt(*sirius, 60.0);
  // A bare patch of sky, as the tracker answers it: a spot, which cannot be selected.
  const auto spot = std::make_unique<TSpotSelection>(TPolar(0.3, 1.0, 1.0), kJ2000Coordinates, -1.0, -1.0);
  struct Case {
    const char* what;
    bool showWithKeys, control, controlHeld, selectableOnly;
    bool selectable;
    bool shows;
  };
  const Case cases[] = {
      {"keys held, not selectable", true, true, true, true, false, true},
      {"no keys, not selectable", true, true, false, true, false, false},
      {"no keys, not selectable, any object", true, true, false, false, false, true},
      {"keys on but no key switch on", true, false, true, true, false, false},
      {"keys held, keys off", false, true, true, true, false, false},
      {"no keys, selectable", true, true, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMouseInfo->prefs.showWithKeys = c.showWithKeys;
    gMouseInfo->prefs.withControl = c.control;
    gMouseInfo->prefs.selectableObjectsOnly = c.selectableOnly;
    sModifiers = c.controlHeld ? kControlBit : 0;
    ValidateModifierKeyStates();
    TSelection* object = c.selectable ? sirius.get() : spot.get();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->IsSelectable(), c.selectable);
    fClock.now += 10 * kTick;
    EXPECT_EQ(gMouseInfo->DoesUserWantInfoShowForThisObject(fScene, object, object), c.shows);
  }
}

TEST_F(HUDPluginStartUp, TheSettingsPageEditsTheSetInPlace) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  auto* panel = dynamic_cast<TTrackingPanel*>(dialog->FindPaneByID(TTrackingPanel::class_ID));
  ASSERT_NE(panel, nullptr) << "the heads-up display page";
  ASSERT_NE(TPreferenceDialog::sIsHeadsUpDisplayPage, nullptr);
  TTrackingPrefs& set = gMouseInfo->prefs;

  // The rows: listed by title, while the set keeps them by type.
  auto* browser = dynamic_cast<TDataBrowser*>(panel->FindPaneByID(TTrackingPanel::kRows));
  ASSERT_NE(browser, nullptr);
  TChooserAtom* first = nullptr;
  ASSERT_TRUE(set.chooserAtoms->FetchItemAt(1, first));
  EXPECT_EQ(first->GetType(), 100u);

  // Every row shows its title, and its check box has the whole of its column.
  TColumnInfo* checks = browser->FindColumn(TChooserItem::kOnColumn);
  ASSERT_NE(checks, nullptr);
  EXPECT_GE(checks->GetCurrentWidth(), SInt16(UDataBrowserCheckbox::kBoxSize) + 2);
  DataBrowserItemArray& rows = browser->GetItems();
  ASSERT_GT(rows.GetCount(), 0u);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    auto* row = [&] { TDataBrowserItem* r = nullptr; rows.FetchItemAt(i, r); return dynamic_cast<TChooserItem*>(r); }();
    ASSERT_NE(row, nullptr);
    LStr255 title;
    SInt16 font = 3, truncation = 0, justification = 0;
    FRect textRect;
    row->GetItemDescriptor(TChooserItem::kNameColumn, title, font, truncation, textRect, justification);
    EXPECT_GT(title.Length(), 0) << "row type " << row->GetAtom()->GetType();
  }
  // The two columns fit the list: no horizontal bar under it.
  auto* scroller = dynamic_cast<LScrollerView*>(browser->GetSuperView());
  ASSERT_NE(scroller, nullptr);
  EXPECT_FALSE(scroller->GetHorizontalBar()->IsVisible());

  // The fixed place enables the altitude and its label together.
  auto* altitude = panel->FindPaneByID(TTrackingPanel::kTextAltitude);
  auto* label = panel->FindPaneByID(TTrackingPanel::kTextAltitudeLabel);
  ASSERT_TRUE(altitude && label);
  EXPECT_FALSE(altitude->IsEnabled());
  Send(panel, TTrackingPanel::kFixedPosition, 1);
  EXPECT_TRUE(set.fixedPosition);
  EXPECT_TRUE(altitude->IsEnabled() && label->IsEnabled());
  Send(panel, TTrackingPanel::kFixedPosition, 0);
  EXPECT_FALSE(altitude->IsEnabled() || label->IsEnabled());

  // The name colour sets the title colour with it.
  const TColourMessage colour(TTrackingPanel::kTextColour, nullptr, RGBColor{40000, 20000, 10000});
  panel->ListenToMessage(&colour);
  EXPECT_EQ(set.textColour.red, 40000);
  EXPECT_EQ(set.titleColour.red, 20000);
  EXPECT_EQ(set.titleColour.blue, 5000);
  const TColourMessage second(TTrackingPanel::kSecondColour, nullptr, RGBColor{0, 65535, 1});
  panel->ListenToMessage(&second);
  EXPECT_EQ(set.secondLightColour.red, 32767);
  EXPECT_EQ(set.secondLightColour.blue, 32768);

  // Switches and keys.
  Send(panel, TTrackingPanel::kShowAfterDelay, 0);
  EXPECT_FALSE(set.showAfterDelay);
  EXPECT_FALSE(panel->FindPaneByID(TTrackingPanel::kDelayGroup)->IsEnabled());
  Send(panel, TTrackingPanel::kShift, 1);
  EXPECT_TRUE(set.withShift);

  // An empty size is size 0.
  auto* size = dynamic_cast<TComboBox*>(panel->FindPaneByID(TTrackingPanel::kSize));
  ASSERT_NE(size, nullptr);
  size->GetEditField()->SetText("");
  Send(panel, TTrackingPanel::kSize, 0);
  EXPECT_EQ(set.font->GetFontSize(), 0);
  size->GetEditField()->SetText("14");
  Send(panel, TTrackingPanel::kSize, 0);
  EXPECT_EQ(set.font->GetFontSize(), 14);

  // The font: "Verdana" where it is installed, else the family the box is drawn with.
  auto* fontPopup = dynamic_cast<LPopupButton*>(panel->FindPaneByID(TTrackingPanel::kFont));
  ASSERT_NE(fontPopup, nullptr);
  LMenu* fonts = fontPopup->GetMenu();
  ASSERT_NE(fonts, nullptr);
  bool hasVerdana = false, hasDejaVuSans = false;
  for (SInt16 item = 1; item <= fonts->CountItems(); ++item) {
    hasVerdana = hasVerdana || fonts->GetItemText(item) == "Verdana";
    hasDejaVuSans = hasDejaVuSans || fonts->GetItemText(item) == "DejaVu Sans";
  }
  if (hasVerdana || hasDejaVuSans)
    EXPECT_EQ(fonts->GetItemText(SInt16(fontPopup->GetValue())), hasVerdana ? "Verdana" : "DejaVu Sans");

  // Style popup: item 4 is bold italic.
  auto* style = dynamic_cast<LControl*>(panel->FindPaneByID(TTrackingPanel::kStyle));
  ASSERT_NE(style, nullptr);
  style->SetValue(4);
  Send(panel, TTrackingPanel::kStyle, 4);
  EXPECT_EQ(set.font->GetFontStyle(), 3);
  dialog->AttemptClose();
}

// A reset of every preference while the page is open (a plug-in may ask for one at any time,
// and the render machines' window stays open when this machine's is reset) replaces the
// rows the page lists: the page lists the new rows and shows the factory values again.
TEST_F(HUDPluginStartUp, AResetWhileThePageIsOpenListsTheNewRows) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  auto* panel = dynamic_cast<TTrackingPanel*>(dialog->FindPaneByID(TTrackingPanel::class_ID));
  ASSERT_NE(panel, nullptr);
  auto* browser = dynamic_cast<TDataBrowser*>(panel->FindPaneByID(TTrackingPanel::kRows));
  ASSERT_NE(browser, nullptr);
  auto* shift = dynamic_cast<LControl*>(panel->FindPaneByID(TTrackingPanel::kShift));
  ASSERT_NE(shift, nullptr);
  auto rowAt = [&](ArrayIndexT i) {
    TDataBrowserItem* row = nullptr;
    browser->GetItems().FetchItemAt(i, row);
    return dynamic_cast<TChooserItem*>(row);
  };

  // The user ticks Shift and clears the first row's check box.
  shift->SetValue(1);
  EXPECT_TRUE(gMouseInfo->prefs.withShift);
  TChooserItem* first = rowAt(1);
  ASSERT_NE(first, nullptr);
  const UInt32 firstType = first->GetAtom()->GetType();
  const bool firstWasOn = first->GetCheckboxValue(TChooserItem::kOnColumn);
  first->SetCheckboxValue(TChooserItem::kOnColumn, !firstWasOn);

  fApp->FactoryDefaultPrefs(true);

  // Every row the page lists is a row of the set now, each once, in the same title order.
  TTrackingPrefs& set = gMouseInfo->prefs;
  std::vector<TChooserAtom*> rows;
  TChooserAtom* atom = nullptr;
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, atom); ++i) rows.push_back(atom);
  ASSERT_EQ(browser->GetItems().GetCount(), rows.size());
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.size()); ++i) {
    TChooserItem* row = rowAt(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), row->GetAtom()), 1) << "row " << i;
  }
  ASSERT_NE(rowAt(1), nullptr);
  EXPECT_EQ(rowAt(1)->GetAtom()->GetType(), firstType);
  EXPECT_EQ(rowAt(1)->GetCheckboxValue(TChooserItem::kOnColumn), firstWasOn) << "the factory state";
  EXPECT_FALSE(set.withShift);
  EXPECT_EQ(shift->GetValue(), 0) << "the page shows the factory value";

  // The page still edits the set, and its rows draw.
  shift->SetValue(1);
  EXPECT_TRUE(set.withShift);
  rowAt(2)->SetCheckboxValue(TChooserItem::kOnColumn, !rowAt(2)->GetCheckboxValue(TChooserItem::kOnColumn));
  dialog->Show();
  dialog->Draw(nullptr);
  dialog->AttemptClose();
}

// The sky view as a drawing without OpenGL sees it: the box is drawn straight onto the
// screen with the pixels under it saved.
class HostWithoutOpenGL : public TSceneHUDHost {
 public:
  bool CanDrawWithOpenGL(TScene*) override { return false; }
};

TEST_F(HUDPluginStartUp, AClickInTheSkyPutsBackWhatTheBoxDrawnWithoutOpenGLCovered) {
  std::unique_ptr<TSelection> sirius = Named("Sirius");
  ASSERT_NE(sirius, nullptr);
  const FPoint at = AimAt(*sirius, 60.0);
  PointAt(at);
  HostWithoutOpenGL host;
  TSelectionHUDHost::Set(&host);
  // The cursor report after the pointer rested: the box is drawn and the patch saved.
  fClock.now += 10 * kTick;
  gMouseInfo->DoCursorPosition(fScene, sirius.get(), false);
  const bool shown = gMouseInfo->ShowsBlittedBox();
  // A click elsewhere in the sky, with the arrow, through the event queue.
  testsupport::ScriptedMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const Point press{SInt16(at.v + 60), SInt16(at.h - 80)};
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  const bool clicked = mouse.Drag(fScene, press, {});
  gOS.SetHooks(saved);
  const bool shownAfter = gMouseInfo->ShowsBlittedBox();
  EXPECT_TRUE(shown) << "the box beside the pointer";
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(shownAfter) << "the click hid the box";
  // Once the pointer has rested again, the next report draws it again, as the OpenGL frames do.
  fClock.now += 10 * kTick;
  gMouseInfo->DoCursorPosition(fScene, sirius.get(), false);
  EXPECT_TRUE(gMouseInfo->ShowsBlittedBox());
  gMouseInfo->HideHUD();
  TSceneHUDHost::Install();
}

// Counts the sends of the shared preferences to the render machines.
class CountingServices : public THUDPluginServices {
 public:
  void SendIdenticalPrefsToLumenvault() override { ++sends; }
  int sends = 0;
};

TEST_F(HUDPluginStartUp, OnlyTheRenderMachinesWindowSendsItsChanges) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  auto* panel = dynamic_cast<TTrackingPanel*>(dialog->FindPaneByID(TTrackingPanel::class_ID));
  ASSERT_NE(panel, nullptr);
  // A dome edition's plug-in, which has the render machines' set.
  TProduct::SetProduct(MakeEditionProfile('d').release());
  THUDPlugin dome(nullptr);
  CountingServices counting;
  THUDPluginServices& before = THUDPluginServices::Get();
  THUDPluginServices::Set(&counting);
  Send(panel, TTrackingPanel::kShift, 1);
  EXPECT_EQ(counting.sends, 0) << "this machine's window sends nothing";
  EXPECT_TRUE(dome.prefs.withShift);
  dialog->SetUserCon(TTrackingPanel::kRenderMachinesUserCon);
  Send(panel, TTrackingPanel::kOption, 1);
  Send(panel, 'none', 1);
  EXPECT_EQ(counting.sends, 2) << "every message, handled or not";
  EXPECT_TRUE(dome.lumenvaultPrefs.withOption);
  EXPECT_FALSE(dome.prefs.withOption);
  dialog->SetUserCon(0);
  THUDPluginServices::Set(&before);
  dialog->AttemptClose();
  TProduct::SetProduct(MakeEditionProfile('p').release());
}

TEST_F(HUDPluginStartUp, AForwardedObjectIsHeardOnlyFromTheControllersConnection) {
  TProduct::SetProduct(MakeEditionProfile('s').release());
  THUDPlugin renderMachine(nullptr);
  std::unique_ptr<TSelection> jupiter = Named("Jupiter");
  ASSERT_NE(jupiter, nullptr);
  TValueList list(1, 2);
  list.SetBoolean(kChangeKeys, 18, 1, 1);
  list.SetBoolean(kChangeKeys, 19, 0, 1);
  jupiter->WriteToValueList(&list, THUDPlugin::kForwardedSelectionNumber);
  // Read as any change list (a document, the clipboard): not heard.
  fSituation->ReadFromValueList(&list, false);
  EXPECT_FALSE(renderMachine.ShowsLumenvaultSelection());
  // Read directly (as through the controller's accepted connection): shown.
  renderMachine.ReadForwardedSelection(&list);
  ASSERT_TRUE(renderMachine.ShowsLumenvaultSelection());
  EXPECT_TRUE(renderMachine.GetLumenvaultSelection()->AreEqual(jupiter.get()));
  TCartesian point;
  EXPECT_FALSE(renderMachine.GetLumenvaultHUDSelectionSurfaceLatLong(point)) << "no surface point was sent";
  // A name that resolves to nothing shows nothing.
  TValueList unknown(1, 2);
  unknown.SetBoolean(kChangeKeys, 18, 1, 1);
  renderMachine.ReadForwardedSelection(&unknown);
  EXPECT_FALSE(renderMachine.ShowsLumenvaultSelection());
  // A removal drops it.
  renderMachine.ReadForwardedSelection(&list);
  TValueList removal(1, 2);
  removal.SetBoolean(kChangeKeys, 19, 1, 1);
  renderMachine.ReadForwardedSelection(&removal);
  EXPECT_FALSE(renderMachine.ShowsLumenvaultSelection());
  TProduct::SetProduct(MakeEditionProfile('p').release());
}

// Frames of a still sky under a still pointer do not search again for the object under it,
// nor do the tracker's ticks: the box stays, and a move of the pointer, the view or the time,
// or a switched layer, looks again once.
TEST_F(HUDPluginStartUp, AStillSkyUnderAStillPointerIsNotSearchedAgain) {
  auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
  ASSERT_NE(planets, nullptr);
  std::unique_ptr<TSelection> jupiter = Named("Jupiter"), aldebaran = Named("Aldebaran");
  ASSERT_TRUE(jupiter && aldebaran);
  const FPoint at = AimAt(*jupiter, 20.0);
  // The start's fades at their end: a layer still fading is not a still sky.
  fSituation->FinalizeNonStarballAgents();
  PointAt(at);
  fScene->Draw(nullptr);
  const std::vector<TOpenGLColour> sky = Region(at);
  fClock.now += kTick;
  gMouseTracker->SpendTime(EventRecord{});
  fScene->Draw(nullptr);
  SInt32 walks = planets->GetClosestBodyWalks();
  std::uint64_t searches = gMouseInfo->CountObjectSearches();
  std::uint64_t trackerSearches = gMouseTracker->CountSearches();
  for (int frame = 0; frame < 12; ++frame) {
    fClock.now += kTick;
    gMouseTracker->SpendTime(EventRecord{});
    fScene->Draw(nullptr);
  }
  EXPECT_EQ(planets->GetClosestBodyWalks(), walks) << "twelve still frames and tracker ticks";
  EXPECT_EQ(gMouseInfo->CountObjectSearches(), searches) << "twelve still frames";
  EXPECT_EQ(gMouseTracker->CountSearches(), trackerSearches) << "twelve still frames and tracker ticks";
  ASSERT_NE(dynamic_cast<TPlanetSelection*>(gMouseTracker->GetCurrentObject()), nullptr);
  EXPECT_GT(BoxPixels(at, sky), 200) << "the box beside Jupiter after the delay";

  TProjector* projector = fScene->GetProjector();
  TCartesian aim;
  ASSERT_TRUE(jupiter->GetCentreFloat(fSituation, aim));
  TPolar gaze(aim);
  const double date = fSituation->GetTime()->GetJulianDate();
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the pointer a pixel over", [&] { PointAt(FPoint(at.v, at.h + 1)); }},
      {"the view turned", [&] {
         gaze.phi += 0.05 * kRadiansPerDegree;
         projector->SetGazeVector(kJ2000Coordinates, TCartesian(gaze), false);
       }},
      {"the field narrowed", [&] {
         double width = 0.0, height = 0.0;
         projector->GetFieldOfView(width, height, false);
         projector->SetFieldOfView(width * 0.99, height * 0.99, false);
       }},
      {"the observer a degree north", [&] {
         auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
         ASSERT_NE(location, nullptr);
         location->SetLatitude(location->GetLatitude() + kRadiansPerDegree, true, false);
       }},
      {"the observer back south", [&] {
         auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
         ASSERT_NE(location, nullptr);
         location->SetLatitude(location->GetLatitude() - kRadiansPerDegree, true, false);
       }},
      {"a minute later", [&] { fSituation->GetTime()->SetJulianDirect(date + 1.0 / 1440.0, true); }},
      {"two seconds more", [&] { fSituation->GetTime()->SetJulianDirect(date + 1.0 / 1440.0 + 2.0 / 86400.0, true); }},
      {"the planets' labels switched", [&] {
         TPlanetOptions* options = planets->GetPlanetOptions();
         options->SetLabelsOnImmediate(!options->GetLabelsAppearOnToUser());
       }},
  };
  for (const Change& change : changes) {
    walks = planets->GetClosestBodyWalks();
    trackerSearches = gMouseTracker->CountSearches();
    change.make();
    fScene->Draw(nullptr);
    EXPECT_GT(planets->GetClosestBodyWalks(), walks) << change.what;
    EXPECT_GT(gMouseTracker->CountSearches(), trackerSearches) << change.what;
    walks = planets->GetClosestBodyWalks();
    searches = gMouseInfo->CountObjectSearches();
    trackerSearches = gMouseTracker->CountSearches();
    fClock.now += kTick;
    gMouseTracker->SpendTime(EventRecord{});
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    EXPECT_EQ(planets->GetClosestBodyWalks(), walks) << change.what << ", then still";
    EXPECT_EQ(gMouseInfo->CountObjectSearches(), searches) << change.what << ", then still";
    EXPECT_EQ(gMouseTracker->CountSearches(), trackerSearches) << change.what << ", then still";
  }

  // The pointer onto a star of the same view: the box follows it.
  TCartesian star;
  ASSERT_TRUE(aldebaran->GetCentreFloat(fSituation, star));
  FPoint onStar;
  ASSERT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, star, onStar));
  onStar = FPoint(float(int(onStar.v)), float(int(onStar.h)));
  PointAt(onStar);
  fScene->Draw(nullptr);  // the hover delay starts again: no box yet
  const std::vector<TOpenGLColour> starSky = Region(onStar);
  TSelection* current = gMouseTracker->GetCurrentObject();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(dynamic_cast<TPlanetSelection*>(current), nullptr) << "no longer Jupiter";
  TCartesian found;
  ASSERT_TRUE(current->GetCentreFloat(fSituation, found));
  EXPECT_LT(TCartesian::AngleBetweenPoints(found, star, false), 0.01 * kRadiansPerDegree) << "Aldebaran";
  fClock.now += 10 * kTick;
  EXPECT_GT(BoxPixels(onStar, starSky), 100) << "the box beside the star after the delay";
}


}  // namespace
