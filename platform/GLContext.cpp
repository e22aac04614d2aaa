#include "platform/GLContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/Fonts.h"
#include "platform/FrameTrace.h"
#include "platform/GLStateShadow.h"
#include "platform/Image.h"
#include "platform/ScreenGamma.h"
#include "platform/TextUtils.h"
#include "platform/XErrors.h"

GLContext* GLContext::sCurrent = nullptr;
int GLContext::sLastError = 0;
UInt64 GLContext::sCompositeCount = 0;
UInt64 GLContext::sFramebufferAllocations = 0;
UInt64 GLContext::sNativeContexts = 0;
int GLContext::sCompositionHolds = 0;
std::vector<std::pair<GLContext*, int>> GLContext::sHeldCompositions;

// The frame-buffer object a frame-buffer context draws into. Single-sampled: a colour
// texture and a depth (or depth-stencil) renderbuffer on one frame buffer. Multisampled:
// multisampled colour and depth renderbuffers on a second frame buffer, resolved into the
// colour texture when a frame is finished or read.
struct GLContext::Framebuffer {
  GLuint fbo = 0;
  GLuint texture = 0;
  GLuint depth = 0;
  GLuint msFbo = 0;
  GLuint msColour = 0;
  GLuint msDepth = 0;
  int width = 0;
  int height = 0;
  int samples = 0;
  bool hasDepth = true;
  bool hasStencil = false;

  GLuint DrawFramebuffer() const { return msFbo != 0 ? msFbo : fbo; }
  // Needs the owning context current; leaves the drawing frame buffer bound.
  bool Allocate(int newWidth, int newHeight, std::string* error);
  void Resolve();
  void Release();
};

// A context on a window that puts the frame buffers of the window's panes on screen.
struct GLContext::Compositor {
  void* context = nullptr;  // SDL_GLContext, the share group's (ShareGroup), made current on the window
  bool windowsOwn = false;  // also the window's own context (a window from OpenPaneWindow)
  std::vector<GLContext*> panes;  // in the order they were attached
  int swapInterval = -1;  // kept for the window: a swap interval belongs to the drawable
};

// What the contexts of one share group have in common: the native context every
// frame-buffer context of the group draws through, and the contexts that composite windows
// whose panes are of the group, one for each window pixel format. Each native context
// compiles the drawing code of every state it draws with on its own, so the panes share one,
// each keeping a GL state of its own (GLStateShadow), and the windows share one rather than
// make one each. They go with the last context of the group.
struct GLContext::ShareGroup {
  struct Compositing {
    GLPixelFormat format;  // the windows' format, asked for
    void* context = nullptr;  // SDL_GLContext
  };
  std::vector<Compositing> compositors;
  // The panes' native context, current on a hidden window of its own that nothing draws into
  // (the panes draw into frame-buffer objects), and the pane whose state it holds (null when
  // that pane has gone).
  void* paneContext = nullptr;  // SDL_GLContext
  SDL_Window* paneWindow = nullptr;
  GLContext* loaded = nullptr;
  GLStateShadow fresh;    // the state of a new context: a new pane starts with it
  GLStateShadow scratch;  // what the native context holds, when its pane has gone

  ShareGroup() = default;
  ShareGroup(const ShareGroup&) = delete;
  ShareGroup& operator=(const ShareGroup&) = delete;
  ~ShareGroup() {
    for (const Compositing& c : compositors) SDL_GL_DeleteContext(c.context);
    if (paneContext != nullptr) SDL_GL_DeleteContext(paneContext);
    if (paneWindow != nullptr) SDL_DestroyWindow(paneWindow);
  }
  void* CompositorFor(const GLPixelFormat& format) const;
  // Makes the panes' native context, sharing with shareWith (a context of the group, or null);
  // it is current on return.
  bool OpenPaneContext(const GLContext* shareWith, const GLPixelFormat& surface, std::string* error);
  // Gives the panes' native context, which is current, the state of the pane, keeping the
  // state of the pane it passes from.
  void Load(GLContext* pane);
};

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// Passes the window's composed pixels (the current read and draw buffer, with an orthographic
// projection of width x height pixels) through the gamma ramp, as a display's colour lookup
// would.
void DrawThroughRamp(int width, int height, const GammaRamp& ramp) {
  if (width <= 0 || height <= 0) return;
  std::array<std::array<UInt8, 256>, 3> table{};
  for (int i = 0; i < 256; ++i) {
    table[0][i] = UInt8((UInt32(ramp.red[i]) * 255 + 32767) / 65535);
    table[1][i] = UInt8((UInt32(ramp.green[i]) * 255 + 32767) / 65535);
    table[2][i] = UInt8((UInt32(ramp.blue[i]) * 255 + 32767) / 65535);
  }
  std::vector<UInt8> pixels(std::size_t(width) * std::size_t(height) * 4);
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(GLenum(drawBuffer));
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t p = 0; p < pixels.size(); p += 4) {
    for (int c = 0; c < 3; ++c) pixels[p + c] = table[c][pixels[p + c]];
  }
  glRasterPos2i(0, 0);
  glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// Whether the rectangles (left, bottom, width, height, window pixels) together cover the
// whole width x height window: every cell between their edges lies inside one of them.
bool RectanglesCoverWindow(const std::vector<const SInt32*>& rects, int width, int height) {
  if (width <= 0 || height <= 0) return true;
  std::vector<SInt64> xs = {0, width}, ys = {0, height};
  for (const SInt32* r : rects) {
    xs.push_back(std::clamp<SInt64>(r[0], 0, width));
    xs.push_back(std::clamp<SInt64>(SInt64(r[0]) + r[2], 0, width));
    ys.push_back(std::clamp<SInt64>(r[1], 0, height));
    ys.push_back(std::clamp<SInt64>(SInt64(r[1]) + r[3], 0, height));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const SInt64 x = xs[i], y = ys[j];
      const bool inside = std::any_of(rects.begin(), rects.end(), [&](const SInt32* r) {
        return r[0] <= x && x < SInt64(r[0]) + r[2] && r[1] <= y && y < SInt64(r[1]) + r[3];
      });
      if (!inside) return false;
    }
  }
  return true;
}

// The parts of the rectangle r (left, bottom, width, height, window pixels) that none of
// the rectangles over it covers, as rectangles of the same kind, each row's cells joined.
std::vector<std::array<SInt64, 4>> UncoveredParts(const SInt32* r, const std::vector<const SInt32*>& over) {
  const SInt64 left = r[0], bottom = r[1], right = SInt64(r[0]) + r[2], top = SInt64(r[1]) + r[3];
  std::vector<SInt64> xs = {left, right}, ys = {bottom, top};
  for (const SInt32* o : over) {
    xs.push_back(std::clamp<SInt64>(o[0], left, right));
    xs.push_back(std::clamp<SInt64>(SInt64(o[0]) + o[2], left, right));
    ys.push_back(std::clamp<SInt64>(o[1], bottom, top));
    ys.push_back(std::clamp<SInt64>(SInt64(o[1]) + o[3], bottom, top));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<std::array<SInt64, 4>> parts;
  for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
    const SInt64 y = ys[j];
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const SInt64 x = xs[i];
      const bool covered = std::any_of(over.begin(), over.end(), [&](const SInt32* o) {
        return o[0] <= x && x < SInt64(o[0]) + o[2] && o[1] <= y && y < SInt64(o[1]) + o[3];
      });
      if (covered) continue;
      if (!parts.empty() && parts.back()[1] == y && parts.back()[0] + parts.back()[2] == x) {
        parts.back()[2] += xs[i + 1] - x;
      } else {
        parts.push_back({x, y, xs[i + 1] - x, ys[j + 1] - y});
      }
    }
  }
  return parts;
}

// Starts SDL's video subsystem (reference-counted by SDL). An off-screen context on a
// machine without a display falls back to SDL's off-screen driver (EGL on Mesa), so
// tests and exports need no X server.
bool StartVideo(bool offscreen, std::string* error) {
  if (offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool haveDisplay = (display != nullptr && *display != 0) || (wayland != nullptr && *wayland != 0);
    if ((driver == nullptr || *driver == 0) && !haveDisplay) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  // SDL's X11 driver installs a handler that ends the program at the server's first error
  // (a message to a window that has just gone): the program's own replaces it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) InstallXErrorHandler();
  return true;
}

void RequestPixelFormat(const GLPixelFormat& f, bool share) {
  SDL_GL_ResetAttributes();
  // The drawing code is fixed-function: a legacy context, never a core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, f.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, f.doubleBuffer ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, f.sampleBuffers > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, f.sampleBuffers > 0 ? f.samples : 0);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
}

bool SameFormat(const GLPixelFormat& a, const GLPixelFormat& b) {
  return a.redBits == b.redBits && a.greenBits == b.greenBits && a.blueBits == b.blueBits &&
         a.alphaBits == b.alphaBits && a.depthBits == b.depthBits && a.stencilBits == b.stencilBits &&
         a.sampleBuffers == b.sampleBuffers && a.samples == b.samples && a.doubleBuffer == b.doubleBuffer;
}

int GetAttribute(SDL_GLattr attr, int fallback) {
  int value = 0;
  return SDL_GL_GetAttribute(attr, &value) == 0 ? value : fallback;
}

}  // namespace

void* GLContext::ShareGroup::CompositorFor(const GLPixelFormat& format) const {
  for (const Compositing& c : compositors) {
    if (SameFormat(c.format, format)) return c.context;
  }
  return nullptr;
}

bool GLContext::ShareGroup::OpenPaneContext(const GLContext* shareWith, const GLPixelFormat& surface,
                                            std::string* error) {
  RequestPixelFormat(surface, shareWith != nullptr);
  paneWindow = SDL_CreateWindow("Corvantis panes", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (paneWindow == nullptr) {
    SetError(error, std::string("no window with that pixel format: ") + SDL_GetError());
    return false;
  }
  // SDL shares with the context current at creation time.
  if (shareWith != nullptr && SDL_GL_MakeCurrent(shareWith->fWindow, shareWith->fContext) != 0) {
    SetError(error, std::string("cannot make the shared context current: ") + SDL_GetError());
    return false;
  }
  paneContext = SDL_GL_CreateContext(paneWindow);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (paneContext == nullptr) {
    SetError(error, std::string("cannot create the GL context: ") + SDL_GetError());
    // The context that was current stays so for the program.
    if (shareWith != nullptr) const_cast<GLContext*>(shareWith)->MakeCurrentOnly();
    return false;
  }
  ++sNativeContexts;
  if (sCurrent != nullptr && sCurrent->fContext != paneContext) sCurrent = nullptr;  // the new context is current
  if (FrameTraceWanted()) InstallFrameTrace();
  fresh.Read();
  loaded = nullptr;
  return true;
}

void GLContext::ShareGroup::Load(GLContext* pane) {
  if (loaded == pane) return;
  GLStateShadow& now = loaded != nullptr ? *loaded->fShadow : scratch;
  now.Read();
  pane->fShadow->Apply(now);
  loaded = pane;
}

bool GLContext::Framebuffer::Allocate(int newWidth, int newHeight, std::string* error) {
  GLint oldTexture = 0, oldRenderbuffer = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
  glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &oldRenderbuffer);
  const bool first = fbo == 0;
  if (first) {
    glGenFramebuffersEXT(1, &fbo);
    glGenTextures(1, &texture);
    if (hasDepth || hasStencil) glGenRenderbuffersEXT(1, &depth);
    if (samples > 0) {
      glGenFramebuffersEXT(1, &msFbo);
      glGenRenderbuffersEXT(1, &msColour);
      if (depth != 0) glGenRenderbuffersEXT(1, &msDepth);
    }
  }
  const GLenum depthFormat = hasStencil ? GL_DEPTH24_STENCIL8_EXT : GL_DEPTH_COMPONENT24;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (first) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(oldTexture));
  if (samples > 0) {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, msColour);
    glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samples, GL_RGBA8, newWidth, newHeight);
    if (msDepth != 0) {
      glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, msDepth);
      glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samples, depthFormat, newWidth, newHeight);
    }
  } else if (depth != 0) {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, depthFormat, newWidth, newHeight);
  }
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, GLuint(oldRenderbuffer));

  auto attach = [&](GLuint framebuffer, GLuint colourTexture, GLuint colourBuffer, GLuint depthBuffer) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    if (first) {
      if (colourTexture != 0) {
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colourTexture, 0);
      } else {
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colourBuffer);
      }
      if (depthBuffer != 0) {
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer);
        if (hasStencil) {
          glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer);
        }
      }
      glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
      glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
    }
    return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  };
  bool complete = attach(fbo, texture, 0, samples > 0 ? 0 : depth);
  if (complete && samples > 0) complete = attach(msFbo, 0, msColour, msDepth);
  if (!complete) {
    SetError(error, "the implementation refuses a frame buffer of this format");
    return false;
  }
  width = newWidth;
  height = newHeight;
  ++sFramebufferAllocations;

  // A new frame buffer starts transparent black, so that a pane not yet drawn shows nothing.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_SCISSOR_BIT);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(~0u);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClearStencil(0);
  GLbitfield buffers = GL_COLOR_BUFFER_BIT;
  if (hasDepth) buffers |= GL_DEPTH_BUFFER_BIT;
  if (hasStencil) buffers |= GL_STENCIL_BUFFER_BIT;
  if (samples > 0) {
    glClear(buffers);  // the multisampled buffers are bound
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, msFbo);
  } else {
    glClear(buffers);
  }
  glPopAttrib();
  return true;
}

void GLContext::Framebuffer::Resolve() {
  if (msFbo == 0) return;
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING_EXT, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING_EXT, &draw);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  if (scissor) glDisable(GL_SCISSOR_TEST);  // a blit is scissored
  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, msFbo);
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, fbo);
  glBlitFramebufferEXT(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, GLuint(read));
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, GLuint(draw));
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GLContext::Framebuffer::Release() {
  GLuint framebuffers[2] = {fbo, msFbo};
  GLuint renderbuffers[3] = {depth, msColour, msDepth};
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glDeleteFramebuffersEXT(2, framebuffers);
  glDeleteRenderbuffersEXT(3, renderbuffers);
  glDeleteTextures(1, &texture);
  fbo = msFbo = depth = msColour = msDepth = texture = 0;
}

// ---- Screens

namespace {

struct DeviceList {
  std::vector<std::unique_ptr<GDevice>> devices;
  std::vector<GDevice*> masters;  // a GDHandle points at one of these
  bool read = false;
};

DeviceList& Devices() {
  static DeviceList list;
  return list;
}

void InstallDevices(const std::vector<GDevice>& screens) {
  DeviceList& list = Devices();
  list.devices.clear();
  list.masters.clear();
  for (const GDevice& screen : screens) list.devices.push_back(std::make_unique<GDevice>(screen));
  for (auto& device : list.devices) list.masters.push_back(device.get());
  list.read = true;
}

GDevice DeviceFromDisplay(const DisplayInfo& display) {
  GDevice device;
  auto clamp = [](long v) { return SInt16(std::clamp(v, -32768L, 32767L)); };
  device.gdRect.top = clamp(display.y);
  device.gdRect.left = clamp(display.x);
  device.gdRect.bottom = clamp(long(display.y) + display.height);
  device.gdRect.right = clamp(long(display.x) + display.width);
  device.displayIndex = display.displayIndex;
  device.refreshRate = display.refreshRate > 0.0 ? display.refreshRate : 0.0;
  device.horizontalDPI = display.horizontalDPI > 0.0f ? display.horizontalDPI : 0.0f;
  device.verticalDPI = display.verticalDPI > 0.0f ? display.verticalDPI : 0.0f;
  device.scale = ContentScaleFromDPI(device.horizontalDPI, device.verticalDPI);
  return device;
}

void ReadSystemDevices() {
  // SDL's driver needs the video layer; an installed one may not.
  const bool video = StartVideo(true, nullptr);
  std::vector<GDevice> screens;
  for (const DisplayInfo& display : ScreenDriver::Get().ReadDisplays()) screens.push_back(DeviceFromDisplay(display));
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  InstallDevices(screens);
}

bool sVideoHeld = false;

DeviceList& ReadDevices() {
  DeviceList& list = Devices();
  if (!list.read) ReadSystemDevices();
  return list;
}

GDHandle HandleAt(std::size_t index) {
  DeviceList& list = ReadDevices();
  return index < list.masters.size() ? &list.masters[index] : nullptr;
}

std::vector<GLRendererInfo>& Renderers() {
  static std::vector<GLRendererInfo> renderers{GLRendererInfo{}};
  return renderers;
}

}  // namespace

bool HoldVideoSystem() {
  if (!sVideoHeld) sVideoHeld = StartVideo(true, nullptr);
  return sVideoHeld;
}

void ReleaseVideoSystem() {
  if (!sVideoHeld) return;
  sVideoHeld = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GDHandle GetDeviceList() { return HandleAt(0); }

GDHandle GetMainDevice() { return HandleAt(0); }

GDHandle GetNextDevice(GDHandle device) {
  DeviceList& list = ReadDevices();
  if (device == nullptr || list.masters.empty()) return nullptr;
  const GDevice** first = const_cast<const GDevice**>(list.masters.data());
  const std::ptrdiff_t index = const_cast<const GDevice**>(device) - first;
  if (index < 0 || std::size_t(index) >= list.masters.size()) return nullptr;
  return HandleAt(std::size_t(index) + 1);
}

bool TestDeviceAttribute(GDHandle device, short attribute) {
  if (device == nullptr || *device == nullptr) return false;
  switch (attribute) {
    case screenDevice: return (*device)->isScreen;
    case screenActive: return (*device)->isActive;
    default: return false;
  }
}

void SetScreenDevices(const std::vector<GDevice>& screens) {
  if (screens.empty()) {
    ReadSystemDevices();
  } else {
    InstallDevices(screens);
  }
}

std::vector<GLRendererInfo> QueryRendererInfo(GDHandle screen) {
  if (screen == nullptr || *screen == nullptr) return {};
  return Renderers();
}

void SetGLRenderers(const std::vector<GLRendererInfo>& renderers) {
  Renderers() = renderers.empty() ? std::vector<GLRendererInfo>{GLRendererInfo{}} : renderers;
}

bool ChooseGLPixelFormat(const SInt32* attributes, GDHandle screen, GLPixelFormat& format) {
  if (attributes == nullptr) return false;
  bool accelerated = false, haveRendererID = false;
  SInt32 rendererID = 0;
  int sampleBuffers = 0, samples = 0, stencil = 0, depth = 0;
  bool doubleBuffer = false;
  for (const SInt32* a = attributes; *a != AGL_NONE; ++a) {
    const SInt32 attribute = *a;
    auto number = [&]() -> SInt32 { return a[1] == AGL_NONE ? 0 : *++a; };
    switch (attribute) {
      case AGL_RGBA: case AGL_ALL_RENDERERS: case AGL_MINIMUM_POLICY: case AGL_MAXIMUM_POLICY:
      case AGL_CLOSEST_POLICY: case AGL_OFFSCREEN: case AGL_FULLSCREEN: case AGL_SINGLE_RENDERER:
      case AGL_NO_RECOVERY: case AGL_BACKING_STORE: case AGL_ROBUST: case AGL_MP_SAFE:
        break;
      case AGL_DOUBLEBUFFER: doubleBuffer = true; break;
      case AGL_ACCELERATED: accelerated = true; break;
      case AGL_STEREO: return false;
      case AGL_RENDERER_ID: haveRendererID = true; rendererID = number(); break;
      case AGL_RED_SIZE: case AGL_GREEN_SIZE: case AGL_BLUE_SIZE: case AGL_ALPHA_SIZE:
        if (number() > 8) return false;
        break;
      case AGL_BUFFER_SIZE: case AGL_PIXEL_SIZE:
        if (number() > 32) return false;
        break;
      case AGL_LEVEL: case AGL_AUX_BUFFERS: case AGL_ACCUM_RED_SIZE: case AGL_ACCUM_GREEN_SIZE:
      case AGL_ACCUM_BLUE_SIZE: case AGL_ACCUM_ALPHA_SIZE:
        if (number() != 0) return false;
        break;
      case AGL_DEPTH_SIZE: depth = number(); if (depth > 24) return false; break;
      case AGL_STENCIL_SIZE: stencil = number(); if (stencil > 8) return false; break;
      case AGL_SAMPLE_BUFFERS_ARB: sampleBuffers = number(); break;
      case AGL_SAMPLES_ARB: samples = number(); break;
      default: return false;
    }
  }
  if (sampleBuffers > 1 || samples < 0) return false;
  if (sampleBuffers == 0) samples = 0;
  if (sampleBuffers > 0 && samples == 0) samples = 4;

  bool found = false;
  for (const GLRendererInfo& renderer : QueryRendererInfo(screen)) {
    if (accelerated && !renderer.accelerated) continue;
    if (haveRendererID && renderer.rendererID != rendererID) continue;
    if (samples > renderer.maxSamples) continue;
    found = true;
    break;
  }
  if (!found) return false;

  format = GLPixelFormat{};
  format.alphaBits = 8;
  format.depthBits = 24;
  format.stencilBits = stencil > 0 ? 8 : 0;
  format.sampleBuffers = samples > 0 ? 1 : 0;
  format.samples = samples;
  format.doubleBuffer = doubleBuffer;
  return true;
}

std::unique_ptr<GLContext> GLContext::OpenWindow(const std::string& titleUTF8, int width, int height,
                                                 const GLPixelFormat& format,
                                                 const GLContext* shareWith, std::string* error) {
  return Open(titleUTF8, width, height, format, shareWith, false, true, error);
}

std::unique_ptr<GLContext> GLContext::OpenPaneWindow(const std::string& titleUTF8, int width, int height,
                                                     const GLPixelFormat& format, std::string* error) {
  return Open(titleUTF8, width, height, format, nullptr, false, false, error);
}

std::unique_ptr<GLContext> GLContext::OpenOffscreen(int width, int height, const GLPixelFormat& format,
                                                    const GLContext* shareWith, std::string* error) {
  return Open("Corvantis off-screen", width, height, format, shareWith, true, true, error);
}

std::unique_ptr<GLContext> GLContext::Open(const std::string& title, int width, int height,
                                           const GLPixelFormat& format, const GLContext* shareWith,
                                           bool offscreen, bool makeContext, std::string* error) {
  if (width <= 0 || height <= 0) {
    SetError(error, "a GL drawable needs a positive width and height");
    return nullptr;
  }
  if (shareWith != nullptr && shareWith->fContext == nullptr) {
    SetError(error, "the context to share with has no GL context");
    return nullptr;
  }
  std::unique_ptr<GLContext> context(new GLContext);
  if (!StartVideo(offscreen, error)) return nullptr;
  context->fVideoStarted = true;
  context->fOffscreen = offscreen;

  context->fRequestedFormat = format;
  RequestPixelFormat(format, shareWith != nullptr);
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  context->fWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, flags);
  if (context->fWindow == nullptr) {
    SetError(error, std::string("no window with that pixel format: ") + SDL_GetError());
    return nullptr;
  }
  if (!offscreen) RegisterScreenWindow(context->fWindow);
  if (!makeContext) {
    // Until its first pane makes the window's context, the format is the one asked for.
    context->fPixelFormat = format;
    context->fShareGroup = std::make_shared<ShareGroup>();
    return context;
  }

  // SDL shares with the context current at creation time.
  if (shareWith != nullptr && SDL_GL_MakeCurrent(shareWith->fWindow, shareWith->fContext) != 0) {
    SetError(error, std::string("cannot make the shared context current: ") + SDL_GetError());
    return nullptr;
  }
  context->fContext = SDL_GL_CreateContext(context->fWindow);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (context->fContext == nullptr) {
    SetError(error, std::string("cannot create the GL context: ") + SDL_GetError());
    if (shareWith != nullptr) const_cast<GLContext*>(shareWith)->MakeCurrentOnly();
    return nullptr;
  }
  ++sNativeContexts;
  context->fShareGroup = shareWith != nullptr ? shareWith->fShareGroup : std::make_shared<ShareGroup>();
  sCurrent = context.get();
  if (FrameTraceWanted()) InstallFrameTrace();
  context->ReadPixelFormat(format);
  return context;
}

void GLContext::ReadPixelFormat(const GLPixelFormat& asked) {
  // What the implementation really gave; unasked-for buffers may still be present.
  GLPixelFormat& got = fPixelFormat;
  got.redBits = GetAttribute(SDL_GL_RED_SIZE, asked.redBits);
  got.greenBits = GetAttribute(SDL_GL_GREEN_SIZE, asked.greenBits);
  got.blueBits = GetAttribute(SDL_GL_BLUE_SIZE, asked.blueBits);
  got.alphaBits = GetAttribute(SDL_GL_ALPHA_SIZE, asked.alphaBits);
  got.depthBits = GetAttribute(SDL_GL_DEPTH_SIZE, asked.depthBits);
  got.stencilBits = GetAttribute(SDL_GL_STENCIL_SIZE, asked.stencilBits);
  got.sampleBuffers = GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, asked.sampleBuffers);
  got.samples = GetAttribute(SDL_GL_MULTISAMPLESAMPLES, asked.samples);
  got.doubleBuffer = GetAttribute(SDL_GL_DOUBLEBUFFER, asked.doubleBuffer ? 1 : 0) != 0;
}

std::unique_ptr<GLContext> GLContext::OpenFramebufferContext(int width, int height, const GLPixelFormat& format,
                                                             const GLContext* shareWith, std::string* error) {
  if (width <= 0 || height <= 0) {
    SetError(error, "a frame buffer needs a positive width and height");
    return nullptr;
  }
  if (shareWith != nullptr && shareWith->fContext == nullptr) {
    SetError(error, "the context to share with has no GL context");
    return nullptr;
  }
  std::unique_ptr<GLContext> context(new GLContext);
  if (!StartVideo(true, error)) return nullptr;
  context->fVideoStarted = true;
  context->fOffscreen = true;
  // Every frame-buffer context of a share group draws through the group's one native
  // context, whose own surface is never drawn into: a minimal hidden one.
  GLPixelFormat surface;
  surface.depthBits = 0;
  surface.stencilBits = 0;
  context->fRequestedFormat = surface;
  context->fShareGroup = shareWith != nullptr ? shareWith->fShareGroup : std::make_shared<ShareGroup>();
  ShareGroup& group = *context->fShareGroup;
  if (group.paneContext == nullptr && !group.OpenPaneContext(shareWith, surface, error)) return nullptr;
  context->fWindow = group.paneWindow;
  context->fContext = group.paneContext;
  context->fShadow = std::make_unique<GLStateShadow>(group.fresh);
  if (!context->MakeCurrentOnly()) {
    SetError(error, std::string("cannot make the context current: ") + SDL_GetError());
    return nullptr;
  }
  if (!epoxy_has_gl_extension("GL_EXT_framebuffer_object")) {
    SetError(error, "the implementation has no frame-buffer objects (GL_EXT_framebuffer_object)");
    return nullptr;
  }
  auto framebuffer = std::make_unique<Framebuffer>();
  framebuffer->hasDepth = format.depthBits > 0;
  framebuffer->hasStencil = format.stencilBits > 0;
  if (format.sampleBuffers > 0 && epoxy_has_gl_extension("GL_EXT_framebuffer_multisample") &&
      epoxy_has_gl_extension("GL_EXT_framebuffer_blit")) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES_EXT, &most);
    framebuffer->samples = std::min(format.samples > 0 ? format.samples : 4, int(most));
    if (framebuffer->samples < 2) framebuffer->samples = 0;
  }
  context->fFramebuffer = std::move(framebuffer);
  Framebuffer& fb = *context->fFramebuffer;
  if (!fb.Allocate(width, height, error)) return nullptr;

  GLPixelFormat& got = context->fPixelFormat;
  got = GLPixelFormat{};
  got.alphaBits = 8;
  got.depthBits = fb.hasDepth ? 24 : 0;
  got.stencilBits = fb.hasStencil ? 8 : 0;
  if (fb.samples > 0) {
    GLint samples = 0;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, fb.msColour);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_SAMPLES_EXT, &samples);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    got.sampleBuffers = 1;
    got.samples = samples;
  }
  got.doubleBuffer = format.doubleBuffer;
  context->fBufferRect[2] = width;
  context->fBufferRect[3] = height;
  return context;
}

GLContext::GLContext() = default;

GLContext::~GLContext() {
  SetDrawable(nullptr);
  std::erase_if(sHeldCompositions, [this](const std::pair<GLContext*, int>& held) { return held.first == this; });
  if (fCompositor != nullptr) {
    for (GLContext* pane : fCompositor->panes) pane->fDrawable = nullptr;
    // The compositing context is the share group's, and may composite other windows: it is
    // only let go of here.
    if (fCompositor->windowsOwn) {
      if (sCurrent == this) ClearCurrent();
      fContext = nullptr;
    } else if (fCompositor->context != nullptr) {
      SDL_GL_MakeCurrent(fWindow, nullptr);
      if (sCurrent != nullptr && sCurrent != this) sCurrent->MakeCurrent();
    }
  }
  GLContext* previous = sCurrent;
  if (fFramebuffer != nullptr && MakeCurrent()) fFramebuffer->Release();
  if (previous != nullptr && previous != this) {
    previous->MakeCurrent();
  } else if (sCurrent != nullptr) {
    ClearCurrent();
  }
  if (fShadow != nullptr) {
    // The native context and its window are the share group's.
    if (fShareGroup->loaded == this) fShareGroup->loaded = nullptr;
    fContext = nullptr;
    fWindow = nullptr;
  }
  if (fContext != nullptr) SDL_GL_DeleteContext(fContext);
  if (fWindow != nullptr) {
    UnregisterScreenWindow(fWindow);
    SDL_DestroyWindow(fWindow);
  }
  // The group's compositing contexts go while the video system is still up.
  fShareGroup.reset();
  if (fVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLContext::MakeCurrentOnly() {
  if (fContext == nullptr) return false;
  if (SDL_GL_MakeCurrent(fWindow, fContext) != 0) return false;
  sCurrent = this;
  if (fShadow != nullptr) fShareGroup->Load(this);
  return true;
}

bool GLContext::MakeCurrent() {
  if (!MakeCurrentOnly()) return false;
  // A frame buffer the implementation refuses at the new size keeps its old one; the
  // context is current all the same.
  if (FramebufferResizeWaits()) ResizeFramebufferNow();
  return true;
}

bool GLContext::MakeCurrentToSetUp() { return MakeCurrentOnly(); }

int GLContext::WantedWidth() const { return std::max<SInt32>(1, fBufferRect[2]); }

int GLContext::WantedHeight() const { return std::max<SInt32>(1, fBufferRect[3]); }

bool GLContext::FramebufferResizeWaits() const {
  return fFramebuffer != nullptr && (fFramebuffer->width != WantedWidth() || fFramebuffer->height != WantedHeight());
}

bool GLContext::ResizeFramebufferNow() {
  if (!FramebufferResizeWaits()) return true;
  if (sCurrent != this) {
    sLastError = kBadContext;
    return false;
  }
  // A frame buffer of someone else's that is bound stays bound.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  const bool done = fFramebuffer->Allocate(WantedWidth(), WantedHeight(), nullptr);
  if (GLuint(bound) != fFramebuffer->fbo && GLuint(bound) != fFramebuffer->msFbo)
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(bound));
  if (!done) sLastError = kBadValue;
  return done;
}

void GLContext::ClearCurrent() {
  if (sCurrent != nullptr) SDL_GL_MakeCurrent(sCurrent->fWindow, nullptr);
  sCurrent = nullptr;
}

void GLContext::SwapBuffers() {
  if (fFramebuffer == nullptr) {
    if (fCompositor != nullptr) {
      ComposeWindow(fSwapInterval);
    } else if (fWindow != nullptr) {
      SDL_GL_SwapWindow(fWindow);
      EndTracedFrame();
    }
    return;
  }
  GLContext* previous = sCurrent;
  if (previous != this && !MakeCurrent()) return;
  // Resized since it drew: a new, empty frame buffer is what the window shows.
  ResizeFramebufferNow();
  fFramebuffer->Resolve();
  // The compositor's context reads the frame texture: the frame must be complete first.
  glFinish();
  if (fDrawable != nullptr) {
    if (sCompositionHolds > 0) {
      auto held = std::find_if(sHeldCompositions.begin(), sHeldCompositions.end(),
                               [this](const std::pair<GLContext*, int>& h) { return h.first == fDrawable; });
      if (held == sHeldCompositions.end()) {
        sHeldCompositions.emplace_back(fDrawable, fSwapInterval);
      } else {
        held->second = fSwapInterval;
      }
    } else {
      fDrawable->ComposeWindow(fSwapInterval);
    }
  }
  if (previous != nullptr && previous != this) previous->MakeCurrent();
}

GLContext::CompositionHold::CompositionHold() { ++sCompositionHolds; }

GLContext::CompositionHold::~CompositionHold() {
  if (--sCompositionHolds > 0) return;
  // A window closed by a pane's drawing has left the list with its context.
  const std::vector<std::pair<GLContext*, int>> held = std::move(sHeldCompositions);
  sHeldCompositions.clear();
  for (const auto& [window, interval] : held) window->ComposeWindow(interval);
}

bool GLContext::ComposeWindow(int swapInterval) {
  if (fCompositor == nullptr || fCompositor->context == nullptr || fWindow == nullptr) return false;
  GLContext* previous = sCurrent;
  if (SDL_GL_MakeCurrent(fWindow, fCompositor->context) != 0) return false;
  sCurrent = nullptr;
  if (swapInterval != fCompositor->swapInterval && SDL_GL_SetSwapInterval(swapInterval) == 0) {
    fCompositor->swapInterval = swapInterval;
  }
  int width = 0, height = 0;
  DrawComposition(width, height);
  SDL_GL_SwapWindow(fWindow);
  EndTracedFrame();
  ++sCompositeCount;
  if (previous != nullptr) {
    previous->MakeCurrent();
  } else {
    SDL_GL_MakeCurrent(fWindow, nullptr);
  }
  return true;
}

bool GLContext::ReadComposedWindow(std::vector<UInt8>& rgba, int& width, int& height) {
  if (fCompositor == nullptr || fCompositor->context == nullptr || fWindow == nullptr) return false;
  GLContext* previous = sCurrent;
  if (SDL_GL_MakeCurrent(fWindow, fCompositor->context) != 0) return false;
  sCurrent = nullptr;
  DrawComposition(width, height);
  rgba.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4, 0);
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(GLenum(drawBuffer));
  if (!rgba.empty()) glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (previous != nullptr) {
    previous->MakeCurrent();
  } else {
    SDL_GL_MakeCurrent(fWindow, nullptr);
  }
  return !rgba.empty();
}

void GLContext::DrawComposition(int& width, int& height) {
  SDL_GL_GetDrawableSize(fWindow, &width, &height);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glDrawBuffer(fPixelFormat.doubleBuffer ? GL_BACK : GL_FRONT);
  glViewport(0, 0, width, height);
  for (GLenum capability : {GL_SCISSOR_TEST, GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_LIGHTING,
                            GL_ALPHA_TEST, GL_CULL_FACE}) {
    glDisable(capability);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // What a swap leaves in the back buffer is undefined: whatever the panes do not cover is
  // cleared to black. Panes that cover the window replace every pixel, and the clear (a
  // pass over the whole window on a software renderer) is left out.
  // A pane resized since it last drew has nothing to show yet: its rectangle is left to the
  // panes under it, or to the clear, as a new, empty frame buffer would show it.
  auto shown = [](const GLContext* pane) {
    const SInt32* r = pane->fBufferRect;
    return pane->GetFrameTexture() != 0 && r[2] > 0 && r[3] > 0 && !pane->FramebufferResizeWaits();
  };
  std::vector<const SInt32*> drawn;
  for (const GLContext* pane : fCompositor->panes) {
    if (shown(pane)) drawn.push_back(pane->fBufferRect);
  }
  if (!RectanglesCoverWindow(drawn, width, height)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // Each pane replaces what lies under it, alpha too: only the parts of a pane that the panes
  // after it leave uncovered reach the window, and only those are drawn (on a software
  // renderer each pass over a pixel costs; a window's inner panes cover most of the outer).
  std::vector<const SInt32*> over;
  for (std::size_t i = 0; i < fCompositor->panes.size(); ++i) {
    const GLContext* pane = fCompositor->panes[i];
    if (!shown(pane)) continue;
    const SInt32* r = pane->fBufferRect;
    over.clear();
    for (std::size_t j = i + 1; j < fCompositor->panes.size(); ++j) {
      if (shown(fCompositor->panes[j])) over.push_back(fCompositor->panes[j]->fBufferRect);
    }
    const std::vector<std::array<SInt64, 4>> parts = UncoveredParts(r, over);
    if (parts.empty()) continue;
    // The frame buffer has the rectangle's size, so texels land on pixels one to one.
    glBindTexture(GL_TEXTURE_2D, pane->GetFrameTexture());
    const float width = float(pane->fFramebuffer->width), height = float(pane->fFramebuffer->height);
    glBegin(GL_QUADS);
    for (const std::array<SInt64, 4>& p : parts) {
      const float x0 = float(p[0]), y0 = float(p[1]), x1 = float(p[0] + p[2]), y1 = float(p[1] + p[3]);
      const float s0 = float(p[0] - r[0]) / width, s1 = float(p[0] + p[2] - r[0]) / width;
      const float t0 = float(p[1] - r[1]) / height, t1 = float(p[1] + p[3] - r[1]) / height;
      glTexCoord2f(s0, t0), glVertex2f(x0, y0);
      glTexCoord2f(s1, t0), glVertex2f(x1, y0);
      glTexCoord2f(s1, t1), glVertex2f(x1, y1);
      glTexCoord2f(s0, t1), glVertex2f(x0, y1);
    }
    glEnd();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  // A display that refused the screen's gamma ramp (night vision's dim red) still shows the
  // window through it: the program puts the ramp on the window's pixels itself.
  GammaRamp refused;
  if (GetRefusedScreenGammaRamp(SDL_GetWindowDisplayIndex(fWindow), refused)) DrawThroughRamp(width, height, refused);
}

bool GLContext::SetSwapInterval(int interval) {
  if (fFramebuffer != nullptr || fCompositor != nullptr) {
    if (interval < 0) return false;
    fSwapInterval = interval;
    return true;
  }
  if (!IsCurrent() && !MakeCurrent()) return false;
  return SDL_GL_SetSwapInterval(interval) == 0;
}

Point GLContext::GetWindowPosition() const {
  int x = 0, y = 0;
  if (fWindow != nullptr) SDL_GetWindowPosition(fWindow, &x, &y);
  return Point{SInt16(std::clamp(y, -32768, 32767)), SInt16(std::clamp(x, -32768, 32767))};
}

bool GLContext::IsWindowShown() const {
  return fWindow != nullptr && (SDL_GetWindowFlags(fWindow) & SDL_WINDOW_SHOWN) != 0;
}

int GLContext::GetWidth() const {
  if (fFramebuffer != nullptr) return WantedWidth();
  int w = 0, h = 0;
  if (fWindow != nullptr) SDL_GL_GetDrawableSize(fWindow, &w, &h);
  return w;
}

int GLContext::GetHeight() const {
  if (fFramebuffer != nullptr) return WantedHeight();
  int w = 0, h = 0;
  if (fWindow != nullptr) SDL_GL_GetDrawableSize(fWindow, &w, &h);
  return h;
}

unsigned int GLContext::GetFramebuffer() const {
  return fFramebuffer != nullptr ? fFramebuffer->DrawFramebuffer() : 0;
}

unsigned int GLContext::GetBackBuffer() const {
  if (fFramebuffer != nullptr) return GL_COLOR_ATTACHMENT0_EXT;
  return fPixelFormat.doubleBuffer ? GL_BACK : GL_FRONT;
}

unsigned int GLContext::GetFrameTexture() const {
  return fFramebuffer != nullptr ? fFramebuffer->texture : 0;
}

bool GLContext::SetDrawable(GLContext* window) {
  if (fFramebuffer == nullptr) {
    if (window == nullptr) return true;
    sLastError = kBadContext;
    return false;
  }
  if (window == fDrawable) return true;
  if (window != nullptr && (window->fFramebuffer != nullptr || window->fWindow == nullptr || window == this)) {
    sLastError = kBadDrawable;
    return false;
  }
  if (window != nullptr && window->fCompositor == nullptr) {
    // The compositor's context is in this context's share group, so it can read the frame
    // textures of every pane. Another window of the group and of the same format may have
    // made it already; the implementation may still refuse it on this window.
    GLContext* previous = sCurrent;
    void* compositor = fShareGroup->CompositorFor(window->fRequestedFormat);
    if (compositor != nullptr && SDL_GL_MakeCurrent(window->fWindow, compositor) != 0) compositor = nullptr;
    if (compositor == nullptr) {
      if (!MakeCurrent()) {
        sLastError = kBadContext;
        return false;
      }
      // Some video drivers (EGL ones) create a context with the configuration chosen for the
      // window made last; a throw-away window of the window's format makes that its own.
      RequestPixelFormat(window->fRequestedFormat, false);
      if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        SDL_DestroyWindow(probe);
      }
      RequestPixelFormat(window->fRequestedFormat, true);
      compositor = SDL_GL_CreateContext(window->fWindow);
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
      if (compositor != nullptr) {
        ++sNativeContexts;
        fShareGroup->compositors.push_back({window->fRequestedFormat, compositor});
      }
    }
    // A window without a context of its own takes the compositor's.
    const bool windowsOwn = compositor != nullptr && window->fContext == nullptr;
    if (windowsOwn) {
      window->fContext = compositor;
      window->fShareGroup = fShareGroup;
      window->ReadPixelFormat(window->fRequestedFormat);
    }
    if (previous != nullptr) {
      previous->MakeCurrent();
    } else {
      SDL_GL_MakeCurrent(window->fWindow, nullptr);
      sCurrent = nullptr;
    }
    if (compositor == nullptr) {
      sLastError = kBadDrawable;
      return false;
    }
    window->fCompositor = std::make_unique<Compositor>();
    window->fCompositor->context = compositor;
    window->fCompositor->windowsOwn = windowsOwn;
  }
  if (fDrawable != nullptr && fDrawable->fCompositor != nullptr) {
    auto& panes = fDrawable->fCompositor->panes;
    panes.erase(std::remove(panes.begin(), panes.end(), this), panes.end());
  }
  fDrawable = window;
  if (window != nullptr) window->fCompositor->panes.push_back(this);
  return true;
}

bool GLContext::SetBufferRect(const SInt32 rect[4]) {
  if (rect == nullptr || rect[2] < 0 || rect[3] < 0) {
    sLastError = kBadValue;
    return false;
  }
  // The frame buffer follows when the context is next made current to draw (MakeCurrent).
  std::copy(rect, rect + 4, fBufferRect);
  return true;
}

void GLContext::GetBufferRect(SInt32 rect[4]) const { std::copy(fBufferRect, fBufferRect + 4, rect); }

bool GLContext::UpdateContext() {
  if (fContext == nullptr) {
    sLastError = kBadContext;
    return false;
  }
  return true;
}

bool GLImplementationInfo::HasExtension(const char* name) const {
  if (name == nullptr || *name == 0) return false;
  const std::size_t n = std::strlen(name);
  for (std::size_t at = extensions.find(name); at != std::string::npos; at = extensions.find(name, at + 1)) {
    const bool startsWord = at == 0 || extensions[at - 1] == ' ';
    const bool endsWord = at + n == extensions.size() || extensions[at + n] == ' ';
    if (startsWord && endsWord) return true;
  }
  return false;
}

GLImplementationInfo GetGLImplementationInfo() {
  GLImplementationInfo info;
  if (GLContext::GetCurrent() == nullptr) return info;
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  info.vendor = text(GL_VENDOR);
  info.renderer = text(GL_RENDERER);
  info.version = text(GL_VERSION);
  info.extensions = text(GL_EXTENSIONS);
  return info;
}

bool ReadPixelsInto(int x, int y, int width, int height, unsigned int format, unsigned int type, void* pixels) {
  if (GLContext::GetCurrent() == nullptr || width <= 0 || height <= 0 || pixels == nullptr) return false;
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    // Earlier errors are not this read's.
  }

  // A multisampled frame buffer is read through its resolved single-sampled copy.
  GLint readFramebuffer = -1;
  GLContext* current = GLContext::GetCurrent();
  // Resized since it drew: what is read is the new, empty frame buffer.
  current->ResizeFramebufferNow();
  if (current->fFramebuffer != nullptr && current->fFramebuffer->msFbo != 0) {
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING_EXT, &bound);
    if (GLuint(bound) == current->fFramebuffer->msFbo) {
      current->fFramebuffer->Resolve();
      readFramebuffer = bound;
      glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, current->fFramebuffer->fbo);
    }
  }

  // Read into client memory with tightly packed rows, whatever the caller had set.
  GLint packBuffer = 0;
  const bool havePackBuffers = epoxy_gl_version() >= 21 || epoxy_has_gl_extension("GL_ARB_pixel_buffer_object");
  if (havePackBuffers) {
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    if (packBuffer != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
  glReadPixels(x, y, width, height, format, type, pixels);
  glPopClientAttrib();
  if (packBuffer != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer));
  if (readFramebuffer >= 0) glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, GLuint(readFramebuffer));
  return glGetError() == GL_NO_ERROR;
}

bool ReadPixelsRGBA(int x, int y, int width, int height, std::vector<UInt8>& rgba) {
  rgba.clear();
  if (GLContext::GetCurrent() == nullptr || width <= 0 || height <= 0) return false;
  rgba.resize(std::size_t(width) * height * 4);
  const bool ok = ReadPixelsInto(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  FlipRows(rgba.data(), width, height);  // GL rows run bottom to top
  return ok;
}

bool aglUseFont(GLContext* context, SInt32 fontNumber, UInt8 style, SInt32 size, SInt32 first, SInt32 count,
                SInt32 base) {
  if (context == nullptr || count < 0 || size <= 0) return false;
  std::unique_ptr<FontFace> face = FontFace::Open(GetFontName(SInt16(fontNumber)), style, size);
  if (face == nullptr) return false;
  GLContext* previous = GLContext::GetCurrent();
  if (previous != context && !context->MakeCurrent()) return false;

  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  bool ok = true;
  std::vector<GLubyte> bits;
  for (SInt32 i = 0; i < count && ok; ++i) {
    const SInt32 code = first + i;
    glNewList(GLuint(base + i), GL_COMPILE);
    if (code >= 32 && code != 127 && code <= 255) {
      TextBitmap glyph;
      ok = face->RenderGlyphMonochrome(MacRomanToUnicode(static_cast<unsigned char>(code)), glyph);
      // One bit a pixel, rows bottom first, each padded to whole bytes.
      const int rowBytes = (glyph.width + 7) / 8;
      bits.assign(std::size_t(rowBytes) * glyph.height, 0);
      for (int y = 0; y < glyph.height; ++y) {
        GLubyte* row = bits.data() + std::size_t(glyph.height - 1 - y) * rowBytes;
        for (int x = 0; x < glyph.width; ++x) {
          if (glyph.At(x, y) >= 128) row[x / 8] |= GLubyte(0x80 >> (x % 8));
        }
      }
      glBitmap(glyph.width, glyph.height, GLfloat(glyph.originX), GLfloat(glyph.height - glyph.baseline),
               glyph.advance, 0.0f, bits.empty() ? nullptr : bits.data());
    }
    glEndList();
  }
  if (previous != context && previous != nullptr) previous->MakeCurrent();
  return ok;
}
