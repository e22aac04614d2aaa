#pragma once
// TFrameBufferObject: one GL frame buffer (GL_EXT_framebuffer_object) with a 24-bit depth
// render buffer and up to the renderer's number of colour attachments, each an empty
// TFBOTexture of the frame buffer's size known by a number of the user's choosing. Drawing
// between BeginCapture and EndCapture goes into one of the textures, with the viewport, the
// draw buffer and both matrices put back as they were afterwards.
//
// Frame buffers are grouped by size in TFBOTextureCollection and reached through
// TRenderTextureFactory.
//
// The drawing panes of this program draw into frame buffers of their own (GLContext), so
// "the window's frame buffer" that a capture returns to is the current context's own one,
// not frame buffer 0.
//
// Main thread only, with the main GL context current. Nothing here throws: a frame buffer
// that cannot be made or is found incomplete makes BeginCapture answer false.

#include <map>
#include <memory>

#include "platform/MacTypes.h"

class TFBOTexture;

// One attached texture.
struct TFBOTextureEntry {
  UInt32 fAttachmentIndex = 0;  // colour attachment, counted from 0 in the order added
  std::unique_ptr<TFBOTexture> fTexture;
};

class TFrameBufferObject {
 public:
  TFrameBufferObject();
  // Deletes the frame buffer, the depth buffer and every texture.
  virtual ~TFrameBufferObject();
  TFrameBufferObject(const TFrameBufferObject&) = delete;
  TFrameBufferObject& operator=(const TFrameBufferObject&) = delete;

  // Whether the current context offers GL_EXT_framebuffer_object; asked once, when the
  // number of colour attachments is read too.
  static bool DoesHardwareSupportFrameBufferObjects();

  // Makes the frame buffer and its depth buffer of width x height pixels, once.
  void Init(SInt32 width, SInt32 height);
  // Attaches a new texture under the number; false when the frame buffer has no room, holds
  // the number already, has no GL name or is incomplete with it.
  bool AddTexture(UInt32 number);
  // Routes all drawing into the texture of the number; false when that cannot be done.
  bool BeginCapture(UInt32 number);
  // Ends a capture, restoring what BeginCapture saved; nothing when not capturing.
  void EndCapture();

  bool HoldsTexture(UInt32 number) const { return fTextureEntries.count(number) != 0; }
  // The texture of the number, or null.
  TFBOTexture* GetTexture(UInt32 number) const;
  // The texture of the number when it has a GL name (asking for it stamps its last use).
  TFBOTexture* GetNamedTexture(UInt32 number) const;
  SInt32 GetTextureCount() const { return SInt32(fTextureEntries.size()); }
  bool IsComplete() const { return fComplete; }
  bool IsCapturing() const { return fCapturing; }

  // ---- Fields
  UInt32 fFrameBuffer = 0;  // GL frame-buffer name; 0 before Init
  UInt32 fDepthBuffer = 0;  // GL render-buffer name of the depth buffer
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  bool fComplete = false;
  bool fCapturing = false;
  SInt32 fSavedDrawBuffer = 0;
  SInt32 fSavedViewport[4] = {0, 0, 0, 0};
  std::map<UInt32, TFBOTextureEntry> fTextureEntries;

  static bool sFrameBufferObjectsSupportQueried;
  static bool sFrameBufferObjectsSupported;
  static SInt32 sMaxColorBuffersPerFBO;  // GL_MAX_COLOR_ATTACHMENTS_EXT

 private:
  bool CheckComplete();
  // Binds the frame buffer that the current context draws into when no capture runs.
  static void BindContextFrameBuffer();
};
