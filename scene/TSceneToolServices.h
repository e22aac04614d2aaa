#pragma once
// What the sky view asks of the program-wide mouse tool: the tool in effect for an event, the
// tool as chosen, a change of the chosen tool, and the cursor over the view. The tools of the
// control panels fill it in (Set); without them the view keeps a chosen tool of its own and
// shows the arrow.
//
// Tools are the tool numbers of TScene::ToolSelectionT (0 arrow ... 11 rotator; 8 none).

#include "platform/EventLoop.h"
#include "platform/MacTypes.h"

class TScene;

class TSceneToolServices {
 public:
  virtual ~TSceneToolServices();

  static TSceneToolServices& Get();
  static void Set(TSceneToolServices* services);  // not owned; null restores the default

  // The tool in effect for the event over the scene (null: a drag that began with the arrow,
  // no object under the pointer considered).
  virtual UInt8 GetToolForEvent(const EventRecord& event, TScene* scene);
  // The tool as chosen, without the modifier keys.
  virtual UInt8 GetCurrentTool() { return fCurrentTool; }
  virtual void SetCurrentTool(UInt8 tool) { fCurrentTool = tool; }
  virtual void SetCursorForTool(const EventRecord& event, TScene* scene);
  // One step through the tool ring, forward or back (the function keys). Default: nothing,
  // the view's own tool has no ring.
  virtual void StepTool(bool /*forward*/) {}
  // The tool the preferences name as the default becomes the chosen one (after a total
  // reset). Default: the arrow.
  virtual void SetCurrentToolToDefault() { fCurrentTool = 0; }

 protected:
  UInt8 fCurrentTool = 0;
};
