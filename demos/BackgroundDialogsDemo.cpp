// background_dialogs_demo: the program as it starts, with one of the background's or the
// circle indicator's dialogs opened over its sky window once the window is up. For
// screenshots and to try the dialogs by hand:
//   --show calculator   a circle's edit dialog and its field-of-view calculator (the
//                       calculator given an eyepiece of 10 at 1.5 s; OK at --ok-at S)
//   --show townglow     the dialog of a town glow ("Alderby", north-east, at 0.6)
//   --show ambient      the ambient-sound settings
//   --show background   the background settings with the town browser
//   --quit-after S      quits after S seconds

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "demos/DemoApplication.h"
#include "demos/DemoSupport.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "layers/TLHList.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TScreenEnvironment.h"
#include "scene/TScene.h"

namespace {

// Command-line choices turn into timed actions on the running program. main fills this record
// before the event loop starts, and Opener, a periodical, waits for a document, opens the chosen
// dialog once, then on later ticks types, clicks OK or quits. A negative time means the action is
// off or, for okAt, already done.
struct Script {
  std::string show;
  double okAt = -1, quitAfter = -1;
};
Script gScript;

using demo_support::Seconds;

// Takes the first window in the list whose pane ID matches, or null. SpendTime looks the
// calculator up this way because Open keeps no pointer to it.
LWindow* FindWindowOf(OSType kind) {
  for (LWindow* window : LWindow::GetWindowList())
    if (window->GetPaneID() == PaneIDT(kind)) return window;
  return nullptr;
}

class Opener : public LPeriodical {
 public:
  Opener() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    const double now = Seconds();
    // Until the document, its scene and its window all exist, each tick ends here, so neither okAt
    // nor quitAfter is looked at before then. Setting fDocument ahead of Open makes the opening a
    // single attempt, even when Open returns early.
    if (fDocument == nullptr) {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
      fDocument = document;
      Open();
      fOpenedAt = now;
      return;
    }
    // Counted from the opening, unlike okAt and quitAfter, which are compared with Seconds()
    // itself. With the dialog opened at 2.0, typing waits until after 3.5, so an okAt of 3 clicks
    // OK before the 10 is entered.
    if (gScript.show == "calculator" && !fTyped && now - fOpenedAt > 1.5) {
      fTyped = true;
      if (LWindow* calculator = FindWindowOf('fovC'))
        if (auto* field = dynamic_cast<LEditText*>(calculator->FindPaneByID('EyFo'))) {
          // Selected first so that the typed text replaces what the field holds.
          field->SelectAll();
          field->TypeUTF8("10");
        }
    }
    if (gScript.okAt >= 0 && now >= gScript.okAt) {
      // Disarmed before the click, so there is one attempt, used up even if no calculator window
      // is found.
      gScript.okAt = -1;
      if (LWindow* calculator = FindWindowOf('fovC'))
        if (auto* ok = dynamic_cast<LControl*>(calculator->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
    }
    if (gScript.quitAfter >= 0 && now >= gScript.quitAfter) {
      // Stopped first, because quitAfter stays set and the next tick would ask to quit again.
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  void Open() {
    TSituation* situation = fDocument->GetSituation();
    TScene* scene = fDocument->GetScene();
    if (gScript.show == "calculator") {
      // Two degrees in radians, about 0.0349.
      auto* circle = new TCircleIndicator(2.0 * 3.141592653589793 / 180.0);
      TEditIndicatorDialog* dialog = circle->EditIndicator(scene, &fIndicators, nullptr);
      if (dialog == nullptr) return;
      circle->FinishCreateEditIndicator(dialog, scene);
      dialog->Show();
      if (auto* calc = dynamic_cast<LControl*>(dialog->FindPaneByID(TEditIndicatorDialog::kCalculatorPane)))
        calc->SimulateHotSpotClick(1);
    } else if (gScript.show == "townglow") {
      TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
      if (handler == nullptr) return;
      handler->GetDistantSources().push_back(
          std::make_unique<TDistantLightPollutionSource>(LStr255("Alderby"), true, 0.785, 0.6));
      // The handler's list owns the source through a unique_ptr and the dialog gets a plain
      // pointer, so the entry must stay in the list while the dialog uses it.
      TLightPollutionSourceDialog::Open(nullptr, handler->GetDistantSources().back().get(), nullptr, false);
    } else if (gScript.show == "ambient" || gScript.show == "background") {
      auto* layer = dynamic_cast<TBackgroundLayer*>(situation->FindLayer(kBackgroundOptionsID));
      if (layer == nullptr) return;
      if (gScript.show == "ambient") {
        layer->GetAmbientAudioOptions()->ShowSettingsDialog(situation, 1142);
      } else {
        // The towns go in before the dialog opens. Without a handler the settings still open, just
        // without these two.
        if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) {
          handler->GetDistantSources().push_back(
              std::make_unique<TDistantLightPollutionSource>(LStr255("Alderby"), true, 0.785, 0.6));
          handler->GetDistantSources().push_back(
              std::make_unique<TDistantLightPollutionSource>(LStr255("Brackenford"), false, 3.1, 0.25));
        }
        layer->GetBackgroundOptions()->ShowSettingsDialog(situation, 1117);
      }
    }
  }

  TCorvantisDoc* fDocument = nullptr;
  // A member because EditIndicator is given its address; a local would end with Open while the
  // dialog is still up.
  std::vector<TIndicatorBase*> fIndicators;
  double fOpenedAt = 0;
  bool fTyped = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Stopping one short keeps argv[i + 1] a real argument, so an option in last place is ignored.
  // Text that atof can't read gives 0, which counts as a set time: the action comes on the first
  // tick after the opening.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--show") gScript.show = argv[i + 1];
    if (option == "--ok-at") gScript.okAt = std::atof(argv[i + 1]);
    if (option == "--quit-after") gScript.quitAfter = std::atof(argv[i + 1]);
  }
  Seconds();

  // The program's own start, as its entry makes it.
  TXApplication* application = demo_support::MakeDemoApplication();

  Opener opener;
  opener.StartRepeating(0.1);
  application->Run();
  // The opener outlives the application in this scope, so it must stop ticking before the
  // application is disposed of.
  opener.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
