// The selection base: the value-list keys of numbered selections, the making of a selection
// from a list by its class, and the owning list with its messages and name order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionListComparator.h"
#include "tests/support/selection/NamedSelection.h"
#include "tests/support/Text.h"

using testsupport::NamedSelection;

namespace {


// Tests how the selection base builds the keys of numbered selections, makes selections again
// through the reader registered for their class, and ranks two picked objects by distance and
// magnitude, along with the list that owns selections, announces changes and sorts by name. The
// registry of readers is shared by the whole process, so the test that reads selections registers
// its class first and puts the reader back after taking it away. Small subclasses count living
// objects or supply a fixed magnitude, which makes ownership and ranking visible without real sky
// objects.
std::string Item(SInt16 index) { return Text(LStr255(kSelectionKeyStrings, index)); }

TEST(SelectionLabel, NumbersChooseThePrefix) {
  struct Case {
    long number;
    std::string prefixAndNumber;
  };
  // Zero takes the locked prefix and no digits. From 10000 on, the high prefix is used and 10000
  // is subtracted, so 10003 becomes 3; the numbers below keep the plain prefix, and a negative one
  // keeps its sign.
  const Case cases[] = {
      {0, Item(kLockedSelectionPrefix)},
      {1, Item(kSelectionNumberPrefix) + "1"},
      {9999, Item(kSelectionNumberPrefix) + "9999"},
      {-9999, Item(kSelectionNumberPrefix) + "-9999"},
      {10000, Item(kHighSelectionPrefix) + "0"},
      {10003, Item(kHighSelectionPrefix) + "3"},
  };
  for (const Case& c : cases) {
    LStr255 key;
    // The key is the prefix, then the number, then the field's own string, here item 13 of the
    // same list.
    TSelection::CreateLabel(kSelectionKeyStrings, 13, key, c.number);
    EXPECT_EQ(Text(key), c.prefixAndNumber + Item(13)) << c.number;
  }
  // Every number of this table makes a key of its own.
  LStr255 a, b, c;
  // 3 and 10003 both end up with the digit 3, so only the prefix keeps their entries apart.
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, a, 3);
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, b, 10003);
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, c, 0);
  EXPECT_NE(Text(a), Text(b));
  EXPECT_NE(Text(a), Text(c));
  EXPECT_FALSE(Item(kSelectionClassField).empty());
}

TEST(SelectionValueList, ASelectionComesBackWithItsLockSettings) {
  NamedSelection::Register();
  NamedSelection mars("Mars", true);
  mars.SetZoomState(kZoomStateZoom);
  mars.SetAnimate(true);
  mars.SetNoRotation(true);
  TValueList list(static_cast<unsigned char>(1), 2L);
  mars.WriteToValueList(&list, 1001);
  // The temporary is gone after this statement, so whatever is read back as number 0 must come
  // from the list itself.
  NamedSelection("Venus").WriteToValueList(&list, 0);

  std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 1001));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->AreEqual(&mars));
  EXPECT_TRUE(read->CanDisplayHourAngle());
  EXPECT_EQ(read->GetZoomState(), kZoomStateZoom);
  EXPECT_TRUE(read->GetAnimate());
  EXPECT_TRUE(read->GetNoRotation());
  std::unique_ptr<TSelection> locked(TSelection::CreateSelection(&list, 0));
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->AreEqual(std::make_unique<NamedSelection>("Venus").get()));
  // Venus was written without a zoom state being set, so this is the value an untouched selection
  // brings back.
  EXPECT_EQ(locked->GetZoomState(), kZoomStateKeep);

  EXPECT_EQ(TSelection::CreateSelection(&list, 2), nullptr) << "no entries of that number";
  EXPECT_EQ(TSelection::CreateSelection(nullptr, 1), nullptr);
  // Registering a null reader takes the class out of use. The entries of 1001 are still in the
  // list, so the null result comes from the registry and not from missing data.
  TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
  EXPECT_EQ(TSelection::CreateSelection(&list, 1001), nullptr) << "a class nobody reads";
  // Puts the reader back, since later tests in the same process share the registry.
  NamedSelection::Register();
}

// Goes through the four states of the flag: absent, stored as false, stored as true, and no list
// at all. Only a stored true asks for the lock to be cleared.
TEST(SelectionValueList, TheUnlockFlagIsReadOnlyWhenTrue) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  EXPECT_FALSE(TSelection::SetLockedToNULL(&list));
  list.SetBoolean(kSelectionKeyStrings, kNoLockedSelectionKey, false, 0);
  EXPECT_FALSE(TSelection::SetLockedToNULL(&list));
  list.SetBoolean(kSelectionKeyStrings, kNoLockedSelectionKey, true, 0);
  EXPECT_TRUE(TSelection::SetLockedToNULL(&list));
  EXPECT_FALSE(TSelection::SetLockedToNULL(nullptr));
}

// Keeps just the message numbers, in order of arrival, so that a test can compare the whole
// sequence and does not hold on to the message objects.
class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fMessages.push_back(message->GetMessage()); }
  std::vector<SInt32> fMessages;
};

// A selection that counts the copies of its kind still alive.
class CountedSelection : public NamedSelection {
 public:
  explicit CountedSelection(std::string name) : NamedSelection(std::move(name)) { ++sAlive; }
  // Clone goes through this constructor, so it has to count too; otherwise the destructor would
  // take sAlive below zero.
  CountedSelection(const CountedSelection& other) : NamedSelection(other) { ++sAlive; }
  ~CountedSelection() override { --sAlive; }
  // The override keeps clones in the counted class; a copy made as a plain NamedSelection would
  // escape the count.
  TSelection* Clone() const override { return new CountedSelection(*this); }
  static int sAlive;
};
int CountedSelection::sAlive = 0;

TEST(SelectionList, OwnsItsSelectionsAndAnnouncesChanges) {
  {
    // The inner block ends the life of both lists before the last check, which then sees what
    // their destructors deleted.
    TSelectionList list;
    Recorder recorder;
    list.AddListener(&recorder);
    list.AddItem(new CountedSelection("Sirius"));
    // Inserted at the front, Vega comes before Sirius, and Deneb follows at the end. Positions
    // count from 1, so list[1] is Vega and list[2] is Sirius.
    list.InsertItemsAt(1, LArray::index_First, new CountedSelection("Vega"));
    list.AddItem(new CountedSelection("Deneb"));
    EXPECT_EQ(CountedSelection::sAlive, 3);

    // The clone must own objects of its own: if it shared pointers with the original, both lists
    // would delete the same selections.
    std::unique_ptr<TSelectionList> copy(list.Clone());
    EXPECT_EQ(CountedSelection::sAlive, 6) << "the clone holds copies, not the same objects";
    ASSERT_EQ(copy->GetCount(), 3u);
    EXPECT_EQ(static_cast<NamedSelection*>((*copy)[1])->Name(), "Vega");
    EXPECT_NE((*copy)[1], list[1]);

    // Removes Sirius from the original and deletes it, which takes the count from 6 to 5. The
    // clone still has its own Sirius.
    list.RemoveAndDelete(list[2]);
    EXPECT_EQ(CountedSelection::sAlive, 5);
    EXPECT_EQ(recorder.fMessages,
              (std::vector<SInt32>{msg_SelectionsInserted, msg_SelectionsInserted, msg_SelectionsInserted,
                                   msg_SelectionsRemoved}));
    // Asks for one item at position 7 of a list that has two left. The call must neither fail nor
    // send a message, so listeners hear only of real changes.
    list.RemoveItemsAt(1, 7);
    EXPECT_EQ(recorder.fMessages.size(), 4u) << "removing nothing says nothing";
  }
  EXPECT_EQ(CountedSelection::sAlive, 0) << "both lists deleted what they held";
}

TEST(SelectionList, FindsTheFirstEqualEntry) {
  TSelectionList list;
  list.AddItem(new NamedSelection("Sirius"));
  list.AddItem(new NamedSelection("Vega"));
  NamedSelection vega("Vega");
  TSelection* listed = nullptr;
  EXPECT_TRUE(list.GetIsSelectionInList(&vega, &listed));
  // The pointer handed back is the list's own entry and not the object used for the search, which
  // is merely equal to it.
  EXPECT_EQ(listed, list[2]);
  NamedSelection altair("Altair");
  EXPECT_FALSE(list.GetIsSelectionInList(&altair, &listed));
  // A failed search must clear the result; otherwise the Vega entry found before would still stand
  // there.
  EXPECT_EQ(listed, nullptr);
  EXPECT_FALSE(list.GetIsSelectionInList(nullptr, &listed));
}

TEST(SelectionListComparator, SortsByNameBytes) {
  TSelectionList list;
  for (const char* name : {"beta", "Zeta", "Alpha", "alpha", "Al"}) list.AddItem(new NamedSelection(name));
  // Sort uses the comparator set here, so it has to be in place first.
  list.SetComparator(&TSelectionListComparator::sComparator, false);
  list.Sort();
  std::vector<std::string> names;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(list.GetCount()); ++i)
    names.push_back(static_cast<NamedSelection*>(list[i])->Name());
  // Byte order: capitals before small letters, a prefix before the longer name.
  EXPECT_EQ(names, (std::vector<std::string>{"Al", "Alpha", "Zeta", "alpha", "beta"}));
}

}  // namespace

// A picked object with a magnitude (or none) at an angular distance from the pointer.
class MagnitudeSelection : public NamedSelection {
 public:
  MagnitudeSelection(double radians, bool hasMagnitude, double magnitude)
      : NamedSelection("m"), fHasMagnitude(hasMagnitude), fMagnitude(magnitude) {
    SetAngularDistance(radians);
  }
  // The magnitude is written even when the answer is false, so a caller has to go by the result
  // and not by the value.
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return fHasMagnitude;
  }

 private:
  bool fHasMagnitude;
  double fMagnitude;
};

// Distances are compared in pixels, radians times pixels per radian. A difference of more than 2
// lets the nearer object win; up to 2, the candidate needs a strictly smaller magnitude, which
// means brighter. Thus at 5 against 3 pixels magnitude 9 loses to 1, while at 6 against 3 it wins.
TEST(SelectionNearestObject, DistancesDecideBeyondTwoPixelsAndMagnitudesWithin) {
  constexpr double kPixelsPerRadian = 1000.0;  // a pixel is a milliradian
  constexpr double kNone = 99.0;               // stands for "no magnitude"
  struct Case {
    const char* what;
    double keptPixels, keptMagnitude, newPixels, newMagnitude;
    bool candidateWins;
  };
  // The last two rows keep an object at 1000 pixels, a full radian. There magnitude no longer
  // counts: a candidate 1 pixel nearer wins with 9 against -1, although the two are within 2
  // pixels.
  const Case cases[] = {
      {"3 px nearer wins though fainter", 6.0, 1.0, 3.0, 9.0, true},
      {"exactly 2 px nearer: magnitudes decide, fainter loses", 5.0, 1.0, 3.0, 9.0, false},
      {"1 px farther but brighter wins", 3.0, 5.0, 4.0, 2.0, true},
      {"1 px nearer, equal magnitude loses", 4.0, 2.0, 3.0, 2.0, false},
      // Without two magnitudes to compare, only a candidate more than 2 px nearer wins.
      {"kept one without magnitude stays against a farther one", 3.0, kNone, 4.0, 8.0, false},
      {"kept one without magnitude loses to one 3 px nearer", 6.0, kNone, 3.0, 8.0, true},
      {"candidate without magnitude loses within 2 px", 4.0, 8.0, 3.0, kNone, false},
      {"3 px farther loses though brighter", 3.0, 9.0, 6.0, -1.0, false},
      {"kept one a radian away: the nearer", 1000.0, -1.0, 999.0, 9.0, true},
      {"kept one a radian away: a farther one loses", 1000.0, 9.0, 1200.0, -1.0, false},
  };
  for (const Case& c : cases) {
    // Pixels become radians here, 6 pixels giving 0.006. The test against kNone can be exact
    // because the table holds that very constant.
    const MagnitudeSelection kept(c.keptPixels / kPixelsPerRadian, c.keptMagnitude != kNone, c.keptMagnitude);
    const MagnitudeSelection candidate(c.newPixels / kPixelsPerRadian, c.newMagnitude != kNone, c.newMagnitude);
    EXPECT_EQ(TSelection::IsCloserSelection(&kept, &candidate, nullptr, kPixelsPerRadian), c.candidateWins) << c.what;
  }
  const MagnitudeSelection one(0.001, true, 1.0);
  // A null candidate loses to a kept object and a null kept object loses to a candidate, so a
  // search can start from null and replace it with the first object it meets.
  EXPECT_FALSE(TSelection::IsCloserSelection(&one, nullptr, nullptr, kPixelsPerRadian));
  EXPECT_TRUE(TSelection::IsCloserSelection(nullptr, &one, nullptr, kPixelsPerRadian));
}
