/*
 * Storage for the service hooks; their constant null initialisation comes before any start-up code
 * can install a provider.
 */
#include "scene/TSceneOnlineImages.h"

bool (*TSceneOnlineImages::sSurveyAvailable)(TScene*) = nullptr;
void (*TSceneOnlineImages::sOpenSurvey)(TScene*) = nullptr;
bool (*TSceneOnlineImages::sRemoteTelescopeAvailable)(TScene*) = nullptr;
void (*TSceneOnlineImages::sRequestRemoteTelescopeImage)(TScene*) = nullptr;
