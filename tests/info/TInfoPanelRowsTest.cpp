// The info panel's rows of a star, a planet and the Moon, and of the observer with nothing
// chosen, against PyEphem for the window's observer (tests/fixtures/info/
// make_info_rows_fixture.py: Greenwich, 2025-01-01 0h UT, standard atmosphere): the plain
// values of the altitude, azimuth, right ascension and declination of date and of J2000, and
// the rise, transit and set that the rows' buttons set the date to.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "ui/browser/TColumnInfo.h"
#include "selection/TSelection.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "info/TRiseSetTransitButtonItem.h"
#include "tests/info/InfoSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace infotest {
namespace {

struct Reference {
  std::string name;
  double altitude, azimuth, ra, dec, ra2000, dec2000;  // degrees
  double rise, transit, set;                          // Julian dates (UT)
};

std::vector<std::vector<std::string>> Lines() {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/info/info_rows_reference.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    out.push_back(f);
  }
  return out;
}

std::vector<Reference> Objects() {
  std::vector<Reference> out;
  for (const auto& f : Lines()) {
    if (f.size() != 10) continue;
    out.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                   std::stod(f[6]), std::stod(f[7]), std::stod(f[8]), std::stod(f[9])});
  }
  return out;
}

double Number(const std::map<UInt32, std::string>& values, UInt32 type) {
  const auto it = values.find(type);
  return it == values.end() || it->second.empty() ? NAN : std::stod(it->second);
}

// The difference of two angles in degrees, wrapped into [-180, 180).
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

using InfoRows = InfoSky;

TEST_F(InfoRows, OfAStarAPlanetAndTheMoonAgreeWithPyEphem) {
  const std::vector<Reference> references = Objects();
  ASSERT_EQ(references.size(), 3u);
  for (const Reference& r : references) {
    std::unique_ptr<TSelection> object(Find(r.name));
    ASSERT_NE(object, nullptr) << r.name;
    fInfo->ShowInfo(object.get(), false);
    const std::map<UInt32, std::string> plain = PlainValues();
    // Plain values are degrees with two decimals; refraction models differ by arcseconds at
    // these heights, the Moon's parallax is the observer's in both.
    EXPECT_NEAR(Number(plain, 511), r.altitude, 0.03) << r.name;
    EXPECT_NEAR(AngleDifference(Number(plain, 510), r.azimuth), 0.0, 0.03 / std::cos(r.altitude * M_PI / 180))
        << r.name;
    EXPECT_NEAR(AngleDifference(Number(plain, 630), r.ra2000), 0.0, 0.03) << r.name;
    EXPECT_NEAR(Number(plain, 631), r.dec2000, 0.03) << r.name;
    // Of date: stars and planets geocentric (PyEphem's g_ra), the Moon as the observer sees it.
    EXPECT_NEAR(AngleDifference(Number(plain, 620), r.ra), 0.0, 0.03) << r.name;
    EXPECT_NEAR(Number(plain, 621), r.dec, 0.03) << r.name;
  }
}

// The rise, transit and set rows are buttons (every one happens here) that set the date to
// their time.
TEST_F(InfoRows, RiseTransitAndSetButtonsSetTheDateToPyEphemsTimes) {
  for (const Reference& r : Objects()) {
    std::unique_ptr<TSelection> object(Find(r.name));
    ASSERT_NE(object, nullptr) << r.name;
    fInfo->ShowInfo(object.get(), false);
    const struct {
      UInt32 type;
      double expected;
    } events[] = {{300, r.rise}, {305, r.transit}, {310, r.set}};
    for (const auto& e : events) {
      fSituation->GetTime()->SetJulianDate(kJulianDate);
      auto* button = dynamic_cast<TRiseSetTransitButtonItem*>(RowOfType(e.type));
      ASSERT_NE(button, nullptr) << r.name << " " << e.type;
      EXPECT_TRUE(button->ShowsButton()) << r.name << " " << e.type;
      button->ButtonWasPressed();
      // The Moon moves half a degree an hour against the sky: its events are found to a few
      // minutes by both.
      const double tolerance = (r.name == "Moon" ? 3.0 : 2.0) / 1440.0;
      EXPECT_NEAR(fSituation->GetTime()->GetJulianDate(), e.expected, tolerance) << r.name << " " << e.type;
    }
  }
  fSituation->GetTime()->SetJulianDate(kJulianDate);
}

// The fixture's date lies years from the computer's, so the buttons' captions are whole dates
// and times ("1/1/2025 11:40 PM"), wider than the value column of a panel at its narrowest
// width (280 pixels, the width every side panel shares): the button widens into the room the
// title leaves free, shows the caption whole and leaves the title alone.
TEST_F(InfoRows, RiseTransitAndSetTimesOnAFarDateShowWholeAtTheNarrowestPanelWidth) {
  SDimension16 size;
  fInfo->GetFrameSize(size);
  fInfo->ResizeFrameTo(280, size.height, false);
  TInfoBrowser* browser = fInfo->GetInfoBrowser();
  SInt32 valueLeft = 0, titleLeft = 0;
  TColumnInfo* values = browser->FindColumn(TInfoBrowser::kValueColumn);
  TColumnInfo* titles = browser->FindColumn(TInfoBrowser::kTitleColumn);
  ASSERT_NE(values, nullptr);
  ASSERT_NE(titles, nullptr);
  browser->GetColumnLeft(values, valueLeft);
  browser->GetColumnLeft(titles, titleLeft);
  const float valueWidth = float(values->GetCurrentWidth());
  const FRect cell(0.0f, float(valueLeft), 20.0f, float(valueLeft) + valueWidth);
  int wider = 0;
  for (const char* name : {"Sirius", "Jupiter", "Moon"}) {
    std::unique_ptr<TSelection> object(Find(name));
    ASSERT_NE(object, nullptr) << name;
    fInfo->ShowInfo(object.get(), false);
    for (UInt32 type : {300u, 305u, 310u}) {
      auto* button = dynamic_cast<TRiseSetTransitButtonItem*>(RowOfType(type));
      ASSERT_NE(button, nullptr) << name << " " << type;
      if (!button->ShowsButton()) continue;
      button->RefreshCaption();
      LStr255 caption, unused;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect textRect = cell;
      button->GetItemDescriptor(TInfoBrowser::kValueColumn, unused, font, truncation, textRect, justification);
      caption = button->GetCachedValue();
      const std::string text(reinterpret_cast<const char*>(caption.ConstTextPtr()), caption.Length());
      ASSERT_NE(text.find('/'), std::string::npos) << "a whole date: " << text;
      const FRect shown = button->ButtonRect(cell);
      const float captionWidth = float(UControlAppearance::TextWidth(caption));
      if (captionWidth + 6.0f > valueWidth) ++wider;
      EXPECT_GE(shown.right - shown.left, captionWidth + 6.0f) << name << " " << text << " in " << valueWidth;
      EXPECT_EQ(shown.right, cell.right) << name << " " << text;
      const float titleEnd = float(titleLeft) + float(UControlAppearance::TextWidth(button->GetTitleText()));
      EXPECT_GT(shown.left, titleEnd) << name << " " << text << ": the title stays clear";
    }
  }
  EXPECT_GT(wider, 0) << "some caption is wider than the value column at this width";
}

TEST_F(InfoRows, WithNothingChosenShowTheViewTheDateAndTheObserversPlace) {
  // A panel that is not the sky window's own starts with nothing chosen.
  RemakePanel(1);
  ASSERT_EQ(fInfo->GetCurrentChoice(), nullptr);
  std::vector<std::string> headings;
  for (const Row& row : Rows())
    if (row.kind == "group") headings.push_back(row.title);
  EXPECT_EQ(headings, (std::vector<std::string>{"View", "Date and time", "Location"}));
  const std::vector<std::string> observer = Lines().back();
  ASSERT_EQ(observer[0], "observer");
  // The location's latitude row (7001): degrees and decimal minutes, north.
  const std::map<UInt32, std::string> shown = ShownValues();
  ASSERT_TRUE(shown.count(7001));
  const std::string latitude = shown.at(7001);
  const double degrees = std::stoi(latitude) + std::stod(latitude.substr(latitude.find(' ') + 1)) / 60.0;
  EXPECT_NEAR(degrees, std::stod(observer[1]), 0.0001) << latitude;
  EXPECT_EQ(latitude.back(), 'N');
  // The date row (6700): the situation's date, PyEphem's 2025/1/1 0h UT.
  ASSERT_TRUE(shown.count(6700));
  EXPECT_EQ(shown.at(6700), "1/1/2025 00:00 UT");
  // The export row of the view's group is a button.
  EXPECT_NE(RowOfType(210), nullptr);
  EXPECT_DOUBLE_EQ(fSituation->GetTime()->GetJulianDate(), std::stod(observer[3]));
}

}  // namespace
}  // namespace infotest
