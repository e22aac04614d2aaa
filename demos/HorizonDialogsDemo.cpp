// horizon_dialogs_demo: the program as it starts, with the horizon's dialogs opened on its
// first sky window by a script, for screenshots and to try them by hand:
//   --horizon-at S          opens the horizon settings of the window's situation at S seconds
//   --choose-at S           presses the dialog's button that chooses the horizon panorama
//   --pick NAME --pick-at S in the chooser, picks that panorama and presses OK
//   --close-at S            closes the settings dialogs
//   --layer-at S            opens the settings of a panorama layer over the Panoramas folder
//   --quit-after S          quits
// Each step says on the standard output what it did.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demos/DemoApplication.h"
#include "demos/DemoSupport.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "layers/TLHList.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaOptions.h"
#include "horizon/TPanoramasTable.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TScreenEnvironment.h"
#include "scene/TScene.h"

namespace {

struct Script {
  double horizonAt = -1, chooseAt = -1, pickAt = -1, closeAt = -1, layerAt = -1, quitAfter = -1;
  std::string pick;
} gScript;

constexpr SInt32 kDemoLayerID = 4600;

// Seconds since the first call.
using demo_support::Seconds;

bool Due(double& at, double now) {
  if (at < 0 || now < at) return false;
  at = -1;
  return true;
}

class Player : public LPeriodical {
 public:
  Player() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    const double now = Seconds();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetScene() == nullptr) return;
    TSituation* situation = document->GetSituation();
    auto* planets = dynamic_cast<TPlanetLayer*>(situation->FindLayer(10000));
    auto* horizon = planets != nullptr ? dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions()) : nullptr;
    if (Due(gScript.horizonAt, now) && horizon != nullptr) {
      horizon->ShowSettingsDialog(situation, horizon->GetSettingsDialogID());
      Say("opened the horizon settings");
    }
    if (Due(gScript.chooseAt, now)) {
      // The chooser is modal: this call returns once it is answered; the script goes on
      // meanwhile from the chooser's own event loop.
      if (LPane* button = FindPane(THorizonOptions::kChooseHorizonButton)) {
        Say("pressed Choose");
        static_cast<LControl*>(button)->BroadcastValueMessage();
        LStr255 name = horizon != nullptr ? horizon->GetPanoramaName() : LStr255();
        Say(("the horizon panorama is now " + std::string(reinterpret_cast<const char*>(name.ConstTextPtr()),
                                                          name.Length())).c_str());
      }
    }
    if (Due(gScript.layerAt, now)) OpenLayerSettings(situation);
    if (Due(gScript.closeAt, now)) {
      for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
        if (dynamic_cast<TOptionsDialog*>(window) != nullptr) delete window;
      document->GetScene()->RefreshInvalidate();
      Say("closed the settings");
    }
    if (Due(gScript.quitAfter, now)) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  static void Say(const char* what) {
    std::printf("horizon_dialogs_demo: %s\n", what);
    std::fflush(stdout);
  }

 public:
  static LPane* FindPane(SInt32 id) {
    for (LWindow* window : LWindow::GetWindowList())
      if (LPane* pane = window->FindPaneByID(id)) return pane;
    return nullptr;
  }
  static void Pick() {
    if (Due(gScript.pickAt, Seconds()) == false) return;
    auto* table = dynamic_cast<TPanoramasTable*>(FindPane(THorizonOptions::kChooserTable));
    if (table == nullptr) return;
    table->SelectPanorama(LStr255(gScript.pick.c_str()));
    LWindow* dialog = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (window->FindPaneByID(THorizonOptions::kChooserTable) == table) dialog = window;
    if (auto* ok = dialog != nullptr ? dynamic_cast<LControl*>(dialog->FindPaneByID(900)) : nullptr) {
      Say(("picked " + gScript.pick).c_str());
      ok->BroadcastValueMessage();
    }
  }

 private:
  static void OpenLayerSettings(TSituation* situation) {
    TLHList* registry = TLHList::GetApplicationRegistry();
    if (registry == nullptr) return;
    TValueList description(static_cast<unsigned char>(0), 1L);
    description.SetInt32(LStr255(kPanoramaLayerKeyStrings, 3), kDemoLayerID, true);
    description.Set(LStr255(kPanoramaLayerKeyStrings, 5), std::string("Landscapes"), true);
    description.Set(LStr255(kPanoramaLayerKeyStrings, 6), std::string("Panoramas"), true);
    auto* handler = new TPanoramaLH(&description);
    registry->AddLayerHandler(handler);
    TLayerOptions* scrap = nullptr;
    handler->GetSettings(&scrap, nullptr);
    if (auto* options = dynamic_cast<TPanoramaOptions*>(scrap)) {
      options->fPanoramaName = LStr255("Guereins");
      options->ShowSettingsDialog(situation, options->GetSettingsDialogID());
      Say("opened the panorama layer's settings");
    }
  }
};

// The chooser's answer comes from a periodical of its own: the player is still inside the
// call that runs the chooser.
class Picker : public LPeriodical {
 public:
  Picker() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override { Player::Pick(); }
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--horizon-at") gScript.horizonAt = std::atof(value);
    if (option == "--choose-at") gScript.chooseAt = std::atof(value);
    if (option == "--pick") gScript.pick = value;
    if (option == "--pick-at") gScript.pickAt = std::atof(value);
    if (option == "--close-at") gScript.closeAt = std::atof(value);
    if (option == "--layer-at") gScript.layerAt = std::atof(value);
    if (option == "--quit-after") gScript.quitAfter = std::atof(value);
  }
  Seconds();

  // The program's own start, as its entry makes it.
  TXApplication* application = demo_support::MakeDemoApplication();

  Player player;
  player.StartRepeating(0.1);
  Picker picker;
  picker.StartRepeating(0.1);
  application->Run();
  picker.StopRepeating();
  player.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
