#include "platform/Movies.h"

#include <new>

#include "platform/Handles.h"

Media NewMedia() {
  auto* media = new (std::nothrow) MediaType;
  if (media == nullptr) return nullptr;
  auto** handle = new (std::nothrow) MediaType*(media);
  if (handle == nullptr) delete media;
  return handle;
}

void DisposeMedia(Media media) {
  if (media == nullptr) return;
  delete *media;
  delete media;
}

OSErr AddMediaSample(Media media, Handle data, long offset, unsigned long size, TimeValue duration,
                     SampleDescriptionHandle description, long numberOfSamples, SInt16 flags,
                     TimeValue* sampleTime) {
  if (media == nullptr || *media == nullptr || data == nullptr || *data == nullptr || description == nullptr ||
      *description == nullptr || offset < 0 || numberOfSamples < 1) {
    return paramErr;
  }
  const unsigned long available = static_cast<unsigned long>(GetHandleSize(data));
  if (static_cast<unsigned long>(offset) > available ||
      size * static_cast<unsigned long>(numberOfSamples) > available - static_cast<unsigned long>(offset)) {
    return paramErr;
  }
  if (sampleTime != nullptr) *sampleTime = (*media)->duration;
  const auto* bytes = reinterpret_cast<const UInt8*>(*data) + offset;
  for (long i = 0; i < numberOfSamples; ++i) {
    MediaSample sample;
    sample.data.assign(bytes + i * size, bytes + (i + 1) * size);
    sample.duration = duration;
    sample.description = **description;
    sample.flags = flags;
    (*media)->samples.push_back(std::move(sample));
    (*media)->duration += duration;
  }
  return noErr;
}
