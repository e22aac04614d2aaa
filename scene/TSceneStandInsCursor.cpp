// STAND-IN: the tool palette's cursors. Until the palette exists every tool shows the
// arrow over the sky view.

#include "platform/WindowSystem.h"
#include "scene/TSceneStandIns.h"

void TSceneStandIns::SetCursorForTool(const EventRecord&, TScene*) { SetThemeCursor(kThemeArrowCursor); }
