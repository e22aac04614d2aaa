// Lists of option sets in streams: the count and length framing, the records of older
// streams, and damaged streams that must change nothing.

#include "document/TOptionsList.h"

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "platform/LException.h"

namespace {

using OptionsListTest = DocumentTest;

// Three sets as a window holds them: its own options, then two layers' plain sets.
struct ThreeSets {
  // The list is given the addresses of this object's own members, so a copied ThreeSets would have
  // a list pointing into the original. The order of the Append calls is the order of the records
  // in the stream.
  ThreeSets() {
    stars.SetOptionsID(9000, LStr255("Stars"));
    planets.SetOptionsID(10000, LStr255("Planets"));
    list.Append(&situation);
    list.Append(&stars);
    list.Append(&planets);
  }
  TSituationOptions situation;
  TOptions stars{3000};
  TOptions planets{2000};
  // Declared last and so destroyed first, while the sets it points to still exist.
  TOptionsList list;
};

TEST_F(OptionsListTest, AListWrittenAndReadBackRestoresEveryMemberAndFramesEachRecordByItsLength) {
  ThreeSets written;
  written.situation.fTimeLimitMode = 3;
  written.stars.SetLayerOnImmediate(true);
  written.stars.SetBrightness(0.3);
  written.planets.SetBrightness(0.6);
  TFastHandleStream stream(2000);
  written.list.WriteSelf(&stream, 33);

  // Count, then per record: length, class identifier, the set's bytes.
  stream.SetMarker(0, streamFrom_Start);
  ASSERT_EQ(stream.ReadInt32(), 3);
  for (OSType expected : {kSituationOptionsClassID, kOptionsClassID, kOptionsClassID}) {
    const SInt32 length = stream.ReadInt32();
    EXPECT_EQ(stream.ReadUInt32(), expected);
    // The length leaves out the class identifier: a plain set takes 38 bytes in all, 4 for the
    // identifier and 34 for its data. The situation's record is compared with itself here, so its
    // size is left open and only the skip below tests it.
    EXPECT_EQ(length, expected == kOptionsClassID ? 34 : length);
    stream.SetMarker(length, streamFrom_Marker);
  }
  // Skipping by the lengths alone must end exactly at the end of the stream; a length off by one
  // byte would show here or in the next identifier.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());

  ThreeSets read;
  stream.SetMarker(0, streamFrom_Start);
  read.list.RefreshFromStream(&stream, 33, nullptr);
  EXPECT_EQ(read.situation.fTimeLimitMode, 3);
  EXPECT_TRUE(read.stars.GetLayerOn());
  EXPECT_EQ(read.stars.GetBrightness(), 0.3);
  EXPECT_FALSE(read.planets.GetLayerOn());
  // Stars and Planets share one class identifier, so only their order tells them apart. Brightness
  // 0.3 must reach the first plain set and 0.6 the second.
  EXPECT_EQ(read.planets.GetBrightness(), 0.6) << "records of one class go to the members at their places";
  EXPECT_EQ(UOptions::sVersionBeingRead, 33);
}

TEST_F(OptionsListTest, RecordsOfUnknownClassesAreSkippedByTheirLength) {
  TFastHandleStream stream(1000);
  stream.WriteInt32(2);
  // Counts just the five filler bytes below, not the identifier between them.
  stream.WriteInt32(5);
  stream.WriteUInt32('XyOp');
  for (int k = 0; k < 5; ++k) stream.WriteUInt8(0xEE);
  TOptions source(2000);
  source.SetBrightness(0.25);
  const SInt32 lengthAt = stream.GetMarker();
  stream.WriteInt32(34);
  source.WriteSelf(&stream, 33);
  // The length word takes 4 bytes, the identifier 4 and the data 34, which makes 42. This confirms
  // the hand-written 34 before the stream is read back.
  ASSERT_EQ(stream.GetMarker() - lengthAt, 38 + 4);

  TOptions target(2000);
  TOptionsList list;
  list.Append(&target);
  stream.SetMarker(0, streamFrom_Start);
  list.RefreshFromStream(&stream, 33, nullptr);
  EXPECT_EQ(target.GetBrightness(), 0.25);
}

TEST_F(OptionsListTest, OldStreamsSkipTheirKnownRetiredRecordsAndRefuseOthers) {
  TOptions target(2000);
  TOptionsList list;
  list.Append(&target);

  TFastHandleStream old(1000);  // version 2: no lengths
  old.WriteInt32(2);
  old.WriteUInt32('GSOp');
  // Without lengths the reader has to know how many bytes a retired class takes. The source set
  // follows directly after these 27, so a skip of any other size would start reading in the middle
  // of a record.
  for (int k = 0; k < 27; ++k) old.WriteUInt8(1);
  TOptions source(2000);
  source.SetBrightness(0.75);
  source.WriteSelf(&old, 2);
  old.SetMarker(0, streamFrom_Start);
  list.RefreshFromStream(&old, 2, nullptr);
  EXPECT_EQ(target.GetBrightness(), 0.75);

  // The same layout with an identifier the reader does not know. Version 2 gives it no length to
  // skip by, so it has to throw instead of guessing where the next record starts.
  TFastHandleStream unknown(1000);
  unknown.WriteInt32(1);
  unknown.WriteUInt32('XyOp');
  for (int k = 0; k < 27; ++k) unknown.WriteUInt8(1);
  unknown.SetMarker(0, streamFrom_Start);
  try {
    list.RefreshFromStream(&unknown, 2, nullptr);
    ADD_FAILURE() << "an unknown class of an old stream was read";
  } catch (const LException& error) {
    // The code is checked as well as the type, which is why this uses try and catch instead of
    // EXPECT_THROW.
    EXPECT_EQ(error.GetErrorCode(), 0);
  }
}

TEST_F(OptionsListTest, DamagedStreamsThrowAndChangeNothing) {
  ThreeSets written;
  written.stars.SetLayerOnImmediate(true);
  written.stars.SetBrightness(0.3);
  written.planets.SetBrightness(0.6);
  TFastHandleStream whole(2000);
  written.list.WriteSelf(&whole, 33);
  const SInt32 length = whole.GetLength();

  struct Case {
    const char* what;
    SInt32 cut;          // bytes kept of the whole stream
    // Offset 0 holds the count and offset 4 the length of the first record, which is the
    // situation's.
    SInt32 patchAt;      // a 32-bit word overwritten, -1 none
    SInt32 patchValue;
  };
  const Case cases[] = {
      {"cut inside the last record", length - 5, -1, 0},
      {"cut after the first record", 4 + 4 + 4 + 80, -1, 0},
      {"a length that runs past the end", length, 4, 100000},
      {"a length too short for its record", length, 4, 10},
      {"a count the stream cannot hold", length, 0, 1000000},
      {"a negative length", length, 4, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFastHandleStream stream(2000);
    whole.SetMarker(0, streamFrom_Start);
    // Each case copies the first cut bytes into a fresh stream and patches only that copy, so the
    // whole stream stays intact for the next case.
    std::vector<UInt8> bytes(static_cast<std::size_t>(c.cut));
    whole.ReadData(bytes.data(), c.cut);
    stream.WriteData(bytes.data(), c.cut);
    if (c.patchAt >= 0) {
      stream.SetMarker(c.patchAt, streamFrom_Start);
      stream.WriteInt32(c.patchValue);
    }
    ThreeSets read;
    // The situation's record comes first in the stream, so a reader that applied records as it
    // went could change this before meeting the damage. The sets must keep their values even when
    // the fault lies in the last record.
    read.situation.fTimeLimitMode = 2;
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(read.list.RefreshFromStream(&stream, 33, nullptr), LException);
    EXPECT_FALSE(read.stars.GetLayerOn());
    EXPECT_EQ(read.stars.GetBrightness(), 1.0);
    EXPECT_EQ(read.planets.GetBrightness(), 1.0);
    EXPECT_EQ(read.situation.fTimeLimitMode, 2);
  }
}

TEST_F(OptionsListTest, CommandStatusStopsAtTheFirstSetThatEnablesIt) {
  auto* stars = new OptionsHandler(9000, 9000, "Stars");
  stars->SetLayerCommand(5002);
  fRegistry->AddLayerHandler(stars);
  TOptionsList list;
  TOptions other(2000);
  other.SetOptionsID(1000, LStr255("Background"));
  // No handler is registered for 1000, so this set does not enable the command and the search has
  // to go on to the stars' set behind it.
  list.Append(&other);
  list.Append(stars->Scrap());
  stars->Scrap()->SetLayerOnImmediate(true);
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  list.FindCommandStatus(nullptr, 5002, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, kCheckMark);
}

}  // namespace
