// The Hipparcos/Tycho star selection: its stream and value-list forms (and what they refuse),
// equality, kinds, names and information rows, over records made here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"
#include "selection/TInfoAtom.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/system/TProduct.h"
#include "foundation/geometry/QDRect.h"
#include "selection/TContextualMenuItem.h"
#include "tests/layers/stars/StarRecord.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  return TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                    std::sin(decDegrees * kRadiansPerDegree));
}


// Sirius as the star file holds it: place, V -1.44, B-V 0.009, parallax 379.21 mas,
// proper motion (-546.01, -1223.08) mas a year, a name record (constellation 14 is Canis
// Major in string lists 10055 and 10056) with HIP 32349 in its trailer.
StarRecord Sirius() {
  StarRecord r;
  r.star().SetXYZ(Direction(101.287155, -16.716116));
  r.star().SetPackedWord(THubbleStar::CodeFromMagnitude(-144) | (345u << 14));
  r.star().SetBVWord(9);
  r.star().SetFlagsAndParallax(static_cast<UInt16>(std::lround(379.21 / 0.05)) | THTStar::kParallaxKnownBit |
                               THTStar::kAuxRecordBit);
  r.star().SetProperMotion(static_cast<SInt16>(std::lround(-546.01 / 0.4)),
                           static_cast<SInt16>(std::lround(-1223.08 / 0.4)));
  return r;
}

LStr255 AuxText(const char* proper, const char* bayer, const char* flamsteed, int constellation, long hip) {
  LStr255 text(proper);
  text.Append('\t');
  text.Append(LStr255(bayer));
  text.Append('\t');
  text.Append(LStr255(flamsteed));
  text.Append('\t');
  if (constellation != 0) text.Append(static_cast<unsigned char>(99 + constellation));
  text.Append('\t');
  unsigned char trailer[8] = {};
  PutBigEndianU32(trailer, static_cast<UInt32>(hip) << 14);
  trailer[7] = 1;
  text.Append(trailer, 8);
  return text;
}

std::unique_ptr<THTSelection> SiriusSelection() {
  return std::make_unique<THTSelection>(Sirius().star(), AuxText("Sirius", "a", "9", 14, 32349));
}

// The stream record of a selection, class id and layer id first.
std::string StreamBytes(const TSelection& selection) {
  LHandleStream stream;
  selection.WriteSelf(&stream);
  std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), stream.GetLength());
  return bytes;
}

std::unique_ptr<TSelection> FromBytes(const std::string& bytes) {
  LHandleStream stream;
  stream.WriteBlock(bytes.data(), static_cast<SInt32>(bytes.size()));
  stream.SetMarker(0, streamFrom_Start);
  return std::unique_ptr<TSelection>(TSelection::CreateSelectionFromStream(&stream));
}

class HTSelection : public ::testing::Test {
 protected:
  void SetUp() override { THTSelection::RegisterClass(); }
};

TEST_F(HTSelection, AStreamRecordReadsBackAsTheSameStarAndText) {
  const auto written = SiriusSelection();
  const std::string bytes = StreamBytes(*written);
  // class id, layer id, 28 record bytes, the text as a Pascal string
  ASSERT_EQ(bytes.size(), 8u + 28u + 1u + written->GetAuxText().Length());
  EXPECT_EQ(bytes.substr(0, 4), "HipS");
  const auto read = FromBytes(bytes);
  auto* star = dynamic_cast<THTSelection*>(read.get());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(std::memcmp(&star->GetRecord(), &written->GetRecord(), THTStar::kLength), 0);
  EXPECT_EQ(Text(star->GetAuxText()), Text(written->GetAuxText()));
  EXPECT_EQ(star->GetLayerID(), 9000);
  EXPECT_TRUE(star->AreEqual(written.get()));
  EXPECT_EQ(StreamBytes(*star), bytes);
}

TEST_F(HTSelection, AShortStreamThrowsAndMakesNothingAtEveryLength) {
  const std::string bytes = StreamBytes(*SiriusSelection());
  for (std::size_t length = 8; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(FromBytes(bytes.substr(0, length)), LException);
  }
}

TEST_F(HTSelection, ARecordWhosePositionIsNoDirectionMakesNoSelection) {
  StarRecord zero = Sirius();
  zero.star().SetXYZ(TCartesian(0.0, 0.0, 0.0));
  const std::string bytes = StreamBytes(THTSelection(zero.star(), LStr255()));
  EXPECT_EQ(FromBytes(bytes), nullptr);
}

TEST_F(HTSelection, TheValueListFormReadsBackAndAMissingFieldMakesNothing) {
  const auto written = SiriusSelection();
  TValueList list(1, 2);
  written->WriteToValueList(&list, 3);
  const std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 3));
  auto* star = dynamic_cast<THTSelection*>(read.get());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(std::memcmp(&star->GetRecord(), &written->GetRecord(), THTStar::kLength), 0);
  EXPECT_EQ(Text(star->GetAuxText()), Text(written->GetAuxText()));

  // Each field of the record in turn missing: no selection, and nothing thrown.
  for (SInt16 field : {4, 5, 18, 22, 23, 24, 25}) {
    SCOPED_TRACE(field);
    TValueList partial(1, 2);
    written->WriteToValueList(&partial, 3);
    LStr255 key;
    ASSERT_TRUE(partial.DeleteEntry(TSelection::CreateLabel(kSelectionKeyStrings, field, key, 3)));
    EXPECT_EQ(std::unique_ptr<TSelection>(TSelection::CreateSelection(&partial, 3)), nullptr);
  }
  // A position that is no direction.
  TValueList bad(1, 2);
  written->WriteToValueList(&bad, 3);
  LStr255 key;
  bad.Set(TSelection::CreateLabel(kSelectionKeyStrings, 4, key, 3), LStr255("0,0,0"), 0);
  EXPECT_EQ(std::unique_ptr<TSelection>(TSelection::CreateSelection(&bad, 3)), nullptr);
}

TEST_F(HTSelection, StarsAreEqualOnlyWhenTheyAreTheSameStar) {
  const auto sirius = SiriusSelection();
  // Another star of the same magnitude and Tycho running number elsewhere in the sky: a
  // catalogue without Tycho numbers has many such pairs.
  StarRecord other = Sirius();
  other.star().SetXYZ(Direction(30.0, 40.0));
  const THTSelection elsewhere(other.star(), LStr255());
  EXPECT_FALSE(sirius->AreEqual(&elsewhere));
  const std::unique_ptr<TSelection> copy(sirius->Clone());
  EXPECT_TRUE(sirius->AreEqual(copy.get()));
  EXPECT_FALSE(sirius->AreEqual(nullptr));
}

TEST_F(HTSelection, KindsFollowTheMultipleAndVariableBits) {
  struct Case {
    UInt32 packedBits;
    bool parallaxKnown;
    ObjectType expected;
  };
  const Case cases[] = {
      {0, true, 'Sxxx'},
      {2u << 11, false, 'SxxV'},
      {3u << 11, true, 'SxxV'},
      {3u << 11, false, 'Sxxx'},  // class 3 counts as variable only with a known parallax
      {1u << 11, true, 'Sxxx'},
      {THTStar::kMultipleBit, true, 'SM2x'},
      {THTStar::kMultipleBit | (2u << 11), true, 'SMxV'},
  };
  for (const Case& c : cases) {
    StarRecord r = Sirius();
    r.star().SetPackedWord(r.star().GetPackedWord() | c.packedBits);
    r.star().SetFlagsAndParallax(c.parallaxKnown ? THTStar::kParallaxKnownBit | 100 : 100);
    EXPECT_EQ(THTSelection(r.star(), LStr255()).GetObjectTypeID(), c.expected) << c.packedBits;
  }
}

TEST_F(HTSelection, NamesAndDistances) {
  const auto sirius = SiriusSelection();
  LStr255 name;
  sirius->GetName(name, nullptr);
  EXPECT_EQ(Text(name), "Sirius");
  sirius->GetCatalogName(name);
  EXPECT_EQ(Text(name), "HIP 32349");
  sirius->GetFormattedName(name, 5, nullptr);
  EXPECT_EQ(Text(name), "Alpha Canis Majoris");
  sirius->GetFormattedName(name, 6, nullptr);
  EXPECT_EQ(Text(name), "9 Canis Majoris");
  double magnitude = 0.0;
  ASSERT_TRUE(sirius->GetMagnitude(nullptr, magnitude));
  EXPECT_NEAR(magnitude, -1.44, 0.02);

  // Raw parallax 20 (1 mas): 1000 parsecs, 3261.633 light-years.
  StarRecord far = Sirius();
  far.star().SetFlagsAndParallax(20 | THTStar::kParallaxKnownBit);
  TCartesian position;
  ASSERT_TRUE(THTSelection(far.star(), LStr255()).Get3DLocation(position, nullptr));
  EXPECT_NEAR(position.GetLength() / (3261.633 * THTSelection::kAUPerLightYear), 1.0, 1e-9);
  // No parallax: 20000 parsecs along the direction, and no distance.
  StarRecord none = Sirius();
  none.star().SetFlagsAndParallax(0);
  const THTSelection unknown(none.star(), LStr255());
  EXPECT_FALSE(unknown.Get3DLocation(position, nullptr));
  EXPECT_NEAR(position.GetLength(), THTSelection::kNoParallaxDistanceAU, 1.0);
  EXPECT_EQ(unknown.GetDistance(nullptr), kNoDistance);
}

// The rows by id, their titles and values.
struct Rows {
  std::vector<UInt32> ids;
  std::vector<std::string> values;
  std::string Value(UInt32 id) const {
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) return values[i];
    return "<none>";
  }
};

Rows RowsOf(THTSelection& selection) {
  auto* atoms = new TArray<TInfoAtom*>;
  selection.MakeInfoAtoms(nullptr, atoms);
  Rows rows;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(atoms->GetCount()); ++i) {
    TInfoAtom* atom = nullptr;
    atoms->FetchItemAt(i, atom);
    LStr255 value;
    if (atom->GetHasDynamicDescriptor())
      selection.GetAtomDescriptor(atom->GetType(), nullptr, value, atom, true);
    else
      atom->GetDescriptorString(value, nullptr, true);
    rows.ids.push_back(atom->GetType());
    rows.values.push_back(Text(value));
    delete atom;
  }
  delete atoms;
  return rows;
}

TEST_F(HTSelection, WithoutBVThePhotometricRowsAreNotDefinedButTheTemperatureIsThatOfBV0) {
  StarRecord r = Sirius();
  r.star().SetBVWord(THTStar::kUnknownBV);
  THTSelection star(r.star(), AuxText("", "", "", 0, 0));
  const Rows rows = RowsOf(star);
  const std::string notDefined = Text(LStr255(10007, 28));
  for (UInt32 id : {2740u, 2720u, 2750u, 2710u, 2505u}) EXPECT_EQ(rows.Value(id), notDefined) << id;
  StarRecord zero = Sirius();
  zero.star().SetBVWord(0);
  THTSelection atZero(zero.star(), AuxText("", "", "", 0, 0));
  EXPECT_EQ(rows.Value(2730), RowsOf(atZero).Value(2730));
  EXPECT_NE(rows.Value(2730).find(" K"), std::string::npos);
  // No Bayer letter, no Flamsteed number: no rows for them; HIP 0 shows as none.
  EXPECT_EQ(rows.Value(150), "<none>");
  EXPECT_EQ(rows.Value(155), "<none>");
  EXPECT_EQ(rows.Value(160), Text(LStr255(10007, 21)));
}


// ---- the star's contextual menu and text description

class StarMenuEdition : public TProduct {
 public:
  char GetProductChar() const override { return fChar; }
  char fChar = 'a';
};

// The commands and orders of the items the selection makes, in the order made.
std::vector<std::pair<SInt32, SInt32>> MenuOf(TSelection& selection) {
  TArray<TContextualMenuItem*> items;
  selection.BuildContextualPopup(nullptr, QDPoint(0, 0), items, 0);
  std::vector<std::pair<SInt32, SInt32>> out;
  TContextualMenuItem* item = nullptr;
  for (ArrayIndexT i = 1; items.FetchItemAt(i, item); ++i) {
    out.push_back({item->fCommand, item->fOrder});
    EXPECT_EQ(item->fEnabled, 1);
    delete item;
  }
  return out;
}

bool Has(const std::vector<std::pair<SInt32, SInt32>>& menu, std::pair<SInt32, SInt32> item) {
  return std::find(menu.begin(), menu.end(), item) != menu.end();
}

TEST(HTSelectionMenu, AStarWithADistanceCanBeGoneToAndAnyCanBeCharted) {
  auto* edition = new StarMenuEdition;
  TProduct::SetProduct(edition);
  std::unique_ptr<THTSelection> sirius = SiriusSelection();
  auto menu = MenuOf(*sirius);
  EXPECT_TRUE(Has(menu, {1003, 3000})) << "the items of every object come first";
  EXPECT_TRUE(Has(menu, {1010, 3200}));
  EXPECT_TRUE(Has(menu, {1066, 6000}));

  StarRecord far = Sirius();
  far.star().SetFlagsAndParallax(THTStar::kAuxRecordBit);  // no parallax known
  THTSelection unknown(far.star(), AuxText("Sirius", "a", "9", 14, 32349));
  menu = MenuOf(unknown);
  EXPECT_FALSE(Has(menu, {1010, 3200}));
  EXPECT_TRUE(Has(menu, {1066, 6000}));

  edition->fChar = 'k';
  menu = MenuOf(*sirius);
  EXPECT_FALSE(Has(menu, {1010, 3200})) << "no star is gone to in that edition";
  EXPECT_TRUE(Has(menu, {1066, 6000}));
  // Without a sky window the chart command does nothing; other commands reach the base.
  EXPECT_TRUE(sirius->DoContextualPopup(nullptr, 1066));
  EXPECT_TRUE(sirius->DoContextualPopup(nullptr, 1010));
  EXPECT_FALSE(sirius->DoContextualPopup(nullptr, 1099));
  TProduct::SetProduct(nullptr);
}

class StarDescriptions : public ::testing::Test {
 protected:
  void SetUp() override {
    TFolderModel::Set(fFolders);
    fFolders->SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String()));
  }
  void TearDown() override { TFolderModel::Set(nullptr); }
  // A description file in Mac Roman, named by string list 10065's item.
  void Write(SInt16 item, const std::string& text) {
    fData.Write(Text(LStr255(5001, 14)) + "/" + Text(LStr255(10065, item)) + Text(LStr255(5001, 2)), text);
  }
  static std::u16string Units(TSelection& s) {
    UInt16* text = nullptr;
    UInt32 length = 0;
    s.GetTextDescriptionUnicode(nullptr, text, length, false);
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text), length) : std::u16string();
  }
  testsupport::ScratchFolder fData{"star-descriptions"};
  TFolderModel* fFolders = new TFolderModel;  // owned by the folder model
};

TEST_F(StarDescriptions, TheNameIsFollowedByTheTextsOfTheStarsKinds) {
  // The kinds' texts are read once for the data folder: every kind is written before the first.
  Write(8, " is a giant.");
  Write(9, " is a white dwarf.");
  Write(10, " is on the main sequence.");
  Write(11, " varies.");
  Write(12, " is multiple.");
  Write(13, " is a multiple variable.");
  // Sirius: M = -1.44 + 5 log10(379.21) - 10 = 1.45 with B-V 0.009, on the main sequence.
  std::unique_ptr<THTSelection> sirius = SiriusSelection();
  EXPECT_TRUE(sirius->HasTextDescription(nullptr));
  EXPECT_EQ(Units(*sirius), u"Sirius is on the main sequence.");
  EXPECT_EQ(Units(*sirius), u"Sirius is on the main sequence.") << "built once";

  // Multiple and variable: one text for both.
  StarRecord both = Sirius();
  both.star().SetPackedWord(THubbleStar::CodeFromMagnitude(-144) | (345u << 14) | (1u << 11) | THTStar::kMultipleBit);
  THTSelection multipleVariable(both.star(), AuxText("Sirius", "a", "9", 14, 32349));
  EXPECT_EQ(Units(multipleVariable), u"Sirius is on the main sequence.Sirius is a multiple variable.");

  // Without B-V, variability or multiplicity there is nothing to say.
  StarRecord plain = Sirius();
  plain.star().SetBVWord(THTStar::kUnknownBV);
  THTSelection nothing(plain.star(), AuxText("Sirius", "a", "9", 14, 32349));
  EXPECT_FALSE(nothing.HasTextDescription(nullptr));
  EXPECT_EQ(Units(nothing), u"");
}

TEST_F(StarDescriptions, TheKindsTextsAreThoseOfTheDataFolderInForce) {
  // Asked first where no kind has a file, then in a folder that has them: the texts missing
  // from the first folder did not stand for the second one's.
  std::unique_ptr<THTSelection> before = SiriusSelection();
  EXPECT_EQ(Units(*before).find(u"main sequence"), std::u16string::npos);

  testsupport::ScratchFolder other{"star-descriptions-other"};
  other.Write(Text(LStr255(5001, 14)) + "/" + Text(LStr255(10065, 10)) + Text(LStr255(5001, 2)),
              " is on the main sequence.");
  fFolders->SetLocationFolder(TFolderModel::kDataLocation, LFile(other.String()));
  std::unique_ptr<THTSelection> after = SiriusSelection();
  EXPECT_EQ(Units(*after), u"Sirius is on the main sequence.");
}

}  // namespace
