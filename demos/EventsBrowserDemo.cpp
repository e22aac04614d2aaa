// events_browser_demo: the program as it starts (its sky window on the data folder), with an
// events browser in a window beside it listing a month of events from the sky window's
// present date, sorted by date. The events come from a search of the demo's own that records
// a fixed month (the program's searches come later); a double-click or the popup menu of a
// row takes the sky window to its event. For screenshots:
//   --popup-at S       opens the popup menu of the third row at S seconds (as a right click);
//                      the menu stays open until an item is chosen or it is dismissed
//   --quit-after S     quits after S seconds (not while the menu is open)
//   --search-year Y    lists instead what the sky window's own moon-phase, planetary-moon and
//                      eclipse searches find over the year Y (from 1 January, 0h UT)
//   --reveal-kind K    with --search-year: selects and scrolls to the first event of kind K
//                      (1 a total solar eclipse, 102 a partial lunar eclipse, ...)
//   --year JD          lists instead what the program's planetary-event, appulse and
//                      meteor-shower searches find in the year from JD (UT)
//   --appulses-at S    opens the appulse search's settings, with its definitions, at S
//                      seconds, the first and third definitions switched off
// The sky window is narrowed to leave room for the browser on a 1280-pixel screen.

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoApplication.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TAppulseEventOptions.h"
#include "events/TEventOptions.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/browser/TAppulseEventDefBrowser.h"
#include "events/TInterestingEvent.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LScrollerView.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLView.h"
#include "render/TScreenEnvironment.h"
#include "scene/TScene.h"
#include "time/SLongDateRec.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kBrowserWindow = 3981;
constexpr const char* kBrowserLayout = R"(
object 'wind'
  pane id='EvBr' size=640,520 at=636,40
  view
  window attributes=regular,titleBar,resizable,targetable title="Events"
  begin
    object 'evgl'
      pane id='GLPn' size=640,520 at=0,0 bind=1,1,1,1
      view
  end
)";

class WindowBackground : public TOpenGLView {
 public:
  explicit WindowBackground(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.93f, 0.93f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// A month of events, as the searches will find them: days after the start date (UT), the
// kind, the target (a planet id, 0 for none), the length in days (0: an instant) and the name.
struct MonthEvent {
  double day;
  InterestingEventKind kind;
  PlanetID target;
  double length;
  const char* name;
};
constexpr MonthEvent kMonth[] = {
    {17.42, kEventMoonPhase, 5, 0.0, "Full Moon"},
    {2.61, kEventMoonPhase, 5, 0.0, "Last Quarter Moon"},
    {9.88, kEventMoonPhase, 5, 0.0, "New Moon"},
    {24.15, kEventMoonPhase, 5, 0.0, "Last Quarter Moon"},
    {13.30, kEventMoonPhase, 5, 0.0, "First Quarter Moon"},
    {6.20, kEventAppulse, 5, 0.35, "Moon near Jupiter"},
    {21.75, kEventAppulse, 5, 0.4, "Moon near Saturn"},
    {11.50, kEventAppulse, 2, 0.5, "Mercury near Venus"},
    {15.00, kEventMeteorShower, 0, 3.0, "Lyrids"},
    {27.90, kEventMeteorShower, 0, 5.0, "Eta Aquariids"},
    {4.37, kEventMoonTransit, 10, 0.09, "Io transits Jupiter"},
    {4.52, kEventMoonShadowTransit, 10, 0.09, "Io's shadow on Jupiter"},
    {19.12, kEventMoonEclipse, 11, 0.12, "Europa eclipsed by Jupiter"},
    {8.00, kEventGreatestElongationWest, 2, 0.0, "Mercury greatest elongation west"},
    {17.43, kEventPenumbralLunarEclipse, 5, 0.17, ""},
    {29.55, kEventOpposition, 9, 0.0, "Jupiter at opposition"},
};

class MonthSearch : public TEventOptions {
 public:
  MonthSearch() : TEventOptions(LStr255("Demo Month"), LStr255("A month of events"), kEventOptionsID) {}
  void CreateAndAddInterestingEvents(TSituation* situation, double, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override {
    const double start = std::floor(situation->GetTime()->GetJulianDate() - 0.5) + 0.5;
    for (const MonthEvent& m : kMonth) {
      const double ideal = start + m.day;
      const double half = m.length * 0.5;
      TPlanetSelection target(m.target);
      auto* event = new TInterestingEvent(m.length > 0.0 ? ideal - half : kNoEventTime, ideal,
                                          m.length > 0.0 ? ideal + half : kNoEventTime, m.kind,
                                          m.target != 0 ? &target : nullptr);
      if (m.name[0] != 0) event->SetDescriptor(LStr255(m.name));
      if (m.kind == kEventPenumbralLunarEclipse) event->fBestViewPlanet = kEarthID;
      events->AddItem(event);
      if (progress != nullptr) progress->SpinChasingArrows(LStr255("Searching for a month of events..."));
    }
  }
};

struct Script {
  double popupAt = -1, quitAfter = -1, year = -1, appulsesAt = -1;
  int searchYear = 0;
  long revealKind = -1;
};
Script gScript;

using demo_support::Seconds;

// Waits for the first sky window, then puts the events browser beside it and plays the script.
class BrowserBeside : public LPeriodical {
 public:
  BrowserBeside() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    const double now = Seconds();
    if (fBrowser == nullptr) {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
      MakeBrowser(document);
      return;
    }
    if (gScript.quitAfter >= 0 && now >= gScript.quitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
      return;
    }
    if (gScript.appulsesAt >= 0 && now >= gScript.appulsesAt) {
      gScript.appulsesAt = -1;
      ShowAppulseSettings();
    }
    if (gScript.popupAt >= 0 && now >= gScript.popupAt) {
      gScript.popupAt = -1;
      TDataBrowserItem* row = fBrowser->GetShownRow(3);
      auto* item = dynamic_cast<TEventItem*>(row);
      VRect rect;
      if (item != nullptr && fBrowser->GetLocalItemRect(item, rect)) {
        fBrowser->SelectItem(item);
        fBrowser->Draw(nullptr);
        std::printf("events_browser_demo: the popup menu of \"%s\"\n", std::string(item->GetName().ConstTextPtr(),
                    item->GetName().ConstTextPtr() + item->GetName().Length()).c_str());
        std::fflush(stdout);
        item->DoRightClickItem(Point{SInt16(rect.top + 8), SInt16(rect.left + 60)}, 0);
      }
    }
  }

 private:
  void MakeBrowser(TCorvantisDoc* document) {
    document->GetWindow()->DoSetBounds(Rect{30, 0, 770, 630}, true);
    URegistrar::RegisterClass<WindowBackground>('evgl');
    LWindow* window = LWindow::CreateLWindow(kBrowserWindow, LCommander::sTopCommander);
    if (window == nullptr) return;
    auto* content = static_cast<LView*>(window->FindPaneByID('GLPn'));
    SPaneInfo info;
    info.visible = info.enabled = 1;
    info.left = info.top = 10;
    info.width = 620;
    info.height = 500;
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = 1;
    auto* scroller = new LScrollerView(info, SViewInfo{});
    scroller->SetFrameBinding(SBooleanRect{true, true, true, true});
    scroller->PutInside(content);
    info.left = info.top = 0;
    fBrowser = new TEventsBrowser(info, SViewInfo{}, LStr255("Events"), window);
    scroller->InstallView(fBrowser);
    content->AddAttachment(new TDataBrowserFrameAttachment(content, fBrowser));

    TSituation* situation = document->GetSituation();
    fSituation = situation;
    double span = 31.0;
    if (gScript.searchYear != 0) {
      // The six searches, as the events panel gives them to its situation; of them, the
      // moon phases, planetary moons and eclipses, over the year.
      TEventOptions::AddEventOptionsToSituation(situation);
      for (TOptions* options : *situation->GetOptionsList()) {
        if (dynamic_cast<TMoonPhaseEventOptions*>(options) != nullptr ||
            dynamic_cast<TPlanetaryMoonEventOptions*>(options) != nullptr ||
            dynamic_cast<TMoonSunEclipseEventOptions*>(options) != nullptr)
          options->SetLayerOnImmediate(true);
      }
      const SLongDateRec first(short(gScript.searchYear), 1, 1, 0, 0, 0);
      const SLongDateRec next(short(gScript.searchYear + 1), 1, 1, 0, 0, 0);
      situation->GetTime()->SetJulianDate(first.GetJulianDate());
      span = next.GetJulianDate() - first.GetJulianDate();
    } else if (gScript.year > 0) {
      // The program's own searches, the three that are built, over a year.
      situation->GetTime()->SetJulianDate(gScript.year);
      span = 365.0;
      for (TEventOptions* search : {static_cast<TEventOptions*>(new TMeteorShowerEventOptions(TEventOptions::kEventOptionsID)),
                                    static_cast<TEventOptions*>(new TPlanetaryEventOptions(TEventOptions::kEventOptionsID)),
                                    static_cast<TEventOptions*>(new TAppulseEventOptions(TEventOptions::kEventOptionsID))}) {
        situation->AdoptOptions(search);
        search->SetLayerOnImmediate(true);
      }
    } else {
      auto* search = new MonthSearch;
      situation->AdoptOptions(search);
      search->SetLayerOnImmediate(true);
    }
    fBrowser->SetSituation(situation);
    fBrowser->AddEventColumns();
    window->Show();
    fBrowser->CreateAndAddEventsForSituation(situation, situation->GetTime()->GetJulianDate() + span);
    fBrowser->ReSort(&fBrowser->GetItems());
    if (gScript.revealKind >= 0) {
      for (ArrayIndexT i = 1; i <= ArrayIndexT(fBrowser->GetItems().GetCount()); ++i) {
        TDataBrowserItem* row = nullptr;
        fBrowser->GetItems().FetchItemAt(i, row);
        auto* item = dynamic_cast<TEventItem*>(row);
        if (item == nullptr || item->GetEvent() == nullptr || long(item->GetEvent()->fKind) != gScript.revealKind) continue;
        fBrowser->SelectItem(item);
        fBrowser->RevealItem(item, 0, true);
        break;
      }
    }
    fBrowser->Refresh();
    std::printf("events_browser_demo: %u events listed\n", unsigned(fBrowser->GetItems().GetCount()));
    std::fflush(stdout);
  }

  void ShowAppulseSettings() {
    TAppulseEventOptions::ReadEventDefinitionsFromDisk();
    for (ArrayIndexT i : {1, 3}) {
      TAppulseEventDef* definition = nullptr;
      if (TAppulseEventOptions::GetDefinitions().FetchItemAt(i, definition) && definition != nullptr)
        definition->fEnabled = false;
    }
    if (fSituation == nullptr || fSituation->GetOptionsList() == nullptr) return;
    for (TOptions* options : *fSituation->GetOptionsList())
      if (auto* appulses = dynamic_cast<TAppulseEventOptions*>(options)) {
        appulses->ShowSettingsDialog(fSituation, appulses->GetSettingsDialogID());
        return;
      }
  }

  TEventsBrowser* fBrowser = nullptr;
  TSituation* fSituation = nullptr;
};

// The program's resources with the browser window's layout beside them.
void PrepareResources() {
  demo_support::UseLayoutBesideProgramResources("corvantis-events-browser-demo", kBrowserWindow, kBrowserLayout);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--popup-at") gScript.popupAt = std::atof(argv[i + 1]);
    if (option == "--quit-after") gScript.quitAfter = std::atof(argv[i + 1]);
    if (option == "--search-year") gScript.searchYear = std::atoi(argv[i + 1]);
    if (option == "--reveal-kind") gScript.revealKind = std::atol(argv[i + 1]);
    if (option == "--year") gScript.year = std::atof(argv[i + 1]);
    if (option == "--appulses-at") gScript.appulsesAt = std::atof(argv[i + 1]);
  }
  Seconds();
  PrepareResources();

  TXApplication* application = demo_support::MakeDemoApplication();

  BrowserBeside browser;
  browser.StartRepeating(0.1);
  application->Run();
  browser.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
