// The option sets of the five coordinate guides: their factory defaults, their value-list
// and stream forms (with the guard of partial-change lists and the plane-or-axes rule),
// copies that fade the switches, and the menu commands as undoable changes of a situation.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TExtragalacticOptions.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TGalacticOptions.h"
#include "layers/guides/TLocalLH.h"
#include "layers/guides/TLocalOptions.h"
#include "location/TStationaryLocation.h"
#include "render/LCommander.h"
#include "tests/support/Text.h"
#include "tests/support/situation/OptionsInASituation.h"

namespace {

// Compares the three channels exactly; no tolerance is needed, since the tests expect colours to
// be stored unchanged.
bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }


TEST(GuideOptions, FactoryDefaultsDifferByGuide) {
  TLocalOptions local;
  TEquatorialOptions equatorial;
  TEclipticOptions ecliptic;
  TGalacticOptions galactic;
  TExtragalacticOptions extragalactic;
  struct Case {
    TGuideOptionsBase* options;
    OSType classID;
    SInt32 optionsID;
    RGBColor grid, line;
    SInt32 meridianType, equatorType;
  };
  // The last two columns are the meridian and equator label types, in that order. A guide's pair
  // is adjacent, with the equator on the odd number and the meridian one above it: 5 and 6 for the
  // equatorial guide, 11 and 12 for the local one.
  const Case kCases[] = {
      {&local, 'LSOp', 3000, {0x4444, 0x4444, 0x4444}, {0x8888, 0x8888, 0x8888}, 12, 11},
      {&equatorial, 'CSOp', 5000, {0x5555, 0, 0}, {0xBBBB, 0, 0}, 6, 5},
      {&ecliptic, 'ESOp', 7000, {0, 0x4000, 0}, {0, 0x9999, 0}, 8, 7},
      {&galactic, 'GSOp', 5500, {0x4444, 0x2222, 0x9999}, {0x5555, 0x5858, 0xC5C5}, 10, 9},
      {&extragalactic, 'EgOp', 5600, {0x7878, 0x5858, 0x0F0F}, {0xB8B8, 0xA2A2, 0}, 14, 13},
  };
  for (const Case& c : kCases) {
    const TGuideOptionsBase& o = *c.options;
    SCOPED_TRACE(c.optionsID);
    EXPECT_EQ(o.GetClassID(), c.classID);
    EXPECT_EQ(o.GetOptionsID(), c.optionsID);
    EXPECT_TRUE(Same(o.fGridColour, c.grid));
    EXPECT_TRUE(Same(o.fLineColour, c.line));
    EXPECT_EQ(o.fMeridianLabelType, c.meridianType);
    EXPECT_EQ(o.fEquatorLabelType, c.equatorType);
    EXPECT_FALSE(o.fGrid.GetBoolean()) << "every part starts off";
    // Whether the layer draws depends on its parts and not on the set's own switch alone: that
    // switch is on here, yet nothing is drawn while the parts are off.
    EXPECT_FALSE(o.GetShouldDrawLayer());
    EXPECT_TRUE(o.GetLayerOn()) << "the set's own switch is on";
    EXPECT_TRUE(o.GetLabelsAppearOnToUser());
    EXPECT_EQ(o.fGridResolution, 4);
  }
  EXPECT_EQ(equatorial.fLongitudeLabelType, 1) << "hours";
  // The supergalactic guide: the iconic figure around the observer's rotation centre, and
  // a plane colour of its own.
  EXPECT_TRUE(extragalactic.fIconic3DGuides);
  EXPECT_EQ(extragalactic.f3DGuideCentre, 5);
  EXPECT_TRUE(Same(extragalactic.fPlaneColour, {0x1515, 0xBEBE, 0xC7C7}));
  // The ecliptic keeps explicit white-sky colours; the others invert theirs.
  EXPECT_TRUE(Same(ecliptic.fGridColourOnWhite, {0, 0x7A7A, 0}));
  // Asks only that the two colours differ, without fixing the inverted value.
  EXPECT_FALSE(Same(local.fGridColourOnWhite, local.fGridColour));
}

// The grid draws the equator and prime meridian with the labels of the guide's own label
// types: each guide's two great circles carry their own names, not those of another guide.
TEST(GuideOptions, EachGuidesEquatorAndPrimeMeridianAreLabelledWithTheirOwnNames) {
  TLocalOptions local;
  TEquatorialOptions equatorial;
  TEclipticOptions ecliptic;
  TGalacticOptions galactic;
  TExtragalacticOptions extragalactic;
  struct Case {
    TGuideOptionsBase* options;
    const char* equator;
    const char* meridian;
  };
  const Case kCases[] = {
      {&local, "Horizon", "Meridian"},
      {&equatorial, "Equator", "Equinoctial Colure"},
      {&ecliptic, "Ecliptic", "Ecliptic Meridian"},
      {&galactic, "Galactic Equator", "Galactic Meridian"},
      {&extragalactic, "Supergalactic Equator", "Supergalactic Meridian"},
  };
  for (const Case& c : kCases) {
    LStr255 equator, meridian;
    // With an angle of 0 and the last argument true, these label types give the name of the circle
    // instead of a number.
    UStrings::Angle2Label(c.options->fEquatorLabelType, 0.0, equator, true);
    UStrings::Angle2Label(c.options->fMeridianLabelType, 0.0, meridian, true);
    EXPECT_EQ(Text(equator), c.equator) << c.options->GetOptionsID();
    EXPECT_EQ(Text(meridian), c.meridian) << c.options->GetOptionsID();
  }
}

TEST(GuideOptions, ValueListRoundTripRestoresEveryFieldWithoutAFade) {
  // The values are picked to differ from a fresh set, such as resolution 3 against the factory 4
  // and width 2.5 against 1.0, so a field that was not stored or not read shows up. The equator
  // stays off as the counterexample.
  TEquatorialOptions written;
  written.fGrid.SetBooleanImmediate(true);
  written.fPoles.SetBooleanImmediate(true);
  written.fPrecessionCircle.SetBooleanImmediate(true);
  written.fGridColour = {1, 2, 3};
  written.fCircumpolarColour = {4, 5, 6};
  written.fGridResolution = 3;
  written.f3DGuideCentre = 2;
  written.fLineWidth = 2.5;
  written.fLatitudeLabelType = 7;
  written.fIconic3DGuides = true;
  TValueList list(static_cast<unsigned char>(1), 2);
  written.WriteToValueList(&list);

  TEquatorialOptions read;
  // Read into a fresh set, so the values expected below can only have come through the list.
  read.ReadFromValueList(&list);
  EXPECT_TRUE(read.fGrid.GetBoolean());
  EXPECT_EQ(read.fGrid.GetFadeLevel(), 1.0) << "read at once, no fade";
  EXPECT_TRUE(read.fPoles.GetBoolean());
  EXPECT_TRUE(read.fPrecessionCircle.GetBoolean());
  EXPECT_FALSE(read.fEquator.GetBoolean());
  EXPECT_TRUE(Same(read.fGridColour, {1, 2, 3}));
  EXPECT_TRUE(Same(read.fCircumpolarColour, {4, 5, 6}));
  EXPECT_EQ(read.fGridResolution, 3);
  EXPECT_EQ(read.f3DGuideCentre, 2);
  EXPECT_DOUBLE_EQ(read.fLineWidth, 2.5);
  EXPECT_EQ(read.fLatitudeLabelType, 7);
  EXPECT_TRUE(read.fIconic3DGuides);

  // Another guide's set reads nothing of it: every key carries the set's name.
  TGalacticOptions galactic;
  // The same list holds a grid switch that is on, but under the equatorial set's key, so the
  // galactic grid has to stay off.
  galactic.ReadFromValueList(&list);
  EXPECT_FALSE(galactic.fGrid.GetBoolean());
}

TEST(GuideOptions, APartialListChangesASetOnlyWithItsGuard) {
  TLocalOptions options;
  LStr255 key;
  TValueList unguarded(static_cast<unsigned char>(1), 2);
  // The key is made by the set it is meant for, because it carries that set's name; a key made by
  // another guide's set would not be found.
  unguarded.SetBoolean(options.CreateLabel(kGuideKeyStrings, kGuideGridKey, key), true, kSwitchMark);
  options.ReadFromValueList(&unguarded);
  EXPECT_FALSE(options.fGrid.GetBoolean()) << "no guard, no change";

  TValueList guarded(static_cast<unsigned char>(1), 2);
  // This is the guard. It comes from the general option keys and not the guide keys, and the grid
  // entry after it is the same as in the unguarded list, so the guard makes the difference.
  guarded.SetBoolean(options.CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  guarded.SetBoolean(options.CreateLabel(kGuideKeyStrings, kGuideGridKey, key), true, kSwitchMark);
  // Both drawing choices are stored as false on purpose. The reader does not take that pair as it
  // stands but falls back to the plane, as checked below.
  guarded.SetBoolean(options.CreateLabel(kGuideKeyStrings, kGuideDraw3DCoordSystemKey, key), false, kSwitchMark);
  guarded.SetBoolean(options.CreateLabel(kGuideKeyStrings, kGuideDrawPlaneKey, key), false, kSwitchMark);
  options.ReadFromValueList(&guarded);
  EXPECT_TRUE(options.fGrid.GetBoolean());
  EXPECT_FALSE(options.fPoles.GetBoolean()) << "absent keys leave their fields";
  // Neither axes nor plane is not a choice: the plane is drawn.
  EXPECT_TRUE(options.fDrawPlaneOfGuide);
  EXPECT_FALSE(options.fDraw3DCoordSystem);
}

TEST(GuideOptions, StreamRoundTripAndTheEclipticPointsFromVersion21) {
  TEquatorialOptions written;
  written.fGrid.SetBooleanImmediate(true);
  written.fEquinoxHourAngle.SetBooleanImmediate(true);
  written.fLineColour = {7, 8, 9};
  written.fLineWidth = 3.0;
  TFastHandleStream stream(1000);
  written.WriteSelf(&stream, 21);
  stream.SetMarker(4, streamFrom_Start);  // past the class identifier
  TEquatorialOptions read;
  read.ReadOptionsFromStream(&stream, 21);
  // A field written but not read, or read but not written, would leave the marker short of the end
  // or beyond the data that belongs to the set.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "every byte read";
  EXPECT_TRUE(read.fGrid.GetBoolean());
  EXPECT_TRUE(read.fEquinoxHourAngle.GetBoolean());
  EXPECT_TRUE(Same(read.fLineColour, {7, 8, 9}));
  EXPECT_DOUBLE_EQ(read.fLineWidth, 3.0);

  // The two versions lie on either side of the change: 20 does not carry the equinoxes and
  // solstices, 21 does.
  for (long version : {20L, 21L}) {
    TEclipticOptions ecliptic;
    ecliptic.fEquinoxes = true;
    ecliptic.fSolstices = true;
    TFastHandleStream s(1000);
    ecliptic.WriteSelf(&s, version);
    s.SetMarker(4, streamFrom_Start);
    TEclipticOptions back;
    // Set beforehand so that the version 20 read has to clear it: an older stream gives false for
    // the points instead of leaving the field as it was.
    back.fEquinoxes = true;
    back.ReadOptionsFromStream(&s, version);
    // Holds for both versions, so writer and reader have to agree on leaving the points out as
    // well as on including them.
    EXPECT_EQ(s.GetMarker(), s.GetLength());
    EXPECT_EQ(back.fEquinoxes, version > 20) << version;
    EXPECT_EQ(back.fSolstices, version > 20) << version;
  }
}

TEST(GuideOptions, WhatIsDrawnAndNamed) {
  TGalacticOptions options;
  options.fPoles.SetBooleanImmediate(true);
  EXPECT_FALSE(options.GetShouldDrawLayer()) << "the poles alone do not count";
  EXPECT_TRUE(options.WillDrawPoles());
  options.fGrid.SetBooleanImmediate(true);
  options.fGrid.SetBooleanImmediate(false);
  // A level above zero with the switch off stands for a fade-out under way. GetShouldDrawLayer has
  // to go by the level too, or a part would vanish the moment it is switched off.
  options.fGrid.SetFadeLevel(0.3);
  EXPECT_TRUE(options.GetShouldDrawLayer()) << "still fading out";

  LStr255 extras;
  // The grid still has its fade level of 0.3 but its switch is off, and it is not named: the text
  // follows the switches, while drawing follows the fade as well.
  options.GetOptionExtrasString(extras);
  EXPECT_EQ(Text(extras), "Poles");
  options.fGrid.SetBooleanImmediate(true);
  options.GetOptionExtrasString(extras);
  EXPECT_EQ(Text(extras), "Grid, Poles");
  options.fGrid.SetBooleanImmediate(false);
  options.fPoles.SetBooleanImmediate(false);
  // With the parts off the string has to be emptied, as it still holds the text of the previous
  // call.
  options.GetOptionExtrasString(extras);
  EXPECT_EQ(extras.Length(), 0);

  TEquatorialOptions equatorial;
  // WillDrawPoles covers more than the fPoles switch: the equatorial and ecliptic sets also answer
  // yes for extra parts of their own, with fPoles left alone here.
  equatorial.fPrecessionCircle.SetBooleanImmediate(true);
  EXPECT_TRUE(equatorial.WillDrawPoles()) << "the precession circles are drawn with the poles";
  TEclipticOptions ecliptic;
  ecliptic.fSolstices = true;
  EXPECT_TRUE(ecliptic.WillDrawPoles());
}

class GuideOptionsInASituation : public OptionsInASituationTest {
 protected:
  // The handlers go into the registry made by the base class. The tests construct their situations
  // themselves, after this has run, and so find a layer for each guide.
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    fRegistry->AddLayerHandler(new TLocalLH);
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fRegistry->AddLayerHandler(new TGalacticLH);
    fRegistry->AddLayerHandler(new TExtragalacticLH);
    fRegistry->AddLayerHandler(new TEclipticLH);
  }
  // The id has to name a layer whose set is a T, as the lookup and the cast are not checked. The
  // reference is valid as long as the situation is.
  template <class T>
  static T& OptionsOf(TSituation& situation, SInt32 id) {
    return *dynamic_cast<T*>(situation.FindLayer(id)->GetOptions());
  }
};

TEST_F(GuideOptionsInASituation, TheGridCommandIsAnUndoableFadingChange) {
  TSituation situation;
  auto& equatorial = OptionsOf<TEquatorialOptions>(situation, 5000);
  Boolean enabled = false, usesMark = false;
  // 99 is neither of the marks expected, so the 0 below has to be written by the query. The two
  // flags start as false for the same reason.
  UInt16 mark = 99;
  equatorial.FindCommandStatus(&situation, 5032, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 0);

  EXPECT_TRUE(situation.ObeyCommand(5032, nullptr));
  // The switch changes with the command itself; a fade moves only the level, so no time has to
  // pass before this check or the one after the undo.
  EXPECT_TRUE(equatorial.fGrid.GetBoolean());
  equatorial.FindCommandStatus(&situation, 5032, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, kCheckMark);
  EXPECT_FALSE(OptionsOf<TGalacticOptions>(situation, 5500).fGrid.GetBoolean()) << "only the addressed set";

  ASSERT_TRUE(situation.ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(equatorial.fGrid.GetBoolean());
}

TEST_F(GuideOptionsInASituation, CopiesFadeTheSwitchesThatDiffer) {
  TSituation situation;
  TEquatorialOptions source;
  source.fGrid.SetBooleanImmediate(true);
  source.fCircumpolarBoundary.SetBooleanImmediate(true);
  source.fGridResolution = 6;
  TEquatorialOptions target;
  target.fPoles.SetFadeLevel(0.5);  // agrees in value: left alone, level included
  // The situation is passed in so that the copy can fade: the levels start at 0 here and reach 1
  // once its agents have run.
  target.CopySettings(&situation, source);
  EXPECT_TRUE(target.fGrid.GetBoolean());
  EXPECT_EQ(target.fGrid.GetFadeLevel(), 0.0) << "the grid fades in";
  EXPECT_EQ(target.fCircumpolarBoundary.GetFadeLevel(), 0.0);
  EXPECT_EQ(target.fPoles.GetFadeLevel(), 0.5);
  // Plain fields such as the resolution have no fade and hold the new value right after the copy.
  EXPECT_EQ(target.fGridResolution, 6);
  EXPECT_EQ(target.fGuidePaneID, 20131) << "the class's identity stays";
  Advance(10.0);
  // Two steps are needed: the clock is moved far enough for the fade to finish, and then the
  // agents get their turn to bring the levels up to date.
  situation.LetAgentsDoTasks();
  EXPECT_EQ(target.fGrid.GetFadeLevel(), 1.0);
  EXPECT_EQ(target.fCircumpolarBoundary.GetFadeLevel(), 1.0);
}

TEST_F(GuideOptionsInASituation, TheOffCommandsReachEveryGuide) {
  TSituation situation;
  // One grid command for each of the five guides. Unlike the choice in the settings dialog, these
  // commands let the five grids be on together, which the loop below makes sure of first.
  for (SInt32 command : {5022, 5032, 5042, 5052, 5082}) ASSERT_TRUE(situation.ObeyCommand(command, nullptr));
  for (SInt32 id : {3000, 5000, 5500, 5600, 7000})
    ASSERT_TRUE(OptionsOf<TGuideOptionsBase>(situation, id).fGrid.GetBoolean()) << id;
  // Each set turns its grid off and passes the command on.
  EXPECT_FALSE(OptionsOf<TGuideOptionsBase>(situation, 3000).ObeyCommand(&situation, kGuidesGridOffCommand));
  // The local grid went off with the direct call above. The other four have to go off through this
  // one command, which works because a set that has obeyed it returns false and so lets it travel
  // on.
  situation.ObeyCommand(kGuidesGridOffCommand, nullptr);
  for (SInt32 id : {3000, 5000, 5500, 5600, 7000})
    EXPECT_FALSE(OptionsOf<TGuideOptionsBase>(situation, id).fGrid.GetBoolean()) << id;
}

TEST_F(GuideOptionsInASituation, TheLocalGuideCommandsNeedAPlaceOnABody) {
  TSituation situation;
  // This location stands for an observer who is not on a body, where the local guide has no
  // horizon to show.
  situation.SetLocation(new TStationaryLocation(), false, false);
  auto& local = OptionsOf<TLocalOptions>(situation, 3000);
  for (SInt32 command : {5020, 5022, 5025, 5013}) {
    // Starts as true, so each command has to be disabled by the query and not merely left
    // untouched.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    local.FindCommandStatus(&situation, command, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled) << command;
  }
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  // Without a situation there is no location to object to, so the command counts as available.
  local.FindCommandStatus(nullptr, 5022, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
}

TEST_F(GuideOptionsInASituation, HandlersMakeTheirLayersInDrawingOrder) {
  TSituation situation;
  struct Case {
    SInt32 id, order;
  };
  // Only the first element names its type. The list's type is deduced from it, and the other
  // braces are converted to Case.
  for (const Case c : {Case{3000, 3000}, {5000, 5000}, {5500, 5500}, {5600, 5500}, {7000, 7000}}) {
    TLayer* layer = situation.FindLayer(c.id);
    // Fatal, because the next line uses the pointer.
    ASSERT_NE(layer, nullptr) << c.id;
    EXPECT_EQ(layer->GetDrawingOrder(), c.order);
  }
  // The galactic guide draws before the supergalactic one, both at 5500.
  TLayer* galactic = situation.FindLayer(5500);
  // Both layers were found by the loop above, so neither pointer is null in the comparisons below.
  TLayer* extragalactic = situation.FindLayer(5600);
  bool galacticFirst = false;
  for (TLayer* layer : situation.GetLayers()) {
    if (layer == galactic) galacticFirst = true;
    // The walk ends at the supergalactic layer, so the flag can only be set if the galactic layer
    // came earlier in the list. Equal drawing orders alone would not settle this.
    if (layer == extragalactic) break;
  }
  EXPECT_TRUE(galacticFirst);
}

}  // namespace
