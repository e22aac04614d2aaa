// The situation option set's value-list form, its controls in an options view and its
// overlay command.

#include <cmath>
#include <cstdio>
#include <string>

#include "document/OptionEdits.h"
#include "document/TDocumentSceneServices.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TPlanetLocation.h"
#include "foundation/geometry/FRect.h"
#include "render/LView.h"
#include "render/TSceneServices.h"
#include "render/UPaneLookup.h"

namespace {

// The highest elevation (metres) at which the overlay shows while it is kept to low altitudes.
constexpr double kHighestOverlayElevation = 120000.0;

// The scene of the situation that holds the set draws again.
void RedrawSceneOf(const TSituationOptions* options) {
  // The set does not know its owner, so the owner is found by comparing addresses. A set that no
  // listed situation embeds, such as the scrap, matches nothing and redraws nothing.
  const std::vector<TSituation*>* situations = TSituation::GetSituationList();
  if (situations == nullptr) return;
  for (TSituation* situation : *situations) {
    if (&situation->GetSituationOptions() != options) continue;
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    if (TScene* scene = scenes.GetSceneOfSituation(situation)) scenes.RefreshSceneFrame(scene);
    return;
  }
}

// Writing and reading share this length, so a span in years survives the round trip: "2y" is read
// as 730 days.
constexpr double kDaysPerYear = 365.0;
// Used in reading only. A span given as "2*" becomes 1.99453912037037 days and is written back
// with the unit "d".
constexpr double kDaysPerSiderealDay = 0.9972695601851852;
// Beyond this many days a span is written in years.
constexpr double kLongestSpanInDays = 731.0;
// The interval's formatting in the list (style and digits).
constexpr char kIntervalStyle = 1;
constexpr short kIntervalDigits = 18;

// ListenToMessage compares message numbers with the IDs of the three controls below the size
// fields, so those controls must send messages numbered like their panes.
constexpr PaneIDT kSceneWidthField = 'si_w';
constexpr PaneIDT kSceneHeightField = 'si_h';
constexpr PaneIDT kHUDCheckBox = 'sHUD';
constexpr PaneIDT kAutoSelectCheckBox = 20150;
constexpr PaneIDT kMaxAutoSelectionsField = 20151;
constexpr SInt32 msg_Refresh = 900;

// A number in its shortest form ("10", "2.19178082191781").
LStr255 NumberText(double value) {
  char text[64];
  // The g format drops trailing zeros, and 15 digits with sign, point and exponent fit easily in
  // the buffer.
  std::snprintf(text, sizeof(text), "%.15g", value);
  return LStr255(text);
}

// The result can be null when the view lacks the control; RefreshControlValues and ListenToMessage
// test for that before using it.
LPane* ControlIn(LView* view, PaneIDT id) {
  return TOptionsToolkitServices::Get().FindPane(view, id, TOptionsToolkitServices::EPaneKind::kControl);
}

using UPaneLookup::TopViewOf;

}  // namespace

// ---------------------------------------------------------------- value lists

void TSituationOptions::WriteTriggers(TValueList* list, SInt32 mode, double intervalDays, double spanDays) {
  if (list == nullptr) return;
  list->SetInt32(kChangeKeys, kTimeLimitModeKey, mode, kAppearanceMark);
  // Kept in days but listed in minutes: the factory interval of 1 / 1440 day is written as 1.
  // ReadFromValueList divides again.
  list->SetDouble(kChangeKeys, kTimeLimitIntervalKey, intervalDays * kMinutesPerDay, kIntervalStyle, kIntervalDigits,
                  kAppearanceMark);
  // The sign is dropped here, so the list holds the length of the span only.
  const double days = std::fabs(spanDays);
  LStr255 span;
  // The comparisons are strict, so a value exactly on a limit takes the smaller unit: 1 day is
  // written as "24h" and 731 days as "731d", while 800 days become "2.19178082191781y". A span of
  // zero ends as "0s".
  if (days > 1.0) {
    span = days > kLongestSpanInDays ? NumberText(days / kDaysPerYear) + LStr255("y") : NumberText(days) + LStr255("d");
  } else if (days > 1.0 / kHoursPerDay) {
    span = NumberText(days * kHoursPerDay) + LStr255("h");
  } else if (days > 1.0 / kMinutesPerDay) {
    span = NumberText(days * kMinutesPerDay) + LStr255("m");
  } else {
    span = NumberText(days * kSecondsPerDay) + LStr255("s");
  }
  list->Set(kChangeKeys, kTimeLimitSpanKey, span, kAppearanceMark);
}

bool TSituationOptions::ReadSpan(const LStr255& text, double& outDays) {
  // One character cannot hold both a number and its unit.
  if (text.Length() <= 1) return false;
  // Characters of an LStr255 count from 1, so the index equal to the length is the last one.
  const unsigned char unit = text[text.Length()];
  const LStr255 number(text.ConstTextPtr(), UInt8(text.Length() - 1));
  const double value = double(number);
  // NaN stands for a text that is no number; outDays is then left untouched.
  if (number.Length() == 0 || std::isnan(value)) return false;
  switch (unit) {
    case '*': outDays = value * kDaysPerSiderealDay; break;
    case 'h': outDays = value / kHoursPerDay; break;
    // For example, "45m" gives 45 / 1440 = 0.03125 days.
    case 'm': outDays = value / kMinutesPerDay; break;
    case 's': outDays = value / kSecondsPerDay; break;
    case 'y': outDays = value * kDaysPerYear; break;
    default: outDays = value; break;  // 'd', or a letter that names no unit
  }
  return true;
}

void TSituationOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  // The time limits go under plain keys, without the set's name, through the static writer that
  // needs no option set.
  WriteTriggers(list, fTimeLimitMode, fTimeLimitInterval, fTimeLimitSpan);
  LStr255 key;
  list->SetBoolean(CreateLabel(kChangeKeys, kOverlayKey, key), fOverlay.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kChangeKeys, kWhiteSkyKey, key), fWhiteSky, kSwitchMark);
  list->SetBoolean(CreateLabel(kChangeKeys, kShowHUDKey, key), fShowHUD, kSwitchMark);
  list->SetBoolean(CreateLabel(kChangeKeys, kAutoSelectKey, key), fAutoSelect, kSwitchMark);
  list->SetInt32(CreateLabel(kChangeKeys, kMaxAutoSelectionsKey, key), fMaxAutoSelections, kAppearanceMark);
  list->SetBoolean(kLockViewSizeKeys, kLockViewSizeKey, fLockViewSize, kAppearanceMark);
}

void TSituationOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  unsigned char flag = 0;
  if (list->GetBoolean(CreateLabel(kChangeKeys, kWhiteSkyKey, key), flag)) fWhiteSky = flag != 0;
  if (list->GetBoolean(CreateLabel(kChangeKeys, kShowHUDKey, key), flag)) fShowHUD = flag != 0;
  if (list->GetBoolean(CreateLabel(kChangeKeys, kAutoSelectKey, key), flag)) fAutoSelect = flag != 0;
  list->GetInt32(CreateLabel(kChangeKeys, kMaxAutoSelectionsKey, key), fMaxAutoSelections);
  // The overlay changes without a fade, since no situation is passed in that could run one.
  if (list->GetBoolean(CreateLabel(kChangeKeys, kOverlayKey, key), flag)) fOverlay.SetBooleanImmediate(flag != 0);
  list->GetInt32(kChangeKeys, kTimeLimitModeKey, fTimeLimitMode);
  // Read into a local first, because the list holds minutes and the member days.
  double interval = 0.0;
  if (list->GetDouble(kChangeKeys, kTimeLimitIntervalKey, interval)) fTimeLimitInterval = interval / kMinutesPerDay;
  LStr255 span;
  double days = 0.0;
  // The member changes only if the key is present and its text can be read as a span; a failed
  // reading leaves the old limit in force.
  if (list->Get(kChangeKeys, kTimeLimitSpanKey, span) && ReadSpan(span, days)) fTimeLimitSpan = days;
  if (list->GetBoolean(kLockViewSizeKeys, kLockViewSizeKey, flag)) fLockViewSize = flag != 0;
}

// ---------------------------------------------------------------- the options view

void TSituationOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  for (PaneIDT id : {kSceneWidthField, kSceneHeightField, kHUDCheckBox, kAutoSelectCheckBox, kMaxAutoSelectionsField})
    TOptionsToolkitServices::AddListener(ControlIn(view, id), this);
}

void TSituationOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  // Setting a control can send its value message, which ListenToMessage would take for an edit by
  // the user. Listening is therefore off while the controls are filled, and its former state is
  // kept so that a set that was not listening stays so.
  const bool wasListening = IsListening();
  StopListening();
  // The size in pixels of the sky view the dialog is open over, shown, not edited.
  if (TScene* scene = TSceneServices::Get().GetActiveScene(); scene != nullptr) {
    FRect extent;
    TSceneServices::Get().GetFExtent(scene, extent);
    const double sides[] = {extent.right - extent.left, extent.bottom - extent.top};
    const PaneIDT fields[] = {kSceneWidthField, kSceneHeightField};
    // The cast cuts off fractions: a width of 1023.7 is shown as 1023.
    for (int i = 0; i < 2; ++i)
      if (LPane* field = view != nullptr ? view->FindPaneByID(fields[i]) : nullptr)
        field->SetDescriptor(NumberText(double(SInt32(sides[i]))));
  }
  if (LPane* hud = ControlIn(view, kHUDCheckBox)) hud->SetValue(fShowHUD ? 1 : 0);
  if (LPane* autoSelect = ControlIn(view, kAutoSelectCheckBox)) autoSelect->SetValue(fAutoSelect ? 1 : 0);
  // The maximum means something only while automatic selection is on, so the field is enabled with
  // it; ListenToMessage keeps the two in step afterwards.
  if (LPane* most = ControlIn(view, kMaxAutoSelectionsField)) {
    most->SetValue(fMaxAutoSelections);
    if (fAutoSelect) most->Enable();
    else most->Disable();
  }
  if (wasListening) StartListening();
}

void TSituationOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Branches that handle a setting run on to the redraw at the end, as does the plain refresh; a
  // fade step and unknown numbers return before it.
  const SInt32 number = message->GetMessage();
  const SInt32 value = SInt32(message->GetValue());
  if (number == kAutoSelectCheckBox) {
    fAutoSelect = value == 1;
    // The set keeps no pointer to its dialog, so the field is looked up from the top view of the
    // pane that sent the message.
    if (LPane* most = ControlIn(TopViewOf(message->GetAssociatedPane()), kMaxAutoSelectionsField)) {
      if (fAutoSelect) most->Enable();
      else most->Disable();
    }
  } else if (number == kMaxAutoSelectionsField) {
    fMaxAutoSelections = value;
  } else if (number == kHUDCheckBox) {
    fShowHUD = value == 1;
  } else if (number == msg_Refresh) {
    // nothing but the refresh
  } else if (GetLayerCommand() != 0 && number == GetLayerCommand()) {
    // The test against 0 keeps a message numbered 0 from switching a set whose layer command is 0.
    SetLayerOnImmediate(value == 1);
  } else if (number == msg_FadeStep) {
    // A fade step comes with every frame of a fade, which draws on by itself.
    OptionEdits::Note();
    // Tells the set's own listeners that the options have changed, then leaves without asking for
    // another redraw.
    BroadcastMessage(TMessage(msg_OptionsChanged));
    return;
  } else {
    return;
  }
  // A switch of the settings redraws the sky of the situation that holds the set: with the
  // time stopped nothing else would show a switch of the heads-up display at once. Messages
  // the set only passes by redraw nothing, or a still sky would be drawn anew every frame.
  RedrawSceneOf(this);
}

// ---------------------------------------------------------------- the overlay command

void TSituationOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                          Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  if (command != kOverlayCommand) {
    TOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  // Without a situation the location is null, and the command is then enabled only if the
  // application sets no limit of altitude.
  outEnabled = OverlayAllowedAt(situation != nullptr ? situation->GetLocation() : nullptr);
  outUsesMark = true;
  // The check mark follows the overlay's switch, whether or not the command is enabled.
  outMark = fOverlay.GetBoolean() ? kCheckMark : 0;
}

bool TSituationOptions::OverlayAllowedAt(const TLocation* location) {
  // A missing application counts as no limit.
  if (gXApplication == nullptr || gXApplication->fOverlayOnlyLowDown == 0) return true;
  // The cast also rejects a null location, so it must stand before the call of GetElevation.
  // Exactly 120000 metres still passes.
  return dynamic_cast<const TPlanetLocation*>(location) != nullptr && location->GetElevation() <= kHighestOverlayElevation;
}

bool TSituationOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command != kOverlayCommand) return TOptions::ObeyCommand(situation, command);
  // The command toggles: the new state is the opposite of the present one.
  fOverlay.SetBooleanWithFade(!fOverlay.GetBoolean(), situation, this);
  // Sent after the switch, so that listeners are told once the change is under way. Without a
  // situation the message is left out, but the command still counts as obeyed.
  if (situation != nullptr) situation->BroadcastMessage(TMessage(msg_SituationRefresh));
  return true;
}
