#pragma once
// One three-dimensional model read from a 3DS file: its objects (triangle meshes), its
// materials and their textures. The model is centred on its bounding box, knows its bounding
// radius and its normals, reads a small "meta" side file (the body's physical radius and the
// model's up direction) and draws itself with OpenGL through one display list.
//
// 3DS files are little-endian chunk trees. The files are user-installable, so the reader
// trusts nothing it reads: a child chunk must be at least its 6-byte header long and lie
// inside its parent, nesting is capped, a file that ends inside a chunk ends the read, face
// corners must name vertices of their object, and texture coordinates are used only when
// there is one per vertex. A broken file fails the load (and says why on stderr).
//
// Model units are the file's; the frame is OpenGL's y-up frame (the file's z-up frame is
// turned on reading). Owned by the model factory. Main thread only.

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LFile;
class TOpenGLDrawer;
class TOpenGLTexture;

class T3DSModel {
 public:
  // One chunk as the reader walks it: the 6-byte header and how much of it has been used.
  struct T3DSChunk {
    UInt16 id = 0;
    UInt32 length = 0;     // the whole chunk, header and sub-chunks included
    UInt32 bytesRead = 0;  // 6 once the header is read
  };

  struct T3DSMaterialInfo {
    std::string name;
    std::string textureFileName;  // empty without a texture map
    std::array<float, 4> ambient{0, 0, 0, 1};
    std::array<float, 4> diffuse{0, 0, 0, 1};  // its alpha is the material's opacity
    std::array<float, 4> specular{0, 0, 0, 1};
    TOpenGLTexture* texture = nullptr;  // owned by the model's texture map
    float shininess = 0;                // 0..128, OpenGL's range
    float uScale = 1, vScale = 1;
    float uOffset = 0, vOffset = 0;
  };

  struct T3DSNormalInfo {
    float x = 0, y = 0, z = 0;  // a sum while computing, then the unit normal
    UInt32 count = 0;
  };

  struct Vertex {
    float x = 0, y = 0, z = 0;
    std::vector<UInt32> faces;  // the faces that use it, in face order
    UInt32 smoothingMask = 0;
    std::map<UInt32, T3DSNormalInfo> normals;  // by smoothing group
  };

  struct Face {
    std::array<UInt32, 3> corners{0, 0, 0};
    std::array<float, 3> normal{0, 0, 0};
    UInt32 smoothingGroup = 1;
  };

  struct T3DSObject {
    std::string name;
    SInt32 materialIndex = -1;
    bool textured = false;
    std::vector<Vertex> vertices;
    std::vector<std::array<float, 2>> textureCoordinates;  // (u, v) of vertex i, or none
    std::vector<Face> faces;
    std::array<float, 12> localCoordinateSystem{};
    bool smoothingPresent = false;
    bool vertexNormalsComputed = false;
  };

  T3DSModel();
  ~T3DSModel();
  T3DSModel(const T3DSModel&) = delete;
  T3DSModel& operator=(const T3DSModel&) = delete;

  // Reads the model file (unless metadataOnly, or already loaded) and, once, its side file.
  // userModel: the textures lie in the preferences folder's models folder, else the data
  // folder's. False when the file cannot be opened, is not a 3DS file, or is broken.
  bool Load(const LFile& file, bool metadataOnly, bool userModel);
  // The reading and the computations after it, from the file's bytes: objects, materials,
  // centring, bounding radius, normals and texture tiling (no textures are loaded). What the
  // file loader and the fuzz driver share. False, with the model emptied, when it is broken.
  bool ReadFromBytes(std::span<const unsigned char> bytes);
  // Draws every object in the current OpenGL modelview frame; the first call compiles the
  // display list that every later call executes.
  void Render(TOpenGLDrawer& drawer);

  double GetBoundingRadius() const { return fBoundingRadius; }  // model units
  double GetPhysicalRadius() const { return fPhysicalRadius; }  // AU; 0 when not given
  const std::array<float, 3>& GetUpVector() const { return fUpVector; }
  bool IsLoaded() const { return fLoaded; }
  bool MetadataRead() const { return fMetadataRead; }
  const std::vector<T3DSObject>& GetObjects() const { return fObjects; }
  const std::vector<T3DSMaterialInfo>& GetMaterials() const { return fMaterials; }
  const std::string& GetDisplayFileName() const { return fDisplayFileName; }
  UInt32 GetDisplayList() const { return fDisplayList; }
  // The number of times a display list was compiled (once a model, after its first Render).
  UInt32 GetListCompilations() const { return fListCompilations; }
  // Why the last read failed (empty when it did not).
  const std::string& GetReadError() const { return fReadError; }

  // The deepest chunk nesting the reader follows.
  static constexpr int kMaxChunkDepth = 32;

 private:
  class Reader;
  friend class Reader;

  void ComputeBoundingRadius();
  void ComputeNormals();
  void ApplyTextureTiling();
  void LoadTextures(bool userModel);
  void LoadMetaData(const LFile& file);
  void Compile(TOpenGLDrawer& drawer);

  std::vector<T3DSMaterialInfo> fMaterials;
  std::vector<T3DSObject> fObjects;
  std::map<std::string, std::unique_ptr<TOpenGLTexture>> fTextures;
  std::string fFileName;
  std::string fDisplayFileName;
  UInt32 fDisplayList = 0;
  UInt32 fListCompilations = 0;
  double fBoundingRadius = 0;
  double fPhysicalRadius = 0;
  std::array<float, 3> fUpVector{0, 1, 0};
  bool fLoaded = false;
  bool fMetadataRead = false;
  std::string fReadError;
};
