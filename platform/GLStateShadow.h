#pragma once
// The GL state of one frame-buffer context while another uses the native context they
// share (GLContext.h). Panes of a share group draw through one native GL context, because
// a software renderer compiles the code of every drawing state again in each native
// context; each pane still keeps a state of its own, as if it had a context to itself.
// When the native context passes from one pane to another, the state it holds is read into
// the outgoing pane's shadow, and the incoming pane's shadow is set where it differs.
//
// What is kept is the context state this program's drawing code sets (the fixed-function
// pipeline, the bound program, buffers, frame buffers and client arrays of unit 0, pixel
// storage); state nothing here sets stays as a new context has it in every pane. Drawing
// code that comes to set state of another kind adds it here. Objects (textures, lists,
// programs, buffers, frame buffers) belong to the share group and are not copied: only
// which ones are bound. A bound object deleted meanwhile is bound as none.
//
// Attribute stacks (glPushAttrib) are not switched: a pane that pushes attributes pops them
// before another pane draws, as the program's drawing code does.
//
// Not kept, because no drawing code relies on them across a switch: the raster position
// (set just before each bitmap or pixel drawing), current generic vertex-attribute values,
// texture units above the first and lights above the second (nothing uses them). Code that
// comes to rely on one of these adds it here.

#include <array>
#include <vector>

class GLStateShadow {
 public:
  // Reads the state of the current native context.
  void Read();
  // Gives the current native context this state, setting only what differs from loaded,
  // the state it holds now (read just before).
  void Apply(const GLStateShadow& loaded) const;

  bool operator==(const GLStateShadow&) const = default;

 private:
  using Matrix = std::array<float, 16>;
  struct MatrixStack {
    std::vector<Matrix> levels;  // bottom first; the top is the matrix in use
    bool operator==(const MatrixStack&) const = default;
  };
  struct Light {
    std::array<float, 4> ambient{}, diffuse{}, specular{}, position{};  // position in eye coordinates
    std::array<float, 3> spotDirection{};
    float spotExponent = 0, spotCutoff = 0, constant = 0, linear = 0, quadratic = 0;
    bool operator==(const Light&) const = default;
  };
  struct Material {
    std::array<float, 4> ambient{}, diffuse{}, specular{}, emission{};
    float shininess = 0;
    bool operator==(const Material&) const = default;
  };
  struct ClientArray {
    int size = 0, type = 0, stride = 0, buffer = 0;
    void* pointer = nullptr;
    bool operator==(const ClientArray&) const = default;
  };
  struct AttribArray {
    int enabled = 0, size = 0, type = 0, stride = 0, normalized = 0, buffer = 0;
    void* pointer = nullptr;
    bool operator==(const AttribArray&) const = default;
  };

  static constexpr int kLights = 2;         // the lights the drawing code sets
  static constexpr int kAttribArrays = 8;   // generic vertex attributes of the shader programs

  static MatrixStack ReadStack(unsigned int mode, unsigned int matrixName, unsigned int depthName);
  static void ApplyStack(unsigned int mode, const MatrixStack& want, const MatrixStack& loaded);

  std::vector<unsigned char> fEnabled;      // the capabilities of kCapabilities, in order
  std::vector<unsigned char> fClientEnabled;  // the client arrays of kClientArrays
  // Texture unit 0 and the active units.
  int fActiveTexture = 0, fClientActiveTexture = 0;
  std::array<int, 4> fTextureBindings{};  // 1D, 2D, rectangle, cube map
  int fTexEnvMode = 0, fCoordReplace = 0;
  std::array<float, 4> fTexEnvColour{};
  std::array<float, 4> fTexCoord{};
  // Transformation.
  int fMatrixMode = 0;
  MatrixStack fModelview, fProjection, fTexture;
  std::array<int, 4> fViewport{}, fScissor{};
  std::array<double, 2> fDepthRange{};
  // Frame buffer operations.
  std::array<float, 4> fClearColour{};
  double fClearDepth = 0;
  int fClearStencil = 0;
  std::array<unsigned char, 4> fColourMask{};
  unsigned char fDepthMask = 0;
  int fDepthFunc = 0;
  std::array<int, 3> fStencilFront{}, fStencilBack{};     // function, reference, value mask
  std::array<int, 3> fStencilOpFront{}, fStencilOpBack{}; // fail, depth fail, pass
  std::array<int, 2> fStencilWriteMask{};                 // front, back
  std::array<int, 4> fBlendFunc{};                        // source and destination, RGB and alpha
  std::array<int, 2> fBlendEquation{};                    // RGB, alpha
  std::array<float, 4> fBlendColour{};
  int fAlphaFunc = 0;
  float fAlphaRef = 0;
  // Rasterisation.
  int fShadeModel = 0;
  float fLineWidth = 0, fPointSize = 0;
  int fLineStipplePattern = 0, fLineStippleRepeat = 0;
  std::array<int, 2> fPolygonMode{};
  int fCullFace = 0, fFrontFace = 0;
  std::array<int, 4> fHints{};  // kHints, in order
  std::array<float, 2> fPixelZoom{};
  // Lighting.
  std::array<Light, kLights> fLights{};
  Material fFront, fBack;
  int fColourMaterialFace = 0, fColourMaterialMode = 0;
  std::array<float, 4> fLightModelAmbient{};
  int fLightModelLocalViewer = 0, fLightModelTwoSide = 0, fLightModelColourControl = 0;
  std::array<float, 4> fColour{};
  std::array<float, 3> fNormal{};
  // Pixel storage, lists, programs, buffers and frame buffers.
  std::array<int, 16> fPixelStore{};  // kPixelStore, in order
  int fListBase = 0;
  int fProgram = 0;
  int fArrayBuffer = 0, fElementBuffer = 0, fPixelPackBuffer = 0, fPixelUnpackBuffer = 0;
  int fDrawFramebuffer = 0, fReadFramebuffer = 0, fRenderbuffer = 0;
  int fDrawBuffer = 0, fReadBuffer = 0;
  std::array<ClientArray, 4> fClientArrays{};  // vertex, normal, colour, texture coordinates
  std::array<AttribArray, kAttribArrays> fAttribArrays{};
};
