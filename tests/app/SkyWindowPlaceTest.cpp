// The next start puts the sky window back where the last one was: its place is kept when the
// program ends and the preferences saved then give it to the first window of the next start.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "render/LWindow.h"

namespace {

class SkyWindowPlace : public ApplicationTest {
 protected:
  SkyWindowPlace() : ApplicationTest("sky-window-place") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Ends the application as the program's end does (its destructor saves the preferences),
  // then starts a new one in the same folders with one document.
  LWindow* Restart() {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    fApp->Initialize();
    TCorvantisDoc* document = fApp->MakeNewDocument();
    return document != nullptr ? document->GetWindow() : nullptr;
  }
};

TEST_F(SkyWindowPlace, AMovedAndResizedWindowComesBackWhereItWasAndAZoomedOneZoomed) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsZoomed()) << "a first start zooms";
  window->DoSetZoom(false);
  const Rect moved{130, 90, 470, 610};
  window->DoSetBounds(moved, false);

  window = Restart();
  ASSERT_NE(window, nullptr);
  Rect content;
  window->GetContentRect(content);
  EXPECT_EQ(content.top, moved.top);
  EXPECT_EQ(content.left, moved.left);
  EXPECT_EQ(content.bottom, moved.bottom);
  EXPECT_EQ(content.right, moved.right);
  EXPECT_FALSE(window->IsZoomed());

  // Zoomed when the program ends: zoomed again, and unzooming gives the moved rectangle.
  window->DoSetZoom(true);
  window = Restart();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsZoomed());
  window->DoSetZoom(false);
  window->GetContentRect(content);
  EXPECT_EQ(content.top, moved.top);
  EXPECT_EQ(content.right, moved.right);
}

}  // namespace
