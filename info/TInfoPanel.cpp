// The info panel: its wiring to the scene, what it shows and the refresh command.

#include "info/TInfoPanel.h"

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LControl.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TInfoAtom.h"
#include "selection/TInfoAtomComparator.h"
#include "selection/TLocationAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TStaticAtom.h"
#include "info/TInfoBrowser.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {
constexpr SInt32 kMoonPlanetID = 5;
// The side panels' tab titles; the info panel's tab.
constexpr SInt16 kTabTitles = 10132;
constexpr SInt16 kInfoTabItem = 11;
constexpr PaneIDT kSideTabsPane = 'TabP';
constexpr PaneIDT kPanelPopupPane = 'Pop1';

// The location's rows, appended to an array of atoms.
class LocationAtoms : public TLocationInfoAtoms {
 public:
  // The array is borrowed: the collector only appends to it, and MakeSceneAndLocationAtoms sorts
  // it and hands it on. The atoms are made with new and outlive the collector, since the array
  // holds the pointers.
  explicit LocationAtoms(TArray<TInfoAtom*>* atoms) : fAtoms(atoms) {}
  void AppendLocationAtom(UInt32 type, UInt32 order, const LStr255& title, TLocation* location) override {
    fAtoms->AddItem(new TLocationAtom(type, order, title, location));
  }
  void AppendStaticAtom(UInt32 type, UInt32 order, const LStr255& title, const LStr255& text) override {
    fAtoms->AddItem(new TStaticAtom(type, order, title, text));
  }

 private:
  TArray<TInfoAtom*>* fAtoms;
};
}  // namespace

TInfoPanel::TInfoPanel(LStream* stream) : TPanel(stream) {}

// The panel stops listening before it takes its parts down, so that no message from the scene or
// its situation can ask for rows halfway through.
TInfoPanel::~TInfoPanel() {
  TSceneInfoPanel::Withdraw(this);
  if (fScene != nullptr) ListenToScene(fScene, false);
  // The browser's rows point at the choice: they go first.
  if (fInfoBrowser != nullptr) fInfoBrowser->SetInfoAtoms(nullptr, nullptr);
  delete fCurrentChoice;
}

void TInfoPanel::FinishCreateSelf() {}

// The panel's own panes come first, then those of the whole window, so a control may sit outside
// the panel. The result may be null; the callers pass it through a dynamic_cast and test that.
LPane* TInfoPanel::FindControl(PaneIDT id) {
  if (LPane* pane = FindPaneByID(id)) return pane;
  LWindow* window = GetWindow();
  return window != nullptr ? window->FindPaneByID(id) : nullptr;
}

// Adds or removes the panel as a listener of the scene and, when there is one, of its situation.
// Removing asks HasListener first, so it may be done when nothing was registered. Adding does not
// ask, so SetScene has to undo the old scene before it listens to a new one.
void TInfoPanel::ListenToScene(TScene* scene, bool listen) {
  if (scene == nullptr) return;
  TSituation* situation = scene->GetSituation();
  if (listen) {
    scene->AddListener(this);
    if (situation != nullptr) situation->AddListener(this);
  } else {
    if (scene->HasListener(this)) scene->RemoveListener(this);
    if (situation != nullptr && situation->HasListener(this)) situation->RemoveListener(this);
  }
}

void TInfoPanel::SetScene(TScene* scene) {
  // Setting the same scene again changes nothing; going on would register the panel as a listener
  // a second time.
  if (scene == fScene) return;
  if (fScene != nullptr) {
    // The old scene is left before the mixin takes the new one, because fScene must still point at
    // the scene whose listeners are removed.
    ListenToScene(fScene, false);
    // The entry is cleared only if it names this panel, so a panel that is not the scene's info
    // panel leaves another one's entry alone.
    if (TSceneInfoPanel::InfoPanelOf(fScene) == this) TSceneInfoPanel::SetInfoPanelOf(fScene, nullptr);
  }
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) {
    // Without a scene the browser lets go of its scene too, and no rows are rebuilt. The current
    // choice is kept.
    if (fInfoBrowser != nullptr) fInfoBrowser->SetScene(nullptr);
    return;
  }
  ListenToScene(scene, true);
  if (GetUserCon() == kSceneInfoPanelUserCon) {
    TSceneInfoPanel::SetInfoPanelOf(scene, this);
    // A sky window's own panel starts on the Moon, when the situation has one.
    TSituation* situation = scene->GetSituation();
    if (situation != nullptr && situation->FindPlanet(kMoonPlanetID) != nullptr) {
      if (TSelection* moon = TSelectionSkyServices::Get().NewBodySelection(kMoonPlanetID)) {
        delete fCurrentChoice;
        fCurrentChoice = moon;
      }
    }
  }
  if (auto* automatic = dynamic_cast<LControl*>(FindControl(msg_InfoRefreshAutomatically))) {
    automatic->AddListener(this);
    // The scene keeps the box's value as the automatic refresh preference.
    automatic->AddListener(scene);
    automatic->SetValue(gScenePreferences.fInfoPanelAutoRefresh ? 1 : 0);
  }
  if (auto* now = dynamic_cast<LControl*>(FindControl(msg_InfoRefreshNow))) {
    now->AddListener(this);
    // The refresh button starts out matching the preference. Later changes of the box reach
    // ListenToMessage, which enables or disables the button in the same way.
    if (gScenePreferences.fInfoPanelAutoRefresh) now->Disable();
  }
  // This button is looked for inside the panel only, unlike the two refresh controls, which may
  // also be elsewhere in the window.
  if (auto* web = dynamic_cast<LControl*>(FindPaneByID(msg_InfoWebInformation))) web->AddListener(this);
  fInfoBrowser = dynamic_cast<TInfoBrowser*>(FindPaneByID('DatB'));
  if (fInfoBrowser != nullptr) {
    fInfoBrowser->SetOwningPanel(this);
    fInfoBrowser->SetScene(scene);
    fInfoBrowser->MakeColumns();
  }
  // This comes last because it needs the browser found above and the new scene; without a browser
  // it returns at once.
  MakeInfoAtomsForCurrentChoice();
}

// Returns an array in every case, empty when there is no scene, so the caller has one to pass on
// or delete. The scene's rows and the location's go into the same array and are sorted together,
// so the final order comes from the comparator and not from the order of adding.
TArray<TInfoAtom*>* TInfoPanel::MakeSceneAndLocationAtoms() {
  auto* atoms = new TArray<TInfoAtom*>;
  if (fScene == nullptr) return atoms;
  fScene->MakeInfoAtoms(atoms);
  TSituation* situation = fScene->GetSituation();
  if (situation != nullptr && situation->GetLocation() != nullptr) {
    LocationAtoms collector(atoms);
    situation->GetLocation()->MakeInfoAtoms(situation, &collector);
  }
  // The comparator has to be in place before Sort, which orders by it.
  atoms->SetComparator(&TInfoAtomComparator::sSingleInstance, false);
  atoms->Sort();
  return atoms;
}

// Rebuilds all rows, where RefreshValuesNow only recomputes the value column. fCurrentChoice alone
// decides what is listed: the object's rows when it is set, otherwise those of the scene and
// location. The array is handed to the browser and not deleted here.
void TInfoPanel::MakeInfoAtomsForCurrentChoice() {
  if (fInfoBrowser == nullptr) return;
  TArray<TInfoAtom*>* atoms = nullptr;
  if (fCurrentChoice != nullptr) {
    atoms = new TArray<TInfoAtom*>;
    fCurrentChoice->MakeInfoAtoms(fScene != nullptr ? fScene->GetSituation() : nullptr, atoms);
    atoms->SetComparator(&TInfoAtomComparator::sSingleInstance, false);
    atoms->Sort();
  } else {
    atoms = MakeSceneAndLocationAtoms();
  }
  fInfoBrowser->SetInfoAtoms(atoms, fCurrentChoice);
  // New rows carry current values, so a refresh still waiting for the next frame is no longer
  // needed.
  fRefreshPending = false;
}

// Shows the selection by way of a copy, so the caller keeps its own object. A null selection
// leaves the current choice as it is, and one equal to the choice keeps the existing copy; in both
// cases the rows are still rebuilt.
void TInfoPanel::ShowInfo(TSelection* selection, bool reveal) {
  if (selection != nullptr && (fCurrentChoice == nullptr || !selection->AreEqual(fCurrentChoice))) {
    // The rows point at the old copy: they go with it.
    if (fInfoBrowser != nullptr) fInfoBrowser->SetInfoAtoms(nullptr, nullptr);
    delete fCurrentChoice;
    fCurrentChoice = selection->Clone();
  }
  MakeInfoAtomsForCurrentChoice();
  if (reveal) RevealPanel(selection != nullptr);
}

// Brings the info panel into view. In a window with side tabs the tab is found by its title, so
// the title on the tab must be the same string as (10132, 11). The pop-up is tried only when there
// are no side tabs, not when the tab is missing from them.
void TInfoPanel::RevealPanel(bool selectionGiven) {
  LWindow* window = fScene != nullptr ? fScene->GetWindow() : GetWindow();
  auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane)) : nullptr;
  if (tabs != nullptr) {
    const LStr255 title(kTabTitles, kInfoTabItem);
    if (TVerticalTabButton* tab = tabs->FindTabButtonByTitle(title)) {
      tabs->SetSelectedTabButton(tab, true, false);
      if (tabs->IsCollapsed()) tabs->Expand(gScenePreferences.fAnimatePanels);
    }
    return;
  }
  // Without side tabs the pop-up is touched only for a given selection, so ShowInfo with null
  // never switches the panel here.
  if (!selectionGiven) return;
  // A window without side tabs: its panel pop-up shows the info panel (item 6) in the
  // dome editions.
  if (auto* popup = dynamic_cast<LControl*>(FindControl(kPanelPopupPane))) {
    const char edition = TProduct::GetProduct(true)->GetProductChar();
    // Edition 'd', 'g' or 'o' sets the value 6; any other letter sets -1.
    popup->SetValue(edition == 'd' || edition == 'g' || edition == 'o' ? 6 : -1);
  }
}

void TInfoPanel::GetShownObjectName(LStr255& name) {
  // The name is emptied first, so the caller gets an empty string and not its old contents when
  // nothing is chosen.
  name = LStr255();
  if (fCurrentChoice != nullptr) fCurrentChoice->GetName(name, fScene != nullptr ? fScene->GetSituation() : nullptr);
}

// Passing false recomputes the cells at once instead of marking them. Clearing the flag keeps the
// next frame from doing the same work again.
void TInfoPanel::RefreshValuesNow() {
  if (fInfoBrowser != nullptr) fInfoBrowser->RefreshValueColumn(false);
  fRefreshPending = false;
}

void TInfoPanel::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   StringPtr outName) {
  // The command is available exactly when automatic refresh is off, the same rule SetScene applies
  // to the refresh button.
  if (command == cmd_RefreshInfoNow) {
    outEnabled = !gScenePreferences.fInfoPanelAutoRefresh;
    outUsesMark = false;
    outMark = 0;
    return;
  }
  LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TInfoPanel::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_RefreshInfoNow) {
    RefreshValuesNow();
    return true;
  }
  return LCommander::ObeyCommand(command, ioParam);
}
