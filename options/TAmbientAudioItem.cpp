/*
 * Shows the ambient sound switch as a named option row, reading its state from the audio options
 * and passing changes to them together with the situation.
 */
#include "options/TAmbientAudioItem.h"

#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundOptions.h"

namespace {
constexpr SInt16 kNameItem = 58;  // of string list 10167
}  // namespace

TAmbientAudioItem::TAmbientAudioItem(TSituation* situation, TAmbientAudioOptions* options)
    : TCustomNameItem(kBackgroundContainer, situation, options, LStr255(kOptionNameStrings, kNameItem), 8000, true,
                      false) {}

TAmbientAudioItem::~TAmbientAudioItem() = default;

// Without options the row reads as off, and SetOptionOn does nothing.
bool TAmbientAudioItem::GetOptionOn() const {
  const auto* options = static_cast<const TAmbientAudioOptions*>(fOptions);
  return options != nullptr && options->GetSoundOn();
}

void TAmbientAudioItem::SetOptionOn(bool on) {
  if (auto* options = static_cast<TAmbientAudioOptions*>(fOptions)) options->SetSoundOnFromRow(fSituation, on);
}
