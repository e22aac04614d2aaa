/*
 * Ties a group of panes to a check box made in the constructor. Both set-up paths end in
 * InitClusteredCheckBox; afterwards a click arrives through ListenToMessage and a value set from
 * code through SetValue, and both lead to AdaptChildren.
 */
#include "ui/sliders/TClusteredCheckBox.h"

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LCheckBox.h"
#include "framework/UControlAppearance.h"

TClusteredCheckBox::TClusteredCheckBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool value,
                                       SInt16 textTraits, ConstStr255Param title)
    : TCluster(paneInfo, viewInfo, textTraits) {
  InitClusteredCheckBox(value, title);
}

TClusteredCheckBox::TClusteredCheckBox(LStream* stream) : TCluster(stream) {
  bool value = false;
  Str255 title;
  title[0] = 0;
  // Without a stream the box starts off, with an empty title.
  if (stream != nullptr) {
    value = stream->ReadUInt8() != 0;
    fTextTraitsID = stream->ReadInt16();
    stream->ReadPString(title);
  }
  InitClusteredCheckBox(value, title);
}

TClusteredCheckBox::~TClusteredCheckBox() = default;

void TClusteredCheckBox::InitClusteredCheckBox(bool value, ConstStr255Param title) {
  SPaneInfo info;
  info.paneID = GetPaneID();
  info.width = SInt16(UControlAppearance::TextWidth(title) + 20);
  info.height = 20;
  info.visible = info.enabled = 1;
  info.left = 11;
  info.top = 0;
  auto* box = new LCheckBox(info, GetPaneID(), value ? 1 : 0, title);
  box->PutInside(this);
  box->FinishCreate();
  box->AddListener(this);
  // Must be set before SetValue, which reaches the box through this pointer and then adapts the
  // panes.
  fTitleControl = box;
  SetValue(value ? 1 : 0);
}

void TClusteredCheckBox::FinishCreateSelf() {
  TCluster::FinishCreateSelf();
  AdaptChildren();
}

void TClusteredCheckBox::AdaptChildren() {
  if (fTitleControl == nullptr) return;
  const bool on = fTitleControl->GetValue() == 1;
  for (auto pane = fSubPanes.rbegin(); pane != fSubPanes.rend(); ++pane) {
    // The box itself is skipped: disabled along with the others, it could no longer be clicked to
    // turn the group on again.
    if (*pane == fTitleControl) continue;
    if (on) {
      (*pane)->Enable();
    } else {
      (*pane)->Disable();
    }
  }
}

void TClusteredCheckBox::ListenToMessage(const TMessage* message) {
  // The box carries the cluster's own pane id as its message number, so other messages stop here.
  // The panes adapt first, so listeners of the cluster find them in their new state.
  if (message == nullptr || message->GetMessage() != GetPaneID()) return;
  AdaptChildren();
  if (IsBroadcasting()) BroadcastMessage(*message);
}
