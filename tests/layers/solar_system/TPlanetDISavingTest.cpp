// Saving the user's bodies at quit and the repair of the two user files: where a new or
// edited body's record goes, deleted families, files rewritten through a working copy that
// is exchanged only when complete, and the one-time move of the bodies an older arrangement
// kept among the other objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlanetFileFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/MacTypes.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testsupport::kJupiterID;

struct Record {
  UInt8 kind;
  PlanetID id;
};

// The records of a planet file: kind and planet id (the body's stream form starts with its
// id), read straight from the bytes.
std::vector<Record> RecordsOf(const std::vector<UInt8>& b) {
  auto int32 = [&](size_t at) {
    return SInt32((UInt32(b[at]) << 24) | (UInt32(b[at + 1]) << 16) | (UInt32(b[at + 2]) << 8) | b[at + 3]);
  };
  std::vector<Record> out;
  size_t at = 9 + size_t(int32(5));
  const SInt32 count = int32(at);
  at += 4;
  for (SInt32 n = 0; n < count && at + 9 <= b.size(); ++n) {
    const SInt32 length = int32(at + 1);
    out.push_back({b[at], int32(at + 5)});
    at += 5 + size_t(length);
  }
  return out;
}

class SavingBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<TStaticPlanet> sun(MakeBody(kSunID, 0, kSunType, "Sun", 0.0));
    std::unique_ptr<TStaticPlanet> jupiter(MakeBody(kJupiterID, kSunID, kPlanetType, "Jupiter", 5.2));
    WriteBytes(Path("Planets.ssd"), PlanetFileBytes(2, 1, {1, 2, 3}, {{1, BodyBytes(*sun)}, {9, BodyBytes(*jupiter)}}));
  }
  std::string Path(const std::string& name) { return fScratch.PathTo(name); }
  // A user file of the bodies, in order.
  void UserFile(const std::string& name, const std::vector<TStaticPlanet*>& bodies) {
    std::vector<RawRecord> records;
    for (TStaticPlanet* body : bodies) {
      records.push_back({9, BodyBytes(*body)});
      delete body;
    }
    WriteBytes(Path(name), PlanetFileBytes(2, 2, {}, records));
  }
  // Opens the files in order and loads the tree.
  void Load(const std::vector<std::string>& names) {
    for (const std::string& name : names) fData.AddFile(OpenPlanetFile(Path(name), 1).release());
    fData.ReadPlanetsFromDisk();
    ASSERT_NE(fData.GetRootPlanet(), nullptr);
  }
  TStaticPlanet* Body(PlanetID id) { return TStaticPlanet::FindStaticPlanet(id); }
  // A new body the user adds below the parent, to be saved at quit.
  TStaticPlanet* Add(PlanetID parent, PlanetID id) {
    TStaticPlanet* body = new TStaticPlanet(Body(parent));
    body->SetIDs(id, parent);
    body->SetParent(Body(parent));
    body->fNeedsSaving = true;
    return body;
  }
  std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fScratch.String()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::ScratchFolder fScratch{"saving-bodies"};
  testsupport::ScopedEnv fData_{"CORVANTIS_DATA", fScratch.String()};
  TPlanetDI fData;
};

TEST_F(SavingBodies, NewBodiesGoToTheUserFileThatHoldsTheirParentOrTheFirstUserFile) {
  UserFile("First.ssd", {MakeBody(101, kSunID, kCometType, "Alpha", 3.0)});
  UserFile("Second.ssd", {MakeBody(102, kSunID, kAsteroidType, "Beta", 2.5)});
  Load({"Planets.ssd", "First.ssd", "Second.ssd"});
  EXPECT_EQ(fData.PlanetFilesNeedUpdating(), 0);
  Add(kJupiterID, 201);  // parent in the built-in file: the first user file
  Add(102, 202);         // parent in a user file: that file
  EXPECT_NE(fData.PlanetFilesNeedUpdating(), 0);
  fData.UpdatePlanetFilesStates();

  const std::vector<Record> first = RecordsOf(ReadBytes(Path("First.ssd")));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].id, 201);
  const std::vector<Record> second = RecordsOf(ReadBytes(Path("Second.ssd")));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].id, 202);
  EXPECT_EQ(RecordsOf(ReadBytes(Path("Planets.ssd"))).size(), 2u);  // the built-in file keeps its records
  // No working copy is left behind, and the files are open for reading again.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"First.ssd", "Planets.ssd", "Second.ssd"}));
  for (LFileStream* file : fData.GetPlanetFiles()) EXPECT_NE(file->GetDataForkRefNum(), -1);
}

TEST_F(SavingBodies, WithoutAUserFileANewOneTakesTheBodyAsRecordOne) {
  Load({"Planets.ssd"});
  Add(kJupiterID, 201);
  fData.UpdatePlanetFilesStates();
  ASSERT_EQ(fData.GetPlanetFiles().size(), 2u);
  std::string name;
  fData.GetPlanetFiles()[1]->GetFileName(name);
  const std::vector<Record> records = RecordsOf(ReadBytes(Path(name)));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].id, 201);
  EXPECT_EQ(records[0].kind, kUserPlanetRecord);
}

TEST_F(SavingBodies, AnEditedBodyIsRewrittenInPlaceAndDeletedFamiliesKeepTheirRecords) {
  UserFile("User.ssd", {MakeBody(101, kSunID, kPlanetType, "World", 3.0), MakeBody(102, 101, kMoonType, "One", 0.01),
                        MakeBody(103, 101, kMoonType, "Two", 0.02), MakeBody(104, kSunID, kCometType, "Kept", 4.0)});
  Load({"Planets.ssd", "User.ssd"});
  const std::vector<UInt8> before = ReadBytes(Path("User.ssd"));
  TStaticPlanet* kept = Body(104);
  kept->fMagnitude = 777;
  kept->fNeedsSaving = true;
  Body(101)->MarkForDeletion();
  fData.UpdatePlanetFilesStates();

  const std::vector<UInt8> after = ReadBytes(Path("User.ssd"));
  ASSERT_EQ(after.size(), before.size());  // nothing appended, nothing moved
  const std::vector<Record> records = RecordsOf(after);
  ASSERT_EQ(records.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(records[i].kind, kDeletedPlanetRecord) << i;
  EXPECT_EQ(records[3].kind, kUserPlanetRecord);
  EXPECT_EQ(records[3].id, 104);
  EXPECT_NE(after, before);

  // Read again, the edited body has its new value and the deleted family is gone.
  TPlanetDI again;
  again.AddFile(OpenPlanetFile(Path("Planets.ssd"), 1).release());
  again.AddFile(OpenPlanetFile(Path("User.ssd"), 1).release());
  again.ReadPlanetsFromDisk();
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(104)->fMagnitude, 777);
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(101), nullptr);
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(102), nullptr);
}

TEST_F(SavingBodies, AnUpdateThatFailsLeavesThatFileAsItWas) {
  UserFile("User.ssd", {MakeBody(101, kSunID, kPlanetType, "Far", 40.0), MakeBody(102, 101, kMoonType, "Moon", 0.01)});
  Load({"Planets.ssd", "User.ssd"});
  const std::vector<UInt8> before = ReadBytes(Path("User.ssd"));
  Add(kJupiterID, 201);  // appended first (Jupiter's family comes before the far planet's)...
  // ... then a rewrite that would change the record's length (the moon lost its element
  // set) fails the update.
  TStaticPlanet* changed = Body(102);
  changed->fElements.reset();
  changed->fNeedsSaving = true;
  static std::vector<std::string> alerts;
  alerts.clear();
  UAskUser::SetAskUserProc([](SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16, SInt16,
                              SInt16, LWindow*) -> SInt32 {
    alerts.push_back(ToStdString(message) + "|" + ToStdString(explanation));
    return UAskUser::kStandardButtonAnswer;
  });
  fData.UpdatePlanetFilesStates();
  UAskUser::SetAskUserProc(nullptr);
  EXPECT_EQ(ReadBytes(Path("User.ssd")), before);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Planets.ssd", "User.ssd"}));
  // The program is quitting: the alert speaks of the bodies, not of a document whose changes
  // would still be in a window to be saved again.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("bodies could be saved"), std::string::npos) << alerts[0];
  for (const char* untrue : {"document", "window", "save again"})
    EXPECT_EQ(alerts[0].find(untrue), std::string::npos) << untrue << " in " << alerts[0];
}

TEST_F(SavingBodies, NothingToUpdateWithoutATree) {
  EXPECT_EQ(fData.PlanetFilesNeedUpdating(), 0);
  fData.UpdatePlanetFilesStates();  // does nothing
}

TEST_F(SavingBodies, TheRepairMovesTheListedBodiesOnceWhenHyakutakeIsAmongTheOtherObjects) {
  UserFile("Other SS Objects.ssd",
           {MakeBody(301, kSunID, kCometType, "Hyakutake", 3.0), MakeBody(302, kSunID, kAsteroidType, "Stays", 2.0),
            MakeBody(303, kJupiterID, kMoonType, "S/2003 J1", 0.1)});
  std::unique_ptr<TStaticPlanet> moon(MakeBody(401, kJupiterID, kMoonType, "Older", 0.05));
  std::unique_ptr<TStaticPlanet> gone(MakeBody(402, kJupiterID, kMoonType, "Deleted", 0.06));
  WriteBytes(Path("Planetary Satellites.ssd"),
             PlanetFileBytes(2, 2, {}, {{9, BodyBytes(*moon)}, {kDeletedPlanetRecord, BodyBytes(*gone)}}));
  Load({"Planets.ssd", "Other SS Objects.ssd", "Planetary Satellites.ssd"});

  const std::vector<Record> objects = RecordsOf(ReadBytes(Path("Other SS Objects.ssd")));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].id, 302);
  EXPECT_EQ(objects[0].kind, kUserPlanetRecord);
  const std::vector<Record> satellites = RecordsOf(ReadBytes(Path("Planetary Satellites.ssd")));
  const std::vector<PlanetID> ids = {401, 402, 301, 303};
  ASSERT_EQ(satellites.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(satellites[i].id, ids[i]);
    EXPECT_EQ(satellites[i].kind, 0);  // the deleted record too: it is loaded again
  }
  // Every body is in the tree once.
  for (PlanetID id : {301, 302, 303, 401, 402}) EXPECT_NE(Body(id), nullptr) << id;

  // A second start finds no Hyakutake among the other objects and changes nothing.
  const std::vector<UInt8> objectsBytes = ReadBytes(Path("Other SS Objects.ssd"));
  const std::vector<UInt8> satellitesBytes = ReadBytes(Path("Planetary Satellites.ssd"));
  TPlanetDI again;
  for (const char* name : {"Planets.ssd", "Other SS Objects.ssd", "Planetary Satellites.ssd"})
    again.AddFile(OpenPlanetFile(Path(name), 1).release());
  again.ReadPlanetsFromDisk();
  EXPECT_EQ(ReadBytes(Path("Other SS Objects.ssd")), objectsBytes);
  EXPECT_EQ(ReadBytes(Path("Planetary Satellites.ssd")), satellitesBytes);
  EXPECT_EQ(FolderEntries(),
            (std::vector<std::string>{"Other SS Objects.ssd", "Planetary Satellites.ssd", "Planets.ssd"}));
}

}  // namespace
