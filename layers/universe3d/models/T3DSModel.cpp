// A 3DS model's computations after reading (centring, bounding radius, normals, texture
// tiling) and its drawing through a display list.

#include "layers/universe3d/models/T3DSModel.h"

#include <epoxy/gl.h>

#include <cmath>

#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

namespace {

constexpr GLfloat kWhiteLight[4] = {1, 1, 1, 1};
constexpr GLfloat kNoLight[4] = {0, 0, 0, 1};

}  // namespace

T3DSModel::T3DSModel() = default;

T3DSModel::~T3DSModel() {
  // Zero means Render never obtained a list. The list belongs to the OpenGL context, so a drawn
  // model must be destroyed while that context is current.
  if (fDisplayList != 0) glDeleteLists(fDisplayList, 1);
}

void T3DSModel::ComputeBoundingRadius() {
  fBoundingRadius = 0;
  if (fObjects.empty()) return;
  float low[3] = {1e9f, 1e9f, 1e9f};
  float high[3] = {-1e9f, -1e9f, -1e9f};
  bool any = false;
  for (const T3DSObject& object : fObjects) {
    for (const Vertex& v : object.vertices) {
      const float p[3] = {v.x, v.y, v.z};
      for (int i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], p[i]);
        high[i] = std::max(high[i], p[i]);
      }
      any = true;
    }
  }
  if (!any) return;
  float centre[3];
  // One centre serves all objects, which keeps their positions relative to each other. With x
  // running from 2 to 6 the centre is 4, and the vertices end up between -2 and 2.
  for (int i = 0; i < 3; ++i) centre[i] = low[i] + (high[i] - low[i]) * 0.5f;
  double largest = 0;
  for (T3DSObject& object : fObjects) {
    for (Vertex& v : object.vertices) {
      v.x -= centre[0];
      v.y -= centre[1];
      v.z -= centre[2];
      // Squared lengths are compared in double, so a single square root at the end gives the
      // distance of the farthest vertex from the new origin.
      largest = std::max(largest, double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    }
  }
  fBoundingRadius = std::sqrt(largest);
}

void T3DSModel::ComputeNormals() {
  for (T3DSObject& object : fObjects) {
    if (object.faces.empty()) continue;
    std::vector<std::array<float, 3>> raw(object.faces.size());
    for (std::size_t f = 0; f < object.faces.size(); ++f) {
      Face& face = object.faces[f];
      // The corner indices are used unchecked here and in Compile, so each must already be below
      // the object's vertex count.
      const Vertex& p0 = object.vertices[face.corners[0]];
      const Vertex& p1 = object.vertices[face.corners[1]];
      const Vertex& p2 = object.vertices[face.corners[2]];
      // (P2 - P1) x (P0 - P2): the direction of (P1 - P0) x (P2 - P0).
      const float a[3] = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
      const float b[3] = {p0.x - p2.x, p0.y - p2.y, p0.z - p2.z};
      // The product stays unnormalised because its length is twice the triangle's area, which
      // gives larger faces more weight in the vertex sums below. For (0,0,0), (1,0,0), (0,1,0) it
      // is (0,0,1).
      raw[f] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      const float length = std::sqrt(raw[f][0] * raw[f][0] + raw[f][1] * raw[f][1] + raw[f][2] * raw[f][2]);
      // A triangle with no area has a zero product; it gets a zero normal instead of a division by
      // zero.
      if (length > 0) face.normal = {raw[f][0] / length, raw[f][1] / length, raw[f][2] / length};
      else face.normal = {0, 0, 0};
    }
    // Objects skipped here keep vertexNormalsComputed false, so Compile draws them with their face
    // normals.
    if (object.vertices.empty() || !object.smoothingPresent) continue;
    for (Vertex& v : object.vertices) {
      v.smoothingMask = 0;
      for (UInt32 f : v.faces) v.smoothingMask |= object.faces[f].smoothingGroup;
    }
    for (Vertex& v : object.vertices) {
      v.normals.clear();
      for (UInt32 f : v.faces) {
        // Faces are smoothed together only when their groups are the same value.
        const UInt32 group = object.faces[f].smoothingGroup;
        if (group == 0 && v.smoothingMask == 0) continue;
        // The first face of a group creates a zeroed entry. With faces of groups 1, 1 and 3 at a
        // vertex, entry 1 sums two faces and entry 3 holds one, although the values 1 and 3 share
        // a bit.
        T3DSNormalInfo& info = v.normals[group];
        info.x += raw[f][0];
        info.y += raw[f][1];
        info.z += raw[f][2];
        ++info.count;
      }
      for (auto& [group, info] : v.normals) {
        if (info.count >= 2) {
          info.x /= static_cast<float>(info.count);
          info.y /= static_cast<float>(info.count);
          info.z /= static_cast<float>(info.count);
        }
        const float length = std::sqrt(info.x * info.x + info.y * info.y + info.z * info.z);
        // Faces pointing opposite ways can cancel to a zero sum, which has no direction to scale.
        if (length > 0) {
          info.x /= length;
          info.y /= length;
          info.z /= length;
        }
      }
    }
    object.vertexNormalsComputed = true;
  }
}

void T3DSModel::ApplyTextureTiling() {
  for (T3DSObject& object : fObjects) {
    if (!object.textured || object.materialIndex < 0 || object.materialIndex >= static_cast<SInt32>(fMaterials.size()))
      continue;
    const T3DSMaterialInfo& m = fMaterials[static_cast<std::size_t>(object.materialIndex)];
    if (m.uScale == 0 || m.vScale == 0) continue;
    if (m.uScale == 1 && m.vScale == 1 && m.uOffset == 0 && m.vOffset == 0) continue;
    // The coordinates are rewritten in place, so a second run would tile them again. With u 0.5,
    // scale 2 and offset 0.25, the result is 0.5 / 2 + 0.25 = 0.5.
    for (auto& uv : object.textureCoordinates) uv = {uv[0] / m.uScale + m.uOffset, uv[1] / m.vScale + m.vOffset};
  }
}

void T3DSModel::Compile(TOpenGLDrawer&) {
  ++fListCompilations;
  // GL_COMPILE records the commands without drawing, and Render executes them afterwards. The list
  // holds copies of the vertex data, so later changes to fObjects don't show in it.
  glNewList(fDisplayList, GL_COMPILE);
  bool blending = false;
  for (const T3DSObject& object : fObjects) {
    if (object.faces.empty()) continue;
    const T3DSMaterialInfo* material = nullptr;
    if (object.materialIndex >= 0 && object.materialIndex < static_cast<SInt32>(fMaterials.size()))
      material = &fMaterials[static_cast<std::size_t>(object.materialIndex)];
    bool textured = false;
    if (material == nullptr) {
      TOpenGLDrawer::StateSetTexturingOff();
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kWhiteLight);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhiteLight);
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kWhiteLight);
      glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.8f);
    } else {
      // An object is left out only when both alphas are 0; either one above 0 keeps it.
      if (material->diffuse[3] == 0 && material->specular[3] == 0) continue;
      if (object.textured && material->texture != nullptr) {
        TOpenGLDrawer::StateSetTexturingOn(material->texture->GetTextureID(), 0);
        textured = !object.textureCoordinates.empty();
      } else {
        TOpenGLDrawer::StateSetTexturingOff();
      }
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kNoLight);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material->diffuse.data());
      const auto& s = material->specular;
      if (s[0] == 0 && s[1] == 0 && s[2] == 0) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kNoLight);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
      } else {
        const GLfloat specular[4] = {s[0], s[1], s[2], 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material->shininess);
      }
      // Blending is switched on at the first object with opacity below 1 and stays on for the
      // objects recorded after it.
      if (!blending && material->diffuse[3] < 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        blending = true;
      }
    }
    glBegin(GL_TRIANGLES);
    for (const Face& face : object.faces) {
      for (UInt32 corner : face.corners) {
        const Vertex& v = object.vertices[corner];
        const T3DSNormalInfo* smooth = nullptr;
        // Group 0 faces take the flat face normal, as does a corner whose vertex has no entry for
        // the face's group.
        if (object.vertexNormalsComputed && face.smoothingGroup != 0) {
          if (auto it = v.normals.find(face.smoothingGroup); it != v.normals.end()) smooth = &it->second;
        }
        if (smooth != nullptr) glNormal3f(smooth->x, smooth->y, smooth->z);
        else glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
        if (textured) glTexCoord2f(object.textureCoordinates[corner][0], object.textureCoordinates[corner][1]);
        glVertex3f(v.x, v.y, v.z);
      }
    }
    glEnd();
  }
  glEndList();
}

void T3DSModel::Render(TOpenGLDrawer& drawer) {
  if (fDisplayList == 0) {
    fDisplayList = glGenLists(1);
    // glGenLists returns 0 when it fails. Nothing is drawn then, and the next call tries again.
    if (fDisplayList == 0) return;
    Compile(drawer);
  }
  glCallList(fDisplayList);
  // This must follow the list, which changes material, texturing and possibly blending state as it
  // runs.
  drawer.StateSet(TOpenGLDrawer::kDefault);
}
