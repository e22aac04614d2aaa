#pragma once
// One thing that stands in a 3D scenery around the observer: a skyline profile or a
// picture. The drawer sorts, groups, draws, picks and writes its elements through this base
// without knowing their kinds. Distances in metres from the observer.

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

class LStream;
class T3DHorizonDrawer;
class TSelection;
class TTextureCache;

class THorizonElement {
 public:
  // Answered by GetDistanceFromPoint for a window point that is not on the element.
  static constexpr SInt32 kMissDistance = 32767;

  explicit THorizonElement(double distance) : fDistance(distance) {}
  virtual ~THorizonElement() = default;
  THorizonElement(const THorizonElement&) = delete;
  THorizonElement& operator=(const THorizonElement&) = delete;

  // The element's record in the scenery file.
  virtual void WriteToStream(LStream* stream) const = 0;
  // Profiles answer true: they bound the drawer's groups of pictures.
  virtual bool DrawsProfile() const { return false; }
  virtual void DrawEditMarks(T3DHorizonDrawer*, TSelection*) {}
  virtual void DrawProfile(T3DHorizonDrawer*, TTextureCache*, const RGBColor&, bool) {}
  virtual void DrawShadow(T3DHorizonDrawer*, TTextureCache*) {}
  virtual void DrawForeground(T3DHorizonDrawer*, TTextureCache*) {}
  // Metres; the far horizon answers its own.
  virtual double GetDistance(const T3DHorizonDrawer*) const { return fDistance; }
  // Each kind holds the distance in its own range.
  virtual void SetDistance(double metres) = 0;
  // How near the window point lies to the element, in the drawer's pick units.
  virtual SInt32 GetDistanceFromPoint(T3DHorizonDrawer*, FPoint, TTextureCache*) { return kMissDistance; }

  double GetStoredDistance() const { return fDistance; }

 protected:
  double fDistance;  // metres
};
