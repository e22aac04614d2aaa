// On/off lists of references: the three modes, toggling, and the stream and value-list
// forms.

#include "document/TStateList.h"

#include <gtest/gtest.h>

#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

TEST(StateList, StartsAllOffAndTogglesReferencesAlone) {
  TStateList list;
  EXPECT_EQ(list.GetMode(), TStateList::kAllOff);
  EXPECT_FALSE(list.IsReferenceOn(5));

  list.AddToOnList(5, false);
  EXPECT_EQ(list.GetMode(), TStateList::kListed);
  EXPECT_TRUE(list.IsReferenceOn(5));
  EXPECT_FALSE(list.IsReferenceOn(7));

  // The list holds only 5 at this point. Toggling a reference that is off replaces the whole list,
  // so 5 goes off as 7 comes on.
  list.ToggleSingleReference(7);  // off: it comes on alone
  EXPECT_TRUE(list.IsReferenceOn(7));
  EXPECT_FALSE(list.IsReferenceOn(5));
  list.ToggleSingleReference(7);  // on: it goes off, and none is left
  // Removing the last reference changes the mode back to all off, so the list does not stay in
  // listed mode with nothing in it.
  EXPECT_EQ(list.GetMode(), TStateList::kAllOff);
  EXPECT_TRUE(list.GetOnList().empty());
}

TEST(StateList, KeepsItsOnListSortedWithoutDuplicates) {
  TStateList list;
  for (SInt32 reference : {9, 4, 9, 6}) list.AddToOnList(reference, false);
  EXPECT_EQ(list.GetOnList(), (std::vector<SInt32>{4, 6, 9}));
  SInt32 reference = 0;
  // Positions count from one: in 4, 6, 9 position 2 is 6, and position 4 lies past the end and
  // returns false.
  EXPECT_TRUE(list.GetReferenceAt(2, reference));
  EXPECT_EQ(reference, 6);
  EXPECT_FALSE(list.GetReferenceAt(4, reference));
  // Passing true empties the list before adding, whereas false adds to what is there.
  list.AddToOnList(1, true);
  EXPECT_EQ(list.GetOnList(), (std::vector<SInt32>{1}));
  list.SetToAllOff();
  EXPECT_FALSE(list.GetReferenceAt(1, reference));
}

TEST(StateList, TheStreamFormRestoresModeAndReferences) {
  TStateList written;
  written.AddToOnList(12, false);
  written.AddToOnList(3, false);
  TFastHandleStream stream(100);
  written.WriteToStream(&stream);
  // The form takes four 32-bit values: the mode, the count and two references, so 4 times 4 gives
  // 16 bytes.
  EXPECT_EQ(stream.GetLength(), 16);
  stream.SetMarker(0, streamFrom_Start);
  TStateList read;
  read.ReadFromStream(&stream);
  EXPECT_EQ(read.GetMode(), TStateList::kListed);
  EXPECT_EQ(read.GetOnList(), (std::vector<SInt32>{3, 12}));

  // A count that the stream cannot hold is damaged; the list stays as it was.
  TFastHandleStream damaged(100);
  damaged.WriteInt32(2);
  // A count of 500000 would need 2,000,000 bytes of references, but only one value of four bytes
  // follows. The count has to be checked before the list is touched, or the old references would
  // be lost when the exception is thrown.
  damaged.WriteInt32(500000);
  damaged.WriteInt32(1);
  damaged.SetMarker(0, streamFrom_Start);
  EXPECT_THROW(read.ReadFromStream(&damaged), LException);
  EXPECT_EQ(read.GetOnList(), (std::vector<SInt32>{3, 12}));
}

TEST(StateList, TheValueListFormNumbersTheReferencesFromOne) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.SetInt32(LStr255("Families"), 2, 0);
  list.SetInt32(LStr255("Families_1"), 4, 0);
  list.SetInt32(LStr255("Families_2"), 9, 0);
  list.SetInt32(LStr255("Families_4"), 11, 0);  // after a gap: not read
  TStateList read;
  // Reading follows the numbered keys upwards from _1. It takes 4 and 9 and never reaches the 11
  // stored under _4, because _3 is missing.
  read.ReadFromValueList(&list, LStr255("Families"));
  EXPECT_EQ(read.GetMode(), TStateList::kListed);
  EXPECT_EQ(read.GetOnList(), (std::vector<SInt32>{4, 9}));

  read.ReadFromValueList(&list, LStr255("Groups"));  // missing: unchanged
  EXPECT_EQ(read.GetOnList(), (std::vector<SInt32>{4, 9}));

  TValueList written(static_cast<unsigned char>(1), 2L);
  // Writing uses the same layout under another name: the base key gets 2 again, and the second
  // reference, 9, is found under Groups_2.
  read.WriteToValueList(&written, LStr255("Groups"));
  SInt32 value = 0;
  EXPECT_TRUE(written.GetInt32(LStr255("Groups"), value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(written.GetInt32(LStr255("Groups_2"), value));
  EXPECT_EQ(value, 9);
}

}  // namespace
