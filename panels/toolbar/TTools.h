#pragma once
// The program-wide mouse tool of the sky views: the tool as chosen, the tool in effect for a
// mouse event (the automatic tool resolved from what lies under the pointer, then the
// modifier keys and the edition), the cursor for it, and the steps through the tool ring.
// Every change is broadcast as a TToolMessage (4495). The one instance is made on first use
// and installs itself as the sky view's tool services.
//
// Modifier keys are the event's: command is Ctrl, option is Alt, control the Super key.

#include "foundation/system/LBroadcaster.h"
#include "scene/TSceneToolServices.h"

class TScene;

class TTools : public LBroadcaster, public TSceneToolServices {
 public:
  // Tool numbers (one byte; stored in preferences, documents and scene value lists).
  enum : UInt8 {
    kArrow = 0,
    kConstellationSelector = 1,
    kGrabber = 2,
    kLocationScroller = 3,
    kZoom = 4,
    kSeparation = 5,
    kCommandControlSelection = 6,
    kShiftOptionSelection = 7,
    kNoTool = 8,
    kAutomatic = 9,
    kVRTracker = 10,
    kFOVRotator = 11,
  };

  static TTools* GetInstance();

  UInt8 GetCurrentToolUnmodified() const { return fCurrentTool; }
  // The tool in effect for the event over the scene (the scene may be null).
  UInt8 GetCurrentTool(const EventRecord& event, TScene* scene);
  // The tool changed by the event's modifier keys (and the space bar) and by the edition.
  UInt8 AdjustToolUsingModifiers(const EventRecord& event, UInt8 tool);
  // Sets the tool and broadcasts; 8 is refused.
  void SetCurrentTool(UInt8 tool) override;
  void SetCurrentToolToNext();
  void SetCurrentToolToPrevious();
  // The default tool of the preferences, unless it is 8; broadcasts.
  void SetCurrentToolToDefault() override;
  // Sets the cursor of the tool in effect and broadcasts that tool.
  void SetCursorForTool(const EventRecord& event, TScene* scene) override;

  // The ring's successor and predecessor of a tool (tools outside the ring give 9).
  static UInt8 NextTool(UInt8 tool);
  static UInt8 PreviousTool(UInt8 tool);
  // Whether the tool has a place in the tool menu and the tool ring: not 8 (no tool) nor the
  // indicator rotator, which only the automatic tool chooses.
  static bool IsToolAvailable(UInt8 tool);

  // The sky view's questions.
  UInt8 GetToolForEvent(const EventRecord& event, TScene* scene) override { return GetCurrentTool(event, scene); }
  UInt8 GetCurrentTool() override { return fCurrentTool; }
  void StepTool(bool forward) override {
    if (forward) SetCurrentToolToNext();
    else SetCurrentToolToPrevious();
  }

  // Whether the space bar is held (replaceable for tests).
  static bool (*sSpaceKeyDown)();
  // STAND-IN for the plug-in host's offer of the cursor (true when a plug-in set it); null
  // while there are no plug-ins.
  static bool (*sPlugInSetsCursor)(const EventRecord& event, TScene* scene);

  // Forgets the instance's tool (tests): back to 2, as made.
  void ResetForTesting() { fCurrentTool = kGrabber; }

 private:
  TTools();
  UInt8 ResolveAutomaticTool(const EventRecord& event, TScene* scene);
};
