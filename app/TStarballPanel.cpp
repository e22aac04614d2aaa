/*
 * Carries a control's value to the shared motions, and the motions' state back to the controls.
 * ListenToMessage turns a released slider or a chosen button into a value list through SendRate or
 * SendMode, and RunWithUndo hands it to the situation of the panel's scene. In the other direction
 * the watcher calls RefreshAllPanels, which copies an agent's state into the preferences and has
 * the open panels read them again. The agent slots and the panel list are shared, while
 * fControlsValid belongs to one panel and keeps the two directions from feeding each other. A new
 * panel ignores messages until SetScene or RefreshControls has filled its controls.
 */
#include "app/TStarballPanel.h"

#include <algorithm>

#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "presentation/TStarballAgents.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/sliders/TNeoSlider.h"
#include "side_panels/UFloatingPanelWindow.h"

// Null means that there is no agent. MakeMissingStarballAgents fills an empty slot; AgentGone or
// the last panel's destructor empties it, so that no slot keeps a pointer to a deleted agent.
TAnnualMotionAgent* TStarballPanel::sAnnualMotionAgent = nullptr;
TDailyMotionAgent* TStarballPanel::sDailyMotionAgent = nullptr;
TLatitudeAgent* TStarballPanel::sLatitudeAgent = nullptr;
THeadingAgent* TStarballPanel::sHeadingAgent = nullptr;
TPrecessionAgent* TStarballPanel::sPrecessionAgent = nullptr;

namespace {

// A static inside the function is made at the first call, so the list exists whenever the first
// panel asks for it.
std::vector<TStarballPanel*>& StarballPanels() {
  static std::vector<TStarballPanel*> panels;
  return panels;
}

// Value lists of the panel: recorded, version 2; rates fixed-point with 18 places.
constexpr unsigned char kStarballListRecording = 1;
constexpr long kStarballListVersion = 2;
constexpr char kStarballRateStyle = 1;
// With 18 places a rate as small as 0.000001 still keeps 13 significant digits, places 6 to 18.
constexpr short kStarballRateDigits = 18;
// The undo and redo texts: "Undo @1 Change" of string lists 11001 and 11000, @1 the
// motions' common name.
constexpr SInt16 kStarballRedoStrings = 11000, kStarballChangeItem = 78;
const char* const kStarballName = "Starball";

// Null while there is no application; callers then leave without touching controls or agents.
TPreferences* StarballPreferences() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? &application->GetPreferences() : nullptr;
}

// One slider of the panel: its pane, the agent slot it drives and the preference rate.
struct StarballSliderSlot {
  PaneIDT pane;
  TStarballAgent* agent;
  double* rate;
};

// The agents are copied from the slots at the time of the call, so the table must be built after
// missing agents are made and not be kept. The rates are pointers into the preferences: writing
// through one changes the stored rate itself.
std::vector<StarballSliderSlot> StarballSlots(TPreferences& preferences) {
  return {{TStarballPanel::kAnnualSlider, TStarballPanel::sAnnualMotionAgent, &preferences.starballAnnualRate},
          {TStarballPanel::kDailySlider, TStarballPanel::sDailyMotionAgent, &preferences.starballDailyRate},
          {TStarballPanel::kLatitudeSlider, TStarballPanel::sLatitudeAgent, &preferences.starballLatitudeRate},
          {TStarballPanel::kHeadingSlider, TStarballPanel::sHeadingAgent, &preferences.starballHeadingRate},
          {TStarballPanel::kPrecessionSlider, TStarballPanel::sPrecessionAgent, &preferences.starballPrecessionRate}};
}

// The agents' watcher: a motion that finished or read a list shows in the panels, and a
// deleted agent leaves its slot.
class StarballPanelsStarballWatcher : public TStarballAgent::Watcher {
 public:
  void AgentChanged(TStarballAgent* agent) override { TStarballPanel::RefreshAllPanels(agent); }
  // Compares addresses only. An agent that is in none of the slots, such as one from
  // AddRenderMachineAgents, changes nothing here.
  void AgentGone(TStarballAgent* agent) override {
    if (agent == TStarballPanel::sAnnualMotionAgent) TStarballPanel::sAnnualMotionAgent = nullptr;
    if (agent == TStarballPanel::sDailyMotionAgent) TStarballPanel::sDailyMotionAgent = nullptr;
    if (agent == TStarballPanel::sLatitudeAgent) TStarballPanel::sLatitudeAgent = nullptr;
    if (agent == TStarballPanel::sHeadingAgent) TStarballPanel::sHeadingAgent = nullptr;
    if (agent == TStarballPanel::sPrecessionAgent) TStarballPanel::sPrecessionAgent = nullptr;
  }
};

StarballPanelsStarballWatcher sStarballWatcher;

void WatchStarballAgents() { TStarballAgent::SetWatcher(&sStarballWatcher); }

// Looks for the very same object in its situation's list. The agent must still be alive, since it
// is asked for its situation first.
bool IsStarballInSituation(TStarballAgent* agent) {
  TSituation* situation = agent->GetSituation();
  if (situation == nullptr) return false;
  const std::vector<TAgent*>& agents = situation->GetAgents();
  return std::find(agents.begin(), agents.end(), agent) != agents.end();
}

// Makes the agents that are missing on the situation with the stored rates, adds them to
// it and keeps them in the slots.
void MakeMissingStarballAgents(TSituation* situation, const TPreferences& preferences) {
  // Only empty slots are filled: an agent already there keeps its situation and its rate, even
  // when another situation is passed in.
  if (situation == nullptr) return;
  // Set before the first agent is made, so that the watcher is in place for whatever the new
  // agents report.
  WatchStarballAgents();
  if (TStarballPanel::sAnnualMotionAgent == nullptr) {
    auto* annual = new TAnnualMotionAgent(situation, 0.0);
    // The annual motion starts at rate 0 and gets its mode before its rate, so the stored rate
    // never runs in the wrong mode.
    annual->SetSidereal(preferences.starballSidereal);
    annual->SetRate(preferences.starballAnnualRate);
    situation->AddAgent(annual);
    TStarballPanel::sAnnualMotionAgent = annual;
  }
  if (TStarballPanel::sDailyMotionAgent == nullptr) {
    TStarballPanel::sDailyMotionAgent = new TDailyMotionAgent(situation, preferences.starballDailyRate);
    situation->AddAgent(TStarballPanel::sDailyMotionAgent);
  }
  if (TStarballPanel::sLatitudeAgent == nullptr) {
    TStarballPanel::sLatitudeAgent = new TLatitudeAgent(situation, preferences.starballLatitudeRate);
    situation->AddAgent(TStarballPanel::sLatitudeAgent);
  }
  if (TStarballPanel::sHeadingAgent == nullptr) {
    TStarballPanel::sHeadingAgent = new THeadingAgent(situation, preferences.starballHeadingRate);
    situation->AddAgent(TStarballPanel::sHeadingAgent);
  }
  if (TStarballPanel::sPrecessionAgent == nullptr) {
    TStarballPanel::sPrecessionAgent = new TPrecessionAgent(situation, preferences.starballPrecessionRate);
    situation->AddAgent(TStarballPanel::sPrecessionAgent);
  }
}

// The position is a slider value that the agent need not have yet: during a drag the text runs
// ahead of the motion's real rate.
void ShowStarballYearsPerMinute(LView* panel, double position) {
  auto* text = panel->FindPaneByID(TStarballPanel::kYearsPerMinute);
  if (text == nullptr || TStarballPanel::sAnnualMotionAgent == nullptr) return;
  text->SetDescriptor(TStarballPanel::sAnnualMotionAgent->GetDisplayableRate(position));
  text->Refresh();
}

LStr255 StarballUndoText(SInt16 list) {
  LStr255 text(list, kStarballChangeItem);
  // The text "Undo @1 Change" becomes "Undo Starball Change".
  text.ReplaceAllOccurrences(LStr255("@1"), LStr255(kStarballName));
  return text;
}

}  // namespace

TStarballPanel::TStarballPanel(LStream* stream) : TPanel(stream) { StarballPanels().push_back(this); }

// Takes the panel off the list first; while others remain, the shared agents stay as they are. The
// loop for the last panel runs over copies of the five pointers, so AgentGone may empty the slots
// during it.
TStarballPanel::~TStarballPanel() {
  std::vector<TStarballPanel*>& panels = StarballPanels();
  panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
  if (!panels.empty()) return;
  // The last panel takes the motions with it.
  for (TStarballAgent* agent : {static_cast<TStarballAgent*>(sAnnualMotionAgent),
                                static_cast<TStarballAgent*>(sDailyMotionAgent), static_cast<TStarballAgent*>(sLatitudeAgent),
                                static_cast<TStarballAgent*>(sHeadingAgent), static_cast<TStarballAgent*>(sPrecessionAgent)}) {
    if (agent == nullptr) continue;
    // An agent in its situation's list has to leave through the situation, or the list would keep
    // a dangling pointer; one outside it is deleted directly.
    if (IsStarballInSituation(agent))
      agent->GetSituation()->RemoveAgent(agent);
    else
      delete agent;
  }
  // Emptied here as well, without relying on the watcher: a stale pointer would make
  // MakeMissingStarballAgents take the slot as filled.
  sAnnualMotionAgent = nullptr;
  sDailyMotionAgent = nullptr;
  sLatitudeAgent = nullptr;
  sHeadingAgent = nullptr;
  sPrecessionAgent = nullptr;
}

void TStarballPanel::RegisterClass() {
  URegistrar::RegisterClass<TStarballPanel>(class_ID);
  WatchStarballAgents();
}

// The live list, not a copy: a caller whose loop may open or close panels has to copy it first.
const std::vector<TStarballPanel*>& TStarballPanel::GetPanels() { return StarballPanels(); }

void TStarballPanel::SetScene(TScene* scene) {
  TPanel::SetScene(scene);
  TPreferences* preferences = StarballPreferences();
  if (scene == nullptr || preferences == nullptr) return;
  // Setting the controls below can send messages to this panel if it already listens to them. With
  // the flag off they are dropped; otherwise merely showing the stored values would run undoable
  // value lists.
  fControlsValid = false;
  if (auto* button = dynamic_cast<LControl*>(FindPaneByID(preferences->starballSidereal ? kSiderealButton : kSolarButton)))
    button->SetValue(1);
  for (PaneIDT id : {kSiderealButton, kSolarButton})
    if (auto* button = dynamic_cast<LControl*>(FindPaneByID(id))) button->AddListener(this);

  // Has to come before StarballSlots, which would otherwise copy null pointers for the agents made
  // here.
  MakeMissingStarballAgents(scene->GetSituation(), *preferences);
  for (const StarballSliderSlot& slot : StarballSlots(*preferences)) {
    // Set directly, without a value list, so opening a panel leaves nothing to undo. This happens
    // before the pane is looked up, so a layout that lacks a slider still gets its motion's rate.
    if (slot.agent != nullptr) slot.agent->SetRate(*slot.rate);
    auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(slot.pane));
    if (slider == nullptr) continue;
    slider->SetRightValue(*slot.rate, true);
    slider->AddListener(this);
  }
  if (auto* annual = dynamic_cast<TNeoSlider*>(FindPaneByID(kAnnualSlider)))
    ShowStarballYearsPerMinute(this, annual->GetRightValue());
  fControlsValid = true;
}

// The message code is compared with the pane IDs of the buttons and sliders; a code that matches
// none is ignored.
void TStarballPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr || !fControlsValid) return;
  TPreferences* preferences = StarballPreferences();
  if (preferences == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (code == kSiderealButton || code == kSolarButton) {
    // Choosing a mode also turns the other button off. Only the value 1 counts, so one choice
    // gives one value list and not two.
    if (message->GetValue() != 1 || sAnnualMotionAgent == nullptr) return;
    SendMode(code == kSiderealButton);
    return;
  }
  for (const StarballSliderSlot& slot : StarballSlots(*preferences)) {
    if (slot.pane != code) continue;
    auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane());
    if (slot.agent == nullptr || slider == nullptr) return;
    // The read-out follows the annual knob while it moves.
    if (code == kAnnualSlider) ShowStarballYearsPerMinute(this, slider->GetRightValue());
    // A knob in motion stops here, so a whole drag ends as one value list and one undo step.
    if (slider->IsTracking()) return;
    // Read once, before the list runs: an agent that takes in the list reports back, and
    // RefreshAllPanels then sets the sliders again.
    const double rate = slider->GetRightValue();
    SendRate(slot.agent, rate);
    *slot.rate = rate;
    return;
  }
}

// The agent makes the key, which ties the rate to its own motion. The list is handed over to
// RunWithUndo and must not be used afterwards.
void TStarballPanel::SendRate(TStarballAgent* agent, double rate) {
  auto* list = new TValueList(kStarballListRecording, kStarballListVersion);
  LStr255 key;
  list->SetDouble(agent->CreateLabel(TStarballAgent::kStarballStrings, TStarballAgent::kRateKey, key), rate,
                  kStarballRateStyle, kStarballRateDigits, 0);
  RunWithUndo(list);
}

// Needs an annual agent; ListenToMessage checks for it before the call. For sidereal the list
// holds solar 0 and sidereal 1, for solar the reverse.
void TStarballPanel::SendMode(bool sidereal) {
  auto* list = new TValueList(kStarballListRecording, kStarballListVersion);
  // The mode chosen is on and the other one off: the motion acts only on the key that is
  // on, and the undo, which records both keys as they were, so turns the old mode back on.
  LStr255 key;
  // One string serves for both labels, so each SetBoolean has to come before the next CreateLabel
  // overwrites it.
  sAnnualMotionAgent->CreateLabel(TStarballAgent::kStarballStrings, TStarballAgent::kSolarKey, key);
  list->SetBoolean(key, sidereal ? 0 : 1, 0);
  sAnnualMotionAgent->CreateLabel(TStarballAgent::kStarballStrings, TStarballAgent::kSiderealKey, key);
  list->SetBoolean(key, sidereal ? 1 : 0, 0);
  RunWithUndo(list);
  if (TPreferences* preferences = StarballPreferences()) {
    // The two flags are kept opposite, here and in RefreshAllPanels; the controls read only
    // starballSidereal.
    preferences->starballSidereal = sidereal;
    preferences->starballSolar = !sidereal;
  }
}

// Takes over the list in either case: without a scene or a situation it is deleted here, otherwise
// it goes to the situation.
void TStarballPanel::RunWithUndo(TValueList* list) {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation == nullptr) {
    delete list;
    return;
  }
  // The redo text, from list 11000, goes first and the undo text, from 11001, second.
  situation->ExecuteValueListWithUndo(list, StarballUndoText(kStarballRedoStrings), StarballUndoText(kStarballRedoStrings + 1));
}

void TStarballPanel::RefreshControls() {
  TPreferences* preferences = StarballPreferences();
  if (preferences == nullptr) return;
  // Breaks a circle: a slider set here could send a message, which would run a value list, whose
  // agent would report and refresh the panels again.
  fControlsValid = false;
  if (auto* button = dynamic_cast<LControl*>(FindPaneByID(preferences->starballSidereal ? kSiderealButton : kSolarButton)))
    button->SetValue(1);
  for (const StarballSliderSlot& slot : StarballSlots(*preferences)) {
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(slot.pane))) {
      slider->SetRightValue(*slot.rate, true);
      if (slot.pane == kAnnualSlider) ShowStarballYearsPerMinute(this, slider->GetRightValue());
    }
  }
  fControlsValid = true;
}

// The agent is told by its label item and not by its slot, so one outside the five slots writes to
// the preferences too.
void TStarballPanel::RefreshAllPanels(TStarballAgent* agent) {
  TPreferences* preferences = StarballPreferences();
  if (agent == nullptr || preferences == nullptr) return;
  switch (agent->GetLabelItem()) {
    case TStarballAgent::kAnnualLabel:
      // The mode is taken only from a real annual agent, the rate in either case.
      if (auto* annual = dynamic_cast<TAnnualMotionAgent*>(agent)) {
        preferences->starballSidereal = annual->IsSidereal();
        preferences->starballSolar = !annual->IsSidereal();
      }
      preferences->starballAnnualRate = agent->GetRate();
      break;
    case TStarballAgent::kDailyLabel: preferences->starballDailyRate = agent->GetRate(); break;
    case TStarballAgent::kLatitudeLabel: preferences->starballLatitudeRate = agent->GetRate(); break;
    case TStarballAgent::kHeadingLabel: preferences->starballHeadingRate = agent->GetRate(); break;
    case TStarballAgent::kPrecessionLabel: preferences->starballPrecessionRate = agent->GetRate(); break;
    // With an unknown label nothing is stored, but the panels are still refreshed.
    default: break;
  }
  // The copy keeps the loop valid if the list changes meanwhile. A panel deleted during the loop
  // would still be in the copy, so a refresh must not close panels.
  for (TStarballPanel* panel : std::vector<TStarballPanel*>(StarballPanels())) panel->RefreshControls();
}

TStarballPanel* TStarballPanel::AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene) {
  TPreferences* preferences = StarballPreferences();
  if (scene == nullptr || preferences == nullptr) return nullptr;
  // Made before the window opens, so the motions exist even when Open returns no panel.
  MakeMissingStarballAgents(scene->GetSituation(), *preferences);
  return UFloatingPanelWindow::Open<TStarballPanel>(kWindowLayout, skyWindow, scene);
}

// These agents stay out of the shared slots, so closing the last panel does not remove them.
// Nothing checks for agents already there: a second call on the same situation adds five more.
void TStarballPanel::AddRenderMachineAgents(TSituation* situation) {
  if (situation == nullptr) return;
  WatchStarballAgents();
  situation->AddAgent(new TAnnualMotionAgent(situation, 0.0));
  situation->AddAgent(new TDailyMotionAgent(situation, 0.0));
  situation->AddAgent(new TLatitudeAgent(situation, 0.0));
  situation->AddAgent(new THeadingAgent(situation, 0.0));
  situation->AddAgent(new TPrecessionAgent(situation, 0.0));
}
