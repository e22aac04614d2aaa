/*
 * Builds a 3DS file in memory from the inside out and writes it to disk in one go. The Put
 * functions append little-endian values to a byte buffer, and Chunk wraps a finished buffer in an
 * id and a length. Since that length is taken when Chunk is called, contents and nested chunks
 * must be complete before they are wrapped. MaterialChunk and ObjectChunk build their trees this
 * way, File joins them under the main chunk, and WriteFile stores the result.
 */
#include "tools/ThreeDSWriter.h"

#include <cstring>
#include <fstream>

namespace threeds {

void PutU16(Bytes& to, std::uint16_t v) {
  to.push_back(static_cast<unsigned char>(v & 0xFF));
  to.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32(Bytes& to, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) to.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void PutFloat(Bytes& to, float v) {
  std::uint32_t bits;
  // Copies the bit pattern, not the numeric value, so that PutU32 fixes the byte order: 1.0f is
  // 0x3F800000 and goes out as 00 00 80 3F.
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(to, bits);
}

void PutName(Bytes& to, const std::string& name) {
  to.insert(to.end(), name.begin(), name.end());
  to.push_back(0);
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes Chunk(std::uint16_t id, const Bytes& contents) {
  Bytes out;
  PutU16(out, id);
  // The length counts its own header, 2 bytes of id and 4 of length, so empty contents give 6.
  PutU32(out, static_cast<std::uint32_t>(contents.size() + 6));
  Append(out, contents);
  return out;
}

namespace {

Bytes ColourChunk(std::uint16_t id, const std::array<std::uint8_t, 3>& rgb) {
  return Chunk(id, Chunk(0x11, Bytes{rgb[0], rgb[1], rgb[2]}));
}

// The value sits in a chunk of its own inside the id's chunk: 2 bytes of value make an inner chunk
// of 8 bytes and an outer one of 14.
Bytes PercentChunk(std::uint16_t id, int percent) {
  Bytes value;
  PutU16(value, static_cast<std::uint16_t>(percent));
  return Chunk(id, Chunk(0x30, value));
}

}  // namespace

Bytes MaterialChunk(const Material& material) {
  Bytes contents;
  Bytes name;
  PutName(name, material.name);
  Append(contents, Chunk(0xA000, name));
  Append(contents, ColourChunk(0xA020, material.diffuse));
  Append(contents, ColourChunk(0xA030, material.specular));
  if (material.shininessPercent >= 0) Append(contents, PercentChunk(0xA040, material.shininessPercent));
  if (material.transparencyPercent >= 0) Append(contents, PercentChunk(0xA050, material.transparencyPercent));
  // The scales are nested in the map chunk, so without a texture file they are not written,
  // whatever their values.
  if (!material.textureFile.empty()) {
    Bytes map;
    Bytes file;
    PutName(file, material.textureFile);
    Append(map, Chunk(0xA300, file));
    if (material.uScale != 1) {
      Bytes v;
      PutFloat(v, material.uScale);
      Append(map, Chunk(0xA354, v));
    }
    if (material.vScale != 1) {
      Bytes v;
      PutFloat(v, material.vScale);
      Append(map, Chunk(0xA356, v));
    }
    Append(contents, Chunk(0xA200, map));
  }
  return Chunk(0xAFFF, contents);
}

Bytes ObjectChunk(const Object& object) {
  Bytes mesh;
  Bytes vertices;
  // The count is a 16-bit field, so an object can hold at most 65,535 vertices; ToObjects in
  // build_body_models.cpp starts a new object before passing that.
  PutU16(vertices, static_cast<std::uint16_t>(object.vertices.size()));
  for (const auto& v : object.vertices)
    for (float c : v) PutFloat(vertices, c);
  Append(mesh, Chunk(0x4110, vertices));
  if (!object.uvs.empty()) {
    Bytes uvs;
    PutU16(uvs, static_cast<std::uint16_t>(object.uvs.size()));
    for (const auto& uv : object.uvs) {
      PutFloat(uvs, uv[0]);
      PutFloat(uvs, uv[1]);
    }
    Append(mesh, Chunk(0x4140, uvs));
  }
  // The face list with its sub-chunks: the face material group and the smoothing groups.
  Bytes faces;
  PutU16(faces, static_cast<std::uint16_t>(object.faces.size()));
  for (const auto& f : object.faces) {
    for (std::uint16_t i : f) PutU16(faces, i);
    PutU16(faces, 7);  // the edge flags, unused
  }
  // Sub-chunks follow the face records inside the same chunk, so they must be appended before
  // faces is wrapped below.
  if (!object.material.empty()) {
    Bytes group;
    PutName(group, object.material);
    PutU16(group, static_cast<std::uint16_t>(object.faces.size()));
    // Lists every face index from 0 up, so the one material covers the whole object.
    for (std::size_t i = 0; i < object.faces.size(); ++i) PutU16(group, static_cast<std::uint16_t>(i));
    Append(faces, Chunk(0x4130, group));
  }
  if (!object.smoothing.empty()) {
    Bytes groups;
    for (std::uint32_t g : object.smoothing) PutU32(groups, g);
    Append(faces, Chunk(0x4150, groups));
  }
  Append(mesh, Chunk(0x4120, faces));
  Bytes contents;
  PutName(contents, object.name);
  Append(contents, Chunk(0x4100, mesh));
  return Chunk(0x4000, contents);
}

Bytes File(const std::vector<Material>& materials, const std::vector<Object>& objects) {
  Bytes editor;
  Bytes meshVersion;
  PutU32(meshVersion, 3);
  Append(editor, Chunk(0x3D3E, meshVersion));
  for (const Material& m : materials) Append(editor, MaterialChunk(m));
  for (const Object& o : objects) Append(editor, ObjectChunk(o));
  Bytes main;
  Bytes version;
  PutU32(version, 3);
  Append(main, Chunk(0x0002, version));
  Append(main, Chunk(0x3D3D, editor));
  return Chunk(0x4D4D, main);
}

bool WriteFile(const std::string& path, const std::vector<Material>& materials, const std::vector<Object>& objects) {
  const Bytes bytes = File(materials, objects);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends here as false, because write does nothing on a stream that has already
  // failed.
  return static_cast<bool>(out);
}

}  // namespace threeds
