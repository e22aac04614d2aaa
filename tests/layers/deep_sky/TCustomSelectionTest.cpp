// Deep-sky objects as selections: a copy of the object's record that answers its names,
// type, size, web address and best field of view, and stores itself in documents (stream
// and value list) under 'USe3'. A stored selection of a catalogue that is gone is dropped
// and the rest of the document is read; indexes the record carries outside the catalogue's
// tables read nothing.

#include "foundation/geometry/MathUtilities.h"
#include "layers/deep_sky/custom/TCustomSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/TAgent.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionSceneHost.h"
#include "tests/layers/deep_sky/DeepSkyFixture.h"
#include "tests/support/Text.h"

using deep_sky_test::DataFolder;
using deep_sky_test::SmallCatalogue;

namespace {

constexpr long kSnapshotVersion = 33;

// The byte index in the auxiliary block of the record whose text begins with `name` and a
// tab (or is `name`); -999 when there is none.
SInt32 TextOffsetOf(std::vector<unsigned char> const& file, std::string const& name) {
  const SInt32 size = GetBigEndianS32(file.data() + 2802);
  const SInt32 block = GetBigEndianS32(file.data() + 2806);
  for (long at = 0; at + 10 <= size;) {
    const UInt16 length = GetBigEndianU16(file.data() + block + at + 8);
    const std::string text(reinterpret_cast<const char*>(file.data() + block + at + 10), length & 0xFF);
    if (text == name || text.rfind(name + "\t", 0) == 0) return static_cast<SInt32>(at);
    at += 10 + length;
  }
  return -999;
}

TIntegerCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * kRadiansPerDegree, dec = decDegrees * kRadiansPerDegree;
  auto scaled = [](double v) { return static_cast<SInt32>(std::lround(v * 2147483647.0)); };
  return TIntegerCartesian(scaled(std::cos(dec) * std::cos(ra)), scaled(std::cos(dec) * std::sin(ra)),
                           scaled(std::sin(dec)));
}

struct Row {
  AtomTypeT type;
  std::string title, text;
};

// The object's own info rows (those of every selection left out).
std::vector<Row> Rows(TSelection& selection) {
  std::vector<Row> rows;
  TArray<TInfoAtom*> atoms;
  for (AtomTypeT type : {3060, 2740, 3080, 3020, 3070, 175, 3090}) selection.MakeInfoAtom(type, nullptr, &atoms);
  TInfoAtom* atom = nullptr;
  for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
    LStr255 title, text;
    atom->GetTitleString(title);
    atom->GetDescriptorString(text, nullptr, false);
    rows.push_back({AtomTypeT(atom->GetType()), Text(title), Text(text)});
    delete atom;
  }
  return rows;
}

std::vector<AtomTypeT> Types(std::vector<Row> const& rows) {
  std::vector<AtomTypeT> types;
  for (Row const& row : rows) types.push_back(row.type);
  return types;
}

// A catalogue of the data folder with its handler loaded, and the record of NGC 224.
class CustomSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gXApplication->fFadeSwitch = 1;
    TAgent::SetClock([] { return 1000.0; });
    TSituation::SetupToolboxStatics();
    TCustomSelection::RegisterClass();
    const std::string path = fData.Convert(SmallCatalogue());
    fData.Load();
    fHandler = fData.FirstCustomHandler();
    ASSERT_NE(fHandler, nullptr);
    fDI = fHandler->GetDataInterface();
    fM31.SetXYZ(Direction(10.684708, 41.268750));
    fM31.SetTextOffset(TextOffsetOf(fData.Bytes(path), "NGC 224"));
    ASSERT_GE(fM31.GetTextOffset(), 0);
    fM31.SetCatalogNumber(224);
    fM31.SetPrimarySize(static_cast<float>(177.8 * kArcminute));
    fM31.SetSecondarySize(static_cast<float>(69.7 * kArcminute));
    fM31.SetPositionAngle(static_cast<float>(35 * kRadiansPerDegree));
    fM31.SetCatalogIndex(0);
    fM31.SetTypeIndex(0);
    fM31.SetMagnitude(344);
  }
  void TearDown() override {
    delete gOptions;
    gOptions = nullptr;
    TAgent::SetClock(nullptr);
  }
  std::unique_ptr<TSelection> Make(TCustomObject const& object) {
    return std::unique_ptr<TSelection>(fDI->CreateSelection(object.Bytes()));
  }
  static TCustomSelection const& Custom(std::unique_ptr<TSelection> const& s) {
    return dynamic_cast<TCustomSelection const&>(*s);
  }

  DataFolder fData;
  TCustomLH* fHandler = nullptr;
  TCustomDI* fDI = nullptr;
  TCustomObject fM31;
};

TEST_F(CustomSelectionTest, AnObjectAnswersItsNamesTypeSizeAndWebAddress) {
  std::unique_ptr<TSelection> m31 = Make(fM31);
  EXPECT_EQ(m31->GetClassID(), 'USe3');
  EXPECT_EQ(m31->GetLayerID(), fHandler->GetHandlerID());
  LStr255 text;
  m31->GetName(text, nullptr);
  EXPECT_EQ(Text(text), "NGC 224");
  m31->GetCatalogName(text);
  EXPECT_EQ(Text(text), "NGC 224");
  m31->GetObjectType(text);
  EXPECT_EQ(Text(text), Text([] { LStr255 s; TSelection::ObjectType2String(TSelection::String2ObjectType(LStr255("Galaxy")), s); return s; }()));
  EXPECT_EQ(m31->GetObjectTypeID(), fDI->GetTypeCode(0));
  double magnitude = 0.0;
  m31->GetMagnitude(nullptr, magnitude);
  EXPECT_DOUBLE_EQ(magnitude, 3.44);
  EXPECT_NEAR(m31->GetAngularSize(nullptr), 177.8 * kArcminute, 1e-7);
  TCartesian centre;
  ASSERT_TRUE(m31->GetCentreFloat(nullptr, centre));
  EXPECT_NEAR(std::atan2(centre.y, centre.x) / kRadiansPerDegree, 10.684708, 1e-6);
  // The web address is column 1 ("URL") of the object's text, kept as text.
  ASSERT_TRUE(m31->GetCustomURL(text));
  EXPECT_EQ(Text(text), "https://example.org/m31");
  // A name given to the selection goes before the record's.
  m31->SetName(LStr255("Andromeda"));
  m31->GetName(text, nullptr);
  EXPECT_EQ(Text(text), "Andromeda");

  // Without a text the designation names the object and there is no address; without a
  // number string list 10001 item 5 does.
  TCustomObject bare = fM31;
  bare.SetTextOffset(TCustomObject::kNoText);
  bare.SetCatalogIndex(1);
  bare.SetCatalogNumber(434);
  std::unique_ptr<TSelection> ic = Make(bare);
  ic->GetName(text, nullptr);
  EXPECT_EQ(Text(text), "IC 434");
  EXPECT_FALSE(ic->GetCustomURL(text));
  bare.SetCatalogNumber(TCustomObject::kNoNumber);
  Make(bare)->GetName(text, nullptr);
  EXPECT_EQ(Text(text), Text(LStr255(10001, 5)));
}

TEST_F(CustomSelectionTest, IndexesOutsideTheCataloguesTablesReadNothing) {
  for (UInt8 type : {50, 51, 127, 200, 255}) {
    TCustomObject object = fM31;
    object.SetTypeIndex(type);
    std::unique_ptr<TSelection> s = Make(object);
    LStr255 text("x");
    s->GetObjectType(text);
    EXPECT_EQ(text.Length(), 0) << int(type);
    EXPECT_EQ(s->GetObjectTypeID(), kAnyObjectType) << int(type);
    UInt16* description = nullptr;
    UInt32 length = 0;
    s->GetTextDescriptionUnicode(nullptr, description, length, false);
    Rows(*s);
  }
  for (UInt8 catalogue : {8, 9, 128, 255}) {
    TCustomObject object = fM31;
    object.SetTextOffset(TCustomObject::kNoText);
    object.SetCatalogIndex(catalogue);
    LStr255 text;
    Make(object)->GetCatalogName(text);
    EXPECT_EQ(Text(text), " 224") << int(catalogue) << ": no prefix";
  }
}

TEST_F(CustomSelectionTest, TheBestFieldOfViewIsSixSizesAndAtLeastFiveArcminutes) {
  struct Case {
    float primary, secondary;  // arcminutes, -999 none
    double expected;           // arcminutes
  };
  // The catalogue's default size is 2 arcminutes.
  const Case cases[] = {{-999, -999, 12.0}, {10, -999, 60.0}, {0.5, -999, 5.0}, {10, 20, 120.0}, {0, 0, 12.0}};
  for (Case const& c : cases) {
    TCustomObject object = fM31;
    object.SetPrimarySize(c.primary == -999 ? -999.0f : static_cast<float>(c.primary * kArcminute));
    object.SetSecondarySize(c.secondary == -999 ? -999.0f : static_cast<float>(c.secondary * kArcminute));
    double width = 0.0, height = 0.0;
    Make(object)->GetBestFieldOfView(nullptr, width, height);
    EXPECT_NEAR(width / kArcminute, c.expected, 1e-4) << c.primary << " " << c.secondary;
    EXPECT_DOUBLE_EQ(width, height);
  }
}

TEST_F(CustomSelectionTest, StreamsAndValueListsReadBackTheSameObject) {
  std::unique_ptr<TSelection> written = Make(fM31);
  {
    LHandleStream stream;
    written->WriteSelf(&stream);
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<TSelection> read(TSelection::CreateSelectionFromStream(&stream));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Custom(read).GetObject(), fM31);
    EXPECT_EQ(read->GetLayerID(), written->GetLayerID());
    EXPECT_TRUE(read->AreEqual(written.get()));
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  }
  // Every field, the sizes through their 18-decimal text, and absent sizes too.
  TCustomObject absent = fM31;
  absent.SetSecondarySize(TCustomObject::kAbsent);
  absent.SetPositionAngle(TCustomObject::kAbsent);
  absent.SetMagnitude(TCustomObject::kNoMagnitude);
  for (TCustomObject const& object : {fM31, absent}) {
    TValueList list(static_cast<unsigned char>(1), 2L);
    Make(object)->WriteToValueList(&list, 3);
    std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 3));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Custom(read).GetObject(), object);
    EXPECT_EQ(read->GetLayerID(), fHandler->GetHandlerID());
  }
}

TEST_F(CustomSelectionTest, ASelectionOfACatalogueThatIsGoneIsDroppedAndTheDocumentRead) {
  TSituation written;
  std::unique_ptr<TSelection> kept = Make(fM31);
  TCustomObject other = fM31;
  other.SetCatalogNumber(1976);
  std::unique_ptr<TSelection> gone = Make(other);
  gone->SetLayerID(fHandler->GetHandlerID() + 1);  // no catalogue of this run has it
  written.AddSelection(kept.get(), true, true);
  written.AddSelection(gone.get(), true, true);
  written.GetTime()->SetJulianDirect(2451545.25, true);

  LHandleStream stream;
  written.WriteSelf(&stream, kSnapshotVersion);
  stream.SetMarker(0, streamFrom_Start);
  TSituation read;
  ASSERT_NO_THROW(read.RefreshFromStream(&stream, kSnapshotVersion));
  ASSERT_EQ(read.GetSelections().GetCount(), 1u);
  EXPECT_TRUE(read.GetSelections()[1]->AreEqual(kept.get()));
  EXPECT_DOUBLE_EQ(read.GetTime()->GetJulianDate(), 2451545.25) << "what follows the selections is read";

  // The value-list form drops it as well.
  TValueList list(static_cast<unsigned char>(1), 2L);
  gone->WriteToValueList(&list, 1);
  EXPECT_EQ(TSelection::CreateSelection(&list, 1), nullptr);
}

TEST_F(CustomSelectionTest, InfoRowsShowTheColumnsAndTheSizesOfTheirTypes) {
  std::unique_ptr<TSelection> m31 = Make(fM31);
  const std::vector<Row> rows = Rows(*m31);
  // Type 0 has no rows of its sizes but the size row; the non-empty columns follow their
  // names.
  ASSERT_EQ(Types(rows), (std::vector<AtomTypeT>{175, 175, 3090}));
  EXPECT_EQ(rows[0].title, "Names");
  EXPECT_EQ(rows[0].text, "M 31, Andromeda Galaxy");
  EXPECT_EQ(rows[1].title, "URL");
  EXPECT_EQ(rows[1].text, "https://example.org/m31");

  struct Case {
    UInt8 type;
    bool secondary;
    std::vector<AtomTypeT> expected;
  };
  const Case cases[] = {
      {42, false, {3060, 3090}},
      {42, true, {3060, 3070, 3090}},
      {43, true, {2740, 3080, 3020, 3090}},
      {41, true, {2740, 3090}},
  };
  for (Case const& c : cases) {
    TCustomObject object = fM31;
    object.SetTextOffset(TCustomObject::kNoText);
    object.SetTypeIndex(c.type);
    if (!c.secondary) object.SetSecondarySize(TCustomObject::kAbsent);
    std::unique_ptr<TSelection> s = Make(object);
    EXPECT_EQ(Types(Rows(*s)), c.expected) << int(c.type) << " " << c.secondary;
  }
}

// The host decides what an address may open; the selection hands it over as it is.
class RecordingHost : public TSelectionSceneHost {
 public:
  bool OpenURL(const LStr255& link) override {
    fOpened.push_back(Text(link));
    return true;
  }
  std::vector<std::string> fOpened;
};

TEST_F(CustomSelectionTest, TheWebAddressIsOpenedOnlyThroughTheSceneHost) {
  RecordingHost host;
  TSelectionSceneHost::Set(&host);
  Make(fM31)->ShowOnlineInfo(nullptr);
  TSelectionSceneHost::Set(nullptr);
  EXPECT_EQ(host.fOpened, std::vector<std::string>{"https://example.org/m31"});
}

}  // namespace
