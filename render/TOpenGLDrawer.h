#pragma once
// TOpenGLDrawer: the OpenGL side of one pane. Each pane that draws with OpenGL owns one;
// it holds the pane's context (every context shares textures and display lists with the
// root context, so what one view builds all can use), the numbered GL state sets, line
// width, primitives and the polygon tessellator. Only one drawer is active at a time: the
// one bound to the drawing layer gGDI between its StartDrawing and StopDrawing.
//
// Coordinates: window points are FPoint (vertical, horizontal pixels, from the pane's top
// left, growing downward and to the right); GL receives vertices as (horizontal, vertical)
// through a projection that maps pane pixels directly.
//
// The set-up writes every step to "OpenGLInit.log" in the state folder (platform/Folders.h),
// opening it for appending, writing one line and closing it again for every line; the log
// stops growing at its bound (render/TBoundedLog.h).
//
// Main thread only.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/VRect.h"
#include "platform/GLContext.h"
#include "platform/MacTypes.h"

class LPane;
class TOpenGLColour;
struct MediaType;
struct OpaqueGrafPtr;
struct Picture;
struct QDRect;
class TOpenGLDrawerHooks;
class TPolygon;
struct FPoint;
struct FRect;
struct TTessNode;
class GLUtesselator;

class TOpenGLDrawer {
 public:
  // The GL state sets; 0 is none (a new drawer), other values apply nothing.
  enum OpenGLState : SInt32 {
    kNone = 0,
    kDefault = 1,
    kStars = 2,
    kTransparentAdd = 3,
    kTransparent = 4,
    kOpaque = 5,
    kOpaqueWhite = 6,
    kLighting = 7,
    kTransparentNoMultisample = 8,
    kOpaqueAlphaTest = 9,
    kLightingAdd = 10,
    kMaxBlend = 11,
    kConstantColourAdd = 12,
    kSaturateAdd = 13,
    kLightingSaturate = 14,
    kPremultiplied = 15,
    kStarsOverWhiteSky = 16,
    kReverseSubtract = 17,
    k3DSModel = 18,
    kPointSprites = 19,
    kAdditive = 20,
    kTransparentAlt = 21,
  };

  // Transfer modes of the software pixel blast that stand for the state sets.
  static constexpr SInt32 kTransferCopy = 100;
  static constexpr SInt32 kTransferKeyedCopy = 200;
  static constexpr SInt32 kTransferAdd = 400;
  static constexpr SInt32 kTransferShade = 600;

  static constexpr int kMaxAttribs = 128;  // words of the pixel-format attribute list

  TOpenGLDrawer();
  virtual ~TOpenGLDrawer();

  TOpenGLDrawer(const TOpenGLDrawer&) = delete;
  TOpenGLDrawer& operator=(const TOpenGLDrawer&) = delete;

  // ---- Set-up
  // Initialises the drawer for the pane, once. When it fails the user is told and the
  // program ends (exit status 1): OpenGL is required.
  void InitGL(LPane* pane);
  // Creates the context for a pane whose frame, in global screen coordinates, is given.
  // Throws LException 'asrt' for too little or no video memory, 'nilP' when a pixel format,
  // context, drawable or current context cannot be had.
  void SetupAGL(VRect const& globalFrame);
  // Parses an attribute text (upper-cased in place) into an attribute list of at most
  // kMaxAttribs words ending with AGL_NONE; count is the number of attribute words.
  static void MakeAttrib(char* text, int* attribs, long& count);
  // Finds the renderer of the screen with the most video memory (the later one among
  // equals) that has at least the required video plus texture memory (bytes); only
  // accelerated ones when any is, and when acceleratedOnly is set. On success the video
  // memory is replaced by the renderer's and its depth modes are written.
  static bool CheckRenderer(GDHandle screen, SInt32* videoMemory, SInt32* textureMemory, SInt32* depthModes,
                            unsigned char acceleratedOnly);
  // The screen holding the largest part of a global rectangle (the first among equals);
  // answers the number of screens the rectangle touches (0 without a result pointer).
  static short FindGDHandleFromRect(Rect const* rect, GDHandle* screen);

  // Path of "OpenGLInit.log" (empty when it cannot be located).
  static const char* GetOpenGLInitLogPath();
  // Writes one line (printf-style) to the log: open for appending, write, close. Lines past
  // the log's bound are dropped after one saying the log was cut.
  static void WriteToOpenGLInitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Empties the log; the application does it once when it starts.
  static void EmptyOpenGLInitLog();

  bool OpenGLAvailable() const { return fOpenGLAvailable; }
  static bool OpenGLAvailableOnMachine() { return sOpenGLInitSucceededSomewhere; }
  static SInt32 CheckForError() { return 0; }
  void SwapBuffers();
  // Lumenvault editions only: 0..10, applied as 0 or 1.
  void SetSwapInterval(int interval);

  // ---- Active drawer, buffer rectangle and viewport
  // Makes this the active drawer for its pane, if the pane's window is visible.
  void StartDrawing();
  void StopDrawing();
  // Makes the context current and brings buffer rectangle, viewport and projection up to
  // date; false for an empty pane or a context that cannot be made current.
  bool UpdateOpenGLForCurrentPort();
  // Brings the buffer rectangle and the viewport up to date with the pane's frame.
  void SetBufferRect();
  // Forgets the buffer rectangle, so that the next SetBufferRect applies it again.
  void TweakTheBufferRect();
  bool IsDrawing() const { return fDrawing; }

  // ---- GL state sets
  // Applies the set unless it is the one applied; every switch passes through kDefault.
  void StateSet(OpenGLState state);
  // Applies the set's GL calls on top of the current state and records it.
  void StateOn(OpenGLState state);
  void StateDefault();
  void StateTransparentAdd();
  void StateLighting();
  void StateLightingAdd();
  void State3DSModel();
  OpenGLState GetState() const { return fState; }
  // Forgets which set is applied (after GL calls of a caller's own), so that the next
  // StateSet applies its set in full.
  void ForgetStateSet() { fState = OpenGLState(999999); }

  static void StateSetTexturingOn(unsigned int texture, unsigned char rectangle);
  static void StateSetTexturingOff();
  // Raised to at least the minimum width; GL is called only when the width changes.
  void StateSetLineWidth(float width);
  static void glBlendColorCV(float red, float green, float blue, float alpha);
  static void glBlendEquationCV(unsigned int mode);
  // Restricts later drawing to the inside of the polygon, or its outside when the flag is
  // set, until TurnOffStenciling; takes the polygon over and sets the pointer to null.
  void SetupStenciling(TPolygon*& polygon, unsigned char outside);
  void TurnOffStenciling();
  // The software transfer mode standing for a state set at an opacity (0..1).
  static SInt32 OpenGLToTransferMode(OpenGLState state, double opacity);

  // ---- Primitives
  void LineTo(FPoint const& from, FPoint const& to, TOpenGLColour const& colour, float width,
              unsigned short stipple);
  // A line shaded from the first colour at `from` to the second at `to`.
  void LineTo(FPoint const& from, FPoint const& to, TOpenGLColour const& fromColour, TOpenGLColour const& toColour,
              float width);
  void PaintRect(FRect const& rect, TOpenGLColour const& colour);
  // Corners a, b, c with texture coordinates ta, tb, tc (horizontal as s, vertical as t).
  void RenderTriangle(FPoint a, FPoint b, FPoint c, FPoint ta, FPoint tb, FPoint tc);
  void TriangleFanDrawPolygon(TPolygon* polygon, TOpenGLColour& centreColour);
  void QuadDrawPolygons(TPolygon* first, TPolygon* second);
  // Fills the union of the polygons (odd winding) as one GLU polygon; null entries are
  // skipped.
  void TesselatePolygons(std::vector<TPolygon*>& polygons);
  static void InitializeTesselator();
  void ClearBufferToColour(TOpenGLColour const& colour);
  void SetRectAlphaToZero(FRect& rect);
  void SetEntireBufferAlphaToZero();

  // ---- Read-back (after drawing a frame, before swapping)
  // The drawing layer's current drawer and drawing.
  bool IsActive() const;
  // The colour of the pixel (x right, y down, view pixels) of the back buffer; false, with the
  // colour unchanged, when the drawer is not active.
  bool GetPixel(int x, int y, TOpenGLColour& colour);
  // A new world (made by the texture builder, released with its DeleteOpenGLGWorld) holding
  // the part of the drawn image inside rect (the pane's local coordinates), top row first;
  // none when the drawer is not active or the world cannot be made.
  OpaqueGrafPtr* CopyOpenGLToNewGWorld(VRect rect);
  // The whole pane as a picture, or none.
  Picture** CopyEntireOpenGLToPichandle();
  // Appends the part inside rect as a frame of the duration to the media: 0, or -50 on any
  // failure.
  SInt32 AddImageToMedia(MediaType** media, QDRect const& rect, long duration);
  // Releases a world made by the texture builder for OpenGL, and its pixels; clears the
  // pointer. Nothing for no world.
  static void DeleteOpenGLGWorld(OpaqueGrafPtr*& world);

  // ---- Program-wide
  static void SetHooks(TOpenGLDrawerHooks* hooks);  // not owned; null restores the defaults
  static TOpenGLDrawerHooks& GetHooks();

  GLContext* GetContext() const { return fContext.get(); }
  LPane* GetPane() const { return fPane; }
  VRect const& GetBufferRect() const { return fBufferRect; }
  SInt32 GetViewportWidth() const { return fViewportWidth; }
  SInt32 GetViewportHeight() const { return fViewportHeight; }
  float GetLineWidth() const { return fLineWidth; }
  float GetMinLineWidth() const { return fMinLineWidth; }
  unsigned int GetTextureWrap() const { return fTextureWrap; }
  bool IsInitialized() const { return fInitialized; }

  // ---- Fields
  OpenGLState fState = kNone;
  float fLineWidth = 1.0f;
  bool fScaleLineWidths = false;
  float fLineWidthScale = 1.0f;

 private:
  void StateSetPointSmoothing();
  void StateStars();
  void ApplyViewport(SInt32 width, SInt32 height);

  std::unique_ptr<GLContext> fContext;
  LPane* fPane = nullptr;
  bool fOpenGLAvailable = false;
  bool fDrawing = false;
  VRect fBufferRect;
  bool fInitialized = false;
  bool fSettingUp = false;  // InitGL draws nothing: the frame buffer waits for the first drawing
  float fMinLineWidth = 0.11f;
  unsigned int fTextureWrap;  // GL_CLAMP, then GL_CLAMP_TO_EDGE after set-up
  SInt32 fViewportWidth = 0;
  SInt32 fViewportHeight = 0;

 public:
  // ---- Class-wide state
  static bool sOpenGLInitSucceededSomewhere;
  static std::vector<GLContext*> sContextList;  // item 0 is the root context
  static SInt32 sAttribs[kMaxAttribs];
  static std::FILE* sDebugFile;
  static std::string sOpenGLInitLogPath;
  static bool sImagingSubsetInstalled;
  static bool sRectangularTexturesAvailable;
  static bool sSpecularAsSeparateColourAvailable;
  static UInt32 sSGISMipMappingExtension;
  static bool sMultisampleBuffer;
  static bool sCompressedTexturesAvailable;
  static bool sS3TCAvailable;
  static bool sPointSprites;
  static bool sMirroredRepeatTexturesAvailable;
  static bool sPixelBufferObjects;
  static SInt32 sDestinationAlphaBits;
  static bool sStencilBuffer;
  static SInt32 sMaxTextureDimension;
  static SInt32 sMaxViewportDimensions[2];
  static bool sCompiledVertexArrays;
  static bool sCanImageStars;  // the star images are loaded
  static GLUtesselator* sTesselator;
};

// Callbacks of the GLU tessellator.
void TessCallback_Begin(unsigned int type);
void TessCallback_Vertex(void* node);
void TessCallback_End();
void TessCallback_Error(unsigned int error);
void TessCallback_Combine(double* coordinates, void** vertexData, float* weights, TTessNode** result);
