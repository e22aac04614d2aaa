// The reading of a 3DS file's chunk tree into objects and materials.
//
// The file is read whole into memory and walked with one cursor; a chunk's contents that are
// not used are stepped over. Every read is bounded by the chunk it belongs to, and every
// chunk by its parent, so that neither a length nor a count of the file can take the reader
// outside the bytes it holds. Two kinds of chunk are read only as far as their first values
// go (the face list, and the colour and percentage chunks): their sub-chunks are then met by
// the enclosing loop as if they followed them, as 3DS writers expect.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "layers/universe3d/models/T3DSModel.h"

namespace {

constexpr UInt16 kMainChunk = 0x4D4D;
constexpr UInt16 kVersionChunk = 0x0002;
constexpr UInt16 kEditorChunk = 0x3D3D;
constexpr UInt16 kObjectChunk = 0x4000;
constexpr UInt16 kMaterialChunk = 0xAFFF;
constexpr UInt16 kMeshChunk = 0x4100;
constexpr UInt16 kVertexListChunk = 0x4110;
constexpr UInt16 kFaceListChunk = 0x4120;
constexpr UInt16 kFaceMaterialChunk = 0x4130;
constexpr UInt16 kTextureCoordinatesChunk = 0x4140;
constexpr UInt16 kSmoothingGroupsChunk = 0x4150;
constexpr UInt16 kLocalSystemChunk = 0x4160;
constexpr UInt16 kMaterialNameChunk = 0xA000;
constexpr UInt16 kAmbientChunk = 0xA010;
constexpr UInt16 kDiffuseChunk = 0xA020;
constexpr UInt16 kSpecularChunk = 0xA030;
constexpr UInt16 kShininessChunk = 0xA040;
constexpr UInt16 kTransparencyChunk = 0xA050;
constexpr UInt16 kTextureMapChunk = 0xA200;
constexpr UInt16 kTextureFileChunk = 0xA300;
constexpr UInt16 kUScaleChunk = 0xA354;
constexpr UInt16 kVScaleChunk = 0xA356;
constexpr UInt16 kUOffsetChunk = 0xA358;
constexpr UInt16 kVOffsetChunk = 0xA35A;
constexpr UInt16 kColourBytesChunk = 0x11;
constexpr UInt16 kColourFloatsChunk = 0x10;
constexpr UInt16 kPercentIntChunk = 0x30;
constexpr UInt16 kPercentFloatChunk = 0x31;

// A two-byte id followed by a four-byte length. The length counts these six bytes too, so an empty
// chunk has length 6.
constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kLongestName = 255;  // longer names are read whole and cut to this

// Builds the value from single bytes, lowest first, so neither alignment nor the machine's byte
// order matters: the bytes 34 12 give 0x1234.
UInt16 U16(const unsigned char* p) { return static_cast<UInt16>(p[0] | (p[1] << 8)); }
// The bytes are widened to unsigned before shifting, since a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
UInt32 U32(const unsigned char* p) {
  return static_cast<UInt32>(p[0]) | (static_cast<UInt32>(p[1]) << 8) | (static_cast<UInt32>(p[2]) << 16) |
         (static_cast<UInt32>(p[3]) << 24);
}
// Copies the bit pattern with memcpy, because reading the integer through a float pointer would
// break the aliasing rules.
float F32(const unsigned char* p) {
  const UInt32 bits = U32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

// Walks the chunks by recursion, with one cursor for all levels. While a chunk's own values are
// read, fPos equals its start plus its bytesRead. A parent's count lags while a child is open and
// catches up when the loop adds the child's bytesRead, so each branch must leave the child's count
// in step with the cursor. On failure every level returns false at once, leaving half-read objects
// for ReadFromBytes to clear.
class T3DSModel::Reader {
 public:
  Reader(T3DSModel& model, std::span<const unsigned char> bytes) : fModel(model), fBytes(bytes) {}

  // The main chunk has no parent to bound it, so its header is checked here by hand against the
  // size of the data. Bytes after the main chunk are ignored.
  bool Run() {
    Open file;
    file.start = 0;
    file.chunk.length = static_cast<UInt32>(std::min<std::size_t>(fBytes.size(), 0xFFFFFFFFu));
    if (fBytes.size() < kHeaderBytes) return Fail("the file is shorter than a chunk header");
    Open main;
    main.start = 0;
    main.chunk.id = U16(fBytes.data());
    main.chunk.length = U32(fBytes.data() + 2);
    main.chunk.bytesRead = kHeaderBytes;
    fPos = kHeaderBytes;
    if (main.chunk.id != kMainChunk) return Fail("the first chunk is not a 3DS main chunk");
    if (main.chunk.length < kHeaderBytes) return Fail("the main chunk is shorter than its header");
    if (main.End() > fBytes.size()) return Fail("the file ends inside its main chunk");
    return TopLevel(main, 1);
  }

  const char* Error() const { return fError; }

 private:
  // A chunk being read, with the offset of its header. End is one past its last byte, because the
  // length includes the header.
  struct Open {
    T3DSChunk chunk;
    std::size_t start = 0;
    std::size_t End() const { return start + chunk.length; }
  };

  // Keeps the first reason, which is the one nearest the cause, and returns false so that callers
  // can return its result directly.
  bool Fail(const char* why) {
    if (fError == nullptr) fError = why;
    return false;
  }

  // The next chunk header inside parent (the cursor is at parent.start + its bytes read).
  bool ReadHeader(Open& parent, Open& child) {
    // Relies on the cursor not being past the parent's end, or this unsigned difference would wrap
    // to a huge room.
    const std::size_t room = parent.End() - fPos;
    if (room < kHeaderBytes) return Fail("a chunk ends with bytes too few for a header");
    child.start = fPos;
    child.chunk.id = U16(fBytes.data() + fPos);
    child.chunk.length = U32(fBytes.data() + fPos + 2);
    child.chunk.bytesRead = kHeaderBytes;
    fPos += kHeaderBytes;
    // A length below six would put the chunk's end behind the cursor, and the differences taken in
    // Take and ReadName would wrap.
    if (child.chunk.length < kHeaderBytes) return Fail("a chunk is shorter than its header");
    // Room was measured before the header was taken, so it compares like with like: with 20 bytes
    // left, a child of length 20 fits and one of 21 is refused.
    if (child.chunk.length > room) return Fail("a chunk reaches past its parent");
    return true;
  }

  // n bytes of the chunk's contents, or null (and the read fails) when it has fewer left.
  const unsigned char* Take(Open& c, std::size_t n) {
    // Compares with the bytes left rather than adding n to the cursor, so a large n can't
    // overflow. Taking zero bytes succeeds, which lets empty lists through. The pointer returned
    // leads into the caller's buffer and is not a copy.
    if (n > c.End() - fPos) {
      Fail("a chunk ends inside its values");
      return nullptr;
    }
    const unsigned char* p = fBytes.data() + fPos;
    fPos += n;
    c.chunk.bytesRead += static_cast<UInt32>(n);
    return p;
  }

  // Works from anywhere inside the chunk. The count is set to the full length so that the parent's
  // sum matches the moved cursor.
  void Skip(Open& c) {
    fPos = c.End();
    c.chunk.bytesRead = c.chunk.length;
  }

  // A zero-ended name inside the chunk.
  bool ReadName(Open& c, std::string& out) {
    const unsigned char* begin = fBytes.data() + fPos;
    const std::size_t room = c.End() - fPos;
    // The search stops at the chunk's end, so a name without its zero byte fails instead of
    // running into the next chunk.
    const auto* zero = static_cast<const unsigned char*>(std::memchr(begin, 0, room));
    if (zero == nullptr) return Fail("a name runs past its chunk");
    const std::size_t length = static_cast<std::size_t>(zero - begin);
    out.assign(reinterpret_cast<const char*>(begin), std::min(length, kLongestName));
    // Moves past the whole name and its zero even when the stored copy was cut: a 300-character
    // name keeps 255 characters but consumes 301 bytes.
    fPos += length + 1;
    c.chunk.bytesRead += static_cast<UInt32>(length + 1);
    return true;
  }

  // Bounds the recursion, so that a file of chunks nested in chunks can't use up the stack. The
  // main chunk counts as depth 1.
  bool Deeper(int depth) {
    if (depth > kMaxChunkDepth) return Fail("chunks are nested too deeply");
    return true;
  }

  // Serves both the main chunk and the editor chunk inside it, so objects and materials are
  // accepted at either level.
  bool TopLevel(Open& parent, int depth) {
    if (!Deeper(depth)) return false;
    while (parent.chunk.bytesRead < parent.chunk.length) {
      Open child;
      if (!ReadHeader(parent, child)) return false;
      switch (child.chunk.id) {
        case kVersionChunk:
          Skip(child);
          break;
        case kEditorChunk:
          // Its first sub-chunk (the mesh version) is passed over whatever it is.
          if (child.chunk.bytesRead < child.chunk.length) {
            Open first;
            if (!ReadHeader(child, first)) return false;
            Skip(first);
            // The sub-chunk passed over must be counted here, or the nested loop would expect more
            // bytes than the editor chunk has left.
            child.chunk.bytesRead += first.chunk.bytesRead;
          }
          if (!TopLevel(child, depth + 1)) return false;
          break;
        case kObjectChunk: {
          fModel.fObjects.emplace_back();
          T3DSObject& object = fModel.fObjects.back();
          if (!ReadName(child, object.name)) return false;
          if (!ObjectLoop(child, fModel.fObjects.size() - 1, depth + 1)) return false;
          T3DSObject& done = fModel.fObjects.back();
          // Without a smoothing chunk, all faces are put in group 1, as if the file had listed
          // them in one common group.
          if (!done.faces.empty() && !done.smoothingPresent) {
            for (Face& face : done.faces) face.smoothingGroup = 1;
            done.smoothingPresent = true;
          }
          break;
        }
        case kMaterialChunk: {
          fModel.fMaterials.emplace_back();
          if (!MaterialLoop(child, fModel.fMaterials.size() - 1, depth + 1)) return false;
          break;
        }
        default:
          Skip(child);
          break;
      }
      parent.chunk.bytesRead += child.chunk.bytesRead;
    }
    return true;
  }

  // Handles an object chunk and, by calling itself with the same index, the mesh chunk within it.
  // Both levels fill the same T3DSObject.
  bool ObjectLoop(Open& parent, std::size_t objectIndex, int depth) {
    if (!Deeper(depth)) return false;
    while (parent.chunk.bytesRead < parent.chunk.length) {
      Open child;
      if (!ReadHeader(parent, child)) return false;
      T3DSObject& object = fModel.fObjects[objectIndex];
      switch (child.chunk.id) {
        case kMeshChunk:
          if (!ObjectLoop(child, objectIndex, depth + 1)) return false;
          break;
        case kVertexListChunk: {
          const unsigned char* p = Take(child, 2);
          if (p == nullptr) return false;
          const UInt16 count = U16(p);
          // The bytes are claimed before the vector is sized, so a false count fails without a
          // large allocation: 100 vertices need 1200 bytes after the count.
          const unsigned char* values = Take(child, std::size_t{count} * 12);
          if (values == nullptr) return false;
          object.vertices.assign(count, Vertex{});
          for (UInt16 i = 0; i < count; ++i) {
            const unsigned char* v = values + std::size_t{i} * 12;
            // The file's z-up frame becomes OpenGL's y-up frame.
            object.vertices[i].x = F32(v);
            object.vertices[i].y = F32(v + 8);
            object.vertices[i].z = -F32(v + 4);
          }
          Skip(child);
          break;
        }
        case kFaceListChunk: {
          const unsigned char* p = Take(child, 2);
          if (p == nullptr) return false;
          const UInt16 count = U16(p);
          const unsigned char* values = Take(child, std::size_t{count} * 8);
          if (values == nullptr) return false;
          object.faces.assign(count, Face{});
          for (UInt16 i = 0; i < count; ++i) {
            // A face takes eight bytes: three corner indices and a fourth 16-bit value that is not
            // used. The corners are checked later, in ReadFromBytes, since the vertex list may not
            // have been read yet.
            const unsigned char* f = values + std::size_t{i} * 8;
            object.faces[i].corners = {U16(f), U16(f + 2), U16(f + 4)};
          }
          // Not skipped: its sub-chunks come next in this loop.
          break;
        }
        case kFaceMaterialChunk: {
          std::string name;
          if (!ReadName(child, name)) return false;
          // An object has one material, so a later chunk of this kind replaces an earlier choice.
          // The name is sought among the materials read so far, and the first match wins; with no
          // match the index stays -1.
          object.materialIndex = -1;
          for (std::size_t m = 0; m < fModel.fMaterials.size(); ++m) {
            if (fModel.fMaterials[m].name == name) {
              object.materialIndex = static_cast<SInt32>(m);
              if (!fModel.fMaterials[m].textureFileName.empty()) object.textured = true;
              break;
            }
          }
          // Passes over whatever follows the name, so the material applies to the whole object and
          // not to chosen faces.
          Skip(child);
          break;
        }
        case kTextureCoordinatesChunk: {
          const unsigned char* p = Take(child, 2);
          if (p == nullptr) return false;
          const UInt16 count = U16(p);
          const unsigned char* values = Take(child, std::size_t{count} * 8);
          if (values == nullptr) return false;
          // The count is not compared with the vertices here, because either list may come first;
          // ReadFromBytes does that at the end. The second coordinate is flipped, so 0.25 in the
          // file becomes 0.75.
          object.textureCoordinates.resize(count);
          for (UInt16 i = 0; i < count; ++i)
            object.textureCoordinates[i] = {F32(values + i * 8), 1.0f - F32(values + i * 8 + 4)};
          Skip(child);
          break;
        }
        case kSmoothingGroupsChunk: {
          // The chunk holds no count of its own, so its size comes from the faces already read: 10
          // faces take 40 bytes. Before any face list it takes nothing and the contents are
          // skipped.
          const unsigned char* values = Take(child, object.faces.size() * 4);
          if (values == nullptr) return false;
          for (std::size_t i = 0; i < object.faces.size(); ++i) object.faces[i].smoothingGroup = U32(values + i * 4);
          if (!object.faces.empty()) object.smoothingPresent = true;
          Skip(child);
          break;
        }
        case kLocalSystemChunk: {
          // Twelve floats, stored in the file's order and without the change of axes made for
          // vertices.
          const unsigned char* values = Take(child, 48);
          if (values == nullptr) return false;
          for (int i = 0; i < 12; ++i) object.localCoordinateSystem[i] = F32(values + i * 4);
          Skip(child);
          break;
        }
        default:
          Skip(child);
          break;
      }
      // Adds the bytes read, not the chunk's length. A face list of 2 faces counts 6 + 2 + 16 = 24
      // bytes even if its length is 100, so the next header read is that of its first sub-chunk.
      parent.chunk.bytesRead += child.chunk.bytesRead;
    }
    return true;
  }

  // One colour value sub-chunk into rgb (each 0..1); a sub-chunk of another kind is passed
  // over and leaves it unchanged.
  bool ReadColorChunk(Open& c, float* rgb) {
    // An empty colour chunk is accepted and leaves the colour as it was.
    if (c.chunk.bytesRead >= c.chunk.length) return true;
    Open value;
    if (!ReadHeader(c, value)) return false;
    if (value.chunk.id == kColourBytesChunk) {
      const unsigned char* p = Take(value, 3);
      if (p == nullptr) return false;
      // Scales a byte to 0..1, so 51 gives 0.2. Three values are written and the fourth, the
      // opacity, is left alone, so a transparency chunk read earlier keeps its effect.
      for (int i = 0; i < 3; ++i) rgb[i] = p[i] / 255.0f;
    } else if (value.chunk.id == kColourFloatsChunk) {
      const unsigned char* p = Take(value, 12);
      if (p == nullptr) return false;
      for (int i = 0; i < 3; ++i) rgb[i] = F32(p + 4 * i) / 255.0f;
    }
    Skip(value);
    // Counts one value sub-chunk. If another follows, the colour chunk is left part-read and
    // MaterialLoop meets the rest as its own children.
    c.chunk.bytesRead += value.chunk.bytesRead;
    return true;
  }

  // One percentage value sub-chunk (0..1); false in `given` for a sub-chunk of another kind.
  bool ReadPercentageChunk(Open& c, float& percent, bool& given) {
    // Cleared first, so that an empty chunk also reports no value and the caller keeps its
    // default.
    given = false;
    if (c.chunk.bytesRead >= c.chunk.length) return true;
    Open value;
    if (!ReadHeader(c, value)) return false;
    if (value.chunk.id == kPercentIntChunk) {
      const unsigned char* p = Take(value, 2);
      if (p == nullptr) return false;
      // The integer form counts whole percents: 50 gives 0.5.
      percent = U16(p) / 100.0f;
      given = true;
    } else if (value.chunk.id == kPercentFloatChunk) {
      const unsigned char* p = Take(value, 4);
      if (p == nullptr) return false;
      percent = F32(p);
      given = true;
    }
    Skip(value);
    c.chunk.bytesRead += value.chunk.bytesRead;
    return true;
  }

  bool ReadFloat(Open& c, float& out) {
    const unsigned char* p = Take(c, 4);
    if (p == nullptr) return false;
    out = F32(p);
    Skip(c);
    return true;
  }

  // Calls itself for a texture map chunk, whose file name, scales and offsets go into the same
  // material.
  bool MaterialLoop(Open& parent, std::size_t materialIndex, int depth) {
    if (!Deeper(depth)) return false;
    bool specularSeen = false;
    while (parent.chunk.bytesRead < parent.chunk.length) {
      Open child;
      if (!ReadHeader(parent, child)) return false;
      T3DSMaterialInfo& material = fModel.fMaterials[materialIndex];
      bool ok = true;
      switch (child.chunk.id) {
        case kMaterialNameChunk:
          ok = ReadName(child, material.name);
          if (ok) Skip(child);
          break;
        case kAmbientChunk:
          ok = ReadColorChunk(child, material.ambient.data());
          break;
        case kDiffuseChunk:
          ok = ReadColorChunk(child, material.diffuse.data());
          break;
        case kSpecularChunk:
          ok = ReadColorChunk(child, material.specular.data());
          specularSeen = true;
          break;
        case kShininessChunk: {
          float p = 0;
          bool given = false;
          ok = ReadPercentageChunk(child, p, given);
          if (ok && given) {
            // A zero shininess after a specular colour is replaced by 0.75, giving 0.75 * 128 =
            // 96; a value of 0.5 gives 64. This depends on the order of the chunks, since
            // specularSeen covers those already met in this call.
            if (specularSeen && p == 0.0f) p = 0.75f;
            material.shininess = p * 128.0f;
          }
          break;
        }
        case kTransparencyChunk: {
          float p = 0;
          bool given = false;
          ok = ReadPercentageChunk(child, p, given);
          // Turns transparency into opacity: 0.25 gives 0.75 in both colours. ReadFromBytes sorts
          // the objects by the diffuse one.
          if (ok && given) material.diffuse[3] = material.specular[3] = 1.0f - p;
          break;
        }
        case kTextureMapChunk:
          ok = MaterialLoop(child, materialIndex, depth + 1);
          break;
        case kTextureFileChunk:
          ok = ReadName(child, material.textureFileName);
          if (ok) Skip(child);
          break;
        case kUScaleChunk:
          ok = ReadFloat(child, material.uScale);
          break;
        case kVScaleChunk:
          ok = ReadFloat(child, material.vScale);
          break;
        case kUOffsetChunk:
          ok = ReadFloat(child, material.uOffset);
          break;
        case kVOffsetChunk:
          ok = ReadFloat(child, material.vOffset);
          break;
        default:
          Skip(child);
          break;
      }
      if (!ok) return false;
      parent.chunk.bytesRead += child.chunk.bytesRead;
    }
    return true;
  }

  T3DSModel& fModel;
  std::span<const unsigned char> fBytes;
  // Offset in fBytes of the next byte to read, shared by all open chunks.
  std::size_t fPos = 0;
  // Points to a string literal, so it needs no freeing; null until something fails.
  const char* fError = nullptr;
};

// Replaces the model's objects and materials. It either succeeds with all face corners valid, or
// returns false with both lists empty and the reason in fReadError, so no half-read model remains.
bool T3DSModel::ReadFromBytes(std::span<const unsigned char> bytes) {
  fObjects.clear();
  fMaterials.clear();
  fReadError.clear();
  Reader reader(*this, bytes);
  bool ok = reader.Run();
  if (!ok) fReadError = reader.Error() != nullptr ? reader.Error() : "unreadable";
  // Every face corner must name a vertex of its object.
  for (std::size_t o = 0; ok && o < fObjects.size(); ++o) {
    T3DSObject& object = fObjects[o];
    for (const Face& face : object.faces) {
      for (UInt32 corner : face.corners) {
        // This check lets the later code index vertices by corner without testing: with 8
        // vertices, corner 7 passes and corner 8 refuses the whole model.
        if (corner >= object.vertices.size()) {
          fReadError = "a face names a vertex its object does not have";
          ok = false;
        }
      }
      if (!ok) break;
    }
  }
  if (!ok) {
    fObjects.clear();
    fMaterials.clear();
    fBoundingRadius = 0;
    return false;
  }
  for (T3DSObject& object : fObjects) {
    // Texture coordinates are looked up by vertex index: only a full set is used.
    if (!object.textureCoordinates.empty() && object.textureCoordinates.size() != object.vertices.size()) {
      std::fprintf(stderr, "3DS model: object \"%s\" has %zu texture coordinates for %zu vertices: drawn untextured\n",
                   object.name.c_str(), object.textureCoordinates.size(), object.vertices.size());
      object.textureCoordinates.clear();
    }
    // Gives each vertex the indices of the faces that use it. They count within the object, so
    // they survive the sort below, which moves whole objects.
    for (UInt32 f = 0; f < object.faces.size(); ++f)
      for (UInt32 corner : object.faces[f].corners) object.vertices[corner].faces.push_back(f);
  }
  // Opaque objects first, so that the translucent ones blend over them.
  const auto opacity = [this](const T3DSObject& object) {
    // An object without a valid material counts as opaque.
    if (object.materialIndex < 0 || object.materialIndex >= static_cast<SInt32>(fMaterials.size())) return 1.0f;
    return fMaterials[static_cast<std::size_t>(object.materialIndex)].diffuse[3];
  };
  // Opacities 0.5, 1, 1 are drawn as 1, 1, 0.5, and the stable sort keeps equal ones in file
  // order. The materials are not moved, so the objects' material indices still hold.
  std::stable_sort(fObjects.begin(), fObjects.end(),
                   [&](const T3DSObject& a, const T3DSObject& b) { return opacity(a) > opacity(b); });
  ComputeBoundingRadius();
  ComputeNormals();
  ApplyTextureTiling();
  return true;
}
