#pragma once
// What the program tells the plug-in host (gPlugins) and asks of it: every application
// command first, the object under the mouse, the preferences, and what happens in the sky
// views (scenes made and made active, frames drawn, gaze, time and location changed,
// clicks, the cursor, contextual menus). The plug-in subsystem installs its host; null
// while there is none, and then nothing is told.

#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "framework/LDragTask.h"
#include "platform/EventLoop.h"
#include "render/LCommander.h"

class LMenu;
class TContextPopupHelper;
struct TContextualMenuItem;
class TScene;
class TSelection;
class TValueList;
template <class T>
class TArray;

class TPluginHost {
 public:
  virtual ~TPluginHost();
  // True when a plug-in took the command.
  virtual bool ObeyCommand(CommandT command, void* ioParam) = 0;
  virtual void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 StringPtr outName) = 0;
  // The object under the mouse and its scene (both null when the mouse is over no sky), and
  // whether the mouse moved since the tick before.
  virtual void NewCursorPosition(TSelection* object, TScene* scene, bool moved) = 0;
  // The preferences: read, written (the plug-ins' own and those of the host) and reset.
  virtual void ReadPrefsFromValueList(TValueList*) {}
  virtual void WritePrefsToValueList(TValueList*) {}
  virtual void FactoryDefaultPrefs() {}

  // ---- the sky views
  virtual void OpCreateScene(TScene*) {}
  virtual void NewScene(TScene*) {}  // another scene (or none) became the active one
  virtual void SceneDying(TScene*) {}
  virtual void OpPreDraw(TScene*) {}
  virtual void SetupDrawTimeFunctions(TScene*) {}
  virtual void OpPostDraw(TScene*) {}
  virtual void OpGazeChanged(TScene*) {}
  virtual void OpTimeChanged(TScene*) {}
  virtual void OpLocationChanged(TScene*) {}
  virtual void OpLatLongChanged(TScene*) {}
  // The home location was set (the scene that asked, or null).
  virtual void OpHomeLocation(TScene*) {}
  // A mouse-down in the view, its point in the view's local coordinates: true when a plug-in
  // took it.
  virtual bool OpSceneClick(const EventRecord&, TScene*) { return false; }
  // The cursor over the view, its point global: true when a plug-in set it.
  virtual bool OpSetCursor(const EventRecord&, TScene*) { return false; }
  // An object's contextual menu: the plug-ins' items, and the chosen command (true when a
  // plug-in took it).
  virtual void BuildContextualPopup(TSelection*, TScene*, unsigned char /*flag*/, LMenu*) {}
  virtual void BuildContextualPopupEx(TScene*, const QDPoint&, TArray<TContextualMenuItem*>&, unsigned char /*flag*/,
                                      TSelection*, TContextPopupHelper*) {}
  virtual bool DoContextualPopup(TSelection*, TScene*, unsigned char /*flag*/, SInt16 /*item*/, CommandT) {
    return false;
  }
  // A search starts from the beginning.
  virtual void FindFromStart() {}
  // The next object a plug-in finds whose text holds the search text (Pascal strings): its
  // name, or false when no plug-in finds one more.
  virtual bool FindNext(ConstStringPtr /*text*/, StringPtr /*outName*/) { return false; }
  // A drag over a view (the item of the drag): whether a plug-in takes it, and whether one
  // wants the object under the drag point tracked. Both false unless a plug-in says.
  virtual void ItemIsAcceptable(LDragTask*, DragItemRef, TScene*, bool& outAccepted, bool& outTrackingWanted) {
    outAccepted = outTrackingWanted = false;
  }
  // The drop, with the object tracked under the drag point (or null).
  virtual void ReceiveDrag(LDragTask*, DragItemRef, TScene*, TSelection* /*target*/) {}
};

// The plug-in host; null while the program has none.
extern TPluginHost* gPlugins;

// The direction (a unit vector of the frame the selection keys pack) of the last object whose
// note or link the enclosures plug-in found; the find panel and the planner set it to
// (0, 0, 0) before each search.
extern TCartesian gDudiFoundCartesian;
