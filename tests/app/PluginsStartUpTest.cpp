// The plug-in host of the running program: a bundle in the plug-ins folder is asked about
// once (the alert answered by script), then its about item and its settings item stand in
// the menus, their commands reach it through the application, and the approval is among
// the preferences the program saves.

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TLayer.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoOptions.h"
#include "layers/constellations/TConstellationOptions.h"
#include "document/TOptions.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "framework/LDragTask.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/SharedMessages.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginWindow.h"
#include "plugins/TPluginBundles.h"
#include "projection/ProjectionMessages.h"
#include "render/LPane.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "document/TSituation.h"
#include "location/TPlanetLocation.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "plugins/UPlugins.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPlugins.h"
#include "tests/plugins/bundles/TestAPICalls.h"

namespace {

// A built-in plug-in whose draw-time function marks its own object only; after each frame it
// offers the host that object at a window point, as a drawing layer does. The sky's own
// objects go unmarked, so no other marker lands near the point at any hour.
class MarkingPlugin : public TPlugin {
 public:
  static constexpr SInt16 kV = 120, kH = 160;
  static constexpr std::int32_t kObjectID = 0x7E57;
  std::int32_t DoOperation(std::int32_t operation, void* record) override {
    if (operation == kCVDrawTimeFunctionsOp) {
      auto* registration = static_cast<PDrawTimeRegistration*>(record);
      registration->draw = [](PDrawTimeObject* object) {
        if (object->objectID == kObjectID) object->mark = 1;
      };
      registration->setup = [](PDrawSetup*) -> std::int32_t { return 1; };
    } else if (operation == kCVPostDrawOp && UPlugins::sPostDrawScene != nullptr) {
      auto* host = dynamic_cast<UPlugins*>(gPlugins);
      PDrawTimeObject object;
      host->InitializeDrawTimeObject(object);
      object.objectID = kObjectID;
      object.windowV = kV;
      object.windowH = kH;
      fMarked = host->DoDrawTimeFunctions(UPlugins::sPostDrawScene, &object, false);
    }
    return 0;
  }
  bool fMarked = false;
};

class PluginsStartUp : public ApplicationTest {
 protected:
  PluginsStartUp() : ApplicationTest("plugins") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/Recording");
    chmod(fPlugins.PathTo("Plug-ins").c_str(), 0755);
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/Recording/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: recording.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_RECORDING, bundle + "/recording.so");
    const std::string second = fPlugins.MakeFolder("Plug-ins/Telescope");
    chmod(second.c_str(), 0755);
    fPlugins.Write("Plug-ins/Telescope/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: telescope.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_TELESCOPE, second + "/telescope.so");
    UPlugins::sPluginsFolder = fPlugins.PathTo("Plug-ins");
  }

  void TearDown() override {
    UPlugins::sPluginsFolder.clear();
    InstallAlertScript("");
    ApplicationTest::TearDown();
  }

  // As the run loop starts: the menu bar first.
  void Start() {
    fApp->MakeMenuBar();
    StartAndTakeTopScene();
  }

  // The plug-in with a window and a layer, first of the folder.
  void AddCircleBundle() {
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/Circle");
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/Circle/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: circle.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_CIRCLE, bundle + "/circle.so");
  }

  // The operations the plug-in of a bundle received, in order.
  static std::vector<int> Operations(const UPlugins& host, size_t index) {
    const auto* plugin = dynamic_cast<const TExternalPlugin*>(host.GetPlugins().at(index).get());
    return plugin != nullptr ? testsupport::TestPluginOperations(plugin->GetLibraryPath()) : std::vector<int>{};
  }
  static bool Has(const std::vector<int>& operations, int operation) {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
  }

  static SInt16 IndexIn(SInt16 menuID, CommandT command) {
    LMenu* menu = LMenuBar::GetCurrentMenuBar() != nullptr ? LMenuBar::GetCurrentMenuBar()->FetchMenu(menuID) : nullptr;
    return menu != nullptr ? menu->IndexFromCommand(command) : 0;
  }

  testsupport::ScratchFolder fPlugins{"plug-ins-folder"};
};

TEST_F(PluginsStartUp, AnApprovedBundleShowsItsMenuItemsAndTakesTheirCommands) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  // The edition allows log entries: the enclosures plug-in comes last.
  ASSERT_EQ(host->GetPlugins().size(), 5u) << "the bundles, then the scene-data exporter, the heads-up display and the enclosures plug-in";
  EXPECT_GT(IndexIn(MENU_AboutPlugins, UPlugins::kAboutCommandBase + 1), 0);
  EXPECT_GT(IndexIn(MENU_Go, UPlugins::kSettingsCommandBase + 1), 0);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(UPlugins::kAboutCommandBase + 1, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(fApp->ObeyCommand(UPlugins::kSettingsCommandBase + 1, nullptr));
  // The approval goes into the preferences the program writes.
  TValueList saved(false, 2);
  gPlugins->WritePrefsToValueList(&saved);
  const std::string approvals = plugin_bundles::ReadApprovals(&saved);
  EXPECT_NE(approvals.find("recording.so"), std::string::npos) << approvals;
  EXPECT_EQ(approvals.substr(0, 64), plugin_bundles::Sha256OfFile(TEST_PLUGIN_RECORDING));
}

TEST_F(PluginsStartUp, ABundleTheUserRefusesIsNotLoadedAndTheGoMenuEndsAsItBegan) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("cancel,cancel"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetPlugins().size(), 3u) << "only the scene-data exporter, the heads-up display and the enclosures plug-in";
  EXPECT_EQ(IndexIn(MENU_AboutPlugins, UPlugins::kAboutCommandBase + 1), 0);
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  LMenu* go = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->IsSeparator(go->CountItems())) << "no separator left at the end of the Go menu";
}

TEST_F(PluginsStartUp, TheSkyViewsNewsReachEveryPluginAndAClickTakenByTheFirstStopsThere) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  TScene* scene = nullptr;
  fApp->MakeMenuBar();
  scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 5u);
  scene->Draw(nullptr);
  const TMessage gaze(msg_GazeChanged, 0), time(msg_DateWasSet, 0), place(msg_LocationMoved, 0);
  scene->ListenToMessage(&gaze);
  scene->ListenToMessage(&time);
  scene->ListenToMessage(&place);
  for (size_t i : {0u, 1u}) {
    const std::vector<int> operations = Operations(*host, i);
    for (int operation : {kCVHomeLocationOp, kCVNewSceneOp, kCVNewSelectionOp, kCVPreDrawOp, kCVPostDrawOp,
                          kCVGazeChangedOp, kCVTimeChangedOp, kCVLocationChangedOp})
      EXPECT_TRUE(Has(operations, operation)) << "plug-in " << i << " lacks operation " << operation;
  }
  // The first plug-in takes the click: the second never sees it.
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(first, nullptr);
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestConsumed);
  SMouseDownEvent down;
  down.whereLocal = Point{100, 120};
  down.macEvent.what = mouseDown;
  scene->ClickSelf(down);
  EXPECT_TRUE(Has(Operations(*host, 0), kCVSceneClickOp));
  EXPECT_FALSE(Has(Operations(*host, 1), kCVSceneClickOp));
}

TEST_F(PluginsStartUp, AClickRepliedWithARequestMovesTheObserverUndoablyOrLocksTheView) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  fApp->MakeMenuBar();
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(first, nullptr);
  TSituation* situation = scene->GetSituation();
  SMouseDownEvent down;
  down.macEvent.what = mouseDown;
  down.macEvent.where = Point{100, 120};

  // Request 1: the observer goes to the plug-in's place, and Undo brings it back.
  const auto* before = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(before, nullptr);
  const double latitudeBefore = before->GetLatitude();
  // (Through the host: a click the plug-in does not take goes on to the mouse tool.)
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestSetLocation);
  host->OpSceneClick(down.macEvent, scene);
  const auto* moved = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->GetLatitude(), 0.5, 1e-12);
  EXPECT_NEAR(moved->GetLongitude(), -0.1, 1e-12);
  EXPECT_EQ(moved->GetTimeZoneSeconds(), 3600);
  LCommander::SwitchTarget(scene);
  ASSERT_NE(LCommander::GetTarget(), nullptr);
  EXPECT_TRUE(LCommander::GetTarget()->ProcessCommand(cmd_Undo));
  const auto* undone = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(undone, nullptr);
  EXPECT_NEAR(undone->GetLatitude(), latitudeBefore, 1e-12);

  // Request 3: the view locks on a spot at that right ascension and declination.
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestLookAtEquator);
  host->OpSceneClick(down.macEvent, scene);
  EXPECT_TRUE(scene->IsLocked());
  EXPECT_NE(dynamic_cast<TSpotSelection*>(scene->GetLockedSelection()), nullptr);
}

TEST_F(PluginsStartUp, APluginsLayerHandsItTheFrameThenAsksForIndicatorsUntilTheLast) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  fApp->MakeMenuBar();
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 6u);
  scene->Draw(nullptr);
  scene->Draw(nullptr);
  // Each frame: the layer's operation, then three indicators (the plug-in asks for more
  // after the first two).
  const std::vector<int> operations = Operations(*host, 0);
  std::vector<int> layerOperations;
  for (int operation : operations)
    if (operation == kCVDrawLayerOp || operation == kCVDrawIndicatorOp) layerOperations.push_back(operation);
  ASSERT_GE(layerOperations.size(), 8u);
  const std::vector<int> lastTwoFrames(layerOperations.end() - 8, layerOperations.end());
  EXPECT_EQ(lastTwoFrames, (std::vector<int>{kCVDrawLayerOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp,
                                             kCVDrawLayerOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp}));
}

// The label of a plug-in's indicator is written in the on-screen information's font at the
// scene's text scale, whatever font the layer drawn before it left: here a plug-in whose
// layer draws just before writes a text of its own size each frame.
TEST_F(PluginsStartUp, APluginsIndicatorLabelIsWrittenInTheOnScreenInformationsFont) {
  if (!StartedUp()) return;
  AddCircleBundle();
  const std::string tour = fPlugins.MakeFolder("Plug-ins/Sky Tour");
  chmod(tour.c_str(), 0755);
  fPlugins.Write("Plug-ins/Sky Tour/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: tour.so\n");
  std::filesystem::copy_file(TEST_PLUGIN_API, tour + "/tour.so");
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok,ok"));
  fApp->MakeMenuBar();
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  void* tourLibrary = nullptr;
  for (const auto& plugin : dynamic_cast<UPlugins*>(gPlugins)->GetPlugins())
    if (auto* external = dynamic_cast<TExternalPlugin*>(plugin.get());
        external != nullptr && external->GetLibraryPath().find("tour.so") != std::string::npos)
      tourLibrary = dlopen(external->GetLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(tourLibrary, nullptr);
  auto submit = reinterpret_cast<void (*)(const TestAPICall*, std::int32_t, std::int32_t)>(dlsym(tourLibrary, "TestAPISubmit"));
  ASSERT_NE(submit, nullptr);
  // In the top-left corner, yellow, at 12 pixels in the application font.
  TestAPICall text{};
  text.function = kTA_DrawString;
  text.reals[0] = text.reals[1] = 12.0;
  text.ints[0] = 12;
  text.text1[0] = 1;
  text.text1[1] = 'x';
  text.nullMask = 1;

  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  // Nothing green under the circle but its label.
  if (TOptions* horizon = situation->GetHorizonLayerOptions()) horizon->SetLayerOnImmediate(false);
  TLayer* infoLayer = situation->FindLayer(kInfoLayerID);
  auto* info = infoLayer != nullptr ? dynamic_cast<TInfoOptions*>(infoLayer->GetOptions()) : nullptr;
  ASSERT_NE(info, nullptr);
  TFontFace* font = info->GetLabelFont();
  ASSERT_NE(font, nullptr);
  const long before = font->GetFontSize();
  TProjector* projector = scene->GetProjector();
  ASSERT_NE(projector, nullptr);
  SDimension16 size;
  scene->GetFrameSize(size);
  // The circle plug-in's first indicator: 10 degrees wide on the view's centre, its label
  // under it.
  const int centreH = size.width / 2, centreV = size.height / 2;
  const int below = centreV + int(0.5 * 0.17453292519943295 * projector->GetPixelsPerRadian()) + 3;
  auto labelPixels = [&](long fontSize) {
    font->SetFontSize(fontSize);
    scene->Draw(nullptr);
    submit(&text, 1, kTA_AtLayerDrawing);
    scene->Draw(nullptr);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    int green = 0;
    for (int v = below; v < std::min<int>(below + 60, size.height); ++v)
      for (int h = std::max(0, centreH - 200); h < std::min<int>(centreH + 200, size.width); ++h) {
        TOpenGLColour colour(0, 0, 0, 0);
        if (drawer.GetPixel(h, v, colour) && colour.green > 0.6f && colour.red < 0.35f && colour.blue < 0.35f) ++green;
      }
    drawer.StopDrawing();
    return green;
  };
  const int small = labelPixels(9);
  const int large = labelPixels(30);
  font->SetFontSize(before);
  dlclose(tourLibrary);
  if (small == 0 && large == 0) GTEST_SKIP() << "no OpenGL";
  EXPECT_GT(small, 0) << "the label is drawn";
  EXPECT_GT(large, 2 * small) << "in the information's font size";
}

TEST_F(PluginsStartUp, APluginWindowHidesOnCloseAndComesBackFromItsCommandInTheSamePlace) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  fApp->MakeMenuBar();
  StartAndTakeTopScene();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  TPlugin* circle = host->GetPlugins().at(0).get();
  // Template 9000 stands for 3004: the window is made, shown at once, where the plug-in said.
  TPluginWindow* window = circle->GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsVisible());
  Str255 title;
  window->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Circle Plug-in");
  Rect before;
  window->GetContentRect(before);
  EXPECT_EQ(before.bottom - before.top, 200);
  EXPECT_EQ(before.right - before.left, 300);
  const CommandT command = UPlugins::kWindowCommandBase + circle->GetNumber();
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, checkMark);
  window->AttemptClose();
  EXPECT_EQ(circle->GetWindow(), window) << "hidden, not deleted";
  EXPECT_FALSE(window->IsVisible());
  fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, 0);
  EXPECT_TRUE(fApp->ObeyCommand(command, nullptr));
  EXPECT_TRUE(window->IsVisible());
  Rect after;
  window->GetContentRect(after);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left);
  EXPECT_TRUE(Has(Operations(*host, 0), kCVWindowMadeOp));
  // The window's item stands in the Window menu; chosen from there, it hides the window and
  // shows it again, in the same place.
  const SInt16 item = IndexIn(MENU_Window, command);
  ASSERT_GT(item, 0);
  LMenu* windows = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Window);
  EXPECT_EQ(windows->GetItemText(item), "Circle Plug-in");
  // The list of open windows that the menu ends with does not name it a second time.
  LCarbonApp::UpdateMenus();
  windows = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Window);
  int named = 0;
  for (SInt16 index = 1; index <= windows->CountItems(); ++index) named += windows->GetItemText(index) == "Circle Plug-in";
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(fApp->ObeyCommand(windows->CommandFromIndex(item), nullptr));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(fApp->ObeyCommand(windows->CommandFromIndex(item), nullptr));
  EXPECT_TRUE(window->IsVisible());
  window->GetContentRect(after);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left);
}

// The quit closes every window, the plug-in's among them (CheckQuitStatusForWindow): its
// plug-in forgets it, its command then shows nothing, and the plug-in host that goes after
// the windows does not delete it a second time.
TEST_F(PluginsStartUp, APluginWindowClosedByTheQuitIsForgottenByItsPlugin) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  fApp->MakeMenuBar();
  StartAndTakeTopScene();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  TPlugin* circle = host->GetPlugins().at(0).get();
  TPluginWindow* window = circle->GetWindow();
  ASSERT_NE(window, nullptr);
  window->CheckQuitStatusForWindow();
  EXPECT_EQ(circle->GetWindow(), nullptr);
  for (LWindow* open : LWindow::GetWindowList()) EXPECT_NE(open, static_cast<LWindow*>(window));
  fApp->ObeyCommand(UPlugins::kWindowCommandBase + circle->GetNumber(), nullptr);
  EXPECT_EQ(circle->GetWindow(), nullptr);
  // The tear-down deletes the host and its plug-ins, as the program's end does.
}

TEST_F(PluginsStartUp, APluginWindowShownFromItsCommandShowsWhatThePluginDrewInIt) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  TPlugin* circle = host->GetPlugins().at(0).get();
  TPluginWindow* window = circle->GetWindow();
  ASSERT_NE(window, nullptr);
  // Hidden, then shown again by its command; the program's idle work draws what is pending.
  window->AttemptClose();
  fApp->DoIdleWork();
  const CommandT command = UPlugins::kWindowCommandBase + circle->GetNumber();
  ASSERT_TRUE(fApp->ObeyCommand(command, nullptr));
  ASSERT_TRUE(window->IsVisible());
  ASSERT_TRUE(window->HasUpdatePending());
  fApp->DoIdleWork();
  EXPECT_FALSE(window->HasUpdatePending());
  TOpenGLDrawer& drawer = window->GetDrawer();
  ASSERT_TRUE(drawer.OpenGLAvailable());
  // The plug-in (300 x 200) drew a red frame 10 pixels inside the edges and a blue diagonal
  // from (10, 10) to (289, 189), over the window's light grey.
  struct Probe {
    int h, v;
    float red, green, blue;
    const char* what;
  };
  const float grey = TPluginWindow::kBackground;
  const Probe probes[] = {
      {150, 10, 1.0f, 0.0f, 0.0f, "top of the frame"},
      {289, 100, 1.0f, 0.0f, 0.0f, "right of the frame"},
      {150, 189, 1.0f, 0.0f, 0.0f, "bottom of the frame"},
      {10, 100, 1.0f, 0.0f, 0.0f, "left of the frame"},
      {150, 100, 0.0f, 0.0f, 1.0f, "middle of the diagonal"},
      {4, 4, grey, grey, grey, "outside the frame"},
      {250, 60, grey, grey, grey, "inside, away from the lines"},
  };
  drawer.StartDrawing();
  for (const Probe& probe : probes) {
    TOpenGLColour colour(0, 0, 0, 0);
    ASSERT_TRUE(drawer.GetPixel(probe.h, probe.v, colour)) << probe.what;
    EXPECT_NEAR(colour.red, probe.red, 0.05f) << probe.what;
    EXPECT_NEAR(colour.green, probe.green, 0.05f) << probe.what;
    EXPECT_NEAR(colour.blue, probe.blue, 0.05f) << probe.what;
  }
  // The title: dark pixels among the grey where the plug-in wrote it.
  int dark = 0;
  for (int v = 20; v < 48; ++v) {
    for (int h = 25; h < 140; ++h) {
      TOpenGLColour colour(1, 1, 1, 1);
      if (drawer.GetPixel(h, v, colour) && colour.red < 0.4f && colour.green < 0.4f && colour.blue < 0.4f) ++dark;
    }
  }
  drawer.StopDrawing();
  EXPECT_GT(dark, 20) << "the title is written";
  const std::vector<int> operations = Operations(*host, 0);
  EXPECT_TRUE(Has(operations, kCVDrawWindowOp));
}

TEST_F(PluginsStartUp, AnObjectAPluginMarkedGetsTheMarkerPictureUnderIt) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Variations/Plug-in Marker.png"));
  ASSERT_TRUE(InstallAlertScript("cancel,cancel"));
  Start();
  TScene* scene = TScene::GetActiveScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  scene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  auto marking = std::make_unique<MarkingPlugin>();
  MarkingPlugin* plugin = marking.get();
  ASSERT_TRUE(host->AddPlugin(std::move(marking)));
  host->MakeDrawTimeFuncPtrList();
  scene->Draw(nullptr);
  const std::size_t markersBefore = host->CountMarkersDrawn();
  scene->Draw(nullptr);
  EXPECT_TRUE(plugin->fMarked);
  EXPECT_EQ(host->CountMarkersDrawn() - markersBefore, 1u) << "one marker a frame: the sky's own objects are not marked";
  // The picture (an orange caret on a transparent ground, 16 pixels square) hangs centred
  // under the object's point, its top 7 pixels below it: its orange is found in the square
  // below the point and nowhere in the square above, whatever the sky shows there.
  TOpenGLDrawer& drawer = scene->GetDrawer();
  const auto orange = [](const TOpenGLColour& colour) {
    return colour.red > 0.9f && std::fabs(colour.green - 170.0f / 255.0f) < 0.05f && colour.blue < 0.3f;
  };
  drawer.StartDrawing();
  TOpenGLColour inside(0, 0, 0, 0);
  drawer.GetPixel(MarkingPlugin::kH, MarkingPlugin::kV + 7 + 10, inside);
  int orangeAbove = 0;
  for (int v = MarkingPlugin::kV - 7 - 16; v < MarkingPlugin::kV - 2; ++v) {
    for (int h = MarkingPlugin::kH - 8; h < MarkingPlugin::kH + 8; ++h) {
      TOpenGLColour colour(0, 0, 0, 0);
      if (drawer.GetPixel(h, v, colour) && orange(colour)) ++orangeAbove;
    }
  }
  drawer.StopDrawing();
  EXPECT_TRUE(orange(inside)) << inside.red << ", " << inside.green << ", " << inside.blue;
  EXPECT_EQ(orangeAbove, 0) << "nothing of the picture drawn above the object";
}

// A plug-in that marks every constellation the sky offers it, as the observing log marks
// one that has an entry, and keeps the records it was given.
class ConstellationMarkingPlugin : public TPlugin {
 public:
  static constexpr std::uint32_t kConstellationTag = (std::uint32_t('C') << 24) | (std::uint32_t('S') << 16);
  std::int32_t DoOperation(std::int32_t operation, void* record) override {
    if (operation == kCVDrawTimeFunctionsOp) {
      auto* registration = static_cast<PDrawTimeRegistration*>(record);
      registration->draw = [](PDrawTimeObject* object) {
        if ((std::uint32_t(object->objectID) & 0xFFFF0000u) != kConstellationTag) return;
        object->mark = 1;
        sOffered.push_back(*object);
      };
      registration->setup = [](PDrawSetup*) -> std::int32_t { return 1; };
    }
    return 0;
  }
  static inline std::vector<PDrawTimeObject> sOffered;
};

TEST_F(PluginsStartUp, EachConstellationDrawnIsOfferedToThePluginsAtItsCentreAndAMarkedOneGetsTheMarker) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Variations/Plug-in Marker.png"));
  for (const char* table : {"0.hex", "1.hex", "2.hex", "3.hex", "4.hex"})
    ASSERT_TRUE(fFolders->TakeBuiltDataFile(std::string("Resources/CoD2/") + table)) << table;
  ASSERT_TRUE(InstallAlertScript("cancel,cancel"));
  Start();
  TScene* scene = TScene::GetActiveScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  TSituation* situation = scene->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  TLayer* layer = situation->FindLayer(kConstellationLayerID);
  ASSERT_NE(layer, nullptr);
  auto* options = dynamic_cast<TConstellationOptions*>(layer->GetOptions());
  ASSERT_NE(options, nullptr);
  options->SetLayerOnImmediate(true);
  options->fBoundaries.SetBooleanImmediate(true);
  ASSERT_TRUE(host->AddPlugin(std::make_unique<ConstellationMarkingPlugin>()));
  host->MakeDrawTimeFuncPtrList();
  // Orion, with Taurus of the zodiac beside it, in a wide field.
  TProjector* projector = scene->GetProjector();
  const double ra = 80.0 * std::numbers::pi / 180.0, dec = 10.0 * std::numbers::pi / 180.0;
  projector->SetFieldOfView(70.0 * std::numbers::pi / 180.0, 45.0 * std::numbers::pi / 180.0, false);
  projector->SetGazeVector(kJ2000Coordinates, TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)), false);
  scene->Draw(nullptr);
  ConstellationMarkingPlugin::sOffered.clear();
  const std::size_t markersBefore = host->CountMarkersDrawn();
  scene->Draw(nullptr);
  const std::vector<PDrawTimeObject> offered = ConstellationMarkingPlugin::sOffered;
  ASSERT_FALSE(offered.empty()) << "no constellation was offered to the plug-ins";
  EXPECT_EQ(host->CountMarkersDrawn() - markersBefore, offered.size()) << "each marked constellation gets its marker";
  bool zodiacal = false, other = false;
  for (const PDrawTimeObject& object : offered) {
    const int number = std::int32_t(std::uint32_t(object.objectID) & 0xFFFFu);
    EXPECT_EQ(object.index, number);
    EXPECT_EQ(object.layerID, kConstellationLayerID);
    EXPECT_NEAR(std::sqrt(object.x * object.x + object.y * object.y + object.z * object.z), 1.0, 1e-6) << number;
    FPoint centre;
    if (projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(object.x, object.y, object.z), centre)) {
      EXPECT_NEAR(object.windowV, centre.v, 1.0) << number;
      EXPECT_NEAR(object.windowH, centre.h, 1.0) << number;
    }
    (object.objectKind == std::int32_t('Zodi') ? zodiacal : other) = true;
  }
  EXPECT_TRUE(zodiacal) << "Taurus is of the zodiac";
  EXPECT_TRUE(other) << "Orion is not";
}

TEST_F(PluginsStartUp, RecordsNameTheSkyViewsDocumentByAReferenceThatGoesStaleWithIt) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  Start();
  TScene* scene = TScene::GetActiveScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(first, nullptr);
  host->NewScene(scene);
  // The plug-in asked the program for the top document (a function it resolved from the
  // program) and got the reference its gaze record carries.
  const std::string library = first->GetLibraryPath();
  EXPECT_EQ(testsupport::TestPluginValue(library, testsupport::kTopDocumentStatus), kCVNoErr);
  const std::int32_t reference = testsupport::TestPluginValue(library, testsupport::kTopDocument);
  EXPECT_NE(reference, 0);
  EXPECT_EQ(testsupport::TestPluginValue(library, testsupport::kGazeDocument), reference);
  TCorvantisDoc* document = UPlugins::DocumentOfReference(reference);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetSituation(), scene->GetSituation());
  EXPECT_EQ(UPlugins::SceneOfDocument(document), scene);
  EXPECT_EQ(UPlugins::DocumentOfReference(0), TCorvantisDoc::GetTopDocument()) << "0 names the top document";
  EXPECT_EQ(UPlugins::DocumentOfReference(reference + 1000), nullptr);
  // Its sky view gone, the document's old reference names nothing, and a new one is made.
  host->SceneDying(scene);
  EXPECT_EQ(UPlugins::DocumentOfReference(reference), nullptr);
  EXPECT_NE(UPlugins::DocumentReference(scene), reference);
}

TEST_F(PluginsStartUp, ADragOverTheSkyIsOfferedToThePluginsWhichGetTheDropAndEverySelectionMade) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  Start();
  TScene* scene = TScene::GetActiveScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  const auto* recording = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(recording, nullptr);
  // The middle of the sky, global.
  Rect frame{};
  scene->CalcPortFrameRect(frame);
  Point middle{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  scene->PortToGlobalPoint(middle);
  // An item of no flavour the sky takes: acceptable only because the recording plug-in
  // wants the object under the drag point tracked.
  EventRecord press{};
  press.what = mouseDown;
  press.where = middle;
  LDragTask drag(press);
  const UInt32 nothing = 0;
  drag.AddFlavor(1, 'none', &nothing, sizeof nothing);
  bool accepted = true, tracking = false;
  host->ItemIsAcceptable(&drag, 1, scene, accepted, tracking);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(tracking);
  drag.MoveTo(middle);
  ASSERT_TRUE(drag.Drop(middle));
  const std::vector<int> operations = Operations(*host, 0);
  EXPECT_TRUE(Has(operations, kCVDragTestOp));
  EXPECT_TRUE(Has(operations, kCVDropOp));
  EXPECT_GE(testsupport::TestPluginValue(recording->GetLibraryPath(), testsupport::kDropHadTarget), 0) << "dropped";
  // The telescope plug-in, second, was asked only until the first answered.
  EXPECT_FALSE(Has(Operations(*host, 1), kCVDragTestOp));
  // A selection made in the situation reaches every plug-in.
  const auto selectionsBefore = std::count(operations.begin(), operations.end(), kCVNewSelectionOp);
  TSpotSelection spot(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates, -1.0, -1.0);
  spot.SetSelectable(true);
  scene->GetSituation()->SetSelected(&spot);
  const std::vector<int> after = Operations(*host, 1);
  EXPECT_GT(std::count(after.begin(), after.end(), kCVNewSelectionOp), 0);
  const std::vector<int> firstAfter = Operations(*host, 0);
  EXPECT_GT(std::count(firstAfter.begin(), firstAfter.end(), kCVNewSelectionOp), selectionsBefore);
}

}  // namespace
