// The date and time display's time menu: which items it shows and marks in which edition and
// situation; the rise, transit and set of the Sun and the Moon against PyEphem, shown as
// local times of day and chosen as one undoable change of date; now, universal time and the
// synchronisation of all sky windows; the short menu.
//
// Reference values: tests/fixtures/panels/time/make_time_menu_events.py (PyEphem 4.1.4)
// wrote time_menu_events.csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "panels/time/TSimpleTimePopupHelper.h"
#include "panels/time/TTimePopupHelper.h"
#include "tests/panels/time/TimeMenusFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/TTimeStep.h"

namespace timemenustest {
namespace {

using H = TTimePopupHelper;
constexpr SInt32 kSeparator = 0;  // what the items list shows for a separator

struct Event {
  std::string name;
  PlanetID id;
  double latitude, longitude, start;
  int status;
  double times[3];  // rise, transit, set (UT)
};

std::vector<Event> ReadEvents() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/panels/time/time_menu_events.csv");
  std::vector<Event> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string f;
    auto next = [&] {
      std::getline(s, f, ',');
      return f;
    };
    Event e;
    e.name = next();
    e.id = PlanetID(std::stoi(next()));
    e.latitude = std::stod(next());
    e.longitude = std::stod(next());
    e.start = std::stod(next());
    e.status = std::stoi(next());
    for (double& t : e.times) t = std::stod(next());
    out.push_back(e);
  }
  return out;
}

std::string Text(const LMenu& menu, SInt16 index) { return menu.GetItemText(index); }

class TimeMenu : public TimeMenus {
 protected:
  // The commands of the built menu in order, separators as 0.
  static std::vector<SInt32> Commands(LMenu& menu) {
    std::vector<SInt32> out;
    for (SInt16 i = 1; i <= menu.CountItems(); ++i)
      out.push_back(menu.IsSeparator(i) ? kSeparator : menu.CommandFromIndex(i));
    return out;
  }
  static SInt16 IndexOf(LMenu& menu, SInt32 command) { return menu.IndexFromCommand(command); }
  std::unique_ptr<H> Full(TEditTimeView* display, TSituation* situation = nullptr) {
    return std::make_unique<H>(situation ? situation : fSituation, display->GetSunSelection(),
                               display->GetMoonSelection(), display);
  }
  // The local time of day (zone +2 h) of a UT date, "hh:mm:ss" in the 24-hour form.
  static std::string LocalTimeOfDay(double jd) {
    const double local = jd + kZoneSeconds / 86400.0 + 0.5;
    long seconds = std::lround((local - std::floor(local)) * 86400.0) % 86400;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
  }
  // Seconds of the day of the time in a label: "h:mm:ss", with " AM" or " PM" in the
  // 12-hour form.
  static long SecondsOfDay(const std::string& label) {
    const std::size_t colon = label.find(':');
    if (colon == std::string::npos) return -1;
    std::size_t start = colon;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(label[start - 1]))) --start;
    int h = 0, m = 0, s = 0;
    std::sscanf(label.c_str() + start, "%d:%d:%d", &h, &m, &s);
    if (label.find("PM") != std::string::npos && h < 12) h += 12;
    if (label.find("AM") != std::string::npos && h == 12) h = 0;
    return h * 3600L + m * 60L + s;
  }
  // Seconds between two times of day, across midnight.
  static long Apart(long a, long b) {
    const long d = std::labs(a - b) % 86400;
    return std::min(d, 86400 - d);
  }
};

TEST_F(TimeMenu, FullMenuOffersEverythingInItsOrderWithMarks) {
  TEditTimeView* display = MakeDisplay();
  auto helper = Full(display);
  LMenu& menu = *helper->GetMenu();
  helper->BuildPopup(&menu);
  const std::vector<SInt32> expected = {H::cmd_Now,      kSeparator,       H::cmd_UniversalTime, kSeparator,
                                        H::cmd_JulianDate, kSeparator,     H::cmd_DeltaT,        kSeparator,
                                        H::cmd_Synchronize, kSeparator,    H::cmd_SunRise,       H::cmd_SunTransit,
                                        H::cmd_SunSet,     kSeparator,     H::cmd_MoonRise,      H::cmd_MoonTransit,
                                        H::cmd_MoonSet};
  EXPECT_EQ(Commands(menu), expected);
  // Stopped time is not "now"; universal time and synchronisation are off.
  for (SInt32 command : {H::cmd_Now, H::cmd_UniversalTime, H::cmd_Synchronize})
    EXPECT_EQ(menu.GetItemMark(IndexOf(menu, command)), 0) << command;
  EXPECT_TRUE(menu.IsItemEnabled(IndexOf(menu, H::cmd_UniversalTime)));
  EXPECT_EQ(Text(menu, IndexOf(menu, H::cmd_JulianDate)), "Julian Date\xC9");  // Mac Roman ellipsis

  fPreferences.fUniversal = true;
  TFlowingTime::SetSync(true);
  fSituation->GetTime()->SetToSystemTime(true);  // real time, flowing forward, now
  fSituation->GetTime()->ComputerWhetherIsNow();
  auto again = Full(display);
  again->BuildPopup(again->GetMenu());
  for (SInt32 command : {H::cmd_Now, H::cmd_UniversalTime, H::cmd_Synchronize})
    EXPECT_EQ(again->GetMenu()->GetItemMark(IndexOf(*again->GetMenu(), command)), H::kCheckMark) << command;
}

TEST_F(TimeMenu, EditionsAndDisplaysLeaveOutWhatTheyDoNotOffer) {
  TEditTimeView* display = MakeDisplay();
  struct Case {
    bool julian, deltaT, sync;
    std::vector<SInt32> head;  // the items before the Sun group
  };
  const Case cases[] = {
      // Synchronisation follows universal time with no separator when there is no Julian item.
      {false, false, true, {H::cmd_Now, kSeparator, H::cmd_UniversalTime, H::cmd_Synchronize}},
      {false, true, true, {H::cmd_Now, kSeparator, H::cmd_UniversalTime, kSeparator, H::cmd_DeltaT, H::cmd_Synchronize}},
      {true, false, false, {H::cmd_Now, kSeparator, H::cmd_UniversalTime, kSeparator, H::cmd_JulianDate}},
  };
  for (const Case& c : cases) {
    fEdition->fJulian = c.julian;
    fEdition->fDeltaT = c.deltaT;
    fEdition->fSync = c.sync;
    auto helper = Full(display);
    helper->BuildPopup(helper->GetMenu());
    std::vector<SInt32> commands = Commands(*helper->GetMenu());
    ASSERT_GE(commands.size(), c.head.size() + 1);
    commands.resize(c.head.size() + 1);
    std::vector<SInt32> expected = c.head;
    expected.push_back(kSeparator);  // before the Sun group
    EXPECT_EQ(commands, expected) << c.julian << c.deltaT << c.sync;
  }
  // A display without the time of day ends after the dialogs.
  TEditTimeView* dateOnly = MakeDisplay(false);
  auto helper = Full(dateOnly);
  helper->BuildPopup(helper->GetMenu());
  EXPECT_EQ(Commands(*helper->GetMenu()).back(), H::cmd_JulianDate);
  // Without a situation (or its time) the menu stays empty and no choice does anything.
  H none(nullptr, display->GetSunSelection(), display->GetMoonSelection(), display);
  none.BuildPopup(none.GetMenu());
  EXPECT_EQ(none.GetMenu()->CountItems(), 0);
  EXPECT_FALSE(none.DoPopup(H::cmd_Now));
}

TEST_F(TimeMenu, RiseTransitAndSetAgreeWithPyEphemAndAreGroupedOnlyWhenAllThreeHappen) {
  for (const Event& e : ReadEvents()) {
    SCOPED_TRACE(e.name + " at latitude " + std::to_string(e.latitude) + ", JD " + std::to_string(e.start));
    TSituation* situation = ObserverAt(e.latitude, e.longitude, e.start);
    TPlanetSelection body(e.id);
    double times[3];
    const bool found = H::FindTimes(&body, situation, times);
    ASSERT_EQ(found, e.status == 0);
    if (!found) continue;
    const double tolerance = (e.id == kMoonID ? 15.0 : 6.0) * kSecond;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], e.times[i], tolerance) << i << ": " << (times[i] - e.times[i]) / kSecond << " s";
    // The labels show the local time of day with seconds, and no date.
    const SInt16 first = e.id == kSunID ? 12 : 15;
    for (int i = 0; i < 3; ++i) {
      LStr255 label;
      H::MakeLabel(SInt16(first + i), times[i], situation, label);
      const std::string text = ToStdString(label);
      EXPECT_EQ(text.find('/'), std::string::npos) << text;
      EXPECT_EQ(SecondsOfDay(text), SecondsOfDay(LocalTimeOfDay(times[i]))) << text;
      EXPECT_LE(Apart(SecondsOfDay(text), SecondsOfDay(LocalTimeOfDay(e.times[i]))), 16) << text;
    }
  }
}

TEST_F(TimeMenu, PolarDayLeavesOutTheSunButKeepsTheMoon) {
  // 78 degrees north at the June solstice: the Sun never sets; the Moon rises and sets
  // (time_menu_events.csv).
  TSituation* north = ObserverAt(78.0, 15.0, 2461213.0);
  TEditTimeView* display = MakeDisplay();
  auto helper = Full(display, north);
  helper->BuildPopup(helper->GetMenu());
  LMenu& menu = *helper->GetMenu();
  EXPECT_EQ(IndexOf(menu, H::cmd_SunRise), 0);
  EXPECT_EQ(IndexOf(menu, H::cmd_SunSet), 0);
  ASSERT_NE(IndexOf(menu, H::cmd_MoonRise), 0);
  EXPECT_EQ(Commands(menu).size(), 13u);  // one group and its separator fewer
  // Choosing a Sun item anyway leaves the date as it was.
  const double before = north->GetTime()->GetJulianDate();
  helper->DoPopup(H::cmd_SunRise);
  EXPECT_EQ(north->GetTime()->GetJulianDate(), before);
}

TEST_F(TimeMenu, ChoosingAnEventIsOneUndoableChangeAndKeepsTheFlow) {
  TEditTimeView* display = MakeDisplay();
  const double start = Julian();
  fSituation->GetTime()->SetFlowState(kFlowForward);
  const std::vector<Event> events = ReadEvents();
  const Event& sun = events[0];
  ASSERT_EQ(sun.name, "Sun");
  // The rise comes before the menu's date (PyEphem's 05:42 UT against 06:00): choosing it
  // moves the date back.
  auto helper = Full(display);
  helper->DoPopup(H::cmd_SunRise);
  const double rise = Julian();
  EXPECT_NEAR(rise, sun.times[0], 6.0 * kSecond);
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowForward);
  auto set = Full(display);
  set->DoPopup(H::cmd_SunSet);
  EXPECT_NEAR(Julian(), sun.times[2], 6.0 * kSecond);
  Undo();
  EXPECT_EQ(Julian(), rise);
  Undo();
  EXPECT_EQ(Julian(), start);
}

TEST_F(TimeMenu, NowSetsTheClockAsOneChangeAndKeepsAStoppedFlow) {
  TEditTimeView* display = MakeDisplay();
  const double start = Julian();
  auto helper = Full(display);
  helper->DoPopup(H::cmd_Now);
  const double clock = 2440587.5 + double(std::time(nullptr)) / 86400.0;
  EXPECT_NEAR(Julian(), clock, 5.0 * kSecond);
  EXPECT_TRUE(fSituation->GetTime()->GetTimeStep().fRealtime);
  EXPECT_EQ(fSituation->GetTime()->GetTimeStep().fMultiplier, 1.0);
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
  // Time still stands: the next menu's now item carries no mark.
  auto next = Full(display);
  next->BuildPopup(next->GetMenu());
  EXPECT_EQ(next->GetMenu()->GetItemMark(1), 0);
  Undo();
  EXPECT_EQ(Julian(), start);
}

TEST_F(TimeMenu, SimpleMenuOffersNowJulianAndTheSunAndItsNowStopsAtOneSecond) {
  TEditTimeView* display = MakeDisplay(true, true);
  TSimpleTimePopupHelper helper(fSituation, display->GetSunSelection(), display->GetMoonSelection(), display);
  helper.BuildPopup(helper.GetMenu());
  const std::vector<SInt32> expected = {H::cmd_Now,     kSeparator,        H::cmd_JulianDate, kSeparator,
                                        H::cmd_SunRise, H::cmd_SunTransit, H::cmd_SunSet};
  EXPECT_EQ(Commands(*helper.GetMenu()), expected);
  fSituation->GetTime()->SetFlowState(kFlowForward);
  helper.DoPopup(H::cmd_Now);
  const TTimeStep& step = fSituation->GetTime()->GetTimeStep();
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
  EXPECT_FALSE(step.fRealtime);
  EXPECT_DOUBLE_EQ(step.fUnitValue, 1.0 / 86400.0);
  EXPECT_EQ(step.fMultiplier, 1.0);
  EXPECT_EQ(ToStdString(step.fUnitName),
            "seconds");
}

TEST_F(TimeMenu, UniversalTimeGoesToThePreferencesAtOnceWithoutUndo) {
  TEditTimeView* display = MakeDisplay();
  const OstrelDateTimeRec local = display->GetLocalDateTime();
  EXPECT_FALSE(display->IsUniversalMode());
  auto helper = Full(display);
  helper->DoPopup(H::cmd_UniversalTime);
  EXPECT_TRUE(fPreferences.fUniversal);
  EXPECT_TRUE(display->IsUniversalMode());
  // Nothing went through the situation: there is nothing to undo.
  EXPECT_FALSE(fSituation->ObeyCommand(cmd_Undo, nullptr) && !fPreferences.fUniversal);
  EXPECT_TRUE(fPreferences.fUniversal);
  // The labels still show local times while it is on.
  auto labels = Full(display);
  labels->BuildPopup(labels->GetMenu());
  double times[3];
  ASSERT_TRUE(H::FindTimes(display->GetSunSelection(), fSituation, times));
  const std::string rise = Text(*labels->GetMenu(), IndexOf(*labels->GetMenu(), H::cmd_SunRise));
  EXPECT_EQ(SecondsOfDay(rise), SecondsOfDay(LocalTimeOfDay(times[0]))) << rise;
  // Twice: back where it was.
  Full(display)->DoPopup(H::cmd_UniversalTime);
  EXPECT_FALSE(fPreferences.fUniversal);
  EXPECT_EQ(display->GetLocalDateTime().hour, local.hour);
}

TEST_F(TimeMenu, AnObserverOnAnotherBodyGetsNoUniversalTimeItem) {
  TSituation* mars = ObserverAt(20.0, 30.0, 2461109.75, 6);
  TEditTimeView* display = MakeDisplay();
  auto helper = Full(display, mars);
  helper->BuildPopup(helper->GetMenu());
  LMenu& menu = *helper->GetMenu();
  EXPECT_FALSE(menu.IsItemEnabled(IndexOf(menu, H::cmd_UniversalTime)));
  // The Sun still rises and sets in that sky.
  EXPECT_NE(IndexOf(menu, H::cmd_SunRise), 0);
}

TEST_F(TimeMenu, SynchronisingMovesEveryWindowToTheFrontWindowsTime) {
  TEditTimeView* display = MakeDisplay();
  TSituation* other = ObserverAt(45.0, 10.0, 2451545.0);
  TScene* otherScene = NewScene(other, 100, 100);
  ASSERT_NE(otherScene, nullptr);
  TScene::SwitchActiveScene(fScene);
  const double front = Julian();
  Full(display)->DoPopup(H::cmd_Synchronize);
  EXPECT_TRUE(TFlowingTime::sSynchronizeTime);
  // Every window follows one time: the other window now shows the front window's date,
  // and a change in one moves the other.
  EXPECT_NEAR(other->GetTime()->GetJulianDate(), front, 1e-9);
  TFlowingTime::SetJulianDateViaValueList(fSituation, front + 1.0, false);
  EXPECT_NEAR(other->GetTime()->GetJulianDate(), front + 1.0, 1e-9);
  auto marked = Full(display);
  marked->BuildPopup(marked->GetMenu());
  EXPECT_EQ(marked->GetMenu()->GetItemMark(IndexOf(*marked->GetMenu(), H::cmd_Synchronize)), H::kCheckMark);
  Full(display)->DoPopup(H::cmd_Synchronize);
  EXPECT_FALSE(TFlowingTime::sSynchronizeTime);
}

TEST_F(TimeMenu, TheDisplaysArrowOpensTheMenuAndCarriesOutTheChoice) {
  TEditTimeView* display = MakeDisplay();
  int shown = 0;
  std::vector<SInt32> seen;
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
    ++shown;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) seen.push_back(menu->IsSeparator(i) ? 0 : menu->CommandFromIndex(i));
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), menu->IndexFromCommand(H::cmd_UniversalTime));
  });
  SMouseDownEvent click{};
  display->DoClickInPopup(click);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), H::cmd_Now);
  EXPECT_TRUE(fPreferences.fUniversal);
}

}  // namespace
}  // namespace timemenustest
