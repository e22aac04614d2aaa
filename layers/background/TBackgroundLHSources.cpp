// The background handler's distant light-pollution sources, kept with the preferences.
#include "layers/background/TBackgroundLH.h"

void TBackgroundLH::ReadPrefsFromValueList(TValueList* prefs) {
  TLayerHandler::ReadPrefsFromValueList(prefs);
  TDistantLightPollutionSource::ReadList(prefs, fDistantSources);
}

void TBackgroundLH::WritePrefsToValueList(TValueList* prefs) {
  TLayerHandler::WritePrefsToValueList(prefs);
  TDistantLightPollutionSource::WriteList(prefs, fDistantSources);
}

void TBackgroundLH::FactoryDefaultPrefs() {
  TLayerHandler::FactoryDefaultPrefs();
  fDistantSources.clear();
}
