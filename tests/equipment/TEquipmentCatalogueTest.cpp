// The built-in equipment catalogues: the columns of each kind, empty fields inside a line
// and after its last comma, malformed numbers, and lines too long or a file of one huge
// line, which end the reading with the file and line named.

#include "equipment/TEquipmentCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LDataStream.h"

namespace {

using EquipmentCatalogue::ReadLine;

std::string Text(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

template <class T>
std::unique_ptr<T> Read(long kind, const char* line) {
  auto item = ReadLine(kind, LStr255(line));
  return std::unique_ptr<T>(dynamic_cast<T*>(item.release()));
}

TEST(EquipmentCatalogue, TelescopeColumnsAndEmptyFields) {
  const std::string fallback = Text(LStr255(kTelescopeTypeStrings, 14));
  const struct {
    const char* line;
    std::string name;
    double aperture, ratio;
    std::string type;
  } cases[] = {
      {"Skywatcher ED80, 80, 7.5, Refractor", "Skywatcher ED80", 80, 7.5, "Refractor"},
      {"Skywatcher ED80,80,7.5,Sideways", "Skywatcher ED80", 80, 7.5, fallback},
      {"A,,10", "A", 0, 10, ""},                  // an empty field inside the line counts
      {"B,200,", "B", 200, 10, ""},               // an empty field after the last comma does not
      {",150", "", 150, 10, ""},                  // a line beginning with a comma: no name
      {"", Text(LStr255(kEquipmentTexts, 1)), 200, 10, ""},  // a blank line: the default item
      {"C, 1.5e2mm, f/5", "C", 150, 10, ""},      // a number at the start counts, the rest not
  };
  for (const auto& c : cases) {
    auto telescope = Read<TTelescope>(1, c.line);
    ASSERT_NE(telescope, nullptr) << c.line;
    EXPECT_EQ(Text(telescope->GetName()), c.name) << c.line;
    EXPECT_EQ(telescope->GetAperture(), c.aperture) << c.line;
    if (std::string(c.line).find("f/5") != std::string::npos)
      EXPECT_TRUE(std::isnan(telescope->GetFocalRatio())) << "a field that is no number";
    else
      EXPECT_EQ(telescope->GetFocalRatio(), c.ratio) << c.line;
    EXPECT_EQ(Text(telescope->GetTelescopeType()), c.type) << c.line;
  }
}

TEST(EquipmentCatalogue, ColumnsOfTheOtherKinds) {
  auto eyepiece = Read<TEyepiece>(2, "Plossl 10,10,52");
  EXPECT_EQ(eyepiece->GetFocalLength(), 10.0);
  EXPECT_EQ(eyepiece->GetApparentField(), 0.9075712110370514);
  EXPECT_EQ(Text(eyepiece->GetBarrelSize()), Text(LStr255(kEquipmentTexts, 15)));
  EXPECT_EQ(Read<TBarlow>(3, "Powermate,2.5")->GetFactor(), 2.5);
  EXPECT_EQ(Read<TFocalReducer>(4, "f/6.3,0.63,ignored")->GetFactor(), 0.63);

  auto quik = Read<TFinderscope>(5, "QuikFinder,Rigel QuikFinder");
  EXPECT_EQ(quik->GetKind(), 2);
  EXPECT_EQ(quik->GetFieldOfView(), 0.06981317007977318) << "the field follows the kind only at creation";
  EXPECT_EQ(Read<TFinderscope>(5, "Red dot,Red dot,1")->GetKind(), 3);

  auto mono = Read<TCCD>(6, "ST-7,765,510,6.9,4.6,0,0");
  EXPECT_EQ(mono->GetPixelWidth(), 765.0);
  EXPECT_EQ(mono->GetChipHeight(), 4.6);
  EXPECT_FALSE(mono->IsColour());
  EXPECT_FALSE(mono->HasGuideChip());
  auto guided = Read<TCCD>(6, "ST-7,765,510,6.9,4.6,1,5.5,657,495,4.9,3.7");
  EXPECT_TRUE(guided->IsColour());
  EXPECT_TRUE(guided->HasGuideChip());
  EXPECT_EQ(guided->GetGuideChipOffset(), 5.5);
  EXPECT_EQ(guided->GetGuideChipPixelHeight(), 495.0);
  EXPECT_EQ(guided->GetGuideChipHeight(), 3.7);
  EXPECT_FALSE(Read<TCCD>(6, "x,1,1,1,1,1.0")->IsColour()) << "only the text 1 is colour";
  auto dslr = Read<TDSLR>(7, "EOS 450D,4272,2848,22.2,14.8,1,9,9,9");
  EXPECT_EQ(dslr->GetChipWidth(), 22.2);
  EXPECT_EQ(dslr->GetGuideChipOffset(), 0.0) << "a DSLR has no guide-chip columns";

  auto binoculars = Read<TBinoculars>(8, "10x50,10,50,342");
  EXPECT_EQ(binoculars->GetPower(), 10.0);
  EXPECT_EQ(binoculars->GetAperture(), 50.0);
  EXPECT_NEAR(binoculars->GetFieldOfView(), 0.11424837933153527, 1e-15);

  EXPECT_EQ(ReadLine(9, LStr255("UHC,1,2")), nullptr);
  EXPECT_EQ(ReadLine(0, LStr255("x")), nullptr);
}

std::vector<std::unique_ptr<TEquipment>> ReadText(long kind, std::string bytes, bool& whole, std::string& problem) {
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  std::vector<std::unique_ptr<TEquipment>> items;
  whole = EquipmentCatalogue::ReadStream(kind, stream, items, "Telescopes.txt", problem);
  return items;
}

TEST(EquipmentCatalogue, LinesOfEveryEndingAndTooLongLines) {
  bool whole = false;
  std::string problem;
  auto items = ReadText(1, "A,1\rB,2\nC,3\r\nD,4\n\rE,5", whole, problem);
  EXPECT_TRUE(whole);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(Text(items[4]->GetName()), "E");

  // A line of 300 bytes ends the reading at its line; the items before it stay.
  items = ReadText(1, "A,1\nB,2\n" + std::string(300, 'x') + "\nD,4\n", whole, problem);
  EXPECT_FALSE(whole);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_NE(problem.find("Telescopes.txt, line 3"), std::string::npos) << problem;

  // A file of one huge line: nothing read, the first line named.
  items = ReadText(2, std::string(1 << 20, ','), whole, problem);
  EXPECT_FALSE(whole);
  EXPECT_TRUE(items.empty());
  EXPECT_NE(problem.find("line 1"), std::string::npos);

  // The longest line that fits, its last field cut by nothing: read once, whole.
  const std::string name(250, 'n');
  items = ReadText(1, name + ",80\nB,2", whole, problem);
  EXPECT_TRUE(whole);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Text(items[0]->GetName()), name);
  EXPECT_EQ(static_cast<TTelescope*>(items[0].get())->GetAperture(), 80.0);
  items = ReadText(1, std::string(255, 'y'), whole, problem);
  EXPECT_TRUE(whole) << "an over-long last line is read as its first 255 bytes only when it fits";
  EXPECT_EQ(items.size(), 1u);
}

}  // namespace
