/*
 * Holds a layer's switch, brightness and brightness fade time and carries them through streams,
 * value lists, control messages, menu commands and copies between sets. The identifier leads to
 * the layer handler that supplies the commands and the name, and the set's own name starts each
 * value list key, so SetOptionsID has to come before those are used. A menu command does not touch
 * the fields: it builds a small value list that the situation executes with undo. Direct switching
 * and fade steps end in BroadcastOptionsChanged.
 */
#include "document/TOptions.h"

#include "document/OptionEdits.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TLayerBrightnessAgent.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "platform/Resources.h"

namespace {

// Translation contexts of option-set names: string list 10093 item 27, then the layer
// names' context.
constexpr SInt16 kOptionNameContextStrings = 10093;
constexpr SInt16 kOptionNameContextItem = 27;

// The partial-change lists that commands build.
constexpr long kPartialChangeVersion = 2;

// Gives null while there is no application registry, so callers test the result before using it.
TLayerHandler* HandlerOf(SInt32 optionsID) {
  TLHList* registry = TLHList::GetApplicationRegistry();
  return registry != nullptr ? registry->FindLayerHandler(optionsID) : nullptr;
}

}  // namespace

TOptions::TOptions(SInt32 category) : fCategory(category) {}

// The stream is not read here: a virtual call from a constructor would not reach a subclass's
// ReadOptionsFromStream, so reading is a separate step after construction.
TOptions::TOptions(LStream*, SInt32 category) : fCategory(category) {}

TOptions::~TOptions() = default;

// ---------------------------------------------------------------- forms

void TOptions::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  unsigned char on = false;
  // A key that is not in the list leaves its field alone, which lets a partial list change a
  // single setting. Nothing is broadcast from here.
  if (list->GetBoolean(CreateLabel(kOptionKeyStrings, kLayerOnKey, key), on)) fLayerOn.SetBooleanImmediate(on != 0);
  double value = 0.0;
  if (list->GetDouble(CreateLabel(kOptionKeyStrings, kLayerOnFadeTimeKey, key), value)) fLayerOn.SetFadeDuration(value);
  if (list->GetDouble(CreateLabel(kOptionKeyStrings, kBrightnessKey, key), value)) fBrightness = value;
  if (list->GetDouble(CreateLabel(kOptionKeyStrings, kBrightnessFadeTimeKey, key), value)) fBrightnessFadeTime = value;
}

void TOptions::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  // The keys must match those of ReadFromValueList. The switch's own fade time is read there but
  // not written here.
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kLayerOnKey, key), fLayerOn.GetBoolean(), kSwitchMark);
  list->SetDouble(CreateLabel(kOptionKeyStrings, kBrightnessKey, key), fBrightness, 1, 18, kSwitchMark);
  list->SetDouble(CreateLabel(kOptionKeyStrings, kBrightnessFadeTimeKey, key), fBrightnessFadeTime, 1, 18,
                  kSwitchMark);
}

OSType TOptions::GetClassID() const { return kOptionsClassID; }

// Reading starts after the class ID that WriteSelf puts first, so the caller must have consumed
// those 4 bytes already. The order of the fields has to stay the same in both methods.
void TOptions::ReadOptionsFromStream(LStream* stream, long) {
  fLayerOn.ReadFromStream(stream);
  fBrightness = stream->ReadDouble();
  fBrightnessFadeTime = stream->ReadDouble();
}

void TOptions::WriteSelf(LStream* stream, long) {
  // The virtual call writes the subclass's code. The 38 bytes of the base are this ID (4), the
  // switch (18) and two doubles (16).
  stream->WriteUInt32(GetClassID());
  fLayerOn.WriteToStream(stream);
  stream->WriteDouble(fBrightness);
  stream->WriteDouble(fBrightnessFadeTime);
}

// ---------------------------------------------------------------- messages

void TOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // The value -1 means that no control is attached, and the test keeps a message numbered -1 from
  // switching the layer.
  if (fControlPaneID != -1 && number == fControlPaneID) {
    SetLayerOnImmediate(message->GetValue() == 1);
  } else if (number == msg_FadeStep) {
    BroadcastOptionsChanged();
  }
  // Whatever the message was, the scene showing the set draws again.
  RedrawSettingsScene();
}

void TOptions::BroadcastOptionsChanged() {
  // Counted before the message goes out, so a listener that asks for the count already sees this
  // edit.
  OptionEdits::Note();
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

namespace OptionEdits {

namespace {
// One count for all option sets. It is never reset, so two different readings mean that some set
// was changed in between.
std::uint64_t sEdits = 0;
}

std::uint64_t Count() { return sEdits; }
void Note() { ++sEdits; }

}  // namespace OptionEdits

void TOptions::AddToList(TOptionsList* list) {
  if (list != nullptr) list->Append(this);
}

// ---------------------------------------------------------------- commands

SInt16 TOptions::GetSettingsDialogID() { return kNoSettingsDialog; }

void TOptions::FindCommandStatus(TSituation*, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                 UInt16& outMark, unsigned char*) {
  outEnabled = false;
  // GetLayerCommand and GetSettingsCommand give 0 without a handler, so a command of 0 would
  // otherwise match a set that has none.
  if (command == 0) return;  // no command of the set is 0
  if (command == GetLayerCommand()) {
    outEnabled = true;
    outUsesMark = true;
    outMark = fLayerOn.GetBoolean() ? kCheckMark : 0;
  } else if (command == GetSettingsCommand()) {
    // Only a dialog the program can make is offered.
    outEnabled = HasSettingsDialog(GetSettingsDialogID());
  }
}

bool TOptions::HasSettingsDialog(SInt16 dialogID) {
  return dialogID != kNoSettingsDialog && HasLayoutResource(dialogID);
}

// True means that the command belongs to this set, even if nothing happened because the situation
// was null or there is no dialog.
bool TOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command == 0) return false;
  if (command == GetLayerCommand()) {
    if (situation != nullptr) SetLayerOnViaValueList(situation, !fLayerOn.GetBoolean());
    return true;
  }
  if (command == GetSettingsCommand()) {
    if (const SInt16 dialogID = GetSettingsDialogID(); dialogID != kNoSettingsDialog)
      ShowSettingsDialog(situation, dialogID);
    return true;
  }
  return false;
}

SInt32 TOptions::GetLayerCommand() const {
  const TLayerHandler* handler = HandlerOf(fOptionsID);
  return handler != nullptr ? handler->GetLayerCommand() : 0;
}

SInt32 TOptions::GetSettingsCommand() const {
  const TLayerHandler* handler = HandlerOf(fOptionsID);
  return handler != nullptr ? handler->GetSettingsCommand() : 0;
}

// The base set has no labels; 0 stands for no command.
SInt32 TOptions::GetLabelCommand() const { return 0; }

// ---------------------------------------------------------------- the switch

bool TOptions::GetShouldDrawLayer() const { return fLayerOn.GetBoolean() || fLayerOn.GetFadeLevel() > 0.0; }

// Broadcasts even when the state stays the same.
void TOptions::SetLayerOnImmediate(bool on) {
  fLayerOn.SetBooleanImmediate(on);
  BroadcastOptionsChanged();
}

void TOptions::SetLayerOnViaValueList(TSituation* situation, bool on) {
  // The undo texts follow the present state: a layer that is on gets the hide item, which fits the
  // toggle that ObeyCommand asks for.
  SwitchViaValueList(situation, {{kOptionKeyStrings, kLayerOnKey, on}},
                     fLayerOn.GetBoolean() ? kHideLayerItem : kShowLayerItem);
}

// The method is const because the set itself does not change here; the new states travel in the
// list. Several switches in one call become a single undo step.
void TOptions::SwitchViaValueList(TSituation* situation, std::initializer_list<Switch> switches,
                                  SInt16 undoItem) const {
  if (situation == nullptr) return;
  auto* list = new TValueList(static_cast<unsigned char>(1), kPartialChangeVersion);
  LStr255 key;
  // IsValueListForThisSet looks for this mark in lists of version 2; without it the set would not
  // recognise the list as its own.
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  for (const Switch& s : switches) list->SetBoolean(CreateLabel(s.fKeyList, s.fKey, key), s.fOn, kSwitchMark);
  LStr255 redo;
  LStr255 undo;
  GetUndoRedoStrings(undoItem, redo, undo);
  situation->ExecuteValueListWithUndo(list, redo, undo);
  delete list;  // the situation takes the list and clears the pointer; should it not, it is ours
}

// ---------------------------------------------------------------- names

void TOptions::GetName(LStr255& outName) const {
  // Without a handler the caller's string is left as it was.
  if (const TLayerHandler* handler = HandlerOf(fOptionsID)) handler->GetLayerName(outName);
}

void TOptions::GetNameForDisplay(LStr255& outName) const {
  GetName(outName);
  if (gUniversalTranslator == nullptr) return;
  // Both attempts write to outName, so the untranslated name is kept apart for them to start from.
  // The option name context is tried first, the layer name context only if that fails.
  const LStr255 name(outName);
  if (gUniversalTranslator->TranslateName(LStr255(kOptionNameContextStrings, kOptionNameContextItem), name, outName))
    return;
  gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kLayerNameContextItem), name, outName);
}

void TOptions::GetOptionExtrasString(LStr255& outText) const { outText = ""; }

// ---------------------------------------------------------------- copies

void TOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  const auto* other = dynamic_cast<const TOptions*>(&otherOptions);
  // A set of another kind or the set itself is ignored.
  if (other == nullptr || other == this) return;
  const bool fades = gXApplication->fFadeSwitch != 0 && situation != nullptr;

  // Taken over before the brightness, because the agent below uses it as the duration of its fade.
  fBrightnessFadeTime = other->fBrightnessFadeTime;
  if (fBrightness != other->fBrightness) {
    if (fades)
      situation->AddAgent(new TLayerBrightnessAgent(situation, this, other->fBrightness, fBrightnessFadeTime));
    else
      fBrightness = other->fBrightness;
  }

  const TFadingBoolean& theirs = other->fLayerOn;
  // The switch's fade settings are copied only when the states differ, and before the switching,
  // so that this fade already runs with the other set's duration.
  if (fLayerOn.GetBoolean() != theirs.GetBoolean()) {
    fLayerOn.SetFadingAllowed(theirs.GetFadingAllowed());
    fLayerOn.SetFadeDuration(theirs.GetFadeDuration());
    // Through the situation's fade service: an agent when the fade switch is on and the
    // value may fade, else the level jumps.
    fLayerOn.SetBooleanWithFade(theirs.GetBoolean(), situation, this);
  }
}

void TOptions::UseFactoryDefaults() { SetLayerOnImmediate(true); }

// Compares kind and identifier only; category and settings may differ.
bool TOptions::RefersToSameLayerID(const TOptions& other) const {
  return GetClassID() == other.GetClassID() && fOptionsID == other.fOptionsID;
}

// ---------------------------------------------------------------- identity and keys

void TOptions::SetOptionsID(SInt32 optionsID, const LStr255& name) {
  fOptionsID = optionsID;
  fName = name;
}

// The set's name in front keeps sets that share the same key texts apart within one list. The
// result is the caller's own string, so a buffer used for several keys holds just the latest.
LStr255& TOptions::CreateLabel(SInt16 list, SInt16 item, LStr255& outLabel) const {
  outLabel = fName;
  outLabel.Append(LStr255(list, item));
  return outLabel;
}

void TOptions::GetUndoRedoStrings(SInt16 item, LStr255& outRedo, LStr255& outUndo) const {
  LStr255 name;
  GetNameForDisplay(name);
  // The same item number is used in both string lists, so the redo and undo texts must stay in
  // step. The displayed name replaces argument 1 in each.
  outRedo.Assign(kRedoStrings, item);
  outUndo.Assign(kUndoStrings, item);
  outRedo.ReplaceArg(1, name);
  outUndo.ReplaceArg(1, name);
}

bool TOptions::IsValueListForThisSet(TValueList* list) const {
  if (list == nullptr) return false;
  // Lists up to version 1 are accepted without a mark. From version 2 on, the mark under this
  // set's name must be present and true, so a switch list built for another set is refused.
  if (list->fVersion <= 1) return true;
  LStr255 key;
  unsigned char present = false;
  return list->GetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), present) && present != 0;
}
