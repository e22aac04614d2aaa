// The base every selectable object shares: the defaults of its answers, the copy rules,
// keys and equality of the plain kinds, the rule that picks the object under the pointer,
// and the message with which a dying selection makes its holders drop it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionMessage.h"
#include "selection/TSpotSelection.h"
#include "selection/TSpotSelection3D.h"
#include "selection/TZoomSelection.h"
#include "tests/support/Text.h"

namespace {


// An object of a given kind and magnitude (or none) at a pick distance (radians).
class KindSelection : public TSelection {
 public:
  KindSelection(ObjectType kind, bool hasMagnitude, double magnitude, double radians)
      : fKind(kind), fHasMagnitude(hasMagnitude), fMagnitude(magnitude) {
    // The pick distance lives in the base, so it follows the base's copy rules when the object is
    // cloned.
    SetAngularDistance(radians);
  }
  // Cloning goes through the copy constructor, so what a clone keeps or resets is decided by the
  // copy constructor of TSelection.
  TSelection* Clone() const override { return new KindSelection(*this); }
  // Equality is identity here: a clone is not equal to its original.
  bool AreEqual(const TSelection* other) const override { return other == this; }
  ObjectType GetObjectTypeID() const override { return fKind; }
  // The magnitude is written even when the answer is false, so a caller has to look at the result
  // before using the number.
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return fHasMagnitude;
  }
  // The copy rules of the base are what the tests look at.
  KindSelection(const KindSelection& other) = default;
  // Moves three settings away from the values a copy is expected to have, so that a copy which
  // carried them over would be noticed.
  void SetLockSettings() {
    SetZoomState(kZoomStateZoom);
    SetAnimate(true);
    SetNoRotation(true);
  }
  bool DescriptionLoaded() const { return fUnicodeDescriptionLoaded != 0; }
  void MarkDescriptionLoaded() { fUnicodeDescriptionLoaded = 1; }

 private:
  ObjectType fKind;
  bool fHasMagnitude;
  double fMagnitude;
};

TEST(SelectionBase, PlainKindsAnswerTheDefaults) {
  TSpotSelection spot(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates);
  // The location has length sqrt(1 + 4 + 4) = 3, which gives the distance below a round number to
  // be checked against.
  TSpotSelection3D point(TCartesian(1.0, 2.0, 2.0), TCartesian());
  TZoomSelection zoom(10.0, 5.0);
  for (TSelection* s : std::initializer_list<TSelection*>{&spot, &point, &zoom}) {
    // The cast gives the null pointer a type, so that the overload taking a const TSituation* is
    // the one called.
    EXPECT_EQ(s->GetMagnitude(static_cast<const TSituation*>(nullptr)), kNoMagnitude);
    EXPECT_EQ(s->GetAngularSize(nullptr), kNoAngularSize);
    EXPECT_EQ(s->GetOrbitSize(nullptr), 0.0);
    EXPECT_EQ(s->GetPercentIllumination(nullptr), 0.0);
    EXPECT_FALSE(s->ObjectIsPlanet());
    EXPECT_TRUE(s->IsStationaryObject());
    EXPECT_FALSE(s->AllowsLocationMarkers(nullptr));
    EXPECT_EQ(s->GetIcon(), 0);
    EXPECT_EQ(s->GetAngularDistance(), kNoPickDistance);
    // The strings start as "x" and the two flags below as 1, so the checks show that the calls
    // write their empty answers and do not merely leave the arguments alone.
    LStr255 name("x");
    s->GetName(name, nullptr);
    EXPECT_EQ(name.Length(), 0);
    s->GetCatalogName(name);
    EXPECT_EQ(name.Length(), 0);
    LStr255 url("x");
    EXPECT_FALSE(s->GetCustomURL(url));
    EXPECT_EQ(url.Length(), 0);
    unsigned char has = 1, diffuse = 1;
    EXPECT_EQ(s->GetMagnitudeEx(nullptr, has, diffuse), kNoMagnitude);
    EXPECT_EQ(has, 0);
    EXPECT_EQ(diffuse, 0);
    EXPECT_FALSE(s->HasTextDescription(nullptr)) << "the plain kinds have no texts";
  }
  EXPECT_EQ(spot.GetObjectTypeID(), ObjectType('Zxxx'));
  EXPECT_EQ(point.GetObjectTypeID(), kAnyObjectType);
  EXPECT_EQ(zoom.GetObjectTypeID(), kAnyObjectType);
  EXPECT_EQ(spot.GetClassID(), OSType('SpSe'));
  EXPECT_EQ(point.GetClassID(), OSType('Sp3D'));
  EXPECT_EQ(zoom.GetClassID(), OSType('ZoSe'));
  EXPECT_FALSE(spot.IsSelectable()) << "a bare position is not selectable unless made so";
  EXPECT_FALSE(point.IsSelectable());
  EXPECT_FALSE(zoom.IsSelectable());
  EXPECT_TRUE(spot.CanDisplayHourAngle());
  EXPECT_FALSE(point.CanDisplayHourAngle());
  EXPECT_FALSE(zoom.CanDisplayHourAngle());
  EXPECT_EQ(spot.GetDistance(nullptr), kNoDistance);
  EXPECT_EQ(zoom.GetDistance(nullptr), kNoDistance);
  // The point in space: 3 AU from the Sun when there is no observer.
  EXPECT_NEAR(point.GetDistance(nullptr), 3.0 * 149597870660.0, 1.0);
  TCartesian where;
  ASSERT_TRUE(point.Get3DLocation(where, nullptr));
  // The location comes back as it was given, in its own units, while the centre seen from the Sun
  // is a direction scaled to length 1.
  EXPECT_EQ(where.z, 2.0);
  ASSERT_TRUE(point.GetCentreJ2000FromSun(where, nullptr));
  EXPECT_NEAR(where.GetLength(), 1.0, 1e-15);
  EXPECT_FALSE(zoom.Get3DLocation(where, nullptr));
  // A bare position answers its own frame as it is.
  TPolar polar;
  ASSERT_TRUE(spot.GetCentrePolar(nullptr, kJ2000Coordinates, polar));
  EXPECT_DOUBLE_EQ(polar.phi, 1.0);
  EXPECT_DOUBLE_EQ(polar.theta, 0.5);
}

TEST(SelectionBase, DiffuseKindsAreTheGalaxiesAndNebulae) {
  struct Case {
    ObjectType kind;
    bool diffuse;
  };
  // In these cases a capital G or N in the first place makes a kind diffuse, whatever letters
  // follow. A P in the second place does not: NPxx is diffuse and sPxx is not.
  const Case cases[] = {{'Gxxx', true}, {'GSSa', true},  {'Nxxx', true},  {'NPxx', true},
                        {'Sxxx', false}, {'sPxx', false}, {'Kxxx', false}, {'xxxx', false}};
  for (const Case& c : cases) {
    const KindSelection s(c.kind, true, 5.0, 0.0);
    EXPECT_EQ(s.GetMagnitudeIsDiffuse(), c.diffuse) << std::hex << c.kind;
  }
}

TEST(SelectionBase, NamesAreCopiedAndReleased) {
  KindSelection s('Sxxx', false, 0.0, 0.0);
  s.SetName(LStr255("Vega"));
  LStr255 name;
  s.GetName(name, nullptr);
  EXPECT_EQ(Text(name), "Vega");
  s.GetEnglishName(name, nullptr);
  EXPECT_EQ(Text(name), "Vega");
  // A null pointer is a valid argument and removes the name. GetName then empties the string,
  // which still held "Vega" from the call before.
  s.SetName(nullptr);
  s.GetName(name, nullptr);
  EXPECT_EQ(name.Length(), 0) << "no string, no name";
}

TEST(SelectionBase, ACopyKeepsWhatTheObjectIsButNotItsLockOrTexts) {
  KindSelection original('Gxxx', true, 9.5, 0.25);
  original.SetName(LStr255("M 31"));
  original.SetLayerID(1018);
  original.SetLockSettings();
  original.MarkDescriptionLoaded();
  // Set without a fade, so the level is already 1.0 when the copy is made and the copy can be
  // compared with an exact number.
  original.GetFadingBoolean().SetBooleanImmediate(true);
  std::unique_ptr<TSelection> copy(original.Clone());
  // The static cast is valid because Clone of this class creates a KindSelection.
  auto* same = static_cast<KindSelection*>(copy.get());
  LStr255 name;
  same->GetName(name, nullptr);
  EXPECT_EQ(Text(name), "M 31");
  // This compares pointers, not texts: each object has its own string, so renaming or deleting one
  // leaves the name of the other intact.
  EXPECT_NE(same->GetStoredName(), original.GetStoredName()) << "a fresh copy of the name";
  EXPECT_EQ(same->GetLayerID(), 1018);
  EXPECT_EQ(same->GetLabelPrecedence(), original.GetLabelPrecedence());
  EXPECT_EQ(same->GetAngularDistance(), 0.25);
  EXPECT_TRUE(same->AllowsAddImage());
  EXPECT_TRUE(same->GetFadingBoolean().GetBoolean());
  EXPECT_EQ(same->GetFadingBoolean().GetFadeLevel(), 1.0) << "set without fading";
  EXPECT_EQ(same->GetZoomState(), kZoomStateKeep);
  EXPECT_FALSE(same->GetAnimate());
  EXPECT_FALSE(same->GetNoRotation());
  EXPECT_FALSE(same->DescriptionLoaded()) << "a copy looks its texts up again";
}

TEST(SelectionBase, ACopiedSpotIsNeverSelectable) {
  TSpotSelection spot(TPolar(0.3, 0.2, 1.0), kLocalCoordinates, 2.0, 1.0);
  spot.SetSelectable(true);
  ASSERT_TRUE(spot.IsSelectable());
  std::unique_ptr<TSelection> copy(spot.Clone());
  // Selectability is dropped by the copy but is not part of equality, so the copy still equals the
  // spot it came from.
  EXPECT_FALSE(copy->IsSelectable());
  EXPECT_TRUE(copy->AreEqual(&spot));
}

TEST(SelectionKeys, PackTheHighHalvesOfXAndY) {
  struct Case {
    TCartesian v;
    UInt32 key;
  };
  // x and y times 2147483647, truncated, then their top 16 bits: 1.0 -> 0x7FFF, -1.0 ->
  // 0x8000 (-2147483647 >> 16 = -32768), 0.5 -> 0x3FFF, 0 -> 0.
  const Case cases[] = {
      {TCartesian(1.0, 0.0, 0.0), 0x7FFF0000u},
      {TCartesian(0.0, 1.0, 0.0), 0x00007FFFu},
      {TCartesian(-1.0, 0.5, 0.7), 0x80003FFFu},
      {TCartesian(0.0, 0.0, 1.0), 0x00000000u},
      {TCartesian(2.0, -3.0, 0.0), 0x7FFF8000u},  // saturated
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSelection::MakeKeyFromXYZFloat(c.v), c.key) << c.v.x << "," << c.v.y;
  // The integer form takes the top halves directly: 0x12345678 gives 0x1234 and 0x0ABCDEF0 gives
  // 0x0ABC. The third argument does not enter the key, so points that differ only in z share one.
  EXPECT_EQ(TSelection::MakeKeyFromXYZ(0x12345678, 0x0ABCDEF0, 99), 0x12340ABCu);
}

TEST(SelectionKeys, ZoomKeyIsHeightTimesTenThousandPlusWidth) {
  TZoomSelection zoom(-5.0, 30.0);
  // A negative width is stored as -1, whatever its size, and that -1 then goes into the key:
  // 300000 - 1 = 299999. The key is unsigned, hence the cast to SInt32 for the comparison.
  EXPECT_EQ(zoom.GetWidthDegrees(), -1.0);
  EXPECT_EQ(zoom.GetHeightDegrees(), 30.0);
  EXPECT_EQ(SInt32(zoom.GetKey(nullptr)), 30 * 10000 - 1);
  // Both sides are truncated before they are combined: 12.9 becomes 12 and 3.7 becomes 3, which
  // gives 30012.
  EXPECT_EQ(TZoomSelection(12.9, 3.7).GetKey(nullptr), 3u * 10000u + 12u);
}

TEST(SelectionEquality, ExtentsDecideEqualityButNotTheKey) {
  const TPolar here(2.0, -0.4, 1.0);
  TSpotSelection a(here, kJ2000Coordinates, 1.0, 1.0);
  TSpotSelection b(here, kJ2000Coordinates, 2.0, 1.0);
  TSpotSelection c(here, kGalacticCoordinates, 1.0, 1.0);
  EXPECT_FALSE(a.AreEqual(&b));
  // Equal keys do not mean equal objects. The key leaves out the extents, so code that finds an
  // object by key still needs AreEqual to tell these two apart.
  EXPECT_EQ(a.GetKey(nullptr), b.GetKey(nullptr));
  EXPECT_FALSE(a.AreEqual(&c)) << "another frame";
  // The temporary unique_ptr lives until the end of the full expression, so the clone still exists
  // while AreEqual reads it.
  EXPECT_TRUE(a.AreEqual(std::unique_ptr<TSelection>(a.Clone()).get()));
  TZoomSelection zoom(1.0, 1.0);
  EXPECT_FALSE(a.AreEqual(&zoom));
  EXPECT_FALSE(zoom.AreEqual(&a));
  EXPECT_FALSE(a.AreEqual(nullptr));
  TSpotSelection3D p(TCartesian(1, 2, 3), TCartesian());
  TSpotSelection3D q(TCartesian(1, 2, 3), TCartesian(5, 5, 5));
  // Coordinates are compared without a tolerance that would hide this difference of 0.0000001.
  TSpotSelection3D r(TCartesian(1, 2, 3.0000001), TCartesian());
  EXPECT_TRUE(p.AreEqual(&q)) << "the rotation point is not part of the object";
  EXPECT_FALSE(p.AreEqual(&r));
}

// Which object wins under the pointer, at 1000 pixels a radian (a pixel is a milliradian):
// a galaxy (diffuse, magnitude 8), a faint star (magnitude 9) and a bright star
// (magnitude 2), each as the best so far and as the candidate.
TEST(SelectionNearestObject, TheTableAroundTheTwoPixelMarginAndAtOneRadian) {
  constexpr double kPixelsPerRadian = 1000.0;
  enum Kind { kGalaxy, kFaint, kBright, kNoMag };
  auto make = [](Kind kind, double pixels) {
    // Distances are written in pixels and stored in radians: 6.9 pixels become 0.0069.
    const double radians = pixels / kPixelsPerRadian;
    switch (kind) {
      case kGalaxy: return KindSelection('GSxx', true, 8.0, radians);
      case kFaint: return KindSelection('Sxxx', true, 9.0, radians);
      case kBright: return KindSelection('Sxxx', true, 2.0, radians);
      default: return KindSelection('Sxxx', false, 0.0, radians);
    }
  };
  struct Case {
    const char* what;
    Kind best;
    double bestPixels;
    Kind candidate;
    double candidatePixels;
    bool wins;
  };
  // Within two pixels preference decides, beyond them the nearer object wins. A bright star at 5.0
  // holds against a galaxy at 4.0, but loses to one at 2.9, which is 2.1 nearer. The rule is no
  // fixed ranking: a faint star can replace a galaxy for being a star, and the galaxy can replace
  // that star for being brighter, so the order in which candidates are offered matters. From a
  // best distance of one radian, here 1000 pixels, only distance counts.
  const Case cases[] = {
      {"a star 1.9 px farther than a galaxy replaces it", kGalaxy, 5.0, kFaint, 6.9, true},
      {"a star 2.1 px farther than a galaxy does not", kGalaxy, 5.0, kFaint, 7.1, false},
      {"a galaxy 1 px nearer than a brighter star does not replace it", kBright, 5.0, kGalaxy, 4.0, false},
      {"a galaxy 2.1 px nearer than a brighter star does", kBright, 5.0, kGalaxy, 2.9, true},
      {"a galaxy brighter than the star within 2 px does", kFaint, 5.0, kGalaxy, 6.0, true},
      {"a brighter star 1.9 px farther replaces a faint one", kFaint, 5.0, kBright, 6.9, true},
      {"a brighter star 2.1 px farther does not", kFaint, 5.0, kBright, 7.1, false},
      {"a fainter star 1.9 px nearer does not replace a bright one", kBright, 5.0, kFaint, 3.1, false},
      {"a fainter star 2.1 px nearer does", kBright, 5.0, kFaint, 2.9, true},
      {"a star without magnitude 1 px nearer does not", kFaint, 5.0, kNoMag, 4.0, false},
      {"a star without magnitude 3 px nearer does", kFaint, 5.0, kNoMag, 2.0, true},
      {"best a radian away: a nearer galaxy wins", kBright, 1000.0, kGalaxy, 999.0, true},
      {"best a radian away: a farther brighter star loses", kFaint, 1000.0, kBright, 1000.5, false},
      {"best just under a radian: a brighter star 1 px farther wins", kFaint, 999.0, kBright, 1000.0, true},
  };
  for (const Case& c : cases) {
    const KindSelection best = make(c.best, c.bestPixels);
    const KindSelection candidate = make(c.candidate, c.candidatePixels);
    EXPECT_EQ(TSelection::IsCloserSelection(&best, &candidate, nullptr, kPixelsPerRadian), c.wins) << c.what;
  }
}

TEST(SelectionNearestObject, ObjectsNotYetSelectionsFollowTheSameRule) {
  constexpr double kPixelsPerRadian = 1000.0;
  struct Case {
    double bestPixels, bestMagnitude, pixels, magnitude;
    bool wins;
  };
  // There is no object to ask for its kind, so only distance and magnitude decide. Magnitude 2 at
  // 6.9 beats magnitude 9 at 5.0, being 1.9 pixels farther, and at 7.1 it does not. With the best
  // at 1000 pixels, one radian, the nearer one wins and brightness is ignored.
  const Case cases[] = {
      {5.0, 9.0, 6.9, 2.0, true},   {5.0, 9.0, 7.1, 2.0, false}, {5.0, 2.0, 3.1, 9.0, false},
      {5.0, 2.0, 2.9, 9.0, true},   {1000.0, 2.0, 999.0, 9.0, true}, {1000.0, 9.0, 1001.0, 2.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSelection::IsCloserFloat(c.bestPixels / kPixelsPerRadian, c.bestMagnitude,
                                        c.pixels / kPixelsPerRadian, c.magnitude, kPixelsPerRadian),
              c.wins)
        << c.bestPixels << " " << c.pixels;
}

class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    // Messages of other types give a null pointer here and are ignored.
    const auto* carried = dynamic_cast<const TSelectionMessage*>(message);
    if (carried != nullptr) fDying.push_back(carried->GetSelection());
  }
  // These pointers belong to objects being destroyed, so they serve only for comparison and must
  // not be dereferenced later.
  std::vector<TSelection*> fDying;
};

TEST(SelectionDeath, ADyingSelectionTellsItsListenersAndLeavesItsLists) {
  Recorder recorder;
  TSelectionList first, second;
  auto* spot = new TSpotSelection(TPolar(1.0, 0.1, 1.0), kJ2000Coordinates);
  spot->AddListener(&recorder);
  first.AddItem(spot);
  second.AddItem(new TZoomSelection(1.0, 1.0));
  second.AddItem(spot);  // one object in two lists: both drop it
  // Neither list is told by the test: the deletion itself has to remove the spot from both.
  delete spot;
  ASSERT_EQ(recorder.fDying.size(), 1u);
  // Only the value of the pointer is compared, the object behind it is gone.
  EXPECT_EQ(recorder.fDying[0], spot);
  EXPECT_EQ(first.GetCount(), 0u);
  ASSERT_EQ(second.GetCount(), 1u);
  // Lists count from 1. The zoom selection was added first, so it is still at index 1 after the
  // spot behind it has gone.
  EXPECT_NE(second[1], nullptr);
  // Removing without deleting lets the caller own it: its death touches no list.
  auto* zoom = second[1];
  second.RemoveItemsAt(1, 1);
  delete zoom;
  EXPECT_EQ(second.GetCount(), 0u);
}

}  // namespace
