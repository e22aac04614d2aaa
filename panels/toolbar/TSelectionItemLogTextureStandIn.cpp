/*
 * Keeps one shared log-entry picture and tries the load again on each call until it succeeds.
 */
#include "panels/toolbar/TSelectionItemLogTextureStandIn.h"

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"

const TUITexture* GetLogTexture() {
  static TUITexture texture;
  if (!texture.IsLoaded() && !texture.Load(LStr255("LogEntry.png"))) return nullptr;
  return &texture;
}
