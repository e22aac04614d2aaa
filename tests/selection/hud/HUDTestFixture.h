#pragma once
// The heads-up tests' sky view: a scene that exists only as a pointer handed to the hosts,
// which answer its extent, projector, white sky and edit mode as each test sets them; an
// object whose rows come from a small table; and the heads-up display's flat and dome
// preference sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "projection/TAngularFisheyeProjector.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TTrackingPrefs.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHUDHost.h"
#include "selection/TSelectionSceneHost.h"

class TScene;

namespace hudtest {

// Row types the test object supplies: a name, an untitled row, a magnitude; kNoRow it
// does not supply.
enum : UInt32 { kNameRow = 1, kUntitledRow = 2, kMagnitudeRow = 3, kNoRow = 4, kDescriptionRow = 5 };

class TestObject : public TSelection {
 public:
  explicit TestObject(bool horizon = false) : fHorizon(horizon) {}
  TSelection* Clone() const override { return new TestObject(fHorizon); }
  bool AreEqual(const TSelection* other) const override { return other == this; }
  bool IsHorizonSelection() const override { return fHorizon; }
  void MakeInfoAtom(AtomTypeT type, TSituation*, TArray<TInfoAtom*>* atoms) override;
  // "HHHH HHHH" as the object's description.
  void GetTextDescriptionASCII(TSituation*, unsigned char*& text, UInt32& length) override;

 private:
  bool fHorizon;
};

// A fisheye projector whose geometry centre the test sets.
class CentredProjector : public TAngularFisheyeProjector {
 public:
  CentredProjector(FPoint size, FPoint centre) : TAngularFisheyeProjector(size, 0.0, 0.0, nullptr), fCentre(centre) {}
  void GetGeometryCentre(FPoint& out) override { out = fCentre; }

 private:
  FPoint fCentre;
};

class SceneHost : public TSelectionSceneHost {
 public:
  TProjector* GetProjector(TScene*) override { return projector; }
  void GetFExtent(TScene*, FRect& out) override { out = extent; }
  bool IsEditingHorizon() override { return editing; }
  FRect extent;
  TProjector* projector = nullptr;
  bool editing = false;
};

class HUDHost : public TSelectionHUDHost {
 public:
  bool CanDrawWithOpenGL(TScene*) override { return openGL; }
  void Refresh(TScene*) override { ++refreshes; }
  void GetOnscreenInfoRect(TScene*, FRect& out) override { out = infoRect; }
  bool GetOffscreenDomeText() override { return offscreen; }
  bool openGL = true;
  int refreshes = 0;
  FRect infoRect;
  bool offscreen = true;
};

// White sky, and a second (dome-fixed) projector: gnomonic about +x at p pixels per radian
// around the window centre, so that straight window edges are great circles; +y to the
// left, +z up, as a view of the sky from inside.
class SkyServices : public TSkyDrawingServices {
 public:
  bool CurrentlyDrawingOverWhiteSky(TScene*) override { return whiteSky; }
  double GetSecondPixelsPerRadian(TScene*) override { return pixelsPerRadian; }
  void SecondWindow2GazeSphereGuaranteed(TScene*, FPoint const& where, TCartesian& out) override;
  bool SecondGazeSphere2Window(TScene*, TCartesian const& direction, FPoint& out) override;
  bool whiteSky = false;
  double pixelsPerRadian = 500.0;
  FPoint centre;
};

// The scene's extent, from which the dome's text angle is measured.
class SceneServices : public TSceneServices {
 public:
  void GetFExtent(TScene*, FRect& out) override { out = extent; }
  FRect extent;
};

// A drawing pane of the size with every host installed and the plug-in made; torn down in
// reverse.
class HUDFixture : public testing::Test {
 protected:
  void OpenPane(int width, int height);
  void TearDown() override;
  // The scene pointer the hosts are asked about (never dereferenced).
  TScene* Scene() { return reinterpret_cast<TScene*>(&fSceneHost); }
  rendertest::Pixels Read() const { return rendertest::Pixels(fWidth, fHeight); }
  // Writes the dome cursor's image (an opaque white square) into a data folder of its own.
  void InstallCursorImage();

  int fWidth = 0, fHeight = 0;
  std::unique_ptr<rendertest::DrawingPane> fPane;
  SceneHost fSceneHost;
  HUDHost fHUDHost;
  SkyServices fSky;
  SceneServices fSceneServices;
  // The flat and dome sets the selections draw with.
  TTrackingPrefs fFlat, fDome;
  static inline TTrackingPrefs* sFlat = nullptr;
  static inline TTrackingPrefs* sDome = nullptr;
  struct Data;
  std::shared_ptr<Data> fData;
};

// Appends a chooser row of the type (untitled), on or off.
void AddRow(TTrackingPrefs& set, UInt32 type, bool on);

// Colours of the text as drawn (8-bit components).
bool IsGreenish(const rendertest::RGBA& p);
bool IsBluish(const rendertest::RGBA& p);
bool IsLit(const rendertest::RGBA& p);
bool IsDark(const rendertest::RGBA& p);
bool IsReddish(const rendertest::RGBA& p);

// The bounding box (top, left, bottom, right; bottom and right inclusive) of the pixels
// that pass the test inside the window region; empty (bottom < top) when none do.
struct Box {
  int top = 1 << 30, left = 1 << 30, bottom = -1, right = -1, count = 0;
  bool Empty() const { return count == 0; }
};
template <class Test>
Box Find(const rendertest::Pixels& pixels, Test test, int top = 0, int left = 0, int bottom = 1 << 30,
         int right = 1 << 30) {
  Box box;
  for (int y = std::max(top, 0); y < std::min(bottom, pixels.height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, pixels.width()); ++x)
      if (test(pixels.At(x, y))) {
        box.top = std::min(box.top, y);
        box.left = std::min(box.left, x);
        box.bottom = std::max(box.bottom, y);
        box.right = std::max(box.right, x);
        ++box.count;
      }
  return box;
}

}  // namespace hudtest
