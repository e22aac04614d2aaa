// The events list of a sky window's Events tab, opened by a click on its tab: its name column
// takes the width that the date column and the scroll bar leave in the panel as it shows, not
// the narrower width of the panel's layout, so the events' names are not cut beside an empty
// stretch of the list. The From and To dates above it keep their parts inside their frames.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "panels/time/TEditTimeView.h"
#include "framework/LScriptedTracking.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "ui/browser/TColumnInfo.h"

namespace {

constexpr SInt16 kTabTitles = 10132, kEventsTabTitle = 16;
constexpr DataBrowserPropertyID kNameColumn = 'Name', kDateColumn = 'IDat';

class EventsListColumns : public ApplicationTest {
 protected:
  EventsListColumns() : ApplicationTest("events-list-columns") {}

  // Starts the program and clicks the Events tab of its sky window, as the window hands the
  // click to the pane under the mouse; the window, once the panel shows.
  LWindow* OpenTheEventsTab() {
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr) return nullptr;
    LWindow* window = document->GetWindow();
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr) return nullptr;
    TVerticalTabButton* button = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kEventsTabTitle));
    if (button == nullptr) return nullptr;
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
    return tabs->IsCollapsed() ? nullptr : window;
  }
};

TEST_F(EventsListColumns, TheNameColumnFillsTheListBesideTheDate) {
  if (!StartedUp()) return;
  LWindow* window = OpenTheEventsTab();
  ASSERT_NE(window, nullptr) << "the Events tab's panel shows";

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

// The date fields draw their frame a few pixels in from their edges: the parts inside (month,
// day, year, era, hours, minutes, seconds, AM/PM) stay within it, so none paints over its lines.
TEST_F(EventsListColumns, TheFromAndToDatesKeepTheirPartsInsideTheirFrames) {
  if (!StartedUp()) return;
  LWindow* window = OpenTheEventsTab();
  ASSERT_NE(window, nullptr) << "the Events tab's panel shows";
  for (PaneIDT id : {PaneIDT('StaT'), PaneIDT('EndT')}) {
    auto* dates = dynamic_cast<TEditTimeView*>(window->FindPaneByID(id));
    ASSERT_NE(dates, nullptr) << id;
    ASSERT_TRUE(dates->IsVisible());
    Rect frame{};
    dates->CalcPortFrameRect(frame);
    int parts = 0;
    for (LPane* part : dates->GetSubPanes()) {
      if (!part->IsVisible()) continue;
      ++parts;
      Rect r{};
      part->CalcPortFrameRect(r);
      // The frame is drawn just outside the white box kInset pixels in from the view's edges.
      EXPECT_GE(r.top, frame.top + TFieldView::kInset) << "a part crosses the frame's top line: " << r.top
                                                       << " in " << frame.top;
      EXPECT_LE(r.bottom, frame.bottom - TFieldView::kInset) << "a part crosses the frame's bottom line: "
                                                             << r.bottom << " in " << frame.bottom;
    }
    EXPECT_GE(parts, 7) << "the date's and the time's parts";
  }
}

}  // namespace
