/*
 * Keeps the sky background's settings and carries them between the live fields, a keyed value
 * list, a binary stream and another set of the same class. A menu command does not touch the
 * fields itself: it passes a one-key value list with the opposite of the present state to the
 * situation's undoable switch. The value list and the stream each have a reader and a writer that
 * must stay in step, by key in the one and by position in the other. From the stored level, the
 * local switch's fade and the observer's elevation the set also works out the glow that local
 * light pollution adds to the sky.
 */
#include "layers/background/TBackgroundOptions.h"

#include <cmath>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"

namespace {

constexpr SInt16 kBackgroundNameItem = 1;

// The daylight command's menu texts (string list 10175): to show it, to hide it.
constexpr SInt16 kMenuTextStrings = 10175;
constexpr SInt16 kShowDaylightItem = 11;
constexpr SInt16 kHideDaylightItem = 12;

// Undo texts (string lists 11000 and 11001).
constexpr SInt16 kDaylightOffItem = 34;
constexpr SInt16 kDaylightOnItem = 35;
constexpr SInt16 kLightPollutionItem = 63;

constexpr long kPartialChangeVersion = 2;

// Local light pollution: full up to this elevation, none from the second (metres).
constexpr double kLightPollutionLow = 1000.0;
constexpr double kLightPollutionHigh = 10000.0;

TOptions* CreateFromStream(LStream* stream) { return new TBackgroundOptions(stream); }

// Truncates to a 16-bit colour component: 1250.7 gives 1250 and 70000 gives 65535. Both ends are
// dealt with before the cast because converting a double outside the target's range is undefined
// in C++.
UInt16 Component(double value) {
  if (!(value >= 0.0)) return 0;  // also a value that is not a number
  return value >= 65535.0 ? 65535 : static_cast<UInt16>(value);
}

}  // namespace

// The field initialisers in the class supply the default values; only the identity and the name
// are set here.
TBackgroundOptions::TBackgroundOptions() : TOptions(kBackgroundContainer) {
  SetOptionsID(kBackgroundOptionsID, LStr255(kOptionNameStrings, kBackgroundNameItem));
}

// The member initialisers run after the base constructor, so the fields hold their defaults here
// whatever the base has read. The stored values arrive when ReadOptionsFromStream is called on the
// finished object.
TBackgroundOptions::TBackgroundOptions(LStream* stream) : TOptions(stream, kBackgroundContainer) {
  SetOptionsID(kBackgroundOptionsID, LStr255(kOptionNameStrings, kBackgroundNameItem));
}

TBackgroundOptions::~TBackgroundOptions() = default;

void TBackgroundOptions::RegisterClass() {
  TOptionsRegistrar::RegisterClass(kBackgroundOptionsClassID, &CreateFromStream);
}

// ---------------------------------------------------------------- forms

void TBackgroundOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // Shared by all the switches below, so it may be used only after GetBoolean has reported
  // success. A key that is not found leaves its field as it was, which lets a list carry just one
  // changed setting.
  unsigned char on = false;
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kDaylightKey, key), on)) fDaylight.SetBooleanImmediate(on);
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kLocalLightPollutionKey, key), on))
    fLocalLightPollution.SetBooleanImmediate(on);
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kDistantLightPollutionKey, key), on))
    fDistantLightPollution.SetBooleanImmediate(on);
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kSkySwitchKey, key), on)) fSkySwitch = on != 0;
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kBlackSkyUnclearedKey, key), on)) fBlackSkyUncleared = on;
  list->GetDouble(CreateLabel(kBackgroundKeyStrings, kLocalLightPollutionLevelKey, key), fLocalLightPollutionLevel);
}

// Writes the same six keys that ReadFromValueList looks up. The settings dialog's Cancel restores
// from such a list, so a new field has to be added to both methods or Cancel would leave it
// changed. For a fading switch the on or off state is stored, not how far a fade has come.
void TBackgroundOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kDaylightKey, key), fDaylight.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kLocalLightPollutionKey, key),
                   fLocalLightPollution.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kDistantLightPollutionKey, key),
                   fDistantLightPollution.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kSkySwitchKey, key), fSkySwitch, kSwitchMark);
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kBlackSkyUnclearedKey, key), fBlackSkyUncleared, kSwitchMark);
  list->SetDouble(CreateLabel(kBackgroundKeyStrings, kLocalLightPollutionLevelKey, key), fLocalLightPollutionLevel,
                  1, 18, kSwitchMark);
}

OSType TBackgroundOptions::GetClassID() const { return kBackgroundOptionsClassID; }

// The stream has no keys, so the order and width of the reads must match WriteSelf exactly; one
// field out of place shifts everything after it. The version goes only to the base, so a field
// added here would need its own version test to keep older data readable.
void TBackgroundOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  fSkySwitch = stream->ReadBoolean();
  fBlackSkyUncleared = stream->ReadBoolean();
  fLocalLightPollutionLevel = stream->ReadDouble();
  fDaylight.ReadFromStream(stream);
  fLocalLightPollution.ReadFromStream(stream);
  fDistantLightPollution.ReadFromStream(stream);
}

void TBackgroundOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fSkySwitch);
  stream->WriteBoolean(fBlackSkyUncleared);
  stream->WriteDouble(fLocalLightPollutionLevel);
  fDaylight.WriteToStream(stream);
  fLocalLightPollution.WriteToStream(stream);
  fDistantLightPollution.WriteToStream(stream);
}

// ---------------------------------------------------------------- commands

SInt16 TBackgroundOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetBackgroundSettingsID(); }

void TBackgroundOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                           Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  switch (command) {
    case kDaylightCommand: {
      outEnabled = true;
      if (situation != nullptr) {
        TLocation* location = situation->GetLocation();
        // Daylight can be switched only where there is air to scatter it, and not while the
        // situation's white sky is on.
        outEnabled = location != nullptr && location->HasAtmosphere() && !situation->GetSituationOptions().fWhiteSky;
      }
      outUsesMark = false;
      if (outName != nullptr) {
        // The text names what the command will do, so it offers to hide the daylight while it is
        // on. That is why this command uses no check mark, unlike the two below.
        LStr255 text(kMenuTextStrings, fDaylight.GetBoolean() ? kHideDaylightItem : kShowDaylightItem);
        text.StripWin32SpecialCharacters();
        // The limit of 256 covers a Pascal string's length byte and up to 255 characters, so the
        // caller's buffer must be that large.
        LString::CopyPStr(text, outName, 256);
      }
      return;
    }
    case kLocalLightPollutionCommand:
    case kDistantLightPollutionCommand: {
      const TFadingBoolean& pollution =
          command == kLocalLightPollutionCommand ? fLocalLightPollution : fDistantLightPollution;
      outEnabled = true;
      outUsesMark = true;
      // These two items show their state by the mark alone; outName is left untouched.
      outMark = pollution.GetBoolean() ? kCheckMark : 0;
      return;
    }
    default:
      outEnabled = false;
  }
}

bool TBackgroundOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  switch (command) {
    case kDaylightCommand:
      // The new value and the undo text are both chosen from the state before the switch: with
      // daylight on, the list carries false and the text is the one for switching it off.
      SwitchViaValueList(situation, {{kBackgroundKeyStrings, kDaylightKey, !fDaylight.GetBoolean()}},
                         fDaylight.GetBoolean() ? kDaylightOffItem : kDaylightOnItem);
      return true;
    case kLocalLightPollutionCommand:
      // Both light pollution commands share one undo text, whichever way they switch.
      SwitchViaValueList(situation, {{kBackgroundKeyStrings, kLocalLightPollutionKey, !fLocalLightPollution.GetBoolean()}},
                         kLightPollutionItem);
      return true;
    case kDistantLightPollutionCommand:
      SwitchViaValueList(situation,
                         {{kBackgroundKeyStrings, kDistantLightPollutionKey, !fDistantLightPollution.GetBoolean()}},
                         kLightPollutionItem);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- copies and defaults

void TBackgroundOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TBackgroundOptions*>(&otherOptions);
  // With a set of another class, or this set itself, only the base's part is copied.
  if (other == nullptr || other == this) return;
  fSkySwitch = other->fSkySwitch;
  fBlackSkyUncleared = other->fBlackSkyUncleared;
  fLocalLightPollutionLevel = other->fLocalLightPollutionLevel;
  // Each fade step reaches the set's listeners as 13000, so the sky follows the fade.
  auto fade = [this, situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    // A switch that already agrees is skipped, so no fade is started for it.
    if (mine.GetBoolean() != theirs.GetBoolean()) mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, this);
  };
  fade(fDaylight, other->fDaylight);
  fade(fLocalLightPollution, other->fLocalLightPollution);
  fade(fDistantLightPollution, other->fDistantLightPollution);
}

void TBackgroundOptions::UseFactoryDefaults() {
  TOptions::UseFactoryDefaults();
  // Comes after the base's defaults so that off is the state that stands.
  SetLayerOnImmediate(false);
  fSkySwitch = true;
  fBlackSkyUncleared = false;
  fLocalLightPollutionLevel = 0.5;
  // These values repeat the field initialisers in the class; change both together, or a new set
  // and a reset one will differ.
  fDaylight.SetBooleanImmediate(true);
  fLocalLightPollution.SetBooleanImmediate(false);
  fDistantLightPollution.SetBooleanImmediate(false);
}

void TBackgroundOptions::SetDaylightImmediate(bool on) {
  // Setting the present value again sends no message, so a listener that answers by setting the
  // same value cannot start a loop.
  if (fDaylight.GetBoolean() == on) return;
  fDaylight.SetBooleanImmediate(on);
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- light pollution

void TBackgroundOptions::GetLocalLightPollutionSkyColour(TSituation* situation, CRGBColor& colour) const {
  // Without a situation or a location there is no elevation to work from, and the glow is black.
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (location == nullptr) {
    colour = CRGBColor(0, 0, 0);
    return;
  }
  GetLocalLightPollutionSkyColour(location->IsEarth(), location->GetElevation(), colour);
}

void TBackgroundOptions::GetLocalLightPollutionSkyColour(bool onEarth, double elevationMetres,
                                                         CRGBColor& colour) const {
  colour = CRGBColor(0, 0, 0);
  if (!onEarth) return;
  // Runs from 0 at 1000 m to 1 at 10000 m; at 5500 m it is 4500 / 9000 = 0.5.
  const double f = Normalize(kLightPollutionLow, kLightPollutionHigh, elevationMetres);
  // The fade level is a factor, so the glow follows a fading switch smoothly and a switch fully
  // off gives black without a test of its own. At 5500 m with level 0.5 and the switch fully on, k
  // is 0.5 * 0.5 * 1 = 0.25 and the colour (1250, 750, 250).
  const double k = fLocalLightPollutionLevel * (1.0 - f) * fLocalLightPollution.GetFadeLevel();
  colour = CRGBColor(Component(5000.0 * k), Component(3000.0 * k), Component(1000.0 * k));
}
