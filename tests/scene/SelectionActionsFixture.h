#pragma once
// A sky view with the selections' hosts installed, and a test object at a chosen place of
// the sky with a chosen magnitude and size, for the tests of the selections' actions,
// contextual menus and labels in a real scene.

#include <map>
#include <memory>
#include <string>

#include "SceneTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "selection/TSelection.h"
#include "tests/support/selection/NamedSelection.h"

namespace scenetest {

// An object with a J2000 direction, a magnitude (kNoMagnitude: none) and an angular size
// (radians; kNoAngularSize: none).
class PlacedSelection : public testsupport::NamedSelection {
 public:
  PlacedSelection(std::string name, const TCartesian& j2000, double magnitude = kNoMagnitude,
                  double size = kNoAngularSize)
      : NamedSelection(std::move(name), true), fDirection(j2000), fMagnitude(magnitude), fSize(size) {}
  static constexpr OSType kClassID = 'tPla';
  TSelection* Clone() const override { return new PlacedSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  // The value-list form is the name's; the reader makes a copy of the object last placed
  // under that name (Place), so that the situation's own copies keep the place.
  static TSelection* Read(const TValueList& list, long number);
  static void Place(const PlacedSelection& object);
  static void ForgetAll();
  bool GetCentreFloat(const TSituation*, TCartesian& out) const override {
    out = fDirection;
    return true;
  }
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return fMagnitude != kNoMagnitude;
  }
  using TSelection::GetMagnitude;
  double GetAngularSize(TSituation*) override { return fSize; }
  void SetLabelPrecedence(SInt32 precedence) { fLabelPrecedence = precedence; }

  TCartesian fDirection;
  double fMagnitude;
  double fSize;
};

class SelectionActionsTest : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The J2000 direction drawn at the window point (vertical, horizontal pixels).
  TCartesian DirectionAt(float v, float h);

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

}  // namespace scenetest
