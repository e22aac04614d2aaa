// The cursor of the tool in effect: system cursors for the arrow, the grabber and the
// separation tool, the program's own pictures for the others (platform/ResourceCursors).

#include "panels/toolbar/TToolMessage.h"
#include "panels/toolbar/TTools.h"
#include "platform/ResourceCursors.h"
#include "platform/WindowSystem.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kZoomInCursor = 300;
constexpr SInt16 kZoomOutCursor = 301;
constexpr SInt16 kSelectionCursor = 302;
constexpr SInt16 kNoZoomCursor = 307;
constexpr SInt16 kLocationScrollerCursor = 310;
constexpr SInt16 kConstellationSelectorCursor = 311;
constexpr SInt16 kVRTrackerCursor = 1146;

// The zoom cursor: out with the option key (Alt), in without; none at the limit.
SInt16 ZoomCursor(const EventRecord& event, TScene* scene) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if ((event.modifiers & optionKey) != 0)
    return projector != nullptr && projector->IsMaximum() ? kNoZoomCursor : kZoomOutCursor;
  return projector != nullptr && projector->IsMinimum() ? kNoZoomCursor : kZoomInCursor;
}

}  // namespace

void TTools::SetCursorForTool(const EventRecord& event, TScene* scene) {
  if (sPlugInSetsCursor != nullptr && sPlugInSetsCursor(event, scene)) return;
  const UInt8 tool = GetCurrentTool(event, scene);
  switch (tool) {
    // The contextual-menu arrow of the theme is the system's arrow here.
    case kArrow: SetThemeCursor(kThemeArrowCursor); break;
    case kGrabber:
    case kAutomatic: SetThemeCursor(kThemeOpenHandCursor); break;
    case kSeparation: SetThemeCursor(kThemeCrossCursor); break;
    case kConstellationSelector: SetResourceCursor(kConstellationSelectorCursor); break;
    case kLocationScroller: SetResourceCursor(kLocationScrollerCursor); break;
    case kZoom: SetResourceCursor(ZoomCursor(event, scene)); break;
    case kCommandControlSelection:
    case kShiftOptionSelection: SetResourceCursor(kSelectionCursor); break;
    case kVRTracker: SetResourceCursor(kVRTrackerCursor); break;
    default: break;  // no tool, the rotator: the cursor stays
  }
  BroadcastMessage(TToolMessage(tool));
}
