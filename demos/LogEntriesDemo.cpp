// log_entries_demo: the program as it starts (its sky window on the data folder), looking at
// the Summer Triangle on a July night; observing-log entries are added from the contextual
// menus of Vega (three, a few minutes apart), Deneb, Altair and Albireo, and the log markers
// are switched on (command 7900), as the user would. With --menu the contextual menu of Vega
// is then opened where Vega stands; --submenu also moves the mouse over its entries item
// (with xdotool). --quit-after S quits after S seconds. For screenshots under Xvfb; run it
// with XDG_CONFIG_HOME pointing at a scratch folder, since the entries are written into the
// preferences folder.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demos/DemoApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;
constexpr double kJulyNight = 2461236.4375;  // 2026-07-14 22:30 UT

struct Script {
  bool menu = false;
  bool submenu = false;
  double quitAfter = -1.0;
} gScript;

double Seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<TSelection> Named(const char* name, TSituation* situation) {
  TValueList list(true, 2);
  LStr255 key;
  list.Set(TSelection::NamedKey(key, 1), std::string(name), 0);
  return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&list, 1, situation));
}

class Player : public LPeriodical {
 public:
  Player() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
    // Not while a first start's question is up.
    if (UDesktop::FetchTopModal() != nullptr) return;
    if (!fSetUp) {
      fSetUp = true;
      SetUp(document);
      fSetUpAt = Seconds();
      return;
    }
    if (gScript.menu && !fMenuShown && Seconds() > fSetUpAt + 4.0) {
      fMenuShown = true;
      ShowMenu(document);
      return;
    }
    if (gScript.quitAfter >= 0 && Seconds() >= gScript.quitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  void SetUp(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    demo_support::StandAtParis(situation);
    document->GetWindow()->DoSetBounds(Rect{30, 0, 790, 1270}, true);
    // The entries, added through the objects' contextual menus at the sky's time.
    struct Entry {
      const char* name;
      double minutes;
    };
    const Entry entries[] = {{"Vega", 0}, {"Vega", 12}, {"Vega", 47}, {"Deneb", 5}, {"Altair", 20}, {"Albireo", 31}};
    for (const Entry& e : entries) {
      situation->GetTime()->SetJulianDirect(kJulyNight + e.minutes / 1440.0, true);
      std::unique_ptr<TSelection> star = Named(e.name, situation);
      if (!star) {
        std::fprintf(stderr, "log_entries_demo: no %s\n", e.name);
        continue;
      }
      if (gPlugins != nullptr) gPlugins->DoContextualPopup(star.get(), scene, 0, 0, TDudiPlugin::kAddLogEntryCommand);
    }
    situation->GetTime()->SetJulianDirect(kJulyNight, true);
    const double ra = 292.0 * kDegrees, dec = 32.0 * kDegrees;
    scene->SetFieldOfView(50.0 * kDegrees, 32.0 * kDegrees);
    scene->GetProjector()->SetGazeVector(
        kJ2000Coordinates, TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)), false);
    if (gPlugins != nullptr) gPlugins->ObeyCommand(TDudiPlugin::kLogMarkersCommand, nullptr);
    scene->RefreshInvalidate();
  }

  void ShowMenu(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    TSituation* situation = document->GetSituation();
    std::unique_ptr<TSelection> vega = Named("Vega", situation);
    TCartesian centre;
    FPoint where;
    if (!vega || !vega->GetCentreFloat(situation, centre) || !scene->CoordSphere2Window(kJ2000Coordinates, centre, where))
      return;
    if (gScript.submenu) {
      // The entries item is the last of the menu's object section: the pointer goes there
      // once the menu is up.
      Point global{SInt16(where.v), SInt16(where.h)};
      scene->LocalToPortPoint(global);
      scene->PortToGlobalPoint(global);
      const std::string command = "(sleep 1.5; xdotool mousemove " + std::to_string(global.h + 60) + " " +
                                  std::to_string(global.v + 8) + ") &";
      std::system(command.c_str());
    }
    TContextPopupHelper popup(0, 1, QDPoint(SInt16(where.v), SInt16(where.h)), scene, 0, vega.get(), nullptr);
    popup.ShowAndTrack(scene, Point{SInt16(where.v), SInt16(where.h)});
  }

  bool fSetUp = false;
  bool fMenuShown = false;
  double fSetUpAt = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--menu") gScript.menu = true;
    if (option == "--submenu") gScript.menu = gScript.submenu = true;
    if (option == "--quit-after" && i + 1 < argc) gScript.quitAfter = std::atof(argv[i + 1]);
  }
  Seconds();
  TXApplication* application = demo_support::MakeDemoApplication();

  Player player;
  player.StartRepeating(0.5);
  application->Run();
  player.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
