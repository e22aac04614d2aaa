#pragma once
// What the 3D galaxy layer needs of the sky view's scene beyond the drawing services: the
// scene as the view the cube store and the galaxy renderer project through, and its
// closest-object searches of the frame (the spaceship's dashboard), which the layer feeds
// with the galaxies it draws. The application installs the scene's own at start-up; the
// defaults stand for a program without a sky view: no view (nothing is traversed or drawn)
// and no searches.

#include "platform/MacTypes.h"

class TScene;
class TSelection;
class TViewScene;
struct FPoint;

class T3dSceneHost {
 public:
  virtual ~T3dSceneHost();

  // The scene as a projecting view. Default: none.
  virtual TViewScene* GetViewScene(TScene* scene);
  // Whether one of the scene's closest-object searches of this frame would keep an object
  // drawn at the window point at that distance (light-years). Default: false.
  virtual bool WouldKeepCloseSelection(TScene* scene, FPoint point, double distance);
  // Offers the selection to those searches; the scene owns it from then on.
  // Default: deletes it.
  virtual void AddCloseSelection(TScene* scene, FPoint point, double distance, TSelection* selection);

  static T3dSceneHost& Get();
  static void Set(T3dSceneHost* host);  // not owned; null restores the defaults
};
