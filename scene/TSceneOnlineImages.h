#pragma once
// The online image services the sky view offers (the sky survey's page for the view's field,
// command 8002, and a remote telescope's request page, 8019), which the enclosures plug-in
// above the sky view provides: the application installs them at start-up. Null while there
// is no provider; the commands are then disabled.

class TScene;

struct TSceneOnlineImages {
  // Whether the survey serves the scene's field; opens its page for the view.
  static bool (*sSurveyAvailable)(TScene* scene);
  static void (*sOpenSurvey)(TScene* scene);
  // Whether a remote telescope serves the scene's place; asks it for the view's image.
  static bool (*sRemoteTelescopeAvailable)(TScene* scene);
  static void (*sRequestRemoteTelescopeImage)(TScene* scene);
};
