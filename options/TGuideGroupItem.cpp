/*
 * Registers the row with its guide's option set and updates it when the set reports a change.
 */
#include "options/TGuideGroupItem.h"

#include "document/TOptions.h"
#include "foundation/system/TMessage.h"
#include "layers/guides/TGuideOptionsBase.h"

TGuideGroupItem::TGuideGroupItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options,
                                 const LStr255& name, SInt32 sortOrder)
    : TCustomNameItem(groupType, situation, options, name, sortOrder, true, true), fGuideOptions(options) {
  if (options != nullptr) options->AddListener(this);
}

TGuideGroupItem::~TGuideGroupItem() = default;

void TGuideGroupItem::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // The row's text names the parts that are on, so it goes stale with each change of the set.
  if (message->GetMessage() == msg_OptionsChanged) {
    UpdateItem(0);
    return;
  }
  TOptionObjectItem::ListenToMessage(message);
}
