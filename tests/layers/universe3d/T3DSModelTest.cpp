// Reading 3DS models: small files written by the data folder's own 3DS writer
// (tools/ThreeDSWriter), read back and checked against the values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "layers/universe3d/models/T3DSModel.h"
#include "tests/support/ScratchFolder.h"
#include "tools/ThreeDSWriter.h"

namespace {

using threeds::Bytes;

threeds::Object Cube(float low, float high) {
  threeds::Object cube;
  cube.name = "cube";
  for (int i = 0; i < 8; ++i)
    cube.vertices.push_back({(i & 1) ? high : low, (i & 2) ? high : low, (i & 4) ? high : low});
  cube.faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  return cube;
}

std::unique_ptr<T3DSModel> Read(const Bytes& bytes, bool expectOk = true) {
  auto model = std::make_unique<T3DSModel>();
  EXPECT_EQ(model->ReadFromBytes(bytes), expectOk) << model->GetReadError();
  return model;
}

// A triangle fan of two faces sharing vertices 0 and 1.
threeds::Object TwoFaces(std::uint32_t groupA, std::uint32_t groupB) {
  threeds::Object o;
  o.name = "pair";
  o.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  o.faces = {{0, 1, 2}, {1, 0, 3}};
  if (groupA != 1 || groupB != 1) o.smoothing = {groupA, groupB};
  return o;
}

}  // namespace

TEST(T3DSModelReading, CentresOnTheBoundingBoxAndTurnsZUpIntoYUp) {
  // A cube spanning 0 to 2 is moved to span -1 to 1; its radius is the square root of 3.
  auto cube = Read(threeds::File({}, {Cube(0, 2)}));
  ASSERT_EQ(cube->GetObjects().size(), 1u);
  EXPECT_NEAR(cube->GetBoundingRadius(), std::sqrt(3.0), 1e-6);
  for (const auto& v : cube->GetObjects()[0].vertices) {
    EXPECT_FLOAT_EQ(std::fabs(v.x), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(v.y), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(v.z), 1.0f);
  }
  // (1, 2, 3) in the file is (1, 3, -2) in the model (the box is centred on the origin).
  threeds::Object pair;
  pair.name = "pair";
  pair.vertices = {{1, 2, 3}, {-1, -2, -3}, {0, 0, 0}};
  pair.faces = {{0, 1, 2}};
  auto turned = Read(threeds::File({}, {pair}));
  const auto& v = turned->GetObjects()[0].vertices[0];
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 3);
  EXPECT_FLOAT_EQ(v.z, -2);
}

TEST(T3DSModelReading, AnEmptyMainChunkIsAnEmptyModelAndAnyOtherFirstChunkIsRefused) {
  auto empty = Read(threeds::Chunk(0x4D4D, {}));
  EXPECT_TRUE(empty->GetObjects().empty());
  EXPECT_EQ(empty->GetBoundingRadius(), 0.0);
  Read(threeds::Chunk(0x3D3D, {}), false);
}

TEST(T3DSModelReading, SmoothsFacesOfOneGroupValueOnly) {
  // Without a smoothing chunk every face is in group 1: the shared vertex gets the
  // normalised sum of the two faces' normals.
  auto smooth = Read(threeds::File({}, {TwoFaces(1, 1)}));
  const auto& o = smooth->GetObjects()[0];
  ASSERT_TRUE(o.vertexNormalsComputed);
  EXPECT_EQ(o.faces[0].smoothingGroup, 1u);
  const auto& shared = o.vertices[o.faces[0].corners[0]].normals;
  ASSERT_EQ(shared.size(), 1u);
  const auto& n = shared.at(1);
  const auto& a = o.faces[0].normal;
  const auto& b = o.faces[1].normal;
  const double sx = a[0] + b[0], sy = a[1] + b[1], sz = a[2] + b[2];
  const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
  EXPECT_NEAR(n.x, sx / length, 1e-6);
  EXPECT_NEAR(n.y, sy / length, 1e-6);
  EXPECT_NEAR(n.z, sz / length, 1e-6);
  EXPECT_EQ(n.count, 2u);

  // Groups 1 and 3 share a bit but not a value: the vertex keeps two normals, each its face's.
  auto apart = Read(threeds::File({}, {TwoFaces(1, 3)}));
  const auto& p = apart->GetObjects()[0];
  const auto& normals = p.vertices[p.faces[0].corners[0]].normals;
  ASSERT_EQ(normals.size(), 2u);
  EXPECT_NEAR(normals.at(1).x, p.faces[0].normal[0], 1e-6);
  EXPECT_NEAR(normals.at(3).z, p.faces[1].normal[2], 1e-6);
}

TEST(T3DSModelReading, MaterialsGiveOpacityShininessAndTiling) {
  threeds::Material glass;
  glass.name = "glass";
  glass.transparencyPercent = 25;
  threeds::Material shiny;
  shiny.name = "shiny";
  shiny.specular = {255, 255, 255};
  shiny.shininessPercent = 0;
  shiny.textureFile = "rock.png";
  shiny.uScale = 2;
  threeds::Object front = Cube(0, 1);
  front.name = "front";
  front.material = "glass";
  threeds::Object back = Cube(0, 1);
  back.name = "back";
  back.material = "shiny";
  back.uvs.assign(8, {0.5f, 0.25f});
  auto model = Read(threeds::File({glass, shiny}, {front, back}));
  ASSERT_EQ(model->GetMaterials().size(), 2u);
  EXPECT_FLOAT_EQ(model->GetMaterials()[0].diffuse[3], 0.75f);
  EXPECT_FLOAT_EQ(model->GetMaterials()[0].specular[3], 0.75f);
  // A specular colour and a shininess of 0 percent: 0.75 x 128.
  EXPECT_FLOAT_EQ(model->GetMaterials()[1].shininess, 96.0f);
  // The translucent object is drawn after the opaque one.
  ASSERT_EQ(model->GetObjects().size(), 2u);
  EXPECT_EQ(model->GetObjects()[0].name, "back");
  EXPECT_EQ(model->GetObjects()[1].name, "front");
  // U scale 2: u = 0.5 becomes 0.25; v is stored as 1 - v.
  const auto& uv = model->GetObjects()[0].textureCoordinates[0];
  EXPECT_FLOAT_EQ(uv[0], 0.25f);
  EXPECT_FLOAT_EQ(uv[1], 0.75f);
  EXPECT_TRUE(model->GetObjects()[0].textured);
}

// Broken and hostile files: each fails the load without reading outside the file.
TEST(T3DSModelReading, RefusesFilesThatWouldTakeTheReaderOutsideTheirBytes) {
  threeds::Object bad = Cube(0, 1);
  bad.faces.push_back({0, 1, 8});  // a vertex the object does not have
  Bytes deep = threeds::Chunk(0x4100, {});
  for (int i = 0; i < T3DSModel::kMaxChunkDepth + 4; ++i) deep = threeds::Chunk(0x4100, deep);
  Bytes deepObject;
  threeds::PutName(deepObject, "deep");
  threeds::Append(deepObject, deep);
  Bytes shortChild;  // a child chunk claiming 4 bytes
  threeds::PutU16(shortChild, 0x0002);
  threeds::PutU32(shortChild, 4);
  Bytes longChild;  // a child chunk reaching past its parent
  threeds::PutU16(longChild, 0x0002);
  threeds::PutU32(longChild, 1000);
  threeds::PutU32(longChild, 3);
  Bytes truncated = threeds::File({}, {Cube(0, 1)});
  truncated.resize(truncated.size() - 10);
  Bytes manyVertices;  // a count of 60000 vertices in a chunk that holds one
  threeds::PutU16(manyVertices, 60000);
  for (int i = 0; i < 3; ++i) threeds::PutFloat(manyVertices, 1);
  Bytes vertexObject;
  threeds::PutName(vertexObject, "liar");
  threeds::Append(vertexObject, threeds::Chunk(0x4100, threeds::Chunk(0x4110, manyVertices)));
  Bytes unterminated = threeds::Chunk(0xAFFF, threeds::Chunk(0xA000, Bytes{'a', 'b', 'c'}));

  const struct {
    const char* what;
    Bytes file;
  } kCases[] = {
      {"face index beyond the vertices", threeds::File({}, {bad})},
      {"nesting too deep", threeds::Chunk(0x4D4D, threeds::Chunk(0x4000, deepObject))},
      {"child shorter than its header", threeds::Chunk(0x4D4D, shortChild)},
      {"child past its parent", threeds::Chunk(0x4D4D, longChild)},
      {"file ends inside a chunk", truncated},
      {"vertex count beyond the chunk", threeds::Chunk(0x4D4D, threeds::Chunk(0x4000, vertexObject))},
      {"name without its zero", threeds::Chunk(0x4D4D, unterminated)},
      {"shorter than a header", Bytes{0x4D, 0x4D, 1}},
  };
  for (const auto& c : kCases) {
    T3DSModel model;
    EXPECT_FALSE(model.ReadFromBytes(c.file)) << c.what;
    EXPECT_FALSE(model.GetReadError().empty()) << c.what;
    EXPECT_TRUE(model.GetObjects().empty()) << c.what;
  }
}

TEST(T3DSModelReading, UsesTextureCoordinatesOnlyWhenThereIsOnePerVertex) {
  threeds::Object cube = Cube(0, 1);
  cube.uvs.assign(5, {0.5f, 0.5f});
  auto model = Read(threeds::File({}, {cube}));
  EXPECT_TRUE(model->GetObjects()[0].textureCoordinates.empty());
}

TEST(T3DSModelLoading, ReadsTheFileOnceAndItsSideFile) {
  testsupport::ScratchFolder folder("model");
  const Bytes bytes = threeds::File({}, {Cube(0, 2)});
  folder.Write("Rock.3ds", std::string(bytes.begin(), bytes.end()));
  folder.Write("Rock.meta",
               "<CorvantisValueList>\r<Entry name=\"PhysicalRadius\" value=\"500\">\r"
               "<Entry name=\"OpenGLUpVector\" value=\"(0, 0, 1)\">\r</CorvantisValueList>\r");
  T3DSModel model;
  ASSERT_TRUE(model.Load(LFile(folder.PathTo("Rock.3ds")), false, false));
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_EQ(model.GetDisplayFileName(), "Rock");
  EXPECT_NEAR(model.GetPhysicalRadius(), 500 * 6.684587124055793e-12, 1e-20);
  EXPECT_EQ(model.GetUpVector(), (std::array<float, 3>{0, 0, 1}));

  // Metadata only: the side file, no geometry.
  T3DSModel meta;
  ASSERT_TRUE(meta.Load(LFile(folder.PathTo("Rock.3ds")), true, false));
  EXPECT_FALSE(meta.IsLoaded());
  EXPECT_TRUE(meta.MetadataRead());
  EXPECT_TRUE(meta.GetObjects().empty());

  // Not a 3DS file, or no file: false, and the side file is not read.
  folder.Write("Text.3ds", "just text");
  folder.Write("Text.meta", "<CorvantisValueList>\r<Entry name=\"PhysicalRadius\" value=\"500\">\r</CorvantisValueList>\r");
  T3DSModel text;
  EXPECT_FALSE(text.Load(LFile(folder.PathTo("Text.3ds")), false, false));
  EXPECT_FALSE(text.MetadataRead());
  T3DSModel missing;
  EXPECT_FALSE(missing.Load(LFile(folder.PathTo("None.3ds")), false, false));
}
