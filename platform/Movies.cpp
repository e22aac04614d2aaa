#include "platform/Movies.h"

#include <algorithm>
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

OSErr AddMediaSampleWithDescription(Media media, std::span<const UInt8> data, TimeValue duration,
                                    std::span<const UInt8> description, SInt16 flags) {
  constexpr std::size_t kDescriptionHeader = 16;
  if (media == nullptr || *media == nullptr || description.size() < kDescriptionHeader || duration < 0) {
    return paramErr;
  }
  MediaSample sample;
  sample.data.assign(data.begin(), data.end());
  sample.duration = duration;
  sample.descriptionBytes.assign(description.begin(), description.end());
  // The description's size is its length (a description made as zeros leaves it to us).
  const UInt32 size = UInt32(description.size());
  for (int i = 0; i < 4; ++i) sample.descriptionBytes[i] = UInt8(size >> (24 - 8 * i));
  sample.flags = flags;
  (*media)->samples.push_back(std::move(sample));
  (*media)->duration += duration;
  return noErr;
}

// ---- Movies and tracks

TrackType::~TrackType() { DisposeMedia(media); }

Movie NewMovie() { return new (std::nothrow) MovieType; }

void DisposeMovie(Movie movie) { delete movie; }

void SetMovieTimeScale(Movie movie, TimeScale scale) {
  if (movie != nullptr && scale > 0) movie->timeScale = scale;
}

namespace {

// The track's length in movie time (rounded up, so that no part of the media is cut off).
TimeValue TrackMovieDuration(const TrackType& track, TimeScale movieScale) {
  if (!track.inserted || track.media == nullptr || (*track.media)->timeScale <= 0) return 0;
  const SInt64 scaled = (SInt64(track.mediaDuration) * movieScale + (*track.media)->timeScale - 1) /
                        (*track.media)->timeScale;
  return TimeValue(track.trackStart + scaled);
}

}  // namespace

TimeValue GetMovieDuration(Movie movie) {
  if (movie == nullptr) return 0;
  TimeValue duration = 0;
  for (const auto& track : movie->tracks) duration = std::max(duration, TrackMovieDuration(*track, movie->timeScale));
  return duration;
}

Track NewMovieTrack(Movie movie, Fixed width, Fixed height, SInt16 volume) {
  if (movie == nullptr) return nullptr;
  auto track = std::unique_ptr<TrackType>(new (std::nothrow) TrackType);
  if (track == nullptr) return nullptr;
  track->trackID = SInt32(movie->tracks.size() + 1);
  track->width = width;
  track->height = height;
  track->volume = volume;
  movie->tracks.push_back(std::move(track));
  return movie->tracks.back().get();
}

Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale) {
  if (track == nullptr || track->media != nullptr || scale <= 0) return nullptr;
  track->media = NewMedia();
  if (track->media == nullptr) return nullptr;
  (*track->media)->handlerType = mediaType;
  (*track->media)->timeScale = scale;
  return track->media;
}

OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration,
                           Fixed rate) {
  if (track == nullptr || track->media == nullptr || rate != kFixed1 || trackStart < 0 || mediaTime < 0 ||
      mediaDuration < 0 || SInt64(mediaTime) + mediaDuration > (*track->media)->duration) {
    return paramErr;
  }
  track->inserted = true;
  track->trackStart = trackStart;
  track->mediaTime = mediaTime;
  track->mediaDuration = mediaDuration;
  track->rate = rate;
  return noErr;
}

void SetTrackEnabled(Track track, bool enabled) {
  if (track != nullptr) track->enabled = enabled;
}

OSErr AddTrackReference(Track track, Track referenced, OSType refType, long* index) {
  if (index != nullptr) *index = 0;
  if (track == nullptr || referenced == nullptr || track == referenced) return paramErr;
  TrackReference* reference = nullptr;
  for (auto& r : track->references) {
    if (r.type == refType) reference = &r;
  }
  if (reference == nullptr) {
    track->references.push_back({refType, {}});
    reference = &track->references.back();
  }
  reference->trackIDs.push_back(referenced->trackID);
  if (index != nullptr) *index = long(reference->trackIDs.size());
  return noErr;
}

OSErr AddUserData(Movie movie, OSType type, std::span<const UInt8> data) {
  if (movie == nullptr) return paramErr;
  movie->userData.push_back({type, std::vector<UInt8>(data.begin(), data.end())});
  return noErr;
}

Track GetMovieIndTrackType(Movie movie, OSType mediaType) {
  if (movie == nullptr) return nullptr;
  for (const auto& track : movie->tracks) {
    if (track->media != nullptr && (*track->media)->handlerType == mediaType) return track.get();
  }
  return nullptr;
}
