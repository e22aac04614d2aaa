// The spaceship's dashboard as it is laid out over a 1024 x 768 view: the frame, the Sun's
// pitch and heading scales, the distance and speed lines, the legend and its key, the target
// with its cross-hairs, and the gauge pictures; drawn through a painter that records what it
// is asked to draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LocationTestFixture.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TDashboardPainter.h"
#include "location/TDashboardTexture.h"
#include "location/TSpaceShipLocation.h"

namespace {

struct DrawnText {
  std::string text;
  QDPoint at;
  RGBColor colour;
  bool rightAligned;
};
struct DrawnLine {
  QDPoint from, to;
  RGBColor colour;
};
struct DrawnGauge {
  std::string picture;  // the image file's name
  QDRect where;
  FRect texture;
};

// A picture that knows its file's name; it loads unless the painter was told it is missing.
class NamedPicture : public TDashboardTexture {
 public:
  NamedPicture(std::string name, bool loads, SInt16 height) : fName(std::move(name)), fLoads(loads), fHeight(height) {}
  bool Load() override { return fLoads; }
  SInt16 GetHeight() override { return fHeight; }
  const std::string fName;

 private:
  bool fLoads;
  SInt16 fHeight;
};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class RecordingPainter : public TDashboardPainter {
 public:
  void UseFont(const TLocationFontFace&) override {}
  void Line(QDPoint from, QDPoint to, const RGBColor& colour) override { lines.push_back({from, to, colour}); }
  void Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) override {
    texts.push_back({std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), at, colour,
                     rightAligned});
  }
  bool Target(Search search, TDashboardTarget& out) override {
    const TDashboardTarget* found = search == kNearestInFrame ? inFrame : inView;
    if (found == nullptr) return false;
    out = *found;
    return true;
  }
  std::unique_ptr<TDashboardTexture> NewTexture(const LFile& file) override {
    const std::string name = ::Text(file.GetFileName());
    ++picturesMade;
    const auto height = heights.find(name);
    return std::make_unique<NamedPicture>(name, missing.count(name) == 0, height != heights.end() ? height->second : 8);
  }
  void DrawGauge(TDashboardTexture& picture, const QDRect& where, const FRect& texture) override {
    gauges.push_back({static_cast<NamedPicture&>(picture).fName, where, texture});
  }

  // The texts drawn at a row, left to right.
  std::vector<std::string> TextsInRow(SInt16 v) const {
    std::vector<DrawnText> row;
    for (const DrawnText& t : texts)
      if (t.at.v == v) row.push_back(t);
    std::sort(row.begin(), row.end(), [](const DrawnText& a, const DrawnText& b) { return a.at.h < b.at.h; });
    std::vector<std::string> out;
    for (const DrawnText& t : row) out.push_back(t.text);
    return out;
  }
  const DrawnText* Find(const std::string& prefix) const {
    for (const DrawnText& t : texts)
      if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
  }

  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnGauge> gauges;
  const TDashboardTarget* inFrame = nullptr;
  const TDashboardTarget* inView = nullptr;
  // The pictures this painter makes: those that will not load, the heights of the others
  // (8 unless given), and how many were made.
  std::set<std::string> missing;
  std::map<std::string, SInt16> heights;
  int picturesMade = 0;
};

class PaintingScene : public FakeScene {
 public:
  TDashboardPainter* GetDashboardPainter() override { return fHasDrawer ? &fPainter : nullptr; }
  RecordingPainter fPainter;
  bool fHasDrawer = true;
};

const RGBColor kBlue{16128, 41984, 65535};
const RGBColor kGreen{0, 65535, 0};

// The frame of a 1024 x 768 view: (284, 392, 484, 632).
constexpr SInt16 T = 284, L = 392, B = 484, R = 632;

class Dashboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The interface folder the gauge pictures are named in (the painter makes the pictures).
    fFolders.Write(fFolders.DataPath("Interface/Read Me.txt"), "");
    fShip = new TSpaceShipLocation;
    TSpaceShipLocation::sShowLegend = 1;
  }
  void TearDown() override { fShip->Release(); }

  // The Sun seen in the direction (radians; without a situation the J2000 vector is not
  // turned): the ship lies the other way from it.
  void SunAt(double azimuth, double altitude, double au = 1.0) {
    const TCartesian toSun(std::cos(altitude) * std::cos(azimuth), std::cos(altitude) * std::sin(azimuth),
                           std::sin(altitude));
    fShip->SetHelio(kJ2000Coordinates, TCartesian(-au * toSun.x, -au * toSun.y, -au * toSun.z));
  }
  // Draws a frame; the painter keeps what it was told about pictures, and the ship the
  // pictures it has.
  RecordingPainter& Draw() {
    fScene.fPainter.texts.clear();
    fScene.fPainter.lines.clear();
    fScene.fPainter.gauges.clear();
    QDPoint point;
    fShip->DrawDashboard(&fScene, point);
    fLastPoint = point;
    return fScene.fPainter;
  }

  testsupport::ScopedFolders fFolders{"dashboard"};
  ScopedServices fServices;
  TSpaceShipLocation* fShip = nullptr;
  PaintingScene fScene;
  QDPoint fLastPoint;
};

TEST_F(Dashboard, TheFrameSitsInTheMiddleOfTheView) {
  QDRect frame;
  const QDPoint centre = fShip->GetHUDRect(&fScene, frame);
  EXPECT_EQ(frame, QDRect(T, L, B, R));
  EXPECT_EQ(centre, QDPoint(384, 512));
  SunAt(0.0, 0.0);
  const RecordingPainter& painter = Draw();
  ASSERT_GE(painter.lines.size(), 5u);
  // The brackets and the rule to the right, in the frame colour.
  EXPECT_EQ(painter.lines[1].from, QDPoint(T, L + 5));
  EXPECT_EQ(painter.lines[1].to, QDPoint(T + 200, L + 5));
  EXPECT_EQ(painter.lines[4].to, QDPoint(T, R + 140));
  EXPECT_TRUE(Same(painter.lines[0].colour, RGBColor{25600, 25600, 25600}));
}

TEST_F(Dashboard, TheScalesReadZeroWithTheSunAheadAndFollowItsHeading) {
  SunAt(0.0, 0.0);
  RecordingPainter& ahead = Draw();
  // Pitch: 0 at the frame's middle row (its label 4 pixels below), right-aligned left of it.
  const DrawnText* zero = nullptr;
  for (const DrawnText& t : ahead.texts)
    if (t.text == "0" && t.rightAligned) zero = &t;
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->at, QDPoint(T + 100 + 4, L - 3));
  // Heading: 0 at the frame's middle column, in the row below the scale's top.
  const std::vector<std::string> headings = ahead.TextsInRow(T - 16 + 14);
  ASSERT_EQ(headings, (std::vector<std::string>{"340", "0", "20"}));
  bool zeroInMiddle = false;
  for (const DrawnText& t : ahead.texts)
    if (t.at.v == T - 2 && t.text == "0") zeroInMiddle = t.at.h == L + 120;
  EXPECT_TRUE(zeroInMiddle);

  SunAt(10.0 * kRadiansPerDegree, 0.0);
  EXPECT_EQ(Draw().TextsInRow(T - 2), (std::vector<std::string>{"340", "0", "20", "40"}))
      << "never a negative heading";
}

TEST_F(Dashboard, NoPitchLabelBeyondNinetyDegrees) {
  SunAt(0.0, -80.0 * kRadiansPerDegree);  // the Sun far below: the scale's middle reads 80
  std::vector<std::string> pitches;
  for (const DrawnText& t : Draw().texts)
    if (t.rightAligned) pitches.push_back(t.text);
  EXPECT_EQ(pitches, (std::vector<std::string>{"90", "80", "70", "60"}));
}

TEST_F(Dashboard, TheSpeedTurnsGreenAboveTheSpeedOfLightAndFillsTheGauge) {
  SunAt(0.0, 0.0);
  struct Case {
    double auPerHour;
    bool green;
    SInt16 fillRight;  // the speed gauge's fill
  };
  const Case cases[] = {{0.0, false, L + 2}, {7.0, false, -1}, {8.0, true, -1}, {1.1383152281451538e16, true, L + 238}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.auPerHour);
    fShip->SetSpeed(c.auPerHour);
    const RecordingPainter& painter = Draw();
    const DrawnText* speed = painter.Find("Speed: ");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->at, QDPoint(B + 14, R + 5));
    EXPECT_TRUE(Same(speed->colour, c.green ? kGreen : kBlue));
    ASSERT_EQ(painter.gauges.size(), 4u);
    EXPECT_EQ(painter.gauges[1].picture, "SpeedFill.png");
    if (c.fillRight >= 0) {
      EXPECT_EQ(painter.gauges[1].where.right, c.fillRight);
    }
    EXPECT_EQ(painter.gauges[3].picture, "Slower.png") << "idle throttle";
  }
  EXPECT_EQ(fLastPoint, QDPoint(B + 14, R + 5));
}

bool SameRect(const FRect& a, const FRect& b) {
  return std::abs(a.top - b.top) < 1e-6f && std::abs(a.left - b.left) < 1e-6f && std::abs(a.bottom - b.bottom) < 1e-6f &&
         std::abs(a.right - b.right) < 1e-6f;
}

TEST_F(Dashboard, EachBandShowsTheBandPictureThenItsFillUpToTheFraction) {
  SunAt(0.0, 0.0);
  fScene.fPainter.heights["Gauge.png"] = 12;  // the band picture sets the rows of both bands
  // Half the gauge's logarithmic range: log10(v + 1) is half of log10 of the top speed.
  fShip->SetSpeed(std::sqrt(1.1383152281451538e16) - 1.0);
  // Half throttle, speeding up: 50 key ticks of the faster key (A).
  for (int k = 0; k < 50; ++k) {
    fServices->fKeysDown = {0};
    fServices->fNow += 0.03;
    fShip->HandleTheKeys();
  }
  ASSERT_EQ(fShip->GetThrottleState(), TSpaceShipLocation::kAccelerating);
  ASSERT_EQ(fShip->GetThrottleRamp(), 50.0);
  const double speedFraction = std::log10(fShip->GetSpeed() + 1.0) / std::log10(1.1383152281451538e16);

  const std::vector<DrawnGauge> gauges = Draw().gauges;
  ASSERT_EQ(gauges.size(), 4u);
  const FRect whole(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(gauges[0].picture, "Gauge.png");
  EXPECT_EQ(gauges[0].where, QDRect(B + 2, L + 2, B + 14, R - 2));
  EXPECT_TRUE(SameRect(gauges[0].texture, whole));
  EXPECT_EQ(gauges[1].picture, "SpeedFill.png");
  EXPECT_EQ(gauges[1].where, QDRect(B + 2, L + 2, B + 14, SInt16(L + 2 + int(speedFraction * 236))));
  EXPECT_TRUE(SameRect(gauges[1].texture, FRect(0.0f, 0.0f, 1.0f, float(speedFraction))));
  EXPECT_EQ(gauges[2].picture, "Gauge.png");
  EXPECT_EQ(gauges[2].where, QDRect(B + 16, L + 2, B + 28, R - 2));
  EXPECT_TRUE(SameRect(gauges[2].texture, whole));
  EXPECT_EQ(gauges[3].picture, "Faster.png");
  EXPECT_EQ(gauges[3].where, QDRect(B + 16, L + 2, B + 28, L + 2 + 118));
  EXPECT_TRUE(SameRect(gauges[3].texture, FRect(0.0f, 0.0f, 1.0f, 0.5f)));
}

TEST_F(Dashboard, APictureThatCannotBeLoadedIsSkippedAndTheRestDrawn) {
  SunAt(0.0, 0.0);
  fShip->SetSpeed(1000.0);
  struct Case {
    const char* missing;
    std::vector<std::string> drawn;
    SInt16 throttleTop;  // the throttle band's top row
  };
  const Case cases[] = {
      {"SpeedFill.png", {"Gauge.png", "Gauge.png", "Slower.png"}, B + 12},
      {"Slower.png", {"Gauge.png", "SpeedFill.png", "Gauge.png"}, B + 12},
      // Without the band, the fills keep their rows, sized by the speed fill (6 high here).
      {"Gauge.png", {"SpeedFill.png", "Slower.png"}, B + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    TSpaceShipLocation* ship = new TSpaceShipLocation;  // its pictures are made afresh
    ship->SetSpeed(1000.0);
    ship->SetHelio(kJ2000Coordinates, TCartesian(-1.0, 0.0, 0.0));
    fScene.fPainter = RecordingPainter();
    fScene.fPainter.missing = {c.missing};
    fScene.fPainter.heights["SpeedFill.png"] = 6;
    QDPoint point;
    ship->DrawDashboard(&fScene, point);
    const RecordingPainter& painter = fScene.fPainter;
    std::vector<std::string> drawn;
    for (const DrawnGauge& g : painter.gauges) drawn.push_back(g.picture);
    EXPECT_EQ(drawn, c.drawn);
    ASSERT_FALSE(painter.gauges.empty());
    EXPECT_EQ(painter.gauges.back().where.top, c.throttleTop);
    EXPECT_NE(painter.Find("Speed: "), nullptr) << "the texts are still drawn";
    EXPECT_FALSE(painter.lines.empty()) << "and the frame";
    ship->Release();
  }

  // With none of the pictures, no gauge at all.
  fScene.fPainter = RecordingPainter();
  fScene.fPainter.missing = {"Gauge.png", "SpeedFill.png", "Slower.png", "Faster.png"};
  TSpaceShipLocation* bare = new TSpaceShipLocation;
  QDPoint point;
  bare->DrawDashboard(&fScene, point);
  EXPECT_TRUE(fScene.fPainter.gauges.empty());
  EXPECT_NE(fScene.fPainter.Find("Speed: "), nullptr);
  bare->Release();
}

TEST_F(Dashboard, ThePicturesAreMadeOnceAndKeptByTheShip) {
  SunAt(0.0, 0.0);
  Draw();
  EXPECT_EQ(fScene.fPainter.picturesMade, 3) << "the band, the speed fill and the idle throttle's fill";
  Draw();
  Draw();
  EXPECT_EQ(fScene.fPainter.picturesMade, 3);
  for (int k = 0; k < 3; ++k) {
    fServices->fKeysDown = {0};
    fServices->fNow += 0.03;
    fShip->HandleTheKeys();
  }
  Draw();
  EXPECT_EQ(fScene.fPainter.picturesMade, 4) << "the faster fill, when first wanted";
}

TEST_F(Dashboard, TheDistanceFromTheSunOrBeyondTheUniverse) {
  // The distance is the one the situation last validated.
  FakeSituation situation;
  fShip->Retain();
  situation.TakeLocation(fShip);
  SunAt(0.0, 0.0, 1.0);
  const DrawnText* distance = Draw().Find("Distance from the Sun: ");
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(distance->at, QDPoint(B, R + 5));
  SunAt(0.0, 0.0, 1e16);  // farther than 13.5 billion light years
  EXPECT_NE(Draw().Find("Beyond the observable universe"), nullptr);
  situation.DropLocation();
}

TEST_F(Dashboard, TheLegendShowsInTheCornerUntilSIsPressed) {
  SunAt(0.0, 0.0);
  const RecordingPainter& shown = Draw();
  const DrawnText* first = shown.Find("H: dashboard");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->at, QDPoint(20, 10));
  const DrawnText* joystick = shown.Find("Joystick:   ");
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(joystick->text, "Joystick:   none");
  EXPECT_EQ(joystick->at, QDPoint(146, 10));

  ASSERT_TRUE(fShip->HandleDashboardKey('s'));
  for (const DrawnText& t : Draw().texts) EXPECT_FALSE(t.at.h == 10 && t.at.v <= 146) << t.text;
  EXPECT_TRUE(fShip->HandleDashboardKey('S'));
  EXPECT_NE(Draw().Find("H: dashboard"), nullptr);
  EXPECT_FALSE(fShip->HandleDashboardKey('x'));
}

TEST_F(Dashboard, ATargetGetsItsNameDistanceAndCrossHairsANearerObjectAMark) {
  SunAt(0.0, 0.0);
  TDashboardTarget target;
  target.fName = LStr255("Mars");
  target.fMetres = 1.0e9;
  target.fPoint = FPoint(300.5f, 500.5f);
  target.fSearchDistance = 3.0;
  TDashboardTarget nearer;
  nearer.fName = LStr255("Phobos");
  nearer.fPoint = FPoint(100.0f, 900.0f);
  nearer.fSearchDistance = 2.0;
  fScene.fPainter.inFrame = &target;  // kept across Draw
  RecordingPainter& painter = fScene.fPainter;
  QDPoint point;
  painter.inView = &nearer;
  fShip->DrawDashboard(&fScene, point);
  const DrawnText* name = painter.Find("Name: ");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "Name: Mars");
  EXPECT_EQ(name->at, QDPoint(T + 19, R + 5));
  const DrawnText* away = painter.Find("Distance: ");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(away->at, QDPoint(T + 33, R + 5));
  EXPECT_EQ(point, QDPoint(T + 47, R + 5));
  auto hasLine = [&painter](QDPoint a, QDPoint b) {
    return std::any_of(painter.lines.begin(), painter.lines.end(),
                       [&](const DrawnLine& l) { return l.from == a && l.to == b; });
  };
  EXPECT_TRUE(hasLine(QDPoint(300, L + 5), QDPoint(300, R - 5))) << "the horizontal cross-hair";
  EXPECT_TRUE(hasLine(QDPoint(T, 500), QDPoint(B, 500))) << "the vertical cross-hair";
  EXPECT_TRUE(hasLine(QDPoint(100, 800), QDPoint(100, 1000))) << "the nearer object's mark";
}

// A situation whose dashboard switch the H key turns.
class SwitchingSituation : public FakeSituation {
 public:
  bool GetDashboardSwitch() override { return fOn; }
  void SetDashboardSwitch(bool on) override { fOn = on; }
  bool fOn = true;
};

TEST_F(Dashboard, NothingIsDrawnWithoutADrawerOrWithTheDashboardSwitchedOff) {
  SunAt(0.0, 0.0);
  fScene.fHasDrawer = false;
  EXPECT_TRUE(Draw().texts.empty()) << "no OpenGL frame";
  fScene.fHasDrawer = true;

  SwitchingSituation situation;
  fShip->Retain();  // the situation takes this reference; the test keeps its own
  situation.TakeLocation(fShip);
  ASSERT_FALSE(Draw().texts.empty());
  ASSERT_TRUE(fShip->HandleDashboardKey('h'));
  EXPECT_FALSE(situation.fOn);
  EXPECT_TRUE(Draw().texts.empty());
  EXPECT_TRUE(Draw().lines.empty());
  ASSERT_TRUE(fShip->HandleDashboardKey('H'));
  EXPECT_FALSE(Draw().texts.empty());
  situation.DropLocation();
}

}  // namespace
