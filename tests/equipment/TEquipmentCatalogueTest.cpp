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
#include "tests/support/Text.h"

namespace {

using EquipmentCatalogue::ReadLine;

// ReadLine hands back a pointer to the base class, and dynamic_cast gives null when the item is of
// another class. A test that names T therefore checks the kind number as well as the columns: kind
// 1 has to make a TTelescope, kind 2 a TEyepiece.
template <class T>
std::unique_ptr<T> Read(long kind, const char* line) {
  auto item = ReadLine(kind, LStr255(line));
  return std::unique_ptr<T>(dynamic_cast<T*>(item.release()));
}

TEST(EquipmentCatalogue, TelescopeColumnsAndEmptyFields) {
  // The expected type is taken from the string list, not written out, so the table holds whatever
  // that entry says. It stands for a type the reader does not know, such as "Sideways"; a line
  // with no type column gives an empty type instead.
  const std::string fallback = Text(LStr255(kTelescopeTypeStrings, 14));
  const struct {
    const char* line;
    std::string name;
    // A column the line leaves out keeps the default, 200 for the aperture and 10 for the ratio.
    // An empty field inside the line reads as 0: "A,,10" gives aperture 0, while "B,200," still
    // gives ratio 10.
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
    // NaN compares unequal to everything, itself included, so this row needs isnan in place of
    // EXPECT_EQ, and the ratio written in its table entry is not compared.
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
  // The column is in degrees and the item holds radians: 52 x pi / 180 = 0.90757.
  EXPECT_EQ(eyepiece->GetApparentField(), 0.9075712110370514);
  // The line has no barrel size, so the default text is expected.
  EXPECT_EQ(Text(eyepiece->GetBarrelSize()), Text(LStr255(kEquipmentTexts, 15)));
  EXPECT_EQ(Read<TBarlow>(3, "Powermate,2.5")->GetFactor(), 2.5);
  EXPECT_EQ(Read<TFocalReducer>(4, "f/6.3,0.63,ignored")->GetFactor(), 0.63);

  auto quik = Read<TFinderscope>(5, "QuikFinder,Rigel QuikFinder");
  EXPECT_EQ(quik->GetKind(), 2);
  // 0.0698 radian is 4 degrees. A finder constructed with the QuikFinder kind gets 2 degrees, so
  // this shows that the type column changes the kind of a finder already made and leaves its field
  // alone.
  EXPECT_EQ(quik->GetFieldOfView(), 0.06981317007977318) << "the field follows the kind only at creation";
  EXPECT_EQ(Read<TFinderscope>(5, "Red dot,Red dot,1")->GetKind(), 3);

  // After the name come the pixel counts, the chip's two sides, the colour flag and the guide
  // chip's offset. An offset of 0 with nothing after it means no guide chip; 5.5 followed by the
  // guide chip's own four numbers means there is one.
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
  // The first six columns are those of a CCD. The three trailing nines must not reach the
  // guide-chip fields, so the offset stays 0.
  auto dslr = Read<TDSLR>(7, "EOS 450D,4272,2848,22.2,14.8,1,9,9,9");
  EXPECT_EQ(dslr->GetChipWidth(), 22.2);
  EXPECT_EQ(dslr->GetGuideChipOffset(), 0.0) << "a DSLR has no guide-chip columns";

  auto binoculars = Read<TBinoculars>(8, "10x50,10,50,342");
  EXPECT_EQ(binoculars->GetPower(), 10.0);
  EXPECT_EQ(binoculars->GetAperture(), 50.0);
  // The last column is not an angle in degrees: the expected value is the arcsine of 342 / 3000,
  // about 6.55 degrees in radians.
  EXPECT_NEAR(binoculars->GetFieldOfView(), 0.11424837933153527, 1e-15);

  // Kind 9, which the equipment lists use for filters, has no catalogue columns, so it gives null
  // just as the unused kind 0 does.
  EXPECT_EQ(ReadLine(9, LStr255("UHC,1,2")), nullptr);
  EXPECT_EQ(ReadLine(0, LStr255("x")), nullptr);
}

// Runs a text held in memory through ReadStream. The file name is fixed, whatever the kind, so
// that the tests can look for it in the problem text. Each call starts a new vector, so the counts
// never include items of an earlier call.
std::vector<std::unique_ptr<TEquipment>> ReadText(long kind, std::string bytes, bool& whole, std::string& problem) {
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  std::vector<std::unique_ptr<TEquipment>> items;
  whole = EquipmentCatalogue::ReadStream(kind, stream, items, "Telescopes.txt", problem);
  return items;
}

TEST(EquipmentCatalogue, LinesOfEveryEndingAndTooLongLines) {
  bool whole = false;
  std::string problem;
  // CR, LF, CR LF and LF CR each end one line, and E needs no ending at all. ReadLine makes a
  // default item of an empty line, so a pair taken as two endings could show up as extra items.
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
  // 250 bytes of name and the three of ",80" make 253, within the 255 that a line may have.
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

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/BuildFolders.h"

namespace {

// A failed read is reported by EXPECT, not ASSERT, so the stream is still closed and the items
// read so far are returned; the caller's count then shows how far the reading got.
std::vector<std::unique_ptr<TEquipment>> ReadShipped(long kind, const std::string& file) {
  std::vector<std::unique_ptr<TEquipment>> items;
  LFileStream stream{LFile(file)};
  stream.OpenDataFork(fsRdPerm);
  std::string problem;
  EXPECT_TRUE(EquipmentCatalogue::ReadStream(kind, stream, items, file, problem)) << problem;
  stream.CloseDataFork();
  return items;
}

// Every shipped camera on every shipped telescope, bare and with a Barlow lens or reducer,
// against the fields the fixture script computed from the same catalogue lines.
TEST(EquipmentCatalogue, ShippedCameraFieldsAgreeWithTheFormulasComputedApart) {
  const std::string folder = testsupport::BuiltDataFolder() + "/Equipment";
  if (!std::filesystem::exists(folder + "/Telescopes.txt")) GTEST_SKIP() << "no equipment catalogues in " << folder;
  auto telescopes = ReadShipped(1, folder + "/Telescopes.txt");
  auto cameras = ReadShipped(7, folder + "/DSLR Cameras.txt");
  // Both kinds of camera go into one vector because a fixture row names its camera without saying
  // which kind it is. The vector returned by ReadShipped lives until the loop ends, so its items
  // can be moved out.
  for (auto& ccd : ReadShipped(6, folder + "/CCD Cameras.txt")) cameras.push_back(std::move(ccd));
  // These counts belong to the shipped catalogues: an item added there changes its count here, and
  // a telescope or camera also needs new fixture rows.
  EXPECT_EQ(telescopes.size(), 22u);
  EXPECT_EQ(cameras.size(), 17u);
  EXPECT_EQ(ReadShipped(2, folder + "/Eyepieces.txt").size(), 9u);
  EXPECT_EQ(ReadShipped(8, folder + "/Binoculars.txt").size(), 9u);
  EXPECT_EQ(ReadShipped(3, folder + "/Barlow Lenses.txt").size(), 2u);
  EXPECT_EQ(ReadShipped(4, folder + "/Focal Reducers.txt").size(), 1u);
  EXPECT_EQ(ReadShipped(5, folder + "/Finderscopes.txt").size(), 3u);

  TBarlow barlow(LStr255("2x"), 2.0);
  TFocalReducer reducer(LStr255("f/6.3"), 0.63);
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/equipment/equipment_catalogue_fields.txt");
  ASSERT_TRUE(in);
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string part; std::getline(fields, part, '|');) f.push_back(part);
    ASSERT_EQ(f.size(), 6u) << line;
    const TTelescope* telescope = nullptr;
    TCCD* camera = nullptr;
    // The search does not stop at a match, so of two items with the same name the last would be
    // taken.
    for (auto& t : telescopes)
      if (Text(t->GetName()) == f[1]) telescope = static_cast<TTelescope*>(t.get());
    for (auto& c : cameras)
      if (Text(c->GetName()) == f[2]) camera = static_cast<TCCD*>(c.get());
    ASSERT_TRUE(telescope != nullptr && camera != nullptr) << line;
    const double factor = std::stod(f[3]);
    // The row's factor only picks the lens: above 1 the Barlow, below 1 the reducer, exactly 1
    // neither. The optics then use 2.0 and 0.63, so the fixture has to be computed with these same
    // two factors.
    camera->SetBarlow(factor > 1.0 ? &barlow : nullptr);
    camera->SetFocalReducer(factor < 1.0 ? &reducer : nullptr);
    double width = 0, height = 0;
    telescope->GetFieldOfViewForCCD(camera, width, height, 0);
    EXPECT_NEAR(width / kRadiansPerDegree, std::stod(f[4]), 1e-11) << line;
    EXPECT_NEAR(height / kRadiansPerDegree, std::stod(f[5]), 1e-11) << line;
    // The lenses are locals declared after the cameras and are destroyed before them, so no camera
    // may keep a pointer to one.
    camera->SetBarlow(nullptr);
    camera->SetFocalReducer(nullptr);
    ++rows;
  }
  // 22 telescopes x 17 cameras x 3 setups = 1122 rows, so a fixture that is cut short or empty
  // cannot pass.
  EXPECT_EQ(rows, 22 * 17 * 3);
}

}  // namespace
