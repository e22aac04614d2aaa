// The default services' file dialogs: the program's own panels, as the user interface
// installs them; cancelled until it has.

#include "bodies/TPlanetServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using testsupport::PathOf;

class PlanetServicesDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder.
    fFolder = fs::temp_directory_path() / ("corvantis-planet-services-" + std::to_string(::getpid()));
    // Creates the parent folder as well, and has to come before the model file, because opening an
    // ofstream does not create folders.
    fs::create_directories(fFolder / "textures");
    std::ofstream(fFolder / "model.3ds") << "x";
  }
  void TearDown() override { fs::remove_all(fFolder); }

  fs::path fFolder;
  TPlanetServices fServices;
};

}  // namespace

TEST_F(PlanetServicesDialogs, WithoutPanelsTheDialogsAreCancelled) {
  LFile file;
  EXPECT_FALSE(fServices.GetFileToOpen('x3DS', file));
  EXPECT_FALSE(fServices.ChooseFolder(LStr255("Where are the textures?"), file));
  // A cancelled dialog leaves the caller's file without a path, after both calls.
  EXPECT_TRUE(file.IsPathEmpty());
}

TEST_F(PlanetServicesDialogs, TheDialogsGoThroughTheInstalledPanels) {
  ScriptedFilePanels panels;
  // The answers are used in the order they are queued: the model for the open panel, then the
  // folder for the second one.
  panels.QueueChoice((fFolder / "model.3ds").string());
  panels.QueueChoice((fFolder / "textures").string());
  LFile model;
  EXPECT_TRUE(fServices.GetFileToOpen('x3DS', model));
  EXPECT_EQ(PathOf(model), (fFolder / "model.3ds").string());
  LFile folder;
  EXPECT_TRUE(fServices.ChooseFolder(LStr255("Where are the textures?"), folder));
  EXPECT_EQ(PathOf(folder), (fFolder / "textures").string());
  // Stops the test if a panel is missing, since the lines below index both entries.
  ASSERT_EQ(panels.fPanels.size(), 2u);
  EXPECT_EQ(panels.fPanels[0].request.kind, TFilePanelServices::kOpenFilePanel);
  EXPECT_EQ(panels.fPanels[1].request.kind, TFilePanelServices::kChooseFolderPanel);
  EXPECT_EQ(panels.fPanels[1].request.message, "Where are the textures?");
}
