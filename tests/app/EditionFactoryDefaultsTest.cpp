// Each edition's changes to the general factory values of the preferences record, in the
// order of its list after that of the edition it builds on.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Editions.h"
#include "app/TPreferences.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// -1 in a column: the general factory value stays.
struct Case {
  // Passed to MakeEditionProfile to build the edition, and also the trace label, so a failed check
  // names its row.
  char letter;
  // An int, not a bool, so that a flag column has three states: -1 keeps the general value, 0
  // expects false and 1 expects true.
  int allowMaxZoomOut;
  // Written to full double precision because the test compares it as a double: 130 degrees is 130
  // * pi / 180 = 2.2689280275926285.
  double fieldOfView;   // radians
  double gazeAltitude;  // degrees
  int sphericalScreen, useShaders, constrainGaze, askToSave;
  int dividerOne;  // pixels
  int moonPhaseEvents, starballSidereal;
};
// The checks look for any value below zero, so a real 0 still counts as a change, while a negative
// expected value cannot be put in the table.
constexpr double kBase = -1.0;
// The table of the edition factory defaults: fields of view 130, 90, 192 and 140 degrees.
constexpr Case kCases[] = {
    {'y', -1, kBase, kBase, -1, -1, -1, -1, -1, -1, -1},
    {'p', 1, kBase, kBase, -1, -1, 0, -1, -1, -1, -1},
    {'l', 1, kBase, kBase, -1, -1, 0, -1, -1, -1, -1},
    {'k', 0, kBase, kBase, -1, -1, 1, 0, -1, -1, -1},
    {'i', 1, 2.2689280275926285, kBase, -1, -1, -1, 0, -1, -1, -1},
    {'a', 1, 1.5707963267948966, 90.0, 0, -1, 1, 0, -1, -1, -1},
    {'s', 1, 3.351032163829113, 80.0, 1, 1, 1, 0, -1, 0, 1},
    {'m', 0, 2.443460952792061, 10.0, 0, 1, 0, 0, -1, 0, 0},
    {'d', 1, 3.351032163829113, 80.0, 1, -1, 1, 0, 200, 1, 1},
    {'g', 1, 3.351032163829113, 90.0, 1, 1, 1, 0, 400, 1, 1},
    {'o', 0, 2.443460952792061, 10.0, 0, 1, 0, 0, 400, 1, 0},
};

// The general values go in first and the edition's changes over them. The record is returned by
// value, so it outlives the edition it was made from.
TPreferences FactoryRecord(const TProduct& edition) {
  TPreferences prefs;
  prefs.SetFactoryValues(edition);
  edition.DoFactoryDefaults(prefs);
  return prefs;
}

}  // namespace

TEST(EditionFactoryDefaults, EachEditionChangesItsPreferencesAndKeepsTheRest) {
  const TProduct plain;
  // The baseline goes through the same two steps with a plain TProduct, so a -1 column follows the
  // general values without their being repeated in the table.
  const TPreferences base = FactoryRecord(plain);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.letter);
    const std::unique_ptr<TProduct> edition = MakeEditionProfile(c.letter);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(edition, nullptr);
    const TPreferences prefs = FactoryRecord(*edition);
    // For row 'k', allowMaxZoomOut 0 gives false and constrainGaze 1 gives true, while useShaders
    // -1 gives the baseline's own value.
    auto flag = [](int expected, bool baseValue) { return expected < 0 ? baseValue : expected != 0; };
    EXPECT_EQ(prefs.allowMaxZoomOut, flag(c.allowMaxZoomOut, base.allowMaxZoomOut));
    EXPECT_DOUBLE_EQ(prefs.standardFieldOfView, c.fieldOfView < 0 ? base.standardFieldOfView : c.fieldOfView);
    EXPECT_DOUBLE_EQ(prefs.defaultGazeAltitude, c.gazeAltitude < 0 ? base.defaultGazeAltitude : c.gazeAltitude);
    EXPECT_EQ(prefs.sphericalScreen, flag(c.sphericalScreen, base.sphericalScreen));
    EXPECT_EQ(prefs.useShaders, flag(c.useShaders, base.useShaders));
    EXPECT_EQ(prefs.constrainGazeToHorizon, flag(c.constrainGaze, base.constrainGazeToHorizon));
    EXPECT_EQ(prefs.askToSaveChanges, flag(c.askToSave, base.askToSaveChanges));
    EXPECT_EQ(prefs.dividerOne, c.dividerOne < 0 ? base.dividerOne : c.dividerOne);
    EXPECT_EQ(prefs.eventsMoonPhases, flag(c.moonPhaseEvents, base.eventsMoonPhases));
    EXPECT_EQ(prefs.starballSidereal, flag(c.starballSidereal, base.starballSidereal));
  }
}

// Compares the whole written record, so it also catches a changed preference that has no column in
// the table.
TEST(EditionFactoryDefaults, AmberlineLeavesEveryGeneralValue) {
  const TProduct plain;
  const std::unique_ptr<TProduct> amberline = MakeEditionProfile('y');
  TPreferences general;
  // Takes the same edition as the adjusted record but skips DoFactoryDefaults, so a difference can
  // only come from that call.
  general.SetFactoryValues(*amberline);
  const TPreferences adjusted = FactoryRecord(*amberline);
  TValueList a(false, 2), b(false, 2);
  general.WriteToValueList(a);
  general.WriteLayoutToValueList(a);
  adjusted.WriteToValueList(b);
  adjusted.WriteLayoutToValueList(b);
  // Fatal, because the loop runs to the size of a and uses the same index in b.
  ASSERT_EQ(a.GetNumberOfEntries(), b.GetNumberOfEntries());
  for (std::size_t i = 0; i < a.GetPairs().size(); ++i) {
    LStr255 nameA, valueA, nameB, valueB;
    // Entries are paired by position, so the labels are compared too: equal values under different
    // names must not pass.
    a.GetPairs()[i]->GetLabel(nameA);
    a.GetPairs()[i]->GetValue(valueA);
    b.GetPairs()[i]->GetLabel(nameB);
    b.GetPairs()[i]->GetValue(valueB);
    EXPECT_TRUE(nameA == nameB);
    EXPECT_TRUE(valueA == valueB) << ToStdString(nameA);
  }
}

// The dais editions run their base edition's list first, then the dais list, whose values win.
TEST(EditionFactoryDefaults, DaisListWinsOverItsBaseEdition) {
  // The temporary edition lives until the end of this statement, long enough for FactoryRecord to
  // use it.
  const TPreferences driftdais = FactoryRecord(*MakeEditionProfile('o'));
  EXPECT_DOUBLE_EQ(driftdais.standardFieldOfView, 2.443460952792061);
  EXPECT_DOUBLE_EQ(driftdais.defaultGazeAltitude, 10.0);  // Driftlet's list set 90 first
  EXPECT_EQ(driftdais.popupPaneSize1, 2);                 // Driftlet's, which the dais list keeps
  EXPECT_FALSE(driftdais.domeLabelFlag92);
  const TPreferences lumendais = FactoryRecord(*MakeEditionProfile('m'));
  EXPECT_FALSE(lumendais.sphericalScreen);
  EXPECT_DOUBLE_EQ(lumendais.inactiveFrameRateFactor, 1.0);  // Lumenvault's, kept
  EXPECT_FALSE(lumendais.eventsAppulses);
}
