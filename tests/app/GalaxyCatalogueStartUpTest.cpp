// The 3D galaxy catalogue at start-up: the program's registry reads the catalogue text of
// the data folder into the 3D layer handler, writes the cache when the handler goes, and
// takes the cache the next time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/TXApplication.h"
#include "layers/TLHList.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "tests/app/ApplicationTest.h"

namespace {

// A catalogue line with the catalogue number, supergalactic longitude, magnitude and
// velocity at their columns.
std::string Galaxy(const std::string& number, const std::string& longitude, const std::string& velocity) {
  std::string line(170, ' ');
  line.replace(0, number.size(), number);
  line.replace(44, longitude.size(), longitude);
  line.replace(61, 6, "-20.00");
  line.replace(96, velocity.size(), velocity);
  return line + "\n";
}

class GalaxyStartUp : public ApplicationTest {
 protected:
  GalaxyStartUp() : ApplicationTest("galaxies") {}

  T3dLayerHandler* Handler() {
    return dynamic_cast<T3dLayerHandler*>(
        fApp->GetLayerHandlerList()->FindLayerHandler(T3dLayerHandler::k3dLayerID));
  }
};

TEST_F(GalaxyStartUp, TheCatalogueIsReadAtStartAndItsCacheWrittenAtTheEnd) {
  if (IsSkipped()) return;
  fFolders->Write(fFolders->DataPath("Local_3D.txt"),
                  Galaxy("1", "10.0", "700") + Galaxy("2", "200.0", "1400") + Galaxy("3", "300.0", "2100"));
  fApp->Initialize();
  T3dLayerHandler* handler = Handler();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetDataInterface()->GetRecordCount(), 3);
  EXPECT_FALSE(handler->GetTextFile().IsPathEmpty());

  // The registry goes with the application: the handler writes its cache.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_TRUE(std::filesystem::exists(fFolders->DataPath("Local_3D.cvdata")));

  // The next start takes the cache.
  T3dLayerHandler::ResetForTesting();
  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  fApp->Initialize();
  T3dLayerHandler* fromCache = Handler();
  ASSERT_NE(fromCache, nullptr);
  EXPECT_TRUE(fromCache->GetTextFile().IsPathEmpty());
  EXPECT_EQ(fromCache->GetDataInterface()->GetRecordCount(), 3);
}

// The catalogue's statistic goes to the state folder with the logs, never into the folder the
// program was started from.
TEST_F(GalaxyStartUp, TheCataloguesStatisticIsKeptWithTheLogsNotInTheStartingFolder) {
  if (IsSkipped()) return;
  fFolders->Write(fFolders->DataPath("Local_3D.txt"), Galaxy("1", "10.0", "700") + Galaxy("2", "200.0", "1400"));
  const std::filesystem::path started = fFolders->Root().Path() / "started here";
  std::filesystem::create_directories(started);
  {
    // (The folder comes back however the start ends: the suite's other tests share it.)
    struct StartedIn {
      std::filesystem::path before = std::filesystem::current_path();
      explicit StartedIn(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
      ~StartedIn() { std::filesystem::current_path(before); }
    } startedIn(started);
    fApp->Initialize();
  }
  ASSERT_NE(Handler(), nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(started));
  const std::filesystem::path stats = fFolders->Root().Path() / "state/corvantis/ApparentAxisStats.txt";
  ASSERT_TRUE(std::filesystem::exists(stats));
  EXPECT_GT(std::filesystem::file_size(stats), 0u);
}

}  // namespace
