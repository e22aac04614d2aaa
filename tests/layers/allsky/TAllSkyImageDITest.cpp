// The all-sky data interface: the level thresholds, the tiles a view needs (the six faces at
// level 0, at most two rings round the gaze tile otherwise, every tile the view shows) and
// the textures of grid points; the texture manager's requests, substitutes and names.

#include "layers/allsky/TAllSkyImageDI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/allsky/TAllSkyImageTexture.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// Each level has a resolution threshold in radians per pixel, and the level in use is the first
// whose threshold the view's resolution still exceeds. At a setting of 70 the thresholds come to
// about 168.2, 84.1 and 50.0 arcseconds for levels 0, 1 and 2. The setting changes levels 0 and 1,
// here with level 0 at twice level 1.
TEST(TAllSkyImageDI, LevelThresholdsFollowTheResolutionSetting) {
  TAllSkyImageDI data;
  data.SetMinPixelResolution(70);
  EXPECT_NEAR(data.GetMinResolution(0), 0.000815356, 1e-9);
  EXPECT_NEAR(data.GetMinResolution(1), 0.000407678, 1e-9);
  EXPECT_NEAR(data.GetMinResolution(2), 0.000242407, 1e-12);
  data.SetMinPixelResolution(120);
  EXPECT_NEAR(data.GetMinResolution(0) / kArcsecond, 141.4, 0.1);
  EXPECT_NEAR(data.GetMinResolution(1) / kArcsecond, 70.7, 0.1);
  data.SetMinPixelResolution(20);
  EXPECT_NEAR(data.GetMinResolution(0) / kArcsecond, 200.0, 0.01);

  // The setting must go back to 70 first: the object still holds 20, whose level 0 threshold of
  // 200 arcseconds would put the 169 case beyond level 0.
  data.SetMinPixelResolution(70);
  struct Case { double arcsecondsPerPixel; int level; };
  // The pairs close in on the thresholds from both sides. For example, 169 lies above 168.2 and
  // stays at level 0, while 168 lies below it and moves to level 1; 85 and 84 do the same round
  // 84.1.
  constexpr Case kCases[] = {{400, 0}, {169, 0}, {168, 1}, {85, 1}, {84, 2}, {50.1, 2}, {49, 3}, {25.1, 3},
                             {24, 4}, {1, 4}};
  for (const auto& c : kCases)
    EXPECT_EQ(data.LevelIndexForResolution(c.arcsecondsPerPixel * kArcsecond), c.level) << c.arcsecondsPerPixel;
}

// A fresh object starts at level 0 with one tile per side, and each level doubles that, so level 4
// has 16. The perspective path depends on the level alone.
TEST(TAllSkyImageDI, LevelIndexSetsTilesPerSideAndThePerspectivePath) {
  TAllSkyImageDI data;
  EXPECT_EQ(data.GetTilesPerSide(), 1);
  for (int level = 0; level < 5; ++level) {
    data.SetLevelIndex(level);
    EXPECT_EQ(data.GetTilesPerSide(), 1 << level);
    EXPECT_EQ(data.Using3DPerspective(), level >= TAllSkyImageDI::sOrtho2DCutoffLevel);
  }
}

// A flat 800 by 600 window looking at a given place. Points and sizes are given vertical first, so
// the height comes before the width. The vertical field follows from the window's shape: 60
// degrees across gives 60 * 600 / 800 = 45 degrees down.
struct View {
  explicit View(double fieldDegrees, double raDegrees, double decDegrees)
      : sky(Kind::kFlat, FPoint(kHeight, kWidth)) {
    TProjector& p = *sky.projector;
    p.SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kHeight / kWidth, true);
    p.SetGazePolar(kJ2000Coordinates, TPolar(raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0),
                   false);
  }
  static constexpr float kHeight = 600;
  static constexpr float kWidth = 800;
  SkyView sky;
  VRect rect{0, 0, SInt32(kHeight), SInt32(kWidth)};
};

// The tiles under a grid of window points of the view.
std::set<std::string> TilesShown(TAllSkyImageDI& data, View& view) {
  // The data object must already be at the level under test, because the tile found for a
  // direction depends on its tiles per side. Points that share a tile collapse into one entry.
  std::set<std::string> shown;
  // The grid has 31 by 41 points about 20 pixels apart and includes the outermost pixels, 599 and
  // 799. A tile that shows only as a narrower sliver can slip between them, so the result may fall
  // short of the full set and suits a test of inclusion, not of equality.
  for (int row = 0; row <= 30; ++row)
    for (int column = 0; column <= 40; ++column) {
      FPoint where(float(row * (View::kHeight - 1) / 30), float(column * (View::kWidth - 1) / 40));
      TCartesian direction;
      // Window points that have no direction on the sphere show no tile and are left out.
      if (!view.sky.projector->Window2CoordSphere(kJ2000Coordinates, where, direction)) continue;
      TCubeFacePoint point;
      point.fPosition = TPolar(direction);
      data.CalculateCubeFaceAndTextureCoordinates(point);
      shown.insert(TCubeFaceTile(point.fFace, data.GetTilesPerSide(), point.fX, point.fY).GetHash());
    }
  return shown;
}

TEST(TAllSkyImageDI, AtLevelZeroTheVisibleTilesAreTheSixFaces) {
  View view(60.0, 10.0, 20.0);
  TAllSkyImageDI data;
  data.SetTextureManager(std::make_unique<TAllSkyImageTextureManager>());
  std::map<std::string, TCubeFaceTile> tiles;
  // The stale entry must be gone after the call: the map is rebuilt, not added to.
  tiles["junk"] = TCubeFaceTile();
  data.CalculateVisibleTiles(*view.sky.projector, 10, view.rect, tiles);
  ASSERT_EQ(tiles.size(), 6u);
  // The map is walked in key order and the keys begin with the face digit, so the faces arrive as
  // 0 to 5. Face 3 has the key "3100".
  int face = 0;
  for (const auto& [key, tile] : tiles) {
    EXPECT_EQ(key, std::string(1, char('0' + face)) + "100");
    EXPECT_EQ(tile, TCubeFaceTile(face, 1, 0, 0));
    ++face;
  }
  // The faces are held for good: nothing is requested.
  EXPECT_TRUE(data.GetTextureManager()->GetPendingLoads().empty());
}

TEST(TAllSkyImageDI, VisibleTilesCoverTheViewWithAtMostTwoRingsRoundTheGaze) {
  struct Case { double field, ra, dec; int level; };
  constexpr Case kCases[] = {
      {12.0, 83.8, -5.4, 4},  {20.0, 45.0, 35.26, 3},  // near a cube corner
      {10.0, 0.0, 89.0, 4},   {25.0, 266.4, -29.0, 3}, {2.0, 10.0, 10.0, 4}, {45.0, 180.0, 0.0, 2},
  };
  for (const auto& c : kCases) {
    View view(c.field, c.ra, c.dec);
    TAllSkyImageDI data;
    data.SetTextureManager(std::make_unique<TAllSkyImageTextureManager>());
    data.SetLevelIndex(c.level);
    std::map<std::string, TCubeFaceTile> tiles;
    data.CalculateVisibleTiles(*view.sky.projector, 42, view.rect, tiles);
    // Two full rings round the gaze tile make a block of 5 by 5, hence 1 + 8 + 16 = 25 at most.
    EXPECT_LE(tiles.size(), 25u) << c.ra << " " << c.dec;
    // Only one direction is checked: a listed tile may lie outside the view, but a shown one
    // missing from the list would leave a hole in the picture.
    for (const std::string& key : TilesShown(data, view))
      EXPECT_EQ(tiles.count(key), 1u) << "tile " << key << " shown but not listed, view " << c.ra << " " << c.dec;
    // Each listed tile is requested once, in the pass that listed it.
    const auto& pending = data.GetTextureManager()->GetPendingLoads();
    EXPECT_EQ(pending.size(), tiles.size());
    for (const auto& [name, serial] : pending) EXPECT_EQ(serial, 42);
  }
}

TEST(TAllSkyImageDI, TheGazeTileStaysWhenTheViewLiesInsideIt) {
  // A 1-degree view in the middle of a 45-degree tile: no tile edge meets the view.
  View view(1.0, 22.5, 10.0);
  TAllSkyImageDI data;
  data.SetLevelIndex(1);
  std::map<std::string, TCubeFaceTile> tiles;
  // No texture manager is set, so the list has to be built without one to take requests. By the
  // face formulas the gaze has s = -0.41 and t = 0.19 on face 1, which with 2 tiles per side gives
  // 0.59 and 0.81, both in column 0 and row 0.
  data.CalculateVisibleTiles(*view.sky.projector, 0, view.rect, tiles);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles.begin()->second, TCubeFaceTile(1, 2, 0, 0));
}

TEST(TAllSkyImageDI, GridPointsGetTheirTileTexturesOrTheNullTexture) {
  auto manager = std::make_unique<TAllSkyImageTextureManager>();
  auto* face1 = new TAllSkyImageTexture("C01F1T0000");
  manager->AddPermanentTexture(face1);
  // The arguments are the pass serial, tiles per side, face, column and row, so this asks for
  // C04F1T0201. The level-1 face has to be there already to become its substitute.
  manager->AddPendingTexture(5, 4, 1, 2, 1);
  TAllSkyImageDI data;
  data.SetTextureManager(std::move(manager));
  data.SetLevelIndex(2);
  TCubeFacePoint a;
  a.fFace = 1; a.fX = 2; a.fY = 1;
  TCubeFacePoint b;
  // Nobody has asked for this tile, so its point gets the shared null texture instead of a null
  // pointer, and drawing code can still read a texture ID from it.
  b.fFace = 3; b.fX = 0; b.fY = 0;
  std::vector<TCubeFacePoint*> points{&a, &b};
  data.GetCubeFaceTextures(points);
  ASSERT_NE(a.fTexture, nullptr);
  EXPECT_STREQ(a.fTexture->GetName(), "C04F1T0201");
  EXPECT_EQ(a.fTexture->fSubstitute, face1);
  EXPECT_EQ(b.fTexture, &TAllSkyImageTextureManager::NullTexture());
  EXPECT_EQ(b.fTexture->GetTextureID(), 0u);
  // Both names count as in use, including the one that had no texture to give.
  const auto& inUse = data.GetTextureManager()->GetInUseNames();
  EXPECT_EQ(inUse.count("C04F1T0201"), 1u);
  EXPECT_EQ(inUse.count("C04F3T0000"), 1u);
}

TEST(TAllSkyImageTextureManager, RequestsAreKeptOnceWithTheNearestCoarserSubstitute) {
  TAllSkyImageTextureManager manager;
  auto* face2 = new TAllSkyImageTexture("C01F2T0000");
  manager.AddPermanentTexture(face2);
  EXPECT_EQ(face2->fSubstitute, face2);  // a level-1 face stands in for itself

  manager.AddPendingTexture(3, 8, 2, 5, 6);
  // A repeated request changes nothing: the entry keeps serial 3 from the first one, so asking
  // again in later passes does not push the load back.
  manager.AddPendingTexture(5, 8, 2, 5, 6);
  ASSERT_EQ(manager.GetPendingLoads().size(), 1u);
  EXPECT_EQ(manager.GetPendingLoads().at("C08F2T0506"), 3);
  TAllSkyImageTexture* fine = manager.GetTexture("C08F2T0506");
  EXPECT_EQ(fine->fSubstitute, face2);
  EXPECT_EQ(fine->fSubstituteTilesPerSide, 1);

  // With its level-2 parent held, a new level-16 tile takes that one.
  manager.AddPendingTexture(7, 2, 2, 1, 1);
  // Halving column and row leads to the coarser tiles: 11 and 13 become 5 and 6 at 8 tiles per
  // side, then 1 and 1 at 2 per side. Both of those are held, and the finer one is taken even
  // though it is itself still waiting to load.
  manager.AddPendingTexture(7, 16, 2, 11, 13);
  TAllSkyImageTexture* finer = manager.GetTexture("C16F2T1113");
  EXPECT_STREQ(finer->fSubstitute->GetName(), "C08F2T0506");
  EXPECT_EQ(finer->fSubstituteTilesPerSide, 8);

  // A face with no level-1 texture: no substitute at all.
  manager.AddPendingTexture(7, 4, 0, 1, 1);
  EXPECT_EQ(manager.GetTexture("C04F0T0101")->fSubstitute, &TAllSkyImageTextureManager::NullTexture());
  EXPECT_EQ(manager.GetTexture("C04F0T0101")->GetTextureID(), 0u);

  // While this flag is set, a request for a new tile is dropped, not queued for later.
  manager.fNoNewRequests = 1;
  manager.AddPendingTexture(8, 4, 3, 0, 0);
  EXPECT_EQ(manager.GetPendingLoads().count("C04F3T0000"), 0u);
}

TEST(TAllSkyImageTextureManager, FolderPathAndExtensionMustFitTheirBuffers) {
  TAllSkyImageTextureManager manager;
  EXPECT_TRUE(manager.SetImageRootDirectory("Milky Way"));
  EXPECT_STREQ(manager.GetFolderPath(), "/Milky Way/C01");
  // Slashes already present are not doubled. The finished path, with its leading slash and "/C01",
  // is 31 characters long; one more letter is refused, and a refusal leaves the previous folder in
  // force.
  EXPECT_TRUE(manager.SetImageRootDirectory("/abcdefghijklmnopqrstuvwxyz/"));  // 26 characters
  EXPECT_STREQ(manager.GetFolderPath(), "/abcdefghijklmnopqrstuvwxyz/C01");
  EXPECT_FALSE(manager.SetImageRootDirectory("abcdefghijklmnopqrstuvwxyz0"));
  EXPECT_STREQ(manager.GetFolderPath(), "/abcdefghijklmnopqrstuvwxyz/C01");
  EXPECT_TRUE(manager.SetTileExtension("jpg"));
  EXPECT_FALSE(manager.SetTileExtension("abcdefghijk"));
  EXPECT_STREQ(manager.GetTileExtension(), "jpg");
}

}  // namespace

namespace {

// Tiles whose files the data folder lacks: every attempted load fails, which shows when and
// in which order the manager attempts them.
TEST(TAllSkyImageTextureManager, LoadsAtMostOneTileAPassNeverInThePassThatAskedForIt) {
  TAllSkyImageTextureManager manager;
  manager.SetImageRootDirectory("No Such Tiles");
  manager.SetTileExtension("jpg");
  manager.AddPendingTexture(10, 16, 1, 3, 3);
  manager.AddPendingTexture(10, 8, 1, 1, 1);
  manager.AddPendingTexture(10, 16, 1, 2, 3);
  ASSERT_EQ(manager.GetPendingLoads().size(), 3u);

  // A tile is attempted only in a pass with a later serial than its request, so serial 10 loads
  // nothing here.
  manager.LoadPendingTextures(10, nullptr, 2);  // the pass that asked
  EXPECT_EQ(manager.GetPendingLoads().size(), 3u);

  manager.fLoadingSuspended = 1;
  manager.LoadPendingTextures(12, nullptr, 2);
  EXPECT_EQ(manager.GetPendingLoads().size(), 3u);
  manager.fLoadingSuspended = 0;

  // The hold-off blocks passes before its serial: 12 does nothing, while 14 itself, the first pass
  // of the loop below, may load.
  manager.fHoldOffSerial = 14;
  manager.LoadPendingTextures(12, nullptr, 2);
  EXPECT_EQ(manager.GetPendingLoads().size(), 3u);

  // Name order: the 8-tile level first, then the 16-tile ones by column.
  const char* expectedOrder[] = {"C08F1T0101", "C16F1T0203", "C16F1T0303"};
  SInt32 serial = 14;
  for (const char* name : expectedOrder) {
    // Checking that the next name is still pending proves that the pass before took one tile only.
    // The requests were made in a different order, so the order seen here comes from the names.
    ASSERT_EQ(manager.GetPendingLoads().count(name), 1u);
    manager.LoadPendingTextures(serial, nullptr, 2);
    serial += 2;
    EXPECT_EQ(manager.GetPendingLoads().count(name), 0u) << name;
    // A failed tile stays, without an image, drawn with its substitute.
    EXPECT_EQ(manager.GetLoadedTiles().count(name), 1u);
    EXPECT_FALSE(manager.GetTexture(name)->HasOwnImage());
  }
  // It is not asked for again until a purge forgets it.
  manager.AddPendingTexture(serial, 8, 1, 1, 1);
  EXPECT_TRUE(manager.GetPendingLoads().empty());
  // Besides the waiting requests, the purge drops the tiles already attempted, which is what lets
  // the same request in again below.
  manager.PurgePendingLoads();
  EXPECT_TRUE(manager.GetLoadedTiles().empty());
  manager.AddPendingTexture(serial, 8, 1, 1, 1);
  EXPECT_EQ(manager.GetPendingLoads().size(), 1u);
}

TEST(TAllSkyImageTextureManager, PurgeForgetsRequestsAndClearsSubstitutesOfDeletedTiles) {
  TAllSkyImageTextureManager manager;
  manager.AddPendingTexture(1, 4, 2, 1, 1);
  // The coarser tile has to be requested first, since the substitute is chosen when a request is
  // made. Column 2 and row 3 halve to 1 and 1, which is C04F2T0101. The pointer to the finer tile
  // is read only before the purge, after which the manager holds neither tile.
  manager.AddPendingTexture(1, 8, 2, 2, 3);
  TAllSkyImageTexture* fine = manager.GetTexture("C08F2T0203");
  ASSERT_STREQ(fine->fSubstitute->GetName(), "C04F2T0101");
  manager.PurgePendingLoads();
  EXPECT_TRUE(manager.GetPendingLoads().empty());
  EXPECT_TRUE(manager.GetLoadedTiles().empty());
}

TEST(TAllSkyImageTextureManager, ProgressTextWaitsForTheHoldOff) {
  TAllSkyImageTextureManager manager;
  LStr255 text("stale");
  // With nothing pending, the text is emptied, so an old message cannot linger on the screen.
  EXPECT_EQ(manager.GetNumTextureLoadsPending(10, text), 0);
  EXPECT_EQ(text.Length(), 0);
  manager.AddPendingTexture(10, 2, 0, 1, 0);
  manager.AddPendingTexture(10, 2, 0, 1, 1);
  // The count is returned regardless, but the text stays empty while the hold-off is 3 serials
  // ahead. At 2 ahead, as below, it appears.
  manager.fHoldOffSerial = 13;
  EXPECT_EQ(manager.GetNumTextureLoadsPending(10, text), 2);
  EXPECT_EQ(text.Length(), 0);
  manager.fHoldOffSerial = 12;
  EXPECT_EQ(manager.GetNumTextureLoadsPending(10, text), 2);
  const std::string shown = ToStdString(text);
  EXPECT_NE(shown.find(ToStdString(LStr255(10041, 25))), std::string::npos) << shown;
  EXPECT_NE(shown.find('2'), std::string::npos) << shown;
}

TEST(TAllSkyImageTextureManager, QualitySetsTheDecodeReduction) {
  struct Case { UInt32 quality; bool permanent; float reduction; };
  // Permanent tiles never decode at full size: quality 3 gives them a reduction of 2 where other
  // tiles get 1, while quality 1 gives 4 to both. Qualities outside 1 to 3 return 0, which is no
  // usable divisor, so callers must keep to the range.
  constexpr Case kCases[] = {{1, false, 4}, {2, false, 2}, {3, false, 1}, {3, true, 2},
                             {1, true, 4},  {0, false, 0}, {7, false, 0}};
  for (const auto& c : kCases)
    EXPECT_EQ(TAllSkyImageTextureManager::LoadReduction(c.quality, c.permanent), c.reduction) << c.quality;
}

}  // namespace
