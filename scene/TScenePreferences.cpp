/*
 * Defines the one preferences object, starting with the header's default values.
 */
#include "scene/TScenePreferences.h"

TScenePreferences gScenePreferences;
