/*
 * Builds and takes down the calendar tests' surroundings and turns a browser's rows into text that
 * can be compared. SetUp prepares the environment, product and pane classes; a test then loads the
 * manager, adds calendars and makes the month view before the controller, which is wired to it.
 * The views are kept in the fixture's fields, and TearDown deletes whatever is still there before
 * shutting the manager down.
 */
#include "tests/events/calendar/views/CalendarViewsFixture.h"

#include "events/calendar/TCalendarWatcher.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarView.h"
#include "events/calendar/views/URegistrarCalendarViews.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "render/LWindow.h"
#include "ui/controls/URegistrarUI.h"

namespace calendarviewstest {

namespace {

// Appends each row's name and then its children's with two more spaces, so an event under a
// calendar reads "  Party". A null array ends the recursion.
void Collect(DataBrowserItemArray* rows, const std::string& indent, TDataBrowser* browser,
             std::vector<std::string>& out) {
  if (rows == nullptr) return;
  // These arrays count from 1, so the last index equals the count.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect;
    row->GetItemDescriptor(TCalendarEventBrowser::kNameColumn, text, font, truncation, rect, justification);
    // The string keeps its length in byte 0 and its text from byte 1, so the length is passed
    // explicitly.
    out.push_back(indent + std::string(reinterpret_cast<const char*>(&text[1]), text.Length()));
    Collect(row->GetChildren(), indent + "  ", browser, out);
  }
}

}  // namespace

std::vector<std::string> RowTexts(TCalendarEventBrowser* browser) {
  std::vector<std::string> out;
  if (browser != nullptr) Collect(&browser->GetItems(), "", browser, out);
  return out;
}

void CalendarSky::SetUp() {
  EventsSky::SetUp();
  // A skip or fatal failure in the base only returns from its own SetUp, so it has to be checked
  // here.
  if (IsSkipped() || HasFatalFailure()) return;
  // The user's calendars folder (and anything written at quit) lies in the test's scratch.
  fConfig = std::make_unique<testsupport::ScopedEnv>("XDG_CONFIG_HOME", fScratch.PathTo("config"));
  fEdition = new CalendarEdition;
  TProduct::SetProduct(fEdition);
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrarCalendarViews::RegisterCalendarViewClasses();
}

// The views go while the manager still exists, and the environment is restored only after the
// shutdown. A test that deletes a view itself must set its field to null, or it would be deleted
// twice here.
void CalendarSky::TearDown() {
  delete fMonthSection;
  fMonthSection = nullptr;
  // The month view belongs to the section just deleted, so its pointer is only cleared.
  fMonth = nullptr;
  delete fController;
  fController = nullptr;
  TCalendarManager::Shutdown();
  // The source of today's date is static and would otherwise carry a test's fixed day into the
  // next test.
  TCalendarController::sToday = [](SLongDateRec& out) { out.Today(); };
  TProduct::SetProduct(nullptr);
  fConfig.reset();
  EventsSky::TearDown();
}

void CalendarSky::LoadCalendars() {
  for (SInt16 stage = 0; stage <= 4; ++stage)
    if (!TCalendarManager::StartUpForStage(stage)) break;
  // A fatal failure leaves only this function; the caller carries on unless it checks for it.
  ASSERT_TRUE(TCalendarManager::IsInitialized());
}

TCalendarList* CalendarSky::AddCalendar(const std::string& name, bool user, const std::vector<CalendarEventRecipe>& events,
                                        SInt32 checkboxMessage) {
  auto* list = new TCalendarList(TCVString(name.c_str()), TCVString(""));
  list->fUserCalendar = user;
  list->fStoredInFolder = false;
  list->fCheckboxMessage = checkboxMessage;
  for (const CalendarEventRecipe& recipe : events) {
    auto* event = new TCalendarEvent;
    event->fSummary = TCVString(recipe.summary.c_str());
    event->fDescription = TCVString(recipe.description.c_str());
    // Start and end are the same moment, so the event has no duration.
    event->fStart = event->fEnd = recipe.start;
    event->fCategory = recipe.category;
    list->AddEvent(event);
  }
  TCalendarManager::AddCalendar(list);
  return list;
}

TCalendarView* CalendarSky::MakeMonthView() {
  fMonthSection = UReanimator::CreateView(1305, fWindow.get(), nullptr);
  // EXPECT is used because the ASSERT macros cannot return from a function with a result; the null
  // check does that instead.
  EXPECT_NE(fMonthSection, nullptr) << UReanimator::GetLastError();
  if (fMonthSection == nullptr) return nullptr;
  fMonth = dynamic_cast<TCalendarView*>(fMonthSection->FindPaneByID(TCalendarView::kPaneID));
  return fMonth;
}

TCalendarController* CalendarSky::MakeController() {
  LView* made = UReanimator::CreateView(1304, fWindow.get(), nullptr);
  fController = dynamic_cast<TCalendarController*>(made);
  EXPECT_NE(fController, nullptr) << UReanimator::GetLastError();
  if (fController == nullptr) return nullptr;
  // The wiring happens only if MakeMonthView ran first; otherwise the controller is returned
  // without a month view.
  if (fMonth != nullptr) {
    fController->HookUpControls(fMonthSection);
    fController->SetCalendar(fMonth);
  }
  return fController;
}

}  // namespace calendarviewstest
