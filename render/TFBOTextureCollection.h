#pragma once
// TFBOTextureCollection: the frame buffers of one size, in the order they were made. A new
// texture goes into the first frame buffer with a free colour attachment, or into a new
// frame buffer when none has one. Owned by TRenderTextureFactory.
//
// Main thread only, with the main GL context current.

#include <memory>
#include <vector>

#include "platform/MacTypes.h"

class TFrameBufferObject;

class TFBOTextureCollection {
 public:
  TFBOTextureCollection(SInt32 width, SInt32 height);
  virtual ~TFBOTextureCollection();
  TFBOTextureCollection(const TFBOTextureCollection&) = delete;
  TFBOTextureCollection& operator=(const TFBOTextureCollection&) = delete;

  // Adds a texture under the number to a frame buffer with room, making one when needed
  // (kept even when the texture could not be added); answers that frame buffer's answer.
  bool AddTexture(UInt32 number);
  // The GL name of the number's texture in the first frame buffer that holds one with a
  // name, which becomes the current frame buffer; 0 (and no current one) when none does.
  UInt32 GetTextureID(UInt32 number);
  // The first frame buffer holding the number with a named texture, made current; or null.
  TFrameBufferObject* FindFrameBuffer(UInt32 number);

  SInt32 GetFrameBufferCount() const { return SInt32(fFrameBuffers.size()); }
  TFrameBufferObject* GetFrameBuffer(SInt32 index) const { return fFrameBuffers[std::size_t(index)].get(); }

  // ---- Fields
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  TFrameBufferObject* fCurrentFrameBuffer = nullptr;  // found by the last lookup
  std::vector<std::unique_ptr<TFrameBufferObject>> fFrameBuffers;
};
