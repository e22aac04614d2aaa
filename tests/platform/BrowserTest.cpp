// The address handed to the desktop's opener (xdg-open, found on the PATH): a page counts as
// opened only when the opener started and did not report a failure; an opener still busy
// (a browser it started itself) is not waited for. The openers here are small scripts that
// stand for the desktop's.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/Browser.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(Browser, APageIsOpenedOnlyWhenTheDesktopsOpenerStartsAndDoesNotFail) {
  struct Case {
    const char* what;
    const char* script;  // the opener's body; null for no opener on the PATH
    bool opened;
  };
  const Case kCases[] = {
      {"no opener at all", nullptr, false},
      {"an opener that hands the page on", "exit 0", true},
      {"an opener with no handler for the address (xdg-open's 3)", "exit 3", false},
      {"an opener still busy with the browser it started", "exec /bin/sleep 20", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchFolder folder("browser");
    const std::string marker = folder.PathTo("address");
    if (c.script != nullptr) {
      const std::string opener =
          folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker + "'\n" + c.script + "\n");
      ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
    } else {
      folder.Write("bin/.keep", "");
    }
    testsupport::ScopedEnv path("PATH", folder.PathTo("bin"));
    const std::string url = "https://corvantis.example/news/?a=1&b='2'";
    EXPECT_EQ(OpenURLInBrowser(url), c.opened);
    // The address reaches the opener as one argument, untouched by any shell.
    if (c.script != nullptr) EXPECT_EQ(folder.Read("address"), url);
  }
  EXPECT_FALSE(OpenURLInBrowser("")) << "no address, nothing to open";
}

}  // namespace
