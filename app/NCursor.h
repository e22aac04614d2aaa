#pragma once
// The mouse-over tracker: ten times a second it finds the sky view under the mouse, the sky
// direction the mouse points at and the object nearest to it, keeps that object as the
// current object, tells the plug-in host and lets the view choose the cursor. One instance,
// gMouseTracker, made during initialisation (none on the render machines, so its readers
// cope with null) and deleted with the application.

#include <cstdint>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/LPeriodical.h"

class TScene;
class TSelection;

class NCursor : public LPeriodical {
 public:
  static constexpr double kInterval = 0.1;        // seconds between ticks
  static constexpr double kMinimumTravel = 2.0;   // pixels of sky before a bare spot is replaced

  // Suspendable, not running during user interaction; idles every kInterval.
  NCursor();
  ~NCursor() override;  // deletes the current object

  void SpendTime(const EventRecord& event) override;

  // The scene under the mouse (null when none) and the mouse's local point in it; the sky
  // direction under the point in J2000 equatorial coordinates. True when the point lies on
  // the sky; false, with the tracker's mouse point left alone, when there is no scene or it
  // cannot be focused.
  bool GetMouseSpherePosition(TScene*& scene, TCartesian& direction, FPoint& point);
  // Asks the scene for the object closest to the point and keeps it by the rules of
  // TakeCandidate; object is set to the current object. True when that changed. While the
  // point and everything the answer depends on (the view, the shown time, the location,
  // the selections, the layers and what they have loaded) stay as they were at the last
  // search, the current object is the answer and no layer is asked.
  bool GetClosestObject(TSelection*& object, TScene* scene, const TCartesian& direction, FPoint point);
  // The rules that replace the current object (found is owned from here on, null for
  // nothing): nothing found gives a fresh spot selection of the direction (J2000, no
  // extents); a selectable object equal to the current one is dropped; a selectable object
  // replaces anything else; two unselectable ones replace each other only after the mouse
  // has travelled more than kMinimumTravel pixels of sky (pixelsPerRadian the scene's) since
  // the last change. True when the current object was replaced by something found.
  bool TakeCandidate(TSelection* found, const TCartesian& direction, double pixelsPerRadian);

  FPoint GetMousePoint() const { return fMousePoint; }
  const TScene* GetMouseScene() const { return fMouseScene; }
  bool HasMoved() const { return fMoved; }
  TSelection* GetCurrentObject() const { return fCurrentObject; }
  const TCartesian& GetLastDirection() const { return fLastDirection; }
  // How many times GetClosestObject asked the scene's layers.
  std::uint64_t CountSearches() const { return fSearches; }

 private:
  // What a search's answer depends on; empty fRest: the answer cannot be kept.
  struct SearchState {
    std::vector<double> fRest;
    std::vector<double> fOnHorizon, fAmongStars;  // the view's directions in both frames
    bool Same(const SearchState& other) const;
  };
  static SearchState MakeSearchState(TScene* scene, FPoint point);
  void Replace(TSelection* found, const TCartesian& direction);

  FPoint fMousePoint{-1.0f, -1.0f};  // local coordinates of the scene under the mouse
  const TScene* fMouseScene = nullptr;  // that scene (compared only: it may have closed)
  bool fMoved = false;
  TSelection* fCurrentObject = nullptr;  // owned
  TCartesian fLastDirection{0.0, 0.0, 1.0};
  SearchState fLastSearch;  // what the last search's answer depended on
  std::uint64_t fSearches = 0;
};

// The tracker; null on the render machines and before initialisation makes it.
extern NCursor* gMouseTracker;
