#include "render/TStarVertexArray.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

// Offsets (horizontal, vertical pixels) of the five copies of a bright star.
constexpr float kFiveCopies[5][2] = {{0.0f, 0.0f}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
constexpr float kTwoCopies[2][2] = {{-0.25f, -0.25f}, {0.25f, 0.25f}};

// A colour component as a byte; values past the byte's range saturate, as glColor3f clamps
// on the immediate path.
UInt8 ToByte(float component, float scale) {
  const float value = component * scale;
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return UInt8(value);
}

// One quad around (h, v) with half-size r, texture (0, 0) at the top left, going down the
// left side first.
TStarVertex* WriteQuad(TStarVertex* out, float h, float v, float r, UInt8 red, UInt8 green, UInt8 blue) {
  const float corners[4][4] = {
      {0.0f, 0.0f, h - r, v - r}, {0.0f, 1.0f, h - r, v + r}, {1.0f, 1.0f, h + r, v + r}, {1.0f, 0.0f, h + r, v - r}};
  for (const auto& c : corners) {
    *out++ = TStarVertex{c[0], c[1], red, green, blue, 255, c[2], c[3], 0.0f};
  }
  return out;
}

}  // namespace

void ShapeStarColour(float& halfSize, float& red, float& green, float& blue) {
  float factor = 1.8f;
  if (halfSize < 0.75f) {
    factor = halfSize * 2.4f;
    halfSize = 0.75f;
  }
  red *= factor;
  green *= factor;
  blue *= factor;
}

TStarVertexArray::TStarVertexArray(SInt32 capacity) : fCapacity(capacity) {
  fBufferBytes = UInt32(capacity + 40) * UInt32(sizeof(TStarVertex));
  fBuffer = static_cast<TStarVertex*>(gOS.malloc(fBufferBytes));
  if (fBuffer == nullptr) {
    fBufferBytes = 0;
    fCapacity = 0;
  }
}

TStarVertexArray::~TStarVertexArray() {
  if (fHasVertexArrayRange && fArrayObject != 0) {
    glFinishObjectAPPLE(GL_VERTEX_ARRAY, GLint(fArrayObject));
    GLuint name = fArrayObject;
    glDeleteVertexArraysAPPLE(1, &name);
  }
  std::free(fBuffer);
}

void TStarVertexArray::WaitForGL() {
  if (fHasVertexArrayRange) glFinishObjectAPPLE(GL_VERTEX_ARRAY, GLint(fArrayObject));
}

void TStarVertexArray::StartDrawing() {
  if (fDrawn) WaitForGL();
  fDrawn = false;
  if (!fInitialised) {
    fHasVertexArrayRange = epoxy_has_gl_extension("GL_APPLE_vertex_array_range");
    fHasCompiledArrays = epoxy_has_gl_extension("GL_EXT_compiled_vertex_array");
    fInitialised = true;
    if (fHasVertexArrayRange) {
      GLuint name = 0;
      glGenVertexArraysAPPLE(1, &name);
      fArrayObject = name;
      glBindVertexArrayAPPLE(name);
      glInterleavedArrays(GL_T2F_C4UB_V3F, 0, fBuffer);
      glVertexArrayRangeAPPLE(GLsizei(fBufferBytes), fBuffer);
      glEnableClientState(GL_VERTEX_ARRAY_RANGE_APPLE);
      glVertexArrayParameteriAPPLE(GL_VERTEX_ARRAY_STORAGE_HINT_APPLE, GL_STORAGE_SHARED_APPLE);
      glFlushVertexArrayRangeAPPLE(GLsizei(fBufferBytes), fBuffer);
      return;
    }
  } else if (fHasVertexArrayRange) {
    glBindVertexArrayAPPLE(fArrayObject);
    glFlushVertexArrayRangeAPPLE(GLsizei(fCount * SInt32(sizeof(TStarVertex))), fBuffer);
    return;
  }
  glInterleavedArrays(GL_T2F_C4UB_V3F, 0, fBuffer);
  if (fHasCompiledArrays) glLockArraysEXT(0, fCount);
}

bool TStarVertexArray::AddStar(FPoint const& point, float diameter, TOpenGLColour& colour) {
  if (fBuffer == nullptr) return false;
  if (fDrawn) {
    WaitForGL();
    fDrawn = false;
  }
  float r = diameter * 0.5f;
  ShapeStarColour(r, colour.red, colour.green, colour.blue);
  TStarVertex* out = fBuffer + fCount;
  if (IsBrightStar(colour.red, colour.green, colour.blue)) {
    if (r <= 4.0f) {
      colour.red *= 0.2f;
      colour.green *= 0.2f;
      colour.blue *= 0.2f;
      const UInt8 red = ToByte(colour.red, 256.0f), green = ToByte(colour.green, 256.0f),
                  blue = ToByte(colour.blue, 256.0f);
      for (const auto& offset : kFiveCopies) {
        out = WriteQuad(out, point.h + offset[0], point.v + offset[1], r, red, green, blue);
      }
    } else {
      colour.red *= 0.5f;
      colour.green *= 0.5f;
      colour.blue *= 0.5f;
      const UInt8 red = ToByte(colour.red, 255.0f), green = ToByte(colour.green, 255.0f),
                  blue = ToByte(colour.blue, 255.0f);
      for (const auto& offset : kTwoCopies) {
        out = WriteQuad(out, point.h + offset[0], point.v + offset[1], r, red, green, blue);
      }
    }
  } else {
    out = WriteQuad(out, point.h, point.v, r, ToByte(colour.red, 255.0f), ToByte(colour.green, 255.0f),
                    ToByte(colour.blue, 255.0f));
  }
  fCount = SInt32(out - fBuffer);
  if (fCount < fCapacity) return true;
  DrawStars();
  // With no drawer to draw into, the full batch cannot be kept: writing on would run past
  // the buffer.
  fCount = 0;
  return false;
}

void TStarVertexArray::DrawStars() {
  if (fCount == 0 || gGDI.GetOpenGLDrawer() == nullptr) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  StartDrawing();
  drawer->StateSet(fState);
  TOpenGLDrawer::StateSetTexturingOn(fTexture, 0);
  glDrawArrays(GL_QUADS, 0, fCount);
  fCount = 0;
  fDrawn = true;
  if (fHasCompiledArrays && !fHasVertexArrayRange) glUnlockArraysEXT();
  if (!fHasVertexArrayRange) {
    // Leave no client arrays pointing into the buffer for other drawing code.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}
