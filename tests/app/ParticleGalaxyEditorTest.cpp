// The particle-galaxy editor in the running program, over the data folder's 3D galaxy
// catalogue and particle configurations (skipped without them): opened once by its command
// or Control-Shift-8 under the developer switch only, it shows the configuration of the
// view's galaxy type with the class defaults for missing keys, writes each change into the
// live configuration at once and rebuilds the galaxy the sky view draws, loads and saves
// the type's files, switches types and flies to an example galaxy, and ignores its controls
// while a type has no configuration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/DeveloperWindowCommands.h"
#include "app/Editions.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/TPaneOSHooks.h"
#include "layers/universe3d/floaters/TParticleGalaxyFloater.h"
#include "layers/universe3d/floaters/UDeveloperWindows.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "location/TStationaryLocation.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "scene/TSceneDomeServices.h"
#include "selection/TSearchQuery.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace fs = std::filesystem;

namespace {

using DeveloperWindowCommands::kParticleGalaxyEditor;
constexpr SInt32 kCigarType = 11;  // M 82, the example galaxy of type 11
constexpr SInt32 kSpiralType = 5;

// The message holds the plain character 8 although Shift is down; the two modifiers travel
// separately, which lets a test drop one of them and send the key again.
EventRecord ControlShift8() {
  EventRecord key;
  key.what = keyDown;
  key.message = UInt32('8');
  key.modifiers = controlKey | shiftKey;
  return key;
}

// A null list and an absent key both give "(missing)", so a failed comparison shows that the key
// was not there, as opposed to a key with an empty value.
std::string ValueText(TValueList* list, const char* key) {
  LStr255 value;
  if (list == nullptr || !list->Get(LStr255(key), value)) return "(missing)";
  return ToStdString(value);
}

// strtod reads the leading number, so "200.000000000000000000" gives 200. A missing key reads as
// 0, since "(missing)" does not begin with a number; use ValueText where that difference matters.
double Number(TValueList* list, const char* key) { return std::strtod(ValueText(list, key).c_str(), nullptr); }

// A test calls StartProgram, then stores the result of Open in fEditor, and after that drives the
// controls with Use, Slide and ChooseType. Those helpers use fEditor without testing it, so it
// must be set first.
class ParticleGalaxyEditor : public ApplicationTest {
 protected:
  ParticleGalaxyEditor() : ApplicationTest("particle-editor") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // A skip inside the base SetUp returns from that function alone, so it has to be noticed here
    // before the folders are used.
    if (IsSkipped()) return;
    for (const char* file : {"Galaxies_3D.txt", "Galaxies_3D_Names.txt", "Galaxies_3D"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data first";
    // The particle systems are static and outlive a test. Clearing them here and in TearDown keeps
    // one test's edited configuration from being the next one's starting point.
    T3dLayer::sParticleSystem.clear();
  }

  void TearDown() override {
    // The editor goes first because its configuration pointer leads into the particle systems
    // cleared next. It is reached through sSingleInstance, since a test may have closed and
    // reopened it without updating fEditor.
    delete TParticleGalaxyFloater::sSingleInstance;
    T3dLayer::sParticleSystem.clear();
    ApplicationTest::TearDown();
  }

  // The program started with the developer switch as given; its sky view is the active one.
  void StartProgram(bool developer = true) {
    // The switch is in place before the program starts, and the member holds it until the test
    // object goes.
    if (developer) fSwitch = std::make_unique<testsupport::ScopedEnv>(UDeveloperWindows::kSwitchVariable, "1");
    else fSwitch = std::make_unique<testsupport::ScopedEnv>(UDeveloperWindows::kSwitchVariable);
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    if (TScene::GetActiveScene() != fScene) TScene::SwitchActiveScene(fScene);
    // With the time flow stopped, the sky does not move on by itself between the frames a test
    // compares.
    fScene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
    fLayer = dynamic_cast<T3dLayer*>(fScene->GetSituation()->FindLayer(T3dLayerHandler::k3dLayerID));
    ASSERT_NE(fLayer, nullptr) << "the start-up loads the galaxy catalogue";
  }

  // The editor opened through the application's command.
  TParticleGalaxyFloater* Open() {
    EXPECT_TRUE(fApp->ObeyCommand(kParticleGalaxyEditor, nullptr));
    return TParticleGalaxyFloater::sSingleInstance;
  }

  // What a control of the editor says when it is used: its value set, its message heard.
  void Use(PaneIDT id, SInt32 value) {
    LPane* pane = fEditor->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << id;
    // A control broadcasts a changed value itself; a push button is heard as pressed.
    const SInt32 before = pane->GetValue();
    // Setting a changed value makes a control send its own message, so a second one by Tell would
    // count as a second use, for instance two rebuilds where a test expects one. A push button
    // given the value it already has, or a pane that is no LControl, sends nothing here and goes
    // on to Tell.
    pane->SetValue(value);
    if (dynamic_cast<LControl*>(pane) != nullptr && pane->GetValue() != before) return;
    Tell(id);
  }
  // NaN stands for "leave the left knob alone", because every real number could be a wanted
  // position. It has to be tested with isnan, as NaN does not compare equal even to itself.
  void Slide(PaneIDT id, double right, double left = std::nan("")) {
    auto* slider = dynamic_cast<TNeoSlider*>(fEditor->FindPaneByID(id));
    ASSERT_NE(slider, nullptr) << id;
    if (!std::isnan(left)) slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
    Tell(id);
  }
  // Calls the editor's listener directly, with the pane itself as the message's parameter, so the
  // editor reacts before this returns and a test can check the result on its next line.
  void Tell(PaneIDT id) {
    const TMessage message(id, 0, fEditor->FindPaneByID(id));
    fEditor->ListenToMessage(&message);
  }
  // Gives null for an unknown id or a pane of another kind; most callers use the result at once,
  // so the id must be a slider's.
  TNeoSlider* Slider(PaneIDT id) { return dynamic_cast<TNeoSlider*>(fEditor->FindPaneByID(id)); }
  // Gives -1 when there is no such pane, which keeps a wrong id from passing as a box that is off
  // (0).
  SInt32 Value(PaneIDT id) {
    LPane* pane = fEditor->FindPaneByID(id);
    return pane != nullptr ? pane->GetValue() : -1;
  }
  // The pop-up's value is the type plus 7: type 5 is 12 and type 11 is 18.
  void ChooseType(SInt32 type) { Use(TParticleGalaxyFloater::kGalaxyTypePopup, type + 7); }
  std::string Caption() {
    LStr255 caption;
    fEditor->GetDescriptor(caption);
    return ToStdString(caption);
  }

  // The galaxy found by its catalogue name.
  std::unique_ptr<T3dSelection> Find(const char* name) {
    TSearchQuery query{LStr255(name), kSearchEquals, kSearchAllDatabases};
    // Lets the search find galaxies while their layer is hidden, as it may be before LookAt
    // switches it on.
    query.fSearchHiddenLayers = 1;
    std::vector<TSelection*> found;
    fLayer->SearchFor(query, &found);
    std::unique_ptr<T3dSelection> galaxy;
    for (TSelection* s : found) {
      // Keeps the first T3dSelection and deletes everything else. For a list of another kind, A
      // and B, the cast of the first gives null and it is deleted, A is kept, and B is deleted
      // because galaxy is already taken. With no match the result is null.
      if (galaxy == nullptr) galaxy.reset(dynamic_cast<T3dSelection*>(s));
      if (galaxy.get() != s) delete s;
    }
    return galaxy;
  }
  // The distance from the observer to the galaxy, light-years.
  double DistanceTo(const T3dSelection& galaxy) {
    TCartesian v;
    // A galaxy without a position gives -1, which no real distance can be.
    if (!galaxy.Get3DLocationFromViewer(v, fScene->GetSituation())) return -1.0;
    return v.GetLength() / kAUPerLightYear;
  }
  // Puts the observer before the galaxy, looking at it, and draws a frame.
  void LookAt(const T3dSelection& galaxy, double lightYears) {
    TCartesian p;
    ASSERT_TRUE(galaxy.Get3DLocation(p, fScene->GetSituation()));
    const double length = p.GetLength();
    // The direction from the origin to the galaxy serves twice: to step back from it and to look
    // at it. With p at (10, 0, 0) and back equal to 3, the observer stands at (7, 0, 0) looking
    // along (1, 0, 0).
    const TCartesian unit(p.x / length, p.y / length, p.z / length);
    const double back = lightYears * kAUPerLightYear;
    auto* location = new TStationaryLocation();
    fScene->GetSituation()->SetLocation(location, false, false);
    location->SetHelio(kJ2000Coordinates, TCartesian(p.x - unit.x * back, p.y - unit.y * back, p.z - unit.z * back));
    fScene->GetProjector()->SetGazeVector(kJ2000Coordinates, unit, false);
    // The layer must be on before the frame below, since a test expects that frame to build the
    // galaxy.
    fLayer->Get3dOptions()->SetLayerOnImmediate(true);
    fScene->SpendTime(EventRecord{});
    fScene->Draw(nullptr);
  }

  std::unique_ptr<testsupport::ScopedEnv> fSwitch;
  TScene* fScene = nullptr;
  T3dLayer* fLayer = nullptr;
  TParticleGalaxyFloater* fEditor = nullptr;
};

TEST_F(ParticleGalaxyEditor, StaysClosedWithoutTheDeveloperSwitch) {
  StartProgram(false);
  // Starts as true, so the expected false can only have been written by the status call.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(kParticleGalaxyEditor, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  // The key and the command are separate ways in, so both are tried: each must report that it did
  // nothing, and no editor may exist afterwards.
  EXPECT_FALSE(fScene->HandleKeyPress(ControlShift8()));
  EXPECT_FALSE(fApp->ObeyCommand(kParticleGalaxyEditor, nullptr));
  EXPECT_EQ(TParticleGalaxyFloater::sSingleInstance, nullptr);
}

TEST_F(ParticleGalaxyEditor, OneEditorOpensByItsKeyOrCommandOnTheViewsGalaxyType) {
  StartProgram();
  EventRecord plain8 = ControlShift8();
  plain8.modifiers = shiftKey;
  EXPECT_FALSE(fScene->HandleKeyPress(plain8)) << "8 with Shift alone";
  EXPECT_EQ(TParticleGalaxyFloater::sSingleInstance, nullptr);

  EXPECT_TRUE(fScene->HandleKeyPress(ControlShift8()));
  fEditor = TParticleGalaxyFloater::sSingleInstance;
  ASSERT_NE(fEditor, nullptr);
  // Nothing picked in the view: the Milky Way's configuration.
  EXPECT_EQ(fEditor->GetGalaxyType(), TParticleSystem::kMilkyWayKey);
  EXPECT_EQ(Value(TParticleGalaxyFloater::kGalaxyTypePopup), TParticleSystem::kMilkyWayKey + 7);
  ASSERT_NE(fEditor->GetConfig(), nullptr);
  // The pointers are compared, not the contents: the editor must work on the live configuration
  // itself, because a copy would take the edits without the drawn galaxy changing.
  EXPECT_EQ(fEditor->GetConfig(), TParticleSystem::MapEntry(TParticleSystem::kMilkyWayKey).fConfiguration.get());
  EXPECT_EQ(fEditor->GetRebuildCount(), 0u) << "opening changes nothing";

  EXPECT_EQ(Open(), fEditor) << "the command brings the open editor to the front";
  // Comparing pointers shows that the same editor came back; counting the windows also rules out a
  // second one left behind it.
  size_t editors = 0;
  for (LWindow* window : LWindow::GetWindowList())
    if (dynamic_cast<TParticleGalaxyFloater*>(window) != nullptr) ++editors;
  EXPECT_EQ(editors, 1u);

  delete fEditor;
  EXPECT_EQ(TParticleGalaxyFloater::sSingleInstance, nullptr);
  // fEditor still points to the deleted window here and must not be used again.
  EXPECT_NE(Open(), nullptr) << "and opens again once closed";
}

TEST_F(ParticleGalaxyEditor, AMissingKeyShowsTheClassDefault) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  ASSERT_EQ(fEditor->GetGalaxyType(), kSpiralType);
  ASSERT_NE(fEditor->GetConfig(), nullptr);
  // The caption names the configuration without its underscores, and its particles.
  const UInt32 count = TParticleSystem::MapEntry(kSpiralType).fTotalParticleCount;
  // The count comes from the live particle system, so the expected caption follows the data file
  // if its counts change.
  EXPECT_EQ(Caption(), "Particle Galaxy Editor: Galaxy5, " + std::to_string(count) + " particles");

  // The spiral's sharp stars as the file gives them; their arms are not in it.
  auto* countField = dynamic_cast<LEditText*>(fEditor->FindPaneByID('Ri01'));
  ASSERT_NE(countField, nullptr);
  EXPECT_EQ(countField->GetValue(), 6000);
  // The count slider shows the square root of count / 100,000: for 6,000 particles that is the
  // root of 0.06, about 0.245. Its square times 100,000 gives 6,000 again.
  EXPECT_NEAR(Slider('Sl01')->GetRightValue(), std::sqrt(0.06), 1e-9);
  EXPECT_EQ(Slider('Sl02')->GetRightValue(), 4.0);
  EXPECT_EQ(Slider('Sl02')->GetMaxValueDouble(), 12.0);
  EXPECT_EQ(Value('Ch20'), 1) << "the file gives the sharp stars a colour";

  // The bar's dust: nothing but its count and seed in the file.
  Use('PsTy', 3);
  // The panel has to be chosen before the particle type, because the type pop-up used next belongs
  // to the bar's panel.
  EXPECT_EQ(fEditor->GetPanel(), 3);
  Use('BrTy', 4);
  struct Shown {
    PaneIDT slider;
    double value;
  };
  const Shown kBar[] = {{'Sl30', 0.0}, {'Sl29', 0.1}, {'Sl31', 0.05}, {'Sl32', 0.1}, {'Sl34', 0.025}, {'Sl39', 1.0},
                        {'Sl28', 0.0}};
  // The expected numbers are the class defaults, so changing a default in the particle classes
  // means changing this table.
  for (const Shown& s : kBar) EXPECT_NEAR(Slider(s.slider)->GetRightValue(), s.value, 1e-6) << s.slider;
  EXPECT_EQ(Value('Ch33'), 0);
  auto* swatch = dynamic_cast<TColourSwatchControl*>(fEditor->FindPaneByID('Cl33'));
  ASSERT_NE(swatch, nullptr);
  // The box is off, so the colour cannot be edited, yet the swatch still shows the colour the dust
  // is drawn in.
  EXPECT_FALSE(swatch->IsEnabled());
  const RGBColor shown = swatch->GetSwatchColor();
  const TOpenGLColour dust = TParticleSet::sDefaultDustColorOverride;
  // A swatch channel runs from 0 to 65535 and the OpenGL colour from 0 to 1. One swatch step is
  // about 0.000015, so the tolerance of 0.0001 allows for the rounding.
  EXPECT_NEAR(shown.red / 65535.0, dust.red, 1e-4) << "dust shows the default dust colour";
  EXPECT_NEAR(shown.green / 65535.0, dust.green, 1e-4);
  EXPECT_NEAR(shown.blue / 65535.0, dust.blue, 1e-4);
  EXPECT_EQ(Value('Ch55'), 1) << "drawn unless the file says otherwise";

  // The lanes: 4 arms, radial angles 0 to 400, variance 120, 20 lanes.
  Use('PsTy', 4);
  Use('LnTy', 1);
  EXPECT_EQ(Slider('Sl48')->GetRightValue(), 4.0);
  EXPECT_EQ(Slider('Sl50')->GetLeftValue(), 0.0);
  EXPECT_EQ(Slider('Sl50')->GetRightValue(), 400.0);
  EXPECT_EQ(Slider('Sl51')->GetRightValue(), 120.0);
  EXPECT_EQ(Slider('Sl44')->GetRightValue(), 20.0);
  EXPECT_NEAR(Slider('Sl54')->GetRightValue(), 0.5, 1e-6);

  // Panels 5 and 6 have no set: the draw-every-type box goes, and comes back with a set.
  EXPECT_TRUE(fEditor->FindPaneByID('Ch52')->IsVisible());
  Use('PsTy', 5);
  EXPECT_FALSE(fEditor->FindPaneByID('Ch52')->IsVisible());
  // Without a particle set there is no type name either; going back to panel 2 below must bring
  // back both the name and the box.
  EXPECT_EQ(fEditor->GetParticleTypeName(), LStr255(""));
  EXPECT_EQ(Value('Ch59'), 1) << "the file draws the galaxy halo";
  EXPECT_NEAR(Slider('Sl64')->GetRightValue(), 0.25, 1e-6);
  Use('PsTy', 2);
  EXPECT_TRUE(fEditor->FindPaneByID('Ch52')->IsVisible());
  EXPECT_EQ(fEditor->GetParticleTypeName(), LStr255("halo"));
}

TEST_F(ParticleGalaxyEditor, EachChangeGoesIntoTheConfigurationAndReshapesTheDrawnGalaxy) {
  StartProgram();
  std::unique_ptr<T3dSelection> cigar = Find("M 82");
  ASSERT_NE(cigar, nullptr);
  // The rest of the test edits the configuration of type 11, so it would prove nothing if the
  // catalogue gave this galaxy another type.
  ASSERT_EQ(cigar->GetGalaxy().fType, kCigarType);
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kCigarType);
  TValueList* config = fEditor->GetConfig();
  ASSERT_NE(config, nullptr);
  TParticleSystem& system = TParticleSystem::MapEntry(kCigarType);
  ASSERT_EQ(config, system.fConfiguration.get());

  // Drawn from close by: the galaxy is built from its configuration.
  LookAt(*cigar, cigar->GetGalaxy().fDiameter);
  ASSERT_FALSE(system.fNeedsBuild) << "the frame built the galaxy";
  // The later comparison of particles needs a galaxy that really has some.
  ASSERT_GT(system.fSpiral[kParticleSharp].fNumParticles + system.fSpiral[kParticleFuzzy].fNumParticles, 0u);
  // The sharp stars' arms: two instead of four.
  Use('SpTy', 1);
  // Taken after the type pop-up is used, so that whatever the choice itself did is not counted
  // with the slider's rebuild.
  const UInt32 rebuilds = fEditor->GetRebuildCount();
  Slide('Sl02', 2.0);
  EXPECT_EQ(ValueText(config, "NumArms_spiral_sharp"), "2");
  EXPECT_EQ(fEditor->GetRebuildCount(), rebuilds + 1);
  EXPECT_EQ(ValueText(config, "ParticleRebuild"), "spiral_sharp");
  // An edit marks the system and leaves the building to the next frame: the flag is set here and
  // is cleared by the Draw below.
  EXPECT_TRUE(system.fNeedsBuild);
  // A copy, because the next Draw refills the live vector; the reference taken after it sees the
  // new particles.
  const std::vector<TParticle> before = system.fSpiral[kParticleSharp].fParticles;
  fScene->Draw(nullptr);
  EXPECT_FALSE(system.fNeedsBuild);
  EXPECT_EQ(system.fSpiral[kParticleSharp].fNumSpiralArms, 2u);
  const std::vector<TParticle>& after = system.fSpiral[kParticleSharp].fParticles;
  ASSERT_FALSE(after.empty());
  // A different size already proves a change. The loop runs only when the sizes are equal, so the
  // index fits both vectors.
  bool moved = before.size() != after.size();
  for (std::size_t i = 0; !moved && i < after.size(); ++i)
    moved = after[i].point.local.x != before[i].point.local.x;
  EXPECT_TRUE(moved) << "the arms were regenerated";

  // Counts: the slider's square times 100,000, reallocating the set; lanes in whole lanes.
  Slide('Sl01', 0.5);
  // 0.5 squared is 0.25, and times 100,000 that is 25,000.
  EXPECT_EQ(ValueText(config, "NumParticles_spiral_sharp"), "25000");
  // A new count changes the size of the set, so the token carries "realloc" beside the set's name;
  // the arm change above, which kept the count, did not.
  EXPECT_EQ(ValueText(config, "ParticleRebuild"), "spiral_sharp,realloc");
  Use('LnTy', 4);
  Slide('Sl44', 20.0);
  // This asks for 25,019 particles. With 20 lanes that is 1,250 full rounds and 19 over, and the
  // remainder is dropped: 1,250 times 20 is 25,000. Rounding to the nearest would have given
  // 25,020.
  Slide('Sl47', std::sqrt(0.25019));
  EXPECT_EQ(ValueText(config, "NumParticles_lanes_dust"), "25000");

  // A float in fixed point with 18 places; a seed truncated.
  Slide('Sl03', 0.75);
  EXPECT_EQ(ValueText(config, "ArmThicknessFactor_spiral_sharp"), "0.750000000000000000");
  Slide('Sl35', 1234.9);
  EXPECT_EQ(ValueText(config, "RandomSeed_spiral_sharp"), "1234");

  // The colour override: on writes the swatch's colour, off deletes it.
  Use('Ch20', 0);
  EXPECT_EQ(ValueText(config, "ParticleColor_spiral_sharp"), "(missing)");
  EXPECT_FALSE(fEditor->FindPaneByID('Cl20')->IsEnabled());
  Use('Ch20', 1);
  EXPECT_TRUE(fEditor->FindPaneByID('Cl20')->IsEnabled());
  // A colour is stored as several numbers joined by ", ". The text "(missing)" has no comma, so
  // this also proves that the key is back.
  EXPECT_NE(ValueText(config, "ParticleColor_spiral_sharp").find(", "), std::string::npos);

  // Draw every type of the shown set: all four keys.
  Use('Ch52', 0);
  // One box writes the key of all four particle types, not just the sharp stars shown at the
  // moment, which is why the rebuild token is "all".
  for (const char* key : {"Draw_spiral_sharp", "Draw_spiral_fuzzy", "Draw_spiral_gas", "Draw_spiral_dust"})
    EXPECT_EQ(ValueText(config, key), "No") << key;
  EXPECT_EQ(ValueText(config, "ParticleRebuild"), "all");
  Use('Ch53', 1);
  Use('SpTy', 1);
  EXPECT_EQ(Value('Ch52'), 0) << "on only when all four are drawn";
}

TEST_F(ParticleGalaxyEditor, TheBrightnessThumbsKeepAGapOfATenth) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  TValueList* config = fEditor->GetConfig();
  ASSERT_NE(config, nullptr);
  Use('PsTy', 6);
  struct Case {
    double left, right, storedLeft, storedRight;
  };
  // Close thumbs: the left one moves down, unless it is within the gap of the minimum.
  const Case kCases[] = {{0.5, 0.55, 0.45, 0.55}, {0.02, 0.05, 0.02, 0.12}, {0.3, 0.8, 0.3, 0.8}};
  // In the first case the thumbs are 0.05 apart, so the left one goes to 0.55 - 0.1 = 0.45. In the
  // second that would be -0.05, below the minimum, so the left one stays and the right one goes to
  // 0.02 + 0.1 = 0.12. In the third the gap is 0.5 and nothing moves.
  for (const Case& c : kCases) {
    Slide('Sl22', c.right, c.left);
    EXPECT_NEAR(Number(config, "MinimumParticleBrightness"), c.storedLeft, 1e-6) << c.left;
    EXPECT_NEAR(Number(config, "MaximumParticleBrightness"), c.storedRight, 1e-6) << c.left;
    // The slider must show the corrected thumbs too, not just the stored values: the gap is 0.1 in
    // the first two cases and 0.5 in the third.
    EXPECT_NEAR(Slider('Sl22')->GetRightValue() - Slider('Sl22')->GetLeftValue(),
                std::max(0.1, c.right - c.left), 1e-9);
    EXPECT_EQ(ValueText(config, "ParticleRebuild"), "all");
  }
}

TEST_F(ParticleGalaxyEditor, WithoutAutomaticRebuildOnlyTheButtonRebuilds) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  TValueList* config = fEditor->GetConfig();
  ASSERT_NE(config, nullptr);
  // Later counts are relative to this one: switching off makes 1, the two slides none, the button
  // 2, and switching on again 3.
  const UInt32 start = fEditor->GetRebuildCount();
  EXPECT_FALSE(fEditor->FindPaneByID('TrPs')->IsEnabled());
  Use('Ch65', 0);
  EXPECT_EQ(fEditor->GetRebuildCount(), start + 1) << "switching rebuilds once";
  EXPECT_TRUE(fEditor->FindPaneByID('TrPs')->IsEnabled());
  Slide('Sl03', 1.0);
  Slide('Sl05', 200.0);
  EXPECT_EQ(ValueText(config, "RadialAngleVariance_spiral_sharp"), "200.000000000000000000") << "written all the same";
  EXPECT_EQ(fEditor->GetRebuildCount(), start + 1);
  Use('TrPs', 0);
  EXPECT_EQ(fEditor->GetRebuildCount(), start + 2);
  // The button cannot know what changed since the last rebuild, so it asks for every set and for
  // new memory.
  EXPECT_EQ(ValueText(config, "ParticleRebuild"), "all,realloc");
  Use('Ch65', 1);
  EXPECT_EQ(fEditor->GetRebuildCount(), start + 3);
  EXPECT_FALSE(fEditor->FindPaneByID('TrPs')->IsEnabled());
}

TEST_F(ParticleGalaxyEditor, ADraggedSliderWritesEachStepAndRebuildsWhenLetGo) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  TValueList* config = fEditor->GetConfig();
  ASSERT_NE(config, nullptr);
  TNeoSlider* slider = Slider('Sl05');
  ASSERT_NE(slider, nullptr);
  fEditor->Select();
  testsupport::ScriptedMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const UInt32 start = fEditor->GetRebuildCount();
  // The right knob's middle, in the slider's local coordinates.
  Rect knob;
  slider->GetRightKnobRect(slider->GetRightValue(), knob);
  // A Point takes the vertical coordinate first. The drag below keeps v and moves the horizontal
  // one by 10, 20 and 30.
  const SInt16 v = SInt16((knob.top + knob.bottom) / 2), from = SInt16((knob.left + knob.right) / 2);
  // Hot spot 2 is the right knob; this makes sure that the drag starts on it and not on the track
  // or the left knob.
  ASSERT_EQ(slider->FindHotSpot(Point{v, from}), 2);
  const bool dragged = mouse.Drag(slider, Point{v, from},
                                  {Point{v, SInt16(from + 10)}, Point{v, SInt16(from + 20)}, Point{v, SInt16(from + 30)}});
  gOS.SetHooks(saved);
  ASSERT_TRUE(dragged);
  EXPECT_GT(slider->GetRightValue(), 120.0);
  // The value in the configuration must be the one at the last step, where the knob was let go.
  EXPECT_NEAR(Number(config, "RadialAngleVariance_spiral_sharp"), slider->GetRightValue(), 1e-3);
  EXPECT_EQ(fEditor->GetRebuildCount(), start + 1) << "one rebuild, at the release";
}

TEST_F(ParticleGalaxyEditor, SaveWritesTheTypesFilesAndLoadTakesThemBack) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  ASSERT_NE(fEditor->GetConfig(), nullptr);
  const fs::path folder = fs::path(fFolders->DataPath("Galaxies_3D")) / "Particles";
  const fs::path file = folder / "Galaxy_5_Particles.txt";
  // The build's own copy of the file edited in the scratch folder. Its text is read before and
  // after the save, so that a write passing through to it would show.
  const fs::path built = fs::path(fFolders->BuiltData()) / "Galaxies_3D" / "Particles" / "Galaxy_5_Particles.txt";
  ASSERT_TRUE(fs::exists(file));
  std::ifstream original(built);
  std::stringstream builtText;
  builtText << original.rdbuf();

  Slide('Sl05', 77.0);
  // The button's value does not change, so Use falls through to Tell, which the editor hears as a
  // press.
  Use('SaSG', 0);
  std::ifstream saved(file);
  std::stringstream text;
  text << saved.rdbuf();
  // Matches the start of the number only, because floats are written with many decimal places.
  EXPECT_NE(text.str().find("RadialAngleVariance_spiral_sharp\" value=\"77.0"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "Galaxy_5_Particles.dat")) << "and the particles";
  std::ifstream again(built);
  std::stringstream builtAfter;
  builtAfter << again.rdbuf();
  EXPECT_EQ(builtAfter.str(), builtText.str()) << "the build's own file is not written through a link";

  // Leaves 10 in the live list while the file still holds 77, so a 77 seen after the load must
  // have come from the file.
  Slide('Sl05', 10.0);
  Use('DiSG', 0);
  // The configuration is fetched again after the load, since the load may put another list in
  // place of the one edited before.
  ASSERT_NE(fEditor->GetConfig(), nullptr);
  EXPECT_EQ(fEditor->GetConfig(), TParticleSystem::MapEntry(kSpiralType).fConfiguration.get()) << "the loaded list";
  EXPECT_EQ(Number(fEditor->GetConfig(), "RadialAngleVariance_spiral_sharp"), 77.0);
  EXPECT_EQ(Slider('Sl05')->GetRightValue(), 77.0);
}

TEST_F(ParticleGalaxyEditor, ChoosingATypeFliesToItsExampleGalaxy) {
  StartProgram();
  std::unique_ptr<T3dSelection> cigar = Find("M 82");
  ASSERT_NE(cigar, nullptr);
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  const double far = DistanceTo(*cigar);
  ChooseType(kCigarType);
  EXPECT_EQ(fEditor->GetGalaxyType(), kCigarType);
  // Choosing the type starts a flight that goes on frame by frame. The loop stops once half the
  // distance is covered, and after 400 frames at the latest, so a view that does not move fails
  // the test instead of hanging it.
  for (int frame = 0; frame < 400 && DistanceTo(*cigar) > far / 2; ++frame) {
    fScene->SpendTime(EventRecord{});
    RunEventLoopFor(5);
  }
  EXPECT_LT(DistanceTo(*cigar), far / 2) << "the view flies to M 82";
}

TEST_F(ParticleGalaxyEditor, ATypeWithoutAConfigurationIgnoresTheControls) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  // Type 20 has no example galaxy and no particle configuration.
  ChooseType(20);
  EXPECT_EQ(fEditor->GetGalaxyType(), 20);
  EXPECT_EQ(fEditor->GetConfig(), nullptr);
  // The count and the type are taken as they stand with no configuration, and a slider, two
  // buttons and the type pop-up are then tried in turn.
  const UInt32 rebuilds = fEditor->GetRebuildCount();
  Slide('Sl05', 33.0);
  Use('TrPs', 0);
  Use('SaSG', 0);
  ChooseType(kSpiralType);
  // Once a type has no configuration the pop-up is ignored as well, so the type stays 20 although
  // 5 was asked for.
  EXPECT_EQ(fEditor->GetGalaxyType(), 20) << "the type pop-up too";
  EXPECT_EQ(fEditor->GetRebuildCount(), rebuilds);
  EXPECT_FALSE(fs::exists(fs::path(fFolders->DataPath("Galaxies_3D")) / "Particles" / "Galaxy_20_Particles.txt"));
}

TEST_F(ParticleGalaxyEditor, SliderExtremesBuildInBoundedWork) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  TValueList* config = fEditor->GetConfig();
  ASSERT_NE(config, nullptr);
  // Every slider of the spiral and lanes at its least and greatest value, counts at their
  // greatest: each build ends, with no more particles than asked for.
  for (bool greatest : {false, true}) {
    for (SInt32 panel : {1, 4}) {
      Use('PsTy', panel);
      for (PaneIDT id : {'Sl02', 'Sl03', 'Sl04', 'Sl05', 'Sl23', 'Sl06', 'Sl07', 'Sl08', 'Sl48', 'Sl49', 'Sl50', 'Sl51',
                         'Sl52', 'Sl53', 'Sl54', 'Sl44', 'Sl45', 'Sl46', 'Sl55'}) {
        TNeoSlider* slider = Slider(id);
        // The id list covers both panels, so a slider that is missing or hidden on the current one
        // is passed over.
        if (slider == nullptr || !slider->IsVisible()) continue;
        const double v = greatest ? slider->GetMaxValueDouble() : slider->GetMinValueDouble();
        // On a slider with two knobs both go to the same end, which leaves a range of no width: a
        // hard case for the generator.
        Slide(id, v, slider->HasLeftKnob() ? v : std::nan(""));
      }
      // The count slider at 1 asks for 1 squared times 100,000 particles, which is the bound
      // checked below.
      Slide(panel == 1 ? 'Sl01' : 'Sl47', 1.0);
    }
    // A new system for each pass, built directly from the edited configuration without drawing, so
    // nothing left from the other extreme can affect the counts.
    TParticleSystem system;
    system.Build(nullptr, config, false);
    EXPECT_LE(system.fSpiral[kParticleSharp].fNumParticles, 100000u);
    EXPECT_LE(system.fLanes[kParticleSharp].fNumParticles, 100000u);
  }
}

}  // namespace

// What the editor sends to the render machines: the commands each list holds, the edited
// value and the rebuild token, read when it is sent.
class RecordingDomeServices : public TSceneDomeServices {
 public:
  struct Sent {
    bool rebuild, save, load;
    double value;
    std::string token;
  };
  // Everything is copied out during the call, because the list is the live configuration and goes
  // on changing after it returns.
  void SendCommands(TScene*, const TValueList* list) override {
    if (list == nullptr) return;
    auto* config = const_cast<TValueList*>(list);
    // A command counts as sent when its key is in the list at all; the value is not looked at.
    const auto has = [config](SInt16 item) {
      LStr255 text;
      return config->Get(LStr255(TParticleSystem::kCommandStrings, item), text);
    };
    LStr255 token;
    config->Get(LStr255(TParticleSystem::kCommandStrings, TParticleSystem::kRebuildTokenItem), token);
    // The values follow the order of the fields in Sent: rebuild, save, load, value, token.
    fSent.push_back({has(TParticleSystem::kRebuildTokenItem), has(TParticleSystem::kSaveCommandItem),
                     has(TParticleSystem::kLoadCommandItem), Number(config, "RadialAngleVariance_spiral_sharp"),
                     ToStdString(token)});
  }
  std::vector<Sent> fSent;
};

TEST_F(ParticleGalaxyEditor, OnALiveDomeControllerEachRebuildSaveAndLoadReachesTheRenderMachines) {
  StartProgram();
  fEditor = Open();
  ASSERT_NE(fEditor, nullptr);
  ChooseType(kSpiralType);
  ASSERT_NE(fEditor->GetConfig(), nullptr);
  RecordingDomeServices dome;
  TSceneDomeServices::Set(&dome);
  // Sending depends on two conditions, the edition and the live flag. The values 40, 41 and 42
  // tell the three attempts apart, so a held-back one that went out later would be noticed.
  Slide('Sl05', 40.0);
  EXPECT_TRUE(dome.fSent.empty()) << "not a dome controller: nothing goes out";

  TProduct::SetProduct(MakeEditionProfile('d').release());
  fApp->fLiveRenderCommunication = 0;
  Slide('Sl05', 41.0);
  EXPECT_TRUE(dome.fSent.empty()) << "live transmission off";

  fApp->fLiveRenderCommunication = 1;
  Slide('Sl05', 42.0);
  // Read before the save and the load, so that it is the token of the rebuild just sent.
  const std::string token = ToStdString(fEditor->GetRebuildOptions());
  Use('SaSG', 0);
  Use('DiSG', 0);
  // Takes the recorder out before the ASSERT below can leave the test, as it is a local and the
  // static pointer would outlive it.
  TSceneDomeServices::Set(nullptr);
  ASSERT_EQ(dome.fSent.size(), 3u);
  const auto& rebuild = dome.fSent[0];
  EXPECT_TRUE(rebuild.rebuild && !rebuild.save && !rebuild.load);
  EXPECT_EQ(rebuild.value, 42.0) << "the edited configuration goes out";
  EXPECT_EQ(rebuild.token, token) << "which set to rebuild";
  // All three sends use the same configuration list, so one command's key must be gone before the
  // next goes out; otherwise the render machines would repeat the earlier command.
  EXPECT_TRUE(!dome.fSent[1].rebuild && dome.fSent[1].save && !dome.fSent[1].load) << "save alone";
  EXPECT_TRUE(!dome.fSent[2].rebuild && !dome.fSent[2].save && dome.fSent[2].load) << "load alone";
}
