// The user's equipment lists as value lists and files: every kind's values round-trip, item
// numbers stop at the first gap, links are found by name with ASCII letters of either case,
// awkward names survive, and a file that does not read is refused, not read in part.

#include "equipment/TEquipmentLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace {

using namespace EquipmentLists;

// The equipment lists are static members shared by the whole test process. They are cleared before
// each test, against whatever ran earlier, and again after it, so that no item made here reaches
// another test.
class EquipmentLists : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    testsupport::DefaultEquipment::Clear();
    TBarlow::sBarlows.clear();
    TFocalReducer::sFocalReducers.clear();
    TFilters::sFilters.clear();
  }
  // Borrows the item as a T: the unique_ptr keeps ownership, and the result is null for an item of
  // another class or an empty pointer. When the argument is a temporary, the result is good only
  // until the end of that statement.
  template <class T>
  static T* As(const std::unique_ptr<TEquipment>& item) {
    return dynamic_cast<T*>(item.get());
  }
};

// All nine kinds share one value list. Each kind writes under its own label, such as Telescope1 or
// Eyepiece1, so every one of them starts at number 1 and is read back without touching the others.
TEST_F(EquipmentLists, EveryKindRoundTripsItsValues) {
  TValueList list(true, 2);
  TTelescope telescope(LStr255("C14"), 355.6, 11.0, false);
  telescope.SetTelescopeType(LStr255("Schmidt-Cassegrain"));
  telescope.SetChecked(true);
  telescope.SetNotes("on the pier\rsince 2019");
  telescope.SetIndicatorColour(RGBColor{1, 2, 65535});
  TBarlow barlow(LStr255("Powermate"), 2.5);
  // No factor is given, so the 0.63 read back below is the constructor's default carried through
  // the list.
  TFocalReducer reducer(LStr255("f/6.3"));
  TFinderscope finder(LStr255("QuikFinder"), TFinderscope::kRigelQuikFinder);
  TBinoculars binoculars(LStr255("15x70"), 4.4 * M_PI / 180.0, 15.0, 70.0);
  TEyepiece eyepiece(LStr255("Nagler 13"), 13.0, 82.0 * M_PI / 180.0);
  eyepiece.SetBarrelSize(LStr255("2 in"));
  TCCD ccd(LStr255("ST-8"), 13.8, 9.2);
  ccd.SetRotationAngle(0.5);
  // The two flags get opposite values, so a reader that mixed them up would fail both checks. Only
  // the guide-chip flag is set, not the guide chip's measures, which is why its pixel width reads
  // back as 0.
  ccd.SetHasChipGuide(1);
  ccd.SetIsColour(0);
  TDSLR dslr(LStr255("EOS 450D"), 22.2, 14.8);
  TFilters filter(LStr255("UHC"));
  const TEquipment* items[] = {&telescope, &barlow, &reducer, &finder, &binoculars, &eyepiece, &ccd, &dslr, &filter};
  // Each call writes one item and starts again at number 1. That works only because no two items
  // here are of the same kind.
  for (const TEquipment* item : items) WriteEquipmentToValueList(list, {item});

  // Reads the single item of a kind with no lists to link to. A wrong count is reported with its
  // kind number, and a kind that gave nothing returns null instead of indexing an empty vector.
  auto one = [&](long kind) {
    auto read = ReadEquipmentFromValueList(list, kind, {});
    EXPECT_EQ(read.size(), 1u) << kind;
    return read.empty() ? std::unique_ptr<TEquipment>() : std::move(read[0]);
  };
  auto t = one(1);
  ASSERT_NE(As<TTelescope>(t), nullptr);
  EXPECT_EQ(Text(t->GetName()), "C14");
  EXPECT_TRUE(t->IsChecked());
  EXPECT_EQ(t->GetNotes(), "on the pier\rsince 2019");
  RGBColor colour;
  t->GetIndicatorColour(colour);
  EXPECT_EQ(colour.blue, 65535);
  EXPECT_EQ(As<TTelescope>(t)->GetAperture(), 355.6);
  EXPECT_EQ(As<TTelescope>(t)->GetFocalRatio(), 11.0);
  EXPECT_FALSE(As<TTelescope>(t)->AlignsFramesWithEquator());
  EXPECT_EQ(Text(As<TTelescope>(t)->GetTelescopeType()), "Schmidt-Cassegrain");
  EXPECT_EQ(As<TBarlow>(one(3))->GetFactor(), 2.5);
  EXPECT_EQ(As<TFocalReducer>(one(4))->GetFactor(), 0.63);
  auto f = one(5);
  EXPECT_EQ(As<TFinderscope>(f)->GetKind(), 2);
  // The 2 degrees come from the kind given to the constructor; the test itself never sets a field
  // for this finder.
  EXPECT_NEAR(As<TFinderscope>(f)->GetFieldOfView(), 2.0 * M_PI / 180.0, 1e-6);
  auto b = one(8);
  EXPECT_NEAR(As<TBinoculars>(b)->GetFieldOfView(), 4.4 * M_PI / 180.0, 1e-6);
  EXPECT_EQ(As<TBinoculars>(b)->GetPower(), 15.0);
  EXPECT_EQ(As<TBinoculars>(b)->GetAperture(), 70.0);
  auto e = one(2);
  EXPECT_EQ(As<TEyepiece>(e)->GetFocalLength(), 13.0);
  // The apparent field is stored in degrees with four decimals. Rounding is off by at most 0.00005
  // degree, about 8.7e-7 radian, which the tolerance of 1e-6 just covers.
  EXPECT_NEAR(As<TEyepiece>(e)->GetApparentField(), 82.0 * M_PI / 180.0, 1e-6);
  EXPECT_EQ(Text(As<TEyepiece>(e)->GetBarrelSize()), "2 in");
  auto c = one(6);
  EXPECT_EQ(As<TCCD>(c)->GetChipWidth(), 13.8);
  EXPECT_NEAR(As<TCCD>(c)->GetRotationAngle(), 0.5, 1e-5);
  EXPECT_TRUE(As<TCCD>(c)->HasGuideChip());
  EXPECT_FALSE(As<TCCD>(c)->IsColour());
  EXPECT_EQ(As<TCCD>(c)->GetGuideChipPixelWidth(), 0.0);
  auto d = one(7);
  ASSERT_NE(As<TDSLR>(d), nullptr);
  EXPECT_EQ(As<TDSLR>(d)->GetChipHeight(), 14.8);
  EXPECT_NE(As<TFilters>(one(9)), nullptr);
}

// A value that is no number (typed so into an editor) is written and read back with its
// item: the item keeps its place, name and other values, and the items after it still read.
TEST_F(EquipmentLists, AValueThatIsNoNumberWritesAndReadsBackWithItsItem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TTelescope telescope(LStr255("Scope"), nan, 8.0, false);
  TEyepiece eyepiece(LStr255("Eyepiece"), nan, 0.5);
  TBarlow barlow(LStr255("Barlow"), nan);
  TFocalReducer reducer(LStr255("Reducer"), nan);
  TFinderscope finder(LStr255("Finder"), TFinderscope::kOtherFinder, nan);
  TCCD ccd(LStr255("CCD"), nan, 9.2);
  TDSLR dslr(LStr255("DSLR"), 22.2, nan);
  TBinoculars binoculars(LStr255("Pair"), nan, 10.0, 50.0);
  // One row for each kind that has numbers. The getters take the base class and cast by reference,
  // so an item read back as the wrong class throws and fails the test instead of giving a stray
  // value.
  struct Case {
    long kind;
    const TEquipment* item;
    std::function<double(const TEquipment&)> spoilt;  // the value that was no number
    // Left empty for the kinds with no second number to compare; keptValue is then unused.
    std::function<double(const TEquipment&)> kept;    // a value that was one
    double keptValue;
  };
  // The CCD has its width spoilt and the DSLR its height, so between them both chip sides are
  // tried.
  const Case kCases[] = {
      {1, &telescope, [](const TEquipment& e) { return dynamic_cast<const TTelescope&>(e).GetAperture(); },
       [](const TEquipment& e) { return dynamic_cast<const TTelescope&>(e).GetFocalRatio(); }, 8.0},
      {2, &eyepiece, [](const TEquipment& e) { return dynamic_cast<const TEyepiece&>(e).GetFocalLength(); },
       [](const TEquipment& e) { return dynamic_cast<const TEyepiece&>(e).GetApparentField(); }, 0.5},
      {3, &barlow, [](const TEquipment& e) { return dynamic_cast<const TBarlow&>(e).GetFactor(); }, nullptr, 0},
      {4, &reducer, [](const TEquipment& e) { return dynamic_cast<const TFocalReducer&>(e).GetFactor(); }, nullptr, 0},
      {5, &finder, [](const TEquipment& e) { return dynamic_cast<const TFinderscope&>(e).GetFieldOfView(); }, nullptr,
       0},
      {6, &ccd, [](const TEquipment& e) { return dynamic_cast<const TCCD&>(e).GetChipWidth(); },
       [](const TEquipment& e) { return dynamic_cast<const TCCD&>(e).GetChipHeight(); }, 9.2},
      {7, &dslr, [](const TEquipment& e) { return dynamic_cast<const TDSLR&>(e).GetChipHeight(); },
       [](const TEquipment& e) { return dynamic_cast<const TDSLR&>(e).GetChipWidth(); }, 22.2},
      {8, &binoculars, [](const TEquipment& e) { return dynamic_cast<const TBinoculars&>(e).GetFieldOfView(); },
       [](const TEquipment& e) { return dynamic_cast<const TBinoculars&>(e).GetPower(); }, 10.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Text(c.item->GetName()));
    TValueList list(true, 2);
    TTelescope after(LStr255("After"), 100.0, 5.0, false);
    // The second item is a telescope, so it can follow only in the telescope row. The other rows
    // pass null in its place, which the writer must accept without writing an item.
    WriteEquipmentToValueList(list, {c.item, c.kind == 1 ? static_cast<const TEquipment*>(&after) : nullptr});
    auto read = ReadEquipmentFromValueList(list, c.kind, {});
    ASSERT_EQ(read.size(), c.kind == 1 ? 2u : 1u);
    EXPECT_EQ(Text(read[0]->GetName()), Text(c.item->GetName()));
    const double spoilt = c.spoilt(*read[0]);
    // NaN equals nothing, so only isnan can tell it came back; a 0 or the class's default in its
    // place would be a failure.
    EXPECT_TRUE(std::isnan(spoilt)) << "read back as " << spoilt;
    // An empty std::function tests as false, and calling it would throw.
    if (c.kept) {
      EXPECT_NEAR(c.kept(*read[0]), c.keptValue, 1e-6);
    }
    if (c.kind == 1) {
      EXPECT_EQ(As<TTelescope>(read[1])->GetAperture(), 100.0) << "the item after it";
    }
  }
}

TEST_F(EquipmentLists, DefaultApparentFieldIsStoredWithFourDecimalsAndReadsBackExactly) {
  TValueList list(true, 2);
  TEyepiece eyepiece(LStr255("25 mm"));
  WriteEquipmentToValueList(list, {&eyepiece});
  LStr255 value;
  // A key is the kind's label, the item's number and the name of the value, run together.
  ASSERT_TRUE(list.Get(LStr255("Eyepiece1ApparentField"), value));
  EXPECT_EQ(Text(value), "50.0000");
  auto read = ReadEquipmentFromValueList(list, 2, {});
  ASSERT_EQ(read.size(), 1u);
  // Compared without a tolerance: 50 degrees survives the four decimals unrounded, so the radians
  // must come back as the very same double, 0.8726646259971648.
  EXPECT_EQ(As<TEyepiece>(read[0])->GetApparentField(), 0.8726646259971648);
}

TEST_F(EquipmentLists, NumbersRunFromOneAndStopAtTheFirstGap) {
  TValueList list(true, 2);
  TTelescope a(LStr255("A")), b(LStr255("B")), c(LStr255("C"));
  // The result is the next free number, not the count: three items from 1 give 4, and below, one
  // item from 5 gives 6.
  EXPECT_EQ(WriteEquipmentToValueList(list, {&a, &b, &c}), 4);
  EXPECT_EQ(ReadEquipmentFromValueList(list, 1, {}).size(), 3u);
  // Every key of item 2 gone: only item 1 reads.
  for (long i = list.GetNumberOfEntries() - 1; i >= 0; --i) {
    LStr255 name;
    list.GetPairs()[std::size_t(i)]->GetLabel(name);
    if (Text(name).rfind("Telescope2", 0) == 0) list.DeleteEntry(name);
  }
  // Item 3 is still in the list, but reading stops at the missing 2 and never gets to it.
  auto read = ReadEquipmentFromValueList(list, 1, {});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(Text(read[0]->GetName()), "A");
  // A list written from number 5 reads as empty.
  TValueList later(true, 2);
  EXPECT_EQ(WriteEquipmentToValueList(later, {&a}, 5), 6);
  EXPECT_TRUE(ReadEquipmentFromValueList(later, 1, {}).empty());
  // An empty list writes nothing and reads nothing.
  TValueList empty(true, 2);
  WriteEquipmentToValueList(empty, {});
  EXPECT_EQ(empty.GetNumberOfEntries(), 0);
  EXPECT_TRUE(ReadEquipmentFromValueList(empty, 1, {}).empty());
}

TEST_F(EquipmentLists, AnItemWithOnlyItsNameIsTheDefaultItem) {
  TValueList list(true, 2);
  // A single key is enough to make the item exist. What the list does not give keeps the value a
  // new DSLR has, such as the chip width of 4.9.
  list.Set(LStr255("DSLR1Name"), LStr255("Only a name"), false);
  auto read = ReadEquipmentFromValueList(list, 7, {});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(Text(read[0]->GetName()), "Only a name");
  EXPECT_EQ(As<TDSLR>(read[0])->GetChipWidth(), 4.9);
  EXPECT_EQ(As<TDSLR>(read[0])->GetGuideChipOffset(), 0.0);
  // Kind 10 reads plain items under the common label.
  list.Set(LStr255("Equipment1Name"), LStr255("Red torch"), false);
  auto other = ReadEquipmentFromValueList(list, 10, {});
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0]->GetEquipmentType(), 10);
}

// Links are stored as the names of other items and turned back into pointers by searching the
// lists passed to the reader. A name that matches nothing leaves the link null, and the item is
// still read.
TEST_F(EquipmentLists, LinksAreFoundByNameWithASCIILettersOfEitherCase) {
  std::vector<std::unique_ptr<TBarlow>> barlows;
  barlows.push_back(std::make_unique<TBarlow>(LStr255("Ultima 2X"), 2.0));
  barlows.push_back(std::make_unique<TBarlow>(LStr255("ultima 2x"), 3.0));
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the b
  // and e of "berlow" would become part of the escape.
  barlows.push_back(std::make_unique<TBarlow>(LStr255("\x8a" "berlow"), 1.5));  // Mac Roman a-umlaut
  std::vector<std::unique_ptr<TTelescope>> telescopes;
  telescopes.push_back(std::make_unique<TTelescope>(LStr255("C8")));
  TValueList list(true, 2);
  // Eyepiece 1 has no name key at all. Its two link keys are enough for it to count as an item, so
  // the numbering does not stop before eyepiece 2.
  list.Set(LStr255("Eyepiece1BarlowLens"), LStr255("ULTIMA 2x"), false);
  list.Set(LStr255("Eyepiece1Telescope"), LStr255("c8"), false);
  list.Set(LStr255("Eyepiece2BarlowLens"), LStr255("\x80" "berlow"), false);  // A-umlaut: no match
  list.Set(LStr255("Eyepiece2Name"), LStr255("second"), false);
  // The eyepieces get plain pointers to the items in these lists, so the lists must outlive
  // whatever uses the links.
  auto read = ReadEquipmentFromValueList(list, 2, {&telescopes, &barlows, nullptr});
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(As<TEyepiece>(read[0])->GetBarlow(), barlows[0].get());  // the first that matches
  EXPECT_EQ(As<TEyepiece>(read[0])->GetTelescope(), telescopes[0].get());
  EXPECT_EQ(As<TEyepiece>(read[1])->GetBarlow(), nullptr);
  // Without a telescope list no telescope is linked.
  auto noTelescopes = ReadEquipmentFromValueList(list, 2, {nullptr, &barlows, nullptr});
  EXPECT_EQ(As<TEyepiece>(noTelescopes[0])->GetTelescope(), nullptr);
}

TEST_F(EquipmentLists, FilesRoundTripAwkwardNamesAndReplaceTheOldFileWhole) {
  testsupport::ScratchFolder folder("equipment-lists");
  LFile file(folder.PathTo("Telescopes.txt"));
  // Names that could upset a file made of lines or markup: both line breaks, a whole entry, a
  // closing tag, text that already looks escaped and an empty name. "a&amp;b" must come back as it
  // stands, not as "a&b", and the empty name must still count as an item.
  const char* names[] = {"Line\rbreak", "Line\nfeed", "<Entry name=\"x\" value=\"y\">", "</CorvantisValueList>", "a&amp;b", ""};
  for (const char* name : names) TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255(name)));
  TBarlow::sBarlows.push_back(std::make_unique<TBarlow>(LStr255("2x")));
  TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(LStr255("e")));
  // The file holds this link by name, so when the eyepieces are read back further down, the Barlow
  // list must still hold "2x"; that is why only the eyepieces are cleared before it.
  TEyepiece::sEyepieces[0]->SetBarlow(TBarlow::sBarlows[0].get());
  ASSERT_TRUE(WriteEquipmentFile(1, file));
  LFile eyepieces(folder.PathTo("Eyepieces.txt"));
  ASSERT_TRUE(WriteEquipmentFile(2, eyepieces));
  // A second write over a longer file leaves nothing of it.
  TTelescope::sTelescopes.resize(1);
  ASSERT_TRUE(WriteEquipmentFile(1, file));
  // Emptied first, so that what is found after the read can only have come from the file.
  TTelescope::sTelescopes.clear();
  std::string reason;
  ASSERT_TRUE(ReadEquipmentFile(1, file, reason)) << reason;
  ASSERT_EQ(TTelescope::sTelescopes.size(), 1u);
  EXPECT_EQ(Text(TTelescope::sTelescopes[0]->GetName()), names[0]);

  TTelescope::sTelescopes.clear();
  for (const char* name : names) TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255(name)));
  // The six names are written over the file that now holds one, so the same file is tried growing
  // as well as shrinking.
  ASSERT_TRUE(WriteEquipmentFile(1, file));
  TTelescope::sTelescopes.clear();
  ASSERT_TRUE(ReadEquipmentFile(1, file, reason)) << reason;
  ASSERT_EQ(TTelescope::sTelescopes.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(Text(TTelescope::sTelescopes[i]->GetName()), names[i]);

  TEyepiece::sEyepieces.clear();
  ASSERT_TRUE(ReadEquipmentFile(2, eyepieces, reason)) << reason;
  ASSERT_EQ(TEyepiece::sEyepieces.size(), 1u);
  EXPECT_EQ(TEyepiece::sEyepieces[0]->GetBarlow(), TBarlow::sBarlows[0].get());
}

TEST_F(EquipmentLists, AFileThatDoesNotReadIsRefusedAndTheListKept) {
  testsupport::ScratchFolder folder("equipment-lists");
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("kept")));
  ASSERT_TRUE(WriteEquipmentFile(1, *std::make_unique<LFile>(folder.PathTo("whole.txt"))));
  const std::string whole = folder.Read("whole.txt");
  // A real file cut in half, a short text of another sort and 100000 bytes with no line break. The
  // first starts as a proper file does, so it is refused only if the reader notices that the end
  // is missing.
  const std::string damaged[] = {whole.substr(0, whole.size() / 2), "not a value list at all\n", std::string(100000, 'x')};
  for (const std::string& bytes : damaged) {
    LFile file(folder.Write("damaged.txt", bytes));
    // New for each file, so a reason that is not empty must come from this read and not from the
    // one before.
    std::string reason;
    EXPECT_FALSE(ReadEquipmentFile(1, file, reason));
    EXPECT_FALSE(reason.empty());
    // The telescope put in at the start must still be the only one, so the reader may not empty or
    // change the shared list before the whole file has proved good.
    ASSERT_EQ(TTelescope::sTelescopes.size(), 1u);
    EXPECT_EQ(Text(TTelescope::sTelescopes[0]->GetName()), "kept");
  }
}

}  // namespace
