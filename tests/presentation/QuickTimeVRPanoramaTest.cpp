// Cubic panoramas written from six generated faces and read back atom by atom: the three
// tracks and their references, the VR world and node, the panorama sample with its view
// limits and cube faces, the tiles of the image track, the temporary file, and a write
// that fails. FFmpeg's tools read the image track back as Photo-JPEG frames.

#include "presentation/QuickTimeVRPanorama.h"

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "MovieImagesFixture.h"
#include "foundation/files/FileManager.h"
#include "platform/StandardCompression.h"
#include "tests/support/MovieAtoms.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"

namespace {

using movietest::MakeTestImage;
using testsupport::ReadFileBytes;
using testsupport::FieldReader;
using testsupport::FindAtom;
using testsupport::FourCharCode;
using testsupport::MovieAtom;
using testsupport::QTAtomNode;
using testsupport::TrackSamples;

// Six faces of the size, disposed with the object.
struct Faces {
  GWorldPtr worlds[6] = {};
  explicit Faces(int size) {
    // Seeds 1 to 6 give each face its own colours, so faces in the wrong order can be noticed.
    for (int i = 0; i < 6; ++i) worlds[i] = MakeTestImage(size, size, i + 1);
  }
  ~Faces() {
    for (GWorldPtr w : worlds) DisposeGWorld(w);
  }
};

// Pans, tilts and fields of view are left as the struct starts them, so the exporter has to
// complete them. The tests rely on this when they expect the whole circle and the full range of
// tilts.
VRMakeQTVRParams Params(int tiles) {
  VRMakeQTVRParams p;
  p.horizontalTiles = p.verticalTiles = tiles;
  p.imageCodec = FourCC("jpeg");
  p.imageQuality = codecHighQuality;
  // The two qualities differ so that the imaging entries of the world can be told apart when read
  // back.
  p.motionQuality = 0x100;
  p.staticQuality = 0x300;
  // Two seconds at 3600 units a second. It divides evenly among 6 tiles (1200 each) and 24 tiles
  // (300 each).
  p.duration = 7200;
  p.width = 320;
  p.height = 200;
  return p;
}

FSSpec FileOf(const std::string& path) {
  FSSpec file;
  FSpMakeFromPath(path, &file);
  return file;
}

// Lists the whole folder, sorted because iteration has no fixed order. Tests compare the full
// list, so a leftover file is found whatever its name.
std::vector<std::string> FolderContents(const testsupport::ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The movie's parts as the tests look at them.
struct ReadBack {
  // The parts depend on each other: moov points into top, and the tracks hold spans rather than
  // copies of the file's data. The object is therefore filled in place by Read and must outlive
  // whatever is taken from it.
  std::vector<std::uint8_t> bytes;
  std::vector<MovieAtom> top;
  const MovieAtom* moov = nullptr;
  TrackSamples tracks[3];
};

// The result goes through a reference because the ASSERT macros need a void function. Callers wrap
// the call in ASSERT_NO_FATAL_FAILURE, as a half-filled ReadBack may have a null moov.
void Read(const std::string& path, ReadBack& r) {
  r.bytes = ReadFileBytes(path);
  std::string error;
  ASSERT_TRUE(testsupport::ReadMovieAtoms(r.bytes, r.top, &error)) << error;
  r.moov = FindAtom(r.top, "moov");
  ASSERT_NE(r.moov, nullptr);
  // This must hold before the loop, which asks for exactly three tracks to fill the fixed array.
  ASSERT_EQ(r.moov->Count("trak"), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(testsupport::ReadTrackSamples(r.bytes, *r.moov->Child("trak", i), r.tracks[i], &error)) << error;
  }
}

// Movie atoms carry offsets from the start of the file, unlike the nodes that DataOf handles.
std::span<const std::uint8_t> Payload(const ReadBack& r, const MovieAtom* atom) {
  return std::span<const std::uint8_t>(r.bytes).subspan(atom->offset, atom->size);
}

// Offsets of QT atoms count from the start of their own container, so the caller must pass the
// same bytes the node was parsed from.
std::span<const std::uint8_t> DataOf(std::span<const std::uint8_t> container, const QTAtomNode* node) {
  return container.subspan(node->offset, node->size);
}

// The track's references of the type: the track IDs.
std::vector<std::uint32_t> References(const ReadBack& r, std::size_t track, const char (&type)[5]) {
  // A track without such a reference gives an empty list, which then fails the comparison instead
  // of stopping the test run.
  std::vector<std::uint32_t> ids;
  const MovieAtom* tref = r.moov->Child("trak", track)->Child("tref");
  if (tref == nullptr || tref->Child(type) == nullptr) return ids;
  FieldReader f(Payload(r, tref->Child(type)));
  // The payload is a plain row of 32-bit track IDs, so its size divided by 4 is their number.
  for (std::size_t i = 0; i < tref->Child(type)->size / 4; ++i) ids.push_back(f.U32());
  return ids;
}

struct TrackHeader {
  std::uint32_t flags, trackID;
  std::uint16_t volume;
  double width, height;
};

TrackHeader HeaderOf(const ReadBack& r, std::size_t track) {
  FieldReader f(Payload(r, r.moov->Child("trak", track)->Child("tkhd")));
  TrackHeader h{};
  // The first 32 bits hold the version in the top byte and the flags in the other 24, so the mask
  // drops the version.
  h.flags = f.U32() & 0xFFFFFF;
  // Two 32-bit times, creation and modification, stand before the track ID.
  f.Skip(8);
  h.trackID = f.U32();
  f.Skip(20);  // reserved, duration, reserved, layer, alternate group
  h.volume = f.U16();
  // Two reserved bytes and the matrix of nine 32-bit numbers.
  f.Skip(2 + 36);
  // Sizes are 16.16 fixed point: a stored 320 * 65536 reads as 320.0.
  h.width = f.U32() / 65536.0;
  h.height = f.U32() / 65536.0;
  return h;
}

// Reads major and minor version, the first fields of every versioned atom of QuickTime VR.
void ExpectVersion2(FieldReader& f, const char* atom) {
  // The reader comes by reference and moves on 4 bytes, so the caller continues with the first
  // field after the version.
  EXPECT_EQ(f.U16(), 2u) << atom;
  EXPECT_EQ(f.U16(), 0u) << atom;
}

TEST(CubicPanorama, OneAndFourTilesAFaceGiveTheTracksWorldNodeAndSamplesOfTheFormat) {
  struct Case {
    int tiles, face, tile;  // tiles across and down each face; face and tile size in pixels
  };
  // In the second case neighbouring tiles share a line of pixels: two tiles of 33 make 66, one
  // more than the face's 65. One tile a face has no neighbour and keeps the face's 64.
  constexpr Case kCases[] = {{1, 64, 64}, {2, 65, 33}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tiles);
    testsupport::ScratchFolder folder("pano");
    const std::string path = folder.PathTo("Sky.mov");
    Faces faces(c.face);
    const VRMakeQTVRParams params = Params(c.tiles);
    const FSSpec destination = FileOf(path);
    ASSERT_EQ(VRGWorldsToQTVRCubicPano(&params, faces.worlds, nullptr, nullptr, &destination), noErr);
    EXPECT_EQ(FolderContents(folder), std::vector<std::string>{"Sky.mov"}) << "the temporary file is gone";

    ReadBack r;
    ASSERT_NO_FATAL_FAILURE(Read(path, r));
    // The time scale follows 12 bytes: version and flags, creation time and modification time.
    FieldReader mvhd(Payload(r, r.moov->Child("mvhd")), 12);
    EXPECT_EQ(mvhd.U32(), 3600u) << "movie time scale";
    EXPECT_EQ(r.tracks[0].handlerType, FourCharCode("qtvr"));
    EXPECT_EQ(r.tracks[1].handlerType, FourCharCode("pano"));
    EXPECT_EQ(r.tracks[2].handlerType, FourCharCode("vide"));
    for (const auto& t : r.tracks) EXPECT_EQ(t.timeScale, 3600u);

    // The VR track: the viewer's size at full volume, referring to the panorama track.
    const TrackHeader vr = HeaderOf(r, 0), pano = HeaderOf(r, 1), image = HeaderOf(r, 2);
    EXPECT_EQ(vr.volume, 0x100);
    EXPECT_DOUBLE_EQ(vr.width, 320);
    EXPECT_DOUBLE_EQ(vr.height, 200);
    // The expected IDs are read from the tracks' own headers, so the check does not depend on how
    // IDs are given out.
    EXPECT_EQ(References(r, 0, "pano"), std::vector<std::uint32_t>{pano.trackID});
    EXPECT_EQ(References(r, 1, "imgt"), std::vector<std::uint32_t>{image.trackID});
    EXPECT_EQ(pano.volume, 0);
    EXPECT_EQ(image.volume, 0);
    // Bit 0 of the track flags means enabled. The tiles are material for the panorama, not a
    // picture to be played by itself.
    EXPECT_EQ(image.flags & 1, 0u) << "the image track is disabled";
    EXPECT_NE(vr.flags & 1, 0u);
    EXPECT_DOUBLE_EQ(image.width, c.tile);
    EXPECT_DOUBLE_EQ(image.height, c.tile);

    // Its sample description: 16 bytes of header with 'qtvr', then the world.
    ASSERT_EQ(r.tracks[0].descriptions.size(), 1u);
    const auto description = r.tracks[0].descriptions[0];
    FieldReader header(description);
    // The size counts the whole description, its own four bytes and the atom container included.
    EXPECT_EQ(header.U32(), description.size());
    EXPECT_EQ(header.U32(), FourCharCode("qtvr"));
    QTAtomNode world;
    std::string error;
    const auto worldBytes = description.subspan(16);
    ASSERT_TRUE(testsupport::ReadQTAtomContainer(worldBytes, world, &error)) << error;
    ASSERT_NE(world.Child("vrsc", 1), nullptr);
    FieldReader vrsc(DataOf(worldBytes, world.Child("vrsc", 1)));
    ExpectVersion2(vrsc, "vrsc");
    EXPECT_EQ(vrsc.U32(), 0u) << "no name atom: names offered at the top of a container are not stored";
    EXPECT_EQ(vrsc.U32(), 1u) << "default node";
    const QTAtomNode* imgp = world.Child("imgp", 1);
    ASSERT_NE(imgp, nullptr);
    const auto imaging = imgp->All("impn");
    ASSERT_EQ(imaging.size(), 2u);
    struct Imaging {
      std::uint32_t mode, quality, directDraw;
    };
    // Mode 2 carries the motion quality from Params and mode 1 the static quality. The order of
    // the entries is part of what is checked.
    const Imaging expected[2] = {{2, 0x100, 1}, {1, 0x300, 0}};
    for (int i = 0; i < 2; ++i) {
      FieldReader impn(DataOf(worldBytes, imaging[i]));
      ExpectVersion2(impn, "impn");
      EXPECT_EQ(impn.U32(), expected[i].mode);
      EXPECT_EQ(impn.U32(), 7u) << "valid flags";
      EXPECT_EQ(impn.U32(), 2u) << "full correction";
      EXPECT_EQ(impn.U32(), expected[i].quality);
      EXPECT_EQ(impn.U32(), expected[i].directDraw);
      // The reads above cover 24 bytes of the entry, so the size is checked separately.
      EXPECT_EQ(imaging[i]->size, 56u);
    }
    const QTAtomNode* vrnp = world.Child("vrnp", 1);
    // Each step passes a null on, so a missing atom at any level ends in the one ASSERT below.
    const QTAtomNode* vrni = vrnp != nullptr ? vrnp->Child("vrni", 1) : nullptr;
    const QTAtomNode* nloc = vrni != nullptr ? vrni->Child("nloc", 1) : nullptr;
    ASSERT_NE(nloc, nullptr);
    FieldReader location(DataOf(worldBytes, nloc));
    ExpectVersion2(location, "nloc");
    EXPECT_EQ(location.U32(), FourCharCode("pano"));

    // Its one sample, the node information.
    ASSERT_EQ(r.tracks[0].data.size(), 1u);
    EXPECT_EQ(r.tracks[0].durations[0], 7200u);
    QTAtomNode node;
    ASSERT_TRUE(testsupport::ReadQTAtomContainer(r.tracks[0].data[0], node, &error)) << error;
    ASSERT_NE(node.Child("ndhd", 1), nullptr);
    FieldReader ndhd(DataOf(r.tracks[0].data[0], node.Child("ndhd", 1)));
    ExpectVersion2(ndhd, "ndhd");
    EXPECT_EQ(ndhd.U32(), FourCharCode("pano"));
    // This has to be the default node named in the world's 'vrsc' atom, also 1.
    EXPECT_EQ(ndhd.U32(), 1u) << "node ID";

    // The panorama track: a 16-byte description with nothing but its size, and the sample.
    ASSERT_EQ(r.tracks[1].data.size(), 1u);
    std::vector<std::uint8_t> emptyDescription(16, 0);
    // Numbers are stored with the high byte first, so a 32-bit 16 has its value in the fourth
    // byte.
    emptyDescription[3] = 16;  // its size
    EXPECT_EQ(std::vector<std::uint8_t>(r.tracks[1].descriptions[0].begin(), r.tracks[1].descriptions[0].end()),
              emptyDescription);
    const auto sampleBytes = r.tracks[1].data[0];
    QTAtomNode sample;
    ASSERT_TRUE(testsupport::ReadQTAtomContainer(sampleBytes, sample, &error)) << error;
    ASSERT_NE(sample.Child("pdat", 1), nullptr);
    // The reads and skips below walk through 80 of the 84 bytes, and the last four are not looked
    // at.
    ASSERT_EQ(sample.Child("pdat", 1)->size, 84u);
    FieldReader pdat(DataOf(sampleBytes, sample.Child("pdat", 1)));
    ExpectVersion2(pdat, "pdat");
    EXPECT_EQ(pdat.U32(), 1u) << "image track reference index";
    EXPECT_EQ(pdat.U32(), 0u) << "no hot spots";
    EXPECT_EQ(pdat.F32(), 0.0f);
    EXPECT_EQ(pdat.F32(), 360.0f) << "equal pans give the whole circle";
    EXPECT_EQ(pdat.F32(), -45.0f) << "equal tilts give -90..90, stored within -45..45";
    EXPECT_EQ(pdat.F32(), 45.0f);
    // Half the face in pixels, measured between pixel centres: (64 - 1) / 2 = 31.5 for one tile,
    // (66 - 1) / 2 = 32.5 for two.
    const float half = (c.tiles * c.tile - 1) * 0.5f;
    // A face spans 90 degrees, so half is also its distance from the viewer in pixels. Twice that
    // distance is a magnification of two, and the window's half height of 99.5 seen from there
    // gives the narrowest field: for one tile 2 * atan(99.5 / 63), about 115.3 degrees. Unlike the
    // maximum, it is expected here without the limit of 90.
    EXPECT_NEAR(pdat.F32(), 2 * std::atan((199 * 0.5) / (2 * half)) * 57.295779513082, 1e-3) << "minimum field";
    EXPECT_EQ(pdat.F32(), 90.0f) << "the maximum field of 120 stored as 90";
    pdat.Skip(12);  // default pan, tilt and field
    // The size is that of four faces side by side, overlap pixels included: 256 by 64 for one
    // tile, 264 by 66 for two.
    EXPECT_EQ(pdat.U32(), std::uint32_t(c.tile * c.tiles * 4)) << "image width";
    EXPECT_EQ(pdat.U32(), std::uint32_t(c.tile * c.tiles)) << "image height";
    // Tiles across and down the same strip: 4 by 1, or 8 by 2.
    EXPECT_EQ(pdat.U16(), c.tiles * 4);
    EXPECT_EQ(pdat.U16(), c.tiles);
    pdat.Skip(12);
    EXPECT_EQ(pdat.U32(), 1u) << "flags";
    EXPECT_EQ(pdat.U32(), FourCharCode("cube"));

    ASSERT_NE(sample.Child("cuvw", 1), nullptr);
    // This atom has no version numbers, so its first field is already the minimum pan.
    FieldReader cuvw(DataOf(sampleBytes, sample.Child("cuvw", 1)));
    EXPECT_EQ(cuvw.F32(), 0.0f);
    EXPECT_EQ(cuvw.F32(), 360.0f);
    EXPECT_EQ(cuvw.F32(), -90.0f) << "the cubic view keeps the tilts unclamped";
    EXPECT_EQ(cuvw.F32(), 90.0f);
    // The minimum field is read only to reach the maximum behind it.
    cuvw.F32();
    EXPECT_EQ(cuvw.F32(), 120.0f) << "the maximum field unclamped";

    // The faces: one entry of eight floats a tile, face by face, rows then columns.
    const QTAtomNode* cufa = sample.Child("cufa", 1);
    ASSERT_NE(cufa, nullptr);
    // Six entries for one tile a face and 24 for two by two. At 32 bytes each the atom takes 192
    // or 768 bytes.
    const std::size_t entries = std::size_t(6 * c.tiles * c.tiles);
    ASSERT_EQ(cufa->size, entries * 32);
    FieldReader faceData(DataOf(sampleBytes, cufa));
    // The length expected of each rotation quaternion: 1 for one tile, about 1.414 for two.
    const double root = std::sqrt(double(c.tiles));
    for (std::size_t e = 0; e < entries; ++e) {
      const float w = faceData.F32(), x = faceData.F32(), y = faceData.F32(), z = faceData.F32();
      const float centreH = faceData.F32(), centreV = faceData.F32(), aspect = faceData.F32(), skew = faceData.F32();
      EXPECT_NEAR(std::sqrt(w * w + x * x + y * y + z * z), root, 1e-5) << e;
      // The centre is counted in half tiles. With two by two tiles the face's centre is a corner
      // of each tile, one half tile away in both directions, while a single tile is centred on it.
      if (c.tiles == 2) {
        EXPECT_EQ(std::fabs(centreH), 1.0f) << e;
        EXPECT_EQ(std::fabs(centreV), 1.0f) << e;
      } else {
        EXPECT_EQ(centreH, 0.0f);
        EXPECT_EQ(centreV, 0.0f);
      }
      EXPECT_EQ(aspect, 1.0f);
      EXPECT_EQ(skew, 0.0f);
      // Entry 1 or 4 is the first one after the front face's tiles. A turn of -90 degrees about y
      // is the quaternion (cos 45, 0, -sin 45, 0), scaled by root: about 0.707 for one tile and 1
      // for two.
      if (e == std::size_t(c.tiles * c.tiles)) {  // the right face, turned -90 degrees about y
        EXPECT_NEAR(w, std::sqrt(0.5) * root, 1e-6);
        EXPECT_NEAR(y, -std::sqrt(0.5) * root, 1e-6);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(z, 0.0f);
      }
    }

    // The image track: a Photo-JPEG sample of the tile size for each tile of each face.
    ASSERT_EQ(r.tracks[2].data.size(), entries);
    // The tiles share the movie's duration equally: 1200 units each for six, 300 for 24.
    for (std::uint32_t d : r.tracks[2].durations) EXPECT_EQ(d, 7200u / entries);
    FieldReader imageDescription(r.tracks[2].descriptions[0], 4);
    EXPECT_EQ(imageDescription.U32(), FourCharCode("jpeg"));
    // The type ends at byte 8 of the image description and the width stands at byte 32.
    imageDescription.Skip(24);
    EXPECT_EQ(imageDescription.U16(), c.tile);
    EXPECT_EQ(imageDescription.U16(), c.tile);
    for (const auto& tile : r.tracks[2].data) {
      ASSERT_GE(tile.size(), 2u);
      EXPECT_EQ(tile[0], 0xFF);
      EXPECT_EQ(tile[1], 0xD8) << "each tile a JPEG stream";
    }

    // The movie's controller is QuickTime VR's.
    const MovieAtom* udta = r.moov->Child("udta");
    ASSERT_NE(udta, nullptr);
    ASSERT_NE(udta->Child("ctyp"), nullptr);
    FieldReader ctyp(Payload(r, udta->Child("ctyp")));
    EXPECT_EQ(ctyp.U32(), FourCharCode("qtvr"));

    // The program's own reader agrees.
    Movie movie = nullptr;
    ASSERT_EQ(NewMovieFromFile(path, &movie), noErr);
    ASSERT_EQ(movie->tracks.size(), 3u);
    // The reader used by the program must find as many tiles as the atoms show, and the track
    // still disabled.
    EXPECT_EQ((*movie->tracks[2]->media)->samples.size(), entries);
    EXPECT_FALSE(movie->tracks[2]->enabled);
    DisposeMovie(movie);
  }
}

TEST(CubicPanorama, ViewLimitsAreCompletedAndClampedAsTheSampleStoresThem) {
  // Tiles of 64 pixels, one a face: half a face f = 31.5 pixels; a window 200 high.
  MyPanoTrackDescriptor descriptor;
  descriptor.imageTileWidth = descriptor.imageTileHeight = 64;
  struct Case {
    const char* what;
    float minTilt, maxTilt, maxField;
    float wantMinTilt, wantMaxTilt, wantMaxField;  // after VerifyPanoParameters
    float storedMinTilt, storedMaxTilt, storedMaxField;
  };
  // Equal tilts count as not set and open to -90..90, and a field of 0 starts from 120. The field
  // is then held to the span of the tilts: -30..30 cuts 100 to 60, and -20..40 cuts 120 to 60, but
  // 150 fits into 180 and stays. The stored values are further held to -45..45 for the tilts and
  // 90 for the field.
  const Case kCases[] = {
      {"equal tilts", 10, 10, 0, -90, 90, 120, -45, 45, 90},
      {"a field of 150", -90, 90, 150, -90, 90, 150, -45, 45, 90},
      {"a field wider than the tilts", -30, 30, 100, -30, 30, 60, -30, 30, 60},
      {"tilts within the sample's range", -20, 40, 0, -20, 40, 60, -20, 40, 60},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    VRMakeQTVRParams p = Params(1);
    p.minTilt = c.minTilt;
    p.maxTilt = c.maxTilt;
    p.maxFieldOfView = c.maxField;
    // Changes p in place, so it has to run before CreatePanoMediaSample, which gets the same p.
    VerifyPanoParameters(&p, &descriptor);
    EXPECT_EQ(p.minTilt, c.wantMinTilt);
    EXPECT_EQ(p.maxTilt, c.wantMaxTilt);
    EXPECT_FLOAT_EQ(p.maxFieldOfView, c.wantMaxField);
    // The tile size and window height ask for about 115.3 degrees, but the minimum may not pass
    // the maximum: with tilts spanning 60 degrees it becomes 60, and the default field can then
    // only be 60 too.
    EXPECT_NEAR(p.minFieldOfView, std::min(2 * std::atan(99.5 / 63.0) * 57.295779513082, double(p.maxFieldOfView)), 1e-4);
    EXPECT_LE(p.defaultFieldOfView, p.maxFieldOfView);
    EXPECT_GE(p.defaultFieldOfView, p.minFieldOfView);

    QTAtomContainer container = nullptr;
    ASSERT_EQ(CreatePanoMediaSample(&p, &descriptor, &container), noErr);
    // The bytes are a vector of their own, so the container can be disposed before they are
    // parsed.
    const std::vector<UInt8> bytes = QTAtomContainerBytes(container);
    QTDisposeAtomContainer(container);
    QTAtomNode sample;
    std::string error;
    ASSERT_TRUE(testsupport::ReadQTAtomContainer(bytes, sample, &error)) << error;
    // The first 12 bytes are the version numbers, the image track index and the hot spot index,
    // the next 8 the two pans. Reading starts at the minimum tilt.
    FieldReader pdat(std::span<const std::uint8_t>(bytes).subspan(sample.Child("pdat", 1)->offset), 12 + 8);
    EXPECT_EQ(pdat.F32(), c.storedMinTilt);
    EXPECT_EQ(pdat.F32(), c.storedMaxTilt);
    pdat.F32();
    EXPECT_FLOAT_EQ(pdat.F32(), c.storedMaxField);
  }
}

// The ending ".MV~" takes 4 characters, so 27 from the name keep the result within the 31 that a
// classic Mac OS file name may have. "Orion over the Lagoon 1.mov" has exactly 27 and stays whole,
// while the name of 31 loses its last four.
TEST(CubicPanorama, TheTemporaryFileTakesTheFirst27CharactersOfTheName) {
  struct Case {
    const char* destination;
    const char* temporary;
  };
  constexpr Case kCases[] = {
      {"Orion over the Lagoon 1.mov", "Orion over the Lagoon 1.mov.MV~"},
      {"Orion over the Lagoon Nebula.mo", "Orion over the Lagoon Nebul.MV~"},  // 31 characters
      {"Sky", "Sky.MV~"},
      {"", ".MV~"},
  };
  for (const Case& c : kCases) EXPECT_EQ(QTVRTemporaryFileName(c.destination), c.temporary) << c.destination;
  EXPECT_EQ(QTVRTemporaryFileName("Orion over the Lagoon Nebula.mo").size(), 31u);
}

TEST(CubicPanorama, TileCountsThatDoNotDivideTheFacesAreRefusedAndLeaveTheDestinationAlone) {
  testsupport::ScratchFolder folder("pano-tiles");
  const std::string path = folder.Write("Sky.mov", "an older panorama");
  Faces faces(64);  // with overlap, 64 + 1 pixels do not split into 2 tiles
  const VRMakeQTVRParams params = Params(2);
  const FSSpec destination = FileOf(path);
  // The sum 65 is odd, so no whole tile size exists. A face of 65 works with the same count, as 66
  // / 2 = 33.
  EXPECT_EQ(VRGWorldsToQTVRCubicPano(&params, faces.worlds, nullptr, nullptr, &destination), paramErr);
  EXPECT_EQ(folder.Read("Sky.mov"), "an older panorama");
  EXPECT_EQ(FolderContents(folder), std::vector<std::string>{"Sky.mov"});
}

// Files may grow to a few kilobytes while it lives; writing further fails (EFBIG) instead of
// signalling the process.
class SmallFileLimit {
 public:
  explicit SmallFileLimit(rlim_t bytes) {
    // The signal is ignored before the limit is lowered, and the destructor raises the limit
    // before it restores the handler. At no moment does the low limit stand with the old handler
    // in place.
    fOldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &fOld);
    rlimit limit = fOld;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SmallFileLimit() {
    ::setrlimit(RLIMIT_FSIZE, &fOld);
    ::signal(SIGXFSZ, fOldHandler);
  }

 private:
  rlimit fOld{};
  sighandler_t fOldHandler;
};

TEST(CubicPanorama, AWriteThatFailsIsReportedAndTheOlderFileStays) {
  testsupport::ScratchFolder folder("pano-full");
  const std::string path = folder.Write("Sky.mov", "an older panorama");
  Faces faces(128);
  const VRMakeQTVRParams params = Params(1);
  const FSSpec destination = FileOf(path);
  // Declared outside the block so that it outlives the limit. The limit holds for every file the
  // process writes, a test log included, so nothing but the export runs under it.
  OSErr status = noErr;
  {
    SmallFileLimit limit(4096);  // the panorama takes more
    status = VRGWorldsToQTVRCubicPano(&params, faces.worlds, nullptr, nullptr, &destination);
  }
  EXPECT_NE(status, noErr) << "a failed write is never a success";
  EXPECT_EQ(folder.Read("Sky.mov"), "an older panorama") << "the destination is replaced only by a whole file";
  EXPECT_EQ(FolderContents(folder), std::vector<std::string>{"Sky.mov"}) << "nothing left beside it";

  // Room again: the same export replaces it.
  EXPECT_EQ(VRGWorldsToQTVRCubicPano(&params, faces.worlds, nullptr, nullptr, &destination), noErr);
  EXPECT_NE(folder.Read("Sky.mov"), "an older panorama");
}

TEST(CubicPanorama, FFmpegShowsTheSixFacesAsPhotoJPEGFrames) {
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  testsupport::ScratchFolder folder("pano-ffmpeg");
  const std::string path = folder.PathTo("Sky.mov");
  Faces faces(128);
  const VRMakeQTVRParams params = Params(1);
  const FSSpec destination = FileOf(path);
  ASSERT_EQ(VRGWorldsToQTVRCubicPano(&params, faces.worlds, nullptr, nullptr, &destination), noErr);

  const std::vector<std::string> streams = testsupport::ProbeStreams(path);
  for (const auto& line : streams) std::cout << "ffprobe: " << line << "\n";
  // Streams of other types are printed but not judged. Counting the video ones makes sure the
  // checks in the loop ran, and on one stream only.
  int videoStreams = 0;
  for (const auto& line : streams) {
    if (testsupport::ProbeValue(line, "codec_type") != "video") continue;
    ++videoStreams;
    EXPECT_EQ(testsupport::ProbeValue(line, "codec_name"), "mjpeg");
    EXPECT_EQ(testsupport::ProbeValue(line, "codec_tag_string"), "jpeg");
    EXPECT_EQ(testsupport::ProbeValue(line, "width"), "128");
    // One tile a face, so the six faces are six frames of 128 pixels.
    EXPECT_EQ(testsupport::ProbeValue(line, "nb_frames"), "6");
  }
  EXPECT_EQ(videoStreams, 1) << "the image track";
  std::vector<std::vector<std::uint8_t>> frames;
  ASSERT_TRUE(testsupport::DecodeVideoFrames(path, 0, 128, 128, frames));
  ASSERT_EQ(frames.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // Frame i is compared with face i, so this also checks that the tiles keep the order in which
    // the faces were passed.
    EXPECT_LT(testsupport::MeanDifference(frames[i], testsupport::RGBOfWorld(faces.worlds[i])), testsupport::kJPEGMeanError) << i;
  }
  // A counter-check for the loop above: if the bound were so wide that two different faces passed
  // it, the matches would prove nothing.
  EXPECT_GT(testsupport::MeanDifference(frames[0], testsupport::RGBOfWorld(faces.worlds[1])), testsupport::kJPEGMeanError)
      << "the faces differ, so each frame is its own face";
}

}  // namespace
