/*
 * Turns a linear movie into an object movie in two passes: the three tracks are assembled and
 * flattened to a temporary file, which is then reopened and flattened to the destination. The
 * video track is imported first because its size, duration and time scale shape the other two.
 * Track references then tie VR track to object track to video. Steps pass an OSErr along and stop
 * at the first failure, while small owner structs release movies and atom containers on the way
 * out. The row tilts are shared state, to be set before an export begins.
 */
#include "presentation/QuickTimeVRObject.h"

#include <algorithm>
#include <cstdio>

#include "presentation/QuickTimeVRPanorama.h"
#include "presentation/TQTVRAtomBytes.h"

namespace {

// Tilts used by the next object track that is made; VRObject_SetRowTilts keeps the first at or
// above the last.
double sFirstRowTilt = 80.0, sLastRowTilt = -80.0;  // degrees

const std::vector<UInt8> kObjectSampleDescription(16, 0);

// Disposes its movie when the scope ends, so the early returns below need no cleanup of their own.
struct MovieOwner {
  Movie movie = nullptr;
  ~MovieOwner() { DisposeMovie(movie); }
};

struct ContainerPair {
  QTAtomContainer world = nullptr, node = nullptr;
  ~ContainerPair() {
    QTDisposeAtomContainer(world);
    QTDisposeAtomContainer(node);
  }
};

// Inserts an atom that carries data; index 0 places it after its existing siblings.
OSErr Leaf(QTAtomContainer c, QTAtom parent, QTAtomType type, QTAtomID id, const TQTVRAtomBytes& data) {
  return QTInsertChild(c, parent, type, id, 0, data.Size(), data.Data(), nullptr);
}

}  // namespace

void VRObject_SetRowTilts(double firstRowTilt, double lastRowTilt) {
  sFirstRowTilt = std::clamp(firstRowTilt, -90.0, 90.0);
  // The last tilt is limited by the first after both are clamped: 20 and 50 give 20 and 20, and
  // 100 and -100 give 90 and -90.
  sLastRowTilt = std::min(std::clamp(lastRowTilt, -90.0, 90.0), sFirstRowTilt);
}

double VRObject_GetFirstRowTilt() { return sFirstRowTilt; }
double VRObject_GetLastRowTilt() { return sLastRowTilt; }

// Finds the view number from the time, then splits it into column and row. With 12 columns, 3
// rows, 60 units a frame, a loop of 1, pans 0 to 360 and tilts 80 to -80, time 840 is view 14:
// column 2, row 1, so pan 60 and tilt 0. Either output may be null. The time should lie within the
// grid, because the row number is not wrapped.
OSErr VRObject_GetPanAndTiltFromTime(long time, long timePerFrame, short columns, short rows, short loopSize,
                                     float minPan, float maxPan, float firstRowTilt, float lastRowTilt, float* pan,
                                     float* tilt) {
  if (timePerFrame < 1 || loopSize < 1 || columns < 1 || rows < 1) {  // nothing to divide by
    if (pan != nullptr) *pan = minPan;
    if (tilt != nullptr) *tilt = firstRowTilt;
    return noErr;
  }
  // Both divisions round down, so the frames of one loop share a view: with a loop of 2, frames 0
  // and 1 are view 0.
  const long frame = time / timePerFrame / loopSize;
  if (pan != nullptr) {
    if (columns == 1) {
      *pan = minPan;
    } else {
      // A full circle is divided by the number of columns, since its end is the same direction as
      // its start: 4 columns give 0, 90, 180 and 270. A partial range is divided by one less, so
      // that the last column reaches maxPan: 0 to 180 gives 0, 60, 120 and 180. The single column
      // handled above would make that divisor zero.
      const long column = frame % columns;
      *pan = maxPan - minPan == 360 ? minPan + float(column) * 360 / columns
                                    : minPan + float(column) * (maxPan - minPan) / float(columns - 1);
    }
  }
  if (tilt != nullptr) {
    // One row has no step between rows, and rows - 1 would be zero.
    if (rows == 1) {
      *tilt = firstRowTilt;
    } else {
      const long row = frame / columns;
      *tilt = firstRowTilt - float(row) * (firstRowTilt - lastRowTilt) / float(rows - 1);
    }
  }
  return noErr;
}

// Fills two containers that the caller must dispose, whatever the status. The world describes the
// scene and lists its node; the node information holds that node's own header. Both carry the same
// node type and the node ID 1, and these must stay in agreement.
OSErr VRObject_CreateVRWorld(QTAtomContainer* world, QTAtomContainer* nodeInfo, OSType nodeType) {
  if (world == nullptr || nodeInfo == nullptr) return paramErr;
  *world = nullptr;
  *nodeInfo = nullptr;
  OSErr status = QTNewAtomContainer(world);
  if (status == noErr) status = QTNewAtomContainer(nodeInfo);
  if (status != noErr) return status;
  TQTVRAtomBytes header;
  header.Version().U32(0).U32(1).U32(0).U32(0).U32(0);
  status = Leaf(*world, kParentAtomIsContainer, FourCC("vrsc"), 1, header);
  QTAtom imaging = 0;
  if (status == noErr) status = QTInsertChild(*world, kParentAtomIsContainer, FourCC("imgp"), 1, 0, 0, nullptr, &imaging);
  // One imaging atom for motion and one for a view at rest, with the higher quality value at rest.
  // Atom ID 0 lets the container choose a free ID, so the two siblings do not clash.
  for (int i = 0; i < 2 && status == noErr; ++i) {
    const bool motion = i == 0;
    TQTVRAtomBytes impn;
    impn.Version().U32(motion ? 2 : 1).U32(7).U32(2).U32(motion ? 0x100 : 0x300).U32(motion ? 1 : 0);
    for (int p = 0; p < 8; ++p) impn.U32(0);
    status = QTInsertChild(*world, imaging, FourCC("impn"), 0, 0, impn.Size(), impn.Data(), nullptr);
  }
  // The node's location hangs three levels down: vrnp, then vrni whose atom ID is the node ID,
  // then nloc.
  QTAtom nodeParent = 0, nodeID = 0;
  if (status == noErr) status = QTInsertChild(*world, kParentAtomIsContainer, FourCC("vrnp"), 1, 0, 0, nullptr, &nodeParent);
  if (status == noErr) status = QTInsertChild(*world, nodeParent, FourCC("vrni"), 1, 0, 0, nullptr, &nodeID);
  if (status == noErr) {
    TQTVRAtomBytes location;
    location.Version().U32(nodeType).U32(0).U32(0).U32(0).U32(0);
    status = Leaf(*world, nodeID, FourCC("nloc"), 1, location);
  }
  if (status == noErr) {
    TQTVRAtomBytes node;
    node.Version().U32(nodeType).U32(1).U32(0).U32(0).U32(0).U32(0);
    status = Leaf(*nodeInfo, kParentAtomIsContainer, FourCC("ndhd"), 1, node);
  }
  return status;
}

OSErr VRObject_ImportVideoTrack(Movie source, Movie destination, Track* out) {
  // Cleared before the checks, so a failed call does not leave the caller with an old track
  // pointer.
  if (out != nullptr) *out = nullptr;
  if (source == nullptr || destination == nullptr || out == nullptr) return paramErr;
  Track sourceTrack = GetMovieIndTrackType(source, FourCC("vide"));
  if (sourceTrack == nullptr) return paramErr;
  const MediaType& sourceMedia = **sourceTrack->media;
  Track track = NewMovieTrack(destination, sourceTrack->width, sourceTrack->height, sourceTrack->volume);
  if (track == nullptr) return memFullErr;
  // The new media takes the source's time scale, which is what lets the sample durations and the
  // total be carried over without conversion.
  Media media = NewTrackMedia(track, sourceMedia.handlerType, sourceMedia.timeScale);
  if (media == nullptr) return memFullErr;
  (*media)->samples = sourceMedia.samples;
  (*media)->duration = sourceMedia.duration;
  const OSErr status = InsertMediaIntoTrack(track, 0, 0, sourceMedia.duration, kFixed1);
  if (status != noErr) return status;
  SetTrackEnabled(track, true);
  *out = track;
  return noErr;
}

// Describes the grid in a single media sample that lasts as long as the video. It reads the source
// movie's video track, and objectMedia must have that track's time scale, since the duration is
// passed on unconverted.
OSErr VRObject_CreateObjectTrack(Movie source, Track objectTrack, Media objectMedia, long columns, long rows) {
  if (source == nullptr || objectTrack == nullptr || objectMedia == nullptr || columns < 1 || rows < 1) return paramErr;
  Track video = GetMovieIndTrackType(source, FourCC("vide"));
  if (video == nullptr || (*video->media)->samples.empty()) return paramErr;
  const MediaType& videoMedia = **video->media;
  // The first sample's length, in the source movie's time.
  const UInt32 viewDuration =
      UInt32(SInt64(videoMedia.samples.front().duration) * source->timeScale / videoMedia.timeScale);

  float defaultPan = 0, defaultTilt = 0;
  const float firstRowTilt = float(sFirstRowTilt), lastRowTilt = float(sLastRowTilt);
  // The opening view is that of time 0: pan 0 and the first row's tilt. The frame length of 60 has
  // no effect at that time.
  VRObject_GetPanAndTiltFromTime(0, 60, short(columns), short(rows), 1, 0, 360, firstRowTilt, lastRowTilt, &defaultPan,
                                 &defaultTilt);
  // The atom is read by position, so the order and width of these fields must not change. The pan
  // limits 0 and 360 repeat the range given to the call above.
  TQTVRAtomBytes obji;
  obji.Version()
      .U16(1)  // movie type: standard object
      .U16(1)  // view states
      .U16(1)  // default view state
      .U16(1)  // mouse-down view state
      .U32(viewDuration)
      .U32(UInt32(columns))
      .U32(UInt32(rows))
      .Float(180.0f)  // mouse motion scale
      .Float(0)
      .Float(360)
      .Float(defaultPan)
      .Float(firstRowTilt)
      .Float(lastRowTilt)
      .Float(defaultTilt)
      .Float(8.0f)
      .Float(180.0f)
      .Float(180.0f)
      .Float(0)
      .Float(0)
      .Float(1.0f)  // view rate
      .Float(1.0f)  // frame rate
      .U32(0)
      .U32(0x45);
  QTAtomContainer sample = nullptr;
  OSErr status = QTNewAtomContainer(&sample);
  if (status == noErr) status = Leaf(sample, kParentAtomIsContainer, FourCC("obji"), 1, obji);
  if (status == noErr) {
    status = AddMediaSampleWithDescription(objectMedia, QTAtomContainerBytes(sample), videoMedia.duration,
                                           kObjectSampleDescription, 0);
  }
  // Disposed before the status is looked at, so that a failed insertion does not leak the
  // container.
  QTDisposeAtomContainer(sample);
  if (status == noErr) status = InsertMediaIntoTrack(objectTrack, 0, 0, videoMedia.duration, kFixed1);
  return status;
}

OSErr VRObject_CreateQTVRMovieVers2x0(const std::string& destinationPath, const std::string& sourcePath, long columns,
                                      long rows) {
  if (columns < 1 || rows < 1 || destinationPath.empty()) return paramErr;
  MovieOwner source, movie;
  OSErr status = NewMovieFromFile(sourcePath, &source.movie);
  if (status != noErr) return status;
  movie.movie = NewMovie();
  if (movie.movie == nullptr) return memFullErr;

  Track video = nullptr;
  status = VRObject_ImportVideoTrack(source.movie, movie.movie, &video);
  if (status != noErr) return status;
  const TimeValue duration = (*video->media)->duration;
  const TimeScale scale = (*video->media)->timeScale;
  // Movie, VR media and object media all take the video's time scale, so the one duration value
  // means the same length in each.
  SetMovieTimeScale(movie.movie, scale);

  Track qtvrTrack = NewMovieTrack(movie.movie, video->width, video->height, kFullVolume);
  Media qtvrMedia = qtvrTrack != nullptr ? NewTrackMedia(qtvrTrack, FourCC("qtvr"), scale) : nullptr;
  if (qtvrMedia == nullptr) return memFullErr;
  ContainerPair containers;
  status = VRObject_CreateVRWorld(&containers.world, &containers.node, FourCC("obje"));
  if (status != noErr) return status;
  // The node information is the sample itself, while the world travels in the sample description.
  status = AddMediaSampleWithDescription(qtvrMedia, QTAtomContainerBytes(containers.node), duration,
                                         QTVRSampleDescription(containers.world), 0);
  if (status == noErr) status = InsertMediaIntoTrack(qtvrTrack, 0, 0, duration, kFixed1);
  if (status != noErr) return status;

  Track objectTrack = NewMovieTrack(movie.movie, video->width, video->height, kNoVolume);
  Media objectMedia = objectTrack != nullptr ? NewTrackMedia(objectTrack, FourCC("obje"), scale) : nullptr;
  if (objectMedia == nullptr) return memFullErr;
  status = VRObject_CreateObjectTrack(source.movie, objectTrack, objectMedia, columns, rows);
  long index = 0;
  // The VR track points to the object track, and the object track to the video that supplies its
  // images. The returned index is not needed here.
  if (status == noErr) status = AddTrackReference(qtvrTrack, objectTrack, FourCC("obje"), &index);
  if (status == noErr) status = AddTrackReference(objectTrack, video, FourCC("imgt"), &index);
  if (status == noErr) {
    // The ctyp user data names the movie controller that should play the movie, here the QuickTime
    // VR one.
    const UInt8 controller[4] = {'q', 't', 'v', 'r'};
    status = AddUserData(movie.movie, FourCC("ctyp"), controller);
  }
  if (status == noErr) status = FlattenMovieToFile(movie.movie, destinationPath);
  return status;
}

OSErr VRObject_MakeObjectMovie(const std::string& sourcePath, const std::string& destinationPath, long columns,
                               long rows) {
  if (destinationPath.empty()) return paramErr;
  const std::string temporary = destinationPath + "TMP";
  OSErr status = VRObject_CreateQTVRMovieVers2x0(temporary, sourcePath, columns, rows);
  if (status == noErr) {
    // The block ends before the removal below, so the temporary movie is disposed before its file
    // is deleted.
    MovieOwner made;
    status = NewMovieFromFile(temporary, &made.movie);
    // A destination that cannot be written is an export that failed.
    if (status == noErr) status = FlattenMovieToFile(made.movie, destinationPath);
  }
  // Runs after success and failure alike; its own result is ignored, so the caller sees the status
  // of the export.
  std::remove(temporary.c_str());
  return status;
}
