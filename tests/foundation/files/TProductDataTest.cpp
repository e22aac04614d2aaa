// The edition profile's data-presence checks against a data folder the test lays out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

// Checks that TProduct's answers about installed data follow what lies in the data folder. The
// folder model is global, so the test keeps its present data folder, points it at a folder of its
// own and restores it at the end. Answers are taken with the folder empty and again after the
// items are made.
TEST(TProduct, DataPresenceFollowsTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(::testing::TempDir()) / "TProductDataPresence";
  fs::remove_all(data);
  fs::create_directories(data);
  TFolderModel& model = TFolderModel::Get();
  LFile saved;
  const bool hadFolder = model.GetLocationFolder(TFolderModel::kDataLocation, saved);
  model.SetLocationFolder(TFolderModel::kDataLocation, LFile(data.string()));

  // Made while the folder is still empty and used throughout, so the changed answers below show
  // that they are not fixed at construction.
  TProduct p;
  EXPECT_FALSE(p.HasEventsData());
  EXPECT_FALSE(p.HasCalendarsData());
  EXPECT_FALSE(p.HasDefaultFOVData());
  EXPECT_FALSE(p.HasGlimmerfeedImages());
  EXPECT_FALSE(p.HasAllSkyImageData());

  fs::create_directories(data / "Events");
  fs::create_directories(data / "Calendars");
  fs::create_directories(data / "Factory");
  std::ofstream(data / "Factory" / "Field of View Indicators.txt") << "x";
  fs::create_directories(data / "Glimmerfeed" / "Glimmerfeed.txt");  // a folder is no image list
  EXPECT_TRUE(p.HasEventsData());
  EXPECT_TRUE(p.HasCalendarsData());
  EXPECT_TRUE(p.HasDefaultFOVData());
  EXPECT_FALSE(p.HasGlimmerfeedImages());
  fs::remove(data / "Glimmerfeed" / "Glimmerfeed.txt");
  std::ofstream(data / "Glimmerfeed" / "Glimmerfeed.txt") << "x";
  EXPECT_TRUE(p.HasGlimmerfeedImages());

  // This answer comes from an installed function, not from the folder; with none installed it was
  // false above.
  TProduct::SetAllSkyImageDataCheck([] { return true; });
  EXPECT_TRUE(p.HasAllSkyImageData());
  TProduct::SetAllSkyImageDataCheck(nullptr);

  // Where no folder was known before, an empty path is set in its place.
  model.SetLocationFolder(TFolderModel::kDataLocation, hadFolder ? saved : LFile(std::string()));
  fs::remove_all(data);
}
