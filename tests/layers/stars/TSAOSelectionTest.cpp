// The SAO star selection of older documents: spectral codes, names from the name record,
// both stored forms and what they refuse, equality and the distance row.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TSAOSelection.h"
#include "layers/stars/TSAOStar.h"
#include "platform/LException.h"
#include "selection/TInfoAtom.h"
#include "tests/support/Text.h"

namespace {


TSAOStar Star(SInt32 sao, SInt16 magnitude = 150, UInt8 spectral = 65) {
  TSAOStar star;
  star.SetXYZ(TCartesian(0.6, 0.8, 0.0));
  star.SetMagnitude(magnitude);
  star.SetSpectralCode(spectral);
  star.SetSAONumber(sao);
  return star;
}

LStr255 Aux(const char* proper, const char* bayer, const char* flamsteed, int constellation) {
  LStr255 text(proper);
  text.Append('\t');
  text.Append(LStr255(bayer));
  text.Append('\t');
  text.Append(LStr255(flamsteed));
  text.Append('\t');
  if (constellation != 0) text.Append(static_cast<unsigned char>(99 + constellation));
  return text;
}

TEST(SAOStar, SpectralCodesGiveTheirShortCodeAndLongName) {
  struct Case {
    int code;
    const char* shortCode;
    SInt16 longItem;  // 0: the long name is left as it was
  };
  const Case cases[] = {{5, "WR", 1},   {65, "K5", 7},  {10, "O0", 2},  {99, "C9", 10}, {100, "WN", 0},
                        {105, "WC", 0}, {115, "P5", 0}, {125, "N5", 0}, {133, "R3", 0}, {141, "Mb", 0},
                        {146, "M6", 0}, {155, "Pe", 0}, {169, "Be", 0}, {172, "MD", 0}, {200, "  ", 0}};
  for (const Case& c : cases) {
    LStr255 shortCode, longName("unchanged");
    Star(1, 100, static_cast<UInt8>(c.code)).GetSpectralClass(shortCode, longName);
    EXPECT_EQ(Text(shortCode), c.shortCode) << c.code;
    EXPECT_EQ(Text(longName), c.longItem == 0 ? "unchanged" : Text(LStr255(10043, c.longItem))) << c.code;
  }
}

TEST(SAOStar, NamesComeFromTheNameRecordThenTheCatalogue) {
  LStr255 name;
  // A Bayer letter and constellation 1: the letter spelled out and the constellation's name.
  TSAOSelection bayer(Star(1234), Aux("", "a", "", 1));
  bayer.GetName(name, nullptr);
  EXPECT_EQ(Text(name), Text(LStr255(10057, 1)) + " " + Text(LStr255(10056, 1)));
  TSAOSelection none(Star(TSAOStar::kNoSAONumber), LStr255());
  none.GetName(name, nullptr);
  EXPECT_EQ(Text(name), Text(LStr255(10001, 5)));
  TSAOSelection numbered(Star(12345), LStr255());
  numbered.GetName(name, nullptr);
  EXPECT_EQ(Text(name), Text(LStr255(10001, 6)) + "12345");
}

class SAOSelectionForms : public ::testing::Test {
 protected:
  void SetUp() override {
    TSAOSelection::RegisterClass();
    fSavedVersion = UOptions::sVersionBeingRead;
  }
  void TearDown() override { UOptions::sVersionBeingRead = fSavedVersion; }
  long fSavedVersion = 0;
};

std::unique_ptr<TSelection> RoundTrip(const TSelection& written, long readVersion) {
  LHandleStream stream;
  written.WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  UOptions::sVersionBeingRead = readVersion;
  return std::unique_ptr<TSelection>(TSelection::CreateSelectionFromStream(&stream));
}

TEST_F(SAOSelectionForms, BothFormsReadBackAndOldStreamsAreRefused) {
  const TSAOSelection written(Star(5678), Aux("Name", "b", "12", 3));
  const auto read = RoundTrip(written, TSelection::kCurrentStreamVersion);
  auto* star = dynamic_cast<TSAOSelection*>(read.get());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->GetRecord().fBytes, written.GetRecord().fBytes);
  EXPECT_EQ(Text(star->GetAuxText()), Text(written.GetAuxText()));
  EXPECT_THROW(RoundTrip(written, 5), LException);

  TValueList list(1, 2);
  written.WriteToValueList(&list, 2);
  const std::unique_ptr<TSelection> fromList(TSelection::CreateSelection(&list, 2));
  auto* listed = dynamic_cast<TSAOSelection*>(fromList.get());
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->GetRecord().fBytes, written.GetRecord().fBytes);
  EXPECT_EQ(Text(listed->GetAuxText()), Text(written.GetAuxText()));
  LStr255 key;
  ASSERT_TRUE(list.DeleteEntry(TSelection::CreateLabel(kSelectionKeyStrings, 19, key, 2)));
  EXPECT_EQ(std::unique_ptr<TSelection>(TSelection::CreateSelection(&list, 2)), nullptr);
}

TEST(SAOSelection, SameNumberDifferentMagnitudeIsAnotherStarAndTheDistanceRowIsNotNegative) {
  const TSAOSelection a(Star(42, 150), LStr255());
  const TSAOSelection b(Star(42, 151), LStr255());
  const TSAOSelection c(Star(42, 150), LStr255());
  EXPECT_FALSE(a.AreEqual(&b));
  EXPECT_TRUE(a.AreEqual(&c));
  TSAOSelection star(Star(42), LStr255());
  LStr255 text;
  star.GetAtomDescriptor(1300, nullptr, text, nullptr, true);
  EXPECT_EQ(Text(text), Text(LStr255(10007, 28)));
}

}  // namespace
