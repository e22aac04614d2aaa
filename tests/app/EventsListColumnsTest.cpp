// The events list of a sky window's Events tab, opened by a click on its tab: its name column
// takes the width that the date column and the scroll bar leave in the panel as it shows, not
// the narrower width of the panel's layout, so the events' names are not cut beside an empty
// stretch of the list.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "framework/LScriptedTracking.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "ui/browser/TColumnInfo.h"

namespace {

class EventsListColumns : public ApplicationTest {
 protected:
  EventsListColumns() : ApplicationTest("events-list-columns") {}
};

constexpr SInt16 kTabTitles = 10132, kEventsTabTitle = 16;
constexpr DataBrowserPropertyID kNameColumn = 'Name', kDateColumn = 'IDat';

TEST_F(EventsListColumns, TheNameColumnFillsTheListBesideTheDate) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* button = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kEventsTabTitle));
  ASSERT_NE(button, nullptr) << "the Events tab";

  // The click on the tab, as the window hands it to the pane under the mouse.
  SDimension16 size;
  button->GetFrameSize(size);
  const SPoint32 at = button->GetPortLocation();
  const Point port{SInt16(at.v + size.height / 2), SInt16(at.h + size.width / 2)};
  EventRecord press{};
  press.what = mouseDown;
  press.where = port;
  LScriptedTracking held({{port, 1}});
  window->HandleClick(press, port, 1, 1);
  for (int i = 0; i < 20; ++i) RunEventLoopOnce(0.01);
  ASSERT_FALSE(tabs->IsCollapsed()) << "the panel shows";

  auto* list = dynamic_cast<TEventsBrowser*>(window->FindPaneByID(TEventBrowserView::kBrowserPane));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsVisible());
  TColumnInfo* name = list->FindColumn(kNameColumn);
  TColumnInfo* date = list->FindColumn(kDateColumn);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(date, nullptr);
  SDimension16 listSize;
  list->GetFrameSize(listSize);
  // The date column's 90 pixels and the scroll bar's 16 beside it.
  EXPECT_EQ(date->GetCurrentWidth(), 90);
  EXPECT_EQ(name->GetCurrentWidth(), listSize.width - 106) << "list " << listSize.width << " pixels wide";
}

}  // namespace
