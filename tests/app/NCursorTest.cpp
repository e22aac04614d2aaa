// The mouse-over tracker's current object: which candidate replaces it and when, and its
// state before the first tick.

#include <gtest/gtest.h>

#include <cmath>

#include "app/NCursor.h"
#include "foundation/geometry/TCartesian.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"

namespace {

// A candidate with a name (equal names are equal objects) and a selectable switch; it
// counts the live instances so that a test sees every dropped candidate deleted.
class Candidate : public TSelection {
 public:
  Candidate(int name, bool selectable) : fName(name), fSelectable(selectable) { ++sLive; }
  Candidate(const Candidate& other) : TSelection(other), fName(other.fName), fSelectable(other.fSelectable) { ++sLive; }
  ~Candidate() override { --sLive; }
  TSelection* Clone() const override { return new Candidate(*this); }
  OSType GetClassID() const override { return 'Cand'; }
  bool AreEqual(const TSelection* other) const override {
    const auto* c = dynamic_cast<const Candidate*>(other);
    return c != nullptr && c->fName == fName;
  }
  bool IsSelectable() const override { return fSelectable; }
  int fName;
  bool fSelectable;
  static inline int sLive = 0;
};

constexpr double kPixelsPerRadian = 1000.0;

// A direction the given number of pixels of sky (at kPixelsPerRadian) away from +z.
TCartesian PixelsFromPole(double pixels) {
  const double angle = pixels / kPixelsPerRadian;
  return TCartesian(std::sin(angle), 0.0, std::cos(angle));
}

class MouseTracker : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(Candidate::sLive, 0) << "a candidate outlived its tracker"; }
};

TEST_F(MouseTracker, BeforeTheFirstTickThePointIsOffTheViewsAndNothingMoved) {
  NCursor tracker;
  EXPECT_EQ(tracker.GetMousePoint().v, -1.0f);
  EXPECT_EQ(tracker.GetMousePoint().h, -1.0f);
  EXPECT_FALSE(tracker.HasMoved());
  EXPECT_EQ(tracker.GetCurrentObject(), nullptr);
  EXPECT_TRUE(tracker.IsIdling());
  EXPECT_DOUBLE_EQ(tracker.GetInterval(), NCursor::kInterval);
  EXPECT_FALSE(tracker.GetRunDuringInteraction());
}

TEST_F(MouseTracker, BareSkyGivesAFreshSpotOfTheMouseDirectionEachTime) {
  NCursor tracker;
  auto* star = new Candidate(1, true);
  ASSERT_TRUE(tracker.TakeCandidate(star, PixelsFromPole(0), kPixelsPerRadian));
  for (double pixels : {10.0, 11.0}) {
    EXPECT_FALSE(tracker.TakeCandidate(nullptr, PixelsFromPole(pixels), kPixelsPerRadian));
    const auto* spot = dynamic_cast<const TSpotSelection*>(tracker.GetCurrentObject());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetSystem(), kJ2000Coordinates);
    EXPECT_NEAR(TCartesian(spot->GetDirection()).x, PixelsFromPole(pixels).x, 1e-9);
  }
  // A bare spot is no change of object: the last direction stays that of the star.
  EXPECT_NEAR(tracker.GetLastDirection().x, 0.0, 1e-12);
}

TEST_F(MouseTracker, TheCandidateRulesKeepOrReplaceTheCurrentObject) {
  // Current object, candidate, mouse travel in pixels since the last change; whether the
  // candidate becomes the current object.
  struct Case {
    const char* what;
    bool currentSelectable;
    int candidateName;
    bool candidateSelectable;
    double travel;
    bool replaced;
  };
  const Case cases[] = {
      {"the same selectable object again", true, 1, true, 50.0, false},
      {"another selectable object", true, 2, true, 0.0, true},
      {"an unselectable one over a selectable one", true, 2, false, 0.0, true},
      {"unselectable over unselectable, 2 pixels", false, 2, false, 1.9, false},
      {"unselectable over unselectable, more than 2 pixels", false, 2, false, 2.5, true},
      {"selectable over unselectable", false, 2, true, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NCursor tracker;
    ASSERT_TRUE(tracker.TakeCandidate(new Candidate(1, c.currentSelectable), PixelsFromPole(0), kPixelsPerRadian));
    auto* candidate = new Candidate(c.candidateName, c.candidateSelectable);
    EXPECT_EQ(tracker.TakeCandidate(candidate, PixelsFromPole(c.travel), kPixelsPerRadian), c.replaced);
    EXPECT_EQ(static_cast<const Candidate*>(tracker.GetCurrentObject())->fName, c.replaced ? c.candidateName : 1);
    EXPECT_NEAR(tracker.GetLastDirection().x, PixelsFromPole(c.replaced ? c.travel : 0).x, 1e-12);
    EXPECT_EQ(Candidate::sLive, 1) << "the dropped one is deleted";
  }
}

}  // namespace
