// The screen list from a table of displays standing in for the system's: bounds, refresh
// rates, densities and content scales, and gamma ramps set, refused, recorded and restored.

#include "platform/ScreenDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/GLContext.h"
#include "platform/ScreenGamma.h"

namespace {

// A table of displays; the displays in fAccepting take gamma ramps, the others refuse.
class TableScreenDriver : public ScreenDriver {
 public:
  std::vector<DisplayInfo> ReadDisplays() override { return fDisplays; }
  bool ReadGammaRamp(int displayIndex, GammaRamp& ramp) override {
    // A display missing from the table refuses the read and leaves ramp as it was. That is how a
    // test stands in for a display that cannot tell its ramp.
    const auto it = fReported.find(displayIndex);
    if (it == fReported.end()) return false;
    ramp = it->second;
    return true;
  }
  bool WriteGammaRamp(int displayIndex, const GammaRamp& ramp) override {
    // Counted before the refusal, so a count of 0 means the driver was not asked at all, not that
    // it said no.
    ++fWrites;
    if (fAccepting.count(displayIndex) == 0) return false;
    // A ramp taken becomes what the display reports from then on; a refused one leaves the old
    // report standing.
    fReported[displayIndex] = ramp;
    return true;
  }

  std::vector<DisplayInfo> fDisplays;
  std::map<int, GammaRamp> fReported;  // what a display tells of its ramp
  std::set<int> fAccepting;
  int fWrites = 0;
};

// The installed driver is a member of the fixture, so TearDown withdraws the pointer before the
// member dies. The screen list is reset after that, so that the table's screens do not stay behind
// for the next test.
class ScreenList : public testing::Test {
 protected:
  void SetUp() override { ScreenDriver::Install(&fDriver); }
  void TearDown() override {
    ScreenDriver::Install(nullptr);
    SetScreenDevices({});
  }
  // Reads the table as the system's screens.
  void ReadTable() { SetScreenDevices({}); }

  // Walks the list from its head until the null that ends it; with no screens the result is empty.
  static std::vector<GDHandle> Screens() {
    std::vector<GDHandle> screens;
    for (GDHandle d = GetDeviceList(); d != nullptr; d = GetNextDevice(d)) screens.push_back(d);
    return screens;
  }

  TableScreenDriver fDriver;
};

// Green and blue get a further factor of 0.2, so the channels differ and a mix-up of them would
// show. The result is cut to a whole number: with a factor of 0.5 an entry of 1000 becomes 500 in
// red and 100 in the others. Equal factors give equal ramps, so a test can build the expected ramp
// again.
GammaRamp Scaled(double factor) {
  GammaRamp ramp = GammaRamp::Identity();
  for (std::size_t i = 0; i < 256; ++i) {
    ramp.red[i] = UInt16(ramp.red[i] * factor);
    ramp.green[i] = UInt16(ramp.green[i] * factor * 0.2);
    ramp.blue[i] = UInt16(ramp.blue[i] * factor * 0.2);
  }
  return ramp;
}

}  // namespace

TEST(ContentScale, FollowsTheDensityAgainstTheDesktopsReference) {
  struct Case {
    float horizontal, vertical, scale;
  };
  // The reference is 96 dots per inch: 192 / 96 = 2 and 144 / 96 = 1.5. A density of 72 gives 1,
  // not 0.75, and a zero or negative density on either axis also falls back to 1.
  constexpr Case kCases[] = {{96, 96, 1.0f},  {192, 192, 2.0f}, {144, 144, 1.5f}, {120, 72, 1.0f},
                             {72, 72, 1.0f},  {0, 96, 1.0f},    {96, -1, 1.0f}};
  for (const Case& c : kCases) {
    EXPECT_FLOAT_EQ(ContentScaleFromDPI(c.horizontal, c.vertical), c.scale) << c.horizontal << " x " << c.vertical;
  }
}

TEST_F(ScreenList, ScreensComeFromTheDisplayTableMainFirst) {
  fDriver.fDisplays = {
      {0, 0, 0, 2560, 1440, 143.99, 192.0f, 192.0f},
      {1, 2560, -200, 1920, 1080, 60.0, 96.0f, 96.0f},
      {2, -1024, 0, 1024, 768, 0.0, 0.0f, 0.0f},  // the system tells neither rate nor density
  };
  ReadTable();
  const std::vector<GDHandle> screens = Screens();
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(GetMainDevice(), screens[0]);
  struct Expected {
    Rect bounds;
    int display;
    double refresh;
    float scale;
  };
  // A Rect goes top, left, bottom, right, while the table gives x, y, width, height. For the
  // second display the top is -200 and the left 2560, so the bottom is -200 + 1080 = 880 and the
  // right 2560 + 1920 = 4480.
  const Expected kExpected[] = {{Rect{0, 0, 1440, 2560}, 0, 143.99, 2.0f},
                                {Rect{-200, 2560, 880, 4480}, 1, 60.0, 1.0f},
                                {Rect{0, -1024, 768, 0}, 2, 0.0, 1.0f}};
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const GDevice& device = **screens[i];
    EXPECT_EQ(device.gdRect, kExpected[i].bounds) << i;
    EXPECT_EQ(device.displayIndex, kExpected[i].display);
    EXPECT_DOUBLE_EQ(device.refreshRate, kExpected[i].refresh);
    EXPECT_FLOAT_EQ(device.scale, kExpected[i].scale);
    EXPECT_TRUE(TestDeviceAttribute(screens[i], screenActive));
  }
  EXPECT_FLOAT_EQ((**screens[0]).horizontalDPI, 192.0f);

  fDriver.fDisplays.clear();
  ReadTable();
  EXPECT_EQ(GetMainDevice(), nullptr) << "no displays, no screens";
}

TEST_F(ScreenList, ARampIsRecordedWhetherOrNotTheDisplayTakesIt) {
  fDriver.fDisplays = {{0, 0, 0, 800, 600}, {1, 800, 0, 800, 600}};
  fDriver.fAccepting = {0};
  const GammaRamp reported = Scaled(0.9);
  // Put straight into the table, past WriteGammaRamp, as the ramp the display had before the
  // program touched it.
  fDriver.fReported[0] = reported;
  ReadTable();
  const std::vector<GDHandle> screens = Screens();
  ASSERT_EQ(screens.size(), 2u);

  GammaRamp ramp;
  ASSERT_TRUE(GetScreenGammaRamp(screens[0], ramp));
  EXPECT_EQ(ramp, reported) << "before any is set: what the display reports";
  ASSERT_TRUE(GetScreenGammaRamp(screens[1], ramp));
  EXPECT_EQ(ramp, GammaRamp::Identity()) << "a display that cannot tell: the identity";
  EXPECT_TRUE(IsScreenGammaApplied(screens[1]));

  const GammaRamp night = Scaled(0.3);
  EXPECT_TRUE(SetScreenGammaRamp(screens[0], night));
  EXPECT_TRUE(IsScreenGammaApplied(screens[0]));
  EXPECT_EQ(fDriver.fReported[0], night);
  EXPECT_FALSE(SetScreenGammaRamp(screens[1], night)) << "the display refused";
  // Whether a ramp was applied is kept apart from the ramp itself: the refusal turns this to
  // false, while the next read still gives the new ramp.
  EXPECT_FALSE(IsScreenGammaApplied(screens[1]));
  ASSERT_TRUE(GetScreenGammaRamp(screens[1], ramp));
  EXPECT_EQ(ramp, night) << "the record holds the ramp the display refused";

  EXPECT_FALSE(GetScreenGammaRamp(nullptr, ramp));
  EXPECT_FALSE(SetScreenGammaRamp(nullptr, night));
}

TEST_F(ScreenList, AFadeOverEveryScreenRestoresWhatItRead) {
  fDriver.fDisplays = {{0, 0, 0, 800, 600}, {1, 800, 0, 800, 600}};
  fDriver.fAccepting = {0, 1};
  fDriver.fReported[0] = Scaled(0.95);
  ReadTable();
  std::vector<GDHandle> screens = Screens();
  std::vector<GammaRamp> saved(screens.size());
  // The ramps must be read before the first write, since afterwards a read gives the faded ramp.
  // The second display reports nothing, so the identity is saved for it and later written to it.
  for (std::size_t i = 0; i < screens.size(); ++i) ASSERT_TRUE(GetScreenGammaRamp(screens[i], saved[i]));
  // The factors run 0.825, 0.65, 0.475, 0.3, so the last step leaves both displays far from their
  // saved ramps.
  for (double t : {0.25, 0.5, 0.75, 1.0}) {
    for (GDHandle screen : screens) EXPECT_TRUE(SetScreenGammaRamp(screen, Scaled(1.0 - 0.7 * t)));
  }
  for (std::size_t i = 0; i < screens.size(); ++i) EXPECT_TRUE(SetScreenGammaRamp(screens[i], saved[i]));
  EXPECT_EQ(fDriver.fReported[0], Scaled(0.95));
  EXPECT_EQ(fDriver.fReported[1], GammaRamp::Identity());
}

TEST_F(ScreenList, AStandInScreenKeepsItsRampWithoutAskingTheSystem) {
  // A list that is not empty replaces the displays of the driver; the empty list in ReadTable asks
  // the driver for them.
  SetScreenDevices({GDevice{Rect{0, 0, 768, 1024}}});
  const GammaRamp dim = Scaled(0.5);
  EXPECT_FALSE(SetScreenGammaRamp(GetMainDevice(), dim));
  // A refusal by the driver would return false as well; the count tells the two apart.
  EXPECT_EQ(fDriver.fWrites, 0);
  GammaRamp ramp;
  ASSERT_TRUE(GetScreenGammaRamp(GetMainDevice(), ramp));
  EXPECT_EQ(ramp, dim);
}

// Runs without the fixture, so no table is installed and Get answers with the program's own
// driver.
TEST(SDLScreenDriver, RampsNeedAWindowOnTheDisplay) {
  ScreenDriver& driver = ScreenDriver::Get();
  GammaRamp ramp;
  EXPECT_FALSE(driver.WriteGammaRamp(0, GammaRamp::Identity()));
  EXPECT_FALSE(driver.ReadGammaRamp(0, ramp));
}
