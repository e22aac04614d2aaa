// The background handler's distant light-pollution sources, kept with the preferences.
#include "layers/background/TBackgroundLH.h"

#include <algorithm>

#include "foundation/system/TMessage.h"

void TBackgroundLH::ReadPrefsFromValueList(TValueList* prefs) {
  TLayerHandler::ReadPrefsFromValueList(prefs);
  // Rows and editors point into the list: they hear that it may have been replaced.
  if (TDistantLightPollutionSource::ReadList(prefs, fDistantSources)) BroadcastSourcesChanged();
}

void TBackgroundLH::WritePrefsToValueList(TValueList* prefs) {
  TLayerHandler::WritePrefsToValueList(prefs);
  TDistantLightPollutionSource::WriteList(prefs, fDistantSources);
}

void TBackgroundLH::FactoryDefaultPrefs() {
  TLayerHandler::FactoryDefaultPrefs();
  fDistantSources.clear();
  BroadcastSourcesChanged();
}

void TBackgroundLH::BroadcastSourcesChanged() { BroadcastMessage(TMessage(kSourcesChangedMessage)); }

bool TBackgroundLH::HasDistantSource(const TDistantLightPollutionSource* source) const {
  return source != nullptr && std::any_of(fDistantSources.begin(), fDistantSources.end(),
                                          [source](const auto& s) { return s.get() == source; });
}

bool TBackgroundLH::RemoveDistantSource(const TDistantLightPollutionSource* source) {
  const auto found = std::find_if(fDistantSources.begin(), fDistantSources.end(),
                                  [source](const auto& s) { return s.get() == source; });
  if (source == nullptr || found == fDistantSources.end()) return false;
  fDistantSources.erase(found);
  return true;
}
