// The heads-up display's preference sets on every edition: the factory defaults (rows by
// type, the edition's adjustments, the render machines' set only on the dome editions) and
// their round trip through the preference list, with the rules of reading (forced switches,
// rows kept by a list that lacks them, colours taken as stored, the style never written).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "plugins/THUDPlugin.h"
#include "render/TFontFace.h"
#include "selection/TChooserAtom.h"

namespace {

// Indexes start at 1, and the loop ends when FetchItemAt returns false past the last row. A set
// without rows gives an empty list instead of a crash. The types come back in the set's own order,
// so a caller can check that the rows are sorted.
std::vector<UInt32> RowTypes(const TTrackingPrefs& set) {
  std::vector<UInt32> types;
  TChooserAtom* row = nullptr;
  for (ArrayIndexT i = 1; set.chooserAtoms != nullptr && set.chooserAtoms->FetchItemAt(i, row); ++i)
    types.push_back(row->GetType());
  return types;
}

// A missing row is itself a test failure, so expecting false cannot pass merely because the row is
// absent. Unlike RowTypes, this needs a set whose chooserAtoms is not null.
bool RowOn(const TTrackingPrefs& set, UInt32 type) {
  TChooserAtom* row = nullptr;
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, row); ++i)
    if (row->GetType() == type) return row->IsChosen();
  ADD_FAILURE() << "no row " << type;
  return false;
}

// Does nothing when no row has the type; a later RowOn for the same type reports the absence.
void SetRow(TTrackingPrefs& set, UInt32 type, bool on) {
  TChooserAtom* row = nullptr;
  for (ArrayIndexT i = 1; set.chooserAtoms->FetchItemAt(i, row); ++i)
    if (row->GetType() == type) row->SetChosen(on);
}

// LStr255 keeps its length in byte 0 and its characters from byte 1, so the string is built from
// that count and not from a terminating zero.
std::string FontName(const TTrackingPrefs& set) {
  LStr255 name;
  set.font->GetFontName(name);
  return std::string(reinterpret_cast<const char*>(&name[1]), name[0]);
}

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class HUDPreferences : public ::testing::Test {
 protected:
  // The product is shared by the whole process, so it is cleared here to keep one test's edition
  // out of the next.
  void TearDown() override { TProduct::SetProduct(nullptr); }
  // Gives up ownership of the new profile to the product setting. Call it before making a
  // THUDPlugin, whose defaults and rows depend on the edition current at that moment.
  static void UseEdition(char letter) { TProduct::SetProduct(MakeEditionProfile(letter).release()); }
};

struct EditionCase {
  char letter;
  // dome decides whether the second set is expected, advanced whether 74 or 19 rows are.
  bool dome, advanced;
  bool showHUD, showAfterDelay;
  UInt32 lastRow;  // 9999 only in Harborview
  // The expected state of row 5020, which every edition in the table has; only its being on
  // differs.
  bool amberlineRow;
};

TEST_F(HUDPreferences, FactoryDefaultsFollowTheEdition) {
  const EditionCase cases[] = {
      {'p', false, true, true, true, 5020, false},   // Cobalt: the advanced feature set
      {'y', false, false, true, true, 5020, true},   // Amberline: its own row on
      {'i', false, true, true, true, 9999, false},   // Harborview: the extra row last
      {'a', false, true, false, true, 5020, false},  // Beaconry: the box off
      {'d', true, true, true, false, 5020, false},   // Driftmark: no hover delay
      {'s', true, true, true, true, 5020, false},    // Lumenvault
  };
  for (const EditionCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    UseEdition(c.letter);
    // Checks the table against the edition itself first, since the row counts below rest on this
    // flag. A mismatch ends the whole test, not just this case.
    ASSERT_EQ(TProduct::GetProduct(true)->HasCobaltFeatures(), c.advanced) << "the case table's edition";
    // With no list to read, the plugin holds its factory defaults.
    THUDPlugin plugin(nullptr);
    const TTrackingPrefs& set = plugin.prefs;
    EXPECT_EQ(set.showHUD, c.showHUD);
    EXPECT_EQ(set.showAfterDelay, c.showAfterDelay);
    EXPECT_TRUE(set.selectableObjectsOnly && set.showWithKeys && set.withControl);
    EXPECT_FALSE(set.withShift || set.withOption || set.withCommand || set.fixedPosition);
    EXPECT_EQ(set.delayTicks, 8.0);
    EXPECT_EQ(set.font->GetFontSize(), 12);
    EXPECT_EQ(FontName(set), "Verdana");
    RGBColor lcd;
    TProduct::GetProduct(true)->Colour_LCDUIText(lcd);
    EXPECT_TRUE(Same(set.textColour, lcd));
    // Each channel is halved with the fraction dropped: 65535 gives 32767.
    EXPECT_TRUE(Same(set.titleColour, RGBColor{UInt16(lcd.red / 2), UInt16(lcd.green / 2), UInt16(lcd.blue / 2)}));
    // Halfway from the text colour to full intensity: a red of 40000 gives 105535 / 2 = 52767. The
    // sum can exceed 16 bits, so it is narrowed only after the halving.
    EXPECT_EQ(set.secondLightColour.red, UInt16((UInt32(lcd.red) + 65535) / 2));

    const std::vector<UInt32> types = RowTypes(set);
    // Stops here on an empty list, because front() and back() below need at least one element.
    ASSERT_FALSE(types.empty());
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end())) << "rows by type";
    EXPECT_EQ(types.front(), 100u);
    EXPECT_EQ(types.back(), c.lastRow);
    // Amberline has 19 rows, Harborview 74 + 1 = 75, and the other editions 74.
    EXPECT_EQ(types.size(), (c.advanced ? 74u : 19u) + (c.lastRow == 9999 ? 1u : 0u));
    EXPECT_EQ(RowOn(set, 5020), c.amberlineRow);
    EXPECT_EQ(RowOn(set, 105), c.advanced) << "a row on with the advanced feature set";
    EXPECT_TRUE(RowOn(set, 630));

    // The render machines' set exists on the dome editions only, with every row but 9999.
    EXPECT_EQ(plugin.lumenvaultPrefs.font != nullptr, c.dome);
    if (c.dome) {
      const TTrackingPrefs& dome = plugin.lumenvaultPrefs;
      EXPECT_EQ(RowTypes(dome).size(), 74u);
      EXPECT_FALSE(dome.showAfterDelay);
      // Row 630 is on in this machine's set but off here, so the second set is not a copy of the
      // first.
      EXPECT_TRUE(RowOn(dome, 2720) && RowOn(dome, 511) && !RowOn(dome, 630));
    }
  }
}

TEST_F(HUDPreferences, EverySetComesBackFromThePreferenceList) {
  for (char letter : {'p', 'y', 'i', 'a', 'd', 's'}) {
    SCOPED_TRACE(std::string(1, letter));
    UseEdition(letter);
    const bool dome = TProduct::GetProduct(true)->GetIsADomeProduct();
    const bool driftmark = TProduct::GetProduct(true)->GetIsADriftmarkProduct();
    TValueList stored(1, 2);
    {
      // The writing plugin is gone before the reading one is made, so the values can only come
      // back through the list.
      THUDPlugin plugin(nullptr);
      for (TTrackingPrefs* set : {&plugin.prefs, &plugin.lumenvaultPrefs}) {
        if (set->font == nullptr) continue;
        set->showHUD = false;
        set->fixedPosition = true;
        set->selectableObjectsOnly = false;
        // Stored as true on purpose: the render machines' set and Driftmark must still read it as
        // false.
        set->showAfterDelay = true;
        // 23.5, like 2.25 and 62.5 below, is exact in binary, so the values read back can be
        // compared for equality.
        set->delayTicks = 23.5;
        set->showWithKeys = false;
        set->withShift = set->withOption = set->withCommand = true;
        set->withControl = false;
        set->textColour = RGBColor{1000, 2000, 3000};
        set->titleColour = RGBColor{9, 8, 7};  // not derived again on reading
        set->secondColour = RGBColor{4000, 5000, 6000};
        set->secondLightColour = RGBColor{6, 5, 4};
        set->markerScale = 2.25;
        set->markerColour = RGBColor{0, 65535, 0};
        set->textAltitude = 62.5;
        set->font->SetFontName(LStr255("No Such Font"));
        set->font->SetFontSize(17);
        set->font->SetFontStyle(1);  // bold: never written
        SetRow(*set, 100, false);
        SetRow(*set, 5020, true);
      }
      plugin.WritePrefsToValueList(&stored);
    }
    THUDPlugin read(&stored);
    for (TTrackingPrefs* set : {&read.prefs, &read.lumenvaultPrefs}) {
      if (set->font == nullptr) continue;
      const bool renderMachines = set == &read.lumenvaultPrefs;
      SCOPED_TRACE(renderMachines ? "render machines" : "this machine");
      // False was stored for every set, so true here shows that reading overrides the list on the
      // dome editions, while the others keep the stored false.
      EXPECT_EQ(set->showHUD, dome) << "on the dome editions the box is always on";
      // Of the dome editions, Lumenvault keeps the delay in its own set and loses it in the render
      // machines' set; Driftmark loses it in both.
      EXPECT_EQ(set->showAfterDelay, !renderMachines && !driftmark);
      EXPECT_TRUE(set->fixedPosition);
      EXPECT_FALSE(set->selectableObjectsOnly || set->showWithKeys || set->withControl);
      EXPECT_TRUE(set->withShift && set->withOption && set->withCommand);
      EXPECT_EQ(set->delayTicks, 23.5);
      EXPECT_TRUE(Same(set->textColour, RGBColor{1000, 2000, 3000}));
      EXPECT_TRUE(Same(set->titleColour, RGBColor{9, 8, 7}));
      EXPECT_TRUE(Same(set->secondColour, RGBColor{4000, 5000, 6000}));
      EXPECT_TRUE(Same(set->secondLightColour, RGBColor{6, 5, 4}));
      EXPECT_EQ(set->markerScale, 2.25);
      EXPECT_TRUE(Same(set->markerColour, RGBColor{0, 65535, 0}));
      EXPECT_EQ(set->textAltitude, 62.5);
      EXPECT_EQ(FontName(*set), "No Such Font") << "an unknown font keeps its name";
      EXPECT_EQ(set->font->GetFontSize(), 17);
      EXPECT_EQ(set->font->GetFontStyle(), 0) << "the style lasts only until the program quits";
      EXPECT_FALSE(RowOn(*set, 100));
      EXPECT_TRUE(RowOn(*set, 5020));
    }
  }
}

TEST_F(HUDPreferences, RowsAListLacksKeepTheirDefaults) {
  // Written by an edition without the advanced feature set, read by one with it.
  UseEdition('y');
  TValueList stored(1, 2);
  {
    THUDPlugin plain(nullptr);
    // Row 630 is on by default in both editions, so finding it off later proves that it was read
    // from the list.
    SetRow(plain.prefs, 630, false);
    plain.WritePrefsToValueList(&stored);
  }
  UseEdition('p');
  THUDPlugin advanced(&stored);
  EXPECT_FALSE(RowOn(advanced.prefs, 630)) << "a row both have is read";
  EXPECT_TRUE(RowOn(advanced.prefs, 2600)) << "a row only the advanced set has keeps its default";
  // Together with row 2600 staying on, this shows that a row missing from the list is neither
  // switched on nor off.
  EXPECT_FALSE(RowOn(advanced.prefs, 115));
  EXPECT_EQ(RowTypes(advanced.prefs).size(), 74u) << "reading adds and removes no row";
  // The other way round: the keys of rows the edition lacks are ignored.
  TValueList rich(1, 2);
  advanced.WritePrefsToValueList(&rich);
  // The edition changes only after the 74 rows are written, and before the plugin that must settle
  // for 19 is made.
  UseEdition('y');
  THUDPlugin plain(&rich);
  EXPECT_EQ(RowTypes(plain.prefs).size(), 19u);
}

TEST_F(HUDPreferences, AResetReplacesBothSetsWithTheFactoryOnes) {
  // A dome edition is needed here, as the others have no second set to reset.
  UseEdition('d');
  THUDPlugin plugin(nullptr);
  plugin.prefs.delayTicks = 1.0;
  plugin.lumenvaultPrefs.textAltitude = 10.0;
  // Changes a row as well as plain values, so the reset must restore the rows too.
  SetRow(plugin.lumenvaultPrefs, 100, false);
  plugin.DoOperation(kCVFactoryDefaultsOp, nullptr);
  EXPECT_EQ(plugin.prefs.delayTicks, 8.0);
  EXPECT_EQ(plugin.lumenvaultPrefs.textAltitude, 40.0);
  EXPECT_TRUE(RowOn(plugin.lumenvaultPrefs, 100));
}

}  // namespace
