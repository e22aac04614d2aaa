/*
 * Joins a check box to one switch of a guide's option set. Reading goes through the subclass's
 * ReadPart, writing sends fKey through the situation, and the set's change message then updates
 * the row.
 */
#include "options/TGuidePartItem.h"

#include "document/TOptions.h"
#include "foundation/system/TMessage.h"
#include "layers/guides/TGuideOptionsBase.h"

TGuidePartItem::TGuidePartItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options,
                               const LStr255& name, SInt32 sortOrder, SInt16 key)
    : TCustomNameItem(groupType, situation, options, name, sortOrder, false, false), fKey(key) {
  // A row listens to its option set for its whole life (a second registration changes nothing).
  if (options != nullptr) options->AddListener(this);
}

TGuidePartItem::~TGuidePartItem() = default;

// The unchecked cast holds because the constructor takes no other kind of option set.
TGuideOptionsBase* TGuidePartItem::GuideOptions() const { return static_cast<TGuideOptionsBase*>(fOptions); }

// Goes past TCustomNameItem straight to TOptionItem's version.
void TGuidePartItem::GetItemNameForDisplay(LStr255& outName) const { TOptionItem::GetItemNameForDisplay(outName); }

// The null test must come first, as ReadPart takes a reference.
bool TGuidePartItem::GetOptionOn() const { return fOptions != nullptr && ReadPart(*GuideOptions()); }

void TGuidePartItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kGuideKeyStrings, fKey, on}}, kGuideSwitchUndoItem);
}

void TGuidePartItem::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (message->GetMessage() == msg_OptionsChanged) {
    UpdateItem(0);
    return;
  }
  TOptionObjectItem::ListenToMessage(message);
}
