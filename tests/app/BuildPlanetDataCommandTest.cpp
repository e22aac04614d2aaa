// The developers' planet data file, chosen from the Debug menu: the VSOP87 index table and
// term data chosen in open panels, the output in a save panel, and the file compared with
// the builder's own writing of the same inputs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/EditionMenuBars.h"
#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "bodies/CreatePlanetDI.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87DSource.h"
#include "foundation/files/LHandleStream.h"
#include "framework/LMenu.h"
#include "platform/Handles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// Drives one menu command from start to finish inside the running program. The fixture starts the
// program, makes small VSOP87 inputs and writes them to a scratch folder, while keeping the same
// inputs in memory. Each test queues the answers to the file panels before it chooses the command,
// then looks at the panels that were shown and at the output file. The in-memory inputs give the
// expected bytes, so the result is checked without a stored reference file.
constexpr CommandT kBuildPlanetData = 9003;

class BuildPlanetDataCommand : public ApplicationTest {
 protected:
  BuildPlanetDataCommand() : ApplicationTest("build-planet-data") {}
  // The Debug menu, which the developer switch shows.
  testsupport::ScopedEnv fDeveloperMenu{kDeveloperMenuVariable, "1"};

  // The developer switch is a member of the fixture, so it is already set when the program starts
  // here. A plain return from SetUp does not stop the test body, which is why each test asks
  // StartedUp() again.
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    ASSERT_NE(StartAsTheProgramDoes(), nullptr);
    RunEventLoopFor(0);
    // Small series: planet k has k + 1 terms of longitude, one of latitude, two of radius.
    VSOP87DSeriesSet planets[kVSOP87Planets];
    for (int k = 0; k < kVSOP87Planets; ++k) {
      // The term count differs from planet to planet, so a mix-up of planets changes the bytes.
      // Planet 2, for example, gets the longitude terms (1, 0, 0), (1/2, 0.1, 100) and (1/3, 0.2,
      // 200).
      for (int t = 0; t <= k; ++t) planets[k].fSeries[0][0].push_back({1.0 / (t + 1), 0.1 * t, 100.0 * t});
      planets[k].fSeries[1][1].push_back({1e-4, 1.0, 2.0});
      planets[k].fSeries[2][0].push_back({1.0 + k, 0.0, 0.0});
      planets[k].fSeries[2][0].push_back({1e-3, 0.5, 50.0});
    }
    MakeVSOP87Inputs(planets, fIndices, fTerms);
    Write("index", fIndices.fBytes, sizeof(fIndices.fBytes));
    Write("terms", fTerms.data(), fTerms.size());
  }

  void Write(const std::string& name, const void* bytes, std::size_t count) {
    // Opening this way empties an existing file first, and binary mode keeps the bytes free of
    // newline translation.
    std::ofstream out(Path(name), std::ios::binary);
    out.write(static_cast<const char*>(bytes), std::streamsize(count));
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Path(const std::string& name) const { return fFiles.PathTo(name); }

  // A command found in no menu counts as disabled.
  static bool ItemEnabled() {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(kBuildPlanetData, item);
    return menu != nullptr && menu->IsItemEnabled(item);
  }

  PlanetIndicies fIndices;
  std::vector<UInt8> fTerms;
  testsupport::ScratchFolder fFiles{"build-planet-data-files"};
};

TEST_F(BuildPlanetDataCommand, TheDebugMenuWritesTheFileFromTheTwoChosenInputs) {
  if (!StartedUp()) return;
  ASSERT_TRUE(ItemEnabled());
  ScriptedFilePanels panels;
  const std::string output = Path("Planets.ssd");
  panels.QueueChoice(Path("index"));
  panels.QueueChoice(Path("terms"));
  panels.QueueChoice(output);
  ASSERT_TRUE(testsupport::ChooseMenuItem(kBuildPlanetData));

  // Must hold before the third panel is indexed below.
  ASSERT_EQ(panels.fPanels.size(), 3u);
  EXPECT_EQ(panels.fPanels[2].request.defaultName, "Planets.ssd");
  for (const auto& panel : panels.fPanels) EXPECT_FALSE(panel.request.message.empty()) << "each panel says what it wants";
  // The index table and the term data taken in that order: swapped, the file would differ.
  LHandleStream expected;
  WritePlanetDataFile(&expected, fIndices, fTerms.data(), SInt32(fTerms.size()));
  const std::string written = Read(output);
  // The lengths must agree first, because std::equal takes only the start of the second range and
  // reads as many bytes as the first one has.
  ASSERT_EQ(long(written.size()), long(expected.GetLength()));
  EXPECT_TRUE(std::equal(written.begin(), written.end(), *expected.GetDataHandle()));
}

TEST_F(BuildPlanetDataCommand, ACancelledPanelEndsItWithNothingWritten) {
  if (!StartedUp()) return;
  const std::string output = Path("Planets.ssd");
  for (int cancelled = 0; cancelled < 3; ++cancelled) {
    SCOPED_TRACE(cancelled);
    // A fresh script for each round: with cancelled = 1 the output answer stays unused, and the
    // next round must neither receive it nor count the earlier panels.
    ScriptedFilePanels panels;
    const std::string answers[] = {Path("index"), Path("terms"), output};
    for (int panel = 0; panel < 3; ++panel) {
      if (panel == cancelled) panels.QueueCancel();
      else panels.QueueChoice(answers[panel]);
    }
    ASSERT_TRUE(testsupport::ChooseMenuItem(kBuildPlanetData));
    EXPECT_EQ(panels.fPanels.size(), std::size_t(cancelled + 1)) << "no panel after the cancelled one";
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST_F(BuildPlanetDataCommand, AnIndexTableCutShortIsReportedAndTheOldFileKept) {
  if (!StartedUp()) return;
  const std::string output = Path("Planets.ssd");
  // Three known bytes stand at the output path, so any write there would show.
  Write("Planets.ssd", "old", 3);
  Write("short index", fIndices.fBytes, 100);
  ScriptedFilePanels panels;
  panels.QueueChoice(Path("short index"));
  panels.QueueChoice(Path("terms"));
  panels.QueueChoice(output);
  ASSERT_TRUE(InstallAlertScript("ok"));
  // Capturing starts just before the command, and the text is fetched before the checks that print
  // it.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(testsupport::ChooseMenuItem(kBuildPlanetData));
  const std::string told = testing::internal::GetCapturedStderr();
  InstallAlertScript("");
  // The alert's texts, as the script that answered it reports them.
  EXPECT_NE(told.find("The planet data file could not be built."), std::string::npos) << told;
  EXPECT_EQ(Read(output), "old");
}

}  // namespace
