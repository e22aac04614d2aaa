#include "render/TStarSpriteProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "render/TOpenGLDrawer.h"

bool TStarSpriteProgram::sReady = false;
bool TStarSpriteProgram::sTried = false;
UInt32 TStarSpriteProgram::sPrograms[kKinds] = {};
float TStarSpriteProgram::sMaxPointSize = 0.0f;
SInt32 TStarSpriteProgram::sFrameLocations[kKinds] = {-1, -1, -1, -1, -1};
SInt32 TStarSpriteProgram::sColourLocations[kKinds] = {-1, -1, -1, -1, -1};

namespace {

// Attribute locations; the centre takes 0, which the compatibility profile needs enabled
// for an array draw.
constexpr GLuint kCentre = 0;
constexpr GLuint kShape = 1;
constexpr GLuint kColour = 2;

// Pane pixels to the clip volume as fixed-function drawing maps them. The sprite covers
// every copy's square, and 1/64 pixel more on each side for the rasteriser's rounding to
// 1/256 pixel.
// Each kind of star (one, two or five copies) has a program of its own, made from these
// sources with COPIES defined, so that a star's fragments take only its own copies' samples
// (texture samples are most of a sprite's cost on the software renderer, and a program's
// branches would take every sample anyway). The batch is sorted by kind, keeping the order
// within each kind, and each program draws its own kind's run: the blend only adds, so the
// sum is the same in any order.
constexpr const char* kVertexSource = R"(
attribute vec2 centre;  // horizontal, vertical pane pixels
attribute vec2 shape;   // half-size of the image square (pixels), copies (1, 2 or 5)
attribute vec3 colour;  // each copy's colour, 0..1
varying vec2 vCentre;
varying vec2 vShape;
varying vec3 vColour;
void main() {
  gl_Position = gl_ModelViewProjectionMatrix * vec4(centre, 0.0, 1.0);
#if COPIES >= 5
  float reach = 0.4;
#elif COPIES == 2
  float reach = 0.25;
#else
  float reach = 0.0;
#endif
  gl_PointSize = 2.0 * (shape.x + reach + 0.015625);
  vCentre = centre;
  vShape = shape;
  vColour = colour;
}
)";

// Each copy is reckoned as the renderer draws its quad, so that the sum is the picture of
// the quads: the copy's square, at its offset from the star's point (the same float
// arithmetic as the quads'), covers the pixels whose centres its corners, rounded to 1/256
// pixel, enclose (left and lower edges in, in window coordinates); its image is sampled at
// the pixel's place in the square; and its colour times the image is rounded to a level of
// 8-bit colour before it is added, as each quad's blend rounds it. Offsets (right, down,
// pixels): five copies at (0, 0), (-0.2, -0.4), (+0.2, +0.4), (+0.4, -0.2), (-0.4, +0.2); two
// at (-0.25, -0.25) and (+0.25, +0.25). Every sample is taken whatever the copies, so that
// the level of detail sees the same derivatives everywhere. (Working the copies' rounded
// edges out once a star in the vertex program and handing them on costs the software
// renderer more, in setting up and interpolating them, than it saves.)
//
// COPIES 6 and 7 are the five copies and the one copy of a star small enough that its
// image is sampled only from mipmap levels of one colour (see
// TStarSpriteProgram::IsOneColourBelow): every sample would be that colour, so the program
// takes none, uses the colour read from the image (imageColour, as the sampler gives the
// texel) and counts the copies covering the pixel: the same sum without a sample. Texture
// sampling is most of a small sprite's cost on the software renderer, and most stars of a
// full catalogue are this small.
constexpr const char* kFragmentSource = R"(
uniform sampler2D image;
uniform vec3 imageColour;  // the image's one colour under a pixel (COPIES 6 and 7)
uniform vec4 frame;  // the frame's viewport: left, bottom, width, height (window pixels)
varying vec2 vCentre;
varying vec2 vShape;
varying vec3 vColour;
float Snap(float x) { return floor((x - 0.5) * 256.0 + 0.5); }
// Where the copy's image is sampled for this pixel.
vec2 Place(vec2 offset) {
  float r = vShape.x;
  float h = vCentre.x + offset.x;
  float v = vCentre.y + offset.y;
  float left = h - r, right = h + r, top = v - r, bottom = v + r;
  float x = gl_FragCoord.x - frame.x;             // pane pixels, right
  float y = frame.y + frame.w - gl_FragCoord.y;   // pane pixels, down
  return vec2((x - left) / (right - left), (y - top) / (bottom - top));
}
// 1 where the copy's quad covers the pixel's centre, else 0.
float Inside(vec2 offset) {
  float r = vShape.x;
  float h = vCentre.x + offset.x;
  float v = vCentre.y + offset.y;
  float left = h - r, right = h + r, top = v - r, bottom = v + r;
  float px = (gl_FragCoord.x - 0.5) * 256.0;
  float py = (gl_FragCoord.y - 0.5) * 256.0;
  float top0 = frame.y + frame.w;
  bool inside = Snap(frame.x + left) <= px && px < Snap(frame.x + right) &&
                Snap(top0 - bottom) <= py && py < Snap(top0 - top);
  return inside ? 1.0 : 0.0;
}
// The copy's colour times its image, as one level of 8-bit colour.
vec3 Level(vec3 texel) { return floor(vColour * texel * 255.0 + 0.5) / 255.0; }
vec3 Copy(vec2 offset) { return Inside(offset) * Level(texture2D(image, Place(offset)).rgb); }
void main() {
#if COPIES == 6
  // The image is one colour at this size: every copy would sample it, so the copies only
  // count.
  float copies = Inside(vec2(0.0, 0.0)) + Inside(vec2(-0.2, -0.4)) + Inside(vec2(0.2, 0.4)) +
                 Inside(vec2(0.4, -0.2)) + Inside(vec2(-0.4, 0.2));
  vec3 sum = copies * Level(imageColour);
#elif COPIES == 7
  vec3 sum = Inside(vec2(0.0, 0.0)) * Level(imageColour);
#elif COPIES == 5
  vec3 sum = Copy(vec2(0.0, 0.0)) + Copy(vec2(-0.2, -0.4)) + Copy(vec2(0.2, 0.4)) + Copy(vec2(0.4, -0.2)) +
             Copy(vec2(-0.4, 0.2));
#elif COPIES == 2
  vec3 sum = Copy(vec2(-0.25, -0.25)) + Copy(vec2(0.25, 0.25));
#else
  vec3 sum = Copy(vec2(0.0, 0.0));
#endif
  gl_FragColor = vec4(sum, 1.0);
}
)";

// Each kind's program's header, in the order of sPrograms.
constexpr const char* kHeaderOfKind[TStarSpriteProgram::kKinds] = {
    "#version 120\n#define COPIES 1\n", "#version 120\n#define COPIES 2\n", "#version 120\n#define COPIES 5\n",
    "#version 120\n#define COPIES 6\n", "#version 120\n#define COPIES 7\n"};

GLuint Compile(GLenum kind, const char* header, const char* source) {
  const GLuint shader = glCreateShader(kind);
  const char* sources[2] = {header, source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  TOpenGLDrawer::WriteToOpenGLInitLog("Star sprite shader did not compile: %s", log);
  glDeleteShader(shader);
  return 0;
}

// One kind's program; 0 when it does not compile or link.
GLuint Link(const char* header) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, header, kVertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, kFragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, kCentre, "centre");
  glBindAttribLocation(program, kShape, "shape");
  glBindAttribLocation(program, kColour, "colour");
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    TOpenGLDrawer::WriteToOpenGLInitLog("Star sprite program did not link.");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Smallest power of two k >= 2 for which a viewport k times the size leaves reach pixels
// on every side, within the renderer's largest viewport; 0 when there is none.
int Enlargement(int width, int height, float reach) {
  for (int k = 2; k <= 64; k *= 2) {
    if (SInt64(k) * width > TOpenGLDrawer::sMaxViewportDimensions[0] ||
        SInt64(k) * height > TOpenGLDrawer::sMaxViewportDimensions[1]) {
      return 0;
    }
    if (float(k - 1) * float(std::min(width, height)) / 2.0f >= reach) return k;
  }
  return 0;
}

}  // namespace

float TStarSpriteProgram::MaxHalfSide() { return sMaxPointSize / 2.0f; }

float TStarSpriteProgram::HalfSide(float halfSize, int copies) {
  return halfSize + (copies == 5 ? 0.4f : copies == 2 ? 0.25f : 0.0f) + 0.015625f;
}

int TStarSpriteProgram::KindOf(const TStarSprite& sprite, bool oneColourBelow) {
  const bool oneColour = oneColourBelow && sprite.halfSize <= kOneSampleHalfSize;
  if (sprite.copies > 4.5f) return oneColour ? kFiveFromOne : kFive;
  if (sprite.copies > 1.5f) return kTwo;
  return oneColour ? kOneFromOne : kOne;
}

bool TStarSpriteProgram::IsOneColourBelow(UInt32 texture, float colour[3]) {
  if (texture == 0) return false;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0, minFilter = 0, wrapS = 0, wrapT = 0, baseLevel = 0, maxLevel = 0;
  GLfloat maxLod = 0.0f;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &baseLevel);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, &maxLod);
  const bool mipmapped = minFilter == GL_LINEAR_MIPMAP_LINEAR || minFilter == GL_LINEAR_MIPMAP_NEAREST ||
                         minFilter == GL_NEAREST_MIPMAP_LINEAR || minFilter == GL_NEAREST_MIPMAP_NEAREST;
  // Clamping to a border blends the border colour in at the edges.
  const auto edgeKept = [](GLint wrap) {
    return wrap == GL_CLAMP_TO_EDGE || wrap == GL_REPEAT || wrap == GL_MIRRORED_REPEAT;
  };
  int last = 0;
  while (width > 0 && (width >> last) > 1) ++last;
  bool one = mipmapped && edgeKept(wrapS) && edgeKept(wrapT) && width == height && width >= 2 &&
             (width & (width - 1)) == 0 && baseLevel == 0 && maxLevel >= last && maxLod >= float(last);
  if (one) {
    // The two last levels: 2 x 2 and 1 x 1 texels, every texel the same colour.
    GLint side = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, last - 1, GL_TEXTURE_WIDTH, &side);
    one = side == 2;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, last, GL_TEXTURE_WIDTH, &side);
    one = one && side == 1;
  }
  if (one) {
    GLubyte texels[5][4] = {};
    GLint packBuffer = 0;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    if (packBuffer != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glGetTexImage(GL_TEXTURE_2D, last - 1, GL_RGBA, GL_UNSIGNED_BYTE, texels[0]);
    glGetTexImage(GL_TEXTURE_2D, last, GL_RGBA, GL_UNSIGNED_BYTE, texels[4]);
    glPopClientAttrib();
    if (packBuffer != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer));
    for (int i = 1; i < 5; ++i) {
      one = one && texels[i][0] == texels[0][0] && texels[i][1] == texels[0][1] && texels[i][2] == texels[0][2];
    }
    // A byte as the sampler makes it a float: times 1/255 (not divided by 255, which
    // differs in the last bit for half the bytes).
    if (one && colour != nullptr) {
      for (int c = 0; c < 3; ++c) colour[c] = float(texels[0][c]) * (1.0f / 255.0f);
    }
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  return one;
}

bool TStarSpriteProgram::sAllowed = true;
bool TEnlargedViewport::sAllowed = true;

bool TStarSpriteProgram::Prepare() {
  if (sTried) return IsReady();
  sTried = true;
  // Point sprites, program point sizes and GLSL 1.20: OpenGL 2.1.
  if (epoxy_gl_version() < 21) return false;
  GLfloat range[2] = {0.0f, 0.0f};
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
  sMaxPointSize = std::min(range[1], 256.0f);
  for (int k = 0; k < kKinds; ++k) {
    const GLuint program = Link(kHeaderOfKind[k]);
    if (program == 0) {
      for (int made = 0; made < k; ++made) glDeleteProgram(sPrograms[made]);
      for (UInt32& name : sPrograms) name = 0;
      return false;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    sFrameLocations[k] = glGetUniformLocation(program, "frame");
    sColourLocations[k] = glGetUniformLocation(program, "imageColour");
    glUseProgram(0);
    sPrograms[k] = program;
  }
  sReady = sMaxPointSize >= 2.0f;
  return IsReady();
}

void TStarSpriteProgram::Forget() {
  sReady = false;
  sTried = false;
  for (UInt32& name : sPrograms) name = 0;
}

void TStarSpriteProgram::Draw(const TStarSprite* sprites, SInt32 count, const int frame[4], bool oneColourBelow,
                              const float colourBelow[3]) {
  if (sPrograms[0] == 0 || count <= 0) return;
  // The batch sorted by kind (one, two, five copies, five and one from the image's one
  // colour), each kind's stars in their order.
  static std::vector<TStarSprite> sorted;
  sorted.resize(std::size_t(count));
  SInt32 firsts[kKinds + 1] = {};
  const auto kindOf = [oneColourBelow](const TStarSprite& sprite) { return KindOf(sprite, oneColourBelow); };
  for (SInt32 i = 0; i < count; ++i) ++firsts[kindOf(sprites[i]) + 1];
  for (int k = 1; k <= kKinds; ++k) firsts[k] += firsts[k - 1];
  SInt32 next[kKinds];
  std::copy(firsts, firsts + kKinds, next);
  for (SInt32 i = 0; i < count; ++i) sorted[std::size_t(next[kindOf(sprites[i])]++)] = sprites[i];

  // What the sprites change is put back: a program another layer installed, point
  // smoothing (a sprite is a square whatever it says), the point-sprite switches.
  GLint previousProgram = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  const GLboolean smooth = glIsEnabled(GL_POINT_SMOOTH);
  const GLboolean pointSprite = glIsEnabled(GL_POINT_SPRITE);
  const GLboolean programPointSize = glIsEnabled(GL_PROGRAM_POINT_SIZE);
  if (smooth) glDisable(GL_POINT_SMOOTH);
  if (!programPointSize) glEnable(GL_PROGRAM_POINT_SIZE);
  if (!pointSprite) glEnable(GL_POINT_SPRITE);
  glEnableVertexAttribArray(kCentre);
  glEnableVertexAttribArray(kShape);
  glEnableVertexAttribArray(kColour);
  const TStarSprite* first = sorted.data();
  glVertexAttribPointer(kCentre, 2, GL_FLOAT, GL_FALSE, sizeof(TStarSprite), &first->h);
  glVertexAttribPointer(kShape, 2, GL_FLOAT, GL_FALSE, sizeof(TStarSprite), &first->halfSize);
  glVertexAttribPointer(kColour, 3, GL_FLOAT, GL_FALSE, sizeof(TStarSprite), &first->red);
  for (int k = 0; k < kKinds; ++k) {
    const SInt32 kindCount = firsts[k + 1] - firsts[k];
    if (kindCount == 0) continue;
    glUseProgram(sPrograms[k]);
    glUniform4f(sFrameLocations[k], float(frame[0]), float(frame[1]), float(frame[2]), float(frame[3]));
    if (sColourLocations[k] >= 0 && colourBelow != nullptr) {
      glUniform3f(sColourLocations[k], colourBelow[0], colourBelow[1], colourBelow[2]);
    }
    glDrawArrays(GL_POINTS, firsts[k], kindCount);
  }
  glDisableVertexAttribArray(kCentre);
  glDisableVertexAttribArray(kShape);
  glDisableVertexAttribArray(kColour);
  glUseProgram(GLuint(previousProgram));
  if (!pointSprite) glDisable(GL_POINT_SPRITE);
  if (!programPointSize) glDisable(GL_PROGRAM_POINT_SIZE);
  if (smooth) glEnable(GL_POINT_SMOOTH);
}

TEnlargedViewport* TEnlargedViewport::sInForce = nullptr;

TEnlargedViewport::TEnlargedViewport(float reach) {
  if (sInForce != nullptr) {
    fNested = true;
    fEnlarged = sInForce->fEnlarged;
    std::copy(std::begin(sInForce->fViewport), std::end(sInForce->fViewport), fViewport);
    return;
  }
  sInForce = this;
  glGetIntegerv(GL_VIEWPORT, fViewport);
  if (!sAllowed) return;
  const int x = fViewport[0], y = fViewport[1], width = fViewport[2], height = fViewport[3];
  if (width <= 0 || height <= 0) return;
  const int k = Enlargement(width, height, reach);
  if (k == 0) return;
  fScissorWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_SCISSOR_BOX, fScissor);
  glGetFloatv(GL_PROJECTION_MATRIX, fProjection);
  glGetIntegerv(GL_MATRIX_MODE, &fMatrixMode);

  // The viewport k times the size, centred on the frame. With an odd side the frame cannot
  // sit in the middle by whole pixels; half a pixel is taken back in the projection.
  const int marginX = (k - 1) * width / 2, marginY = (k - 1) * height / 2;
  const double shiftX = double((k - 1) * width) / 2.0 - marginX;
  const double shiftY = double((k - 1) * height) / 2.0 - marginY;
  glViewport(x - marginX, y - marginY, k * width, k * height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (shiftX != 0.0 || shiftY != 0.0) glTranslated(-2.0 * shiftX / (k * width), -2.0 * shiftY / (k * height), 0.0);
  glScaled(1.0 / k, 1.0 / k, 1.0);
  glMultMatrixf(fProjection);
  glMatrixMode(GLenum(fMatrixMode));

  int left = x, bottom = y, right = x + width, top = y + height;
  if (fScissorWasOn) {
    left = std::max(left, fScissor[0]);
    bottom = std::max(bottom, fScissor[1]);
    right = std::min(right, fScissor[0] + fScissor[2]);
    top = std::min(top, fScissor[1] + fScissor[3]);
  }
  glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
  glEnable(GL_SCISSOR_TEST);
  fEnlarged = true;
}

TEnlargedViewport::~TEnlargedViewport() {
  if (fNested) return;
  sInForce = nullptr;
  if (!fEnlarged) return;
  glViewport(fViewport[0], fViewport[1], fViewport[2], fViewport[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(fProjection);
  glMatrixMode(GLenum(fMatrixMode));
  glScissor(fScissor[0], fScissor[1], fScissor[2], fScissor[3]);
  if (!fScissorWasOn) glDisable(GL_SCISSOR_TEST);
}
