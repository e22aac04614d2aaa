// The stored forms of the plain kinds: the stream records (their sizes, the extra words of
// older documents, what a damaged record does) and the numbered value-list fields, read
// back through the readers registered for their class ids.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "selection/TSpotSelection3D.h"
#include "selection/TZoomSelection.h"
#include "tests/support/Text.h"

namespace {


// Takes selections through their two stored forms and back, to hold both formats still.
// ThroughStream writes a binary record for a chosen stream version, rewinds and has the record
// read by the class id at its start; ThroughText takes a value list through its text form. SetUp
// registers the plain classes before each test, since reading by class id finds nothing for an
// unregistered class. Some tests build records or fields by hand, which catches a layout change
// that writer and reader might otherwise share unnoticed.
class SelectionPersistence : public ::testing::Test {
 protected:
  void SetUp() override { TSelection::RegisterPlainClasses(); }

  // The caller owns the result, and size, when given, receives the length of the written record in
  // bytes. The same version has to reach both the writer and the reader, or the two would disagree
  // on the words before the layer ID.
  static std::unique_ptr<TSelection> ThroughStream(const TSelection& written, long version, SInt32* size = nullptr) {
    LHandleStream stream;
    {
      // The inner block limits this object to the write; the reading below gets its version as an
      // argument instead.
      TSelection::StStreamVersion writing(version);
      written.WriteSelf(&stream);
    }
    if (size != nullptr) *size = stream.GetLength();
    // Writing leaves the marker at the end, so without this step the reader would find no data.
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<TSelection> read(TSelection::CreateSelectionFromStream(&stream, version));
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the whole record is read";
    return read;
  }

  // The list written to its text form and read back, as documents and scripts hold it.
  static std::unique_ptr<TValueList> ThroughText(TValueList& list) {
    LHandleStream text;
    list.WriteSelf(text, 32767, 0);
    text.SetMarker(0, streamFrom_Start);
    return std::make_unique<TValueList>(&text, true, nullptr, true);
  }
};

TEST_F(SelectionPersistence, StreamRecordsHaveTheirSizesAndComeBackEqual) {
  TSpotSelection spot(TPolar(1.25, -0.5, 1.0), kGalacticCoordinates, 3.0, 2.0);
  spot.SetLayerID(1018);
  TSpotSelection3D point(TCartesian(1.0, -2.0, 0.5), TCartesian(0.25, 0.0, 0.0));
  TZoomSelection zoom(10.0, 5.0);
  struct Case {
    const TSelection* written;
    SInt32 size;
  };
  // The zoom's 24 bytes are 4 for the class id, 4 for the layer ID and 8 for each of its two
  // doubles. A changed size means that stored documents no longer fit the reader.
  const Case cases[] = {{&spot, 53}, {&point, 56}, {&zoom, 24}};
  for (const Case& c : cases) {
    SInt32 size = 0;
    auto read = ThroughStream(*c.written, TSelection::kCurrentStreamVersion, &size);
    EXPECT_EQ(size, c.size);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->AreEqual(c.written));
    EXPECT_EQ(read->GetLayerID(), c.written->GetLayerID());
  }
  auto zoomRead = ThroughStream(zoom, TSelection::kCurrentStreamVersion);
  // The reader returns the base type, so the cast shows that the class id brought back the right
  // derived class. Exact comparison is fine here, as the doubles are stored whole.
  auto* z = dynamic_cast<TZoomSelection*>(zoomRead.get());
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetWidthDegrees(), 10.0);
  EXPECT_EQ(z->GetHeightDegrees(), 5.0);
}

TEST_F(SelectionPersistence, OlderDocumentsCarryOneOrTwoWordsBeforeTheLayerID) {
  struct Case {
    long version;
    int words;
  };
  // Versions 20 and 21 stand on either side of the change that dropped the last extra word;
  // version 5 still has two.
  const Case cases[] = {{5, 2}, {20, 1}, {21, 0}, {33, 0}};
  for (const Case& c : cases) {
    // A record written by hand: class id, the words, layer id 7, then the zoom's field.
    LHandleStream stream;
    stream.WriteInt32(SInt32('ZoSe'));
    // The words hold -1, with all bits set, so a reader that skipped too few or too many of them
    // would not arrive at layer ID 7.
    for (int i = 0; i < c.words; ++i) stream.WriteInt16(-1);
    stream.WriteInt32(7);
    stream.WriteDouble(12.0);
    stream.WriteDouble(6.0);
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<TSelection> read(TSelection::CreateSelectionFromStream(&stream, c.version));
    ASSERT_NE(read, nullptr) << c.version;
    EXPECT_EQ(read->GetLayerID(), 7) << c.version;
    EXPECT_TRUE(read->AreEqual(std::make_unique<TZoomSelection>(12.0, 6.0).get())) << c.version;
    // What this program writes for that version reads back the same.
    SInt32 size = 0;
    auto again = ThroughStream(*read, c.version, &size);
    // Each word adds 2 bytes to the zoom's 24: 28 for version 5, 26 for version 20 and 24 from
    // version 21 on in this table.
    EXPECT_EQ(size, 24 + 2 * c.words);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->AreEqual(read.get()));
  }
}

TEST_F(SelectionPersistence, AnUnknownClassMakesNothingAndAShortRecordThrows) {
  LHandleStream stream;
  // No reader is registered for this id. The 3 after it is the layer ID, and the 99 must stay
  // unread: 4 bytes of id and 4 of layer ID leave the marker at 8.
  stream.WriteInt32(SInt32('Qqqq'));
  stream.WriteInt32(3);
  stream.WriteInt32(99);  // what follows
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(TSelection::CreateSelectionFromStream(&stream), nullptr);
  EXPECT_EQ(stream.GetMarker(), 8) << "the reading goes on after the common fields";

  LHandleStream whole;
  TSpotSelection(TPolar(1.0, 0.2, 1.0), kJ2000Coordinates, 1.0, 1.0).WriteSelf(&whole);
  const SInt32 length = whole.GetLength();
  std::string bytes(std::size_t(length), '\0');
  whole.SetMarker(0, streamFrom_Start);
  whole.ReadBlock(bytes.data(), length);
  // The cuts fall before and inside the class id (0, 3), inside the layer ID (7), right after the
  // common fields (8), within the spot's own data (30) and just before the last byte. Each must
  // give a read error, not a half-filled selection.
  for (SInt32 cut : {0, 3, 7, 8, 30, length - 1}) {
    LDataStream shortStream(bytes.data(), cut);
    try {
      std::unique_ptr<TSelection> made(TSelection::CreateSelectionFromStream(&shortStream));
      ADD_FAILURE() << "a record cut at " << cut << " made a selection";
    } catch (const LException& error) {
      EXPECT_EQ(error.GetErrorCode(), kStreamReadErr) << cut;
    }
  }
}

TEST_F(SelectionPersistence, ValueListsBringBackEveryKindWithItsBaseFields) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  TZoomSelection zoom(10.0, 5.0);
  // The three numbers share one list: an ordinary one, one from the high range and a negative one.
  // Since 10003 is written as 3 under another prefix, it would overwrite this zoom if the prefixes
  // were the same.
  zoom.WriteToValueList(&list, 3);
  TSpotSelection spot(TPolar(0.5, 0.25, 1.0), kEclipticCoordinates, 2.0, 4.0);
  spot.SetSelectable(true);
  spot.SetName(LStr255("A place"));
  spot.SetLayerID(42);
  spot.SetZoomState(kZoomStateZoom);
  spot.SetAnimate(true);
  spot.WriteToValueList(&list, 10003);
  TSpotSelection3D point(TCartesian(3.0, 4.0, 0.0), TCartesian(1.0, 1.0, 1.0));
  point.WriteToValueList(&list, -9999);
  auto text = ThroughText(list);
  // The same checks run on the list in memory and on the one read from text, so a failure in the
  // second pass alone points to the text form.
  for (TValueList* from : {&list, text.get()}) {
    std::unique_ptr<TSelection> z(TSelection::CreateSelection(from, 3));
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->AreEqual(&zoom));
    std::unique_ptr<TSelection> s(TSelection::CreateSelection(from, 10003));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->AreEqual(&spot));
    EXPECT_TRUE(s->IsSelectable());
    EXPECT_EQ(s->GetLayerID(), 42);
    EXPECT_EQ(s->GetZoomState(), kZoomStateZoom);
    EXPECT_TRUE(s->GetAnimate());
    LStr255 name;
    s->GetName(name, nullptr);
    EXPECT_EQ(Text(name), "A place");
    std::unique_ptr<TSelection> p(TSelection::CreateSelection(from, -9999));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->AreEqual(&point));
  }
}

TEST_F(SelectionPersistence, MissingFieldsTakeTheDefaults) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  LStr255 key;
  // Only the class and the position are set, the least a spot is given here; the other fields have
  // to come from defaults. The key buffer is refilled by each CreateLabel call, so every key is
  // used at once.
  list.SetInt32(TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, 1), SInt32('SpSe'), 0);
  TCartesian(0.0, 0.0, 1.0).WriteToValueList(&list, TSelection::CreateLabel(kSelectionKeyStrings, 30, key, 1));
  std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 1));
  auto* spot = dynamic_cast<TSpotSelection*>(read.get());
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->GetSystem(), kJ2000Coordinates);
  EXPECT_NEAR(spot->GetDirection().theta, M_PI / 2.0, 1e-12) << "latitude +90 degrees";
  // A missing width or height reads as -1, which keeps "not given" apart from a real size of 0.
  EXPECT_EQ(spot->GetWidthDegrees(), -1.0);
  EXPECT_EQ(spot->GetHeightDegrees(), -1.0);
  EXPECT_FALSE(spot->IsSelectable());
  EXPECT_EQ(spot->GetLayerID(), 0);

  list.SetInt32(TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, 2), SInt32('Sp3D'), 0);
  TCartesian(1.0, 2.0, 3.0).WriteToValueList(&list, TSelection::CreateLabel(kSelectionKeyStrings, 30, key, 2));
  std::unique_ptr<TSelection> point(TSelection::CreateSelection(&list, 2));
  auto* p = dynamic_cast<TSpotSelection3D*>(point.get());
  ASSERT_NE(p, nullptr);
  // Starting from 9 shows that the zeros below were really written by the call and not just left
  // in place.
  TCartesian rotation(9.0, 9.0, 9.0);
  p->Get3DRotationPoint(rotation);
  EXPECT_EQ(rotation.x, 0.0);
  EXPECT_EQ(rotation.y, 0.0);
  EXPECT_EQ(rotation.z, 0.0);

  // No class field, or a class nobody registered: no selection.
  list.SetInt32(TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, 4), SInt32('Qqqq'), 0);
  // Number 4 has a class without a reader, number 5 has no entries at all; both give null without
  // throwing.
  EXPECT_EQ(TSelection::CreateSelection(&list, 4), nullptr);
  EXPECT_EQ(TSelection::CreateSelection(&list, 5), nullptr);
  // A position that is no direction at all leaves the default one.
  list.Set(TSelection::CreateLabel(kSelectionKeyStrings, 30, key, 1), LStr255("0,0,0"), 0);
  // Number 1 still has its class field from above and only the position was replaced, so a spot is
  // made. A vector of length zero has no angles to compute, hence the fallback to latitude +90
  // degrees.
  std::unique_ptr<TSelection> zero(TSelection::CreateSelection(&list, 1));
  ASSERT_NE(zero, nullptr);
  EXPECT_NEAR(static_cast<TSpotSelection*>(zero.get())->GetDirection().theta, M_PI / 2.0, 1e-12);
}

TEST_F(SelectionPersistence, NamesWithLineBreaksAndTagsComeBackWhole) {
  // The names mix line breaks, tabs, quotes and markup characters, which the text form must carry
  // as data. Written as it stands, a name with a closing list tag could end the list early.
  const std::string names[] = {"Line\rbreak", "two\nlines", "<Entry name=\"x\" value=\"y\"/>", "a & b; </ValueList>",
                               "S/2003 J 1", "\"quoted\"\r\n\ttabbed"};
  long number = 1;
  TValueList list(static_cast<unsigned char>(1), 2L);
  for (const std::string& name : names) {
    TZoomSelection zoom(1.0, 2.0);
    zoom.SetName(LStr255(name.c_str()));
    // The names get the numbers 1 to 6 in one list, so a name that broke the text form could spoil
    // its neighbours as well. The second loop starts again at 1 to pair each name with its own
    // entry.
    zoom.WriteToValueList(&list, number++);
  }
  auto text = ThroughText(list);
  number = 1;
  for (const std::string& name : names) {
    std::unique_ptr<TSelection> read(TSelection::CreateSelection(text.get(), number++));
    ASSERT_NE(read, nullptr) << name;
    LStr255 back;
    read->GetName(back, nullptr);
    EXPECT_EQ(Text(back), name);
  }
}

}  // namespace
