#pragma once
// Media of a movie being recorded, as far as the program appends frames to it: each
// sample's data (copied), duration, description and flags, in order. Writing a movie file
// from them belongs to the recorder.

#include <vector>

#include "platform/MacTypes.h"

using TimeValue = SInt32;

// What the samples' data is: the codec, the frame size and depth.
struct SampleDescription {
  SInt32 descSize = sizeof(SampleDescription);
  OSType dataFormat = 0;  // the codec, e.g. 'raw '
  SInt16 width = 0;
  SInt16 height = 0;
  SInt16 depth = 0;
  SInt32 rowBytes = 0;  // bytes a row of uncompressed ('raw ') data
};
using SampleDescriptionHandle = SampleDescription**;
using ImageDescriptionHandle = SampleDescription**;

struct MediaSample {
  std::vector<UInt8> data;
  TimeValue duration = 0;
  SampleDescription description;
  SInt16 flags = 0;
};

struct MediaType {
  std::vector<MediaSample> samples;
  TimeValue duration = 0;  // the sum of the samples' durations
};
using Media = MediaType**;

constexpr SInt16 mediaSampleNotSync = 1;  // a frame that depends on the ones before

Media NewMedia();
void DisposeMedia(Media media);
// Appends numberOfSamples samples of size bytes each, read from data at offset, each lasting
// duration. paramErr for a missing media, data or description, or data shorter than asked.
// The time of the first new sample goes to sampleTime when given.
OSErr AddMediaSample(Media media, Handle data, long offset, unsigned long size, TimeValue duration,
                     SampleDescriptionHandle description, long numberOfSamples, SInt16 flags,
                     TimeValue* sampleTime);
