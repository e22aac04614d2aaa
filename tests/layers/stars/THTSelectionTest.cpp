// The Hipparcos/Tycho star selection: its stream and value-list forms (and what they refuse),
// equality, kinds, names and information rows, over records made here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"
#include "selection/TInfoAtom.h"

namespace {

std::string Text(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

constexpr double kDegrees = M_PI / 180.0;

TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kDegrees);
  return TCartesian(c * std::cos(raDegrees * kDegrees), c * std::sin(raDegrees * kDegrees),
                    std::sin(decDegrees * kDegrees));
}

struct Record {
  unsigned char bytes[THTStar::kLength] = {};
  THTStar& star() { return THTStar::At(bytes); }
};

// Sirius as the star file holds it: place, V -1.44, B-V 0.009, parallax 379.21 mas,
// proper motion (-546.01, -1223.08) mas a year, a name record (constellation 14 is Canis
// Major in string lists 10055 and 10056) with HIP 32349 in its trailer.
Record Sirius() {
  Record r;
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
  Record zero = Sirius();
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
  Record other = Sirius();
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
    Record r = Sirius();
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
  Record far = Sirius();
  far.star().SetFlagsAndParallax(20 | THTStar::kParallaxKnownBit);
  TCartesian position;
  ASSERT_TRUE(THTSelection(far.star(), LStr255()).Get3DLocation(position, nullptr));
  EXPECT_NEAR(position.GetLength() / (3261.633 * THTSelection::kAUPerLightYear), 1.0, 1e-9);
  // No parallax: 20000 parsecs along the direction, and no distance.
  Record none = Sirius();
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
  for (ArrayIndexT i = 1; i <= atoms->GetCount(); ++i) {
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
  Record r = Sirius();
  r.star().SetBVWord(THTStar::kUnknownBV);
  THTSelection star(r.star(), AuxText("", "", "", 0, 0));
  const Rows rows = RowsOf(star);
  const std::string notDefined = Text(LStr255(10007, 28));
  for (UInt32 id : {2740u, 2720u, 2750u, 2710u, 2505u}) EXPECT_EQ(rows.Value(id), notDefined) << id;
  Record zero = Sirius();
  zero.star().SetBVWord(0);
  THTSelection atZero(zero.star(), AuxText("", "", "", 0, 0));
  EXPECT_EQ(rows.Value(2730), RowsOf(atZero).Value(2730));
  EXPECT_NE(rows.Value(2730).find(" K"), std::string::npos);
  // No Bayer letter, no Flamsteed number: no rows for them; HIP 0 shows as none.
  EXPECT_EQ(rows.Value(150), "<none>");
  EXPECT_EQ(rows.Value(155), "<none>");
  EXPECT_EQ(rows.Value(160), Text(LStr255(10007, 21)));
}

}  // namespace
