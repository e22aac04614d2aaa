/*
 * Fills the table of functions through which plug-in calls reach the application, its windows, the
 * find panel, the horizon options and the telescope panels. The functions capture nothing and look
 * up the application, scenes and panels when they are called, so installing them needs none of
 * those to exist yet. Telescope calls go through ServePanel, which finds a view's panel and wraps
 * it in a TelescopePanelCalls for that one call. RemovePluginAPIServices resets the table.
 */
#include "app/PluginAPIStartUp.h"

#include <algorithm>

#include "app/TBaseWindow.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "find/TFindPanel.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "selection/TSelection.h"
#include "horizon/THorizonOptions.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "plugins/PluginAPIServices.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"

namespace {

constexpr ObjectType kPluginFindAnyType = 'xxxx';

// A sky document among the open ones, or null.
TCorvantisDoc* SkyDocument(LDocument* document) {
  // A null document passes through the cast as null; any other must point to a live object,
  // because the cast reads it.
  auto* sky = dynamic_cast<TCorvantisDoc*>(document);
  if (sky == nullptr) return nullptr;
  // The right class is not enough: a document that is not in the open list also comes back as
  // null.
  const auto& open = TCorvantisDoc::GetDocuments();
  return std::find(open.begin(), open.end(), sky) != open.end() ? sky : nullptr;
}

// The advanced telescope panel as the plug-in functions reach it.
class TelescopePanelCalls final : public PluginTelescopePanel {
 public:
  explicit TelescopePanelCalls(TAdvancedTelescopePanel* panel) : fPanel(panel) {}
  void RefreshControls() override { fPanel->RefreshControls(); }
  void SetStatusText(const unsigned char* text1, const unsigned char* text2, double rightAscension,
                     double declination) override {
    fPanel->SetStatusText(text1, text2, rightAscension, declination);
  }
  void SetFocuserTemperature(double temperature) override { fPanel->SetFocuserTemperatureDisplay(temperature); }
  void SetFocuserProperties(long lowest, long highest, long largestStep) override {
    fPanel->SetFocuserProperties(lowest, highest, largestStep);
  }
  void SetFocuserPosition(long position) override { fPanel->SetFocuserPositionDisplay(position); }
  double GetDisplayedRightAscension() const override { return fPanel->GetDisplayedRightAscension(); }
  double GetDisplayedDeclination() const override { return fPanel->GetDisplayedDeclination(); }

 private:
  // Not owned and not checked for null: ServePanel makes the wrapper only once it has found a
  // panel.
  TAdvancedTelescopePanel* fPanel;
};

constexpr PaneIDT kSidePanelsPane = 'Mult';

// Whether the sky view's window holds the side panels of that view.
bool HasSidePanels(TScene* scene) {
  // A null scene counts as having no side panels, which lets activeTelescopePanel pass on the
  // active scene unchecked.
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  auto* panels = window != nullptr ? dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneByID(kSidePanelsPane))
                                   : nullptr;
  return panels != nullptr;
}

// The telescope panel of one sky view handed to the call; whether the view lacked one.
PluginPanelWalk ServePanel(TScene* scene, const PluginAPIServices::PanelCall& each) {
  // Tested first to tell a window without side panels from one that has them but lacks the
  // telescope panel; everyTelescopePanel treats the two differently.
  if (!HasSidePanels(scene)) return PluginPanelWalk::kNoSidePanels;
  TAdvancedTelescopePanel* panel = TAdvancedTelescopePanel::FindPanel(scene);
  if (panel == nullptr) return PluginPanelWalk::kSomeMissing;
  // The wrapper lives on the stack, so the callee may use it only during the call and must not
  // keep its address.
  TelescopePanelCalls calls(panel);
  each(calls);
  return PluginPanelWalk::kAllServed;
}

// One horizon item of a plug-in on the horizon options; false when it is refused.
bool ApplyHorizonItem(TOptions* options, std::int32_t item) {
  auto* horizon = dynamic_cast<THorizonOptions*>(options);
  if (horizon == nullptr) return false;
  switch (item) {
    case 300:
      // Changes no setting here, yet still reaches the broadcast below.
      break;
    case 301:
    case 302:
    case 303:
      // All three items ask for the same outline; when the options refuse it, nothing is
      // broadcast.
      if (!horizon->SetTranslucency(THorizonOptions::kOutlineOnly)) return false;
      break;
    case 304:
    case 305:
      // In the paired items the lower number switches on and the higher off: 304 turns labels on,
      // 305 off. Labels return here without the common broadcast, unlike 306/307 and 310/311.
      horizon->SetLabelsOnImmediate(item == 304);
      return true;
    case 306:
    case 307:
      horizon->SetTrees(item == 306);
      break;
    case 310:
    case 311:
      horizon->SetCloudsAtNight(item == 310);
      break;
    case 312:
      horizon->SetStyle(THorizonOptions::kFlatStyle);
      break;
    case 313:
      horizon->SetStyle(THorizonOptions::kSceneryStyle);
      break;
    case 314:
      // At translucency 0 the panorama is refused before the style is touched.
      if (horizon->GetTranslucency() == 0) return false;
      horizon->SetStyle(THorizonOptions::kPanoramaStyle);
      break;
    default:
      // Numbers without a case, such as 308 and 309, are refused with nothing changed or
      // broadcast.
      return false;
  }
  horizon->BroadcastOptionsChanged();
  return true;
}

}  // namespace

void InstallPluginAPIServices() {
  PluginAPIServices& services = GetPluginAPIServices();
  services.newDocument = []() -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->MakeNewDocument() : nullptr;
  };
  services.openDocument = [](const LFile& file) -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? SkyDocument(application->OpenCVDocument(file)) : nullptr;
  };
  services.chooseDocument = []() -> TCorvantisDoc* {
    TXApplication* application = GetXApplication();
    return application != nullptr ? SkyDocument(application->ChooseDocument()) : nullptr;
  };
  services.factoryDefaults = [] {
    if (TXApplication* application = GetXApplication()) application->FactoryDefaultPrefs(true);
  };
  services.nightVision = [](bool on) {
    TXApplication* application = GetXApplication();
    if (application == nullptr) return;
    if (on)
      application->TurnNightViewingOn();
    else
      application->TurnNightViewingOff(false);
  };
  // The cast yields null for a null window too, so this function and the next two accept one: it
  // is no program window, and the setters do nothing.
  services.isProgramWindow = [](LWindow* window) { return dynamic_cast<TBaseWindow*>(window) != nullptr; };
  services.setScreenState = [](LWindow* window, SInt32 state) {
    if (auto* base = dynamic_cast<TBaseWindow*>(window)) base->SetScreenState(state);
  };
  services.showHideControls = [](LWindow* window, bool show) {
    if (auto* base = dynamic_cast<TBaseWindow*>(window)) base->ShowHideControls(show);
  };
  services.findInLayer = [](const LStr255& name, TLayer* layer) -> TSelection* {
    return TFindPanel::IsObjectInLayer(name, layer, kPluginFindAnyType);
  };
  services.horizonItem = &ApplyHorizonItem;
  services.everyTelescopePanel = [](const PluginAPIServices::PanelCall& each) {
    // The result can only drop to kSomeMissing, and the walk goes on after that. With three views,
    // one served, one without side panels and one lacking the telescope panel, the call runs once
    // and the result is kSomeMissing. Views without side panels do not count, so if no view has
    // them the result stays kAllServed.
    PluginPanelWalk result = PluginPanelWalk::kAllServed;
    for (TScene* scene : TScene::GetSceneList())
      if (ServePanel(scene, each) == PluginPanelWalk::kSomeMissing) result = PluginPanelWalk::kSomeMissing;
    return result;
  };
  services.activeTelescopePanel = [](const PluginAPIServices::PanelCall& each) {
    // Here ServePanel's answer goes back unchanged, so having no active view gives kNoSidePanels.
    return ServePanel(TScene::GetActiveScene(), each);
  };
  services.getLastTelescopeTexts = [](LStr255& first, LStr255& second) {
    // Without an application both strings stay as the caller passed them.
    if (TXApplication* application = GetXApplication()) {
      first = application->GetPreferences().lastTelescopeText1;
      second = application->GetPreferences().lastTelescopeText2;
    }
  };
  services.setLastTelescopeTexts = [](const LStr255& first, const LStr255& second) {
    if (TXApplication* application = GetXApplication()) {
      application->GetPreferences().lastTelescopeText1 = first;
      application->GetPreferences().lastTelescopeText2 = second;
    }
  };
  services.skyInformationLink = [](const PSelection& object, LStr255& address) {
    if (TDudiPlugin::sOnlyInstance == nullptr) return false;
    TDudiPlugin::GetGlimmerfeedLink(object, address);
    // Success is judged by the address left behind: an empty one means there is no link.
    return address.Length() > 0;
  };
}

// Assigning a fresh table puts every slot back to its default in one step, so a slot added later
// needs no line here.
void RemovePluginAPIServices() { GetPluginAPIServices() = PluginAPIServices{}; }
