// The user's equipment lists through the running program: read at start-up from the
// preferences folder, or from the program's default lists when the user has none, written
// again when the preferences are saved, and a list file that does not read left alone.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ApplicationTest.h"
#include "app/StartUpEquipment.h"
#include "equipment/TBarlow.h"
#include "equipment/TDSLR.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LFile.h"
#include "tests/support/Text.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace {

// Reads in binary, so that comparisons are byte for byte with no line ends translated. A file that
// cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The equipment lists are static and would carry over from one test to the next, so they are
// emptied both before and after each.
class EquipmentListsStartUp : public ApplicationTest {
 protected:
  EquipmentListsStartUp() : ApplicationTest("equipment-lists") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    ClearLists();
  }
  void TearDown() override {
    ClearLists();
    ApplicationTest::TearDown();
  }
  // Also used in the middle of a test to imitate a fresh start: whatever the lists hold after the
  // next read must have come from files.
  static void ClearLists() {
    testsupport::DefaultEquipment::Clear();
    TBarlow::sBarlows.clear();
    TFocalReducer::sFocalReducers.clear();
  }
  // Writes the telescopes of those names as a list file at the path, then empties the list.
  void WriteTelescopes(const std::string& path, std::initializer_list<const char*> names) {
    fFolders->Write(path, "");
    for (const char* name : names) TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255(name)));
    LFile file(path);
    // Kind 1 is the telescopes, the list filled just above. If writing fails, the assertion
    // returns before the list is emptied.
    ASSERT_TRUE(EquipmentLists::WriteEquipmentFile(1, file));
    TTelescope::sTelescopes.clear();
  }
  // Keeps the list's order, so the comparisons below check order as well as names.
  std::vector<std::string> TelescopeNames() const {
    std::vector<std::string> names;
    for (const auto& telescope : TTelescope::sTelescopes) names.push_back(Text(telescope->GetName()));
    return names;
  }
};

TEST_F(EquipmentListsStartUp, TheDefaultListServesUntilTheUserHasOneAndSavingWritesIt) {
  if (!StartedUp()) return;
  // The file has to be in place before Initialize, which reads the lists.
  WriteTelescopes(fFolders->DataPath("Factory/Equipment/Telescopes.txt"), {"Factory 80", "Factory 200"});
  fApp->Initialize();
  EXPECT_EQ(TelescopeNames(), (std::vector<std::string>{"Factory 80", "Factory 200"}));

  // Dropping "Factory 200" and adding "Mine" makes the saved list differ from the default one both
  // ways, so the last check can tell which file was read.
  TTelescope::sTelescopes.resize(1);
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("Mine")));
  fApp->SavePreferences();
  const std::string user = fFolders->PreferencesPath("Equipment/Telescopes.txt");
  ASSERT_TRUE(std::filesystem::exists(user));

  ClearLists();
  startup_equipment::ReadEquipmentLists();
  EXPECT_EQ(TelescopeNames(), (std::vector<std::string>{"Factory 80", "Mine"}));
}

TEST_F(EquipmentListsStartUp, AUserFileThatDoesNotReadIsNeverWrittenOverByAnEmptyList) {
  if (!StartedUp()) return;
  const std::string user = fFolders->PreferencesPath("Equipment/Telescopes.txt");
  WriteTelescopes(user, {"Only copy"});
  const std::string whole = Slurp(user);
  // Cuts off the last 30 bytes to leave a damaged file. The whole must be longer than that: for 20
  // bytes the subtraction would wrap round, and substr would return everything uncut.
  const std::string cut = whole.substr(0, whole.size() - 30);
  fFolders->Write(user, cut);
  // A readable default list is present, so an empty result after start-up shows that it was passed
  // over, not that it was missing.
  WriteTelescopes(fFolders->DataPath("Factory/Equipment/Telescopes.txt"), {"Factory"});

  fApp->Initialize();
  EXPECT_TRUE(TTelescope::sTelescopes.empty());  // refused, and the default list does not stand in
  fApp->SavePreferences();
  // The list in memory is empty at this point, and saving must leave the damaged bytes exactly as
  // they were.
  EXPECT_EQ(Slurp(user), cut);

  // Once the user has made a new list, it is saved and the old file kept aside.
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("New")));
  fApp->SavePreferences();
  ClearLists();
  startup_equipment::ReadEquipmentLists();
  EXPECT_EQ(TelescopeNames(), (std::vector<std::string>{"New"}));
  bool keptAside = false;
  // The kept file is recognised by "unreadable" in its name, in the same folder, and must hold the
  // cut bytes unchanged.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(user).parent_path()))
    if (entry.path().filename().string().find("unreadable") != std::string::npos) keptAside = Slurp(entry.path()) == cut;
  EXPECT_TRUE(keptAside);
}

}  // namespace

namespace {

TEST_F(EquipmentListsStartUp, TheCataloguesOfTheDataFolderAreReadAfterTheLists) {
  if (!StartedUp()) return;
  // The numbers after the name are aperture and focal ratio; the focal length is their product.
  // For the first line that is 80 x 6.25 = 500, the value expected below.
  fFolders->Write(fFolders->DataPath("Equipment/Telescopes.txt"), "Celestron Onyx 80EDF,80,6.25\nGeneric 60x700,60,11.66666667\n");
  fFolders->Write(fFolders->DataPath("Equipment/DSLR Cameras.txt"), "EOS 450D (APS-C),4272,2848,22.2,14.8,1\n");
  fFolders->Write(fFolders->DataPath("Equipment/Eyepieces.txt"), std::string(300, 'x') + "\n");
  // The catalogues are static lists apart from the user's, emptied here so that the sizes below
  // count only lines from these files.
  TTelescope::sTelescopesDB.clear();
  TDSLR::sDSLRsDB.clear();
  TEyepiece::sEyepiecesDB.clear();
  fApp->Initialize();
  ASSERT_EQ(TTelescope::sTelescopesDB.size(), 2u);
  EXPECT_EQ(Text(TTelescope::sTelescopesDB[0]->GetName()), "Celestron Onyx 80EDF");
  EXPECT_EQ(TTelescope::sTelescopesDB[0]->GetFocalLength(), 500.0);
  ASSERT_EQ(TDSLR::sDSLRsDB.size(), 1u);
  EXPECT_EQ(TDSLR::sDSLRsDB[0]->GetChipWidth(), 22.2);
  EXPECT_TRUE(TEyepiece::sEyepiecesDB.empty()) << "an over-long line ends the catalogue";
  EXPECT_TRUE(TTelescope::sTelescopes.empty()) << "the catalogue is not the user's list";
  // ClearLists does not name the catalogues, so the two filled here are emptied by the test
  // itself; the eyepieces' was expected to stay empty.
  TTelescope::sTelescopesDB.clear();
  TDSLR::sDSLRsDB.clear();
}

}  // namespace
