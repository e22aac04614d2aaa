// The spaceship's dashboard as it is laid out over a 1024 x 768 view: the frame, the Sun's
// pitch and heading scales, the distance and speed lines, the legend and its key, the target
// with its cross-hairs, and the gauges; drawn through a painter that records what it is
// asked to draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LocationTestFixture.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TDashboardPainter.h"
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
  TDashboardPainter::Gauge gauge;
  QDRect where;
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
  SInt16 GaugeHeight() override { return 8; }
  void DrawGauge(Gauge gauge, const QDRect& where, const FRect&) override { gauges.push_back({gauge, where}); }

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
  RecordingPainter& Draw() {
    fScene.fPainter = RecordingPainter();
    QDPoint point;
    fShip->DrawDashboard(&fScene, point);
    fLastPoint = point;
    return fScene.fPainter;
  }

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
    EXPECT_EQ(painter.gauges[0].where, QDRect(B + 2, L + 2, B + 10, R - 2));
    EXPECT_EQ(painter.gauges[1].gauge, TDashboardPainter::kSpeedFill);
    if (c.fillRight >= 0) {
      EXPECT_EQ(painter.gauges[1].where.right, c.fillRight);
    }
    EXPECT_EQ(painter.gauges[3].gauge, TDashboardPainter::kSlowerFill) << "idle throttle";
  }
  EXPECT_EQ(fLastPoint, QDPoint(B + 14, R + 5));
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
