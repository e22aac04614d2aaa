// A situation's two stored forms, each written by one situation and read into another: the
// stream of older documents and undo snapshots, and the value list of present documents
// taken through its text. What must come back: the date and flow, the place, the frames'
// orientation, the selections (in reverse order, as documents always have), the option sets
// and the notes; and the version rules of the stream (no orientation before version 4).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentTestFixture.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/LException.h"
#include "layers/TLayer.h"
#include "location/TLocationServices.h"
#include "location/TStationaryLocation.h"
#include "document/TLabelOptions.h"
#include "document/UOptions.h"
#include "projection/TLocalizer.h"
#include "selection/TSelectionList.h"
#include "tests/support/selection/NamedSelection.h"
#include "time/TFlowingTime.h"

namespace {

using testsupport::NamedSelection;

constexpr double kDate = 2451545.25;  // 2000 January 1, 18h UT
constexpr long kSnapshotVersion = 33;

// The locations ask for the version being read, as the sky view's services answer it.
class ReadingLocationServices : public TLocationServices {
 public:
  long GetVersionBeingRead() override { return UOptions::sVersionBeingRead; }
};

std::vector<std::string> Names(const TSelectionList& list) {
  std::vector<std::string> names;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(list.GetCount()); ++i)
    names.push_back(static_cast<NamedSelection*>(list[i])->Name());
  return names;
}

class SituationPersistenceTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    NamedSelection::Register();
    TLocationServices::Set(new ReadingLocationServices);
    fStars = new OptionsHandler(9000, 9000, "Stars");
    fRegistry->AddLayerHandler(fStars);
    fWritten = std::make_unique<TSituation>();
    fRead = std::make_unique<TSituation>();
  }
  void TearDown() override {
    fRead.reset();
    fWritten.reset();
    TSituation::GetRecentSelections().DeleteAll();
    TSituation::SetSituationBeingRead(nullptr);
    TLocationServices::Set(nullptr);
    DocumentTest::TearDown();
  }

  // A situation unlike a new one in every part both forms carry.
  void Dress(TSituation& situation) {
    situation.GetTime()->SetJulianDirect(kDate, true);
    situation.GetTime()->SetFlowState(kFlowBackward);
    auto* place = new TStationaryLocation;
    place->SetHelio(kJ2000Coordinates, TCartesian(1.5, -0.25, 0.125));
    situation.SetLocation(place, false, false);
    situation.GetLocalizer()->SetOrientation(4807);
    for (const char* name : {"Vega", "Deneb", "Altair"}) {
      NamedSelection selection(name);
      situation.AddSelection(&selection, false, true);
    }
    OptionsOf(situation)->SetLayerOnImmediate(false);
  }

  TOptions* OptionsOf(TSituation& situation) {
    return static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  }

  void ExpectSameAsDressed(TSituation& situation) {
    EXPECT_DOUBLE_EQ(situation.GetTime()->GetJulianDate(), kDate);
    EXPECT_EQ(situation.GetTime()->GetFlowState(), kFlowBackward);
    auto* place = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
    ASSERT_NE(place, nullptr);
    EXPECT_DOUBLE_EQ(place->GetHelio().x, 1.5);
    EXPECT_DOUBLE_EQ(place->GetHelio().y, -0.25);
    EXPECT_DOUBLE_EQ(place->GetHelio().z, 0.125);
    EXPECT_EQ(situation.GetLocalizer()->GetOrientation(), 4807);
    EXPECT_EQ(Names(situation.GetSelections()), (std::vector<std::string>{"Altair", "Deneb", "Vega"}));
    EXPECT_FALSE(OptionsOf(situation)->GetLayerOn());
  }

  OptionsHandler* fStars = nullptr;
  std::unique_ptr<TSituation> fWritten;
  std::unique_ptr<TSituation> fRead;
};

TEST_F(SituationPersistenceTest, TheStreamFormBringsEverythingBackWithTheSelectionsReversed) {
  Dress(*fWritten);
  LHandleStream stream;
  fWritten->WriteSelf(&stream, kSnapshotVersion);
  stream.SetMarker(0, streamFrom_Start);
  fRead->RefreshFromStream(&stream, kSnapshotVersion);
  ExpectSameAsDressed(*fRead);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the reader takes exactly what the writer wrote";
}

TEST_F(SituationPersistenceTest, TheValueListFormBringsEverythingBackThroughItsText) {
  Dress(*fWritten);
  const std::string notes = "Clear sky,\rseeing 3.";
  fWritten->SetDocumentNotes(notes.data(), static_cast<SInt32>(notes.size()));
  TValueList written(static_cast<unsigned char>(1), 2L);
  fWritten->WriteToValueList(&written);
  LHandleStream text;
  written.WriteSelf(text, 10093, 7);
  text.SetMarker(0, streamFrom_Start);
  TValueList read(&text, true, &TFastValuePairComparator::sValuePairComparator, true);

  fRead->ReadFromValueList(&read, false);
  ExpectSameAsDressed(*fRead);
  ASSERT_EQ(fRead->GetDocumentNotesLength(), static_cast<SInt32>(notes.size()));
  EXPECT_EQ(std::string(fRead->GetDocumentNotes(), notes.size()), notes);
}

TEST_F(SituationPersistenceTest, ASituationWithoutSelectionsClearsTheReadersInBothForms) {
  for (int form = 0; form < 2; ++form) {
    NamedSelection old("Polaris");
    fRead->AddSelection(&old, false, true);
    ASSERT_EQ(fRead->GetNumberOfSelections(), 1);
    if (form == 0) {
      LHandleStream stream;
      fWritten->WriteSelf(&stream, kSnapshotVersion);
      stream.SetMarker(0, streamFrom_Start);
      fRead->RefreshFromStream(&stream, kSnapshotVersion);
    } else {
      TValueList list(static_cast<unsigned char>(1), 2L);
      fWritten->WriteToValueList(&list);
      SInt32 count = -1;
      EXPECT_TRUE(list.GetInt32(kChangeKeys, kSelectionCountKey, count));
      EXPECT_EQ(count, 0);
      fRead->ReadFromValueList(&list, false);
    }
    EXPECT_EQ(fRead->GetNumberOfSelections(), 0) << (form == 0 ? "stream" : "value list");
  }
}

TEST_F(SituationPersistenceTest, AStreamBeforeVersion4HasNoOrientationAndReadsAs4805) {
  Dress(*fWritten);
  for (long version : {3L, 4L}) {
    fRead->GetLocalizer()->SetOrientation(4808);
    LHandleStream stream;
    fWritten->WriteSelf(&stream, version);
    stream.SetMarker(0, streamFrom_Start);
    fRead->RefreshFromStream(&stream, version);
    EXPECT_EQ(fRead->GetLocalizer()->GetOrientation(), version == 3 ? 4805 : 4807) << version;
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << version;
  }
}

// A kind that stores nothing beyond the common fields of every record (class id, layer id).
class BareSelection : public NamedSelection {
 public:
  static constexpr OSType kClassID = 'tBar';
  BareSelection() : NamedSelection("bare") {}
  TSelection* Clone() const override { return new BareSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override { TSelection::WriteSelf(stream); }
};

TEST_F(SituationPersistenceTest, ASelectionRecordOfAnUnknownClassIsSkippedAndTheNextOneRead) {
  Dress(*fWritten);
  BareSelection bare;
  fWritten->AddSelection(&bare, true, true);
  LHandleStream stream;
  fWritten->WriteSelf(&stream, kSnapshotVersion);
  stream.SetMarker(0, streamFrom_Start);
  fRead->RefreshFromStream(&stream, kSnapshotVersion);
  // No reader knows 'tBar': that record makes nothing, and the reading goes on after its
  // common fields.
  EXPECT_EQ(Names(fRead->GetSelections()), (std::vector<std::string>{"Altair", "Deneb", "Vega"}));
  EXPECT_EQ(fRead->GetLocalizer()->GetOrientation(), 4807);
  EXPECT_FALSE(OptionsOf(*fRead)->GetLayerOn()) << "the option sets after the skipped records are read";
}

// A selection of a catalogue object as the first documents stored it: its class, then 30
// bytes that no reader of today takes.
class OldCatalogueSelection : public NamedSelection {
 public:
  OldCatalogueSelection() : NamedSelection("old catalogue object") {}
  TSelection* Clone() const override { return new OldCatalogueSelection(*this); }
  OSType GetClassID() const override { return 'USel'; }
  void WriteSelf(LStream* stream) const override {
    stream->WriteInt32(static_cast<SInt32>('USel'));
    const unsigned char body[30] = {0, 0, 0x1d, 0x4c, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    stream->WriteBlock(body, sizeof body);
  }
};

// The catalogue layer those selections belong to: a label option set, off at first.
class CatalogueLayer : public TLayer {
 public:
  CatalogueLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
    auto* options = new TLabelOptions(3000);
    options->SetOptionsID(handler->GetHandlerID(), LStr255("Deep Sky"));
    options->SetLayerOnImmediate(false);
    fOptions = options;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TLabelOptions* Options() const { return static_cast<TLabelOptions*>(fOptions); }
};

class CatalogueHandler : public TLayerHandler {
 public:
  CatalogueHandler() : TLayerHandler(7500, 7500) { fName = LStr255(10124, 5); }
  TLayer* CreateNewLayer(TSituation* situation) override { return new CatalogueLayer(situation, this); }
};

TEST_F(SituationPersistenceTest, AnOldCatalogueSelectionIsPassedOverWholeAndShowsItsCatalogue) {
  fRegistry->AddLayerHandler(new CatalogueHandler);
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "with an old catalogue selection" : "without");
    TSituation written;
    TSituation read;
    Dress(written);
    OldCatalogueSelection catalogueObject;
    if (old) written.AddSelection(&catalogueObject, false, true);
    auto* catalogue = static_cast<CatalogueLayer*>(read.FindLayer(7500));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_FALSE(catalogue->Options()->GetLayerOn());
    LHandleStream stream;
    written.WriteSelf(&stream, kSnapshotVersion);
    stream.SetMarker(0, streamFrom_Start);
    read.RefreshFromStream(&stream, kSnapshotVersion);
    // What follows the old record is read where it lies: the other selections, the option
    // sets and the body blocks.
    EXPECT_EQ(Names(read.GetSelections()), (std::vector<std::string>{"Altair", "Deneb", "Vega"}));
    EXPECT_FALSE(OptionsOf(read)->GetLayerOn());
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_EQ(catalogue->Options()->GetLayerOn(), old);
    EXPECT_EQ(catalogue->Options()->GetLabelsAppearOnToUser(), old);
  }
}

TEST_F(SituationPersistenceTest, ATruncatedStreamThrowsInsteadOfReadingPastItsEnd) {
  Dress(*fWritten);
  LHandleStream stream;
  fWritten->WriteSelf(&stream, kSnapshotVersion);
  const SInt32 length = stream.GetLength();
  std::vector<char> bytes(static_cast<std::size_t>(length));
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), length);
  for (SInt32 cut : {4, 20, length / 2, length - 1}) {
    LDataStream truncated(bytes.data(), cut);
    EXPECT_THROW(fRead->RefreshFromStream(&truncated, kSnapshotVersion), LException) << cut;
  }
}

}  // namespace

namespace {

TEST_F(SituationPersistenceTest, AnImpossibleSelectionCountIsCutToTheListsEntries) {
  // Two thousand million numbers to look up, one of them present: the reader stops at the
  // entries the list can hold and still finds it.
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.SetInt32(kChangeKeys, kSelectionCountKey, 2000000000, 0);
  list.SetInt32(kChangeKeys, kHourAngleCountKey, 2000000000, 0);
  NamedSelection("Sirius").WriteToValueList(&list, 1);
  fRead->ReadFromValueList(&list, false);
  EXPECT_EQ(Names(fRead->GetSelections()), std::vector<std::string>{"Sirius"});
}

}  // namespace
