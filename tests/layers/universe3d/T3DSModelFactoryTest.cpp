// The model registry: one load a file, shared between bodies, dropped with its last user or
// all at once; and a model drawn through its display list, lit, read back off screen.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <memory>
#include <string>

#include "RenderTestFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/universe3d/models/T3DSModel.h"
#include "layers/universe3d/models/T3DSModelFactory.h"
#include "render/TOpenGLColour.h"
#include "tests/support/ScratchFolder.h"
#include "tools/ThreeDSWriter.h"

namespace {

int sAlerts = 0;
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++sAlerts;
  return 1;
}

threeds::Object Tetrahedron() {
  threeds::Object t;
  t.name = "rock";
  t.vertices = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  t.faces = {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
  return t;
}

std::string WriteModel(const testsupport::ScratchFolder& folder, const std::string& name,
                       const std::vector<threeds::Object>& objects) {
  const threeds::Bytes bytes = threeds::File({}, objects);
  return folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

struct FactoryTest : testing::Test {
  void SetUp() override {
    sAlerts = 0;
    UAskUser::SetAskUserProc(&CountAlert);
  }
  void TearDown() override { UAskUser::SetAskUserProc(nullptr); }
  TStaticPlanet& Body(PlanetID id, PlanetID parent) { return bodies.emplace_back(id, parent); }
  // The bodies outlive the factory: deleted, it tells each body still using a model that the
  // model is gone.
  std::list<TStaticPlanet> bodies;
  T3DSModelFactory factory;
  testsupport::ScratchFolder folder{"models"};
};

}  // namespace

TEST_F(FactoryTest, BodiesShareOneModelUntilTheLastLetsItGo) {
  const LFile file(WriteModel(folder, "Rock.3ds", {Tetrahedron()}));
  TStaticPlanet& a = Body(901, 4);
  TStaticPlanet& b = Body(902, 4);
  T3DSModel* first = factory.GetInstance(&a, file, false, false);
  ASSERT_NE(first, nullptr);
  a.f3DSModel = first;
  a.f3DSModelLooked = true;
  // The second body gets the same model, and the file is not read again: it may even be gone.
  std::remove(folder.PathTo("Rock.3ds").c_str());
  T3DSModel* second = factory.GetInstance(&b, file, false, false);
  EXPECT_EQ(second, first);
  b.f3DSModel = second;
  ASSERT_NE(factory.FindItem("Rock"), nullptr);
  EXPECT_EQ(factory.FindItem("Rock")->users.size(), 2u);

  EXPECT_TRUE(factory.RemoveInstance(&a, LStr255("Rock")));
  EXPECT_EQ(a.f3DSModel, nullptr);
  EXPECT_FALSE(a.f3DSModelLooked);
  EXPECT_EQ(factory.GetInstanceByName(&b, LStr255("Rock")), first);
  EXPECT_TRUE(factory.RemoveInstance(&b, LStr255("Rock")));
  EXPECT_EQ(factory.GetInstanceByName(&b, LStr255("Rock")), nullptr);
  EXPECT_FALSE(factory.RemoveInstance(&b, LStr255("Rock")));
  EXPECT_EQ(sAlerts, 0);
}

TEST_F(FactoryTest, MetadataFirstThenGeometryIsTheSameModel) {
  const LFile file(WriteModel(folder, "Probe.3ds", {Tetrahedron()}));
  TStaticPlanet& body = Body(903, 8);
  T3DSModel* meta = factory.GetInstance(&body, file, true, false);
  ASSERT_NE(meta, nullptr);
  EXPECT_FALSE(meta->IsLoaded());
  T3DSModel* full = factory.GetInstance(&body, file, false, false);
  EXPECT_EQ(full, meta);
  EXPECT_TRUE(full->IsLoaded());
  EXPECT_NEAR(full->GetBoundingRadius(), std::sqrt(3.0), 1e-6);
}

TEST_F(FactoryTest, AFailedLoadTellsTheUserEachTimeAndRegistersNothing) {
  TStaticPlanet& body = Body(904, 5);
  const LFile file(folder.Write("Broken.3ds", "MM not a model"));
  EXPECT_EQ(factory.GetInstance(&body, file, false, false), nullptr);
  EXPECT_EQ(factory.GetInstance(&body, file, false, false), nullptr);
  EXPECT_EQ(sAlerts, 2);
  EXPECT_EQ(factory.GetModelCount(), 0u);
  WriteModel(folder, "Broken.3ds", {Tetrahedron()});
  EXPECT_NE(factory.GetInstance(&body, file, false, false), nullptr);
  EXPECT_EQ(factory.GetModelCount(), 1u);
}

TEST_F(FactoryTest, RemoveAllMakesEveryBodyLookItsModelUpAgain) {
  TStaticPlanet& a = Body(905, 5);
  TStaticPlanet& b = Body(906, 5);
  a.f3DSModel = factory.GetInstance(&a, LFile(WriteModel(folder, "A.3ds", {Tetrahedron()})), false, false);
  b.f3DSModel = factory.GetInstance(&b, LFile(WriteModel(folder, "B.3ds", {Tetrahedron()})), false, false);
  a.f3DSModelLooked = b.f3DSModelLooked = true;
  factory.RemoveAll();
  EXPECT_EQ(factory.GetModelCount(), 0u);
  EXPECT_EQ(a.f3DSModel, nullptr);
  EXPECT_EQ(b.f3DSModel, nullptr);
  EXPECT_FALSE(a.f3DSModelLooked || b.f3DSModelLooked);
}

TEST_F(FactoryTest, ABodyDeletedLeavesItsModelToTheOthersAndIsNeverTouchedAgain) {
  T3DSModelRegistry::Install(&factory);
  const LFile file(WriteModel(folder, "Probe.3ds", {Tetrahedron()}));
  auto gone = std::make_unique<TStaticPlanet>(907, 5);
  TStaticPlanet& kept = Body(908, 5);
  gone->f3DSModel = factory.GetInstance(gone.get(), file, false, false);
  kept.f3DSModel = factory.GetInstance(&kept, file, false, false);
  ASSERT_NE(gone->f3DSModel, nullptr);
  gone.reset();
  ASSERT_NE(factory.FindItem("Probe"), nullptr);
  EXPECT_EQ(factory.FindItem("Probe")->users.size(), 1u) << "only the body still standing";
  // Dropping the models tells the users still standing, and only them.
  kept.f3DSModelLooked = true;
  factory.RemoveAll();
  EXPECT_EQ(kept.f3DSModel, nullptr);
  EXPECT_FALSE(kept.f3DSModelLooked);
  T3DSModelRegistry::Install(nullptr);
}

// A white cube lit from +z and drawn face-on: its lit face covers the middle of the view, the
// corners stay black, and a second frame executes the list compiled by the first.
TEST(T3DSModelDrawing, ALitCubeFillsTheMiddleThroughOneDisplayList) {
  constexpr int kSize = 64;
  auto pane = rendertest::OpenDrawingPane(kSize, kSize);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer* drawer = pane->drawer.get();
  threeds::Object cube;
  cube.name = "cube";
  for (int i = 0; i < 8; ++i) cube.vertices.push_back({(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f});
  // Outward-facing triangles (counter-clockwise seen from outside) in the file's z-up frame.
  cube.faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  // Every face its own group: flat faces.
  for (std::uint32_t g = 0; g < 12; ++g) cube.smoothing.push_back(1u << (g / 2));
  T3DSModel model;
  ASSERT_TRUE(model.ReadFromBytes(threeds::File({}, {cube})));

  for (int frame = 0; frame < 2; ++frame) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    drawer->StateSet(TOpenGLDrawer::k3DSModel);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    model.Render(*drawer);
  }
  glFinish();
  rendertest::Pixels pixels(kSize, kSize);
  pixels.SavePNG("lit-cube");
  EXPECT_EQ(model.GetListCompilations(), 1u);
  EXPECT_NE(model.GetDisplayList(), 0u);
  const rendertest::RGBA centre = pixels.At(kSize / 2, kSize / 2);
  EXPECT_GT(centre.r, 200);
  const rendertest::RGBA corner = pixels.At(2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
}
