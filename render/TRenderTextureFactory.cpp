/*
 * Keeps one collection of textures for each width and height and finds a frame buffer in it by the
 * texture's number. BeginCapture makes what is missing and remembers the collection, EndCapture
 * ends the capture through it, and GetTextureObject looks up without making anything.
 */
#include "render/TRenderTextureFactory.h"

#include "render/TFBOTexture.h"
#include "render/TFBOTextureCollection.h"
#include "render/TFrameBufferObject.h"

TRenderTextureFactory::TRenderTextureFactory() { TFrameBufferObject::DoesHardwareSupportFrameBufferObjects(); }

TRenderTextureFactory::~TRenderTextureFactory() {
  // This pointer does not own its collection, which the next line destroys.
  fCurrentCollection = nullptr;
  fCollections.clear();
  if (fInstance == this) fInstance = nullptr;
}

TRenderTextureFactory* TRenderTextureFactory::Get() {
  if (fInstance == nullptr) fInstance = new TRenderTextureFactory;
  return fInstance;
}

TFBOTextureCollection* TRenderTextureFactory::GetCollection(SInt32 width, SInt32 height) const {
  const auto byWidth = fCollections.find(width);
  if (byWidth == fCollections.end()) return nullptr;
  const auto byHeight = byWidth->second.find(height);
  return byHeight != byWidth->second.end() ? byHeight->second.get() : nullptr;
}

bool TRenderTextureFactory::AddTexture(UInt32 number, SInt32 width, SInt32 height) {
  if (TFBOTextureCollection* collection = GetCollection(width, height)) return collection->AddTexture(number);
  auto collection = std::make_unique<TFBOTextureCollection>(width, height);
  const bool added = collection->AddTexture(number);
  // Stored even when the texture could not be added, so the next try for this size reuses the
  // collection.
  fCollections[width][height] = std::move(collection);
  return added;
}

bool TRenderTextureFactory::BeginCapture(UInt32 number, SInt32 width, SInt32 height) {
  fCurrentCollection = GetCollection(width, height);
  // An ID of 0 counts as no texture yet; a repeated capture of the same number and size skips the
  // making.
  if (fCurrentCollection == nullptr || fCurrentCollection->GetTextureID(number) == 0) {
    // If adding to an existing collection fails, that collection stays current and the frame
    // buffer lookup below decides the answer.
    if (AddTexture(number, width, height)) fCurrentCollection = GetCollection(width, height);
  }
  if (fCurrentCollection == nullptr) return false;
  TFrameBufferObject* frameBuffer = fCurrentCollection->FindFrameBuffer(number);
  return frameBuffer != nullptr && frameBuffer->BeginCapture(number);
}

void TRenderTextureFactory::EndCapture() {
  // Only the last BeginCapture's collection is remembered, so a capture has to end before one of
  // another size begins.
  if (fCurrentCollection == nullptr || fCurrentCollection->fCurrentFrameBuffer == nullptr) return;
  fCurrentCollection->fCurrentFrameBuffer->EndCapture();
}

TFBOTexture* TRenderTextureFactory::GetTextureObject(UInt32 number, SInt32 width, SInt32 height) {
  TFBOTextureCollection* collection = GetCollection(width, height);
  if (collection == nullptr) return nullptr;
  TFrameBufferObject* frameBuffer = collection->FindFrameBuffer(number);
  return frameBuffer != nullptr ? frameBuffer->GetTexture(number) : nullptr;
}
