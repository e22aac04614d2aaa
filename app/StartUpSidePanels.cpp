#include "app/StartUpSidePanels.h"

#include "app/TXApplication.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TSceneSideTabs.h"
#include "side_panels/TSceneTabsWindowSetUp.h"

namespace {

// The preferences as they are now: the record changes when the user edits them.
class TApplicationPanelServices : public TPanelServices {
 public:
  bool AnimateUserInterface() override {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetPreferences().sidePanelFlag58 : TPanelServices::AnimateUserInterface();
  }
  bool UniformPanelWidth() override {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetPreferences().sidePanelTabsFlag : TPanelServices::UniformPanelWidth();
  }
  // The record's side-panel width, which the preference saving writes into the layout file.
  SInt16 SidePanelWidth() override {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetPreferences().sidePanelWidth : 0;
  }
  void KeepSidePanelWidth(SInt16 width) override {
    if (TXApplication* application = GetXApplication(); application != nullptr)
      application->GetPreferences().sidePanelWidth = width;
  }
  bool ShowScrollBars() override {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetPreferences().showScrollBars : TPanelServices::ShowScrollBars();
  }
  // A first run (no save of the preferences yet) opens the window on the start tab.
  bool IsFirstRun() override {
    TXApplication* application = GetXApplication();
    return application != nullptr ? application->GetLaunchCounter() == 0 : TPanelServices::IsFirstRun();
  }
  void KeepShowScrollBars(bool shown) override {
    if (TXApplication* application = GetXApplication(); application != nullptr)
      application->GetPreferences().showScrollBars = shown;
  }
};

}  // namespace

void InstallSidePanels() {
  static TApplicationPanelServices services;
  TPanelServices::Set(&services);
  TSceneTabsWindowSetUp::Install();
  // The sky views' tab commands (the info tab's, the find tab's) act on the strip.
  TSceneSideTabs::Install();
}
