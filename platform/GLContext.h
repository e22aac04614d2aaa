#pragma once
// OpenGL contexts for drawing: a window with a legacy (compatibility-profile) context,
// or an off-screen one for tests and exports. The program draws with fixed-function
// GL, so no core profile is ever asked for. GL entry points come from libepoxy
// (<epoxy/gl.h>); this header does not include it.
//
// Every context of the program may share textures and display lists with another
// (pass it as shareWith), so that objects built in one view are usable in all.
// All calls belong on the main thread.
//
// Panes draw through frame-buffer contexts (OpenFramebufferContext): each draws into
// a frame-buffer object of its own, the size of its buffer rectangle, and never into a
// window directly. A frame-buffer context attached to a window (SetDrawable) is put on
// screen by that window's compositor when it swaps: the compositor redraws every
// attached pane at its buffer rectangle and swaps the window, because what a window
// holds after a swap is undefined on some implementations (Mesa among them).
//
// The rest of this header stands in for what the program took from its original
// platform's GL set-up: the list of screens, the renderers of a screen with their
// figures, and pixel formats chosen from attribute lists.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/MacTypes.h"
#include "platform/ScreenDriver.h"

struct SDL_Window;
class GLStateShadow;

// What a context's frame buffer holds: asked for on creation, and afterwards what
// the implementation really gave (GLContext::GetPixelFormat).
struct GLPixelFormat {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;  // destination alpha; a window with it may show through on compositing desktops
  int depthBits = 24;
  int stencilBits = 0;
  int sampleBuffers = 0;  // 1 for a multisampled frame buffer
  int samples = 0;        // samples per pixel when multisampled
  bool doubleBuffer = true;
};

// ---- Screens: the device list, in the system's order, the main screen first.
struct GDevice {
  Rect gdRect;               // bounds in global screen pixels (y grows downward)
  bool isScreen = true;      // a screen (not an off-screen device)
  bool isActive = true;      // switched on and part of the desktop
  int displayIndex = -1;     // the system's display number; -1 for a stand-in
  SInt16 pixelSize = 32;     // bits a pixel of the screen's frame buffer
  double refreshRate = 0.0;  // Hz; 0 when the system does not say
  float horizontalDPI = 0.0f;  // pixels per inch; 0 when the system does not say
  float verticalDPI = 0.0f;
  float scale = 1.0f;        // content scale: pixels per layout unit (ContentScaleFromDPI)
  // The gamma ramp last set on the screen, kept whether or not its display took it, and
  // whether it did (ScreenGamma.h).
  GammaRamp gammaRamp = GammaRamp::Identity();
  bool gammaRecorded = false;
  bool gammaApplied = false;
};
using GDHandle = GDevice**;

// Attributes of TestDeviceAttribute.
constexpr short screenDevice = 0;
constexpr short screenActive = 1;

// The first screen of the device list (null when there are none); its successor, or null.
GDHandle GetDeviceList();
GDHandle GetNextDevice(GDHandle device);
GDHandle GetMainDevice();
bool TestDeviceAttribute(GDHandle device, short attribute);
// Starts the video system for the rest of the run (until ReleaseVideoSystem), the way the
// screen list starts it: SDL's off-screen driver when there is no display. Every window,
// context and screen query starts and stops the video system for itself, and the last one
// to stop it closes the connection to the display; a program that holds it keeps that one
// connection from its first screen query to its last window (a display server with no
// other client resets itself when the last connection closes, which takes long). False
// when the video system cannot start; holding it twice holds it once.
bool HoldVideoSystem();
void ReleaseVideoSystem();
// Replaces the screens the system reports (read once, when first asked, through the
// installed ScreenDriver) by these, the first one being the main screen; an empty list
// reads the system's screens again. Earlier handles are invalid afterwards.
void SetScreenDevices(const std::vector<GDevice>& screens);

// ---- Renderers of a screen and their figures. No portable interface reports video
// memory or whether a renderer is accelerated, so the figures come from settings; the
// default is one accelerated renderer with 256 MB of video and texture memory, which
// lets any working renderer (also a software one) pass the program's set-up checks.
struct GLRendererInfo {
  SInt32 rendererID = 0x00024000;
  bool accelerated = true;
  SInt32 videoMemory = 256 * 1024 * 1024;    // bytes
  SInt32 textureMemory = 256 * 1024 * 1024;  // bytes
  SInt32 depthModes = 0x0001 | 0x0100 | 0x0400;  // bit set: no depth, 16-bit, 24-bit buffers
  SInt32 maxSamples = 16;  // most samples per pixel of a multisampled frame buffer
};

// The renderers serving a screen, in their order (the same for every screen); empty
// for no screen.
std::vector<GLRendererInfo> QueryRendererInfo(GDHandle screen);
// Replaces the renderer figures; an empty list restores the default.
void SetGLRenderers(const std::vector<GLRendererInfo>& renderers);

// ---- Pixel-format attribute lists: words of these attributes, sized ones followed by
// their number, ended by AGL_NONE. Frame-buffer contexts always have 8 bits of red,
// green, blue and destination alpha and a 24-bit depth buffer; a stencil buffer (8 bits)
// and multisampling only when asked for.
enum : SInt32 {
  AGL_NONE = 0,
  AGL_ALL_RENDERERS,
  AGL_BUFFER_SIZE,
  AGL_LEVEL,
  AGL_RGBA,
  AGL_DOUBLEBUFFER,
  AGL_STEREO,
  AGL_AUX_BUFFERS,
  AGL_RED_SIZE,
  AGL_GREEN_SIZE,
  AGL_BLUE_SIZE,
  AGL_ALPHA_SIZE,
  AGL_DEPTH_SIZE,
  AGL_STENCIL_SIZE,
  AGL_ACCUM_RED_SIZE,
  AGL_ACCUM_GREEN_SIZE,
  AGL_ACCUM_BLUE_SIZE,
  AGL_ACCUM_ALPHA_SIZE,
  AGL_PIXEL_SIZE,
  AGL_MINIMUM_POLICY,
  AGL_MAXIMUM_POLICY,
  AGL_CLOSEST_POLICY,
  AGL_OFFSCREEN,
  AGL_FULLSCREEN,
  AGL_SAMPLE_BUFFERS_ARB,
  AGL_SAMPLES_ARB,
  AGL_RENDERER_ID,
  AGL_SINGLE_RENDERER,
  AGL_NO_RECOVERY,
  AGL_ACCELERATED,
  AGL_BACKING_STORE,
  AGL_ROBUST,
  AGL_MP_SAFE,
};

// Chooses the format of a frame-buffer context for the screen from an attribute list.
// False when no renderer of the screen gives it: an accelerated renderer asked for and
// none is, another renderer's id, more samples than the renderer offers, stereo,
// accumulation or auxiliary buffers, more than 8 bits a colour component or stencil,
// more than 24 bits of depth, or an attribute it does not know.
bool ChooseGLPixelFormat(const SInt32* attributes, GDHandle screen, GLPixelFormat& format);

// The strings an implementation reports about itself (empty when it gives none).
struct GLImplementationInfo {
  std::string vendor;
  std::string renderer;
  std::string version;
  std::string extensions;  // space-separated names, as GL_EXTENSIONS gives them

  bool HasExtension(const char* name) const;  // whole-word match
};

class GLContext {
 public:
  // A visible, resizable window of width x height screen pixels titled in UTF-8.
  // Null on failure, with the reason in error when given.
  static std::unique_ptr<GLContext> OpenWindow(const std::string& titleUTF8, int width, int height,
                                               const GLPixelFormat& format,
                                               const GLContext* shareWith = nullptr,
                                               std::string* error = nullptr);
  // A visible, resizable window whose content comes only from its panes (frame-buffer
  // contexts attached with SetDrawable). No GL context is made for it here: the first pane
  // attached gives it the context that composites the panes, which is the window's context
  // from then on (until then MakeCurrent fails). A window from OpenWindow has a context of
  // its own besides its compositor's; on a software renderer each native context costs its
  // creation and the code it compiles.
  //
  // The compositing context belongs to the panes' share group: every window of the same
  // pixel format whose panes are of that group composites with the one context, made when
  // the first such window needs it and kept until the last context of the group goes.
  static std::unique_ptr<GLContext> OpenPaneWindow(const std::string& titleUTF8, int width, int height,
                                                   const GLPixelFormat& format, std::string* error = nullptr);
  // A context drawing into an invisible frame buffer of width x height pixels. Works
  // without a display: when none is set, SDL's off-screen video driver is used.
  static std::unique_ptr<GLContext> OpenOffscreen(int width, int height, const GLPixelFormat& format,
                                                  const GLContext* shareWith = nullptr,
                                                  std::string* error = nullptr);

  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;
  ~GLContext();

  // A context drawing into a frame-buffer object of its own (see the top of this header),
  // width x height pixels until the buffer rectangle says otherwise. Its pixel format is
  // the frame buffer's: colour (with alpha), depth, and stencil and samples as asked.
  static std::unique_ptr<GLContext> OpenFramebufferContext(int width, int height,
                                                           const GLPixelFormat& format,
                                                           const GLContext* shareWith = nullptr,
                                                           std::string* error = nullptr);

  // A new context is current on return from OpenWindow/OpenOffscreen/OpenFramebufferContext.
  // A frame-buffer context whose buffer rectangle changed size since it last drew gets its
  // frame buffer of the new size here (transparent black), before anything draws into it.
  bool MakeCurrent();
  // Makes the context current for setting state that draws nothing (viewport, projection),
  // leaving a frame buffer that waits for a new size waiting: a pane resized step by step
  // while windows lay out gets one frame buffer, of its last size, when it next draws.
  bool MakeCurrentToSetUp();
  // Gives the frame buffer the buffer rectangle's size now when it waits for it; the
  // context must be current. False when the implementation refuses the size.
  bool ResizeFramebufferNow();
  bool IsCurrent() const { return sCurrent == this; }
  static GLContext* GetCurrent() { return sCurrent; }
  static void ClearCurrent();

  // A window: swaps its buffers. A frame-buffer context: finishes its frame (resolving
  // multisampling) and, when attached to a window, has the window's compositor put every
  // pane of the window on screen and swap it. The context stays current.
  void SwapBuffers();
  // 0 draws at once, 1 waits for the display's refresh; false when refused. A frame-buffer
  // context keeps the value for the swaps of its window.
  bool SetSwapInterval(int interval);
  // The interval a frame-buffer context or a window with panes keeps for its swaps.
  int GetSwapInterval() const { return fSwapInterval; }

  bool IsOffscreen() const { return fOffscreen; }
  // Size of the drawable in pixels (may differ from the window size on dense screens); of
  // the frame buffer for a frame-buffer context.
  int GetWidth() const;
  int GetHeight() const;
  const GLPixelFormat& GetPixelFormat() const { return fPixelFormat; }

  SDL_Window* GetWindow() const { return fWindow; }
  // Where the window's content lies on the desktop (global screen pixels, top-left), and
  // whether it is shown; (0, 0) and false for a context without a window.
  Point GetWindowPosition() const;
  bool IsWindowShown() const;
  void* GetNativeContext() const { return fContext; }
  // Whether the two share textures and display lists (made one from the other through
  // shareWith, directly or not); a context shares with itself.
  bool SharesWith(const GLContext& other) const { return fShareGroup == other.fShareGroup; }

  // ---- Frame-buffer contexts
  bool HasFramebuffer() const { return fFramebuffer != nullptr; }
  // The GL name of the frame-buffer object this context draws into (0: the window's own).
  // Code that binds frame buffers of its own binds this one again when done.
  unsigned int GetFramebuffer() const;
  // The GL colour buffer that stands for "the back buffer" of this context:
  // GL_COLOR_ATTACHMENT0 for a frame-buffer context, else GL_BACK (GL_FRONT single-buffered).
  unsigned int GetBackBuffer() const;
  // The GL name of the 2D texture holding the last finished frame of a frame-buffer
  // context (0 for others); shared with every context of the share group.
  unsigned int GetFrameTexture() const;
  // Attaches the context to a window (a context from OpenWindow), or detaches it (null).
  // False, with nothing changed, for a context without a frame buffer or a drawable that
  // is not a window.
  bool SetDrawable(GLContext* window);
  GLContext* GetDrawable() const { return fDrawable; }
  // The buffer rectangle: x and y of the lower-left corner from the window's lower-left
  // corner, width and height, in pixels. The frame buffer takes its size (at least 1 x 1)
  // when the context is next made current to draw, read or be put on screen; GetWidth and
  // GetHeight answer the new size at once. An empty rectangle is not composited.
  bool SetBufferRect(const SInt32 rect[4]);
  void GetBufferRect(SInt32 rect[4]) const;
  // Takes note that the drawable moved or changed size. False for a context that has
  // lost its GL context; GetLastError tells why.
  bool UpdateContext();
  // How many times a window compositor has put its panes on screen since start (every
  // window counted); animations that must reach the screen at each step count on it.
  static UInt64 GetCompositeCount() { return sCompositeCount; }
  // What a window with attached panes shows: its panes composed as its next swap puts them on
  // screen, as RGBA rows from the bottom, width x height pixels. False for a window that
  // composes no panes.
  bool ReadComposedWindow(std::vector<UInt8>& rgba, int& width, int& height);

  // Holds the window compositors while a group of panes draws, as a window update draws
  // every pane it touches: a pane's swap still finishes its frame, and each window whose
  // panes swapped is put on screen once when the outermost hold ends, instead of once a
  // pane (a whole-window pass and a copy to the screen each).
  class CompositionHold {
   public:
    CompositionHold();
    ~CompositionHold();
    CompositionHold(const CompositionHold&) = delete;
    CompositionHold& operator=(const CompositionHold&) = delete;
  };
  // How many times a frame buffer of a frame-buffer context has been given storage (made or
  // resized) since start, every context counted.
  static UInt64 GetFramebufferAllocationCount() { return sFramebufferAllocations; }

  // How many native GL contexts (each with its own state and its own compiled code on the
  // implementation's side) have been made since start, every kind counted: a compositing
  // context shared by several windows counts once.
  static UInt64 GetNativeContextCount() { return sNativeContexts; }

  // The reason of the most recent failure of the calls above (0: none).
  static int GetLastError() { return sLastError; }

  // Errors of GetLastError.
  static constexpr int kBadContext = 10001;
  static constexpr int kBadDrawable = 10002;
  static constexpr int kBadValue = 10003;

 private:
  struct Framebuffer;
  struct Compositor;
  struct ShareGroup;
  friend bool ReadPixelsInto(int x, int y, int width, int height, unsigned int format, unsigned int type,
                             void* pixels);

  GLContext();
  static std::unique_ptr<GLContext> Open(const std::string& title, int width, int height,
                                         const GLPixelFormat& format, const GLContext* shareWith,
                                         bool offscreen, bool makeContext, std::string* error);
  // Reads what the implementation gave the context just made (and current) into fPixelFormat.
  void ReadPixelFormat(const GLPixelFormat& asked);
  bool ComposeWindow(int swapInterval);
  // Draws the attached panes into the window's back buffer, as the window shows them
  // (width and height: the window's pixels); the compositor's context is current.
  void DrawComposition(int& width, int& height);
  bool MakeCurrentOnly();
  // The size the buffer rectangle asks of the frame buffer, and whether it has another.
  int WantedWidth() const;
  int WantedHeight() const;
  bool FramebufferResizeWaits() const;

  SDL_Window* fWindow = nullptr;
  void* fContext = nullptr;  // SDL_GLContext
  bool fOffscreen = false;
  bool fVideoStarted = false;
  GLPixelFormat fPixelFormat;
  GLPixelFormat fRequestedFormat;
  std::shared_ptr<ShareGroup> fShareGroup;  // one object for every context of a share group

  std::unique_ptr<Framebuffer> fFramebuffer;  // frame-buffer contexts
  // A frame-buffer context's GL state while another context of its share group draws through
  // the native context they share (GLStateShadow.h); null for contexts with one of their own.
  std::unique_ptr<GLStateShadow> fShadow;
  std::unique_ptr<Compositor> fCompositor;    // windows with panes attached
  GLContext* fDrawable = nullptr;             // the window a frame-buffer context is attached to
  SInt32 fBufferRect[4] = {0, 0, 0, 0};
  int fSwapInterval = 1;

  static GLContext* sCurrent;
  static int sLastError;
  static UInt64 sCompositeCount;
  static UInt64 sFramebufferAllocations;
  static UInt64 sNativeContexts;
  // Compositions waiting for the outermost CompositionHold to end: the window and the swap
  // interval of its last pane to swap.
  static int sCompositionHolds;
  static std::vector<std::pair<GLContext*, int>> sHeldCompositions;
};

// The current context's vendor, renderer, version and extensions.
GLImplementationInfo GetGLImplementationInfo();

// Reads a rectangle of the current read buffer (x, y from the bottom-left corner, in
// pixels) as RGBA8, rows top first (the way images and PNG files run). Pixel-store
// and pack-buffer state are left as they were; the multisampled frame buffer of a
// frame-buffer context is resolved first. False without a current context or for an
// empty rectangle.
bool ReadPixelsRGBA(int x, int y, int width, int height, std::vector<UInt8>& rgba);

// Reads a rectangle of the current read buffer (x, y from the bottom-left corner) in the
// given GL format and type, rows bottom first as GL gives them, tightly packed (alignment
// 1). Pixel-store and pack-buffer state are left as they were; a multisampled frame buffer
// is resolved first. False without a current context, for an empty rectangle or on a GL
// error.
bool ReadPixelsInto(int x, int y, int width, int height, unsigned int format, unsigned int type, void* pixels);

// Builds bitmap-font display lists in the share group of the context: list base + i draws
// character first + i (a Mac Roman code) of the font number in the style and pixel size at
// the raster position and moves the raster position on by its advance. Control codes draw
// nothing and do not move. Glyphs are hinted for one bit a pixel. False when no font
// file can be opened or the context cannot be made current; the current context is kept.
bool aglUseFont(GLContext* context, SInt32 fontNumber, UInt8 style, SInt32 size, SInt32 first, SInt32 count,
                SInt32 base);
