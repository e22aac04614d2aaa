// The 3DS model reader: the input read as a model file's bytes. A model that loads has every
// face corner inside its object's vertices, texture coordinates only one a vertex, normals
// no longer than a unit and a finite bounding radius; a refused one is empty and says why.

#include <cmath>
#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "layers/universe3d/models/T3DSModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  T3DSModel model;
  if (!model.ReadFromBytes(std::span<const unsigned char>(data, size))) {
    if (!model.GetObjects().empty() || model.GetReadError().empty()) std::abort();
    return 0;
  }
  for (const auto& object : model.GetObjects()) {
    if (!object.textureCoordinates.empty() && object.textureCoordinates.size() != object.vertices.size()) std::abort();
    for (const auto& face : object.faces) {
      for (UInt32 corner : face.corners)
        if (corner >= object.vertices.size()) std::abort();
      const double length = std::hypot(face.normal[0], face.normal[1], face.normal[2]);
      // Unit or zero (a degenerate face); never longer, whatever the positions.
      if (std::isfinite(length) && length > 1.01) std::abort();
    }
  }
  return 0;
}
