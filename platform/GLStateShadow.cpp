/*
 * Copies the state of the current GL context into an object, and later brings the context from one
 * such copy to another by issuing calls for what differs. Read fills the object through queries
 * and leaves the context as it found it. Apply takes the copy that describes the context now and
 * trusts it for nearly all comparisons, so a stale one leaves wrong state behind. Both walk the
 * same tables of capabilities, targets and pixel-store names by index, and both work with texture
 * unit 0 selected, putting the recorded unit back last. Object names are checked for existence
 * before they are bound again.
 */
#include "platform/GLStateShadow.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <tuple>
#include <utility>

namespace {

// What the implementation offers, asked once: state of what it lacks is neither read nor set.
struct Features {
  // Each flag keeps Read from querying, and Apply from setting, names the implementation would
  // reject with a GL error.
  bool rectangle = false;
  bool pointSprite = false;
  bool shaders = false;        // OpenGL 2.0: separate stencil and blend state, generic attributes
  bool blit = false;           // separate draw and read frame buffers
  bool pixelBuffers = false;
  bool framebuffers = false;
};

// Needs a current context on the first call, since that call asks the implementation; later calls
// return the same answers whichever context is current.
const Features& GetFeatures() {
  static const Features features = [] {
    Features f;
    // The version comes as ten times the major number plus the minor one: OpenGL 2.1 gives 21, so
    // it passes the tests for 20 and 21 but needs the extensions for blitting and frame buffers.
    const int version = epoxy_gl_version();
    f.rectangle = epoxy_has_gl_extension("GL_ARB_texture_rectangle") || epoxy_has_gl_extension("GL_EXT_texture_rectangle") ||
                  epoxy_has_gl_extension("GL_NV_texture_rectangle");
    f.pointSprite = version >= 20 || epoxy_has_gl_extension("GL_ARB_point_sprite");
    f.shaders = version >= 20;
    f.blit = version >= 30 || epoxy_has_gl_extension("GL_EXT_framebuffer_blit");
    f.pixelBuffers = version >= 21 || epoxy_has_gl_extension("GL_ARB_pixel_buffer_object");
    f.framebuffers = version >= 30 || epoxy_has_gl_extension("GL_EXT_framebuffer_object");
    return f;
  }();
  return features;
}

// Capabilities read with texture unit 0 active (the texture targets are that unit's).
std::vector<GLenum> Capabilities() {
  // The order matters: position i here is position i in fEnabled, for Read and Apply alike.
  // Optional capabilities are appended after the fixed ones.
  std::vector<GLenum> list = {GL_ALPHA_TEST,  GL_BLEND,          GL_COLOR_MATERIAL, GL_CULL_FACE,   GL_DEPTH_TEST,
                              GL_DITHER,      GL_FOG,            GL_LIGHTING,       GL_LIGHT0,      GL_LIGHT1,
                              GL_LIGHT2,      GL_LIGHT3,         GL_LIGHT4,         GL_LIGHT5,      GL_LIGHT6,
                              GL_LIGHT7,      GL_LINE_SMOOTH,    GL_LINE_STIPPLE,   GL_MULTISAMPLE, GL_NORMALIZE,
                              GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_POLYGON_OFFSET_FILL,
                              GL_RESCALE_NORMAL, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP,
                              GL_TEXTURE_1D,  GL_TEXTURE_2D,     GL_TEXTURE_CUBE_MAP};
  const Features& f = GetFeatures();
  if (f.rectangle) list.push_back(GL_TEXTURE_RECTANGLE_ARB);
  if (f.pointSprite) list.push_back(GL_POINT_SPRITE);
  if (f.shaders) list.push_back(GL_VERTEX_PROGRAM_POINT_SIZE);
  return list;
}

// Built once, so that the positions stored in one shadow mean the same capabilities in every other
// shadow of the run.
const std::vector<GLenum>& CapabilityList() {
  static const std::vector<GLenum> list = Capabilities();
  return list;
}

// Client arrays, texture coordinates those of unit 0.
constexpr GLenum kClientArrays[] = {GL_VERTEX_ARRAY,          GL_NORMAL_ARRAY,   GL_COLOR_ARRAY,
                                    GL_TEXTURE_COORD_ARRAY,   GL_INDEX_ARRAY,    GL_EDGE_FLAG_ARRAY,
                                    GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY};

constexpr GLenum kHints[] = {GL_LINE_SMOOTH_HINT, GL_POINT_SMOOTH_HINT, GL_PERSPECTIVE_CORRECTION_HINT,
                             GL_GENERATE_MIPMAP_HINT};

constexpr GLenum kPixelStore[] = {
    GL_PACK_SWAP_BYTES,   GL_PACK_LSB_FIRST,   GL_PACK_ROW_LENGTH,   GL_PACK_IMAGE_HEIGHT,
    GL_PACK_SKIP_ROWS,    GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_IMAGES,  GL_PACK_ALIGNMENT,
    GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH, GL_UNPACK_IMAGE_HEIGHT,
    GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_IMAGES, GL_UNPACK_ALIGNMENT};
// Read and Apply use the position in this table as the index into fPixelStore, so a changed table
// has to be matched by that array.
static_assert(std::size(kPixelStore) == 16);

// Texture targets of unit 0 and their binding queries.
struct TextureTarget {
  GLenum target, binding;
};
constexpr TextureTarget kTextureTargets[] = {{GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D},
                                             {GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D},
                                             {GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_BINDING_RECTANGLE_ARB},
                                             {GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP}};

// The value starts at 0 because a query that GL rejects writes nothing; the caller then gets 0
// instead of an undefined number.
GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

template <std::size_t N>
void Floats(GLenum name, std::array<float, N>& values) {
  // GL writes as many floats as the queried name has, whatever N is, so the array must be at least
  // that long: four for a colour, three for the current normal.
  glGetFloatv(name, values.data());
}

void Enable(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

// Names of objects deleted since they were bound are bound as none: binding a deleted name
// would make a new, empty object of it.
GLuint Texture(GLint name) { return name != 0 && glIsTexture(GLuint(name)) ? GLuint(name) : 0; }
// Gives 0 for a name that glIsBuffer does not know as a buffer, which makes the binding fall back
// to client memory.
GLuint Buffer(GLint name) { return name != 0 && glIsBuffer(GLuint(name)) ? GLuint(name) : 0; }
// A result of 0 binds the window system's own frame buffer. Apply also compares the result with
// the recorded name to find out whether the object still exists.
GLuint Framebuffer(GLint name) { return name != 0 && glIsFramebufferEXT(GLuint(name)) ? GLuint(name) : 0; }

}  // namespace

// Returns the matrices bottom first, so levels[0] is the bottom and the last one is the current
// matrix. It leaves the matrix mode on the stack it read; Read puts the recorded mode back after
// its three calls.
GLStateShadow::MatrixStack GLStateShadow::ReadStack(unsigned int mode, unsigned int matrixName,
                                                    unsigned int depthName) {
  MatrixStack stack;
  const GLint depth = Integer(depthName);
  // A stack has at least its current matrix, so a depth of 0 from a failed query is taken as one
  // level.
  stack.levels.resize(std::size_t(depth > 0 ? depth : 1));
  glMatrixMode(mode);
  // The levels below the top are read by popping down to them, and pushed back after.
  for (std::size_t i = stack.levels.size(); i-- > 0;) {
    // With a depth of 3 this reads level 2, pops, reads level 1, pops, and reads level 0 without
    // popping, because popping the last matrix is a stack underflow.
    glGetFloatv(matrixName, stack.levels[i].data());
    if (i > 0) glPopMatrix();
  }
  // The bottom matrix was not disturbed, so rebuilding starts at level 1. A push duplicates the
  // top, and the load then replaces the duplicate by the saved matrix.
  for (std::size_t i = 1; i < stack.levels.size(); ++i) {
    glPushMatrix();
    glLoadMatrixf(stack.levels[i].data());
  }
  return stack;
}

// Turns the stack described by loaded into want. The number of pops comes from loaded and not from
// GL, so loaded must have the depth the context's stack has at this moment. Equal stacks cost no
// GL call and leave the matrix mode alone.
void GLStateShadow::ApplyStack(unsigned int mode, const MatrixStack& want, const MatrixStack& loaded) {
  if (want == loaded) return;
  glMatrixMode(mode);
  // Pops down to the bottom matrix and rebuilds from there. With three levels loaded and two
  // wanted: two pops, load level 0, push, load level 1.
  for (std::size_t i = 1; i < loaded.levels.size(); ++i) glPopMatrix();
  for (std::size_t i = 0; i < want.levels.size(); ++i) {
    if (i > 0) glPushMatrix();
    glLoadMatrixf(want.levels[i].data());
  }
}

// The context to be copied must be current. Selectors and stacks are changed on the way, but each
// is put back before the end, so drawing can go on as if nothing had happened.
void GLStateShadow::Read() {
  const Features& features = GetFeatures();
  // The selectors are recorded before they are moved. The queries for texture targets, texture
  // environment, texture coordinates and the texture matrix answer for the selected unit, so unit
  // 0 has to be selected first.
  fActiveTexture = Integer(GL_ACTIVE_TEXTURE);
  fClientActiveTexture = Integer(GL_CLIENT_ACTIVE_TEXTURE);
  fMatrixMode = Integer(GL_MATRIX_MODE);
  if (fActiveTexture != GL_TEXTURE0) glActiveTexture(GL_TEXTURE0);
  if (fClientActiveTexture != GL_TEXTURE0) glClientActiveTexture(GL_TEXTURE0);

  const std::vector<GLenum>& capabilities = CapabilityList();
  fEnabled.resize(capabilities.size());
  for (std::size_t i = 0; i < capabilities.size(); ++i) fEnabled[i] = glIsEnabled(capabilities[i]);
  fClientEnabled.resize(std::size(kClientArrays));
  // GL_TEXTURE_COORD_ARRAY answers for the client-active unit, which was set to unit 0 above.
  for (std::size_t i = 0; i < std::size(kClientArrays); ++i) fClientEnabled[i] = glIsEnabled(kClientArrays[i]);

  for (std::size_t i = 0; i < std::size(kTextureTargets); ++i) {
    // Asking for the rectangle binding where rectangles are not offered would raise a GL error, so
    // 0 is recorded instead and the table positions stay aligned.
    const bool offered = kTextureTargets[i].target != GL_TEXTURE_RECTANGLE_ARB || features.rectangle;
    fTextureBindings[i] = offered ? Integer(kTextureTargets[i].binding) : 0;
  }
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &fTexEnvMode);
  glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, fTexEnvColour.data());
  // Cleared first so that a shadow read without point sprites holds a defined value and compares
  // equal to another such shadow.
  fCoordReplace = 0;
  if (features.pointSprite) glGetTexEnviv(GL_POINT_SPRITE, GL_COORD_REPLACE, &fCoordReplace);
  Floats(GL_CURRENT_TEXTURE_COORDS, fTexCoord);

  fModelview = ReadStack(GL_MODELVIEW, GL_MODELVIEW_MATRIX, GL_MODELVIEW_STACK_DEPTH);
  fProjection = ReadStack(GL_PROJECTION, GL_PROJECTION_MATRIX, GL_PROJECTION_STACK_DEPTH);
  fTexture = ReadStack(GL_TEXTURE, GL_TEXTURE_MATRIX, GL_TEXTURE_STACK_DEPTH);
  // The stack reads above left the mode on GL_TEXTURE.
  glMatrixMode(GLenum(fMatrixMode));
  glGetIntegerv(GL_VIEWPORT, fViewport.data());
  glGetIntegerv(GL_SCISSOR_BOX, fScissor.data());
  glGetDoublev(GL_DEPTH_RANGE, fDepthRange.data());

  Floats(GL_COLOR_CLEAR_VALUE, fClearColour);
  glGetDoublev(GL_DEPTH_CLEAR_VALUE, &fClearDepth);
  fClearStencil = Integer(GL_STENCIL_CLEAR_VALUE);
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  for (int i = 0; i < 4; ++i) fColourMask[i] = mask[i];
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  fDepthMask = depthMask;
  fDepthFunc = Integer(GL_DEPTH_FUNC);
  // Stored as function, reference, mask, the argument order of glStencilFunc; the operations below
  // likewise follow glStencilOp: stencil fail, depth fail, depth pass.
  fStencilFront = {Integer(GL_STENCIL_FUNC), Integer(GL_STENCIL_REF), Integer(GL_STENCIL_VALUE_MASK)};
  fStencilOpFront = {Integer(GL_STENCIL_FAIL), Integer(GL_STENCIL_PASS_DEPTH_FAIL), Integer(GL_STENCIL_PASS_DEPTH_PASS)};
  fStencilWriteMask[0] = Integer(GL_STENCIL_WRITEMASK);
  // Without OpenGL 2.0 there is no separate back-face state to ask for; Apply then sets both faces
  // from the front values.
  if (features.shaders) {
    fStencilBack = {Integer(GL_STENCIL_BACK_FUNC), Integer(GL_STENCIL_BACK_REF), Integer(GL_STENCIL_BACK_VALUE_MASK)};
    fStencilOpBack = {Integer(GL_STENCIL_BACK_FAIL), Integer(GL_STENCIL_BACK_PASS_DEPTH_FAIL),
                      Integer(GL_STENCIL_BACK_PASS_DEPTH_PASS)};
    fStencilWriteMask[1] = Integer(GL_STENCIL_BACK_WRITEMASK);
  }
  // Kept in the argument order of glBlendFuncSeparate: source and destination for colour, then
  // source and destination for alpha.
  fBlendFunc = {Integer(GL_BLEND_SRC_RGB), Integer(GL_BLEND_DST_RGB), Integer(GL_BLEND_SRC_ALPHA),
                Integer(GL_BLEND_DST_ALPHA)};
  fBlendEquation = {Integer(GL_BLEND_EQUATION_RGB), Integer(GL_BLEND_EQUATION_ALPHA)};
  Floats(GL_BLEND_COLOR, fBlendColour);
  fAlphaFunc = Integer(GL_ALPHA_TEST_FUNC);
  glGetFloatv(GL_ALPHA_TEST_REF, &fAlphaRef);

  fShadeModel = Integer(GL_SHADE_MODEL);
  glGetFloatv(GL_LINE_WIDTH, &fLineWidth);
  glGetFloatv(GL_POINT_SIZE, &fPointSize);
  fLineStipplePattern = Integer(GL_LINE_STIPPLE_PATTERN);
  fLineStippleRepeat = Integer(GL_LINE_STIPPLE_REPEAT);
  // This query writes two values, the front mode and then the back mode.
  glGetIntegerv(GL_POLYGON_MODE, fPolygonMode.data());
  fCullFace = Integer(GL_CULL_FACE_MODE);
  fFrontFace = Integer(GL_FRONT_FACE);
  for (std::size_t i = 0; i < std::size(kHints); ++i) fHints[i] = Integer(kHints[i]);
  glGetFloatv(GL_ZOOM_X, &fPixelZoom[0]);
  glGetFloatv(GL_ZOOM_Y, &fPixelZoom[1]);

  for (int i = 0; i < kLights; ++i) {
    Light& light = fLights[std::size_t(i)];
    // The light names are consecutive, so GL_LIGHT0 + 3 is GL_LIGHT3.
    const GLenum l = GLenum(GL_LIGHT0 + i);
    glGetLightfv(l, GL_AMBIENT, light.ambient.data());
    glGetLightfv(l, GL_DIFFUSE, light.diffuse.data());
    glGetLightfv(l, GL_SPECULAR, light.specular.data());
    // GL gives back the position after the model-view matrix in force when it was set, not the
    // numbers the program passed. The spot direction is transformed in the same way, and Apply has
    // to allow for both.
    glGetLightfv(l, GL_POSITION, light.position.data());
    glGetLightfv(l, GL_SPOT_DIRECTION, light.spotDirection.data());
    glGetLightfv(l, GL_SPOT_EXPONENT, &light.spotExponent);
    glGetLightfv(l, GL_SPOT_CUTOFF, &light.spotCutoff);
    glGetLightfv(l, GL_CONSTANT_ATTENUATION, &light.constant);
    glGetLightfv(l, GL_LINEAR_ATTENUATION, &light.linear);
    glGetLightfv(l, GL_QUADRATIC_ATTENUATION, &light.quadratic);
  }
  for (auto [face, material] : {std::pair{GLenum(GL_FRONT), &fFront}, std::pair{GLenum(GL_BACK), &fBack}}) {
    glGetMaterialfv(face, GL_AMBIENT, material->ambient.data());
    glGetMaterialfv(face, GL_DIFFUSE, material->diffuse.data());
    glGetMaterialfv(face, GL_SPECULAR, material->specular.data());
    glGetMaterialfv(face, GL_EMISSION, material->emission.data());
    glGetMaterialfv(face, GL_SHININESS, &material->shininess);
  }
  fColourMaterialFace = Integer(GL_COLOR_MATERIAL_FACE);
  fColourMaterialMode = Integer(GL_COLOR_MATERIAL_PARAMETER);
  Floats(GL_LIGHT_MODEL_AMBIENT, fLightModelAmbient);
  fLightModelLocalViewer = Integer(GL_LIGHT_MODEL_LOCAL_VIEWER);
  fLightModelTwoSide = Integer(GL_LIGHT_MODEL_TWO_SIDE);
  fLightModelColourControl = Integer(GL_LIGHT_MODEL_COLOR_CONTROL);
  Floats(GL_CURRENT_COLOR, fColour);
  Floats(GL_CURRENT_NORMAL, fNormal);

  for (std::size_t i = 0; i < std::size(kPixelStore); ++i) fPixelStore[i] = Integer(kPixelStore[i]);
  fListBase = Integer(GL_LIST_BASE);
  // Program 0 stands for fixed-function drawing, which is all there is without shaders.
  fProgram = features.shaders ? Integer(GL_CURRENT_PROGRAM) : 0;
  fArrayBuffer = Integer(GL_ARRAY_BUFFER_BINDING);
  fElementBuffer = Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING);
  if (features.pixelBuffers) {
    fPixelPackBuffer = Integer(GL_PIXEL_PACK_BUFFER_BINDING);
    fPixelUnpackBuffer = Integer(GL_PIXEL_UNPACK_BUFFER_BINDING);
  }
  if (features.framebuffers) {
    // With separate bindings the two may differ, for instance while a multisampled buffer is
    // resolved into another. Without them one binding serves both, and storing it twice lets Apply
    // look at the draw one alone.
    if (features.blit) {
      fDrawFramebuffer = Integer(GL_DRAW_FRAMEBUFFER_BINDING_EXT);
      fReadFramebuffer = Integer(GL_READ_FRAMEBUFFER_BINDING_EXT);
    } else {
      fDrawFramebuffer = fReadFramebuffer = Integer(GL_FRAMEBUFFER_BINDING_EXT);
    }
    fRenderbuffer = Integer(GL_RENDERBUFFER_BINDING_EXT);
  }
  fDrawBuffer = Integer(GL_DRAW_BUFFER);
  fReadBuffer = Integer(GL_READ_BUFFER);

  struct ArrayNames {
    GLenum size, type, stride, buffer, pointer;
  };
  // The order is vertex, normal, colour, texture coordinate. Apply addresses fClientArrays by
  // these positions 0 to 3, so a reordering here must be repeated there.
  constexpr ArrayNames kArrays[] = {
      {GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_BUFFER_BINDING,
       GL_VERTEX_ARRAY_POINTER},
      {0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE, GL_NORMAL_ARRAY_BUFFER_BINDING, GL_NORMAL_ARRAY_POINTER},
      {GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_BUFFER_BINDING,
       GL_COLOR_ARRAY_POINTER},
      {GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE,
       GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, GL_TEXTURE_COORD_ARRAY_POINTER}};
  for (std::size_t i = 0; i < std::size(kArrays); ++i) {
    ClientArray& a = fClientArrays[i];
    // Normals have three components by definition and GL has no size query for them. The 3 is just
    // a defined value for comparing, as glNormalPointer takes no size.
    a.size = kArrays[i].size != 0 ? Integer(kArrays[i].size) : 3;
    a.type = Integer(kArrays[i].type);
    a.stride = Integer(kArrays[i].stride);
    // Each array remembers the buffer that was bound when its pointer was set, which may be
    // another than the one bound to GL_ARRAY_BUFFER now.
    a.buffer = Integer(kArrays[i].buffer);
    // With a buffer this is a byte offset into it, otherwise an address in client memory. Only the
    // pointer is recorded, not the data behind it.
    glGetPointerv(kArrays[i].pointer, &a.pointer);
  }
  if (features.shaders) {
    for (int i = 0; i < kAttribArrays; ++i) {
      AttribArray& a = fAttribArrays[std::size_t(i)];
      const GLuint index = GLuint(i);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
      glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
      glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
    }
  }

  // Puts back the units that were selected on entry; when unit 0 was selected already, nothing had
  // been moved.
  if (fActiveTexture != GL_TEXTURE0) glActiveTexture(GLenum(fActiveTexture));
  if (fClientActiveTexture != GL_TEXTURE0) glClientActiveTexture(GLenum(fClientActiveTexture));
}

// This object is the state wanted, loaded the state the context has now. Values equal in both are
// skipped without asking GL, so state changed since loaded was read goes unnoticed unless the two
// copies differ there.
void GLStateShadow::Apply(const GLStateShadow& loaded) const {
  if (*this == loaded) return;
  const Features& features = GetFeatures();
  const GLStateShadow& l = loaded;
  // Set without a comparison, because the texture state below is that of unit 0 whatever unit
  // either shadow recorded. The wanted units are selected at the very end.
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);

  const std::vector<GLenum>& capabilities = CapabilityList();
  for (std::size_t i = 0; i < capabilities.size() && i < fEnabled.size(); ++i) {
    // A loaded shadow with fewer entries says nothing about this capability, so it is set
    // regardless. If this object's own list is empty, the loop does not run and the capabilities
    // stay as they are.
    if (i >= l.fEnabled.size() || fEnabled[i] != l.fEnabled[i]) Enable(capabilities[i], fEnabled[i] != 0);
  }
  for (std::size_t i = 0; i < std::size(kClientArrays) && i < fClientEnabled.size(); ++i) {
    if (i < l.fClientEnabled.size() && fClientEnabled[i] == l.fClientEnabled[i]) continue;
    if (fClientEnabled[i] != 0) {
      glEnableClientState(kClientArrays[i]);
    } else {
      glDisableClientState(kClientArrays[i]);
    }
  }

  for (std::size_t i = 0; i < std::size(kTextureTargets); ++i) {
    // The recorded names are compared first, and existence is checked only for a binding that
    // changes: with 7 wanted and 3 loaded, a texture 7 deleted meanwhile leads to a binding of 0.
    if (fTextureBindings[i] == l.fTextureBindings[i]) continue;
    if (kTextureTargets[i].target == GL_TEXTURE_RECTANGLE_ARB && !features.rectangle) continue;
    glBindTexture(kTextureTargets[i].target, Texture(fTextureBindings[i]));
  }
  if (fTexEnvMode != l.fTexEnvMode) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, fTexEnvMode);
  if (fTexEnvColour != l.fTexEnvColour) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, fTexEnvColour.data());
  if (features.pointSprite && fCoordReplace != l.fCoordReplace) {
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, fCoordReplace);
  }
  if (fTexCoord != l.fTexCoord) glTexCoord4fv(fTexCoord.data());

  if (fViewport != l.fViewport) glViewport(fViewport[0], fViewport[1], fViewport[2], fViewport[3]);
  if (fScissor != l.fScissor) glScissor(fScissor[0], fScissor[1], fScissor[2], fScissor[3]);
  if (fDepthRange != l.fDepthRange) glDepthRange(fDepthRange[0], fDepthRange[1]);

  if (fClearColour != l.fClearColour) glClearColor(fClearColour[0], fClearColour[1], fClearColour[2], fClearColour[3]);
  if (fClearDepth != l.fClearDepth) glClearDepth(fClearDepth);
  if (fClearStencil != l.fClearStencil) glClearStencil(fClearStencil);
  if (fColourMask != l.fColourMask) glColorMask(fColourMask[0], fColourMask[1], fColourMask[2], fColourMask[3]);
  if (fDepthMask != l.fDepthMask) glDepthMask(fDepthMask);
  if (fDepthFunc != l.fDepthFunc) glDepthFunc(GLenum(fDepthFunc));
  if (features.shaders) {
    // Function, operation and write mask are compared for each face alone, so a change on one face
    // does not resend the other.
    if (fStencilFront != l.fStencilFront)
      glStencilFuncSeparate(GL_FRONT, GLenum(fStencilFront[0]), fStencilFront[1], GLuint(fStencilFront[2]));
    if (fStencilBack != l.fStencilBack)
      glStencilFuncSeparate(GL_BACK, GLenum(fStencilBack[0]), fStencilBack[1], GLuint(fStencilBack[2]));
    if (fStencilOpFront != l.fStencilOpFront)
      glStencilOpSeparate(GL_FRONT, GLenum(fStencilOpFront[0]), GLenum(fStencilOpFront[1]), GLenum(fStencilOpFront[2]));
    if (fStencilOpBack != l.fStencilOpBack)
      glStencilOpSeparate(GL_BACK, GLenum(fStencilOpBack[0]), GLenum(fStencilOpBack[1]), GLenum(fStencilOpBack[2]));
    if (fStencilWriteMask[0] != l.fStencilWriteMask[0]) glStencilMaskSeparate(GL_FRONT, GLuint(fStencilWriteMask[0]));
    if (fStencilWriteMask[1] != l.fStencilWriteMask[1]) glStencilMaskSeparate(GL_BACK, GLuint(fStencilWriteMask[1]));
    if (fBlendFunc != l.fBlendFunc)
      glBlendFuncSeparate(GLenum(fBlendFunc[0]), GLenum(fBlendFunc[1]), GLenum(fBlendFunc[2]), GLenum(fBlendFunc[3]));
    if (fBlendEquation != l.fBlendEquation)
      glBlendEquationSeparate(GLenum(fBlendEquation[0]), GLenum(fBlendEquation[1]));
  } else {
    // These older calls set both faces at once, so the front values stand for both.
    if (fStencilFront != l.fStencilFront)
      glStencilFunc(GLenum(fStencilFront[0]), fStencilFront[1], GLuint(fStencilFront[2]));
    if (fStencilOpFront != l.fStencilOpFront)
      glStencilOp(GLenum(fStencilOpFront[0]), GLenum(fStencilOpFront[1]), GLenum(fStencilOpFront[2]));
    if (fStencilWriteMask[0] != l.fStencilWriteMask[0]) glStencilMask(GLuint(fStencilWriteMask[0]));
    // Only the first two factors have a place in this call; it uses them for colour and alpha
    // alike.
    if (fBlendFunc != l.fBlendFunc) glBlendFunc(GLenum(fBlendFunc[0]), GLenum(fBlendFunc[1]));
    if (fBlendEquation != l.fBlendEquation) glBlendEquation(GLenum(fBlendEquation[0]));
  }
  if (fBlendColour != l.fBlendColour) glBlendColor(fBlendColour[0], fBlendColour[1], fBlendColour[2], fBlendColour[3]);
  // One call sets both function and reference, so a change of either sends both. The line stipple
  // below works in the same way with its repeat and pattern.
  if (fAlphaFunc != l.fAlphaFunc || fAlphaRef != l.fAlphaRef) glAlphaFunc(GLenum(fAlphaFunc), fAlphaRef);

  if (fShadeModel != l.fShadeModel) glShadeModel(GLenum(fShadeModel));
  if (fLineWidth != l.fLineWidth) glLineWidth(fLineWidth);
  if (fPointSize != l.fPointSize) glPointSize(fPointSize);
  if (fLineStipplePattern != l.fLineStipplePattern || fLineStippleRepeat != l.fLineStippleRepeat)
    glLineStipple(fLineStippleRepeat, GLushort(fLineStipplePattern));
  if (fPolygonMode[0] != l.fPolygonMode[0]) glPolygonMode(GL_FRONT, GLenum(fPolygonMode[0]));
  if (fPolygonMode[1] != l.fPolygonMode[1]) glPolygonMode(GL_BACK, GLenum(fPolygonMode[1]));
  if (fCullFace != l.fCullFace) glCullFace(GLenum(fCullFace));
  if (fFrontFace != l.fFrontFace) glFrontFace(GLenum(fFrontFace));
  for (std::size_t i = 0; i < std::size(kHints); ++i) {
    if (fHints[i] != l.fHints[i]) glHint(kHints[i], GLenum(fHints[i]));
  }
  if (fPixelZoom != l.fPixelZoom) glPixelZoom(fPixelZoom[0], fPixelZoom[1]);

  // Positions and spot directions are kept in eye coordinates: set through an identity
  // model-view matrix they are taken as they are.
  if (fLights != l.fLights) {
    // The identity goes on a pushed level and is popped after the loop, so the model-view stack is
    // again the one loaded describes, which ApplyStack relies on for its pops.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (int i = 0; i < kLights; ++i) {
      const Light& light = fLights[std::size_t(i)];
      // Lights are compared one by one, and a light with a single changed value is sent whole.
      if (light == l.fLights[std::size_t(i)]) continue;
      const GLenum n = GLenum(GL_LIGHT0 + i);
      glLightfv(n, GL_AMBIENT, light.ambient.data());
      glLightfv(n, GL_DIFFUSE, light.diffuse.data());
      glLightfv(n, GL_SPECULAR, light.specular.data());
      glLightfv(n, GL_POSITION, light.position.data());
      glLightfv(n, GL_SPOT_DIRECTION, light.spotDirection.data());
      glLightf(n, GL_SPOT_EXPONENT, light.spotExponent);
      glLightf(n, GL_SPOT_CUTOFF, light.spotCutoff);
      glLightf(n, GL_CONSTANT_ATTENUATION, light.constant);
      glLightf(n, GL_LINEAR_ATTENUATION, light.linear);
      glLightf(n, GL_QUADRATIC_ATTENUATION, light.quadratic);
    }
    glPopMatrix();
  }
  // Each entry pairs a face with its wanted and its loaded material; the pointers avoid copying
  // the materials into the tuples.
  for (auto [face, want, had] : {std::tuple{GLenum(GL_FRONT), &fFront, &l.fFront},
                                 std::tuple{GLenum(GL_BACK), &fBack, &l.fBack}}) {
    if (*want == *had) continue;
    glMaterialfv(face, GL_AMBIENT, want->ambient.data());
    glMaterialfv(face, GL_DIFFUSE, want->diffuse.data());
    glMaterialfv(face, GL_SPECULAR, want->specular.data());
    glMaterialfv(face, GL_EMISSION, want->emission.data());
    glMaterialf(face, GL_SHININESS, want->shininess);
  }
  if (fColourMaterialFace != l.fColourMaterialFace || fColourMaterialMode != l.fColourMaterialMode)
    glColorMaterial(GLenum(fColourMaterialFace), GLenum(fColourMaterialMode));
  if (fLightModelAmbient != l.fLightModelAmbient) glLightModelfv(GL_LIGHT_MODEL_AMBIENT, fLightModelAmbient.data());
  if (fLightModelLocalViewer != l.fLightModelLocalViewer) glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, fLightModelLocalViewer);
  if (fLightModelTwoSide != l.fLightModelTwoSide) glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, fLightModelTwoSide);
  if (fLightModelColourControl != l.fLightModelColourControl)
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, fLightModelColourControl);
  if (fColour != l.fColour) glColor4fv(fColour.data());
  if (fNormal != l.fNormal) glNormal3fv(fNormal.data());

  for (std::size_t i = 0; i < std::size(kPixelStore); ++i) {
    if (fPixelStore[i] != l.fPixelStore[i]) glPixelStorei(kPixelStore[i], fPixelStore[i]);
  }
  if (fListBase != l.fListBase) glListBase(GLuint(fListBase));
  if (features.shaders && fProgram != l.fProgram) {
    // A deleted program gives 0, which returns to fixed-function drawing instead of raising an
    // error for an unknown name.
    glUseProgram(fProgram != 0 && glIsProgram(GLuint(fProgram)) ? GLuint(fProgram) : 0);
  }
  // The element buffer is looked up when indices are drawn and is not captured by array pointers,
  // so it can be bound here independently of the pointer work below.
  if (fElementBuffer != l.fElementBuffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Buffer(fElementBuffer));
  if (features.pixelBuffers) {
    if (fPixelPackBuffer != l.fPixelPackBuffer) glBindBuffer(GL_PIXEL_PACK_BUFFER, Buffer(fPixelPackBuffer));
    if (fPixelUnpackBuffer != l.fPixelUnpackBuffer) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, Buffer(fPixelUnpackBuffer));
  }

  // Array pointers are taken relative to the array buffer bound when they are set.
  bool arrayBufferMoved = false;
  // Returns true when the caller has to set the pointer, and has then already bound the right
  // buffer. With buffer 5 and pointer 12 wanted, it binds 5, and the pointer call that follows
  // records offset 12 in buffer 5.
  auto pointing = [&](const auto& want, const auto& had) {
    if (want == had) return false;
    // The array keeps the pointer it has. Binding the deleted name would create an empty buffer,
    // and using the offset with no buffer would turn it into a client address.
    if (want.buffer != 0 && Buffer(want.buffer) == 0) return false;  // its buffer is gone
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(want.buffer));
    arrayBufferMoved = true;
    return true;
  };
  const ClientArray* arrays = fClientArrays.data();
  const ClientArray* hadArrays = l.fClientArrays.data();
  if (pointing(arrays[0], hadArrays[0])) glVertexPointer(arrays[0].size, GLenum(arrays[0].type), arrays[0].stride, arrays[0].pointer);
  if (pointing(arrays[1], hadArrays[1])) glNormalPointer(GLenum(arrays[1].type), arrays[1].stride, arrays[1].pointer);
  if (pointing(arrays[2], hadArrays[2])) glColorPointer(arrays[2].size, GLenum(arrays[2].type), arrays[2].stride, arrays[2].pointer);
  if (pointing(arrays[3], hadArrays[3]))
    glTexCoordPointer(arrays[3].size, GLenum(arrays[3].type), arrays[3].stride, arrays[3].pointer);
  if (features.shaders) {
    for (int i = 0; i < kAttribArrays; ++i) {
      const AttribArray& want = fAttribArrays[std::size_t(i)];
      const AttribArray& had = l.fAttribArrays[std::size_t(i)];
      const GLuint index = GLuint(i);
      if (pointing(want, had)) {
        glVertexAttribPointer(index, want.size, GLenum(want.type), GLboolean(want.normalized), want.stride, want.pointer);
      }
      // Switched apart from the pointer, so the flag is brought over even when the pointer was
      // left alone because its buffer no longer exists.
      if (want.enabled != had.enabled) {
        if (want.enabled != 0) {
          glEnableVertexAttribArray(index);
        } else {
          glDisableVertexAttribArray(index);
        }
      }
    }
  }
  // The pointer work may have left another buffer bound. If both shadows recorded 0 but one array
  // needed buffer 5, comparing the names alone would leave 5 bound; the flag forces the binding
  // back to 0.
  if (arrayBufferMoved || fArrayBuffer != l.fArrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, Buffer(fArrayBuffer));

  if (features.framebuffers) {
    if (features.blit) {
      if (fDrawFramebuffer != l.fDrawFramebuffer)
        glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, Framebuffer(fDrawFramebuffer));
      if (fReadFramebuffer != l.fReadFramebuffer)
        glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, Framebuffer(fReadFramebuffer));
    } else if (fDrawFramebuffer != l.fDrawFramebuffer) {
      // Binds for drawing and reading together. Read stored the same name for both in this case,
      // so comparing the draw one is enough.
      glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, Framebuffer(fDrawFramebuffer));
    }
    if (fRenderbuffer != l.fRenderbuffer) {
      // A renderbuffer deleted since it was recorded is replaced by 0 as well, for the same reason
      // as the other objects.
      const bool exists = fRenderbuffer != 0 && glIsRenderbufferEXT(GLuint(fRenderbuffer));
      glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, exists ? GLuint(fRenderbuffer) : 0);
    }
  }
  // The draw and read buffers belong to the frame buffer bound, which mostly holds them
  // already; they are set where it does not, unless the frame buffer they were of is gone.
  const bool drawBound = !features.framebuffers || Framebuffer(fDrawFramebuffer) == GLuint(fDrawFramebuffer);
  // Framebuffer returns an existing name and 0 unchanged, so the comparison fails only when the
  // recorded object is gone. The window's frame buffer is then wanted in its place, and a colour
  // attachment recorded for the lost object would not be valid there.
  const bool readBound = !features.framebuffers || Framebuffer(fReadFramebuffer) == GLuint(fReadFramebuffer);
  // GL is asked here instead of loaded, because binding another frame buffer above also brought in
  // that object's own draw and read buffers.
  if (drawBound && Integer(GL_DRAW_BUFFER) != fDrawBuffer) glDrawBuffer(GLenum(fDrawBuffer));
  if (readBound && Integer(GL_READ_BUFFER) != fReadBuffer) glReadBuffer(GLenum(fReadBuffer));

  // Matrices last: the lights above were set through the model-view stack.
  ApplyStack(GL_TEXTURE, fTexture, l.fTexture);
  // Each stack is compared for itself, so a context that differs in its projection alone has only
  // that stack rebuilt.
  ApplyStack(GL_PROJECTION, fProjection, l.fProjection);
  ApplyStack(GL_MODELVIEW, fModelview, l.fModelview);
  // Set without a comparison, since the lights and any stack that was rebuilt changed the mode.
  glMatrixMode(GLenum(fMatrixMode));
  // Comes after the texture stack, which belongs to the active unit: selecting the wanted unit
  // earlier would load the matrices of unit 0 into another one.
  glActiveTexture(GLenum(fActiveTexture));
  glClientActiveTexture(GLenum(fClientActiveTexture));
}
