#pragma once
// A debug trace of what each frame asks of the GL: the calls that make a renderer wait
// (finish, read-backs), flush its queue (flush, frame-buffer switches), copy data in
// (texture uploads, buffer data) or redo work (clears, program and texture binds, state
// queries), and the draws, counted between window swaps.
//
// Off unless asked for: CORVANTIS_FRAME_TRACE=1 in the environment installs the counters
// when the first GL context is made, and every window swap then writes one line of counts
// to the standard error stream. When off, nothing is wrapped and nothing costs.
//
// The counters sit in front of libepoxy's entry points, so they see every call the program
// makes through <epoxy/gl.h>; calls that GLU makes through libGL's own dispatch (its mipmap
// builder's uploads) are not counted.

#include <cstdint>

struct FrameTraceCounts {
  std::uint32_t finishes = 0;       // glFinish: waits for the whole queue
  std::uint32_t flushes = 0;        // glFlush
  std::uint32_t readBacks = 0;      // glReadPixels, glGetTexImage: wait for the pixels
  std::uint32_t uploads = 0;        // glTexImage2D, glTexSubImage2D, copies into textures
  std::uint64_t uploadedBytes = 0;  // of glTexImage2D and glTexSubImage2D, at 4 bytes a texel at most
  std::uint32_t mipmaps = 0;        // glGenerateMipmap
  std::uint32_t bufferData = 0;     // glBufferData (a new store: orphaning), glBufferSubData, maps
  std::uint32_t clears = 0;         // glClear
  std::uint32_t framebuffers = 0;   // frame-buffer binds: each switch ends a render pass
  std::uint32_t programs = 0;       // glUseProgram
  std::uint32_t textureBinds = 0;   // glBindTexture
  std::uint32_t queries = 0;        // glGetError, glGetIntegerv/Floatv/Booleanv/Doublev, glIsEnabled
  std::uint32_t draws = 0;          // glDrawArrays, glDrawElements, glBegin, glCallList(s)
  std::uint32_t listsCompiled = 0;  // glNewList
};

// Whether CORVANTIS_FRAME_TRACE=1 asked for the trace.
bool FrameTraceWanted();

// Puts the counters in front of the GL entry points (once; a GL context must be current).
// Done by the first context made when the trace is wanted; tests call it directly.
void InstallFrameTrace();
bool FrameTraceInstalled();

// Counts since the last frame's end (or since installation).
FrameTraceCounts FrameTraceRunning();
// Ends a frame: its counts become the last frame's, written to the standard error stream
// when the trace was wanted, and counting starts again from zero.
void EndTracedFrame();
FrameTraceCounts FrameTraceLastFrame();
