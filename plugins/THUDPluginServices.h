#pragma once
// What the heads-up display plug-in needs of the application above it: the mouse-over
// tracker, and the sending of the
// shared preferences to them. The application installs its answers at start-up; the
// defaults answer as if there were no tracker and no dome network.

#include <cstdint>

#include "foundation/geometry/FRect.h"

class TCartesian;
class TScene;
class TSelection;

class THUDPluginServices {
 public:
  virtual ~THUDPluginServices();

  // The tracker's mouse point in the scene under the mouse (local coordinates).
  virtual FPoint GetTrackerMousePoint();
  // Whether the mouse moved since the tracker's last tick.
  virtual bool MouseMovedSinceLastTick();
  // The tracker's closest object to the direction and point (object is the tracker's, not
  // owned; null for none); true when it differs from the one it found last time.
  virtual bool GetClosestObject(TSelection*& object, TScene* scene, const TCartesian& direction, FPoint point);
  // How many times the tracker's closest-object search asked the layers (a search whose
  // point and sky held still answers from the last one).
  virtual std::uint64_t CountClosestObjectSearches();
  // The scene under the mouse and the sky point there; false when off the sky.
  virtual bool GetMouseSpherePosition(TScene*& scene, TCartesian& direction, FPoint& point);

  // The preferences the render machines share with this machine, sent to them.
  virtual void SendIdenticalPrefsToLumenvault();

  static THUDPluginServices& Get();
  static void Set(THUDPluginServices* services);  // not owned; null: the defaults
};
