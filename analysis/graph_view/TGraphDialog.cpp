/*
 * Connects a sheet of controls to the live preferences of a graph view. SetScene finds the view,
 * saves a copy of its preferences, fills the object list and subscribes to the controls; from then
 * on ListenToMessage writes each change straight into the view's preferences and refreshes the
 * graph. Changes that affect computed values also make the engine drop its records. Close ends the
 * link to the view, after which messages are ignored, so whatever needs the view or the saved copy
 * must happen before it.
 */
#include "analysis/graph_view/TGraphDialog.h"

#include <cstdio>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TConjunctionPushButton.h"
#include "analysis/graph_view/TGraphView.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TSelectionItemComparator.h"
#include "platform/LException.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "scene/TScene.h"
#include "scene/TSceneGraph.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The panes SetScene subscribes to directly. One that is absent from the layout, or that is not a
// broadcaster, is passed over.
constexpr PaneIDT kListenedPanes[] = {'Brig', 'Fill', 'DayL', 'SeSz', 'Labl', 'DimL', 'Grid', 'Clea',
                                      'GoLe', 'GoRi', 'Ran-', 'Ran+', 'Vert', 'Line', 'Squa'};
constexpr SInt16 kTitles = 10155, kSecondTitles = 10205;

void SetControl(LPane* pane, SInt32 value) {
  if (pane != nullptr) pane->SetValue(value);
}

void EnablePane(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace

TGraphDialog::TGraphDialog(LStream* stream) : LDialogBox(stream) {}

// Defined here because destroying the saved preferences needs the complete TValueList, which the
// header only declares.
TGraphDialog::~TGraphDialog() = default;

TGraphDialog* TGraphDialog::ShowOptionsDialog(TScene* scene) {
  // Checked before the window is made, so a scene without a graph never leaves an empty sheet to
  // dispose of.
  if (scene == nullptr || dynamic_cast<TGraphView*>(TSceneGraph::GraphOf(scene)) == nullptr) return nullptr;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(kLayoutID, LCommander::sTopCommander);
  } catch (const LException& error) {
    std::fprintf(stderr, "The graph options could not be made: %s\n", error.what());
    return nullptr;
  }
  auto* dialog = dynamic_cast<TGraphDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kLayoutID);
  if (LWindow* sky = TDocumentSceneServices::Get().GetSceneWindow(scene)) dialog->SetSheetParent(sky);
  // Bound before the sheet is shown, so that its controls already hold the graph's settings when
  // it appears.
  dialog->SetScene(scene);
  dialog->Show();
  dialog->Select();
  return dialog;
}

void TGraphDialog::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  fGraphView = dynamic_cast<TGraphView*>(TSceneGraph::GraphOf(scene));
  if (fGraphView == nullptr) return;
  fGraphView->AddListener(this);
  fSavedPrefs = std::make_unique<TValueList>(1, 2);
  // The copy is taken before the controls are subscribed to or set, so it holds the state from
  // before any edit; Cancel reads it back.
  fGraphView->GetPrefs().WriteToValueList(*fSavedPrefs);

  if (auto* browser = dynamic_cast<TSelectionBrowser*>(FindPaneByID('DatB'))) {
    browser->fViewFlag = true;
    browser->SetSituation(scene != nullptr ? scene->GetSituation() : nullptr);
    browser->SetComparator(new TSelectionItemComparator, true);
    browser->AddColumn(new TColumnInfo(kColumnPopup, LStr255(kTitles, 6), LStr255(kSecondTitles, 6), 25, 25, 25, false,
                                       0, false, false, true),
                       true);
    browser->AddColumn(new TColumnInfo(kColumnName, LStr255(kTitles, 1), LStr255(kSecondTitles, 1), 25, 400, 100, true,
                                       0, false, false, true),
                       true);
    browser->AddColumn(new TColumnInfo(kColumnOrbitSize, LStr255(kTitles, 4), LStr255(kSecondTitles, 4), 20, 200, 90,
                                       true, -1, false, false, true),
                       true);
    browser->SetSortColumn(kColumnName);
    TGraphingEngine* engine = fGraphView->GetEngine();
    for (long i = 1; i <= engine->GetNumberOfSelections(); ++i) {
      TSelection* object = nullptr;
      engine->GetSelectionForIndex(i, object);
      // Selection numbers start at 1. The row takes a clone, leaving the engine's object with the
      // engine.
      if (object != nullptr) browser->InsertItem(new TSelectionItem(object->Clone(), true, 1), nullptr);
    }
  }
  for (PaneIDT id : kListenedPanes)
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
  SetupControls();
}

void TGraphDialog::SetupControls() {
  if (fGraphView == nullptr) return;
  const TConjunctionPrefs& prefs = fGraphView->GetPrefs();
  if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID('Brig'))) slider->SetRightValue(prefs.fBrightness, true);
  SetControl(FindPaneByID('Labl'), prefs.fShowLabels);
  SetControl(FindPaneByID('DimL'), prefs.fDimLabels);
  SetControl(FindPaneByID('Grid'), prefs.fShowGrid);
  // Dimming and the grid can be changed only while labels are shown. Disabling their controls
  // leaves the stored settings as they are.
  EnablePane(FindPaneByID('DimL'), prefs.fShowLabels);
  EnablePane(FindPaneByID('Grid'), prefs.fShowLabels);
  SetControl(FindPaneByID('SeSz'), prefs.fShowSizes);
  SetControl(FindPaneByID('Fill'), prefs.fFillUnderMaxima);
  SetControl(FindPaneByID('DayL'), prefs.fShowDaylight);
  SetControl(FindPaneByID('Vert'), prefs.fGraphMode);
  SetControl(FindPaneByID('VScl'), prefs.fVerticalScale);
  // The two buttons show the same setting as 'VScl': scale 1 turns on 'Line', 2 turns on 'Squa',
  // and any other value leaves both off.
  SetControl(FindPaneByID('Line'), prefs.fVerticalScale == 1);
  SetControl(FindPaneByID('Squa'), prefs.fVerticalScale == 2);
  EnableDisableControls();
}

void TGraphDialog::EnableDisableControls() {
  if (fGraphView == nullptr) return;
  const SInt32 mode = fGraphView->GetPrefs().fGraphMode;
  // Filling is offered in every mode but elongation, sizes only in separation and elongation. In
  // separation mode both are therefore enabled; in an altitude graph only filling is.
  EnablePane(FindPaneByID('Fill'), mode != kGraphElongation);
  EnablePane(FindPaneByID('SeSz'), mode == kGraphSeparation || mode == kGraphElongation);
}

void TGraphDialog::RefreshGraph() {
  if (fGraphView != nullptr) fGraphView->Refresh();
}

void TGraphDialog::Close() {
  // The view can outlast the sheet, so it must stop sending messages here. The null pointer then
  // makes ListenToMessage return early for anything that still arrives while the window closes.
  if (fGraphView != nullptr) fGraphView->RemoveListener(this);
  fGraphView = nullptr;
  fSavedPrefs.reset();
  DoClose();
}

void TGraphDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fGraphView == nullptr) return;
  TConjunctionPrefs& prefs = fGraphView->GetPrefs();
  TGraphingEngine* engine = fGraphView->GetEngine();
  const SInt32 value = SInt32(message->GetValue());
  switch (message->GetMessage()) {
    case 'Brig':
      // The brightness is read from the slider's right value, not from the message; the conversion
      // drops any fraction.
      if (auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane()))
        prefs.fBrightness = SInt32(slider->GetRightValue());
      RefreshGraph();
      return;
    case 'Labl':
      prefs.fShowLabels = value != 0;
      EnablePane(FindPaneByID('DimL'), prefs.fShowLabels);
      EnablePane(FindPaneByID('Grid'), prefs.fShowLabels);
      RefreshGraph();
      return;
    case 'DimL':
      prefs.fDimLabels = value != 0;
      RefreshGraph();
      return;
    case 'Grid':
      prefs.fShowGrid = value != 0;
      RefreshGraph();
      return;
    case 'Fill':
      prefs.fFillUnderMaxima = value != 0;
      RefreshGraph();
      return;
    case 'VScl':
      prefs.fVerticalScale = value;
      RefreshGraph();
      return;
    case 'Line':
    case 'Squa':
      // Only the button being turned on counts. When 'Squa' replaces 'Line', a message from 'Line'
      // with value 0 is ignored, and 'Squa' with value 1 sets the scale to 2.
      if (value == 1) {
        prefs.fVerticalScale = message->GetMessage() == 'Line' ? 1 : 2;
        RefreshGraph();
      }
      return;
    case 'SeSz':
    case 'DayL':
      // The half sizes and the sky colours are computed with the records.
      (message->GetMessage() == 'SeSz' ? prefs.fShowSizes : prefs.fShowDaylight) = value != 0;
      engine->PrefsChanged();
      RefreshGraph();
      return;
    case 'Vert':
      prefs.fGraphMode = value;
      // The records hold values computed in the old mode, so they are dropped before the redraw.
      // The enabling that follows reads the mode from the preferences and so has to come after the
      // assignment.
      engine->PrefsChanged();
      EnableDisableControls();
      RefreshGraph();
      return;
    case 'Clea':
      engine->StopChartingAll();
      RefreshGraph();
      return;
    case 'AddS': {
      TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
      // Acts only when exactly one object is selected in the scene; none or several leave the
      // chart unchanged. The list counts from 1.
      if (situation != nullptr && situation->GetSelections().GetCount() == 1) {
        engine->StartChartingSelection(situation->GetSelections()[1]);
        RefreshGraph();
      }
      return;
    }
    case 'Copy':
      RefreshGraph();
      return;
    case 'Expo':
      fGraphView->ExportDataToTextFile(nullptr);
      return;
    case 'Ran-':
    case TConjunctionPushButton::kZoomIn:
      fGraphView->ZoomTime(1);
      return;
    case 'Ran+':
    case TConjunctionPushButton::kZoomOut:
      fGraphView->ZoomTime(0);
      return;
    case TConjunctionPushButton::kPanForward:
    case TConjunctionPushButton::kPanBack:
      // The repeat count exists only in the pan message class, so a plain message with the same
      // number is ignored.
      if (auto* pan = dynamic_cast<const TConjunctionPanMessage*>(message))
        fGraphView->Pan(message->GetMessage() == TConjunctionPushButton::kPanForward, pan->GetRepeatCount());
      return;
    case TConjunctionPushButton::kPressEnded:
      RefreshGraph();
      return;
    case TConjunctionPushButton::kRepeated:
      // Sent while the button is still held, so the graph is drawn at once instead of waiting for
      // a refresh. This lets the curve follow the zoom or pan.
      fGraphView->DrawNow();
      return;
    case TGraphView::kModeChangedMessage:
      // The view reports a change of mode, so the controls are loaded again from its preferences.
      SetupControls();
      return;
    case msg_OK:
      Close();
      return;
    case msg_Cancel:
      // The copy must be read back before Close, which deletes it. The restored mode, sizes or
      // daylight setting may differ from those the records were computed with, so the records are
      // dropped as well.
      if (fSavedPrefs != nullptr) prefs.ReadFromValueList(*fSavedPrefs);
      engine->PrefsChanged();
      RefreshGraph();
      Close();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}
