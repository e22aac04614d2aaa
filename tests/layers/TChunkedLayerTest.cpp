// The chunked layer's frame without a sky view: the order of its chunkers, which chunkers
// the sky's limiting magnitude lets through, the passes of a frame, the gates of picking,
// the walk of a chunk's records brightest first and the choice between picked candidates.
// What it draws in a scene is tried in tests/scene/TChunkedLayerSceneTest.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "layers/TChunkedLayer.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/TSkyLimitSource.h"
#include "layers/WalkBrightestFirst.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "projection/TChunkerBase.h"
#include "tests/layers/CatalogueTestFixture.h"
#include "tests/layers/LayersTestFixture.h"

using namespace catalogue_test;

namespace {

// The catalogues and the hand-built chunker of the ordering test take their grid from here, so
// that chunker has the same chunk counts as the file behind its interface.
constexpr Geometry kGrid = {24, 12, 1, 6, 2};

// Logs "draw <brightest>" and "more <brightest>" for the chunkers it is given (by the
// brightest magnitude of their interface, "none" without one) and the picking calls.
class LoggingChunkedLayer : public TChunkedLayer {
 public:
  // Situation and handler are null: these tests run the frame without a sky view. The option set
  // starts switched on, so a test that wants a hidden layer has to clear fOn itself.
  LoggingChunkedLayer(CallLog* log, unsigned char selectable = 1)
      : TChunkedLayer(nullptr, nullptr, kJ2000Coordinates, selectable), fLog(log) {
    auto* options = new FakeOptions();
    options->fOn = true;
    fOptions = options;
  }
  // The cast holds only while fOptions points at a FakeOptions or a class derived from it, as the
  // constructor's set and MagnitudeOptions are.
  FakeOptions& Options() { return *static_cast<FakeOptions*>(fOptions); }
  void DrawChunks(TChunkerBase* chunker, TScene*) override { fLog->push_back("draw " + Name(chunker)); }
  void DrawMoreChunks(TChunkerBase* chunker, TScene*) override { fLog->push_back("more " + Name(chunker)); }
  // Null means no candidate. The log entry alone shows that a pick got this far, and
  // DisposeCandidate has nothing to free.
  TSelection* GetClosestInChunks(TChunkerBase* chunker, FPoint, double) override {
    fLog->push_back("pick " + Name(chunker));
    return nullptr;
  }
  void DisposeCandidate(TSelection*) override {}
  using TChunkedLayer::GetDimmestToDraw;

  // Names a chunker by its catalogue's brightest magnitude, which differs between the three
  // catalogues of the fixture. Two chunkers over one interface share a name and can be told apart
  // only by pointer.
  static std::string Name(TChunkerBase* chunker) {
    TChunkedDI* di = chunker->GetDataInterface();
    return di != nullptr ? std::to_string(di->GetBrightestMagnitude()) : "none";
  }
  CallLog* fLog;
};

// A chunker with no data interface (as the constellation layer's).
class BareChunker : public TChunkerBase {
 public:
  BareChunker() : TChunkerBase(kJ2000Coordinates, 1, 1, nullptr) {}
  bool IsChunkSet(long, long) override { return false; }
  void SelectAllChunks() override {}
  void SelectRectangleOfChunks(double, double, double, double) override {}
  void ClearAllChunks() override {}
  bool UnSetChunk(long, long) override { return false; }
  bool PickerPoint2Window(long, long, FPoint&) override { return false; }
  bool Window2PickerPoint(FPoint const&, VPoint&) override { return false; }
  bool PointToWindowFloat(TCartesian const&, FPoint&) override { return false; }
  bool GetPickerPointOnSphereInArea(VRect, VPoint&) override { return false; }
  void Set(long, long) override {}
};

class SkyLimit : public TSkyLimitSource {
 public:
  // Installs itself as the current source for as long as it lives. The destructor clears the slot
  // instead of putting an earlier source back, so two of these must not overlap in time.
  explicit SkyLimit(SInt16 limit) : fLimit(limit) { Set(this); }
  ~SkyLimit() override { Set(nullptr); }
  SInt16 GetSkyLimitingMagnitude(TSituation*) override { return fLimit; }
  SInt16 fLimit;
};

// Three catalogues whose brightest stars are 9.00, -1.48 and 12.00 (magnitudes a multiple
// of 0.04, which the chunk index stores exactly).
class ChunkedLayerFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Neither rising nor falling, so a sorted result cannot come from the order of adding. The
    // order also fixes the indices: fInterfaces[0] is the catalogue of 900.
    for (int brightest : {900, -148, 1200}) {
      std::vector<TestStar> stars = RandomStars(200, 5);
      // For a non-negative random magnitude the result is 100 to 399 hundredths fainter than the
      // brightest. With 900, a random 750 gives 900 + 150 + 100 = 1150. Star 7 is then set to the
      // brightest value itself, which makes it the one that decides the interface's brightest
      // magnitude.
      for (TestStar& star : stars) star.magnitude = brightest + star.magnitude % 300 + 100;
      stars[7].magnitude = brightest;
      const std::string path = fFolder.Path("c" + std::to_string(brightest) + ".cvdata");
      MakeCatalogue(path, stars, kGrid);
      fInterfaces.push_back(OpenCatalogue(path));
    }
  }
  // Hands out bare pointers while fInterfaces keeps the ownership. The layers are locals of the
  // test bodies, so they are gone before the fixture's interfaces are.
  void AddAll(TChunkedLayer& layer) {
    for (auto const& di : fInterfaces) layer.AddChunkerFor(di.get());
  }

  ScratchFolder fFolder;
  // Declared after fFolder and so destroyed before it: the catalogues are closed before their
  // folder goes.
  std::vector<std::unique_ptr<TMetaChunkedDI>> fInterfaces;
  CallLog fLog;
};

TEST_F(ChunkedLayerFrame, ChunkersAreKeptBrightestInterfaceFirstAndOnesWithoutAnInterfaceLast) {
  LoggingChunkedLayer layer(&fLog);
  // Added first, so that its last place in the result must come from the sorting.
  layer.AddChunker(new BareChunker());
  AddAll(layer);  // 900, -148, 1200
  // A second chunker of brightest magnitude 900 goes ahead of the first.
  LookupTables tables;
  fInterfaces[0]->GetLookupTables(&tables);
  auto* second = new TChunker(kJ2000Coordinates, kGrid.raChunks, kGrid.strips, &tables, fInterfaces[0].get());
  layer.AddChunker(second);

  std::vector<std::string> order;
  for (TChunkerBase* chunker : layer.GetChunkers()) order.push_back(LoggingChunkedLayer::Name(chunker));
  EXPECT_EQ(order, (std::vector<std::string>{"-148", "900", "900", "1200", "none"}));
  // The names cannot tell the two chunkers of 900 apart. The pointer shows that the later one went
  // in ahead of its equal.
  EXPECT_EQ(layer.GetChunkers()[1], second);
}

TEST_F(ChunkedLayerFrame, TheSkysLimitLetsThroughTheInterfacesNotFainterThanIt) {
  struct Case {
    SInt16 skyLimit;
    CallLog expected;
  };
  // An interface passes when its brightest magnitude is not above the limit: 900 passes at 900 and
  // is left out at 899. The bare chunker has no magnitude to compare and is drawn at every limit.
  // All "draw" entries come before the first "more" entry, because a frame makes one full pass
  // over the chunkers and then a second.
  const Case cases[] = {
      {TSkyLimitSource::kNoLimit, {"draw -148", "draw 900", "draw 1200", "draw none", "more -148", "more 900",
                                   "more 1200", "more none"}},
      {900, {"draw -148", "draw 900", "draw none", "more -148", "more 900", "more none"}},
      {899, {"draw -148", "draw none", "more -148", "more none"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.skyLimit);
    // Must be alive while DrawLayer runs. It goes at the end of each turn, which leaves the slot
    // empty for the next case.
    SkyLimit limit(c.skyLimit);
    CallLog log;
    LoggingChunkedLayer layer(&log);
    AddAll(layer);
    layer.AddChunker(new BareChunker());
    layer.DrawLayer(nullptr, VRect(0, 0, 300, 400), 0);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(ChunkedLayerFrame, AHiddenLayerDrawsNothingAndPicksOnlyWhenForced) {
  LoggingChunkedLayer layer(&fLog);
  AddAll(layer);
  // FakeOptions also counts as drawn while its fade level is above 0. The level stays at its
  // initial 0 here, so clearing the switch is enough to hide the layer.
  layer.Options().fOn = false;

  layer.DrawLayer(nullptr, VRect(0, 0, 300, 400), 0);
  EXPECT_TRUE(fLog.empty());
  // Without a sky view there is no picking square: neither call reaches the chunkers.
  EXPECT_EQ(layer.GetClosest(nullptr, FPoint(10, 10), 0.01, 1), nullptr);
  EXPECT_TRUE(fLog.empty());
}

TEST_F(ChunkedLayerFrame, ANonSelectableLayerAnswersNoPickWithoutTouchingItsChunkers) {
  LoggingChunkedLayer layer(&fLog, 0);
  AddAll(layer);
  EXPECT_EQ(layer.GetClosest(nullptr, FPoint(10, 10), 0.01, 1), nullptr);
  EXPECT_TRUE(fLog.empty());
  EXPECT_EQ(layer.GetScene(), nullptr);  // not even the context was set
}

TEST_F(ChunkedLayerFrame, TheDimmestToDrawComesFromAMagnitudeLimitSourceOrTheView) {
  // An option set that is a magnitude limit source as well. Its default of 650 differs from the
  // 550 it returns, so the 550 expected below cannot be the default passed on.
  class MagnitudeOptions : public FakeOptions, public TMagnitudeLimitSource {
   public:
    SInt16 GetDimmest(TScene*, short& outDefault, short& outLower) override {
      outDefault = 650;
      outLower = 550;
      return 550;
    }
  };
  LoggingChunkedLayer plain(&fLog);
  EXPECT_EQ(plain.GetDimmestToDraw(nullptr), TSkyLimitSource::kNoLimit);  // no view: no limit

  struct WithOptions : LoggingChunkedLayer {
    using LoggingChunkedLayer::LoggingChunkedLayer;
    // Frees the set the constructor made before its only pointer is overwritten. The new set must
    // come from new, as a second call would delete it.
    void Use(TLayerOptions* options) {
      delete fOptions;
      fOptions = options;
    }
  } magnitudes(&fLog);
  magnitudes.Use(new MagnitudeOptions());
  EXPECT_EQ(magnitudes.GetDimmestToDraw(nullptr), 550);
}

// ---------------------------------------------------------------- the walk of a chunk

// Records of 6 bytes: the magnitude (hundredths) and a 4-byte number.
std::vector<unsigned char> Records(std::vector<int> const& magnitudes) {
  // Each record is a signed 16-bit magnitude at offset 0 and its own index at offset 2, both
  // big-endian. A third record of magnitude 300 becomes 01 2C 00 00 00 02. The index lets the
  // visitor report which record it was given.
  std::vector<unsigned char> bytes(magnitudes.size() * 6, 0);
  for (std::size_t i = 0; i < magnitudes.size(); ++i) {
    PutBigEndianS16(bytes.data() + 6 * i, static_cast<SInt16>(magnitudes[i]));
    PutBigEndianU32(bytes.data() + 6 * i + 2, static_cast<UInt32>(i));
  }
  return bytes;
}

TEST(WalkBrightestFirst, StopsBeforeTheFirstRecordFainterThanTheLimit) {
  struct Case {
    const char* name;
    std::vector<int> magnitudes;
    long extraBytes;  // a partial record at the end
    long limit;
    std::vector<long> visited;
  };
  // The walk relies on records sorted brightest first. In the first case it visits 100 and 200,
  // meets 300 > 260 and ends, although the unsorted 250 and 150 behind it are within the limit.
  // The second case fixes the comparison: 260 is visited, 261 is not.
  const Case cases[] = {
      {"stops at the first fainter, not looking behind it", {100, 200, 300, 250, 150}, 0, 260, {0, 1}},
      {"a record exactly at the limit is visited", {100, 260, 261}, 0, 260, {0, 1}},
      {"a first record already fainter: nothing", {500, 100}, 0, 260, {}},
      {"all within: every record", {-100, 0, 99}, 0, 32767, {0, 1, 2}},
      {"a partial record at the end is ignored", {100, 200}, 4, 32767, {0, 1}},
      {"an empty chunk", {}, 0, 32767, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bytes = Records(c.magnitudes);
    // Two records and 4 extra bytes make 16 bytes, which hold two whole records of 6. The filler
    // is zero, so a walk that took the rest for a record would read magnitude 0, within the limit,
    // and show a third visit.
    bytes.resize(bytes.size() + static_cast<std::size_t>(c.extraBytes), 0);
    std::vector<long> visited;
    std::vector<long> magnitudes;
    const long count = WalkBrightestFirst(
        bytes.data(), static_cast<long>(bytes.size()), 6, c.limit,
        [](unsigned char const* r) { return static_cast<long>(GetBigEndianS16(r)); },
        [&](unsigned char const* r, long magnitude) {
          visited.push_back(static_cast<long>(GetBigEndianU32(r + 2)));
          magnitudes.push_back(magnitude);
        });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(count, static_cast<long>(c.visited.size()));
    // The visited records are a run from the start of the chunk, so visit i belongs to record i.
    // The visitor must get the magnitude the reader lambda returned for that same record.
    for (std::size_t i = 0; i < magnitudes.size(); ++i) EXPECT_EQ(magnitudes[i], c.magnitudes[i]);
  }
}

// ---------------------------------------------------------------- choosing a candidate

TEST(ChunkedLayerPicking, TheNearerCandidateWinsUnlessWithinTwoPixelsWhereTheBrighterDoes) {
  // At 1000 pixels a radian, two pixels are 0.002 radians.
  struct Case {
    const char* name;
    double keptDistance, keptMagnitude, newDistance, newMagnitude;
    bool replaces;
  };
  // A smaller magnitude is brighter. From 0.0050 to 0.0065 is 1.5 pixels, so brightness decides
  // and 100 replaces 500 although it lies farther away. From 0.010 to 0.005 is 5 pixels, so the
  // nearer one wins although it is fainter. In the last two cases the gaps are 100 and 200 pixels,
  // and distance alone decides.
  constexpr Case kCases[] = {
      {"markedly nearer", 0.010, 100, 0.005, 500, true},
      {"markedly farther", 0.005, 500, 0.010, 100, false},
      {"within two pixels, brighter", 0.0050, 500, 0.0065, 100, true},
      {"within two pixels, fainter", 0.0050, 100, 0.0045, 500, false},
      {"within two pixels, as bright: the kept one stays", 0.0050, 300, 0.0049, 300, false},
      {"a kept one a radian away loses to any nearer one", 1.5, -100, 1.4, 900, true},
      {"a kept one a radian away keeps a farther one out", 1.0, 900, 1.2, -100, false},
  };
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TChunkedLayer::IsCloserCandidate(c.keptDistance, c.keptMagnitude, c.newDistance, c.newMagnitude, 1000.0),
              c.replaces);
  }
}

}  // namespace
