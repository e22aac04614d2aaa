/*
 * Counts the GL calls made through libepoxy's function pointers by replacing those pointers with
 * functions that add to a counter and then call the real entry point. Installation looks up each
 * real address through SDL, keeps it, and only then redirects the pointer. The wrappers add to one
 * running set of counts. The end of a frame moves that set into the last frame's and may print it.
 * The state is plain file-level data without locks, so GL calls and frame ends belong on one
 * thread.
 */
#include "platform/FrameTrace.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

bool sInstalled = false;
FrameTraceCounts sRunning;
FrameTraceCounts sLast;
// Raised before the line is printed, so the first traced frame is number 1.
std::uint64_t sFrames = 0;

// Which counter a wrapped entry point adds to.
enum class Counter {
  // Each value needs its own case in Count: the switch has no default, so a value without one
  // would add to nothing.
  kFinish, kFlush, kReadBack, kUpload, kMipmap, kBufferData, kClear, kFramebuffer, kProgram,
  kTextureBind, kQuery, kDraw, kListCompiled
};

void Count(Counter what) {
  switch (what) {
    case Counter::kFinish: ++sRunning.finishes; break;
    case Counter::kFlush: ++sRunning.flushes; break;
    case Counter::kReadBack: ++sRunning.readBacks; break;
    case Counter::kUpload: ++sRunning.uploads; break;
    case Counter::kMipmap: ++sRunning.mipmaps; break;
    case Counter::kBufferData: ++sRunning.bufferData; break;
    case Counter::kClear: ++sRunning.clears; break;
    case Counter::kFramebuffer: ++sRunning.framebuffers; break;
    case Counter::kProgram: ++sRunning.programs; break;
    case Counter::kTextureBind: ++sRunning.textureBinds; break;
    case Counter::kQuery: ++sRunning.queries; break;
    case Counter::kDraw: ++sRunning.draws; break;
    case Counter::kListCompiled: ++sRunning.listsCompiled; break;
  }
}

// The real entry point behind each of libepoxy's pointers once the counter stands in front.
template <auto Slot>
std::remove_reference_t<decltype(*Slot)> tReal = nullptr;

// Slot is the address of a libepoxy pointer variable, so every entry point gets its own instance
// and its own tReal. A plain GL function pointer can carry no extra data, which is why the slot
// and the counter are template arguments.
template <auto Slot, Counter kWhat, typename R, typename... A>
R Counted(A... args) {
  Count(kWhat);
  return tReal<Slot>(args...);
}

// Puts the counter in front of one entry point; an entry point the implementation lacks
// keeps libepoxy's own pointer.
template <auto Slot, Counter kWhat, typename R, typename... A>
void Wrap(R (*)(A...), const char* name) {
  // The address comes from SDL, not from the current pointer: libepoxy's pointer may still lead to
  // its resolver, which overwrites the pointer on first use and would drop the counter.
  void* real = SDL_GL_GetProcAddress(name);
  if (real == nullptr) return;
  // Stored before the pointer is redirected, because Counted calls through it without a null
  // check.
  tReal<Slot> = reinterpret_cast<R (*)(A...)>(real);
  *Slot = &Counted<Slot, kWhat, R, A...>;
}

// Texture uploads also count their bytes (4 a texel, the most the program uploads).
PFNGLTEXIMAGE2DPROC sRealTexImage2D = nullptr;
PFNGLTEXSUBIMAGE2DPROC sRealTexSubImage2D = nullptr;

void CountedTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
  Count(Counter::kUpload);
  // Null pixels only set aside storage, as when a frame buffer's texture is allocated, so the call
  // counts but adds no bytes. A 256 x 128 image with data adds 131072. Widening first keeps 32768
  // x 32768 x 4 from overflowing 32 bits.
  if (pixels != nullptr && width > 0 && height > 0) sRunning.uploadedBytes += std::uint64_t(width) * height * 4;
  sRealTexImage2D(target, level, internal, width, height, border, format, type, pixels);
}

void CountedTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels) {
  Count(Counter::kUpload);
  // The size ignores format and type: a 64 x 64 one-byte image adds 16384, not 4096.
  if (width > 0 && height > 0) sRunning.uploadedBytes += std::uint64_t(width) * height * 4;
  sRealTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}

}  // namespace

bool FrameTraceWanted() {
  // The environment is read once, at the first call; later changes have no effect. Only the exact
  // value "1" turns the trace on.
  static const bool wanted = [] {
    const char* value = std::getenv("CORVANTIS_FRAME_TRACE");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return wanted;
}

bool FrameTraceInstalled() { return sInstalled; }

void InstallFrameTrace() {
  // A second installation would also zero the running counts in the middle of a frame.
  if (sInstalled) return;
  sInstalled = true;
  // The template argument names the pointer to replace; the first function argument only lets the
  // compiler deduce the signature.
  Wrap<&epoxy_glFinish, Counter::kFinish>(epoxy_glFinish, "glFinish");
  Wrap<&epoxy_glFlush, Counter::kFlush>(epoxy_glFlush, "glFlush");
  Wrap<&epoxy_glReadPixels, Counter::kReadBack>(epoxy_glReadPixels, "glReadPixels");
  Wrap<&epoxy_glGetTexImage, Counter::kReadBack>(epoxy_glGetTexImage, "glGetTexImage");
  if (void* real = SDL_GL_GetProcAddress("glTexImage2D")) {
    sRealTexImage2D = reinterpret_cast<PFNGLTEXIMAGE2DPROC>(real);
    epoxy_glTexImage2D = &CountedTexImage2D;
  }
  if (void* real = SDL_GL_GetProcAddress("glTexSubImage2D")) {
    sRealTexSubImage2D = reinterpret_cast<PFNGLTEXSUBIMAGE2DPROC>(real);
    epoxy_glTexSubImage2D = &CountedTexSubImage2D;
  }
  // Copies from the frame buffer count as uploads but add no bytes.
  Wrap<&epoxy_glCopyTexImage2D, Counter::kUpload>(epoxy_glCopyTexImage2D, "glCopyTexImage2D");
  Wrap<&epoxy_glCopyTexSubImage2D, Counter::kUpload>(epoxy_glCopyTexSubImage2D, "glCopyTexSubImage2D");
  Wrap<&epoxy_glGenerateMipmap, Counter::kMipmap>(epoxy_glGenerateMipmap, "glGenerateMipmap");
  // The EXT and ARB names are separate pointers in libepoxy, so each is wrapped beside its core
  // name.
  Wrap<&epoxy_glGenerateMipmapEXT, Counter::kMipmap>(epoxy_glGenerateMipmapEXT, "glGenerateMipmapEXT");
  Wrap<&epoxy_glBufferData, Counter::kBufferData>(epoxy_glBufferData, "glBufferData");
  Wrap<&epoxy_glBufferDataARB, Counter::kBufferData>(epoxy_glBufferDataARB, "glBufferDataARB");
  Wrap<&epoxy_glBufferSubData, Counter::kBufferData>(epoxy_glBufferSubData, "glBufferSubData");
  Wrap<&epoxy_glMapBuffer, Counter::kBufferData>(epoxy_glMapBuffer, "glMapBuffer");
  Wrap<&epoxy_glClear, Counter::kClear>(epoxy_glClear, "glClear");
  Wrap<&epoxy_glBindFramebuffer, Counter::kFramebuffer>(epoxy_glBindFramebuffer, "glBindFramebuffer");
  Wrap<&epoxy_glBindFramebufferEXT, Counter::kFramebuffer>(epoxy_glBindFramebufferEXT, "glBindFramebufferEXT");
  Wrap<&epoxy_glUseProgram, Counter::kProgram>(epoxy_glUseProgram, "glUseProgram");
  Wrap<&epoxy_glUseProgramObjectARB, Counter::kProgram>(epoxy_glUseProgramObjectARB, "glUseProgramObjectARB");
  Wrap<&epoxy_glBindTexture, Counter::kTextureBind>(epoxy_glBindTexture, "glBindTexture");
  Wrap<&epoxy_glGetError, Counter::kQuery>(epoxy_glGetError, "glGetError");
  Wrap<&epoxy_glGetIntegerv, Counter::kQuery>(epoxy_glGetIntegerv, "glGetIntegerv");
  Wrap<&epoxy_glGetFloatv, Counter::kQuery>(epoxy_glGetFloatv, "glGetFloatv");
  Wrap<&epoxy_glGetDoublev, Counter::kQuery>(epoxy_glGetDoublev, "glGetDoublev");
  Wrap<&epoxy_glGetBooleanv, Counter::kQuery>(epoxy_glGetBooleanv, "glGetBooleanv");
  Wrap<&epoxy_glIsEnabled, Counter::kQuery>(epoxy_glIsEnabled, "glIsEnabled");
  Wrap<&epoxy_glDrawArrays, Counter::kDraw>(epoxy_glDrawArrays, "glDrawArrays");
  Wrap<&epoxy_glDrawElements, Counter::kDraw>(epoxy_glDrawElements, "glDrawElements");
  Wrap<&epoxy_glDrawRangeElements, Counter::kDraw>(epoxy_glDrawRangeElements, "glDrawRangeElements");
  // One glBegin is one draw however many vertices follow, and a glCallList is one draw whatever
  // the list holds.
  Wrap<&epoxy_glBegin, Counter::kDraw>(epoxy_glBegin, "glBegin");
  Wrap<&epoxy_glCallList, Counter::kDraw>(epoxy_glCallList, "glCallList");
  Wrap<&epoxy_glCallLists, Counter::kDraw>(epoxy_glCallLists, "glCallLists");
  Wrap<&epoxy_glNewList, Counter::kListCompiled>(epoxy_glNewList, "glNewList");
  sRunning = {};
}

FrameTraceCounts FrameTraceRunning() { return sRunning; }

FrameTraceCounts FrameTraceLastFrame() { return sLast; }

void EndTracedFrame() {
  // GLContext calls this after every window swap, traced or not. A pane's frame that has not yet
  // been composed does not end a traced frame, so its calls count towards the next swap.
  if (!sInstalled) return;
  sLast = sRunning;
  sRunning = {};
  ++sFrames;
  // Counters installed directly, without the environment variable, still roll over each frame but
  // print nothing.
  if (!FrameTraceWanted()) return;
  const FrameTraceCounts& c = sLast;
  std::fprintf(stderr,
               "corvantis: frame %" PRIu64 ": finish %u flush %u read-back %u upload %u (%" PRIu64
               " bytes) mipmap %u buffer %u clear %u framebuffer %u program %u texture %u query %u draw %u "
               "list %u\n",
               sFrames, c.finishes, c.flushes, c.readBacks, c.uploads, c.uploadedBytes, c.mipmaps, c.bufferData,
               c.clears, c.framebuffers, c.programs, c.textureBinds, c.queries, c.draws, c.listsCompiled);
}
