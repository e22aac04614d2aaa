#include "layers/background/TEditIndicatorDialog.h"

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/URegistrar.h"
#include "layers/background/TEditIndicatorServices.h"
#include "layers/background/TFOVCalculatorHook.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"

namespace {
constexpr SInt32 kOK = 900, kCancel = 901;
}  // namespace

TEditIndicatorDialog::TEditIndicatorDialog(LStream* stream) : LDialogBox(stream) {}

TEditIndicatorDialog::~TEditIndicatorDialog() {
  // A calculator opened from this dialog points to it and to the working copy.
  TFOVCalculatorHook::EditDialogClosing(this);
  delete fEditCopy;
  fEditCopy = nullptr;
  // A new indicator not confirmed dies with the dialog.
  if (fOwnsIndicator) delete fIndicator;
  fIndicator = nullptr;
}

void TEditIndicatorDialog::RegisterClass() {
  URegistrar::RegisterClass<TEditIndicatorDialog>(class_ID);
  // The position panels' multi-panel view is the class library's.
  if (!URegistrar::IsRegistered(LMultiPanelView::class_ID))
    URegistrar::RegisterClass<LMultiPanelView>(LMultiPanelView::class_ID);
}

void TEditIndicatorDialog::SetIndicator(TUserIndicator* indicator, std::vector<TIndicatorBase*>* list,
                                        TUserIndicatorItem* item) {
  fItem = item;
  fIndicatorList = list;
  if (auto* panels = dynamic_cast<LMultiPanelView*>(FindPaneByID(kPanelsPane))) {
    // The layout lays the three position panels inside the view rather than naming layouts
    // of their own: they become its panels, in order, the first time.
    if (panels->GetPanelCount() == 0) {
      const std::vector<LPane*> inlinePanels(panels->GetSubPanes().begin(), panels->GetSubPanes().end());
      for (LPane* pane : inlinePanels)
        if (auto* view = dynamic_cast<LView*>(pane)) panels->AddPanel(0, view);
    }
    panels->CreateAllPanels();
    if (auto* position = dynamic_cast<LControl*>(FindPaneByID(kPositionPane))) {
      position->AddListener(panels);
      panels->SwitchToPanel(UInt16(std::clamp<SInt32>(position->GetValue(), 0, 0xFFFF)));
    }
  }
  fIndicator = indicator;
  fOwnsIndicator = item == nullptr;
  delete fEditCopy;
  fEditCopy = indicator != nullptr ? dynamic_cast<TUserIndicator*>(indicator->Clone()) : nullptr;
}

void TEditIndicatorDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kOK: Confirm(); return;
    case kCancel: Cancel(); return;
    case kDeletePane: DeleteIndicator(); return;
    default:
      if (fEditCopy != nullptr) fEditCopy->ListenToEditIndicatorMessage(message, fScene, this);
      return;
  }
}

void TEditIndicatorDialog::Confirm() {
  if (fIndicator != nullptr && fEditCopy != nullptr) {
    fIndicator->CopyIndicatorSettings(fEditCopy);
    double width = 0.0, height = 0.0;
    fIndicator->GetFOV(width, height);
    TEditIndicatorServices::Get().SetNewIndicatorSize(width, height);
    SInt32 announcement = msg_IndicatorSettingsChanged;
    if (fItem == nullptr && fIndicatorList != nullptr) {
      fIndicatorList->push_back(fIndicator);
      fOwnsIndicator = false;  // the list's from now on
      announcement = msg_IndicatorListsChanged;
    }
    Announce(announcement);
  }
  Finish();
}

void TEditIndicatorDialog::Cancel() { Finish(); }

void TEditIndicatorDialog::DeleteIndicator() {
  delete fEditCopy;
  fEditCopy = nullptr;
  if (fItem != nullptr && fIndicatorList != nullptr) {
    auto found = std::find(fIndicatorList->begin(), fIndicatorList->end(), fIndicator);
    if (found != fIndicatorList->end()) fIndicatorList->erase(found);
    // The panel drops its row when it hears the change; nothing refers to the indicator
    // after that.
    Announce(msg_IndicatorListsChanged);
    delete fIndicator;
    fIndicator = nullptr;
  }
  Finish();
}

void TEditIndicatorDialog::Announce(SInt32 message) {
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(fScene);
  auto* layer = situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
  if (layer != nullptr) layer->BroadcastMessage(TMessage(message));
}

void TEditIndicatorDialog::Finish() {
  delete fEditCopy;
  fEditCopy = nullptr;
  DoClose();
}
