/*
 * Builds a cluster titled by a pop-up menu button and passes that button's message on to the
 * cluster's listeners. Both constructors end in InitClusteredPopup. The class has no AdaptChildren
 * of its own, so the inherited one leaves the grouped panes alone unless a subclass overrides it.
 */
#include "ui/sliders/TClusteredPopup.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LPopupButton.h"

TClusteredPopup::TClusteredPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool value,
                                 SInt16 textTraits, ConstStr255Param title, SInt16 menuID, SInt16 width)
    : TCluster(paneInfo, viewInfo, textTraits) {
  InitClusteredPopup(value, title, menuID, width);
}

TClusteredPopup::TClusteredPopup(LStream* stream) : TCluster(stream) {
  bool value = false;
  Str255 title;
  title[0] = 0;
  SInt16 menuID = 0, width = 0;
  if (stream != nullptr) {
    // Only zero or non-zero matters: a stored 3 selects item 1, not item 3.
    value = stream->ReadUInt8() != 0;
    fTextTraitsID = stream->ReadInt16();
    stream->ReadPString(title);
    menuID = stream->ReadInt16();
    width = stream->ReadInt16();
  }
  InitClusteredPopup(value, title, menuID, width);
}

TClusteredPopup::~TClusteredPopup() = default;

void TClusteredPopup::InitClusteredPopup(bool value, ConstStr255Param title, SInt16 menuID, SInt16 width) {
  SPaneInfo info;
  info.paneID = GetPaneID();
  info.width = width;
  info.height = 20;
  info.visible = info.enabled = 1;
  info.left = 11;
  info.top = 0;
  // Item 1 when set; otherwise the class library's pop-up still shows its first item (it has
  // no empty choice while its menu has items).
  auto* popup = new LPopupButton(info, GetPaneID(), menuID, LPopupButton::kControlPopupFixedWidthVariant, title,
                                 value ? 1 : 0);
  popup->PutInside(this);
  popup->FinishCreate();
  popup->AddListener(this);
  // SetValue below works through this pointer and would leave the pop-up untouched if it were
  // still null.
  fTitleControl = popup;
  SetValue(value ? 1 : 0);
}

void TClusteredPopup::ListenToMessage(const TMessage* message) {
  // Button and cluster share one pane id, which is also the message number; anything else is
  // ignored.
  if (message == nullptr || message->GetMessage() != GetPaneID()) return;
  AdaptChildren();
  if (IsBroadcasting()) BroadcastMessage(*message);
}
