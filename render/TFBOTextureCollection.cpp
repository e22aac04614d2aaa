/*
 * Spreads numbered textures over frame buffers of one size and finds them again by number.
 * AddTexture fills the frame buffers in order, and lookups search in the same order, leaving their
 * result in fCurrentFrameBuffer. sMaxColorBuffersPerFBO has to be set before textures are added,
 * since at 0 no frame buffer has room.
 */
#include "render/TFBOTextureCollection.h"

#include "render/TFBOTexture.h"
#include "render/TFrameBufferObject.h"

TFBOTextureCollection::TFBOTextureCollection(SInt32 width, SInt32 height) : fWidth(width), fHeight(height) {}

TFBOTextureCollection::~TFBOTextureCollection() {
  fCurrentFrameBuffer = nullptr;
  fFrameBuffers.clear();
}

bool TFBOTextureCollection::AddTexture(UInt32 number) {
  // With a limit of 8, the ninth texture opens the second frame buffer.
  for (const auto& frameBuffer : fFrameBuffers) {
    if (frameBuffer->GetTextureCount() < TFrameBufferObject::sMaxColorBuffersPerFBO) {
      return frameBuffer->AddTexture(number);
    }
  }
  auto frameBuffer = std::make_unique<TFrameBufferObject>();
  frameBuffer->Init(fWidth, fHeight);
  const bool added = frameBuffer->AddTexture(number);
  fFrameBuffers.push_back(std::move(frameBuffer));
  return added;
}

TFrameBufferObject* TFBOTextureCollection::FindFrameBuffer(UInt32 number) {
  fCurrentFrameBuffer = nullptr;
  for (const auto& frameBuffer : fFrameBuffers) {
    if (frameBuffer->GetNamedTexture(number) != nullptr) {
      fCurrentFrameBuffer = frameBuffer.get();
      break;
    }
  }
  return fCurrentFrameBuffer;
}

UInt32 TFBOTextureCollection::GetTextureID(UInt32 number) {
  TFrameBufferObject* frameBuffer = FindFrameBuffer(number);
  // GetTexture cannot give null here, because a frame buffer that was found holds the number.
  return frameBuffer != nullptr ? frameBuffer->GetTexture(number)->GetTextureID() : 0;
}
