// A data browser made from a layout resource by its class identifier 'Tdbr': the view's data,
// then the browser's name.

#include <fstream>

#include <gtest/gtest.h>

#include "foundation/strings/LStringBytes.h"
#include "framework/LCarbonApp.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "tests/support/ScratchFolder.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/URegistrarBrowser.h"

namespace {

// Builds a window from a layout text and checks that the browser inside it has the right class,
// name and commander. The text is saved as 2100.txt in a scratch folder, which must be the
// resources folder before the window with that number is created. That folder and the system
// window switch are global, so both are set again at the end.
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Win1' size=400,300 at=50,60
  view
  window attributes=regular,closeBox,targetable title="Rows"
  begin
    object 'Tdbr'
      pane id='List' size=300,200 at=10,10
      view image=300,400
      text "Events"
  end
)";

}  // namespace

TEST(DataBrowserLayout, ABrowserIsMadeByItsClassIdentifierWithItsName) {
  testsupport::ScratchFolder scratch("browser");
  std::filesystem::create_directories(scratch.Path() / "layouts");
  std::ofstream(scratch.Path() / "layouts" / "2100.txt") << kLayout;
  SetResourcesFolder(scratch.String());
  LWindow::sMakeSystemWindows = false;
  {
    LCarbonApp app;
    // Must come before CreateLWindow, which needs the class behind 'Tdbr' to be registered.
    RegisterDataBrowserClasses();
    LWindow* window = LWindow::CreateLWindow(2100, &app);
    ASSERT_NE(window, nullptr);
    auto* browser = dynamic_cast<TDataBrowser*>(window->FindPaneByID('List'));
    ASSERT_NE(browser, nullptr);
    const LStr255& name = browser->GetName();
    EXPECT_EQ(ToStdString(name), "Events");
    EXPECT_EQ(browser->GetSuperCommander(), window);
    EXPECT_EQ(browser->fDisclosureWidth, 10);
    // Deleted inside the block, while the app that is its commander still exists.
    delete window;
  }
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
}
