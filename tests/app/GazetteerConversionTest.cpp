// The developer's gazetteer conversion, chosen from the Debug menu while the location dialog
// is in front: the gazetteer, the country names and the province names chosen in open
// panels, the city file in a save panel, and the city file read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/EditionMenuBars.h"
#include "ApplicationTest.h"
#include "framework/LMenu.h"
#include "location_dialog/TLocationDialog.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr CommandT kConvertGazetteer = TLocationDialog::kConvertGazetteerCommand;

class GazetteerConversion : public ApplicationTest {
 protected:
  GazetteerConversion() : ApplicationTest("gazetteer-conversion") {}
  // The Debug menu, which the developer switch shows.
  testsupport::ScopedEnv fDeveloperMenu{kDeveloperMenuVariable, "1"};

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();  // the Earth's city list, whose zones the places take
    if (HasFatalFailure()) return;
    ASSERT_NE(StartAsTheProgramDoes(), nullptr);
    RunEventLoopFor(0);
    Write("gazetteer.txt",
          "1,Paris,5,FR,11,0,2,0,0,P,2.3488,48.85341\r"
          "2,Petit Village,2,FR,11,0,0,2,5,P,2.5,48.5\r"  // too small: left out
          "3,Qu@'ebec,0,CA,10,0,1,0,0,P,-71.2,46.8\r");
    Write("countries.txt", "FR,France\rCA,Canada\r");
    Write("provinces.txt", "1,@'Ile-de-France,11,FR\r2,Qu@'ebec,10,CA\r");
  }

  void TearDown() override {
    // The dialog goes before the application it is a sheet of.
    std::vector<TLocationDialog*> dialogs;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TLocationDialog*>(window)) dialogs.push_back(dialog);
    for (TLocationDialog* dialog : dialogs) delete dialog;
    ApplicationTest::TearDown();
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Path(const std::string& name) const { return fFiles.PathTo(name); }

  // Opens the location dialog as the user does, from its menu item; answers it when it is
  // the target.
  TLocationDialog* OpenLocationDialog() {
    if (!testsupport::ChooseMenuItem(TLocationDialog::kLocationCommand)) return nullptr;
    RunEventLoopFor(0);
    for (LCommander* c = LCommander::GetTarget(); c != nullptr; c = c->GetSuperCommander())
      if (auto* dialog = dynamic_cast<TLocationDialog*>(c)) return dialog;
    return nullptr;
  }

  static bool ItemEnabled() {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(kConvertGazetteer, item);
    return menu != nullptr && menu->IsItemEnabled(item);
  }

  testsupport::ScratchFolder fFiles{"gazetteer-conversion-files"};
};

TEST_F(GazetteerConversion, TheDebugMenuConvertsTheGazetteerWhileTheLocationDialogIsInFront) {
  if (!StartedUp()) return;
  SInt16 item = 0;
  ASSERT_NE(testsupport::FindMenuItem(kConvertGazetteer, item), nullptr) << "an item of the menu bar";
  EXPECT_FALSE(ItemEnabled()) << "greyed without the location dialog";

  ASSERT_NE(OpenLocationDialog(), nullptr);
  EXPECT_TRUE(ItemEnabled());
  ScriptedFilePanels panels;
  const std::string output = Path("EarthLocations.txt");
  for (const char* name : {"gazetteer.txt", "countries.txt", "provinces.txt"}) panels.QueueChoice(Path(name));
  panels.QueueChoice(output);
  ASSERT_TRUE(testsupport::ChooseMenuItem(kConvertGazetteer));

  ASSERT_EQ(panels.fPanels.size(), 4u);
  EXPECT_EQ(panels.fPanels[3].request.defaultName, "EarthLocations.txt");
  for (const auto& panel : panels.fPanels) EXPECT_FALSE(panel.request.message.empty()) << "each panel says what it wants";
  const std::string written = Read(output);
  // Each place: name, country, latitude, longitude, zone (hours), province, rank; the zone is
  // the nearest city's of the Earth's list.
  EXPECT_EQ(written.rfind("Paris\tFrance\t48.85341\t2.3488\t1.0\tIle-de-France\t2\t\r", 0), 0u) << written;
  EXPECT_NE(written.find("Quebec\tCanada\t46.8\t-71.2\t-5.0\tQuebec\t1\t\r"), std::string::npos) << written;
  EXPECT_EQ(written.find("Petit Village"), std::string::npos);
}

TEST_F(GazetteerConversion, ACancelledPanelEndsItWithNothingWritten) {
  if (!StartedUp()) return;
  ASSERT_NE(OpenLocationDialog(), nullptr);
  const std::string output = Path("EarthLocations.txt");
  for (int cancelled = 0; cancelled < 4; ++cancelled) {
    SCOPED_TRACE(cancelled);
    ScriptedFilePanels panels;
    const std::string answers[] = {Path("gazetteer.txt"), Path("countries.txt"), Path("provinces.txt"), output};
    for (int panel = 0; panel < 4; ++panel) {
      if (panel == cancelled) panels.QueueCancel();
      else panels.QueueChoice(answers[panel]);
    }
    ASSERT_TRUE(testsupport::ChooseMenuItem(kConvertGazetteer));
    EXPECT_EQ(panels.fPanels.size(), std::size_t(cancelled + 1)) << "no panel after the cancelled one";
    EXPECT_FALSE(fs::exists(output));
  }
}

}  // namespace
