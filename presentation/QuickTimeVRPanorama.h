#pragma once
// QuickTime VR cubic panoramas: six square renderings of the sky, the faces of a cube, become
// a QuickTime VR 2.0 movie of three tracks: the VR track (the world and its one node), the
// panorama track (the node's view limits and the cube's faces) and the image track (the
// faces cut into tiles, one compressed sample a tile, disabled: the panorama track shows it).
//
// Statuses: 0 for success, paramErr (-50) for bad parameters, or the movie toolbox's and the
// file system's status. Angles in degrees; durations in the movie's time scale (3600 a second).

#include <string>

#include "platform/MacTypes.h"
#include "platform/Movies.h"
#include "platform/QTAtomContainer.h"
#include "platform/QuickDraw.h"

struct FSSpec;

struct VRMakeQTVRParams {
  SInt32 horizontalTiles = 1;  // tiles across each face
  SInt32 verticalTiles = 1;    // tiles down each face
  OSType imageCodec = FourCC("jpeg");
  SInt32 imageQuality = 0x300;
  OSType previewCodec = FourCC("jpeg");
  SInt32 previewQuality = 0x200;
  const char* worldName = nullptr;
  const char* nodeName = nullptr;
  SInt32 motionQuality = 0x100;  // imaging quality while the view moves
  SInt32 staticQuality = 0x300;  // imaging quality at rest
  SInt32 duration = 7200;        // of the VR and panorama samples
  SInt32 wraps = 1;              // 1: the panorama wraps horizontally
  float minPan = 0, maxPan = 0;
  float minTilt = 0, maxTilt = 0;
  float minFieldOfView = 0, maxFieldOfView = 0;
  float defaultPan = 0, defaultTilt = 0, defaultFieldOfView = 0;
  SInt32 width = 0, height = 0;  // the viewer's window: size of the VR and panorama tracks
  Handle hotSpots = nullptr;     // not used
  UInt16 flags = 0;              // bit 0: the flattener makes a preview
  UInt16 previewResolution = 0;
};

struct MyPanoTrackDescriptor {
  SInt32 panoType = 0;  // 4: cube
  SInt32 imageTileWidth = 0, imageTileHeight = 0, imageRefIndex = 0;
  SInt32 hotSpotTileWidth = 0, hotSpotTileHeight = 0, hotSpotRefIndex = 0;
  SInt32 previewTileWidth = 0, previewTileHeight = 0, previewRefIndex = 0;
};

constexpr SInt32 kQTVRCubePanoType = 4;

// The cube's faces, in the order their images come: a rotation axis and an angle (degrees).
struct QTVRFaceOrientation {
  float x, y, z, angle;
};
extern const QTVRFaceOrientation faceOrientation[6];

// The temporary movie file beside a destination of this name: its first 27 characters (all
// of them when shorter) and ".MV~", so that it stays within 31 characters.
std::string QTVRTemporaryFileName(const std::string& destinationName);

// Writes the panorama of the six faces (front, right, back, left, top, bottom: square worlds
// of one size) to the destination. The destination is replaced only by a complete file; the
// temporary movie file is removed whatever happens. Hot-spot and preview images are not used.
OSErr VRGWorldsToQTVRCubicPano(const VRMakeQTVRParams* params, GWorldPtr faces[6], GWorldPtr hotSpotFaces[6],
                               GWorldPtr previewFaces[6], const FSSpec* destination);

OSErr CreateQTVRTrack(const VRMakeQTVRParams* params, long duration, Movie movie, Track* out);
OSErr CreatePanoTrackFromGWorlds(long imageCount, GWorldPtr images[], GWorldPtr hotSpots[], GWorldPtr previews[],
                                 long panoType, const VRMakeQTVRParams* params, Movie movie, Track qtvrTrack,
                                 Track* out);
// Cuts each image into tiles (neighbours sharing a row or column with overlap) and adds them
// in order, image by image, rows top to bottom, columns left to right, as one sample each.
OSErr TileGWorldsToNewTrack(long imageCount, GWorldPtr images[], long overlap, OSType codec, long quality,
                            long horizontalTiles, long verticalTiles, long depth, Movie movie, long duration,
                            long* tileWidth, long* tileHeight, Track* out);
// Completes and corrects the view limits for a cube of the descriptor's tiles.
void VerifyPanoParameters(VRMakeQTVRParams* params, const MyPanoTrackDescriptor* descriptor);
OSErr CreatePanoMediaSample(const VRMakeQTVRParams* params, const MyPanoTrackDescriptor* descriptor,
                            QTAtomContainer* out);
// Writes the movie to the destination (never as a preview: there is no flattener of QuickTime
// VR here), trying once more when the first attempt fails.
OSErr FlattenQTVRMovie(Movie movie, UInt16 flags, UInt16 previewResolution, const FSSpec* destination);
// A 'vrsg' string atom of the text under parent; its ID goes to outID (0 when none was made).
OSErr AddCStringToAtomContainer(QTAtomContainer container, QTAtom parent, const char* text, QTAtomID* outID);

// The bytes of a 'qtvr' sample description: its 16-byte header, then the world container.
std::vector<UInt8> QTVRSampleDescription(QTAtomContainer world);
