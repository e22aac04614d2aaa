// The drawer object, its one-time OpenGL set-up, the set-up log, and the default hooks.

#include "render/TOpenGLDrawer.h"

#include <epoxy/gl.h>
// After epoxy, which stands in for <GL/gl.h>.
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/UStandardURLArgs.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "render/TBoundedLog.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TOpenGLPreferences.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"

// Sets up OpenGL for a pane once, logs each step, and supplies the hooks used when the application
// installs none. InitGL gets the pane's global frame from the hooks and passes it to SetupAGL,
// then reads the renderer's strings and limits into the class-wide fields below. SetupAGL picks a
// screen, checks its renderer, turns an attribute text into a pixel format and opens the context,
// throwing when a step fails. InitGL catches that, shows an alert and has the hooks end the
// program. The class-wide fields are shared by all drawers, so a later set-up can change what
// earlier drawers see. Hooks must be installed before InitGL to take part in it.
bool TOpenGLDrawer::sOpenGLInitSucceededSomewhere = false;
// Holds plain pointers. Each drawer's context is owned by its fContext and must leave this list
// before it is freed; the root at item 0 is released from its owner on purpose and stays.
std::vector<GLContext*> TOpenGLDrawer::sContextList;
// Scratch space that each SetupAGL call fills again; it does not describe any particular drawer
// afterwards.
SInt32 TOpenGLDrawer::sAttribs[TOpenGLDrawer::kMaxAttribs] = {};
// Open only while a line is being written; between calls it is null.
std::FILE* TOpenGLDrawer::sDebugFile = nullptr;
std::string TOpenGLDrawer::sOpenGLInitLogPath;
bool TOpenGLDrawer::sImagingSubsetInstalled = false;
bool TOpenGLDrawer::sRectangularTexturesAvailable = false;
bool TOpenGLDrawer::sSpecularAsSeparateColourAvailable = false;
// Holds the texture parameter name GL_GENERATE_MIPMAP_SGIS when the extension is present and 0
// when it is not, so it serves both as a flag and as the value to pass to GL.
UInt32 TOpenGLDrawer::sSGISMipMappingExtension = 0;
bool TOpenGLDrawer::sMultisampleBuffer = false;
bool TOpenGLDrawer::sCompressedTexturesAvailable = false;
bool TOpenGLDrawer::sS3TCAvailable = false;
bool TOpenGLDrawer::sPointSprites = false;
bool TOpenGLDrawer::sMirroredRepeatTexturesAvailable = false;
bool TOpenGLDrawer::sPixelBufferObjects = false;
SInt32 TOpenGLDrawer::sDestinationAlphaBits = 0;
bool TOpenGLDrawer::sStencilBuffer = false;
SInt32 TOpenGLDrawer::sMaxTextureDimension = 0;
SInt32 TOpenGLDrawer::sMaxViewportDimensions[2] = {0, 0};
bool TOpenGLDrawer::sCompiledVertexArrays = false;
bool TOpenGLDrawer::sCanImageStars = false;
GLUtesselator* TOpenGLDrawer::sTesselator = nullptr;

namespace {

constexpr const char* kLogFileName = "OpenGLInit.log";
// Stops the log growing past its bound within a run.
TBoundedLog& OpenGLInitLogBound() {
  // Built on first use, so a log call made during static initialisation still finds it ready.
  static TBoundedLog bound;
  return bound;
}

// Set-up thresholds, bytes.
constexpr SInt32 kLeastVideoMemory = 5000000;
// The stencil buffer is requested only from this much video memory upwards when the main screen
// has more than kLargeScreenPixels pixels; smaller screens use the lower figure below.
constexpr SInt32 kStencilVideoMemoryLargeScreen = 20000000;
constexpr SInt32 kStencilVideoMemory = 13000000;
constexpr float kLargeScreenPixels = 1000000.0f;
// Compared with a strict greater-than, so 20000000 bytes is the first amount that passes.
constexpr SInt32 kFullTextureVideoMemory = 19999999;  // more than this keeps the full texture size
constexpr UInt32 kFullTexturePhysicalMemory = 256000000;

// Read by MakeAttrib, where commas, blanks and equals signs all separate words; case does not
// matter because the text is upper-cased first.
constexpr const char* kAttributesWithStencil = "rgba, doublebuffer, accelerated, no_recovery, stencil_size=1";
constexpr const char* kAttributes = "rgba, doublebuffer, accelerated, no_recovery";

// String lists of the failure alert and its help page.
constexpr SInt16 kAlertStrings = 10150;
constexpr SInt16 kAlertHelpButton = 18;
constexpr SInt16 kAlertMessage = 19;
constexpr SInt16 kAlertExplanation = 20;
constexpr SInt16 kWebAddresses = 10031;
constexpr SInt16 kOpenGLHelpAddress = 17;

// The fallback object and the installed pointer. The pointer is not owned, so whoever installs
// hooks must keep them alive until they are replaced or reset with null.
TOpenGLDrawerHooks sDefaultHooks;
TOpenGLDrawerHooks* sHooks = nullptr;

// One word of the attribute text and the code it becomes. takesNumber decides whether the parser
// consumes the following word as a value, so it must agree with what the attribute list format
// expects after that code.
struct Keyword {
  const char* name;
  SInt32 attribute;
  bool takesNumber;
};

// Names must be in upper case, since MakeAttrib upper-cases the text before comparing. A word
// absent from this table is skipped without an error.
constexpr Keyword kKeywords[] = {
    {"BUFFER_SIZE", AGL_BUFFER_SIZE, true},
    {"LEVEL", AGL_LEVEL, true},
    {"RGBA", AGL_RGBA, false},
    {"DOUBLEBUFFER", AGL_DOUBLEBUFFER, false},
    {"STEREO", AGL_STEREO, false},
    {"AUX_BUFFERS", AGL_AUX_BUFFERS, true},
    {"RED_SIZE", AGL_RED_SIZE, true},
    {"GREEN_SIZE", AGL_GREEN_SIZE, true},
    {"BLUE_SIZE", AGL_BLUE_SIZE, true},
    {"ALPHA_SIZE", AGL_ALPHA_SIZE, true},
    {"DEPTH_SIZE", AGL_DEPTH_SIZE, true},
    {"STENCIL_SIZE", AGL_STENCIL_SIZE, true},
    {"ACCUM_RED_SIZE", AGL_ACCUM_RED_SIZE, true},
    {"ACCUM_GREEN_SIZE", AGL_ACCUM_GREEN_SIZE, true},
    {"ACCUM_BLUE_SIZE", AGL_ACCUM_BLUE_SIZE, true},
    {"ACCUM_ALPHA_SIZE", AGL_ACCUM_ALPHA_SIZE, true},
    {"PIXEL_SIZE", AGL_PIXEL_SIZE, true},
    {"MINIMUM_POLICY", AGL_MINIMUM_POLICY, false},
    {"MAXIMUM_POLICY", AGL_MAXIMUM_POLICY, false},
    {"CLOSEST_POLICY", AGL_CLOSEST_POLICY, false},
    {"OFFSCREEN", AGL_OFFSCREEN, false},
    {"FULLSCREEN", AGL_FULLSCREEN, false},
    {"ALL_RENDERERS", AGL_ALL_RENDERERS, false},
    {"RENDERER_ID", AGL_RENDERER_ID, true},
    {"SINGLE_RENDERER", AGL_SINGLE_RENDERER, false},
    {"NO_RECOVERY", AGL_NO_RECOVERY, false},
    {"ACCELERATED", AGL_ACCELERATED, false},
    {"BACKING_STORE", AGL_BACKING_STORE, false},
    {"ROBUST", AGL_ROBUST, false},
    {"MP_SAFE", AGL_MP_SAFE, false},
};

const char* YesNo(bool value) { return value ? "Yes" : "No"; }

// glGetString answers unsigned bytes, and null when it fails, for example with no current context;
// callers must test for null before printing.
const char* GLText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

// A null text counts as not containing the part, so a failed GLU or GL string query simply reads
// as a missing extension.
bool Contains(const char* text, const char* part) { return text != nullptr && std::strstr(text, part) != nullptr; }

// Texts of the failure alert when the string lists do not hold them.
void DefaultText(LStr255& text, const char* fallback) {
  // Only an empty text is replaced; whatever the string list supplied is kept.
  if (text.Length() == 0) text.Assign(fallback);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

TOpenGLDrawer::TOpenGLDrawer() : fTextureWrap(GL_CLAMP) {}

// Order matters: the drawing layer lets go of this drawer first, then the context stops being
// current, leaves the shared list and is detached from its window, and only then is freed. Freeing
// it earlier would leave a dangling pointer in sContextList or gGDI.
TOpenGLDrawer::~TOpenGLDrawer() {
  fState = kNone;
  if (gGDI.GetOpenGLDrawer() == this) gGDI.SetOpenGLDrawer(nullptr);
  if (fOpenGLAvailable) GLContext::ClearCurrent();
  // A set-up that failed half way may have made a context too; the list forgets it either way.
  if (fContext != nullptr) {
    // Must run while fContext still holds the pointer, since the value is what identifies the
    // entry. The root context is a separate object, so it stays at the front for later drawers to
    // share with.
    sContextList.erase(std::remove(sContextList.begin(), sContextList.end(), fContext.get()), sContextList.end());
    fContext->SetDrawable(nullptr);
    fContext.reset();
  }
}

void TOpenGLDrawer::SetHooks(TOpenGLDrawerHooks* hooks) { sHooks = hooks; }

// Looked up at each call, so a change through SetHooks takes effect from the next lookup; InitGL
// and SetupAGL each keep the reference they fetched at their start.
TOpenGLDrawerHooks& TOpenGLDrawer::GetHooks() { return sHooks != nullptr ? *sHooks : sDefaultHooks; }

// ---------------------------------------------------------------------------------------
// The log

const char* TOpenGLDrawer::GetOpenGLInitLogPath() {
  // Only a path that could be opened is remembered. After a failure the next call tries again, so
  // logging can begin once the folder becomes usable. The returned pointer refers to the static
  // string, so callers need not free it.
  if (!sOpenGLInitLogPath.empty()) return sOpenGLInitLogPath.c_str();
  const std::string folder = GetStateFolderPath();
  if (folder.empty()) return "";
  const std::string path = folder + "/" + kLogFileName;
  std::FILE* file = std::fopen(path.c_str(), "a");  // created when missing
  if (file == nullptr) return "";
  std::fclose(file);
  sOpenGLInitLogPath = path;
  return sOpenGLInitLogPath.c_str();
}

// Formats the line in two passes, first to measure and then to write, so no fixed buffer limits
// its length. When no log can be opened the call does nothing, so set-up carries on without a log.
void TOpenGLDrawer::WriteToOpenGLInitLog(const char* format, ...) {
  if (sDebugFile == nullptr) {
    const char* path = GetOpenGLInitLogPath();
    if (*path == 0) return;
    sDebugFile = std::fopen(path, "a");
    if (sDebugFile == nullptr) return;
  }
  std::va_list arguments;
  va_start(arguments, format);
  // The measuring pass uses up its argument list, so it works on a copy and leaves the original
  // for the real formatting.
  std::va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string line(std::size_t(length > 0 ? length : 0), '\0');
  // The size passed includes the terminating null, which lands on the string's own terminator: a
  // three-character line has size 3 and passes 4. An empty or failed format writes just the line
  // break.
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, arguments);
  va_end(arguments);
  line += '\n';
  OpenGLInitLogBound().Append(sDebugFile, GetOpenGLInitLogPath(), line);
  // Closing after every line hands it to the system at once, so the last step logged is still in
  // the file if the next GL call crashes the program.
  std::fclose(sDebugFile);
  sDebugFile = nullptr;
}

void TOpenGLDrawer::EmptyOpenGLInitLog() {
  if (sDebugFile != nullptr) {
    std::fclose(sDebugFile);
    sDebugFile = nullptr;
  }
  // The bound starts over together with the file; otherwise lines written before the emptying
  // would still count against the new log.
  OpenGLInitLogBound().Reset();
  const char* path = GetOpenGLInitLogPath();
  if (*path == 0) return;
  if (std::FILE* file = std::fopen(path, "w")) std::fclose(file);
}

// ---------------------------------------------------------------------------------------
// Set-up

void TOpenGLDrawer::InitGL(LPane* pane) {
  if (fInitialized) return;
  fOpenGLAvailable = false;
  // Set before any work is done, so a second call returns at once even if the first one failed;
  // there is no retry on the same drawer.
  fInitialized = true;
  TOpenGLDrawerHooks& hooks = GetHooks();
  try {
    WriteToOpenGLInitLog("Initializing OpenGL...");
    // The font table's comparator belongs to the OpenGL fonts, which attach it themselves.

    fPane = pane;
    WriteToOpenGLInitLog("Calling fPane->CalcPortFrameRect().");
    Rect frame;
    hooks.CalcPortFrameRect(pane, frame);
    // Converting the two corners separately yields the global frame. Point lists the vertical
    // coordinate first, as does the VRect built from them below.
    Point topLeft{frame.top, frame.left};
    Point bottomRight{frame.bottom, frame.right};
    WriteToOpenGLInitLog("Calling fPane->PortToGlobalPoint().");
    hooks.PortToGlobalPoint(pane, topLeft);
    WriteToOpenGLInitLog("Calling fPane->PortToGlobalPoint().");
    hooks.PortToGlobalPoint(pane, bottomRight);

    // Must come before everything below, because it creates fContext and makes it current; the
    // string and limit queries need a current context.
    SetupAGL(VRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h));
    fOpenGLAvailable = true;

    WriteToOpenGLInitLog("Calling activeContext = gGDI.GetOpenGLDrawer().");
    // Remembers whether this call bound the drawer, so that StopDrawing below undoes only what was
    // started here and another drawer that was already active is not stopped.
    bool startedHere = false;
    if (gGDI.GetOpenGLDrawer() == nullptr) {
      WriteToOpenGLInitLog("activeContext == NULL.");
      WriteToOpenGLInitLog("Calling this->StartDrawing(NULL).");
      fSettingUp = true;
      StartDrawing();
      fSettingUp = false;
      startedHere = true;
    }
    // The queries below run on this drawer's context, which the set-up made current; they
    // draw nothing, so the frame buffer keeps waiting for the pane's first drawing.
    fContext->MakeCurrentToSetUp();

    // This field and sImagingSubsetInstalled are cleared and decided afresh by each set-up, unlike
    // the other extension flags, which keep a yes found earlier.
    sSGISMipMappingExtension = 0;
    // GL_CLAMP can blend the border colour into texels at a texture's edge under linear filtering;
    // GL_CLAMP_TO_EDGE does not, so tiles placed side by side show no seams from it.
    fTextureWrap = GL_CLAMP_TO_EDGE;
    sImagingSubsetInstalled = false;

    WriteToOpenGLInitLog("Calling glGetString(GL_EXTENSIONS).");
    const char* vendor = GLText(GL_VENDOR);
    const char* renderer = GLText(GL_RENDERER);
    const char* version = GLText(GL_VERSION);
    const char* extensions = GLText(GL_EXTENSIONS);
    // Without an extension string the whole block is skipped: the flags keep their earlier values
    // and no renderer details are logged.
    if (extensions != nullptr) {
      WriteToOpenGLInitLog("Calling gluGetString(GLU_EXTENSIONS).");
      const char* gluExtensions = reinterpret_cast<const char*>(gluGetString(GLU_EXTENSIONS));
      // Flags are only ever set here: a later set-up on a lesser renderer does not clear them.
      sImagingSubsetInstalled = Contains(extensions, "GL_ARB_imaging") || Contains(extensions, "GL_EXT_blend_color") ||
                                Contains(gluExtensions, "GL_EXT_blendcolor");
      if (Contains(extensions, "GL_ARB_texture_rectangle") || Contains(extensions, "GL_EXT_texture_rectangle") ||
          Contains(extensions, "GL_NV_texture_rectangle")) {
        sRectangularTexturesAvailable = true;
      }
      if (Contains(extensions, "GL_ARB_texture_mirrored_repeat") ||
          Contains(extensions, "GL_IBM_texture_mirrored_repeat")) {
        sMirroredRepeatTexturesAvailable = true;
      }
      if (Contains(extensions, "GL_EXT_separate_specular_color")) sSpecularAsSeparateColourAvailable = true;
      if (Contains(extensions, "GL_ARB_texture_compression")) sCompressedTexturesAvailable = true;
      if (Contains(extensions, "GL_ARB_point_sprite")) sPointSprites = true;
      if (Contains(extensions, "GL_ARB_pixel_buffer_object")) sPixelBufferObjects = true;
      // Vertex arrays are core since OpenGL 1.1, so stars can always be drawn in batches
      // (render/TStarVertexArray.h): one array draw per few thousand stars, one sprite a
      // star where the renderer can, instead of one to five quads a star in immediate mode,
      // which on a software renderer costs several times the frame. The star-batching
      // preference still chooses.
      sCompiledVertexArrays = true;

      const std::string hyphens(44, '-');
      WriteToOpenGLInitLog("%s", hyphens.c_str());
      if (vendor != nullptr) WriteToOpenGLInitLog("GL_VENDOR: %s", vendor);
      if (renderer != nullptr) WriteToOpenGLInitLog("GL_RENDERER: %s", renderer);
      if (version != nullptr) WriteToOpenGLInitLog("GL_VERSION: %s", version);
      WriteToOpenGLInitLog("GL_EXTENSIONS: %s", extensions);
      if (gluExtensions != nullptr) WriteToOpenGLInitLog("GLU_EXTENSIONS: %s", gluExtensions);
      WriteToOpenGLInitLog("%s", hyphens.c_str());

      if (Contains(extensions, "GL_SGIS_generate_mipmap")) {
        WriteToOpenGLInitLog("GL_SGIS_generate_mipmap is present.");
        sSGISMipMappingExtension = GL_GENERATE_MIPMAP_SGIS;
      }
      if (Contains(extensions, "GL_EXT_texture_compression_s3tc")) sS3TCAvailable = true;
      WriteToOpenGLInitLog("Has S3TC texture compression: %s", YesNo(sS3TCAvailable));
    }

    // Starts at zero because a failing glGet call leaves its output untouched; the same holds for
    // the texture limit below.
    GLint viewportDimensions[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportDimensions);
    sMaxViewportDimensions[0] = viewportDimensions[0];
    sMaxViewportDimensions[1] = viewportDimensions[1];
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    sMaxTextureDimension = maxTexture;
    // The texture class keeps its own copy of the limit, so both must be set together.
    TOpenGLTexture::sMaxOpenGLTextureDimension = maxTexture;

    WriteToOpenGLInitLog("Calling glHint(GL_LINE_SMOOTH_HINT, GL_NICEST).");
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);

    // These starting values stand if the query writes nothing.
    GLfloat lineWidthRange[2] = {0.1f, 10.0f};
    GLfloat granularity = 0.0f;  // read for the log's sake; not used
    WriteToOpenGLInitLog("Calling glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange).");
    glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange);
    WriteToOpenGLInitLog("Calling glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity).");
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity);
    // Taking the smaller of the two makes the result independent of the order they arrive in.
    // StateSetLineWidth uses it as the lower bound of every width.
    fMinLineWidth = std::min(lineWidthRange[0], lineWidthRange[1]);

    if (startedHere) {
      WriteToOpenGLInitLog("Calling this->StopDrawing().");
      StopDrawing();
    }
    WriteToOpenGLInitLog("Calling this->StateOn(kDefault).");
    StateOn(kDefault);
    WriteToOpenGLInitLog("fOpenGLAvailable: %s", YesNo(fOpenGLAvailable));
    sOpenGLInitSucceededSomewhere = fOpenGLAvailable;
  } catch (...) {
    // Every exception from the set-up ends here. The default PullThePlug does not return; if
    // installed hooks do return from it, the drawer stays marked as initialised but unavailable.
    WriteToOpenGLInitLog("OpenGL initialization failed.");
    fOpenGLAvailable = false;
    sOpenGLInitSucceededSomewhere = false;
    // StartDrawing may already have bound this drawer when the exception came, so it is unbound
    // here to keep later drawing away from a context that failed.
    if (gGDI.GetOpenGLDrawer() == this) gGDI.SetOpenGLDrawer(nullptr);
    fDrawing = false;

    LStr255 message(kAlertStrings, kAlertMessage);
    LStr255 explanation(kAlertStrings, kAlertExplanation);
    DefaultText(message, "@CV cannot start because OpenGL could not be set up.");
    DefaultText(explanation,
                "@CV draws the sky with OpenGL. Check that the graphics drivers are installed and that the "
                "display offers OpenGL 1.4 or later with frame-buffer objects.");
    const SInt32 answer = hooks.AskUser(0, kAlertStrings, message, explanation, UAskUser::kStandardButton,
                                        kAlertHelpButton, UAskUser::kNoButton);
    // The hook answers with a four-character code rather than a button number. Here 'not!' means
    // the second button, which is the help button passed above, so the help page opens only on
    // that choice and with a connection.
    if (answer == 'not!' && hooks.HasInternetConnection()) {
      LStr255 address(kWebAddresses, kOpenGLHelpAddress);
      if (address.Length() > 0) {
        hooks.ReplaceStandardArgs(address);
        hooks.EncodeAndOpenURL(address);
      }
    }
    hooks.PullThePlug(1);
  }
}

// Works in a fixed order: screen, renderer check, attribute list, texture size, pixel format, root
// context, then this drawer's context and drawable. Each step uses results of the earlier ones,
// and a failure throws so that InitGL can report it.
void TOpenGLDrawer::SetupAGL(VRect const& globalFrame) {
  TOpenGLDrawerHooks& hooks = GetHooks();
  const Rect frame = globalFrame.ToRect();
  GDHandle screen = nullptr;
  // A pane laid out beyond every screen when first shown (a diagram at the foot of a long
  // list, scrolled out of sight) still draws once it is scrolled into view: it takes the
  // main screen's renderer rather than ending the program as if OpenGL were missing.
  if (FindGDHandleFromRect(&frame, &screen) == 0) screen = GetMainDevice();

  // Zeros going in mean no minimum is demanded of the renderer; on success videoMemory comes back
  // as the chosen renderer's amount, which is then tested against kLeastVideoMemory. Only
  // accelerated renderers are accepted.
  SInt32 videoMemory = 0, textureMemory = 0, depthModes = 0;
  if (!CheckRenderer(screen, &videoMemory, &textureMemory, &depthModes, true) || videoMemory < kLeastVideoMemory) {
    Throw_(err_AssertFailed);
  }

  SInt32 stencilThreshold = kStencilVideoMemory;
  if (GDHandle main = GetMainDevice(); main != nullptr && *main != nullptr) {
    const Rect& bounds = (*main)->gdRect;
    // A main screen of 1024 by 768 has 786432 pixels and keeps the 13000000-byte threshold; one of
    // 1280 by 1024 has 1310720 and needs 20000000 bytes before a stencil buffer is requested.
    const float pixels = float(bounds.right - bounds.left) * float(bounds.bottom - bounds.top);
    if (pixels > kLargeScreenPixels) stencilThreshold = kStencilVideoMemoryLargeScreen;
  }
  char text[128];
  // Copied into a local array because MakeAttrib upper-cases and cuts up the text in place, which
  // string constants do not allow.
  std::snprintf(text, sizeof text, "%s", videoMemory >= stencilThreshold ? kAttributesWithStencil : kAttributes);
  long count = 0;
  MakeAttrib(text, sAttribs, count);

  bool multisampled = false;
  const SInt32 level = gOpenGLPreferences.fMultisamplingLevel;
  // The five words begin on the terminator that MakeAttrib wrote at index count and bring their
  // own. With the stencil text count is 6, so they fill 6 to 10. Levels 1, 2 and 3 ask for 2, 4
  // and 6 samples; other levels leave multisampling off.
  if (gOpenGLPreferences.fMultisampling && level >= 1 && level <= 3 && count + 5 <= kMaxAttribs) {
    sAttribs[count] = AGL_SAMPLE_BUFFERS_ARB;
    sAttribs[count + 1] = 1;
    sAttribs[count + 2] = AGL_SAMPLES_ARB;
    sAttribs[count + 3] = 2 * level;
    sAttribs[count + 4] = AGL_NONE;
    multisampled = true;
  }

  UInt32 textureSize = 512;
  if (TProduct::GetProduct(1)->GetIsADomeProduct()) textureSize *= 4;
  // Both memory conditions must hold to keep the full size. The result is 512 or 256 normally, and
  // 2048 or 1024 for a dome product.
  if (!(videoMemory > kFullTextureVideoMemory && gPhysicalBytesOfRAM >= kFullTexturePhysicalMemory)) {
    textureSize /= 2;
  }
  TOpenGLTextureBuilder::sMaxTextureSize = textureSize;

  GLPixelFormat format;
  bool chosen = ChooseGLPixelFormat(sAttribs, screen, format);
  if (!chosen && multisampled) {
    // Multisampling is a wish, not a requirement. Overwriting its four words with terminators
    // restores the plain list, the fifth being a terminator already, and the choice is tried once
    // more.
    std::fill(sAttribs + count, sAttribs + count + 4, AGL_NONE);
    chosen = ChooseGLPixelFormat(sAttribs, screen, format);
  }
  if (!chosen) Throw_(err_NilPointer);

  // True only for the first set-up that gets this far. The root must be in the list before the
  // drawer's own context is opened, since that one shares with the front item.
  if (sContextList.empty()) {
    // The root context: every later context shares its textures and display lists. It
    // lives as long as the program and is never closed; the pointer below holds it to the
    // end, since the list's storage goes with the statics at exit.
    static GLContext* sRootContext = nullptr;
    sRootContext = GLContext::OpenFramebufferContext(1, 1, format).release();
    if (sRootContext == nullptr) Throw_(err_NilPointer);
    sContextList.push_back(sRootContext);
  }
  // An empty frame is raised to one pixel each way, so the buffer rectangle below is never empty.
  const int width = std::max<SInt32>(1, globalFrame.right - globalFrame.left);
  const int height = std::max<SInt32>(1, globalFrame.bottom - globalFrame.top);
  std::string error;
  // The smallest frame buffer proves the format; the pane's own takes its size when the pane
  // first draws. A window lays its panes out (and is fitted to the screen) after they are
  // made, and storage of a size never drawn at is a full-window clear on a software renderer.
  fContext = GLContext::OpenFramebufferContext(1, 1, format, sContextList.front(), &error);
  if (fContext == nullptr) {
    WriteToOpenGLInitLog("Cannot create the context: %s", error.c_str());
    Throw_(err_NilPointer);
  }
  sContextList.push_back(fContext.get());

  // What the frame buffer really has.
  const GLPixelFormat& got = fContext->GetPixelFormat();
  // Read from the opened context rather than the request, because the format obtained can differ
  // from the one asked for. Being class-wide, these three describe the latest context opened.
  sDestinationAlphaBits = got.alphaBits;
  sStencilBuffer = got.stencilBits >= 1;
  sMultisampleBuffer = got.sampleBuffers >= 1;

  // The drawable: the pane's window, whose compositor shows the frame buffer at the buffer
  // rectangle. A pane in no window draws only into its frame buffer.
  if (GLContext* window = hooks.GetWindowContext(fPane); window != nullptr && !fContext->SetDrawable(window)) {
    Throw_(err_NilPointer);
  }
  const SInt32 size[4] = {0, 0, width, height};
  fContext->SetBufferRect(size);
  fContext->SetSwapInterval(1);
  if (!fContext->MakeCurrentToSetUp()) Throw_(err_NilPointer);
}

// Splits the text into words, looks each up in kKeywords and appends its code, plus a value where
// one is expected. The stencil text gives five codes and the value 1, so count is 6 and index 6
// holds AGL_NONE. The terminator is not counted, which lets SetupAGL append at count.
void TOpenGLDrawer::MakeAttrib(char* text, int* attribs, long& count) {
  count = 0;
  if (text == nullptr || attribs == nullptr) return;
  for (char* c = text; *c != 0; ++c) *c = char(std::toupper(static_cast<unsigned char>(*c)));
  const char* separators = ", =";
  char* state = nullptr;
  for (char* token = strtok_r(text, separators, &state); token != nullptr;
       token = strtok_r(nullptr, separators, &state)) {
    // The word NONE ends the list early; anything after it is ignored.
    if (std::strcmp(token, "NONE") == 0) break;
    const Keyword* keyword = nullptr;
    for (const Keyword& k : kKeywords) {
      if (std::strcmp(token, k.name) == 0) keyword = &k;
    }
    // An unknown word is passed over, and a number after it is passed over too, since it matches
    // no keyword either.
    if (keyword == nullptr) continue;
    // Room is kept for the number and the terminator.
    if (count + (keyword->takesNumber ? 2 : 1) >= kMaxAttribs) break;
    attribs[count++] = keyword->attribute;
    if (keyword->takesNumber) {
      const char* number = strtok_r(nullptr, separators, &state);
      attribs[count++] = number != nullptr ? int(std::atol(number)) : 0;
      // A missing number means the text has ended; the attribute keeps the value 0.
      if (number == nullptr) break;
    }
  }
  attribs[count] = AGL_NONE;
}

bool TOpenGLDrawer::CheckRenderer(GDHandle screen, SInt32* videoMemory, SInt32* textureMemory, SInt32* depthModes,
                                  unsigned char acceleratedOnly) {
  const std::vector<GLRendererInfo> renderers = QueryRendererInfo(screen);
  if (renderers.empty()) return false;
  const bool anyAccelerated =
      std::any_of(renderers.begin(), renderers.end(), [](const GLRendererInfo& r) { return r.accelerated; });
  // The memory fields serve as input first: their sum is the least video memory a renderer must
  // have, and a null pointer counts as zero. It is added as long to leave room beyond 32 bits
  // where long is wider.
  const long required = long(videoMemory != nullptr ? *videoMemory : 0) + (textureMemory != nullptr ? *textureMemory : 0);
  bool accepted = false;
  SInt32 best = 0;
  for (const GLRendererInfo& renderer : renderers) {
    // A software renderer is considered only when the screen has no accelerated one and the caller
    // allows it.
    const bool qualifies = renderer.accelerated || (!anyAccelerated && !acceleratedOnly);
    if (!qualifies) continue;
    // Greater-or-equal lets a later renderer win a tie, and also lets one reporting no video
    // memory be accepted when nothing is required. The depth modes are rewritten with each new
    // best, so they end up belonging to the winner.
    if (required <= renderer.videoMemory && renderer.videoMemory >= best) {
      if (depthModes != nullptr) *depthModes = renderer.depthModes;
      best = renderer.videoMemory;
      accepted = true;
    }
  }
  if (accepted && videoMemory != nullptr) *videoMemory = best;
  return accepted;
}

short TOpenGLDrawer::FindGDHandleFromRect(Rect const* rect, GDHandle* screen) {
  if (screen == nullptr) return 0;
  Rect r = rect != nullptr ? *rect : Rect{};
  // A rectangle with no height or width gets one pixel, so that a bare point can still touch a
  // screen. A null rectangle becomes the single pixel at the origin.
  if (r.bottom == r.top) r.bottom = SInt16(r.bottom + 1);
  if (r.right == r.left) r.right = SInt16(r.right + 1);
  *screen = nullptr;
  short touched = 0;
  long largest = 0;
  for (GDHandle device = GetDeviceList(); device != nullptr; device = GetNextDevice(device)) {
    // Skips devices that are not screens or not active, as nothing would be visible there.
    if (!TestDeviceAttribute(device, screenDevice) || !TestDeviceAttribute(device, screenActive)) continue;
    const Rect& bounds = (*device)->gdRect;
    const long top = std::max(r.top, bounds.top), left = std::max(r.left, bounds.left);
    const long bottom = std::min(r.bottom, bounds.bottom), right = std::min(r.right, bounds.right);
    // The overlap is zero unless both sides are positive. A pane 300 wide and 100 high with 100
    // columns on the first screen and 200 on the second gives 10000 and 20000: the second is
    // chosen and the answer is 2.
    const long area = bottom > top && right > left ? (bottom - top) * (right - left) : 0;
    if (area > 0) ++touched;
    if (area > largest) {
      largest = area;
      *screen = device;
    }
  }
  return touched;
}

void TOpenGLDrawer::SwapBuffers() {
  if (fContext != nullptr) fContext->SwapBuffers();
}

void TOpenGLDrawer::SetSwapInterval(int interval) {
  if (!TProduct::GetProduct(1)->GetIsLumenvault()) return;
  interval = std::clamp(interval, 0, 10);
  // Requests from 2 to 10 are applied as 1, and negative ones as 0. Without a context the value is
  // dropped, not remembered.
  if (fContext != nullptr) fContext->SetSwapInterval(interval > 1 ? 1 : interval);
}

// ---------------------------------------------------------------------------------------
// Default hooks: no panes known; the alert on the standard error stream; exit.

TOpenGLDrawerHooks::~TOpenGLDrawerHooks() = default;

// With this empty frame SetupAGL works on a one-pixel area at the origin, so a drawer can be set
// up without knowing any pane.
void TOpenGLDrawerHooks::CalcPortFrameRect(LPane*, Rect& frame) { frame = Rect{}; }

void TOpenGLDrawerHooks::CalcLocalFrameRect(LPane* pane, Rect& frame) { CalcPortFrameRect(pane, frame); }

void TOpenGLDrawerHooks::PortToGlobalPoint(LPane*, Point&) {}

bool TOpenGLDrawerHooks::IsVisible(LPane*) { return false; }

bool TOpenGLDrawerHooks::IsWindowVisible(LPane*) { return false; }

GLContext* TOpenGLDrawerHooks::GetWindowContext(LPane*) { return nullptr; }

SInt32 TOpenGLDrawerHooks::GetPortHeight(LPane*) { return 0; }

SInt32 TOpenGLDrawerHooks::GetTitleBarHeight(LPane*) { return 22; }

void TOpenGLDrawerHooks::OutOfFocus() {}

// Unbinds first, so a pane with no usable drawer leaves none active instead of the previous
// pane's. The drawer is bound only if it is available and between StartDrawing and StopDrawing.
void TOpenGLDrawerHooks::FocusDraw(LPane* pane) {
  gGDI.SetOpenGLDrawer(nullptr);
  TOpenGLDrawer* drawer = GetViewOpenGLDrawer(pane);
  if (drawer != nullptr && drawer->OpenGLAvailable() && drawer->IsDrawing()) gGDI.SetOpenGLDrawer(drawer);
}

TOpenGLDrawer* TOpenGLDrawerHooks::GetViewOpenGLDrawer(LPane*) { return nullptr; }

// Turns button numbers into answer codes, so callers need not know which buttons were shown: the
// first or standard button gives 'ok  ', the second 'not!', the third 'othr', and anything else
// 'ok  '. Lumenvault products show no alert and answer 'ok  ' at once.
SInt32 TOpenGLDrawerHooks::AskUser(SInt16 kind, SInt16 list, LStr255 const& message, LStr255 const& explanation,
                                   SInt16 button1, SInt16 button2, SInt16 button3) {
  TProduct* product = TProduct::GetProduct(1);
  if (product->GetIsLumenvault()) return 'ok  ';
  // Works on copies because the replacement changes the text in place and the arguments are
  // constant.
  LStr255 shownMessage(message), shownExplanation(explanation);
  product->ReplaceStandardArguments(shownMessage);
  product->ReplaceStandardArguments(shownExplanation);
  const SInt32 answer =
      UAskUser::AskUser(kind, list, shownMessage, shownExplanation, button1, button2, button3, nullptr);
  if (answer == UAskUser::kStandardButtonAnswer || answer == button1) return 'ok  ';
  if (answer == button2) return 'not!';
  if (answer == button3) return 'othr';
  return 'ok  ';
}

// Answering false keeps InitGL from trying to open the help page under the default hooks.
bool TOpenGLDrawerHooks::HasInternetConnection() { return false; }

void TOpenGLDrawerHooks::ReplaceStandardArgs(LStr255& address) {
  UStandardURLArgs::Replace(address);
}

bool TOpenGLDrawerHooks::EncodeAndOpenURL(LStr255 const&) { return false; }

void TOpenGLDrawerHooks::PullThePlug(long status) {
  // _Exit runs no exit handlers or static destructors and need not write out buffered output, so
  // all open output streams are flushed first.
  std::fflush(nullptr);
  std::_Exit(int(status));
}
