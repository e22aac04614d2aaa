// The location dialog's postal-code page: records of 26 bytes read from outside files (whole
// records only, fields that do not parse read as empty or 0), the country a file name names,
// the bisection over a small file, typing a code of the right length moving the working copy,
// and the United States file of the data folder against the zipcodes package's own positions
// (tests/fixtures/location_dialog/postal_code_sample.txt, made by the script beside it).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TPostalCodeView.h"
#include "tests/location_dialog/LocationDialogFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

namespace locationdialogtest {
namespace {

// One record: the text padded to 25 bytes, then a line end.
std::string Record(const std::string& text) {
  std::string r = text;
  r.resize(25, ' ');
  return r + "\n";
}

std::string Code(const LStr255& code) {
  return std::string(reinterpret_cast<const char*>(code.ConstTextPtr()), std::size_t(code.Length()));
}

TEST(PostalCodeRecord, FieldsAreReadAsTheCountryWantsThemAndBadOnesAsEmptyOrZero) {
  struct Case {
    const char* text;
    SInt16 length;
    const char* code;
    double latitude, east;  // degrees
  };
  const Case cases[] = {
      {"X12345 40.7484 73.9967", 5, "12345", 40.7484, -73.9967},  // the US keeps five of six
      {"A1B2C3 45.4215 75.7", 6, "A1B2C3", 45.4215, -75.7},       // west positive in the file
      {"U00601 18.16 -66.72", 5, "00601", 18.16, 66.72},
      {"ABCDEF north west", 6, "ABCDEF", 0.0, 0.0},              // angles that do not parse
      {"ABCDEF  10", 6, "ABCDEF", 0.0, -10.0},                   // an empty latitude field
      {"", 5, "", 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const std::string bytes = Record(c.text);
    LStr255 code;
    double latitude = 1.0, east = 1.0;
    TPostalCodeView::ParseRecord(reinterpret_cast<const unsigned char*>(bytes.data()), c.length, code, latitude, east);
    EXPECT_EQ(Code(code), c.code) << c.text;
    EXPECT_NEAR(latitude / kRadiansPerDegree, c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(east / kRadiansPerDegree, c.east, 1e-9) << c.text;
  }
}

TEST(PostalCodeRecord, FileNamesNameTheirCountry) {
  struct Case {
    const char* name;
    TPostalCodeView::eCountries kind;
    SInt16 length;
  };
  const Case cases[] = {
      {"Canada", TPostalCodeView::kCanada, 6},         {"United States", TPostalCodeView::kUnitedStates, 5},
      {"unitedstates", TPostalCodeView::kUnitedStates, 5}, {"codes usa", TPostalCodeView::kUnitedStates, 5},
      {"France", TPostalCodeView::kOtherCountry, 6},
  };
  for (const Case& c : cases) {
    const auto kind = TPostalCodeView::Classify(LStr255(c.name));
    EXPECT_EQ(kind.first, c.kind) << c.name;
    EXPECT_EQ(kind.second, c.length) << c.name;
  }
}

class PostalCodes : public LocationDialogSky {
 protected:
  void SetUp() override {
    LocationDialogSky::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(fSituation->ObeyCommand(TLocationDialog::kLocationCommand, nullptr));
    fDialog = OpenDialog();
    ASSERT_NE(fDialog, nullptr);
    Choose(fDialog, 'Styl', 4);
    fView = dynamic_cast<TPostalCodeView*>(fDialog->FindPaneByID(TPostalCodeView::class_ID));
    ASSERT_NE(fView, nullptr);
  }
  TPlanetLocation* Working() const { return dynamic_cast<TPlanetLocation*>(fDialog->GetWorkingLocation()); }
  // A postal-code folder of the test's own with one file.
  LFile Folder(const std::string& name, const std::string& bytes) {
    fScratch.Write(name, bytes);
    return LFile(fScratch.String());
  }
  testsupport::ScratchFolder fScratch{"postal-codes"};
  TLocationDialog* fDialog = nullptr;
  TPostalCodeView* fView = nullptr;
};

TEST_F(PostalCodes, OnlyWholeRecordsAreReadAndTheSearchHalves) {
  const std::string records = Record("U10001 40.7484 73.9967") + Record("U60601 41.8858 87.6181") +
                              Record("U94103 37.7725 122.4147");
  struct Case {
    std::size_t bytes;
    SInt32 count;
  };
  for (const Case& c : {Case{52, 2}, Case{51, 1}, Case{0, 0}, Case{records.size(), 3}}) {
    ASSERT_TRUE(fView->FillCountriesPopup(Folder("United States.txt", records.substr(0, c.bytes))));
    EXPECT_EQ(fView->CountRecords(), c.count) << c.bytes;
    TPolar where;
    // Past the whole records nothing is read, and an empty file answers at once.
    EXPECT_EQ(fView->SearchPostalCode(LStr255("94103"), where), c.count == 3) << c.bytes;
    EXPECT_EQ(fView->SearchPostalCode(LStr255("10001"), where), c.count >= 1) << c.bytes;
    EXPECT_FALSE(fView->SearchPostalCode(LStr255("10000"), where));
    EXPECT_FALSE(fView->SearchPostalCode(LStr255("99999"), where));
    LStr255 code;
    double latitude = 0, east = 0;
    EXPECT_FALSE(fView->GetRecord(c.count, code, latitude, east));
    EXPECT_EQ(code.Length(), 0);
  }
  TPolar where;
  ASSERT_TRUE(fView->SearchPostalCode(LStr255("60601"), where));
  EXPECT_NEAR(where.theta / kRadiansPerDegree, 41.8858, 1e-9);
  EXPECT_NEAR(where.phi / kRadiansPerDegree, -87.6181, 1e-9);
}

TEST_F(PostalCodes, TypingACodeOfTheCountrysLengthMovesTheCopy) {
  ASSERT_TRUE(fView->FillCountriesPopup(Folder("United States.txt", Record("U10001 40.7484 73.9967"))));
  Type(fDialog, TPostalCodeView::kCodeField, "1000");
  EXPECT_EQ(Text(fDialog, TPostalCodeView::kPositionText), "...");
  EXPECT_EQ(Text(fDialog, TPostalCodeView::kPlaceText), "Type a postal code.");
  EXPECT_FALSE(fView->FindPaneByID(TPostalCodeView::kAddButton)->IsEnabled());
  EXPECT_NEAR(Working()->GetLatitude(), 51.4769 * kRadiansPerDegree, 1e-9);
  Type(fDialog, TPostalCodeView::kCodeField, "10001");
  EXPECT_NEAR(Working()->GetLatitude(), 40.7484 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(Working()->GetLongitude(), -73.9967 * kRadiansPerDegree, 1e-9);
  EXPECT_TRUE(fView->FindPaneByID(TPostalCodeView::kAddButton)->IsEnabled());
  EXPECT_NE(Text(fDialog, TPostalCodeView::kPositionText), "...");
  // A code of the right length that is not listed changes nothing.
  Type(fDialog, TPostalCodeView::kCodeField, "20001");
  EXPECT_NEAR(Working()->GetLatitude(), 40.7484 * kRadiansPerDegree, 1e-9);
  // The observer itself waits for OK.
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kRadiansPerDegree, 1e-9);
}

TEST_F(PostalCodes, WithoutFilesThePageIsIdle) {
  ASSERT_FALSE(fView->FillCountriesPopup(LFile(fScratch.String())));
  EXPECT_FALSE(fDialog->FindPaneByID(TPostalCodeView::kCountryPopup)->IsEnabled());
  EXPECT_FALSE(fDialog->FindPaneByID(TPostalCodeView::kCodeField)->IsEnabled());
  EXPECT_EQ(Text(fDialog, TPostalCodeView::kCodeField), "(no postal codes)");
}

TEST_F(PostalCodes, TheDataFoldersCodesLieWhereThePackagePutsThem) {
  const std::string folder = testsupport::BuiltDataFolder() + "/Locations/Postal Codes";
  if (!std::filesystem::exists(folder + "/United States.txt")) GTEST_SKIP() << "no postal-code file in the data folder";
  ASSERT_TRUE(fView->FillCountriesPopup(LFile(folder)));
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/location_dialog/postal_code_sample.txt");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code;
    double latitude = 0, east = 0;
    ASSERT_TRUE(bool(fields >> code >> latitude >> east));
    TPolar where;
    ASSERT_TRUE(fView->SearchPostalCode(LStr255(code.c_str()), where)) << code;
    const TCartesian a(TPolar(where.phi, where.theta, 1.0)), b(TPolar(east * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0));
    // 1 km on the Earth's surface.
    EXPECT_LT(std::acos(std::min(1.0, a * b)) * 6378.14, 1.0) << code;
    ++checked;
  }
  EXPECT_EQ(checked, 200);
}

}  // namespace
}  // namespace locationdialogtest
