// The selections of a situation: what each change sends, the clones that fade in and out,
// the hour-angle lines, the recent selections and the automatic 3-D selections.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentTestFixture.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/TApplicationBase.h"
#include "location/TLocation.h"
#include "selection/TSelectionList.h"
#include "tests/support/selection/NamedSelection.h"

using testsupport::NamedSelection;

namespace {

// A situation shown by one visible scene (any non-null pointer stands for it).
class VisibleSceneServices : public TDocumentSceneServices {
 public:
  TScene* GetSceneOfSituation(TSituation*) override { return reinterpret_cast<TScene*>(this); }
  bool IsSceneVisible(TScene*) override { return true; }
};

// Records every message the situation sends, in order, so the tests can compare whole sequences.
// Changes keep clones of the NamedSelection objects passed in, which may therefore live on a
// test's stack. Fades move only when a test advances the clock and then lets the agents do their
// tasks.
class SituationSelectionsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fSituation = std::make_unique<TSituation>();
    // The recorder is attached after construction, so messages sent while the situation is being
    // built are not in the sequences.
    fSituation->AddListener(&fMessages);
  }
  void TearDown() override {
    fSituation.reset();
    // The recent selections belong to the class and not to one situation, so they would carry over
    // into the next test.
    TSituation::GetRecentSelections().DeleteAll();
    TDocumentSceneServices::Set(nullptr);
    DocumentTest::TearDown();
  }

  static std::string NameAt(const TSelectionList& list, ArrayIndexT index) {
    // Indexes start at 1. The cast is unchecked and holds because the lists in these tests are
    // filled with NamedSelection objects only.
    return static_cast<NamedSelection*>(list[index])->Name();
  }

  std::unique_ptr<TSituation> fSituation;
  MessageRecorder fMessages;
};

TEST_F(SituationSelectionsTest, AddingAClonesAndAnnouncesOnlyNewSelections) {
  NamedSelection mars("Mars");
  const SInt32 before = fSituation->GetChangeCount();
  fSituation->AddSelection(&mars, false, false);
  // A new selection is announced by 10203, then 10600 and 10601. The exact order is part of the
  // check.
  EXPECT_EQ(fMessages.fMessages, (std::vector<SInt32>{10203, 10600, 10601}));
  ASSERT_EQ(fSituation->GetNumberOfSelections(), 1);
  EXPECT_NE(fSituation->GetSelected(), &mars) << "the situation keeps a clone";
  EXPECT_TRUE(fSituation->IsSelected(&mars));
  EXPECT_EQ(fSituation->GetChangeCount(), before + 1);

  fMessages.fMessages.clear();
  // A different object with the same name: selections are compared by what they stand for and not
  // by address, so this one is neither added nor counted as a change.
  NamedSelection again("Mars");
  fSituation->AddSelection(&again, true, false);
  EXPECT_TRUE(fMessages.fMessages.empty()) << "already selected";
  EXPECT_EQ(fSituation->GetChangeCount(), before + 1);

  NamedSelection locked("Locked", false, false);
  fSituation->AddSelection(&locked, false, false);
  fSituation->AddSelection(nullptr, false, false);
  EXPECT_EQ(fSituation->GetNumberOfSelections(), 1) << "null and unselectable objects are ignored";

  NamedSelection venus("Venus");
  NamedSelection jupiter("Jupiter");
  // The second argument puts the selection at the front and the third keeps the addition quiet.
  // Venus therefore lands before Mars, and Jupiter, added without the front flag, after it.
  fSituation->AddSelection(&venus, true, true);
  fSituation->AddSelection(&jupiter, false, false);
  const TSelectionList& list = fSituation->GetSelections();
  EXPECT_EQ(NameAt(list, 1), "Venus");
  EXPECT_EQ(NameAt(list, 2), "Mars");
  EXPECT_EQ(NameAt(list, 3), "Jupiter");
  EXPECT_EQ(fSituation->GetSelected(), nullptr) << "more than one";
}

TEST_F(SituationSelectionsTest, SetSelectedReplacesEvenAnEqualSelection) {
  NamedSelection mars("Mars");
  fSituation->SetSelected(&mars);
  // Lets the first clone's fade-in finish, so that it stands at level 1.0 when it is replaced.
  Advance(3.0);
  fSituation->LetAgentsDoTasks();
  fMessages.fMessages.clear();

  fSituation->SetSelected(&mars);
  // First the removal, 10204 and 10202, then the addition, 10203. The closing 10600 and 10601 come
  // once for the whole replacement and not once for each half.
  EXPECT_EQ(fMessages.fMessages, (std::vector<SInt32>{10204, 10202, 10203, 10600, 10601}));
  ASSERT_EQ(fSituation->GetFadingSelections().GetCount(), 1u);
  EXPECT_EQ(NameAt(fSituation->GetFadingSelections(), 1), "Mars");
  // The old clone is already switched off, but its level has not moved yet: the value changes at
  // once and the level follows with time.
  EXPECT_FALSE(fSituation->GetFadingSelections()[1]->GetFadingBoolean().GetBoolean());
  ASSERT_NE(fSituation->GetSelected(), nullptr);
  EXPECT_EQ(fSituation->GetSelected()->GetFadingBoolean().GetFadeLevel(), 0.0) << "a fresh clone fading in";
  EXPECT_EQ(fSituation->GetFadingSelections()[1]->GetFadingBoolean().GetFadeLevel(), 1.0) << "the old one fading out";

  fMessages.fMessages.clear();
  fSituation->SetSelected(nullptr);
  // Selecting nothing is a replacement without an addition: the same sequence with 10203 missing.
  EXPECT_EQ(fMessages.fMessages, (std::vector<SInt32>{10204, 10202, 10600, 10601}));
  EXPECT_FALSE(fSituation->AreSelections());
}

TEST_F(SituationSelectionsTest, QuietRemovalSendsOnlyTheListChange) {
  NamedSelection mars("Mars");
  NamedSelection venus("Venus");
  fSituation->AddSelection(&mars, false, true);
  fMessages.fMessages.clear();
  fSituation->RemoveSelection(&venus, false);
  EXPECT_TRUE(fMessages.fMessages.empty()) << "not selected: nothing";
  // The second argument asks for quiet. The list change 10601 is still sent, because it reports
  // the list itself.
  fSituation->RemoveSelection(&mars, true);
  EXPECT_EQ(fMessages.fMessages, (std::vector<SInt32>{10601}));
  fSituation->AddSelection(&mars, false, true);
  fMessages.fMessages.clear();
  fSituation->RemoveSelection(&mars, false);
  // The same removal without quiet puts 10204 and 10202 before the list change.
  EXPECT_EQ(fMessages.fMessages, (std::vector<SInt32>{10204, 10202, 10601}));
}

TEST_F(SituationSelectionsTest, ClonesFadeInAndOutAndTheFadedOneLeaves) {
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, false);
  // This refers into the situation's own clone and is read only while that clone is still
  // selected.
  const TFadingBoolean& in = fSituation->GetSelected()->GetFadingBoolean();
  EXPECT_TRUE(in.GetBoolean());
  EXPECT_EQ(in.GetFadeLevel(), 0.0) << "fading in from nothing";
  Advance(0.5);
  fSituation->LetAgentsDoTasks();
  EXPECT_NEAR(in.GetFadeLevel(), 0.5, 1e-9) << "a highlight fades over a second, whatever the value's fade time";
  // Two seconds have now passed in all, twice the length of the fade, and the level stops at
  // exactly 1.0.
  Advance(1.5);
  fSituation->LetAgentsDoTasks();
  EXPECT_EQ(in.GetFadeLevel(), 1.0);
  // A fade that has ended takes its agent off the list, so an idle situation has none.
  EXPECT_TRUE(fSituation->GetAgents().empty());

  fSituation->RemoveSelection(&mars, false);
  // The removed clone is not deleted at once: it moves to the fading list, still at full level, so
  // that it can be drawn while it fades out.
  ASSERT_EQ(fSituation->GetFadingSelections().GetCount(), 1u);
  EXPECT_EQ(fSituation->GetFadingSelections()[1]->GetFadingBoolean().GetFadeLevel(), 1.0);
  Advance(3.0);
  fSituation->LetAgentsDoTasks();
  EXPECT_EQ(fSituation->GetFadingSelections().GetCount(), 0u) << "the faded clone is gone";
  EXPECT_TRUE(fSituation->GetAgents().empty());
}

TEST_F(SituationSelectionsTest, WithoutFadingARemovedCloneWaitsAtLevelZero) {
  // With the switch at 0 a level jumps straight to its end value, and no agent is started.
  gXApplication->fFadeSwitch = 0;
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, false);
  EXPECT_EQ(fSituation->GetSelected()->GetFadingBoolean().GetFadeLevel(), 1.0);
  fSituation->RemoveSelection(&mars, false);
  // No fade runs, so nothing reports an end that would take the clone out of the list. It stays
  // there, invisible at level 0.
  ASSERT_EQ(fSituation->GetFadingSelections().GetCount(), 1u);
  EXPECT_EQ(fSituation->GetFadingSelections()[1]->GetFadingBoolean().GetFadeLevel(), 0.0);
  EXPECT_TRUE(fSituation->GetAgents().empty());

  // An equal selection's fade-off takes the waiting clone with it.
  gXApplication->fFadeSwitch = 1;
  fSituation->AddSelection(&mars, false, false);
  fSituation->RemoveSelection(&mars, false);
  // Two equal clones now stand in the list: the one left from the removal without fading, and the
  // one that is fading out.
  EXPECT_EQ(fSituation->GetFadingSelections().GetCount(), 2u);
  Advance(3.0);
  fSituation->LetAgentsDoTasks();
  // The end of one fade removes one entry, so the count goes from 2 to 1 and not to 0.
  EXPECT_EQ(fSituation->GetFadingSelections().GetCount(), 1u);
}

TEST_F(SituationSelectionsTest, ADeletedCloneTakesItsFadeWithIt) {
  // Removing a selection while it still fades in, or while an equal clone's fade-off ends
  // first and takes another fading clone, must leave no fade working on a deleted clone.
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, false);
  EXPECT_EQ(fSituation->GetAgents().size(), 1u);
  fSituation->RemoveSelection(&mars, false);
  // The fade-in had not finished when the selection was removed. Its agent must be replaced and
  // not joined by a second one, or two fades would work on the same level.
  EXPECT_EQ(fSituation->GetAgents().size(), 1u) << "only the fade-off of the clone remains";

  fSituation->AddSelection(&mars, false, false);
  fSituation->RemoveSelection(&mars, false);
  ASSERT_EQ(fSituation->GetFadingSelections().GetCount(), 2u);
  // The second clone's fade ends first (the first one's is set back by a long duration).
  fSituation->GetFadingSelections()[1]->GetFadingBoolean().SetFadeDuration(100.0);
  // The two steps add up to 2.5 seconds, enough for the second clone's one-second fade and far too
  // short for the one set to 100.
  Advance(0.5);
  fSituation->LetAgentsDoTasks();
  Advance(2.0);
  fSituation->LetAgentsDoTasks();
  // Only an upper bound is checked, since the clones are equal and the one that leaves need not be
  // the one whose fade ended.
  EXPECT_LE(fSituation->GetFadingSelections().GetCount(), 1u);
  // Three steps of 50 seconds make 150, past the long duration of 100, so a fade that is still
  // alive comes to its end here. One working on a deleted clone would touch freed memory in these
  // steps.
  for (int i = 0; i < 3; ++i) {
    Advance(50.0);
    fSituation->LetAgentsDoTasks();
  }
  EXPECT_TRUE(fSituation->GetAgents().empty());
}

TEST_F(SituationSelectionsTest, HourAngleLinesNewestFirst) {
  // The second constructor argument says whether the object can have an hour-angle line. Plain
  // cannot, and adding it below does nothing.
  NamedSelection sirius("Sirius", true);
  NamedSelection vega("Vega", true);
  NamedSelection plain("Plain", false);
  fSituation->AddHourAngleSelection(&sirius);
  fSituation->AddHourAngleSelection(&vega);
  fSituation->AddHourAngleSelection(&plain);
  fSituation->AddHourAngleSelection(&sirius);
  EXPECT_TRUE(fMessages.fMessages.empty()) << "hour angles send nothing";
  const TSelectionList& lines = fSituation->GetHourAngleSelections();
  ASSERT_EQ(lines.GetCount(), 2u);
  // Sirius was added once more after Vega, yet Vega is still first: an object that already has a
  // line is not added again and does not move to the front.
  EXPECT_EQ(NameAt(lines, 1), "Vega");
  EXPECT_TRUE(fSituation->IsDrawingHourAngle(&sirius));
  EXPECT_FALSE(fSituation->IsDrawingHourAngle(&plain));

  const SInt32 before = fSituation->GetChangeCount();
  fSituation->RemoveAllHourAngleSelections();
  EXPECT_EQ(fSituation->GetChangeCount(), before + 2) << "one step per line";
  EXPECT_FALSE(fSituation->IsDrawingAnyHourAngles());
  // Like removed selections, the removed lines go to a fading list of their own before they
  // disappear.
  EXPECT_EQ(fSituation->GetFadingHourAngleSelections().GetCount(), 2u);
}

TEST_F(SituationSelectionsTest, RecentSelectionsNeedAVisibleScene) {
  NamedSelection mars("Mars");
  fSituation->AddSelection(&mars, false, false);
  EXPECT_EQ(TSituation::GetRecentSelections().GetCount(), 0u) << "no scene shows the situation";

  VisibleSceneServices scenes;
  TDocumentSceneServices::Set(&scenes);
  NamedSelection venus("Venus");
  // Venus, Mars, Venus: new entries go to the front, giving Mars before Venus. The second Venus
  // finds an equal entry and leaves both the count and the order as they are.
  fSituation->SetSelected(&venus);
  fSituation->SetSelected(&mars);
  fSituation->SetSelected(&venus);
  const TSelectionList& recent = TSituation::GetRecentSelections();
  ASSERT_EQ(recent.GetCount(), 2u) << "an equal one is not listed twice";
  EXPECT_EQ(NameAt(recent, 1), "Mars");
  EXPECT_EQ(NameAt(recent, 2), "Venus");
}

TEST_F(SituationSelectionsTest, RemovingFromAllSituations) {
  // Both situations hold their own clone of Mars, so the removal below has to find it by equality
  // in each of them.
  TSituation other;
  NamedSelection mars("Mars");
  NamedSelection venus("Venus");
  fSituation->AddSelection(&mars, false, false);
  other.AddSelection(&mars, false, false);
  other.AddSelection(&venus, false, false);
  TSituation::RemoveSelectionFromAllSituations(&mars);
  EXPECT_FALSE(fSituation->AreSelections());
  // Venus was not named in the removal and stays until everything is removed.
  EXPECT_EQ(other.GetNumberOfSelections(), 1);
  TSituation::RemoveAllSelectionsFromAllSituations();
  EXPECT_FALSE(other.AreSelections());
}

// ---------------------------------------------------------------- automatic selections

class AutoSelectionsTest : public SituationSelectionsTest {
 protected:
  // Sets the collection up around a centre at `distance` AU from the observer.
  void CollectAt(double distance) {
    TCartesian observer{0.0, 0.0, 0.0};
    // The observer's place is asked for in the same coordinate system in which the centre is given
    // below, so the difference between the two is exactly the shift along x.
    fSituation->GetLocation()->GetLocationXYZ(CoordinateSystemEnum(4), observer);
    fSituation->SetUpForCollectingAutoList(TCartesian{observer.x + distance, observer.y, observer.z},
                                           CoordinateSystemEnum(4));
    fObserver = observer;
  }
  // A star at `distance` AU from the observer towards the centre, as parsecs.
  TCartesian StarAt(double distance) const {
    constexpr double kAUPerParsec = 206264.80625115347;
    // Observer, star and centre lie on one line along x, so a star at distance s with the centre
    // at d is simply |d - s| from the centre. The division turns AU into the parsecs in which
    // stars are passed.
    return TCartesian{(fObserver.x + distance) / kAUPerParsec, fObserver.y / kAUPerParsec, fObserver.z / kAUPerParsec};
  }
  TCartesian fObserver{0.0, 0.0, 0.0};
  int fMade = 0;
  // The situation gets a way to make the object and not the object itself, so it can refuse a
  // candidate without the cost of making one. The counter shows how many were really made.
  TSituation::SelectionMaker Maker(const char* name) {
    return [this, name]() -> TSelection* {
      ++fMade;
      return new NamedSelection(name);
    };
  }
};

TEST_F(AutoSelectionsTest, TheObserversDistanceChoosesWhatIsCollected) {
  struct Case {
    double distance;
    bool planets, stars, galaxies;
  };
  // The limits belong to the upper range: 999 AU still collects planets, exactly 1000 already
  // collects stars, and the exact next limit collects galaxies. Beyond the last limit nothing is
  // collected.
  const Case cases[] = {
      {999.0, true, false, false},
      {1000.0, false, true, false},
      {316198674.48476493 * 0.999, false, true, false},
      {316198674.48476493, false, false, true},
      {25295893958781.195 * 1.001, false, false, false},
  };
  for (const Case& c : cases) {
    // The same situation is set up again for every case, so what the previous case switched on
    // must also be switched off.
    CollectAt(c.distance);
    EXPECT_EQ(fSituation->GetCollectPlanets(), c.planets) << c.distance;
    EXPECT_EQ(fSituation->GetCollectStars(), c.stars) << c.distance;
    EXPECT_EQ(fSituation->GetCollectGalaxies(), c.galaxies) << c.distance;
    // The list exists exactly when one of the three kinds is collected, so a null list means that
    // there is nothing to do.
    EXPECT_EQ(fSituation->GetAutoSelections() != nullptr, c.planets || c.stars || c.galaxies) << c.distance;
  }
}

TEST_F(AutoSelectionsTest, StarsKeepTheBrightestAndRefuseFainterCandidatesUnmade) {
  fSituation->GetSituationOptions().fMaxAutoSelections = 3;
  CollectAt(10000.0);
  ASSERT_TRUE(fSituation->GetCollectStars());
  // Inside the shell: between 500 and 7000 AU from the centre.
  EXPECT_TRUE(fSituation->AddHTStarTo3DSelectionList(100, StarAt(9000.0), Maker("a")));
  EXPECT_TRUE(fSituation->AddHTStarTo3DSelectionList(200, StarAt(8000.0), Maker("b")));
  EXPECT_TRUE(fSituation->AddHTStarTo3DSelectionList(300, StarAt(7000.0), Maker("c")));
  // The fourth star exceeds the maximum of 3, so the faintest value, 300, is dropped with every
  // star that has it. That takes c and also d itself, although the call returns true because d was
  // made and entered.
  EXPECT_TRUE(fSituation->AddHTStarTo3DSelectionList(300, StarAt(6000.0), Maker("d")));
  ASSERT_EQ(fSituation->GetAutoSelections()->GetCount(), 2u) << "both stars of 300 go together";
  EXPECT_EQ(fSituation->GetAutoFaintestStar(), 200);
  EXPECT_EQ(fMade, 4);

  // 250 is fainter than the limit of 200 left by the drop, so it is refused even though one of the
  // three places is free.
  EXPECT_FALSE(fSituation->AddHTStarTo3DSelectionList(250, StarAt(9500.0), Maker("e")));
  EXPECT_EQ(fMade, 4) << "refused before any object is made";
  // A star equal to the limit is still accepted: 200 is not fainter than 200.
  EXPECT_TRUE(fSituation->AddHTStarTo3DSelectionList(200, StarAt(9400.0), Maker("f")));
  EXPECT_EQ(fSituation->GetAutoSelections()->GetCount(), 3u);

  // Outside the shell (too near the centre, or beyond 0.7 d of it) nothing is made.
  EXPECT_FALSE(fSituation->AddHTStarTo3DSelectionList(50, StarAt(10000.0 - 500.0), Maker("g")));
  EXPECT_FALSE(fSituation->AddHTStarTo3DSelectionList(50, StarAt(2000.0), Maker("h")));
  // Made so far are a, b, c, d and f.
  EXPECT_EQ(fMade, 5);
}

TEST_F(AutoSelectionsTest, PlanetsByIdentifierAndMeanDistance) {
  CollectAt(10.0);  // the shell: 0.5 to 7 AU
  EXPECT_TRUE(fSituation->AddPlanetTo3DSelectionList(4, 1.0, Maker("Earth")));
  // The distance is the same as for the accepted body before it, so the identifier alone decides.
  EXPECT_FALSE(fSituation->AddPlanetTo3DSelectionList(5, 1.0, Maker("Moon"))) << "not a named body";
  EXPECT_FALSE(fSituation->AddPlanetTo3DSelectionList(9, 9.5, Maker("Saturn"))) << "outside the shell";
  // 5 AU from the centre lies inside the shell, so the star is refused for its kind: at 10 AU the
  // situation collects planets.
  EXPECT_FALSE(fSituation->AddHTStarTo3DSelectionList(100, StarAt(5.0), Maker("star"))) << "planets only";
  EXPECT_EQ(fMade, 1);
}

TEST_F(AutoSelectionsTest, TheListLivesOnlyWhileAGuideCollects) {
  // At 10 AU this creates a list and switches the planets on, so the null list and the cleared
  // flag below are the work of the step before drawing.
  CollectAt(10.0);
  fSituation->AutoSelectionPreDraw();
  EXPECT_EQ(fSituation->GetAutoSelections(), nullptr) << "no guide set collects";
  EXPECT_FALSE(fSituation->GetCollectPlanets());
}

}  // namespace
