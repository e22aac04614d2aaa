// Which addresses the program opens: web pages and mail at once, files after asking unless
// they would run something, nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "internet/UWebAddresses.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Decision = UWebAddresses::Decision;

TEST(WebAddresses, WebAndMailOpenOtherSchemesAndBareTextDoNot) {
  struct Case {
    const char* address;
    Decision decision;
  };
  const Case cases[] = {
      {"http://www.example.org/sky?object=M31&lang=en", Decision::kOpen},
      {"https://example.org", Decision::kOpen},
      {"HTTPS://EXAMPLE.ORG/A%20B", Decision::kOpen},
      {"mailto:observer@example.org?subject=Sky", Decision::kOpen},
      {"http://", Decision::kRefuse},          // no host
      {"http:///etc/passwd", Decision::kRefuse},
      {"https:example.org", Decision::kRefuse},
      {"mailto:", Decision::kRefuse},
      {"javascript:alert(1)", Decision::kRefuse},
      {"data:text/html,<b>x</b>", Decision::kRefuse},
      {"ftp://example.org/file", Decision::kRefuse},
      {"smb://server/share", Decision::kRefuse},
      {"x-terminal-emulator:", Decision::kRefuse},
      {"/usr/bin/xterm", Decision::kRefuse},  // a bare path is no address
      {"www.example.org", Decision::kRefuse},
      {"", Decision::kRefuse},
      {"http://example.org/a b", Decision::kRefuse},  // spaces and control bytes: not an address
      {"http://example.org/\n--x", Decision::kRefuse},
      {"https://example.org/\x7f", Decision::kRefuse},
      {"file://otherhost/tmp/notes.txt", Decision::kRefuse},  // files of other hosts
      {"file:///tmp/installer.desktop", Decision::kRefuse},    // launchers and programs by name
      {"file:///tmp/Run%20Me.sh", Decision::kRefuse},
      {"file:///Applications/Sky.app", Decision::kRefuse},
      {"file:///tmp/tool.EXE", Decision::kRefuse},
      {"file:///tmp/a%0Ab.txt", Decision::kRefuse},  // a decoded line end
      {"file:///tmp/notes-that-do-not-exist.txt", Decision::kAskFirst},
      {"file://localhost/tmp/chart.pdf", Decision::kAskFirst},
      {"FILE:/tmp/chart.pdf", Decision::kAskFirst},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UWebAddresses::Decide(c.address), c.decision) << "\"" << c.address << "\"";
}

// Here the decision depends on what is on disk, so the files and folders must be in place before
// Decide is called.
TEST(WebAddresses, FilesThatWouldRunSomethingAreRefusedWhateverTheirName) {
  testsupport::ScratchFolder scratch("addresses");
  const std::string notes = scratch.Write("notes.txt", "text");
  const std::string program = scratch.Write("chart", "#!/bin/sh\n");
  // The add option keeps the permissions the file already has; the default would replace them with
  // the execute bit alone and leave the file unreadable.
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  std::filesystem::create_directories(scratch / "Viewer.bundle");
  // Folders normally carry execute bits as well, so this one shows that those bits do not count
  // against a folder as they do against a file.
  std::filesystem::create_directories(scratch / "Charts");
  struct Case {
    std::string path;
    Decision decision;
  };
  const Case cases[] = {
      {notes, Decision::kAskFirst},
      {program, Decision::kRefuse},                          // executable, though no extension says so
      {scratch.PathTo("Viewer.bundle"), Decision::kRefuse},  // a bundle
      {scratch.PathTo("Charts") + "/", Decision::kAskFirst}, // a plain folder shows its files
  };
  for (const Case& c : cases) EXPECT_EQ(UWebAddresses::Decide("file://" + c.path), c.decision) << c.path;
}

// An empty result means that the address names no local file, either because it has another host
// or another scheme. No host, an empty host and localhost all mean this machine.
TEST(WebAddresses, FilePathsAreDecoded) {
  EXPECT_EQ(UWebAddresses::FilePath("file:///tmp/Star%20Chart.pdf"), "/tmp/Star Chart.pdf");
  EXPECT_EQ(UWebAddresses::FilePath("file://localhost/tmp/x"), "/tmp/x");
  EXPECT_EQ(UWebAddresses::FilePath("file:/tmp/x"), "/tmp/x");
  EXPECT_EQ(UWebAddresses::FilePath("file://host/tmp/x"), "");
  EXPECT_EQ(UWebAddresses::FilePath("http://example.org/x"), "");
}

}  // namespace
