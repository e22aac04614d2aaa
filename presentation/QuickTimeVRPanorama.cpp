/*
 * Builds a cubic QuickTime VR panorama from six face images and writes it as a movie.
 * VRGWorldsToQTVRCubicPano drives the work: it makes the VR track with its world and node, cuts
 * the faces into compressed tiles on a disabled video track, describes view limits and tile
 * placement in the panorama track, links the three by track references and flattens the result.
 * Tiling has to precede the panorama sample, which needs the tile size and the image track's
 * reference index. Tiles and face records must also be produced in the same order.
 */
#include "presentation/QuickTimeVRPanorama.h"

#include <cmath>
#include <cstring>

#include "foundation/files/FileManager.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"
#include "platform/StandardCompression.h"
#include "presentation/TQTVRAtomBytes.h"

namespace {

// Units per second for the movie and its media, so a duration of 7200 is two seconds.
constexpr TimeScale kQTVRTimeScale = 3600;
// With the four characters of the suffix this makes 31, the longest file name classic Mac OS
// volumes accept.
constexpr std::size_t kTemporaryNameStem = 27;

constexpr QTAtomType kWorldHeaderAtom = FourCC("vrsc");
constexpr QTAtomType kImagingParentAtom = FourCC("imgp");
constexpr QTAtomType kPanoImagingAtom = FourCC("impn");
constexpr QTAtomType kNodeParentAtom = FourCC("vrnp");
constexpr QTAtomType kNodeIDAtom = FourCC("vrni");
constexpr QTAtomType kNodeLocationAtom = FourCC("nloc");
constexpr QTAtomType kNodeHeaderAtom = FourCC("ndhd");
constexpr QTAtomType kStringAtom = FourCC("vrsg");
constexpr OSType kPanoNodeType = FourCC("pano");
// The mode numbers written to the two imaging atoms, one used while the view moves and one while
// it rests.
constexpr SInt32 kMotionImagingMode = 2, kStaticImagingMode = 1;

// Disposes the atom container when the scope ends, unless released.
struct ContainerOwner {
  QTAtomContainer container = nullptr;
  ~ContainerOwner() { QTDisposeAtomContainer(container); }
  // Gives the container up to the caller, who must then dispose it; the destructor is left with
  // null.
  QTAtomContainer Release() {
    QTAtomContainer c = container;
    container = nullptr;
    return c;
  }
};

// Inserts an atom with data after its existing siblings. An ID of 0 asks the container for a free
// one.
OSErr InsertLeaf(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, const TQTVRAtomBytes& data,
                 QTAtom* atom = nullptr) {
  return QTInsertChild(container, parent, type, id, 0, data.Size(), data.Data(), atom);
}

// A sample description of 16 zero bytes (the panorama and object tracks need no more).
const std::vector<UInt8> kEmptySampleDescription(16, 0);

// Turns rounding noise into a plain zero. The cosine of 90 degrees comes out near 6e-17, and a
// negative zero would otherwise be stored with its sign bit set.
float Clean(double value) { return std::fabs(value) < 1e-8 ? 0.0f : float(value); }

}  // namespace

// Rotation axis (x, y, z) and angle in degrees for each face: four turns about the vertical axis,
// then two about the horizontal one. The order has to match that of the face images, because the
// face records are written in this order and the tiles in image order.
const QTVRFaceOrientation faceOrientation[6] = {
    {0, 1, 0, 0}, {0, 1, 0, -90}, {0, 1, 0, -180}, {0, 1, 0, -270}, {1, 0, 0, 90}, {1, 0, 0, -90}};

// Names of up to 27 characters are kept whole, longer ones are cut. Two long names with the same
// first 27 characters therefore share one temporary name.
std::string QTVRTemporaryFileName(const std::string& destinationName) {
  return destinationName.substr(0, kTemporaryNameStem) + ".MV~";
}

// Places the serialized world behind a 16-byte header whose first field is the total size, itself
// included: a world of 200 bytes gives 216. The world is copied as it stands at the call, so its
// atoms must be complete by then.
std::vector<UInt8> QTVRSampleDescription(QTAtomContainer world) {
  const std::vector<UInt8> worldBytes = QTAtomContainerBytes(world);
  TQTVRAtomBytes header;
  header.U32(UInt32(16 + worldBytes.size())).U32(FourCC("qtvr")).U32(0).U16(0).U16(0);
  std::vector<UInt8> description = header.Bytes();
  description.insert(description.end(), worldBytes.begin(), worldBytes.end());
  return description;
}

// Stores a name as a string atom and returns the atom's ID for use in a header. An ID of 0 means
// that no name was stored, which is the outcome for null text, for a top-level parent and when the
// insertion fails.
OSErr AddCStringToAtomContainer(QTAtomContainer container, QTAtom parent, const char* text, QTAtomID* outID) {
  if (outID != nullptr) *outID = 0;
  if (container == nullptr || parent == 0) return paramErr;
  if (text == nullptr) return noErr;
  // The length field has 16 bits. Masking here keeps the number of bytes copied equal to the
  // number written in that field.
  const std::size_t length = std::strlen(text) & 0xFFFF;
  TQTVRAtomBytes data;
  data.U16(1).U16(UInt32(length));
  std::vector<UInt8> bytes = data.Bytes();
  // The characters follow without a terminating null, as the length field already bounds them.
  bytes.insert(bytes.end(), text, text + length);
  QTAtom atom = 0;
  if (QTInsertChild(container, parent, kStringAtom, 0, 0, long(bytes.size()), bytes.data(), &atom) != noErr) {
    return noErr;  // no memory for it: no name, and no error
  }
  if (outID != nullptr) *outID = QTGetAtomID(container, atom);
  return noErr;
}

// Makes the track that identifies the movie as QuickTime VR. It holds one sample, the node's
// header, and its sample description carries the world. The duration is in units of
// kQTVRTimeScale. A track that fails halfway stays in the movie, so the caller should give up the
// movie as a whole.
OSErr CreateQTVRTrack(const VRMakeQTVRParams* params, long duration, Movie movie, Track* out) {
  if (out != nullptr) *out = nullptr;
  if (params == nullptr || movie == nullptr || out == nullptr) return paramErr;
  // Track sizes are fixed-point numbers, so the pixel counts are multiplied by kFixed1.
  Track track = NewMovieTrack(movie, params->width * kFixed1, params->height * kFixed1, kFullVolume);
  if (track == nullptr) return memFullErr;
  Media media = NewTrackMedia(track, FourCC("qtvr"), kQTVRTimeScale);
  if (media == nullptr) return memFullErr;
  SetMovieTimeScale(movie, kQTVRTimeScale);

  ContainerOwner world, node;
  OSErr status = QTNewAtomContainer(&world.container);
  if (status == noErr) status = QTNewAtomContainer(&node.container);
  if (status != noErr) return status;

  // The names are offered at the top of their containers, where no string atom is made: the
  // headers carry name ID 0.
  QTAtomID worldNameID = 0, nodeNameID = 0;
  if (params->worldName != nullptr) {
    AddCStringToAtomContainer(world.container, kParentAtomIsContainer, params->worldName, &worldNameID);
  }
  if (params->nodeName != nullptr) {
    AddCStringToAtomContainer(node.container, kParentAtomIsContainer, params->nodeName, &nodeNameID);
  }

  // The name comes first in this header, then the default node; that 1 must match the ID of the
  // vrni atom below.
  TQTVRAtomBytes worldHeader;
  worldHeader.Version().U32(UInt32(worldNameID)).U32(1).U32(0).U32(0).U32(0);
  status = InsertLeaf(world.container, kParentAtomIsContainer, kWorldHeaderAtom, 1, worldHeader);
  QTAtom imaging = 0;
  if (status == noErr) {
    status = QTInsertChild(world.container, kParentAtomIsContainer, kImagingParentAtom, 1, 0, 0, nullptr, &imaging);
  }
  // The first pass writes the settings for motion, the second those for a view at rest; each takes
  // its own quality from the parameters.
  for (int i = 0; i < 2 && status == noErr; ++i) {
    const bool motion = i == 0;
    TQTVRAtomBytes impn;
    impn.Version()
        .U32(UInt32(motion ? kMotionImagingMode : kStaticImagingMode))
        .U32(7)  // valid: correction, quality, direct draw
        .U32(2)  // full correction
        .U32(UInt32(motion ? params->motionQuality : params->staticQuality))
        .U32(motion ? 1 : 0);
    for (int p = 0; p < 6 + 2; ++p) impn.U32(0);  // imaging properties, reserved
    status = InsertLeaf(world.container, imaging, kPanoImagingAtom, 0, impn);
  }
  QTAtom nodeParent = 0, nodeID = 0;
  if (status == noErr) {
    status = QTInsertChild(world.container, kParentAtomIsContainer, kNodeParentAtom, 1, 0, 0, nullptr, &nodeParent);
  }
  // The atom ID given here is the node's ID, which the node header repeats.
  if (status == noErr) status = QTInsertChild(world.container, nodeParent, kNodeIDAtom, 1, 0, 0, nullptr, &nodeID);
  if (status == noErr) {
    TQTVRAtomBytes location;
    location.Version().U32(kPanoNodeType).U32(0).U32(0).U32(0).U32(0);
    status = InsertLeaf(world.container, nodeID, kNodeLocationAtom, 1, location);
  }
  if (status == noErr) {
    TQTVRAtomBytes header;
    header.Version().U32(kPanoNodeType).U32(1).U32(UInt32(nodeNameID)).U32(0).U32(0).U32(0);
    status = InsertLeaf(node.container, kParentAtomIsContainer, kNodeHeaderAtom, 1, header);
  }
  if (status != noErr) return status;

  // Both containers are turned into bytes here, after the last insertion; an atom added later
  // would not reach the file.
  const std::vector<UInt8> description = QTVRSampleDescription(world.container);
  const std::vector<UInt8> sample = QTAtomContainerBytes(node.container);
  status = AddMediaSampleWithDescription(media, sample, TimeValue(duration), description, 0);
  if (status == noErr) status = InsertMediaIntoTrack(track, 0, 0, TimeValue(duration), kFixed1);
  if (status == noErr) *out = track;
  return status;
}

// Cuts each image into a grid of equal tiles and adds each tile as one compressed video sample,
// image by image, row by row, left to right. CreatePanoMediaSample relies on that order. Tile
// width and height are returned for the panorama's description. The first image is the one
// measured, so the images must be of equal size.
OSErr TileGWorldsToNewTrack(long imageCount, GWorldPtr images[], long overlap, OSType codec, long quality,
                            long horizontalTiles, long verticalTiles, long /*depth*/, Movie movie, long duration,
                            long* tileWidth, long* tileHeight, Track* out) {
  if (out != nullptr) *out = nullptr;
  if (imageCount < 1 || images == nullptr || images[0] == nullptr || movie == nullptr || horizontalTiles < 1 ||
      verticalTiles < 1 || tileWidth == nullptr || tileHeight == nullptr || out == nullptr) {
    return paramErr;
  }
  Rect bounds;
  GetPixBounds(GetGWorldPixMap(images[0]), &bounds);
  long width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  // With overlap, each inner seam is counted twice. A face 511 pixels wide in 2 tiles counts as
  // 512, giving tiles of 256 that start at 0 and 255 and meet in pixel column 255.
  if (overlap != 0) {  // neighbouring tiles share a row or column of pixels
    width += horizontalTiles - 1;
    height += verticalTiles - 1;
  }
  // Tiles must fit exactly: with overlap and 2 tiles, a face of 512 counts as 513 and is refused.
  if (width % horizontalTiles != 0 || height % verticalTiles != 0) return paramErr;
  *tileWidth = width / horizontalTiles;
  *tileHeight = height / verticalTiles;

  Track track = NewMovieTrack(movie, Fixed(*tileWidth * kFixed1), Fixed(*tileHeight * kFixed1), kNoVolume);
  if (track == nullptr) return memFullErr;
  Media media = NewTrackMedia(track, FourCC("vide"), kQTVRTimeScale);
  if (media == nullptr) return memFullErr;

  const long stepX = overlap != 0 ? *tileWidth - 1 : *tileWidth;
  const long stepY = overlap != 0 ? *tileHeight - 1 : *tileHeight;
  // The duration is shared equally among the tiles: 7200 over 6 faces of 2 by 2 tiles is 300 each.
  // The division rounds down, so the sum can fall short of the duration asked for.
  const TimeValue sampleDuration = TimeValue(duration / (horizontalTiles * imageCount * verticalTiles));
  std::vector<UInt8> data;
  for (long i = 0; i < imageCount; ++i) {
    if (images[i] == nullptr) return paramErr;
    PixMapHandle pixMap = GetGWorldPixMap(images[i]);
    Rect imageBounds;
    GetPixBounds(pixMap, &imageBounds);
    for (long row = 0; row < verticalTiles; ++row) {
      for (long column = 0; column < horizontalTiles; ++column) {
        // Positions start from this image's own top left corner, which need not be 0, 0.
        const SInt16 top = SInt16(imageBounds.top + row * stepY), left = SInt16(imageBounds.left + column * stepX);
        const Rect tile{top, left, SInt16(top + *tileHeight), SInt16(left + *tileWidth)};
        SampleDescription description;
        OSErr status = FCompressImage(pixMap, &tile, codec, UInt32(quality), data, &description);
        if (status != noErr) return status;
        Handle bytes = NewHandle(Size(data.size()));
        if (bytes == nullptr) return memFullErr;
        std::memcpy(*bytes, data.data(), data.size());
        // The media call expects a handle, that is, a pointer to a pointer, so the local
        // description is passed through this extra variable.
        SampleDescription* descriptionPointer = &description;
        status = AddMediaSample(media, bytes, 0, data.size(), sampleDuration, &descriptionPointer, 1, 0, nullptr);
        // Released before the status is tested, so a failed sample does not leak its handle.
        DisposeHandle(bytes);
        if (status != noErr) return status;
      }
    }
  }
  // Uses the length the media has actually reached, which may be less than the duration because of
  // the rounding above.
  const OSErr status = InsertMediaIntoTrack(track, 0, 0, (*media)->duration, kFixed1);
  if (status != noErr) return status;
  SetTrackEnabled(track, false);  // the panorama track shows it
  *out = track;
  return noErr;
}

// Fills in unset view limits and brings the rest into range. It needs the tile height, so it runs
// after tiling. The order inside matters too: tilts settle the range, the range limits the widest
// view, and the widest view limits the other two.
void VerifyPanoParameters(VRMakeQTVRParams* params, const MyPanoTrackDescriptor* descriptor) {
  if (params == nullptr || descriptor == nullptr) return;
  if (params->duration < 1) params->duration = 7200;
  // Equal limits count as unset and become a full circle that wraps.
  if (params->minPan == params->maxPan) {
    params->minPan = 0;
    params->maxPan = 360;
    params->wraps = 1;
  }
  if (params->minTilt == params->maxTilt) {
    params->minTilt = -90;
    params->maxTilt = 90;
  }
  float range = params->maxTilt - params->minTilt;
  if (range > 170.1f) range = 170.1f;
  // A cube face spans 90 degrees, so half its size is also the viewer's distance from it. Two
  // tiles of 256 pixels give 255.5.
  const double f = (double(params->verticalTiles) * descriptor->imageTileHeight - 1) * 0.5;  // half a face, pixels
  if (params->maxFieldOfView > 0) {
    if (params->maxFieldOfView > range) params->maxFieldOfView = range;
  } else {
    params->maxFieldOfView = std::min(range, 120.0f);
  }
  // The closest view shows an image pixel about two screen pixels wide at the centre. With a
  // height of 512 and a distance of 255.5, this is 2 atan(0.5), about 53 degrees.
  if (params->minFieldOfView <= 0) {
    params->minFieldOfView = float(2 * std::atan(((params->height - 1) * 0.5) / (2 * f)) * kDegreesPerRadian);
  }
  if (params->minFieldOfView > params->maxFieldOfView) params->minFieldOfView = params->maxFieldOfView;
  if (params->defaultFieldOfView <= 0) {
    // The opening view shows image pixels at about their own size at the centre: the same numbers
    // give 2 atan(1), or 90 degrees.
    params->defaultFieldOfView = float(2 * std::atan(((params->height - 1) * 0.5) / f) * kDegreesPerRadian);
  }
  // The upper limit is applied before the lower one; since the smallest view is already no larger
  // than the largest, the result lies between them.
  if (params->defaultFieldOfView > params->maxFieldOfView) params->defaultFieldOfView = params->maxFieldOfView;
  if (params->defaultFieldOfView < params->minFieldOfView) params->defaultFieldOfView = params->minFieldOfView;
}

// Builds the panorama's sample from three atoms: pdat with the general description, cuvw with the
// cube's view limits and cufa with one record per tile. Expects parameters already passed through
// VerifyPanoParameters. On success the caller owns the container and must dispose it.
OSErr CreatePanoMediaSample(const VRMakeQTVRParams* params, const MyPanoTrackDescriptor* descriptor,
                            QTAtomContainer* out) {
  if (out != nullptr) *out = nullptr;
  if (params == nullptr || descriptor == nullptr || out == nullptr) return paramErr;
  ContainerOwner sample;
  OSErr status = QTNewAtomContainer(&sample.container);
  if (status != noErr) return status;
  const SInt32 h = params->horizontalTiles, v = params->verticalTiles;

  // Tilts are held to 45 degrees either way and the widest view to 90 here, while cuvw below keeps
  // the full values. The image size is that of the four side faces in a row: with 2 by 2 tiles of
  // 256, it is 2048 by 512 in 8 columns and 2 rows.
  TQTVRAtomBytes pdat;
  pdat.Version()
      .U32(UInt32(descriptor->imageRefIndex))
      .U32(UInt32(descriptor->hotSpotRefIndex))
      .Float(params->minPan)
      .Float(params->maxPan)
      .Float(std::max(params->minTilt, -45.0f))
      .Float(std::min(params->maxTilt, 45.0f))
      .Float(params->minFieldOfView)
      .Float(std::min(params->maxFieldOfView, 90.0f))
      .Float(params->defaultPan)
      .Float(params->defaultTilt)
      .Float(params->defaultFieldOfView)
      .U32(UInt32(descriptor->imageTileWidth * h * 4))
      .U32(UInt32(v * descriptor->imageTileHeight))
      .U16(UInt32(h * 4))
      .U16(UInt32(v))
      .U32(UInt32(descriptor->hotSpotTileWidth * h * 4))
      .U32(UInt32(v * descriptor->hotSpotTileHeight))
      .U16(UInt32(h * 4))
      .U16(UInt32(v))
      .U32(1)
      .U32(FourCC("cube"))
      .U32(0);
  status = InsertLeaf(sample.container, kParentAtomIsContainer, FourCC("pdat"), 1, pdat);

  if (status == noErr) {
    TQTVRAtomBytes cuvw;
    cuvw.Float(params->minPan).Float(params->maxPan).Float(params->minTilt).Float(params->maxTilt);
    cuvw.Float(params->minFieldOfView).Float(params->maxFieldOfView);
    cuvw.Float(params->defaultPan).Float(params->defaultTilt).Float(params->defaultFieldOfView);
    status = InsertLeaf(sample.container, kParentAtomIsContainer, FourCC("cuvw"), 1, cuvw);
  }

  if (status == noErr) {
    TQTVRAtomBytes cufa;
    // Sets the length of each rotation quaternion to the square root of the number of tile rows,
    // which tells the tile's size relative to a whole face.
    const double scale = std::sqrt(double(v));
    for (const auto& face : faceOrientation) {
      const double half = face.angle * kRadiansPerDegree / 2;
      // Dividing by this length lets the table hold axes of other lengths than 1, but not a zero
      // axis.
      const double length = std::sqrt(double(face.x) * face.x + double(face.y) * face.y + double(face.z) * face.z);
      // A quaternion uses half the angle. For the second face, -90 degrees about y with 2 rows,
      // the cosine 0.7071 and sine -0.7071 times 1.4142 give 1, 0, -1, 0.
      const double c = std::cos(half), s = std::sin(half);
      const double cosine = std::fabs(c) < 1e-8 ? 0 : c, sine = std::fabs(s) < 1e-8 ? 0 : s;
      // Same row and column order as in TileGWorldsToNewTrack, so that record and tile numbers
      // agree. Each record is the quaternion, the tile's centre, aspect and skew. With 2 by 2
      // tiles the centres lie at -1 and 1 across, and at 1 for the top row and -1 for the bottom;
      // a single tile is centred at 0, 0.
      for (SInt32 r = 0; r < v; ++r) {
        for (SInt32 col = 0; col < h; ++col) {
          cufa.Float(Clean(cosine * scale))
              .Float(Clean(face.x / length * sine * scale))
              .Float(Clean(face.y / length * sine * scale))
              .Float(Clean(face.z / length * sine * scale))
              .Float(float(double(2 * col + 1 - h) * v / h))
              .Float(float(v - 2 * r - 1))
              .Float(1)
              .Float(0);
        }
      }
    }
    status = InsertLeaf(sample.container, kParentAtomIsContainer, FourCC("cufa"), 1, cufa);
  }
  if (status != noErr) return status;
  *out = sample.Release();
  return noErr;
}

// Makes the panorama track together with the image track it draws from, and links both to the VR
// track. On failure the tracks already made remain in the movie, for the caller to dispose with
// it.
OSErr CreatePanoTrackFromGWorlds(long imageCount, GWorldPtr images[], GWorldPtr /*hotSpots*/[],
                                 GWorldPtr /*previews*/[], long panoType, const VRMakeQTVRParams* params, Movie movie,
                                 Track qtvrTrack, Track* out) {
  if (out != nullptr) *out = nullptr;
  if (params == nullptr || movie == nullptr || qtvrTrack == nullptr || out == nullptr) return paramErr;
  Track panoTrack = NewMovieTrack(movie, params->width * kFixed1, params->height * kFixed1, kNoVolume);
  if (panoTrack == nullptr) return memFullErr;
  Media panoMedia = NewTrackMedia(panoTrack, FourCC("pano"), kQTVRTimeScale);
  if (panoMedia == nullptr) return memFullErr;

  MyPanoTrackDescriptor descriptor;
  descriptor.panoType = SInt32(panoType);
  long tileWidth = 0, tileHeight = 0;
  Track imageTrack = nullptr;
  // Cubic panoramas are tiled with a shared row or column of pixels at the seams; other types are
  // cut without overlap.
  OSErr status = TileGWorldsToNewTrack(imageCount, images, panoType == kQTVRCubePanoType, params->imageCodec,
                                       params->imageQuality, params->horizontalTiles, params->verticalTiles, 24, movie,
                                       params->duration, &tileWidth, &tileHeight, &imageTrack);
  if (status != noErr) return status;
  descriptor.imageTileWidth = SInt32(tileWidth);
  descriptor.imageTileHeight = SInt32(tileHeight);

  long index = 0;
  status = AddTrackReference(qtvrTrack, panoTrack, FourCC("pano"), &index);
  // This second call overwrites index, and its value is the one the descriptor needs: the image
  // track's place among the panorama track's references.
  if (status == noErr) status = AddTrackReference(panoTrack, imageTrack, FourCC("imgt"), &index);
  if (status != noErr) return status;
  descriptor.imageRefIndex = SInt32(index);

  // The caller's parameters are const, so the defaults are filled in on a copy, which serves for
  // the sample and its duration.
  VRMakeQTVRParams verified = *params;
  VerifyPanoParameters(&verified, &descriptor);
  QTAtomContainer sample = nullptr;
  status = CreatePanoMediaSample(&verified, &descriptor, &sample);
  if (status != noErr) return status;
  // The bytes are a separate copy, so the container can be disposed before they are added to the
  // media.
  const std::vector<UInt8> bytes = QTAtomContainerBytes(sample);
  QTDisposeAtomContainer(sample);
  status = AddMediaSampleWithDescription(panoMedia, bytes, verified.duration, kEmptySampleDescription, 0);
  if (status == noErr) status = InsertMediaIntoTrack(panoTrack, 0, 0, verified.duration, kFixed1);
  if (status == noErr) *out = panoTrack;
  return status;
}

// Turns the file specification into a path and writes the movie there; the status returned is that
// of the last attempt made.
OSErr FlattenQTVRMovie(Movie movie, UInt16 /*flags*/, UInt16 /*previewResolution*/, const FSSpec* destination) {
  if (movie == nullptr || destination == nullptr) return paramErr;
  std::string path;
  OSErr status = FSpMakePath(destination, path);
  if (status != noErr) return status;
  // The file is written beside the destination and put in its place only when complete, so
  // a failed attempt leaves the destination as it was; the second attempt is the last.
  status = FlattenMovieToFile(movie, path);
  if (status != noErr) status = FlattenMovieToFile(movie, path);
  return status;
}

// Takes six face images in the order of faceOrientation, each of them required. After the movie is
// made there is no early return: later steps are skipped on error, and control reaches the cleanup
// at the end.
OSErr VRGWorldsToQTVRCubicPano(const VRMakeQTVRParams* params, GWorldPtr faces[6], GWorldPtr hotSpotFaces[6],
                               GWorldPtr previewFaces[6], const FSSpec* destination) {
  if (params == nullptr || faces == nullptr || destination == nullptr) return paramErr;
  for (int i = 0; i < 6; ++i) {
    if (faces[i] == nullptr) return paramErr;
  }
  // The name is a Pascal string, with its length in the first byte and the characters after it.
  const std::string name(reinterpret_cast<const char*>(destination->name) + 1, destination->name[0]);
  const std::string temporaryName = QTVRTemporaryFileName(name);
  Str255 pascalName;
  // The temporary name has at most 31 characters, so it fits both the length byte and the string.
  pascalName[0] = UInt8(temporaryName.size());
  std::memcpy(pascalName + 1, temporaryName.data(), temporaryName.size());
  FSSpec temporary;
  OSErr status = FSMakeFSSpec(destination->vRefNum, destination->parID, pascalName, &temporary);
  if (status == noErr) status = FSpDelete(&temporary);  // a file left by an earlier run
  // A missing file is the usual case and no error: FSMakeFSSpec reports fnfErr yet still fills in
  // the specification, which FSpCreate then uses.
  if (status == fnfErr) status = noErr;
  if (status != noErr) return status;
  status = FSpCreate(&temporary, FourCC("TVOD"), FourCC("MooV"), 0);
  if (status != noErr) return status;

  Movie movie = NewMovie();
  if (movie == nullptr) status = memFullErr;
  Track qtvrTrack = nullptr, panoTrack = nullptr;
  if (status == noErr) status = CreateQTVRTrack(params, params->duration, movie, &qtvrTrack);
  if (status == noErr) {
    status = CreatePanoTrackFromGWorlds(6, faces, hotSpotFaces, previewFaces, kQTVRCubePanoType, params, movie,
                                        qtvrTrack, &panoTrack);
  }
  if (status == noErr) {
    // Names the QuickTime VR controller as the one that should play this movie.
    const UInt8 controller[4] = {'q', 't', 'v', 'r'};
    status = AddUserData(movie, FourCC("ctyp"), controller);
  }
  if (status == noErr) status = FlattenQTVRMovie(movie, params->flags, params->previewResolution, destination);
  DisposeMovie(movie);
  // The result is ignored, so that a leftover temporary file does not hide the status of the
  // export.
  FSpDelete(&temporary);
  return status;
}
