// Shows what the all-sky image's tile pyramid gives for a view:
//   show_allsky_tiles <ra degrees> <dec degrees> <field degrees> [<Milky Way folder> <out.png>]
// lists, for each level (1, 2, 4, 8 and 16 tiles per side), the tiles a 1024 x 768 flat view
// gazing at that J2000 direction needs, and, given the tile folder of the data folder,
// writes its six level-1 faces side by side (faces 0 to 5, left to right) as one PNG.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"
#include "projection/TViewSituation.h"
#include "time/TTime.h"

namespace {

// An observer at the centre of the Earth at J2000: the view needs no more.
class Observer : public TObserverLocation {
 public:
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override { out = TMatrix(); }
  void GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) override { out = TCartesian(); }
  bool IsPlanetLocation() const override { return false; }
  double GetElevation() const override { return 0.0; }
  double GetStaticPlanetRealRadius() const override { return 0.0; }
};

// main builds the localizer on this object's address and the projector on the localizer's, so it
// is declared before both and destroyed after them.
class Situation : public TViewSituation {
 public:
  TTime* GetTime() override { return &fTime; }
  TObserverLocation* GetObserverLocation() override { return &fObserver; }
  bool IsSpaceShipMode() const override { return false; }
  LBroadcaster* GetSituationBroadcaster() override { return &fBroadcaster; }
  // No command is run here. The list comes in as a reference to the caller's pointer, so it is
  // deleted and the pointer set to null, which leaves the caller nothing to delete twice.
  void ExecuteValueListWithUndo(TValueList*& list, short, short, bool, bool, TValueList*) override {
    delete list;
    list = nullptr;
  }
  void SetHorizonEditMode(bool) override {}
  bool GetHorizonState(THorizonState&) override { return false; }

  TTime fTime;
  Observer fObserver;
  LBroadcaster fBroadcaster;
};

// Works in two passes: the first decodes the six faces and checks their sizes, the second copies
// them into one strip. A missing or odd face therefore ends the work before any PNG is written.
bool WriteFaces(const std::string& folder, const std::string& out) {
  std::vector<std::vector<UInt8>> faces(6);
  // Zero means that no face has been read yet; the first face sets the size the others must have.
  int size = 0;
  for (int face = 0; face < 6; ++face) {
    // The arguments are tiles per side, face, x and y, as in main's listing. With one tile per
    // side a face has just the tile 0, 0.
    const std::string name = TAllSkyImageTextureManager::GetTextureFileName(1, face, 0, 0);
    const std::string path = folder + "/C01/" + name + ".jpg";
    JPEGDecoder decoder;
    SInt32 width = 0;
    SInt32 height = 0;
    // The tests run left to right, so width and height are compared once the decoder has filled
    // them in. A face must be square and as large as the first: after one of 512 x 512, one of 256
    // x 256 is refused.
    if (decoder.Open(path) != JPEGDecoder::kOK || decoder.SetScaleDenominator(1, width, height) != JPEGDecoder::kOK ||
        width != height || (size != 0 && width != size)) {
      std::fprintf(stderr, "show_allsky_tiles: cannot read %s\n", path.c_str());
      return false;
    }
    size = width;
    faces[std::size_t(face)].resize(std::size_t(width) * height * 4);
    if (decoder.DecodeBGRA(faces[std::size_t(face)].data(), std::size_t(width) * 4, faces[std::size_t(face)].size()) !=
        JPEGDecoder::kOK) {
      std::fprintf(stderr, "show_allsky_tiles: cannot decode %s\n", path.c_str());
      return false;
    }
  }
  RGBAImage strip;
  strip.width = size * 6;
  strip.height = size;
  strip.pixels.resize(std::size_t(strip.width) * strip.height * 4);
  for (int face = 0; face < 6; ++face)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // With faces of 512, the pixel x = 5, y = 1 of face 2 is read from pixel 512 + 5 = 517 of
        // its face and written to pixel 3072 + 1024 + 5 = 4101 of the strip, whose rows are six
        // faces long.
        const UInt8* from = faces[std::size_t(face)].data() + (std::size_t(y) * size + x) * 4;
        UInt8* to = strip.pixels.data() + (std::size_t(y) * strip.width + face * size + x) * 4;
        // The decoder gives blue first and the PNG image wants red first, so bytes 0 and 2 change
        // places. Alpha is set to opaque, whatever the decoder left there.
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = 255;
      }
  std::string error;
  if (!WritePNG(out, strip, &error)) {
    std::fprintf(stderr, "show_allsky_tiles: %s: %s\n", out.c_str(), error.c_str());
    return false;
  }
  std::printf("faces 0 to 5 written to %s\n", out.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Five is refused too: a tile folder without an output name is of no use.
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: show_allsky_tiles <ra degrees> <dec degrees> <field degrees> [<tile folder> <out.png>]\n");
    return 2;
  }
  const double ra = std::atof(argv[1]) * kRadiansPerDegree;
  const double dec = std::atof(argv[2]) * kRadiansPerDegree;
  const double field = std::atof(argv[3]) * kRadiansPerDegree;
  Situation situation;
  // 2451545.0 is the Julian date of the epoch J2000.
  situation.fTime.SetJulianDirect(2451545.0, true);
  TLocalizer localizer(&situation);
  // Height comes before width here, and in the view rectangle below as well; both must describe
  // the same 1024 x 768 view.
  TFlatProjector projector(FPoint(768, 1024), 0.0, 0.0, &localizer);
  projector.Init(-1, -1);
  // 0.75 is 768 / 1024: a field of 60 degrees is set as 60 wide and 45 high.
  projector.SetFieldOfView(field, field * 0.75, true);
  projector.SetGazePolar(kJ2000Coordinates, TPolar(ra, dec, 1.0), false);
  const VRect view(0, 0, 768, 1024);
  for (int level = 0; level < TAllSkyImageDI::kLevelCount; ++level) {
    TAllSkyImageDI data;
    data.SetLevelIndex(level);
    // The map is new for each level, so the count and the names printed are those of one level, in
    // the order of their keys.
    std::map<std::string, TCubeFaceTile> tiles;
    data.CalculateVisibleTiles(projector, 0, view, tiles);
    std::printf("%2d tiles per side, %zu tiles:", data.GetTilesPerSide(), tiles.size());
    for (const auto& [key, tile] : tiles)
      std::printf(" %s", TAllSkyImageTextureManager::GetTextureFileName(tile.fTilesPerSide, tile.fFace, tile.fX, tile.fY));
    std::printf("\n");
  }
  // The listing is already printed by now; a failure to write the faces changes just the exit
  // status.
  if (argc == 6 && !WriteFaces(argv[4], argv[5])) return 1;
  return 0;
}
