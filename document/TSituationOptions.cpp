/*
 * Sets up, stores, restores and copies the settings that hold for a situation as a whole. A new
 * set takes its ID and name and then the factory values, which are also what a reset returns to.
 * The stream form carries no tags, so reading and writing depend on the same fixed order of
 * fields. Copying changes the plain members at once but lets the overlay fade.
 */
#include "document/TSituationOptions.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"

TSituationOptions::TSituationOptions() : TOptions(0) {
  SetOptionsID(kSituationOptionsID, LStr255(kSituationOptionsNameStrings, kSituationOptionsNameItem));
  SetFactoryValues();
}

TSituationOptions::TSituationOptions(LStream* stream) : TOptions(stream, 0) {}

TSituationOptions::~TSituationOptions() = default;

// These values repeat the member initializers in the class, which are all that the stream
// constructor relies on, so the two must be changed together.
void TSituationOptions::SetFactoryValues() {
  fTimeLimitMode = 1;
  // One minute in days: 1 / 1440.
  fTimeLimitInterval = 0.0006944444444444444;
  fTimeLimitSpan = 10.0;
  fLockViewSize = false;
  fOverlay.SetBooleanImmediate(false);
  fShowHUD = true;
  fWhiteSky = false;
  fPhotoNegative = false;
  fAutoSelect = true;
  fMaxAutoSelections = 3;
}

OSType TSituationOptions::GetClassID() const { return kSituationOptionsClassID; }

// Field for field the order of WriteSelf; a field added to one alone would shift everything read
// after it.
void TSituationOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  fOverlay.ReadFromStream(stream);
  fWhiteSky = stream->ReadBoolean();
  fPhotoNegative = stream->ReadBoolean();
  fAutoSelect = stream->ReadBoolean();
  fMaxAutoSelections = stream->ReadInt32();
  fTimeLimitMode = stream->ReadInt32();
  fTimeLimitSpan = stream->ReadDouble();
  fTimeLimitInterval = stream->ReadDouble();
  fLockViewSize = stream->ReadBoolean();
  fShowHUD = stream->ReadBoolean();
}

void TSituationOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  fOverlay.WriteToStream(stream);
  stream->WriteBoolean(fWhiteSky);
  stream->WriteBoolean(fPhotoNegative);
  stream->WriteBoolean(fAutoSelect);
  stream->WriteInt32(fMaxAutoSelections);
  stream->WriteInt32(fTimeLimitMode);
  stream->WriteDouble(fTimeLimitSpan);
  stream->WriteDouble(fTimeLimitInterval);
  stream->WriteBoolean(fLockViewSize);
  stream->WriteBoolean(fShowHUD);
}

void TSituationOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TSituationOptions*>(&otherOptions);
  // A set of another class shares only the base's settings, and copying a set onto itself ends
  // here.
  if (other == nullptr || other == this) return;
  // Equal switches are left alone, so no fade starts without a change.
  if (fOverlay.GetBoolean() != other->fOverlay.GetBoolean())
    fOverlay.SetBooleanFromAnotherFadingBoolean(other->fOverlay, situation, this);
  fTimeLimitMode = other->fTimeLimitMode;
  fTimeLimitInterval = other->fTimeLimitInterval;
  fTimeLimitSpan = other->fTimeLimitSpan;
  fLockViewSize = other->fLockViewSize;
  fShowHUD = other->fShowHUD;
  fWhiteSky = other->fWhiteSky;
  fPhotoNegative = other->fPhotoNegative;
  fAutoSelect = other->fAutoSelect;
  fMaxAutoSelections = other->fMaxAutoSelections;
}

void TSituationOptions::UseFactoryDefaults() {
  TOptions::UseFactoryDefaults();
  SetFactoryValues();
}
