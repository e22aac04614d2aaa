#include "render/TStarVertexArray.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TStarSpriteProgram.h"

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
  fSprites = static_cast<TStarSprite*>(gOS.malloc(std::size_t(capacity / 4 + 10) * sizeof(TStarSprite)));
  if (fBuffer == nullptr || fSprites == nullptr) {
    std::free(fBuffer);
    std::free(fSprites);
    fBuffer = nullptr;
    fSprites = nullptr;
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
  std::free(fSprites);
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
  int copies = 1;
  float weight = 1.0f, byteScale = 255.0f;
  if (IsBrightStar(colour.red, colour.green, colour.blue)) {
    copies = r <= 4.0f ? 5 : 2;
    weight = r <= 4.0f ? 0.2f : 0.5f;
    byteScale = r <= 4.0f ? 256.0f : 255.0f;
    colour.red *= weight;
    colour.green *= weight;
    colour.blue *= weight;
  }
  // Sprites need the star image: without one (its file missing) the quads are plain squares
  // of colour, which a sampled program would draw black.
  if (fState == TOpenGLDrawer::kStars && fTexture != 0 && TStarSpriteProgram::IsReady() &&
      TStarSpriteProgram::HalfSide(r, copies) <= TStarSpriteProgram::MaxHalfSide()) {
    // Each copy's colour as glColor3f gives it: limited to 0..1.
    fSprites[fSpriteCount++] = TStarSprite{point.h,
                                           point.v,
                                           r,
                                           float(copies),
                                           std::clamp(colour.red, 0.0f, 1.0f),
                                           std::clamp(colour.green, 0.0f, 1.0f),
                                           std::clamp(colour.blue, 0.0f, 1.0f)};
  } else {
    const UInt8 red = ToByte(colour.red, byteScale), green = ToByte(colour.green, byteScale),
                blue = ToByte(colour.blue, byteScale);
    TStarVertex* out = fBuffer + fCount;
    if (copies == 5) {
      for (const auto& offset : kFiveCopies) {
        out = WriteQuad(out, point.h + offset[0], point.v + offset[1], r, red, green, blue);
      }
    } else if (copies == 2) {
      for (const auto& offset : kTwoCopies) {
        out = WriteQuad(out, point.h + offset[0], point.v + offset[1], r, red, green, blue);
      }
    } else {
      out = WriteQuad(out, point.h, point.v, r, red, green, blue);
    }
    fCount = SInt32(out - fBuffer);
  }
  if (GetFill() < fCapacity) return true;
  DrawStars();
  // With no drawer to draw into, the full batch cannot be kept: writing on would run past
  // the buffer.
  fCount = 0;
  fSpriteCount = 0;
  return false;
}

void TStarVertexArray::DrawStars() {
  if (GetFill() == 0 || gGDI.GetOpenGLDrawer() == nullptr) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  drawer->StateSet(fState);
  TOpenGLDrawer::StateSetTexturingOn(fTexture, 0);
  // Stars crossing the frame's edges, and sprites whose centre lies outside it, are drawn
  // through a viewport larger than the frame, scissored to it.
  TEnlargedViewport enlarged(std::max(TStarSpriteProgram::MaxHalfSide(), kLargestQuadReach));
  if (fSpriteCount > 0) {
    TStarSpriteProgram::Draw(fSprites, fSpriteCount, enlarged.Frame(), fOneColourBelow, fColourBelow);
    fSpriteCount = 0;
  }
  if (fCount > 0) DrawQuads();
}

void TStarVertexArray::DrawQuads() {
  StartDrawing();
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
