/*
 * Passes calls on to functions set at run time. Both hooks are file-wide, so all scenes share
 * them, and a later setting replaces the earlier one.
 */
#include "scene/TSceneMediaPlayer.h"

namespace {
TSceneMediaPlayer::Maker sMaker = nullptr;
TSceneMediaPlayer::Refresher sRefresher = nullptr;
}  // namespace

TSceneMediaPlayer::~TSceneMediaPlayer() = default;

void TSceneMediaPlayer::SetMaker(Maker maker) { sMaker = maker; }

TSceneMediaPlayer* TSceneMediaPlayer::Make(TScene* scene) { return sMaker != nullptr ? sMaker(scene) : nullptr; }

void TSceneMediaPlayer::SetCacheRefresher(Refresher refresher) { sRefresher = refresher; }

void TSceneMediaPlayer::RefreshMoviesCache() {
  if (sRefresher != nullptr) sRefresher();
}
