// The option sets of comets, asteroids, satellites and space missions: identities, factory
// values, the lengths of their stream parts, value-list round trips, the label rule of a
// kind, and the satellites' layer rule around the first launch.

#include <gtest/gtest.h>

#include <memory>

#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "time/TFlowingTime.h"

namespace {

// What is expected of one option set. The stream length counts only the bytes the class adds to
// those of TLabelOptions.
struct Identity {
  std::unique_ptr<TLabelOptions> options;
  OSType classID;
  SInt32 id;
  SInt32 settings, labels, layer;
  SInt32 streamBytes;
};

// The vector is filled by push_back because each entry owns its set through a unique_ptr, and an
// initializer list would have to copy the entries.
std::vector<Identity> Members() {
  std::vector<Identity> members;
  members.push_back({std::make_unique<TCometOptions>(), 'CmOp', 10002, 5106, 5126, 5206, 26});
  members.push_back({std::make_unique<TAsteroidOptions>(), 'AsOp', 10004, 5100, 5128, 5210, 23});
  members.push_back({std::make_unique<TSatelliteOptions>(), 'SaOp', 10003, 5109, 5127, 5207, 25});
  members.push_back({std::make_unique<TSpaceMissionOptions>(), 'SMOp', 10005, 5108, 5129, 5211, 16});
  return members;
}

TEST(SmallBodyOptions, IdentitiesFactoryLabelsAndStreamLengths) {
  for (Identity& m : Members()) {
    TLabelOptions& o = *m.options;
    EXPECT_EQ(o.GetClassID(), m.classID);
    EXPECT_EQ(o.GetOptionsID(), m.id);
    EXPECT_EQ(o.GetCategory(), 2000);
    EXPECT_EQ(o.GetSettingsCommand(), m.settings);
    EXPECT_EQ(o.GetLabelCommand(), m.labels);
    EXPECT_EQ(o.GetLayerCommand(), m.layer);

    // Layer and labels are first put in the opposite of their factory state, so the checks below
    // fail if the defaults leave either of them alone.
    o.SetLayerOnImmediate(false);
    o.SetLabelsOnImmediate(true);
    o.UseFactoryDefaults();
    EXPECT_TRUE(o.GetLayerOn()) << m.id;
    EXPECT_FALSE(o.GetLabelsAppearOnToUser());
    EXPECT_EQ(o.GetLabelColour(), (RGBColor{0xCCCC, 0xCCCC, 0xCCCC}));
    const RGBColor second = o.GetSecondLabelColour();
    // The channels are 16 bits wide and are added as int, so the sum cannot wrap. Staying under
    // three times 0x8000 means an average channel below half brightness.
    EXPECT_LT(second.red + second.green + second.blue, 3 * 0x8000) << "a dark second label colour";

    TFastHandleStream stream(2000);
    o.WriteSelf(&stream, 3);
    // A plain base set with the same settings is written at the same version, so subtracting its
    // length leaves the class's own part: 26 bytes for the comets, 23 for the asteroids.
    TLabelOptions base(2000);
    base.CopySettings(nullptr, o);
    TFastHandleStream baseStream(2000);
    base.WriteSelf(&baseStream, 3);
    EXPECT_EQ(stream.GetLength() - baseStream.GetLength(), m.streamBytes) << m.id;
  }
}

TEST(SmallBodyOptions, StreamsAndValueListsKeepEveryField) {
  TSatelliteOptions satellites;
  satellites.UseFactoryDefaults();
  satellites.fSpareSatelliteSwitch = false;
  satellites.fMagnitudeOffset = 250;
  satellites.fLabelMagnitudeLimitOn = true;
  satellites.fLabelMagnitudeLimit = 7.5;
  satellites.fHideBeforeLaunch = false;
  satellites.fOrbitColour = RGBColor{1, 2, 3};
  satellites.fChartOrbitColour = RGBColor{4, 5, 6};
  // Compares with literal values, so it holds for the value-list copy and the stream copy alike.
  auto same = [&](const TSatelliteOptions& r) {
    EXPECT_EQ(r.fSpareSatelliteSwitch, false);
    EXPECT_EQ(r.fMagnitudeOffset, 250);
    EXPECT_TRUE(r.fLabelMagnitudeLimitOn);
    EXPECT_EQ(r.fLabelMagnitudeLimit, 7.5);
    EXPECT_FALSE(r.fHideBeforeLaunch);
    EXPECT_EQ(r.fOrbitColour, (RGBColor{1, 2, 3}));
    EXPECT_EQ(r.fChartOrbitColour, (RGBColor{4, 5, 6}));
  };
  {
    TValueList list(static_cast<unsigned char>(1), 2L);
    satellites.WriteToValueList(&list);
    TSatelliteOptions read;
    // The reader starts from factory values, so a field that was not carried over shows up as its
    // default.
    read.UseFactoryDefaults();
    read.ReadFromValueList(&list);
    same(read);
  }
  {
    TFastHandleStream stream(2000);
    satellites.WriteSelf(&stream, 3);
    // Reading begins 4 bytes in, because ReadOptionsFromStream does not take the first 4 bytes
    // that WriteSelf puts out. Ending exactly at the stream's length shows that the reader and the
    // writer agree on the layout.
    stream.SetMarker(4, streamFrom_Start);
    TSatelliteOptions read;
    read.UseFactoryDefaults();
    read.ReadOptionsFromStream(&stream, 3);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    same(read);
  }

  // The comet's tail brightness stays an integer through the value list.
  TCometOptions comets;
  comets.UseFactoryDefaults();
  EXPECT_EQ(comets.fTailBrightness, 65536);
  comets.fTailBrightness = 40000;
  comets.fShowTails = false;
  TValueList list(static_cast<unsigned char>(1), 2L);
  comets.WriteToValueList(&list);
  TCometOptions read;
  read.UseFactoryDefaults();
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.fTailBrightness, 40000);
  EXPECT_FALSE(read.fShowTails);

  TSpaceMissionOptions missions;
  missions.UseFactoryDefaults();
  missions.fMarkFutureTrajectory = true;
  missions.fShowWholeTrajectory = false;
  TSpaceMissionOptions copy;
  copy.UseFactoryDefaults();
  copy.CopySettings(nullptr, missions);
  EXPECT_TRUE(copy.fMarkFutureTrajectory);
  EXPECT_FALSE(copy.fShowWholeTrajectory);
  TAsteroidOptions asteroids;
  asteroids.UseFactoryDefaults();
  asteroids.fMagnitudeOffset = 9;
  // The source is of another class, so the asteroids' own offset of 9 must survive the copy.
  asteroids.CopySettings(nullptr, missions);
  EXPECT_EQ(asteroids.fMagnitudeOffset, 9) << "another class copies only the base";
}

// Without a body there is no magnitude to hold against the limit, so the limit being on must
// neither hide nor show anything.
TEST(SmallBodyOptions, TheLabelRuleWithoutABodyIsTheLabelSwitch) {
  TSatelliteOptions satellites;
  satellites.UseFactoryDefaults();
  satellites.fLabelMagnitudeLimitOn = true;
  EXPECT_FALSE(satellites.GetShouldDrawLabelsForPlanet(nullptr));
  satellites.SetLabelsOnImmediate(true);
  EXPECT_TRUE(satellites.GetShouldDrawLabelsForPlanet(nullptr));
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SatellitesInASituation : public OptionsInASituationTest {};

TEST_F(SatellitesInASituation, NoSatellitesBeforeTheFirstLaunch) {
  TSituation situation;
  TSatelliteOptions satellites;
  satellites.UseFactoryDefaults();
  EXPECT_TRUE(satellites.GetShouldDrawLayer()) << "without a situation: the base rule";
  satellites.SetSituation(&situation);
  struct Case {
    double jd;
    bool hide;
    bool drawn;
  };
  // The second case sits exactly on the limit and is drawn, so the launch date itself counts as
  // launched. The last date is earlier than the first one, which is hidden, yet the layer is drawn
  // there because the hiding is switched off.
  for (const Case c : {Case{2436115.8, true, false}, Case{TSatelliteOptions::kFirstLaunchJD, true, true},
                       Case{2451545.0, true, true}, Case{2430000.5, false, true}}) {
    situation.GetTime()->SetJulianDate(c.jd);
    satellites.fHideBeforeLaunch = c.hide;
    EXPECT_EQ(satellites.GetShouldDrawLayer(), c.drawn) << c.jd;
  }
  // The launch switch is still off from the last case, so only the layer's own switch can be
  // hiding the satellites here.
  satellites.SetLayerOnImmediate(false);
  EXPECT_FALSE(satellites.GetShouldDrawLayer());
}

}  // namespace
