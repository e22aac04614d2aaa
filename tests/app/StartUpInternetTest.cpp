// The internet object exists on every edition but the render machines', and without it the
// program's links do nothing and its downloads never start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "app/StartUpInternet.h"
#include "app/TAppSelectionSceneHost.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"

namespace {

// Both tests turn on the global gInternetConnection: one checks for which editions
// MakeInternetConnection sets it, the other opens the same link with it null and then set. Record
// takes the browser's place and keeps each address in this list, so no browser starts. The second
// test needs the pointer null at its start, so each test deletes the object and nulls the pointer
// when done.
std::vector<std::string> gOpened;
bool Record(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

TEST(InternetStartUp, EveryEditionButTheRenderMachinesHasTheInternetObject) {
  struct Case {
    char edition;
    bool internet;
  };
  for (const Case& c : {Case{'p', true}, Case{'y', true}, Case{'i', true}, Case{'d', true}, Case{'g', true},
                        Case{'s', false}, Case{'m', false}}) {
    const std::unique_ptr<TProduct> product = MakeEditionProfile(c.edition);
    ASSERT_NE(product, nullptr) << c.edition;
    MakeInternetConnection(*product);
    EXPECT_EQ(gInternetConnection != nullptr, c.internet) << c.edition;
    delete gInternetConnection;
    gInternetConnection = nullptr;
  }
}

TEST(InternetStartUp, WithoutTheObjectLinksFromDataDoNothing) {
  ASSERT_EQ(gInternetConnection, nullptr);
  UNetscape::SetBrowserOpener(&Record);
  gOpened.clear();
  TAppSelectionSceneHost host;
  EXPECT_FALSE(host.OpenURL(LStr255("https://example.org/sky")));
  EXPECT_TRUE(gOpened.empty());
  gInternetConnection = new UNetscape;
  EXPECT_TRUE(host.OpenURL(LStr255("https://example.org/sky")));
  delete gInternetConnection;
  gInternetConnection = nullptr;
  // The opener is static and would outlast this test, so later openings would still land in the
  // list.
  UNetscape::SetBrowserOpener(nullptr);
  EXPECT_EQ(gOpened, std::vector<std::string>{"https://example.org/sky"});
}

}  // namespace
