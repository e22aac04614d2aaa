// The 3D layer's option set and its galaxy filter: factory values, the value-list keys and
// the older stream form written and read back equal, the fading switches, copies between
// sets, and which galaxies the filter draws and highlights.

#include "layers/universe3d/options/T3dOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TOptionsRegistrar.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"
#include "tests/support/Text.h"

namespace {

// Option sets start at factory values, are moved off them by SetEverySetting, then pass through a
// value list, a stream or CopySettings into a second set, and ExpectSameSettings compares the two.
// The colour argument of that comparison separates the value list, which keeps the highlight
// colour, from the stream and CopySettings, which leave it alone. The name format lies outside
// both helpers, so tests that depend on it handle it themselves. The last test works on a bare
// T3dObjectArrayFilter, without options around it.
constexpr SInt32 kLayer = 2500;

std::unique_ptr<T3dOptions> Fresh() {
  auto o = std::make_unique<T3dOptions>(kLayer);
  o->UseFactoryDefaults();
  return o;
}

// Every own setting away from its factory value.
void SetEverySetting(T3dOptions& o) {
  // These numbers are exact binary fractions, so the comparisons can use plain equality without a
  // tolerance. A new setting is covered by the round trips only if it is added both here and in
  // ExpectSameSettings.
  o.fGalaxyBrightness = 2.25;
  o.fShowImages.SetBooleanImmediate(true);
  o.fBoxAroundDataset.SetBooleanImmediate(true);
  o.fMaxLabels = 40;
  o.fSizeScale = 3.5;
  o.fMagnitudeOffset = 0.75;
  o.fRenderBrightness = 0.5;
  o.fParticleFactor = 1.75;
  o.fOutlineChunks = true;
  o.fDrawSetNames = false;
  o.fDrawSetBoxes = true;
  o.fScaleLabelsWithDistance = false;
  o.fColourSaturation = 0.25;
  T3dObjectArrayFilter& f = o.fFilter;
  f.fDistanceLimit = 1.25e9;
  f.fMagnitudeRangeOn = true;
  f.fMagnitudeRangeLow = -23.5;
  f.fMagnitudeRangeHigh = -18.25;
  // A new filter has highlighting on, so false is the value that shows whether the setting
  // travelled.
  f.fHighlightOn = false;
  f.fHighlightMode = 4;
  f.SetHighlightColour(RGBColor{100, 200, 300});
  // Two filament entries show that a list keeps more than one number, and the type -5 below that a
  // negative one survives.
  f.fFilamentList.AddToOnList(3, false);
  f.fFilamentList.AddToOnList(17, false);
  f.fTypeList.AddToOnList(-5, false);
  f.fGroupList.AddToOnList(99, false);
}

// Pass false for colour where the highlight colour is expected to stay behind; everything else is
// still compared.
void ExpectSameSettings(const T3dOptions& a, const T3dOptions& b, bool colour) {
  EXPECT_EQ(a.fGalaxyBrightness, b.fGalaxyBrightness);
  EXPECT_EQ(a.fShowImages.GetBoolean(), b.fShowImages.GetBoolean());
  EXPECT_EQ(a.fBoxAroundDataset.GetBoolean(), b.fBoxAroundDataset.GetBoolean());
  EXPECT_EQ(a.fMaxLabels, b.fMaxLabels);
  EXPECT_EQ(a.fSizeScale, b.fSizeScale);
  EXPECT_EQ(a.fMagnitudeOffset, b.fMagnitudeOffset);
  EXPECT_EQ(a.fRenderBrightness, b.fRenderBrightness);
  EXPECT_EQ(a.fParticleFactor, b.fParticleFactor);
  EXPECT_EQ(a.fOutlineChunks, b.fOutlineChunks);
  EXPECT_EQ(a.fDrawSetNames, b.fDrawSetNames);
  EXPECT_EQ(a.fDrawSetBoxes, b.fDrawSetBoxes);
  EXPECT_EQ(a.fScaleLabelsWithDistance, b.fScaleLabelsWithDistance);
  EXPECT_EQ(a.fColourSaturation, b.fColourSaturation);
  const T3dObjectArrayFilter& f = a.fFilter;
  const T3dObjectArrayFilter& g = b.fFilter;
  EXPECT_EQ(f.fDistanceLimit, g.fDistanceLimit);
  EXPECT_EQ(f.fMagnitudeRangeOn, g.fMagnitudeRangeOn);
  EXPECT_EQ(f.fMagnitudeRangeLow, g.fMagnitudeRangeLow);
  EXPECT_EQ(f.fMagnitudeRangeHigh, g.fMagnitudeRangeHigh);
  EXPECT_EQ(f.fHighlightOn, g.fHighlightOn);
  EXPECT_EQ(f.fHighlightMode, g.fHighlightMode);
  EXPECT_EQ(f.fFilamentList.GetOnList(), g.fFilamentList.GetOnList());
  EXPECT_EQ(f.fFilamentList.GetMode(), g.fFilamentList.GetMode());
  EXPECT_EQ(f.fTypeList.GetOnList(), g.fTypeList.GetOnList());
  EXPECT_EQ(f.fGroupList.GetOnList(), g.fGroupList.GetOnList());
  if (colour) {
    // The filter holds the colour twice, as integers and as floating drawing components, so one
    // component of the drawing form is compared as well.
    EXPECT_EQ(f.fHighlightColour.red, g.fHighlightColour.red);
    EXPECT_EQ(f.fHighlightColour.blue, g.fHighlightColour.blue);
    EXPECT_EQ(f.fHighlightDrawingColour.green, g.fHighlightDrawingColour.green);
  }
}

TEST(T3dOptions, FactoryValues) {
  auto o = Fresh();
  // Moved away first, so that the second UseFactoryDefaults has something to reset; Fresh alone
  // would leave open whether the call or the constructor set it.
  o->fNameFormat = T3dOptions::kDesignation;
  o->UseFactoryDefaults();
  EXPECT_EQ(o->GetClassID(), k3dOptionsClassID);
  EXPECT_EQ(o->GetCategory(), 4000);
  EXPECT_EQ(o->GetOptionsID(), kLayer);
  // The name ends in the options ID, here 2500, which tells the option sets of different layers
  // apart.
  EXPECT_EQ(Text(o->GetOptionsName()), "Galaxies3D2500");
  EXPECT_FALSE(o->fShowImages.GetBoolean());
  EXPECT_FALSE(o->fBoxAroundDataset.GetBoolean());
  EXPECT_EQ(o->fBoxAroundDataset.GetFadeLevel(), 0.0);
  EXPECT_EQ(o->fMaxLabels, 12);
  EXPECT_EQ(o->fSizeScale, 1.0);
  EXPECT_EQ(o->fMagnitudeOffset, -1.5);
  EXPECT_EQ(o->fNameFormat, T3dOptions::kCommonName);
  EXPECT_EQ(o->fGalaxyBrightness, 5.0);
  EXPECT_EQ(o->fColourSaturation, 1.0);
  EXPECT_TRUE(o->fDrawSetNames);
  EXPECT_TRUE(o->fScaleLabelsWithDistance);
  EXPECT_FALSE(o->GetLabelsAppearOnToUser());
  EXPECT_EQ(o->GetLabelFont()->GetFontSize(), 14);
  EXPECT_EQ(o->GetLabelFont()->GetFontStyle(), 2);
  // Components have sixteen bits: 0xDEDE is the byte 0xDE in both halves, 222 * 257 = 57054.
  EXPECT_EQ(o->GetLabelColour().red, 0xDEDE);
  EXPECT_EQ(o->GetLabelColour().green, 0x8D8D);
  EXPECT_EQ(o->fFilter.fDistanceLimit, 2.5e8);
  EXPECT_EQ(o->fFilter.fHighlightColour.blue, 0);
  EXPECT_EQ(o->fFilter.fHighlightDrawingColour.red, 1.0f);
  EXPECT_EQ(o->GetSettingsDialogID(), 1128);
}

TEST(T3dOptions, TheValueListKeepsEverySetting) {
  auto o = Fresh();
  SetEverySetting(*o);
  TValueList list(static_cast<unsigned char>(1), 2L);
  o->WriteToValueList(&list);
  LStr255 key;
  double limit = 0;
  // Looks the number up by its key, because a round trip alone would also pass if writer and
  // reader shared a wrong key.
  ASSERT_TRUE(list.GetDouble(o->CreateLabel(k3dKeyStrings, k3dDistanceLimitKey, key), limit));
  EXPECT_EQ(limit, 1.25e9);

  // The target starts at factory values, so a setting that is not read shows up as a difference.
  auto read = Fresh();
  read->ReadFromValueList(&list);
  ExpectSameSettings(*o, *read, true);
  EXPECT_EQ(read->fBoxAroundDataset.GetFadeLevel(), 1.0);  // switched at once, without fading
}

TEST(T3dOptions, AValueListWithoutTheKeysLeavesTheSettings) {
  auto o = Fresh();
  SetEverySetting(*o);
  // Built by the same steps as the first set and not with CopySettings, which leaves some settings
  // out.
  auto copy = Fresh();
  SetEverySetting(*copy);
  TValueList empty(static_cast<unsigned char>(1), 1L);
  // Each lookup fails here, and a failed lookup must keep the present value; a fall back to the
  // factory value would show, since the set was moved off those.
  o->ReadFromValueList(&empty);
  ExpectSameSettings(*o, *copy, true);
}

TEST(T3dOptions, TheStreamKeepsEverySettingButTheHighlightColour) {
  auto o = Fresh();
  SetEverySetting(*o);
  TFastHandleStream stream(4000);
  o->WriteSelf(&stream, 33);
  // Writing leaves the marker behind the data, so it goes back to the start before anything is
  // read.
  stream.SetMarker(0, streamFrom_Start);
  // The class ID comes first in the stream. Reading it here moves the marker past it, to where
  // CreateObject takes over.
  EXPECT_EQ(stream.ReadUInt32(), k3dOptionsClassID);
  // The registrar finds a class by its ID, so the class has to be registered before CreateObject
  // is called.
  T3dOptions::RegisterClass();
  std::unique_ptr<TOptions> made(TOptionsRegistrar::CreateObject(k3dOptionsClassID, &stream));
  auto* read = dynamic_cast<T3dOptions*>(made.get());
  ASSERT_NE(read, nullptr);
  // Takes the same number, 33, as WriteSelf did, so that both sides agree on the form.
  read->ReadOptionsFromStream(&stream, 33);
  // The reader must use up exactly what was written; a field missing on one side would leave the
  // marker short or push later fields out of step.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_EQ(read->GetOptionsID(), kLayer);
  ExpectSameSettings(*o, *read, false);
  EXPECT_EQ(read->fFilter.fHighlightColour.red, 65535);  // not part of the stream form
  EXPECT_EQ(read->fNameFormat, T3dOptions::kCommonName);
}

TEST(T3dOptions, CopiesKeepTheHighlightColourAndFadeTheSwitches) {
  auto from = Fresh();
  SetEverySetting(*from);
  // Set on the source only, so that kCommonName in the target below proves CopySettings does not
  // carry the name format over.
  from->fNameFormat = T3dOptions::kCatalogueNumber;
  auto to = Fresh();
  to->CopySettings(nullptr, *from);
  ExpectSameSettings(*from, *to, false);
  EXPECT_EQ(to->fFilter.fHighlightColour.red, 65535);
  EXPECT_EQ(to->fNameFormat, T3dOptions::kCommonName);
  EXPECT_TRUE(to->fBoxAroundDataset.GetBoolean());
}

TEST(T3dObjectArrayFilter, WhatIsDrawnAndHighlighted) {
  T3dObjectArrayFilter filter;
  // A fresh filter highlights nothing although highlighting is on.
  EXPECT_TRUE(filter.fHighlightOn);
  EXPECT_FALSE(filter.IsHighlighted(0, 0, 0));
  // With the range switched off the limits do not count: -25.0 is drawn although it lies below the
  // low limit.
  EXPECT_TRUE(filter.IsMagnitudeDrawn(-25.0));
  filter.fMagnitudeRangeOn = true;
  // The filter's initial range runs from -20 to -15 with both ends included, so -20.0 and -15.0
  // pass while -21.0 and -14.9 fail.
  EXPECT_FALSE(filter.IsMagnitudeDrawn(-21.0));
  EXPECT_TRUE(filter.IsMagnitudeDrawn(-20.0));
  EXPECT_TRUE(filter.IsMagnitudeDrawn(-15.0));
  EXPECT_FALSE(filter.IsMagnitudeDrawn(-14.9));

  filter.fFilamentList.AddToOnList(4, true);
  filter.fGroupList.AddToOnList(6, true);
  filter.fTypeList.AddToOnList(-2, true);
  struct Case {
    SInt32 mode;
    bool filament4, group6, type2;
  };
  // The mode picks the one list that is consulted: 1 to 3 the filaments, 4 the groups, 5 the
  // types. Modes outside 1 to 5, here 0 and 6, highlight nothing.
  const Case cases[] = {{1, true, false, false}, {2, true, false, false}, {3, true, false, false},
                        {4, false, true, false}, {5, false, false, true},  {0, false, false, false},
                        {6, false, false, false}};
  for (const Case& c : cases) {
    filter.fHighlightMode = c.mode;
    // Each call passes one listed number and two that are on no list, so a true result can come
    // only from the list under test.
    EXPECT_EQ(filter.IsHighlighted(4, -1, 99), c.filament4) << c.mode;
    EXPECT_EQ(filter.IsHighlighted(-1, 6, 99), c.group6) << c.mode;
    EXPECT_EQ(filter.IsHighlighted(-1, -1, -2), c.type2) << c.mode;
  }
  filter.fHighlightMode = 1;
  filter.fHighlightOn = false;
  // All three numbers are listed and mode 1 would accept filament 4, so only the switch can make
  // this false.
  EXPECT_FALSE(filter.IsHighlighted(4, 6, -2));
}

}  // namespace
