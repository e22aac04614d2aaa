// The background handler's distant light-pollution sources, kept with the preferences.
#include "layers/background/TBackgroundLH.h"

#include <algorithm>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"

namespace {
// Names of the factory towns (string list 10272; item 1 names a town the user adds).
constexpr SInt16 kFactorySourceNameStrings = 10272, kFirstFactorySourceItem = 2, kSecondFactorySourceItem = 3;
}  // namespace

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
  // Two towns, on, on opposite sides: a brighter one at direction 0 and a fainter one at pi.
  fDistantSources.push_back(std::make_unique<TDistantLightPollutionSource>(
      LStr255(kFactorySourceNameStrings, kFirstFactorySourceItem), true, 0.0, 0.6));
  fDistantSources.push_back(std::make_unique<TDistantLightPollutionSource>(
      LStr255(kFactorySourceNameStrings, kSecondFactorySourceItem), true, kPi, 0.2));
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
