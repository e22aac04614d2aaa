// The lens flare: definition lines and files read with their clamps, the cases in which the
// flare shows, and the flare drawn off screen from the data folder's images.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "RenderTestFixture.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "document/UOptions.h"
#include "layers/solar_system/TFlareImage.h"
#include "layers/solar_system/TSunLensFlarer.h"
#include "platform/Image.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

TEST(TFlareImage, DefinitionLinesSetTheirFieldsWithinRange) {
  // Only a name: every other member keeps its factory value.
  TFlareImage named(LStr255("Flare Ring.png"));
  EXPECT_EQ(Text(named.fImageName), "Flare Ring.png");
  EXPECT_EQ(named.fPosition, 0.0);
  EXPECT_EQ(named.fOpacity, 1.0);
  EXPECT_EQ(named.fBrightness, 1.0);
  EXPECT_EQ(named.fSize, 1.0f);
  EXPECT_EQ(named.fWidthFraction, 1.0f);
  EXPECT_EQ(named.fTintWithSky, 1);
  EXPECT_EQ(named.fFadeAlong, 1);
  EXPECT_EQ(named.fFadeWithDistance, 1);
  EXPECT_EQ(named.fColour.red, 1.0f);
  EXPECT_EQ(named.fLoadState, TFlareImage::kNotLookedUp);

  struct Case {
    const char* line;
    double position, brightness;
    float size, width, red, blue;
    int fadeAlong;
  };
  const Case cases[] = {
      {"a.png, 5, 1, 0.5, 1, 0.1, 1, 0, 1, 1, 1, 1", 3.0, 0.5, 0.2f, 1.0f, 1.0f, 1.0f, 0},  // clamped up and down
      {"a.png, -4, 1, 7, 0, 9, -1, 1, 1, -2, 0.5, 3", -1.0, 1.0, 2.0f, 0.0f, 0.0f, 1.0f, 1},
      {"a.png, , , , , , 0.25, , , , , 0.5", 0.0, 1.0, 1.0f, 0.25f, 1.0f, 0.5f, 1},  // empty fields keep
      {"a.png, 1.5", 1.5, 1.0, 1.0f, 1.0f, 1.0f, 1.0f, 1},
      {"a.png, x, 1, 1", 0.0, 1.0, 1.0f, 1.0f, 1.0f, 1.0f, 1},  // not a number: kept in range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TFlareImage image(LStr255(c.line));
    EXPECT_EQ(image.fPosition, c.position);
    EXPECT_EQ(image.fBrightness, c.brightness);
    EXPECT_FLOAT_EQ(image.fSize, c.size);
    EXPECT_FLOAT_EQ(image.fWidthFraction, c.width);
    EXPECT_FLOAT_EQ(image.fColour.red, c.red);
    EXPECT_FLOAT_EQ(image.fColour.blue, c.blue);
    EXPECT_EQ(image.fFadeAlong, c.fadeAlong);
  }
  // Three characters or fewer set nothing.
  TFlareImage tiny(LStr255("a,5"));
  EXPECT_EQ(tiny.fImageName.Length(), 0);
  EXPECT_EQ(tiny.fPosition, 0.0);
}

TEST(TSunLensFlarer, AFileIsReadUpToItsFirstMissingNumber) {
  testsupport::ScratchFolder scratch("flares");
  TValueList list(1, 2);
  list.Set(LStr255("Flare0"), LStr255("Flare Glow.png, 0"), 0);
  list.Set(LStr255("Flare1"), LStr255("Flare Ring.png, 1"), 0);
  list.Set(LStr255("Flare3"), LStr255("Flare Disc.png, 2"), 0);
  LFile file(scratch.PathTo("Lens Flare.txt"));
  list.WriteToFile(file);
  std::vector<std::unique_ptr<TFlareImage>> images;
  TSunLensFlarer::ReadList(file, images);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(Text(images[1]->fImageName), "Flare Ring.png");

  // Not a value list, or missing: nothing.
  std::ofstream(scratch.PathTo("junk.txt")) << "not a list\n";
  LFile junk(scratch.PathTo("junk.txt")), missing(scratch.PathTo("none.txt"));
  images.clear();
  TSunLensFlarer::ReadList(junk, images);
  TSunLensFlarer::ReadList(missing, images);
  EXPECT_TRUE(images.empty());

  // A value list whose entry is cut short is refused, not thrown out of the reading.
  std::ofstream(scratch.PathTo("cut.txt"), std::ios::binary) << ",<Entry\r\x08";
  LFile cut(scratch.PathTo("cut.txt"));
  EXPECT_NO_THROW(TSunLensFlarer::ReadList(cut, images));
  EXPECT_TRUE(images.empty());
}

TEST(TSunLensFlarer, TheFlareShowsOnlyWithTheSmallSunInAWideFieldAndInDaylight) {
  TSunLensFlarer::Conditions shown;
  shown.sunInScene = true;
  shown.sunPixelDiameter = 20.0;
  shown.horizontalField = 60.0 * M_PI / 180.0;
  shown.distanceFromSun = 7.0;
  double intensity = 0.0;
  ASSERT_TRUE(TSunLensFlarer::ShouldFlare(shown, intensity));
  EXPECT_DOUBLE_EQ(intensity, 0.9);

  struct Case {
    const char* what;
    std::function<void(TSunLensFlarer::Conditions&)> change;
    bool flares;
  };
  const Case cases[] = {
      {"switched off", [](auto& c) { c.switchOn = false; }, false},
      {"style 1", [](auto& c) { c.style = 1; }, false},
      {"style 3 under a dark sky", [](auto& c) { c.style = 3; }, false},
      {"style 3 under a lit sky", [](auto& c) { c.style = 3, c.skyLit = true; }, true},
      {"style 2 under a dark sky", [](auto& c) { c.style = 2, c.skyLit = false; }, true},
      {"planets layer hidden", [](auto& c) { c.layerShown = false; }, false},
      {"Sun out of view", [](auto& c) { c.sunInScene = false; }, false},
      {"Sun 32 pixels wide", [](auto& c) { c.sunPixelDiameter = 32.0; }, true},
      {"Sun wider than 32 pixels", [](auto& c) { c.sunPixelDiameter = 32.5; }, false},
      {"field of 10 degrees", [](auto& c) { c.horizontalField = 0.17453292519943295; }, true},
      {"field below 10 degrees", [](auto& c) { c.horizontalField = 0.174; }, false},
      {"70 AU from the Sun", [](auto& c) { c.distanceFromSun = 70.0; }, true},
      {"beyond 70 AU", [](auto& c) { c.distanceFromSun = 70.1; }, false},
      {"night on a surface", [](auto& c) { c.hiddenByGround = true; }, false},
      {"inside the Moon's umbra", [](auto& c) { c.inUmbra = true; }, false},
  };
  for (const Case& c : cases) {
    TSunLensFlarer::Conditions conditions = shown;
    c.change(conditions);
    EXPECT_EQ(TSunLensFlarer::ShouldFlare(conditions, intensity), c.flares) << c.what;
  }
}

// An image 256 pixels wide spans 10 deg x its size / the distance from the Sun.
TEST(TSunLensFlarer, TheSunFlareShrinksWithTheDistanceFromTheSun) {
  const double pixelsPerRadian = 1000.0;
  struct Case {
    double size, distance, degrees;
  };
  for (const Case& c : {Case{1.0, 1.0, 10.0}, Case{2.0, 1.0, 20.0}, Case{1.0, 5.2, 10.0 / 5.2}, Case{0.5, 0.39, 12.82051282}}) {
    const double width = 256.0 * TSunLensFlarer::SunFlareScale(c.size, pixelsPerRadian, c.distance);
    EXPECT_NEAR(width / pixelsPerRadian * 180.0 / M_PI, c.degrees, 1e-6) << c.size << " " << c.distance;
  }
}

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The data folder's flare drawn for a Sun at the upper left: the images lie along the line
// through the view's centre, the one of position 1 centred in the view.
TEST(TSunLensFlarer, TheRowOfImagesRunsFromTheSunThroughTheCentre) {
  const std::string data = testsupport::BuiltDataFolder();
  if (!std::filesystem::exists(data + "/Planet Images/Lens Flare.txt"))
    GTEST_SKIP() << "no lens flare in the data folder (target data_Planet_Images_Lens_Flare_txt)";
  testsupport::ScopedEnv dataFolder("CORVANTIS_DATA", data);  // where the option folders are found
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer* drawer = pane->drawer.get();
  gGDI.SetOpenGLDrawer(drawer);
  ASSERT_TRUE(UOptions::CacheFolders());
  drawer->StateSet(TOpenGLDrawer::kDefault);
  drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));

  TSunLensFlarer flarer;
  ASSERT_FALSE(flarer.fLensFlare.empty());
  const FPoint sun(60.0f, 80.0f);
  const FRect extent(0, 0, kHeight, kWidth);
  const RGBColor sky{0, 0, 0};
  for (auto const& image : flarer.fLensFlare)
    if (image->LoadImage()) image->Draw(sun, extent, -1.0, 1.0, sky, 1.0);
  // An image of position 1, alone, is centred on the view's centre.
  TFlareImage centred(LStr255("Flare Disc.png, 1, 1, 1, 0, 0.5, 1, 0, 0, 1, 1, 1"));
  ASSERT_TRUE(centred.LoadImage());
  glFinish();
  rendertest::Pixels row(kWidth, kHeight);
  row.SavePNG("lens-flare");
  drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  centred.Draw(sun, extent, -1.0, 1.0, sky, 1.0);
  glFinish();
  rendertest::Pixels alone(kWidth, kHeight);
  alone.SavePNG("lens-flare-centred");
  gGDI.SetOpenGLDrawer(nullptr);
  UOptions::ForgetFolders();

  // Lit pixels lie near the line from the Sun through the centre, on both sides of it.
  double sumV = 0, sumH = 0, weight = 0;
  int farFromLine = 0, beyondCentre = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA p = row.At(x, y);
      const int lit = p.r + p.g + p.b;
      if (lit < 8) continue;
      // Distance from the line through the Sun (80, 60) and the centre (200, 150).
      const double d = std::fabs((x - 80.0) * 90.0 - (y - 60.0) * 120.0) / 150.0;
      if (d > 80.0) ++farFromLine;
      if (x > 200) ++beyondCentre;
    }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA q = alone.At(x, y);
      const double w = q.r + q.g + q.b;
      sumV += w * (y + 0.5), sumH += w * (x + 0.5), weight += w;
    }
  EXPECT_EQ(farFromLine, 0);
  EXPECT_GT(beyondCentre, 100);
  ASSERT_GT(weight, 0.0);
  EXPECT_NEAR(sumH / weight, 200.0, 1.5);
  EXPECT_NEAR(sumV / weight, 150.0, 1.5);
}

}  // namespace

namespace {

// A coloured glow is its planet-cache image, white at the level: drawn as the square of the
// radius around the centre, its colour scaled by the level.
TEST(TSunLensFlarer, AColouredGlowIsItsImageSquareAroundTheCentre) {
  testsupport::ScratchFolder images("glowimages");
  RGBAImage glow;
  glow.width = glow.height = 64;
  glow.pixels.assign(std::size_t(64) * 64 * 4, 0);
  for (std::size_t i = 0; i < glow.pixels.size(); i += 4) {
    glow.pixels[i] = 200, glow.pixels[i + 1] = 100, glow.pixels[i + 2] = 40, glow.pixels[i + 3] = 255;
  }
  std::string error;
  ASSERT_TRUE(WritePNG(images.PathTo("Corona.png"), glow, &error)) << error;
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer* drawer = pane->drawer.get();
  gGDI.SetOpenGLDrawer(drawer);
  TPlanetTextureServices::Install();  // the image tiles load as textures, as in the program
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(images.String()), false, false);

  TSunLensFlarer flarer;
  auto draw = [&](const char* name, double level) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    const bool drawn = flarer.DrawFlareColour(nullptr, FPoint(150.0f, 200.0f), 40.0f, LStr255(name), level, false);
    glFinish();
    return drawn;
  };
  ASSERT_TRUE(draw("Corona", 1.0));
  const rendertest::Pixels full(kWidth, kHeight);
  ASSERT_TRUE(draw("Corona", 0.5));
  const rendertest::Pixels half(kWidth, kHeight);
  EXPECT_FALSE(draw("No Such Glow", 1.0));  // the plain glow stands in
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TPlanetServices::Install(nullptr);
  gGDI.SetOpenGLDrawer(nullptr);

  // Inside the square (200 +- 40 across, 150 +- 40 down) the image's colour, outside nothing.
  for (const auto& [x, y] : {std::pair{200, 150}, std::pair{165, 118}, std::pair{235, 185}}) {
    EXPECT_NEAR(full.At(x, y).r, 200, 2) << x << ", " << y;
    EXPECT_NEAR(full.At(x, y).g, 100, 2) << x << ", " << y;
    EXPECT_NEAR(half.At(x, y).r, 100, 2) << x << ", " << y;
    EXPECT_NEAR(half.At(x, y).b, 20, 2) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{155, 150}, std::pair{245, 150}, std::pair{200, 105}, std::pair{200, 195}})
    EXPECT_EQ(full.At(x, y).r, 0) << x << ", " << y;
}

TEST(TSunLensFlarer, ASkyTintedGlowFollowsTheSkysGreenAndBlueWithinLimits) {
  struct Case {
    RGBColor sky;
    double level;
  };
  const Case cases[] = {{{0, 0, 0}, 0.3}, {{65535, 0, 0}, 0.3}, {{0, 32768, 32767}, 0.5}, {{0, 65535, 65535}, 1.0}};
  for (const Case& c : cases) EXPECT_NEAR(TSunLensFlarer::SkyTintedLevel(1.0, c.sky), c.level, 1e-4);
  EXPECT_NEAR(TSunLensFlarer::SkyTintedLevel(0.5, RGBColor{0, 65535, 65535}), 0.5, 1e-12);
}

}  // namespace
