#include "SceneTestFixture.h"

#include <stdlib.h>

#include <algorithm>

#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "projection/TLocalizer.h"
#include "render/TOpenGLDrawer.h"
#include "render/TStarDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneSelections.h"
#include "scene/TSceneToolServices.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {

namespace {

// The drawers' log and the state folders of this run, and the hooks through which the
// drawers see the class library's panes.
class SceneEnvironment : public testing::Environment {
 public:
  void SetUp() override { SetUpSceneEnvironment(); }
  void TearDown() override { TearDownSceneEnvironment(); }
};

[[maybe_unused]] testing::Environment* const sEnvironment = testing::AddGlobalTestEnvironment(new SceneEnvironment);

std::string Suffix(unsigned char flag) { return flag ? " animation" : ""; }

std::unique_ptr<testsupport::ScratchFolder> sScratch;
TPaneDrawerHooks sHooks;

}  // namespace

void SetUpSceneEnvironment() {
  sScratch = std::make_unique<testsupport::ScratchFolder>("scene");
  const std::string folder = sScratch->String();
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
  TOpenGLDrawer::sOpenGLInitLogPath = folder + "/OpenGLInit.log";
  TOpenGLDrawer::SetHooks(&sHooks);
  SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
}

void TearDownSceneEnvironment() {
  TOpenGLDrawer::SetHooks(nullptr);
  sScratch.reset();
}

// ---------------------------------------------------------------- layers

LoggingLayer::LoggingLayer(TSituation* situation, TLayerHandler* handler, Log* log)
    : TLayer(situation, handler), fLog(log) {}

void LoggingLayer::CalculateLayer(TScene*, const QDRect&, unsigned char flag) {
  fLog->push_back("calculate " + std::to_string(GetLayerID()) + Suffix(flag));
}

void LoggingLayer::DrawLayer(TScene*, const VRect&, unsigned char flag) {
  fLog->push_back("draw " + std::to_string(GetLayerID()) + Suffix(flag));
}

TCartesian MarkerLayer::MoonDirection(TSituation* situation) {
  TDynamicPlanet* moon = situation->FindPlanet(kMoonID);
  if (moon == nullptr) return TCartesian();
  moon->ValidatePlanetLocation(0.0);
  TCartesian direction = moon->GetViewerPlanetVectorCached();
  direction.Normalize();
  return direction;
}

void MarkerLayer::DrawLayer(TScene* scene, const VRect&, unsigned char) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  FPoint where;
  if (!scene->CoordSphere2Window(kJNowCoordinates, MoonDirection(GetSituation()), where)) return;
  drawer->StateSet(TOpenGLDrawer::kOpaque);
  drawer->PaintRect(FRect(where.v - 2.0f, where.h - 2.0f, where.v + 3.0f, where.h + 3.0f), TOpenGLColour(1, 0, 0, 1));
}

void ClearToBlackLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
}

void ConsumingLayer::CalculateLayer(TScene*, const QDRect&, unsigned char) {
  TSituation* situation = GetSituation();
  std::unique_ptr<std::vector<TDynamicPlanet*>> bodies(situation->CreateDynamicPlanetList());
  if (bodies != nullptr)
    for (TDynamicPlanet* body : *bodies) body->ValidatePlanetLocation(0.0);
  TCartesian direction(0.0, 0.0, 1.0);
  for (CoordinateSystemEnum system :
       {kLocalCoordinates, kJ2000Coordinates, kJNowCoordinates, kEclipticCoordinates, kGalacticCoordinates})
    situation->GetLocalizer()->CoordSystem2OrientationFloat(system, direction, direction);
}

// ---------------------------------------------------------------- scenes

SPaneInfo PaneOfSize(SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.visible = false;  // shown once it is in its window
  info.enabled = true;
  return info;
}

LoggingScene::LoggingScene(TSituation* situation, SInt16 width, SInt16 height, Log* log)
    : TScene(PaneOfSize(width, height), SViewInfo(), situation, 0.0, 0.0, -1.0, -1.0, true), fLog(log) {}

void LoggingScene::DrawSeeThroughHorizon(const QDRect&, bool) { fLog->push_back("horizon"); }

void LoggingScene::DrawNamesBeforePlanets() { fLog->push_back("names before"); }

void LoggingScene::DrawNamesAfterPlanets() { fLog->push_back("names after"); }

void LoggingScene::DrawUndrawnLabelPatches() {
  fLog->push_back("patches");
  TScene::DrawUndrawnLabelPatches();
}

void LoggingScene::FlushStars() {
  fLog->push_back("stars");
  TScene::FlushStars();
}

void MessageRecorder::ListenToMessage(const TMessage* message) { fMessages.push_back(message->GetMessage()); }

int MessageRecorder::Count(SInt32 number) const { return int(std::count(fMessages.begin(), fMessages.end(), number)); }

// ---------------------------------------------------------------- the fixture

SceneTest::SceneTest() = default;
SceneTest::~SceneTest() = default;

void SceneTest::SetUp() {
  gScenePreferences = TScenePreferences();
  // The star images are read once, from the data folder in force at the first frame and into
  // that frame's GL context; an earlier test's folder (maybe a scratch one without them) and
  // context are gone, so they are read again for this test.
  TStarDrawer::DumpStarImages();
  TSceneViewServices::Set(nullptr);
  // The sky view's own tool, the arrow, whatever an earlier test chose.
  TSceneToolServices::Set(nullptr);
  TSceneToolServices::Get().SetCurrentTool(0);
  TProduct::SetProduct(nullptr);
  CountingBody::sEvaluations = 0;
  fRegistry = std::make_unique<TLHList>();
  TLHList::SetApplicationRegistry(fRegistry.get());
  TSituation::SetupToolboxStatics();
  fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(800, 600, false);
  fWindow->Show();
}

void SceneTest::TearDown() {
  fWindow.reset();
  fSituations.clear();
  // A test's selection services go only now: the scenes gave back what they still held (the
  // nearest objects of their last frame and click) through them as they closed.
  TSceneSelections::Set(nullptr);
  TLHList::SetApplicationRegistry(nullptr);
  fRegistry.reset();
  TSceneViewServices::Set(nullptr);
  TProduct::SetProduct(nullptr);
  gScenePreferences = TScenePreferences();
}

TSituation* SceneTest::NewSituation() {
  fSituations.push_back(std::make_unique<TSituation>());
  TSituation* situation = fSituations.back().get();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDate(kJ2000);
  return situation;
}

TScene* SceneTest::NewScene(TSituation* situation, SInt16 width, SInt16 height) {
  return Place(new TScene(PaneOfSize(width, height), SViewInfo(), situation, 0.0, 0.0, -1.0, -1.0, true));
}

TScene* SceneTest::Place(TScene* scene) {
  // The tests see what the layers draw: no frame around the extent (the trimmings' tests
  // put it back).
  scene->SetExtentFrameWidth(0);
  scene->PutInside(fWindow.get());
  scene->PlaceInSuperImageAt(0, 0);
  scene->Show();
  scene->FinishCreate();
  return scene;
}

TOpenGLColour SceneTest::PixelAt(TScene* scene, int x, int y) {
  TOpenGLColour colour(0, 0, 0, 0);
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  drawer.GetPixel(x, y, colour);
  drawer.StopDrawing();
  return colour;
}

}  // namespace scenetest
