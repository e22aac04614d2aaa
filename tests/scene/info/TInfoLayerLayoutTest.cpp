// Where the info layer writes its lines in a sky view of 400 x 300 pixels: the info
// rectangle is the view inset by 10 pixels at the sides and 8 at top and bottom, (8, 10,
// 292, 390); the recording layer's font is 16 pixels a line (ascent 11, descent 3, leading 2)
// and 7 pixels a character.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "layers/background/TInfoLayerServices.h"
#include "layers/background/TInfoOptions.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "foundation/geometry/TPolar.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/scene/info/InfoLayerFixture.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/selection/NamedSelection.h"

namespace scenetest {
namespace {

using infotest::RecordingInfoLayer;
using infotest::RecordingInfoLH;

constexpr int kTop = 8, kLeft = 10, kBottom = 292, kRight = 390;
constexpr int kLine = 16;

TCartesian LocalDirection(double altitudeDegrees, double azimuthDegrees) {
  const double alt = altitudeDegrees * kRadiansPerDegree, az = azimuthDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az), std::sin(alt));
}

int Width(const std::string& text) { return RecordingInfoLayer::kCharWidth * int(text.size()); }

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class InfoLayerLayout : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fEdition = Install(new TestEdition());
    auto* handler = new RecordingInfoLH();
    handler->FactoryDefaultPrefs();
    fRegistry->AddLayerHandler(handler);
    fSituation = NewSituation();
    fScene = NewScene(fSituation, 400, 300);
    fLayer = dynamic_cast<RecordingInfoLayer*>(fSituation->FindLayer(kInfoLayerID));
    ASSERT_NE(fLayer, nullptr);
    fOptions = fLayer->GetInfoOptions();
    fOptions->UseFactoryDefaults();
    fOptions->fShowAltAz = false;
    fOptions->fShowOnlyWhileScrolling = false;
    Aim(30.0, 150.0);
  }
  void TearDown() override {
    TInfoLayerServices::Set(nullptr);
    SceneTest::TearDown();
  }

  void Aim(double altitude, double azimuth) {
    fScene->GetProjector()->SetGazeVector(kLocalCoordinates, LocalDirection(altitude, azimuth), false);
  }
  // One frame of the layer, still or moving.
  void DrawFrame(bool moving = false) {
    fLayer->Clear();
    fLayer->DrawLayer(fScene, VRect(), moving ? 1 : 0);
  }

  // Installs the edition profile, which the profile registry then owns.
  template <class Edition>
  static Edition* Install(Edition* edition) {
    TProduct::SetProduct(edition);
    return edition;
  }

  TestEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  RecordingInfoLayer* fLayer = nullptr;
  TInfoOptions* fOptions = nullptr;
};

TEST_F(InfoLayerLayout, EachCornerStacksItsLinesFromItsEdgeAndRightCornersEndThemAtTheRightEdge) {
  struct Case {
    SInt16 corner;
    bool right;
    int firstBaseline, step;
  };
  constexpr Case kCases[] = {
      {kInfoTopLeft, false, kTop + RecordingInfoLayer::kAscent, +kLine},
      {kInfoTopRight, true, kTop + RecordingInfoLayer::kAscent, +kLine},
      {kInfoBottomLeft, false, kBottom - RecordingInfoLayer::kDescent, -kLine},
      {kInfoBottomRight, true, kBottom - RecordingInfoLayer::kDescent, -kLine},
  };
  fOptions->fShowRADec = true;
  fOptions->fShowFieldOfView = true;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.corner);
    fOptions->fCorner = c.corner;
    DrawFrame();
    ASSERT_EQ(fLayer->fTexts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& line = fLayer->fTexts[i];
      EXPECT_EQ(line.v, c.firstBaseline + int(i) * c.step) << line.text;
      EXPECT_EQ(line.h, c.right ? kRight - Width(line.text) : kLeft) << line.text;
    }
    EXPECT_TRUE(Has(fLayer->fTexts[0].text, "RA ")) << fLayer->fTexts[0].text;
    EXPECT_TRUE(Has(fLayer->fTexts[1].text, "Field of view")) << fLayer->fTexts[1].text;
  }
}

TEST_F(InfoLayerLayout, TheCentredGazeLineStandsMidTopAndLeavesThePenWhereItWas) {
  fOptions->fCorner = kInfoBottomRight;
  fOptions->fShowAltAz = true;
  fOptions->fCentreAltAz = true;
  fOptions->fShowFieldOfView = true;
  DrawFrame();
  ASSERT_EQ(fLayer->fTexts.size(), 2u);
  const auto& gaze = fLayer->fTexts[0];
  EXPECT_TRUE(Has(gaze.text, "Azimuth")) << gaze.text;
  EXPECT_EQ(gaze.v, kTop + kLine);
  EXPECT_EQ(gaze.h, kLeft + (kRight - kLeft) / 2 - Width(gaze.text) / 2);
  // The field of view takes the corner's first line, as though the gaze line were not there.
  EXPECT_EQ(fLayer->fTexts[1].v, kBottom - RecordingInfoLayer::kDescent);
}

TEST_F(InfoLayerLayout, GazeAltitudeChoosesAboveBelowOrOnTheHorizonText) {
  fOptions->fShowAltAz = true;
  struct Case {
    double altitude;
    const char* expected;
    const char* absent;
  };
  // The gaze comes back from the window's centre within a few 1e-15 radians of where it was
  // aimed: the 2-degree cases stand a hair outside the limit.
  const Case kCases[] = {
      {1.9, "on the horizon", "below"},          {-1.9, "on the horizon", "below"},
      {2.0 + 1e-9, "altitude", "horizon"},        {-2.0 - 1e-9, "below the horizon", "on the horizon"},
      {40.0, "altitude", "horizon"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.altitude);
    Aim(c.altitude, 200.0);
    DrawFrame();
    ASSERT_EQ(fLayer->fTexts.size(), 1u);
    EXPECT_TRUE(Has(fLayer->fTexts[0].text, c.expected)) << fLayer->fTexts[0].text;
    EXPECT_FALSE(Has(fLayer->fTexts[0].text, c.absent)) << fLayer->fTexts[0].text;
  }
}

class AdvancedEdition : public TestEdition {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

TEST_F(InfoLayerLayout, TheAdvancedEditionUsesOneGazeTextAtEveryAltitude) {
  Install(new AdvancedEdition());
  fOptions->fShowAltAz = true;
  for (double altitude : {1.9, -2.0, 45.0}) {
    Aim(altitude, 10.0);
    DrawFrame();
    ASSERT_EQ(fLayer->fTexts.size(), 1u);
    EXPECT_TRUE(Has(fLayer->fTexts[0].text, "), altitude")) << fLayer->fTexts[0].text;
  }
}

TEST_F(InfoLayerLayout, ShownOnlyWhileScrollingTheLinesWaitForAMovingViewButTheBlurbStays) {
  fOptions->fShowOnlyWhileScrolling = true;
  fOptions->fShowFieldOfView = true;
  fOptions->fShowBlurb = true;
  fOptions->SetBlurb("Tonight: Orion");
  fOptions->fCorner = kInfoTopRight;
  DrawFrame(false);
  ASSERT_EQ(fLayer->fTexts.size(), 1u);
  EXPECT_EQ(fLayer->fTexts[0].text, "Tonight: Orion");
  // Beside lines on the right the blurb takes the left half, left-justified.
  EXPECT_EQ(fLayer->fTexts[0].h, kLeft);
  DrawFrame(true);
  ASSERT_EQ(fLayer->fTexts.size(), 2u);
  EXPECT_TRUE(Has(fLayer->fTexts[1].text, "Field of view"));

  // Beside lines on the left it takes the right half, right-justified.
  fOptions->fCorner = kInfoBottomLeft;
  DrawFrame(false);
  ASSERT_EQ(fLayer->fTexts.size(), 1u);
  EXPECT_EQ(fLayer->fTexts[0].h, kRight - Width("Tonight: Orion"));

  // A dome edition shows the lines whether the view moves or not.
  fEdition->fDome = true;
  DrawFrame(false);
  EXPECT_EQ(fLayer->fTexts.size(), 2u);
  fEdition->fDome = false;
}

// The info rectangle is 380 pixels wide: the blurb's half holds 27 characters of 7 pixels.
TEST_F(InfoLayerLayout, ALongBlurbIsWrappedAtItsBlanksIntoItsHalf) {
  fOptions->fShowBlurb = true;
  fOptions->SetBlurb("The Moon passes close to Regulus tonight; watch from nine\rAn_unbroken_word_of_forty_characters_long");
  fOptions->fCorner = kInfoTopRight;
  fOptions->fShowFieldOfView = true;
  DrawFrame();
  const int half = (kRight - kLeft) / 2;
  std::vector<std::string> blurb;
  for (const auto& line : fLayer->fTexts) {
    if (Has(line.text, "Field of view")) continue;
    blurb.push_back(line.text);
    EXPECT_EQ(line.h, kLeft) << line.text;
    EXPECT_LE(Width(line.text), half) << line.text;
  }
  const std::vector<std::string> expected = {"The Moon passes close to", "Regulus tonight; watch from", "nine",
                                             "An_unbroken_word_of_forty_c", "haracters_long"};
  EXPECT_EQ(blurb, expected);
  // One line under the other, from the top of the rectangle.
  for (std::size_t i = 0; i < fLayer->fTexts.size() && i < expected.size(); ++i)
    EXPECT_EQ(fLayer->fTexts[i].v, kTop + RecordingInfoLayer::kAscent + int(i) * kLine);

  // Beside lines on the left, each wrapped line ends at the right edge.
  fOptions->fCorner = kInfoBottomLeft;
  DrawFrame();
  for (const auto& line : fLayer->fTexts)
    if (!Has(line.text, "Field of view")) EXPECT_EQ(line.h + Width(line.text), kRight) << line.text;
}

// Downloads that wait are news: their line stands right after the goal line even on a still
// view shown only while it moves (the factory setting), before the info lines when it moves.
TEST_F(InfoLayerLayout, TheWaitingDownloadsLineShowsOnAStillViewBeforeTheInfoLines) {
  testsupport::LocalWebServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/stall", testsupport::LocalWebServer::Reply{200, "", testsupport::LocalWebServer::Behaviour::kStall, ""});
  testsupport::ScratchFolder folder("info_downloads");
  UNetscape connection;
  UNetscape* const saved = gInternetConnection;
  gInternetConnection = &connection;
  for (const char* name : {"one", "two"})
    connection.URLAsyncDownLoadToFile(server.URL("/stall").c_str(), (folder.Path() / name).string().c_str(), nullptr,
                                      nullptr);
  const std::string waiting = connection.DownloadInfoLine();
  ASSERT_FALSE(waiting.empty());

  fOptions->fShowOnlyWhileScrolling = true;
  fOptions->fShowFieldOfView = true;
  DrawFrame(false);
  ASSERT_EQ(fLayer->fTexts.size(), 1u);
  EXPECT_EQ(fLayer->fTexts[0].text, waiting);
  DrawFrame(true);
  ASSERT_EQ(fLayer->fTexts.size(), 2u);
  EXPECT_EQ(fLayer->fTexts[0].text, waiting);
  EXPECT_TRUE(Has(fLayer->fTexts[1].text, "Field of view")) << fLayer->fTexts[1].text;

  connection.StopAllDownloading();
  gInternetConnection = saved;
}

TEST_F(InfoLayerLayout, TheHarborviewEditionWritesInItsOwnStyleWhateverTheOptionsSay) {
  fEdition->fProductChar = 'i';
  fOptions->fShowFieldOfView = true;
  fOptions->SetLabelColour(RGBColor{0, 65535, 0});
  DrawFrame(true);
  RGBColor colour;
  gGDI.GetForeColor(&colour);
  EXPECT_EQ(colour.red, 0xDDDD);
  EXPECT_EQ(colour.green, 0xAAAA);
  EXPECT_EQ(colour.blue, 0x0000);
  LStr255 font;
  gGDI.GetCurrentFontName(font);
  EXPECT_EQ(ToStdString(font), "Verdana");
  fEdition->fProductChar = 0;
  DrawFrame(true);
  gGDI.GetForeColor(&colour);
  EXPECT_EQ(colour.green, 65535);
}

TEST_F(InfoLayerLayout, BothIndicatorsFollowTheLinesAndThePictureBeginsAtTheNewBaseline) {
  fOptions->fCorner = kInfoTopLeft;
  fOptions->fShowFieldOfView = true;
  fOptions->fShowAxisIndicator = true;
  fOptions->fShowCompass = true;
  DrawFrame();
  ASSERT_EQ(fLayer->fCompassFrames.size(), 1u);
  // After one line the pen stands at 19 + 16 = 35; the axes' origin 24 below it, and the
  // pen two lines further down.
  const int origin = 35 + int(std::trunc(1.5 * kLine));
  const FRect& frame = fLayer->fCompassFrames[0];
  EXPECT_FLOAT_EQ(frame.top, float(origin + 2 * kLine));
  EXPECT_FLOAT_EQ(frame.bottom, frame.top + 120.0f);
  EXPECT_FLOAT_EQ(frame.left, float(kLeft + 20));
  EXPECT_FLOAT_EQ(frame.right, float(kLeft + 140));

  // From a bottom right corner the picture ends at the pen and stands 20 pixels inside the right edge.
  fOptions->fCorner = kInfoBottomRight;
  fOptions->fShowAxisIndicator = false;
  DrawFrame();
  ASSERT_EQ(fLayer->fCompassFrames.size(), 1u);
  EXPECT_FLOAT_EQ(fLayer->fCompassFrames[0].bottom, float(kBottom - RecordingInfoLayer::kDescent - kLine));
  EXPECT_FLOAT_EQ(fLayer->fCompassFrames[0].right, float(kRight - 20));
}

// The goal of a zoom, as the sky view's gaze-and-zoom animation would report it.
class GoalServices : public TInfoLayerServices {
 public:
  TSelection* GetGoalSelection(TScene*) override { return &fGoal; }
  testsupport::NamedSelection fGoal{"Vega"};
};

TEST_F(InfoLayerLayout, TheGoalLineTakesItsSecondFormOnThe501stFrameItIsDrawn) {
  GoalServices goal;
  TInfoLayerServices::Set(&goal);
  fOptions->fShowOnlyWhileScrolling = true;
  const SInt32 before = RecordingInfoLayer::ZoomGoalFrames();
  ASSERT_LT(before, 500) << "another test drew the goal line";
  std::string first, second;
  int changedAt = 0;
  for (int frame = 1; frame <= 520 - before && changedAt == 0; ++frame) {
    DrawFrame(false);  // the goal stands even while the lines wait for a moving view
    ASSERT_EQ(fLayer->fTexts.size(), 1u);
    const std::string& text = fLayer->fTexts[0].text;
    ASSERT_TRUE(Has(text, "Vega")) << text;
    if (first.empty()) first = text;
    if (text != first) {
      second = text;
      changedAt = before + frame;
    }
  }
  EXPECT_EQ(changedAt, 501);
  EXPECT_TRUE(Has(first, "Zooming to")) << first;
  EXPECT_FALSE(Has(second, "Zooming to")) << second;
}

TEST_F(InfoLayerLayout, TheAllSkyImagesTileLoadsTakeALineWhileAnyArePending) {
  TValueList description(1, 2);
  auto* handler = new TAllSkyImageLH(&description);
  fRegistry->AddLayerHandler(handler);
  auto owned = std::make_unique<TAllSkyImageTextureManager>();
  TAllSkyImageTextureManager* manager = owned.get();
  handler->GetDataInterface()->SetTextureManager(std::move(owned));
  auto loadingLines = [this](std::string* text) {
    int lines = 0;
    for (const auto& drawn : fLayer->fTexts)
      if (drawn.text.empty() || Has(drawn.text, "all-sky")) {
        ++lines;
        *text = drawn.text;
      }
    return lines;
  };
  std::string text;
  DrawFrame(true);
  EXPECT_EQ(loadingLines(&text), 0) << "nothing to load";
  const SInt32 serial = fScene->GetFrameStamp();
  for (int x = 0; x < 3; ++x) manager->AddPendingTexture(serial, 4, 2, x, 1);
  DrawFrame(true);
  ASSERT_EQ(loadingLines(&text), 1);
  EXPECT_EQ(text, "Loading the all-sky image... Loading 3 tiles");
  // Held off beyond the next two frames: the line stands without its text.
  manager->fHoldOffSerial = fScene->GetFrameStamp() + 3;
  DrawFrame(true);
  ASSERT_EQ(loadingLines(&text), 1);
  EXPECT_EQ(text, "");
  manager->fHoldOffSerial = 0;
  manager->PurgePendingLoads();
  DrawFrame(true);
  EXPECT_EQ(loadingLines(&text), 0);
}

TEST_F(InfoLayerLayout, TheSunDistanceLineStopsAtTheEdgeOfTheUniverse) {
  fOptions->fShowDistances = true;
  fOptions->fShowAltAz = false;
  struct Case {
    double metres;
    bool shown;
  };
  constexpr double kMetresPerAU = 149597870660.0;
  const Case kCases[] = {{kMetresPerAU, true}, {1.27e26, true}, {1.3e26, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.metres);
    auto* location = new TStationaryLocation();
    location->SetHelio(kJ2000Coordinates, TCartesian(c.metres / kMetresPerAU, 0.0, 0.0));
    fSituation->SetLocation(location, false, false);
    DrawFrame(true);
    std::size_t lines = 0;
    for (const auto& text : fLayer->fTexts) lines += Has(text.text, "from the Sun") ? 1 : 0;
    EXPECT_EQ(lines, c.shown ? 1u : 0u);
  }
}

// ---------------------------------------------------------------- the dome form

class RenderMachine : public TestEdition {
 public:
  bool HasSphericalScreen() const override { return fSpherical; }
  bool fSpherical = false;
};

TEST_F(InfoLayerLayout, ARenderMachineDrawsTheChosenItemsAsRowsAndNothingWhenAllAreOff) {
  RenderMachine& machine = *Install(new RenderMachine());
  machine.fRenderMachine = machine.fDome = true;
  fOptions->SetLayerOnImmediate(true);
  fOptions->fShowAltAz = fOptions->fShowFieldOfView = fOptions->fShowRADec = true;
  fOptions->fCorner = kInfoBottomLeft;
  DrawFrame();
  EXPECT_TRUE(fLayer->fTexts.empty());
  ASSERT_EQ(fLayer->fDomeBlocks.size(), 1u);
  EXPECT_EQ(fLayer->fDomeBlocks[0].corner, kInfoBottomLeft);
  EXPECT_EQ(fLayer->fDomeBlocks[0].types, (std::vector<UInt32>{6401, 6400, 6411, 6402, 6403}));
  // The gaze rows say what each value is.
  const std::vector<std::string>& texts = fLayer->fDomeBlocks[0].texts;
  const std::pair<std::size_t, const char*> prefixes[] = {{0, "Alt: "}, {1, "Az: "}, {3, "RA "}, {4, "Dec "}};
  for (const auto& [row, prefix] : prefixes)
    EXPECT_TRUE(texts[row].starts_with(prefix) && texts[row].size() > std::strlen(prefix)) << texts[row];

  fOptions->fShowAltAz = fOptions->fShowFieldOfView = fOptions->fShowRADec = false;
  DrawFrame();
  EXPECT_TRUE(fLayer->fDomeBlocks.empty());
}

TEST_F(InfoLayerLayout, OnASphericalDomeTheCopiesStandAtEvenlySpacedLongitudes) {
  RenderMachine& machine = *Install(new RenderMachine());
  machine.fRenderMachine = machine.fDome = machine.fSpherical = true;
  fOptions->SetLayerOnImmediate(true);
  fOptions->fShowFieldOfView = true;
  fOptions->fDomeCopies = 4;
  fOptions->fDomeStartAzimuth = 0.0;
  fOptions->fDomeAltitude = 30.0;
  DrawFrame();
  ASSERT_EQ(fLayer->fDomeBlocks.size(), 4u);
  // Longitudes pi, pi/2, 0 and -pi/2 of the view frame, 30 degrees up, through the scene's
  // second projector.
  const double longitudes[] = {M_PI, M_PI / 2.0, 0.0, -M_PI / 2.0};
  for (int i = 0; i < 4; ++i) {
    FPoint expected;
    TSkyDrawingServices::Get().SecondGazeSphere2Window(
        fScene, TCartesian(TPolar(longitudes[i], 30.0 * kRadiansPerDegree, 1.0)), expected);
    EXPECT_NEAR(fLayer->fDomeBlocks[i].where.v, expected.v, 0.01) << i;
    EXPECT_NEAR(fLayer->fDomeBlocks[i].where.h, expected.h, 0.01) << i;
  }
  fOptions->fDomeCopies = 0;
  DrawFrame();
  EXPECT_TRUE(fLayer->fDomeBlocks.empty());
}

}  // namespace
}  // namespace scenetest
