#pragma once
// Movies as the program makes and writes them: a movie of tracks, each track with one media
// of samples (each sample's data copied, its duration, description and flags, in order),
// references between tracks, the movie's user data, and the flatten of the whole movie into
// one QuickTime file (the movie atom first, then the samples' data). A movie file written
// this way can be read back: its tracks and samples, the data read from the file.
//
// Times are in the time scale of their owner: a movie's in units a second of the movie's
// scale, a media's in its own.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

using TimeValue = SInt32;
using TimeScale = SInt32;
using Fixed = SInt32;  // 16.16

constexpr Fixed kFixed1 = 0x10000;
constexpr SInt16 kFullVolume = 0x100;  // 8.8
constexpr SInt16 kNoVolume = 0;

// What the samples' data is: the codec, the frame size and depth.
struct SampleDescription {
  SInt32 descSize = sizeof(SampleDescription);
  OSType dataFormat = 0;  // the codec, e.g. 'raw ' or 'jpeg'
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
  // The sample description as it goes into the file (its size, format, six reserved bytes,
  // data reference index and what the format adds), when the media is not video; empty for
  // video, whose description is made from `description`.
  std::vector<UInt8> descriptionBytes;
  SInt16 flags = 0;
};

struct MediaType {
  OSType handlerType = FourCC("vide");
  TimeScale timeScale = 600;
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
// Appends one sample whose description is the bytes given (a whole sample description:
// size, format, reserved bytes, data reference index and what the format adds; the size
// becomes the description's length). paramErr for
// a missing media or a description shorter than its 16-byte header.
OSErr AddMediaSampleWithDescription(Media media, std::span<const UInt8> data, TimeValue duration,
                                    std::span<const UInt8> description, SInt16 flags);

// ---- Movies and tracks

struct TrackType;
using Track = TrackType*;
struct MovieType;
using Movie = MovieType*;

// A track reference: the type and the tracks referred to (their indices in the movie, from 1).
struct TrackReference {
  OSType type = 0;
  std::vector<SInt32> trackIDs;
};

struct TrackType {
  SInt32 trackID = 0;
  Fixed width = 0, height = 0;
  SInt16 volume = 0;
  bool enabled = true;
  Media media = nullptr;  // owned; null until NewTrackMedia
  // The media's part the track plays (media times) and where (movie time), when inserted.
  bool inserted = false;
  TimeValue trackStart = 0, mediaTime = 0, mediaDuration = 0;
  Fixed rate = kFixed1;
  std::vector<TrackReference> references;
  ~TrackType();
};

struct UserDataItem {
  OSType type = 0;
  std::vector<UInt8> data;
};

struct MovieType {
  TimeScale timeScale = 600;
  std::vector<std::unique_ptr<TrackType>> tracks;
  std::vector<UserDataItem> userData;
};

Movie NewMovie();
void DisposeMovie(Movie movie);
void SetMovieTimeScale(Movie movie, TimeScale scale);
// The time the movie's tracks reach, in the movie's time scale.
TimeValue GetMovieDuration(Movie movie);
// A new track of the size (16.16 pixels) and volume (8.8); null without a movie.
Track NewMovieTrack(Movie movie, Fixed width, Fixed height, SInt16 volume);
// The track's media, of the handler type ('vide', 'qtvr', 'pano', 'obje') and time scale;
// null without a track, or when the track has one already.
Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale);
// Plays mediaDuration of the media from mediaTime at trackStart (movie time) at the rate
// (16.16; only 1.0 is supported). paramErr without a track or media or for another rate or
// a part the media does not hold.
OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration,
                           Fixed rate);
void SetTrackEnabled(Track track, bool enabled);
// track refers to referenced with the type; the reference's index (from 1, among that type's
// references of track) goes to index. paramErr when either track is missing or both are
// one track.
OSErr AddTrackReference(Track track, Track referenced, OSType refType, long* index);
// Adds an item of the type to the movie's user data.
OSErr AddUserData(Movie movie, OSType type, std::span<const UInt8> data);
// The movie's first track of the media type; null when there is none.
Track GetMovieIndTrackType(Movie movie, OSType mediaType);

// ---- Movie files

// Writes the movie as a QuickTime file at path (UTF-8): 'ftyp', then 'moov' with every
// track's sample table, then 'mdat' with the samples' data. The file is written beside path
// and put in its place only when complete; a file already at path stays as it was when the
// writing fails. paramErr for a movie without tracks or with an empty media; the file
// system's status (dskFulErr, wrPermErr, ioErr, ...) when writing fails.
OSErr FlattenMovieToFile(Movie movie, const std::string& path);

// Reads the movie file at path: its time scale, its tracks (size, volume, enabled, media of
// its type and time scale, references) and every track's samples with their data, and its
// user data. Atoms whose sizes leave their parent, nesting deeper than a file of ours goes,
// and tables that claim more entries than they hold are refused (the file is not a movie).
// fnfErr when there is no file, paramErr when it is not a movie of this kind.
OSErr NewMovieFromFile(const std::string& path, Movie* movie);
