// The application's start-up as far as the sky: initialisation with the program's own data
// (the planet file the build made), the open-application event opening the one start-up
// document with its sky window, what the start-up installed on the way (the converter above the application,
// the sky view's services, the classes layouts name), and two frames a second apart whose
// caption, read back from the drawn pixels and from the layer, moves on.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/Editions.h"
#include "app/TDeveloperGridLH.h"
#include "app/TDeveloperGridLayer.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TFeedbackDialog.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/UConverter.h"
#include "location/TLocationServices.h"
#include "platform/EventLoop.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "scene/TSceneViewServices.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/geometry/VRect.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneTimeServices.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "time/TFlowingTime.h"

namespace {


// The sky view's time services on a clock the test moves.
class SteppedClock : public TSceneTimeServices {
 public:
  double Microseconds() override { return fMicroseconds; }
  double ComputerJulian() override { return fJulian; }
  void Advance(double seconds) {
    fMicroseconds += seconds * 1e6;
    fJulian += seconds / kSecondsPerDay;
  }
  double fMicroseconds = 5e6;
  double fJulian = 2460676.5;  // 2025 January 1, 0h UT
};



// A catalogue text whose every read looks for the conversion progress dialog on screen.
class WatchingStream : public LDataStream {
 public:
  using LDataStream::LDataStream;
  ExceptionCode GetBytes(void* buffer, SInt32& count) override {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TFeedbackDialog*>(window); dialog != nullptr) sSawProgressDialog = true;
    return LDataStream::GetBytes(buffer, count);
  }
  static inline bool sSawProgressDialog = false;
};

SInt32 AnswerOK(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  return UAskUser::kStandardButtonAnswer;
}

int Count(const std::vector<bool>& bits) {
  int n = 0;
  for (bool b : bits) n += b;
  return n;
}

class StartUp : public ApplicationTest {
 protected:
  StartUp() : ApplicationTest("startup") {}
};

TEST_F(StartUp, InstallsTheConverterAboveTheApplicationAndTheSkyViewsServices) {
  fApp->Initialize();
  UConverter* converter = fApp->GetConverter();
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(fApp->GetSuperCommander(), converter) << "commands the application passes up reach the converter";
  EXPECT_EQ(converter->GetSuperCommander(), nullptr);
  Boolean enabled = false, usesMark = true;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->ProcessCommandStatus(UConverter::cmd_ConvertCustomCatalogue, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled) << "the application passes the conversion command up to the converter";

  EXPECT_NE(dynamic_cast<TSceneTimeServices*>(&TTimeServices::Get()), nullptr);
  EXPECT_NE(dynamic_cast<TSceneLocationServices*>(&TLocationServices::Get()), nullptr);
  for (ClassIDT id : {kSceneClassID, kOptionsDialogClassID, ClassIDT('Feed')})
    EXPECT_TRUE(URegistrar::IsRegistered(id)) << "class " << id;

  ASSERT_NE(fApp->GetApplicationSituation(), nullptr);
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), nullptr) << "the document waits for the open-application event";
}

// The converter's progress window is the application's progress dialog: it is up while the
// catalogue is read, and gone once the conversion has ended.
TEST_F(StartUp, ACatalogueConversionShowsTheProgressDialogWhileItRuns) {
  fApp->Initialize();
  UAskUser::SetAskUserProc(&AnswerOK);  // the note that tells how it ended
  std::string text = "#\tName\tTest\n1\t1\t5\t0\t10\t10\tfree\n2\t1\t6\t0\t20\t-10\n";
  WatchingStream::sSawProgressDialog = false;
  LFile output(fFolders->Root().PathTo("custom.cvdata"));
  UConverter::ConvertCustom(new WatchingStream(text.data(), static_cast<SInt32>(text.size())), &output);
  UModalDialogs::InstallAsFoundationAlert();
  EXPECT_TRUE(WatchingStream::sSawProgressDialog);
  EXPECT_TRUE(output.FileOrFolderExists());
  for (LWindow* window : LWindow::GetWindowList()) EXPECT_EQ(dynamic_cast<TFeedbackDialog*>(window), nullptr);
}

TEST_F(StartUp, TheOpenApplicationEventOpensOneDocumentWithItsSkyWindow) {
  fApp->Initialize();
  fApp->StartUp();
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  ASSERT_NE(window, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetSituation(), document->GetSituation());
  EXPECT_EQ(scene->GetWindow(), window);
  EXPECT_EQ(window->GetPaneID(), PaneIDT('Sky_'));
  EXPECT_EQ(TScene::GetActiveScene(), scene);
  EXPECT_EQ(document->GetSuperCommander(), fApp.get());
  EXPECT_EQ(window->GetSuperCommander(), document);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(document->IsModified()) << "a new document starts unmodified";
  EXPECT_FALSE(document->IsSpecified()) << "a new document has no file";
  EXPECT_NE(document->GetSituation()->GetPlanetLayer(), nullptr) << "the planets of the data folder";

  fApp->MakeNewDocument();
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 2u) << "a second request makes a second document";
  TCorvantisDoc* second = TCorvantisDoc::GetDocuments().back();
  EXPECT_NE(second->GetSituation(), document->GetSituation());
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), second) << "its scene is the active one";
  Str255 first = {0}, next = {0};
  window->GetDescriptor(first);
  second->GetWindow()->GetDescriptor(next);
  EXPECT_NE(std::string(reinterpret_cast<char*>(first + 1), first[0]),
            std::string(reinterpret_cast<char*>(next + 1), next[0]))
      << "two untitled windows are named apart";

  // The time flows in real time at start (the factory flow); a desktop edition then draws
  // at half its 60 frames a second.
  EXPECT_TRUE(document->GetSituation()->GetTime()->IsFlowingInRealtime());
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 30.0);
}

TEST_F(StartUp, AFrameRateReadIntoThePreferencesReachesTheOpenScene) {
  fApp->Initialize();
  fApp->StartUp();
  ASSERT_NE(TCorvantisDoc::GetTopDocument(), nullptr);
  TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
  ASSERT_EQ(scene->GetFrameRate(), 30.0);

  // The advanced preferences (string list 10108): 47 use my own rate, 49 the rate.
  TValueList list(false, 2);
  list.SetBoolean(10108, 47, true, false);
  list.SetDouble(10108, 49, 12.0, 1, 18, false);
  fApp->GetPreferences().ReadFromValueList(list);
  EXPECT_EQ(scene->GetFrameRate(), 12.0);

  TValueList rateOnly(false, 2);
  rateOnly.SetDouble(10108, 49, 45.0, 1, 18, false);
  fApp->GetPreferences().ReadFromValueList(rateOnly);
  EXPECT_EQ(scene->GetFrameRate(), 45.0) << "a new rate alone is taken too";
}

TEST_F(StartUp, TwoTicksASecondApartDrawTwoFramesASecondApart) {
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_TRUE(scene->OpenGLAvailable());

  auto* clock = new SteppedClock;
  TTimeServices::Set(clock);
  TFlowingTime* time = document->GetSituation()->GetTime();
  time->SetToSystemTime(true);  // anchored on the test's clock

  const SInt32 frames = scene->GetFrameCounter();
  scene->SpendTime(EventRecord{});
  const SInt32 afterFirst = scene->GetFrameCounter();
  ASSERT_GT(afterFirst, frames) << "the tick drew a frame";
  const double firstDate = time->GetJulianDate();

  clock->Advance(1.0);
  scene->SpendTime(EventRecord{});
  EXPECT_EQ(scene->GetFrameCounter() - afterFirst, afterFirst - frames) << "one more frame";

  // The time a frame shows leads the clock to the frame's expected buffer swap, by up to a
  // frame interval (a thirtieth of a second here).
  EXPECT_NEAR((time->GetJulianDate() - firstDate) * kSecondsPerDay, 1.0, 0.05);
}

// The scene as its window shows it, written as a PNG file into the folder named by
// CORVANTIS_SCREENSHOT_DIR (kept), else into the scratch folder; the path written.
std::string SaveScreenshot(TScene* scene, const std::string& scratch, const std::string& name) {
  return testsupport::SaveSceneScreenshot(scene, scratch, name);
}

// The lit pixels of a frame (x right, y down), one byte a pixel: which are grid.
std::vector<bool> GridPixels(TScene* scene, int width, int height) {
  std::vector<bool> lit;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  for (int y = 40; y < height; y += 2)
    for (int x = 0; x < width; x += 2) {
      TOpenGLColour colour(0, 0, 0, 0);
      drawer.GetPixel(x, y, colour);
      lit.push_back(colour.blue > 0.5f || colour.red > 0.5f);
    }
  drawer.StopDrawing();
  return lit;
}

// A point of the scene in global coordinates.
Point GlobalOf(TScene* scene, SInt16 v, SInt16 h) { return testsupport::ToGlobal(scene, Point{v, h}); }

void PushMouse(Uint32 type, Point global) {
  SDL_Event e = testsupport::MouseEvent(type, global);
  SDL_PushEvent(&e);
}

TEST_F(StartUp, TheDevelopersGridShowsADragAndAZoomMadeThroughTheEventQueue) {
  testsupport::ScopedEnv grid(kDeveloperGridVariable, "1");
  fApp->Initialize();
  fApp->StartUp();
  fApp->InstallEventHandlers();  // as Run does: the window system's events reach the windows
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  SDimension16 frame;
  scene->GetFrameSize(frame);
  const SInt16 kWidth = frame.width, kHeight = frame.height;
  auto* gridLayer = dynamic_cast<TDeveloperGridLayer*>(document->GetSituation()->FindLayer(kDeveloperGridLayerID));
  ASSERT_NE(gridLayer, nullptr) << "the developer switch adds the grid";
  // A dark night, whatever the clock says: a daylight sky would light every pixel.
  document->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  document->GetSituation()->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  TSceneToolServices::Get().SetCurrentTool(TScene::kGrabberTool);

  TProjector* projector = scene->GetProjector();
  scene->Draw(nullptr);
  ASSERT_GT(gridLayer->GetFramesDrawn(), 0);
  const std::string scratch = fFolders->Root().PathTo("");
  const std::string before = SaveScreenshot(scene, scratch, "startup_grid_before");
  const std::vector<bool> beforePixels = GridPixels(scene, kWidth, kHeight);
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, false);
  const double fieldBefore = width;

  // A drag from the middle of the view down and to the right, then four wheel steps in at
  // the point where the mouse was let go.
  const SInt16 midV = kHeight / 2, midH = kWidth / 2;
  TCartesian grabbed;
  ASSERT_TRUE(projector->Window2Orientation(FPoint(midV, midH), grabbed));
  PushMouse(SDL_MOUSEBUTTONDOWN, GlobalOf(scene, midV, midH));
  for (int step = 1; step <= 4; ++step)
    PushMouse(SDL_MOUSEMOTION, GlobalOf(scene, SInt16(midV + 25 * step), SInt16(midH + 45 * step)));
  const Point release = GlobalOf(scene, SInt16(midV + 100), SInt16(midH + 180));
  PushMouse(SDL_MOUSEBUTTONUP, release);
  for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  VPoint drawn;
  ASSERT_TRUE(projector->Orientation2WindowVPointFloat(grabbed, drawn));
  EXPECT_LE(std::fabs(drawn.v - (midV + 100)) + std::fabs(drawn.h - (midH + 180)), 2.0)
      << "the grabbed sky went with the mouse";
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 4;
  SDL_PushEvent(&wheel);
  for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);

  scene->Draw(nullptr);
  const std::string after = SaveScreenshot(scene, scratch, "startup_grid_after");
  std::printf("screenshots: %s %s\n", before.c_str(), after.c_str());
  projector->GetFieldOfView(width, height, false);
  EXPECT_LT(width, fieldBefore / 1.1) << "the wheel zoomed in";
  // Each wheel step keeps the sky under the pointer within the gaze solve's 2 pixels.
  ASSERT_TRUE(projector->Orientation2WindowVPointFloat(grabbed, drawn));
  EXPECT_LE(std::fabs(drawn.v - (midV + 100)) + std::fabs(drawn.h - (midH + 180)), 8.0)
      << "the wheel zoomed about the pointer";
  const std::vector<bool> afterPixels = GridPixels(scene, kWidth, kHeight);
  int changed = 0;
  for (std::size_t i = 0; i < beforePixels.size(); ++i) changed += beforePixels[i] != afterPixels[i];
  EXPECT_GT(Count(beforePixels), 500) << "the grid is drawn";
  EXPECT_GT(changed, 500) << "the grid moved";
}

}  // namespace
