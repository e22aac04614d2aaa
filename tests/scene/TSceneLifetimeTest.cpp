// A scene's construction, state and lifetime: made from a layout and bound by InitScene,
// the services the first scene installs and the last one gives back, a copy for printing,
// and what destruction leaves behind.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/files/LDataStream.h"
#include "framework/URegistrar.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLabelServices.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TSceneMovieRecorder.h"
#include "tests/support/ScratchFolder.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

class SceneLifetime : public SceneTest {};

// A layout's scene: pane (identifier 77, 320 x 200 at (10, 20), shown, enabled), view, then
// the extent-frame width and the scene kind.
std::vector<UInt8> LayoutOfScene(SInt32 frameWidth, SInt32 kind) {
  std::vector<UInt8> bytes(256);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  stream.WriteInt32(77);
  stream.WriteInt16(320);
  stream.WriteInt16(200);
  for (bool flag : {true, true, false, false, false, false}) stream.WriteBoolean(flag);
  for (SInt32 value : {10, 20, 0, 0}) stream.WriteInt32(value);  // left, top, user constant, superview
  for (SInt32 value : {320, 200, 0, 0, 1, 1}) stream.WriteInt32(value);
  stream.WriteInt16(0);
  stream.WriteInt32(frameWidth);
  stream.WriteInt32(kind);
  bytes.resize(std::size_t(stream.GetMarker()));
  return bytes;
}

TEST_F(SceneLifetime, ALayoutsSceneReadsItsFrameWidthAndKindAndWaitsForInitScene) {
  TScene::RegisterClass();
  std::vector<UInt8> layout = LayoutOfScene(3, 1);
  LDataStream stream(layout.data(), SInt32(layout.size()));
  auto* scene = static_cast<TScene*>(URegistrar::CreateObject(kSceneClassID, &stream));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetPaneID(), 77);
  EXPECT_EQ(scene->GetExtentFrameWidth(), 3);
  EXPECT_EQ(scene->GetSceneKind(), 1);
  EXPECT_TRUE(scene->MayBecomeActive());
  EXPECT_EQ(scene->GetSituation(), nullptr);
  EXPECT_EQ(scene->GetFrameCounter(), 10000);
  const auto& scenes = TScene::GetSceneList();
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), scene), 0) << "listed only once initialised";

  TSituation* situation = NewSituation();
  scene->InitScene(situation, 0.0, 0.0, -1.0, -1.0);
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), scene), 1);
  EXPECT_EQ(scene->GetSituation(), situation);
  ASSERT_NE(scene->GetProjector(), nullptr);
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFlat);
  double width = 0.0;
  double height = 0.0;
  EXPECT_TRUE(scene->GetProjector()->GetStandardFOV(width, height)) << "field -1 is the default field";
  delete scene;
}

TEST_F(SceneLifetime, WithTheFisheyePreferenceANewSceneStartsAsAFisheye) {
  gScenePreferences.fFisheyeProjection = true;
  gScenePreferences.fDefaultFlip = cmd_FlipBoth;
  TScene* scene = NewScene(NewSituation());
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFisheye);
  EXPECT_EQ(scene->GetSecondaryProjector()->GetProjection(), cmd_ProjectionFisheye);
  EXPECT_EQ(scene->GetProjector()->GetFlipMode(), cmd_FlipBoth);

  auto* copy = new TScene(scene);
  EXPECT_EQ(copy->GetProjector()->GetProjection(), cmd_ProjectionFlat) << "a copy for printing is always flat";
  delete copy;
}

TEST_F(SceneLifetime, TheFirstSceneInstallsTheServicesOfTheLowerSubsystemsAndTheLastGivesTheLabelsBack) {
  TLabelServices before;
  TLabelServices::Set(&before);
  TSituation* situation = NewSituation();
  TScene* first = NewScene(situation);
  TScene* second = NewScene(situation);

  EXPECT_EQ(&TLabelServices::Get(), static_cast<TLabelServices*>(first));
  TScene::SwitchActiveScene(second);
  EXPECT_EQ(TSceneServices::Get().GetActiveScene(), second);
  EXPECT_EQ(TSkyDrawingServices::Get().GetMainProjector(second), second->GetProjector());
  EXPECT_EQ(situation->GetScene(), second->AsLocationScene()) << "the active scene first";
  TScene::SwitchActiveScene(nullptr);
  EXPECT_EQ(situation->GetScene(), first->AsLocationScene()) << "else the first that shows it";
  // The option sets' settings sheets find the same scene, its situation and its window.
  EXPECT_EQ(TDocumentSceneServices::Get().GetSceneOfSituation(situation), first);
  EXPECT_EQ(TDocumentSceneServices::Get().GetSituationOfScene(second), situation);
  EXPECT_EQ(TDocumentSceneServices::Get().GetSceneWindow(first), first->GetWindow());

  // The frame timer asks whether the active scene records a movie.
  testsupport::ScratchFolder folder("lifetime-movie");
  ASSERT_TRUE(first->GetMovieRecorder().Start(QDRect(0, 0, 32, 32), folder.PathTo("sky.mov"), false));
  TScene::SwitchActiveScene(first);
  EXPECT_DOUBLE_EQ(first->GetFrameToFrameTimer().GetFrameToFrameTime(),
                   TFrameToFrameTimer::GetMovieMakingFrameToFrameTime());

  delete first;
  EXPECT_EQ(&TLabelServices::Get(), static_cast<TLabelServices*>(second)) << "another scene takes over";
  EXPECT_EQ(TScene::GetActiveScene(), nullptr) << "a dying active scene leaves none";
  delete second;
  EXPECT_EQ(&TLabelServices::Get(), &before);
  EXPECT_EQ(situation->GetScene(), nullptr);
  TLabelServices::Set(nullptr);
}

class Panel : public TSceneAssociationMixin {};

TEST_F(SceneLifetime, DestructionLeavesNoListingNoActiveSceneAndNoAssociation) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  TScene* other = NewScene(situation);
  Panel panel;
  Panel moved;
  panel.SetScene(scene);
  moved.SetScene(scene);
  moved.SetScene(other);
  EXPECT_EQ(scene->GetAssociations(), (std::vector<TSceneAssociationMixin*>{&panel}));
  EXPECT_EQ(other->GetAssociations(), (std::vector<TSceneAssociationMixin*>{&moved}));
  TScene::SwitchActiveScene(scene);

  delete scene;

  const auto& scenes = TScene::GetSceneList();
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), scene), 0);
  EXPECT_EQ(TScene::GetActiveScene(), nullptr);
  EXPECT_EQ(panel.GetScene(), nullptr);
  EXPECT_EQ(moved.GetScene(), other);
  {
    Panel shortLived;
    shortLived.SetScene(other);
  }
  EXPECT_EQ(other->GetAssociations(), (std::vector<TSceneAssociationMixin*>{&moved})) << "a dying panel leaves";
}

// An association told that its scene goes may close its window, deleting the other panes of
// that window, associations of the same scene: those are not told afterwards (the sanitized
// suite saw a deleted one told).
class WindowPane : public TSceneAssociationMixin {
 public:
  explicit WindowPane(std::vector<std::string>* told, std::string name) : fTold(told), fName(std::move(name)) {}
  void SetScene(TScene* scene) override {
    TSceneAssociationMixin::SetScene(scene);
    if (scene != nullptr) return;
    fTold->push_back(fName);
    for (WindowPane* pane : fClosedWithMe) delete pane;
    fClosedWithMe.clear();
  }
  std::vector<WindowPane*> fClosedWithMe;  // owned

 private:
  std::vector<std::string>* fTold;
  std::string fName;
};

TEST_F(SceneLifetime, AnAssociationThatClosesItsWindowAsTheSceneGoesTakesItsPanesAlong) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  std::vector<std::string> told;
  WindowPane first(&told, "first");
  first.SetScene(scene);
  for (const char* name : {"second", "third"}) {
    auto* pane = new WindowPane(&told, name);
    pane->SetScene(scene);
    first.fClosedWithMe.push_back(pane);
  }
  WindowPane last(&told, "last");
  last.SetScene(scene);

  delete scene;

  EXPECT_EQ(told, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(first.GetScene(), nullptr);
  EXPECT_EQ(last.GetScene(), nullptr);
}

TEST_F(SceneLifetime, ACopyForPrintingShowsTheSameViewAndOwnsAStoppedSituation) {
  TSituation* situation = NewSituation();
  situation->GetTime()->SetJulianDate(2460000.25);
  situation->GetTime()->SetRealtime(1.0, true);
  TScene* source = NewScene(situation);
  source->GetProjector()->SetGazeTheta(kLocalCoordinates, 0.4, false);
  source->GetProjector()->SetGazePhi(kLocalCoordinates, 2.0, false);
  source->GetProjector()->SetFieldOfView(0.5, 0.375, false);
  const std::size_t situations = TSituation::GetSituationList()->size();

  auto* copy = new TScene(source);

  EXPECT_EQ(copy->GetProjector()->GetProjection(), cmd_ProjectionFlat);
  EXPECT_NEAR(copy->GetProjector()->GetGazeThetaRaw(), 0.4, 1e-9);
  EXPECT_NEAR(copy->GetProjector()->GetGazePhiRaw(), 2.0, 1e-9);
  double sourceWidth = 0.0, sourceHeight = 0.0, copyWidth = 0.0, copyHeight = 0.0;
  source->GetProjector()->GetFieldOfView(sourceWidth, sourceHeight, true);
  copy->GetProjector()->GetFieldOfView(copyWidth, copyHeight, true);
  EXPECT_NEAR(copyWidth, sourceWidth, 1e-9);
  EXPECT_NEAR(copyHeight, sourceHeight, 1e-9);
  ASSERT_NE(copy->GetSituation(), situation);
  EXPECT_TRUE(copy->OwnsSituation());
  EXPECT_FALSE(copy->MayBecomeActive());
  EXPECT_EQ(copy->GetRecordedWindow(), nullptr);
  EXPECT_EQ(copy->GetSuperView(), nullptr);
  EXPECT_EQ(copy->GetSituation()->GetTime()->GetFlowState(), kFlowStopped);
  EXPECT_NEAR(copy->GetSituation()->GetTime()->GetJulianDate(), situation->GetTime()->GetJulianDate(), 1e-3);
  EXPECT_EQ(situation->GetTime()->GetFlowState(), kFlowForward) << "the source's time flows on";
  EXPECT_EQ(TSituation::GetSituationList()->size(), situations + 1);

  delete copy;
  EXPECT_EQ(TSituation::GetSituationList()->size(), situations) << "the copy's own situation goes with it";
  EXPECT_EQ(source->GetSituation(), situation);
}

TEST_F(SceneLifetime, ACopyOfASynchronisedWindowStopsOnlyItsOwnTime) {
  TFlowingTime::sSynchronizeTime = true;
  TSituation* situation = NewSituation();
  situation->GetTime()->SetRealtime(1.0, true);
  ASSERT_EQ(situation->GetTime(), TSituation::GetMasterTime());
  TScene* source = NewScene(situation);

  auto* copy = new TScene(source);
  EXPECT_EQ(copy->GetSituation()->GetTime()->GetFlowState(), kFlowStopped);
  EXPECT_EQ(TSituation::GetMasterTime()->GetFlowState(), kFlowForward) << "every other window keeps flowing";
  delete copy;
  TFlowingTime::sSynchronizeTime = false;
  situation->SyncTime(false);
}

}  // namespace
}  // namespace scenetest
