// The main toolbar's creation and its binding to a scene.

#include "panels/toolbar/TCVToolbarView.h"

#include <iterator>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "framework/LControl.h"
#include "framework/LHelpTagAttachment.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeController.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolPopup.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "ui/buttons/TChoiceButton.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The panes the toolbar listens to from creation on.
constexpr PaneIDT kListenedControls[] = {'noww', 'snrs', 'noon', 'snst', 'midn', 'home', 'stlc',
                                         'nrth', 'soth', 'east', 'west', 'zeni'};
// The Harborview edition's toggle buttons, and the dome buttons that the document hears.
constexpr PaneIDT kHarborviewButtons[] = {'Info', 'Cnst', 'LocG', 'Eclp', 'RemA'};
constexpr PaneIDT kDomeButtons[] = {'Exec', 'Refr', 'Fade', 'syTi', 'sySt', 'syFl',
                                    'syLo', 'ayLo', 'syFi', 'ayFi', 'syGa', 'ayGa'};
constexpr char kHarborviewEdition = 'i';

// The toolbar's help texts (3010, n), and those of its panes, as each pane id's n.
constexpr SInt16 kHelpStrings = 3010;
struct PaneHelp {
  PaneIDT id;
  SInt16 item;
};
constexpr PaneHelp kCreationHelp[] = {
    {'ZoIn', 3},  {'ZoOu', 4},  {'EleS', 7},  {'UpUp', 1},  {'Down', 2},  {'spla', 10}, {'Forw', 11},
    {'Stop', 12}, {'Back', 13}, {'sbac', 14}, {'noww', 34}, {'snrs', 35}, {'noon', 37}, {'snst', 36},
    {'midn', 38}, {'home', 32}, {'stlc', 33}, {'nrth', 39}, {'soth', 40}, {'east', 41}, {'west', 42},
    {'zeni', 49}, {'gazD', 8},  {'fovD', 9},  {'Hand', 18}, {'Midn', 38},
};
constexpr SInt16 kTimeStepHelp = 16, kTimeStepPopupHelp = 15;
constexpr SInt16 kDateTimeHelp = 17, kDateTimePopupHelp = 5;
constexpr SInt16 kSpaceshipHelp = 43;
constexpr SInt16 kHarborviewHelp[] = {44, 45, 46, 47, 48};
constexpr SInt16 kDomeHelp[] = {19, 21, 22, 23, 24, 25, 26, 31, 27, 30, 28, 29};
constexpr SInt16 kLiveHelp = 20;
// The live switch's title: (10160, 4) while the render machines follow live, else (10160, 5).
constexpr SInt16 kStatusStrings = 10160;
constexpr SInt16 kLiveOnTitle = 4, kLiveOffTitle = 5;

template <class T>
T* Find(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

void SetHelp(LView* view, PaneIDT id, SInt16 item) {
  if (auto* pane = Find<LPane>(view, id)) LHelpTagAttachment::SetHelpText(pane, kHelpStrings, item);
}

void AddListenerTo(LView* view, PaneIDT id, LListener* listener) {
  if (listener == nullptr) return;
  if (auto* broadcaster = Find<LBroadcaster>(view, id)) broadcaster->AddListener(listener);
}

// Every direct subpane of the view that is bound to a scene gets this one (null: none).
void BindSubPanes(LView* view, TScene* scene) {
  if (view == nullptr) return;
  // A pane's binding may add panes: go through a copy.
  const std::vector<LPane*> panes = view->GetSubPanes();
  for (LPane* pane : panes) {
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) bound->SetScene(scene);
  }
}

}  // namespace

TCVToolbarView::TCVToolbarView(LStream* stream) : TToolbarView(stream) {}

TCVToolbarView::TCVToolbarView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
                               bool themedBackground, PaneIDT contentPaneID)
    : TToolbarView(paneInfo, viewInfo, useWindowToolbarButton, themedBackground, contentPaneID) {}

// The listener leaves its broadcasters and the association its scene by their own
// destructors.
TCVToolbarView::~TCVToolbarView() = default;

void TCVToolbarView::FinishCreateSelf() {
  TToolbarView::FinishCreateSelf();
  // The zoom slider's value may lie outside its range (a field wider than the projection's).
  if (auto* slider = Find<TNeoSlider>(this, 'slFO')) slider->fUnbounded = true;
  for (PaneIDT id : {PaneIDT('ZoIn'), PaneIDT('ZoOu')}) {
    if (LPane* icon = FindPaneByID(id)) icon->Show();
  }
  for (PaneIDT id : kListenedControls) {
    if (auto* control = Find<LControl>(this, id)) control->AddListener(this);
  }
  if (auto* step = Find<TTimeStepControl>(this, 'TSte')) {
    step->SetPaneHelp(kHelpStrings, kTimeStepHelp);
    step->AddHelpToPopupTexture(kHelpStrings, kTimeStepPopupHelp);
  }
  if (auto* time = Find<TEditTimeView>(this, TEditTimeView::kPaneID)) {
    time->AddListener(this);
    time->SetPaneHelp(kHelpStrings, kDateTimeHelp);
    time->AddHelpToPopupTexture(kHelpStrings, kDateTimePopupHelp);
  }
  for (const PaneHelp& help : kCreationHelp) SetHelp(this, help.id, help.item);
  fTimeStatus = Find<LControl>(this, 'Stat');
  for (PaneIDT id : {PaneIDT('Ran-'), PaneIDT('Ran+')}) AddListenerTo(this, id, this);
  if (auto* midnight = Find<TChoiceButton>(this, 'Midn')) midnight->AddListener(this);
}

void TCVToolbarView::SetScene(TScene* scene) {
  // The scene tells when it replaces its projector (a change of projection, an export that
  // draws cube faces): the gaze and field displays must follow the new one.
  if (fScene != nullptr && fScene != scene && HasBroadcaster(fScene)) fScene->RemoveListener(this);
  TSceneAssociationMixin::SetScene(scene);
  if (scene != nullptr) scene->AddListener(this);
  BindSubPanes(this, scene);
  BindSubPanes(Find<LView>(this, 'Zoom'), scene);
  BindSubPanes(Find<LView>(this, 'Well'), nullptr);
  BindSubPanes(Find<LView>(this, 'Wel2'), scene);
  if (scene == nullptr) {
    fProjector = nullptr;
    return;
  }

  TSituation* situation = scene->GetSituation();
  if (situation != nullptr) situation->AddListener(this);
  FollowProjector();
  // The permission to zoom out to the widest field (14000) changes the field display too.
  TToolbarPreferences::GetBroadcaster()->AddListener(this);

  if (auto* slider = dynamic_cast<TSceneAssociationMixin*>(FindPaneByID('slFO'))) slider->SetScene(scene);
  AddListenerTo(this, 'SFOV', scene);
  if (auto* location = Find<TLocationDisplay>(this, TLocationDisplay::kPaneID)) {
    location->SetSituation(situation);
    if (location->UpdateLocation()) location->Draw(nullptr);
  }
  AddListenerTo(this, 'LocB', this);
  for (PaneIDT id : {PaneIDT('Down'), PaneIDT('UpUp')}) {
    if (auto* icon = dynamic_cast<TSceneAssociationMixin*>(FindPaneByID(id))) icon->SetScene(scene);
    AddListenerTo(this, id, this);
  }
  AddListenerTo(this, 'Home', scene);
  UpdateTimeStatus();
  if (auto* gaze = Find<TGazeDirectionDisplay>(this, TGazeDirectionDisplay::kPaneID)) gaze->UpdateGaze();
  SetHelp(this, 'Spac', kSpaceshipHelp);
  AddListenerTo(this, 'Spac', situation);

  if (TProduct::GetProduct(true)->GetProductChar() == kHarborviewEdition) {
    for (std::size_t i = 0; i < std::size(kHarborviewButtons); ++i) {
      SetHelp(this, kHarborviewButtons[i], kHarborviewHelp[i]);
      AddListenerTo(this, kHarborviewButtons[i], this);
    }
    UpdateHarborviewButtons(scene);
  }

  TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(situation);
  if (document == nullptr) return;
  for (std::size_t i = 0; i < std::size(kDomeButtons); ++i) {
    SetHelp(this, kDomeButtons[i], kDomeHelp[i]);
    AddListenerTo(this, kDomeButtons[i], document);
  }
  if (auto* live = Find<LControl>(this, 'LivE')) {
    SetHelp(this, 'LivE', kLiveHelp);
    const bool on = gXApplication != nullptr && gXApplication->fLiveRenderCommunication != 0;
    // The document hears the switch: showing the state must not send it back as a change.
    const bool broadcasting = live->IsBroadcasting();
    live->StopBroadcasting();
    live->SetValue(on ? 1 : 0);
    live->SetDescriptor(LStr255(kStatusStrings, on ? kLiveOnTitle : kLiveOffTitle));
    if (broadcasting) live->StartBroadcasting();
    live->AddListener(document);
  }
}

void TCVToolbarView::FollowProjector() {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == fProjector) {
    if (projector != nullptr) projector->AddListener(this);  // kept once
    return;
  }
  // A projector that died has left this listener already.
  if (fProjector != nullptr && HasBroadcaster(fProjector)) fProjector->RemoveListener(this);
  fProjector = projector;
  if (fProjector != nullptr) fProjector->AddListener(this);
}

void TCVToolbarView::WidgetToggled() {
  if (fScene != nullptr) {
    const TMessage begins(kToolbarAnimationBegins);
    fScene->ListenToMessage(&begins);
  }
  TToolbarView::WidgetToggled();
  if (fScene != nullptr) {
    const TMessage step(kToolbarAnimationStep);
    fScene->ListenToMessage(&step);
    const TMessage ended(kToolbarAnimationEnded);
    fScene->ListenToMessage(&ended);
  }
}

void TCVToolbarView::DoStuffDuringAnimation() {
  if (fScene == nullptr) return;
  // The resized sky asks for its frame (held while the animation runs), which the step
  // message draws at once.
  fScene->Draw(nullptr);
  const TMessage step(kToolbarAnimationStep);
  fScene->ListenToMessage(&step);
}
