#pragma once
// Writes 3DS model files: the chunks the program's model reader uses (main, editor, objects
// with their vertices, faces, smoothing groups, face materials and texture coordinates, and
// materials with their colours and texture map). The model builder writes the data folder's
// models with it, and the tests their small model files.
//
// Positions are in the file's z-up frame; everything is written little-endian.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace threeds {

struct Material {
  std::string name;
  std::array<std::uint8_t, 3> diffuse{204, 204, 204};
  std::array<std::uint8_t, 3> specular{0, 0, 0};
  int transparencyPercent = -1;  // written when 0 or more
  int shininessPercent = -1;     // written when 0 or more
  std::string textureFile;       // a texture map when not empty
  float uScale = 1, vScale = 1;  // written when not 1
};

struct Object {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<float, 2>> uvs;  // none, or one per vertex
  std::vector<std::array<std::uint16_t, 3>> faces;
  std::vector<std::uint32_t> smoothing;  // none (no smoothing chunk), or one per face
  std::string material;                  // a face-material chunk naming it when not empty
};

using Bytes = std::vector<unsigned char>;

// One chunk: its id, its length (6 + the contents) and the contents.
Bytes Chunk(std::uint16_t id, const Bytes& contents);
void Append(Bytes& to, const Bytes& more);
void PutU16(Bytes& to, std::uint16_t v);
void PutU32(Bytes& to, std::uint32_t v);
void PutFloat(Bytes& to, float v);
void PutName(Bytes& to, const std::string& name);  // zero-ended

// The object chunk (0x4000) and the material chunk (0xAFFF) alone.
Bytes ObjectChunk(const Object& object);
Bytes MaterialChunk(const Material& material);
// A whole file: main chunk, version 3, editor chunk with the mesh version, the materials
// then the objects.
Bytes File(const std::vector<Material>& materials, const std::vector<Object>& objects);
// Writes the file; false when it cannot be written.
bool WriteFile(const std::string& path, const std::vector<Material>& materials, const std::vector<Object>& objects);

}  // namespace threeds
