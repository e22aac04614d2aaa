// The USNO catalogue kept as chunk files: the chunk files built from raw zones (which stars
// go where, the magnitude range, the sorting, the caps), their names and grid marker, the
// clearing of an old grid's files, lazy loading, purging on an injected clock, damaged
// chunks, and missing chunks asked of the downloader.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "USNOZoneFixture.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "layers/TChunkActionMixin.h"
#include "layers/stars/TChunkDownloads.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TUSNOStar.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using usnotest::RawStar;

// The clock is read through a pointer to a double the test owns, so assigning to the fixture's
// fNow moves time for an interface already made. The double must outlive the timer.
class FakeTimer : public TTimer {
 public:
  explicit FakeTimer(double* now) : fNow(now) {}
  double ElapsedSeconds() override { return *fNow; }
  double* fNow;
};

// Stands in for the downloader for as long as it lives: the constructor installs it and the
// destructor takes it out again, so a test can traverse first with no downloader and then with
// one. Requests are recorded and not carried out. The test plays the server by writing the chunk
// file itself and calling the stored completion.
class FakeDownloads : public TChunkDownloads {
 public:
  FakeDownloads() { Install(this); }
  ~FakeDownloads() override { Install(nullptr); }
  bool DownloadsAllowed() override { return fAllowed; }
  bool HasConnection() override { return true; }
  bool BackgroundDownloadingAppearsToBeWorking() override { return fWorking; }
  // The tests set fQueued to 20 for a busy queue and 3 for a free one, so they need kQueueLimit to
  // be at least 3 and below 20.
  bool BackgroundDownLoadBusy() override { return fQueued > kQueueLimit; }
  // Returning true means that the request was accepted, not that the file is there. The chunk
  // stays in the downloading state until the test calls the completion.
  bool URLAsyncDownLoadToFile(const std::string& url, const std::string& path, Completion done) override {
    fURLs.push_back(url);
    fPaths.push_back(path);
    fCompletions.push_back(std::move(done));
    return true;
  }
  bool fAllowed = true;
  bool fWorking = true;
  int fQueued = 0;
  std::vector<std::string> fURLs, fPaths;
  std::vector<Completion> fCompletions;
};

// Records every chunk a traversal hands it.
class Recorder : public TChunkActionMixin {
 public:
  // The length is in bytes. The records are copied because the interface may free the chunk in a
  // later purge, while the tests look at them afterwards.
  void Take(void* records, long length, TChunkedLayer*) {
    fChunks.push_back(std::vector<unsigned char>(static_cast<unsigned char*>(records),
                                                 static_cast<unsigned char*>(records) + length));
  }
  std::vector<std::vector<unsigned char>> fChunks;
};

// At namespace scope because the alert procedure is a plain function with no access to the
// fixture. It therefore outlives a test, and SetUp has to empty it.
std::vector<std::string> sAlerts;
// Keeps message and explanation as one string with a bar between them, so a test can check how the
// message begins. Both are copied by their length, without relying on a terminating zero.
SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16, SInt16, SInt16, LWindow*) {
  sAlerts.push_back(std::string(reinterpret_cast<char const*>(message.ConstTextPtr()), message.Length()) + "|" +
                    std::string(reinterpret_cast<char const*>(explanation.ConstTextPtr()), explanation.Length()));
  return 0;
}

class USNOChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    sAlerts.clear();
    UAskUser::SetAskUserProc(&RecordAlert);
  }
  void TearDown() override { UAskUser::SetAskUserProc(nullptr); }

  // The defaults give 180 / 48 = 3.75 degrees of declination and 360 / 96 = 3.75 degrees of right
  // ascension to a chunk. Magnitudes are in hundredths, so the range runs from -5.00 up to 23.00,
  // which lets in stars without a measured colour, as they count as 22.00. The timer reads fNow,
  // so the interface must not outlive the fixture.
  std::unique_ptr<TUSNOChunkedDI> Make(SInt16 strips = 48, SInt16 raChunks = 96, SInt16 brightest = -500,
                                       SInt16 dimmest = 2300, bool purgeable = false) {
    ChunkedHeader header = usnotest::Header(strips, raChunks, brightest, dimmest);
    auto di = std::make_unique<TUSNOChunkedDI>(fFolder.Path() / "USNO", "U", &header, purgeable);
    di->SetTimer(std::make_unique<FakeTimer>(&fNow));
    return di;
  }
  // Spells the path out instead of asking the interface, so the tests also check the naming. Right
  // ascension comes before the strip.
  fs::path Chunk(long ra, long strip) const {
    return fFolder.Path() / "USNO" / "U" / ("U_" + std::to_string(ra) + "_" + std::to_string(strip) + ".dat");
  }
  // The raw records of a chunk file.
  static std::vector<std::vector<unsigned char>> Records(fs::path const& path) {
    // A file that cannot be opened yields no bytes and so an empty list, which makes a missing
    // chunk fail a comparison and not crash the test. A tail shorter than 12 bytes is dropped.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<unsigned char>> out;
    for (std::size_t at = 0; at + 12 <= bytes.size(); at += 12) out.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at) + 12);
    return out;
  }
  // A chunker of the interface's grid with the chunks around the direction selected.
  std::unique_ptr<TChunker> ChunkerAround(TUSNOChunkedDI& di, double raDegrees, double decDegrees) {
    LookupTables tables;
    di.GetLookupTables(&tables);
    auto chunker = std::make_unique<TChunker>(kJ2000Coordinates, di.GetNumberOfRAChunks(), di.GetNumberOfStrips(),
                                              &tables, &di);
    chunker->ClearAllChunks();
    // The rectangle has no extent: both declinations are the same, and both right ascensions. This
    // picks the chunk holding the point. For (10.2, 20.2) that is column 10.2 / 3.75 = 2.72, so 2,
    // and strip (90 - 20.2) / 3.75 = 18.6, so 18.
    chunker->SelectRectangleOfChunks(decDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, raDegrees * kRadiansPerDegree,
                                     raDegrees * kRadiansPerDegree);
    return chunker;
  }
  void Traverse(TUSNOChunkedDI& di, TChunkerBase& chunker, Recorder& recorder) {
    // The cast turns a member of Recorder into a member pointer of its base class. Calling through
    // it is valid because the object passed along with it really is a Recorder.
    di.TraverseChunks(nullptr, &chunker, static_cast<ChunkAction>(&Recorder::Take), &recorder);
  }

  // Must be declared before fRaw, whose initialiser uses it: members are initialised in order of
  // declaration.
  testsupport::ScratchFolder fFolder{"usno"};
  fs::path fRaw = fFolder.Path() / "raw";
  double fNow = 0.0;
};

// ---------------------------------------------------------------- names

TEST_F(USNOChunks, ChunkFilesAndTheGridMarkerAreNamedByBaseNameAndGrid) {
  auto di = Make();
  EXPECT_EQ(di->GetChunkFileName(5, 10), "U_5_10.dat");
  EXPECT_EQ(di->GetChunkFileName(96 + 5, 10), "U_5_10.dat");  // wrapped columns
  // The marker names the columns first and the strips second, the reverse of the order in which
  // Make takes them.
  EXPECT_EQ(di->GetMarkerFileName(), "0U_96_48.totals");
  EXPECT_TRUE(fs::exists(fFolder.Path() / "USNO" / "U" / "0U_96_48.totals"));
  char path[TFileChunkedDI::kPathCapacity];
  di->GetChunkPathName(5, 10, path, sizeof path);
  EXPECT_EQ(fs::path(path), Chunk(5, 10));
}

TEST_F(USNOChunks, APathThatDoesNotFitIsEmptyAndItsChunkIsNeverFound) {
  // The base name serves both as folder and as file prefix, so the path holds these 1100
  // characters twice. The interface must survive construction with it as well.
  const std::string longBase(1100, 'U');
  ChunkedHeader header = usnotest::Header(48, 96);
  TUSNOChunkedDI di(fFolder.Path() / "USNO", longBase, &header, false);
  // The buffer starts with text so that the check for an empty string proves the call wrote to it.
  char path[TFileChunkedDI::kPathCapacity] = "unchanged";
  di.GetChunkPathName(5, 10, path, sizeof path);
  EXPECT_STREQ(path, "");
  std::vector<unsigned char> records;
  EXPECT_FALSE(di.LoadFileIntoPointer(5, 10, records));
}

// ---------------------------------------------------------------- a new grid

TEST_F(USNOChunks, ANewGridClearsOnlyTheCatalogueOwnFilesEvenWhenNotPurgeable) {
  const fs::path folder = fFolder.Path() / "USNO" / "U";
  fs::create_directories(folder);
  // The marker here belongs to a 48 by 24 grid. With none present for 96 by 48, the interface made
  // below takes its grid as new and clears the folder.
  const std::vector<std::string> ours = {"U_5_10.dat", "U_0_0.dat", "0U_48_24.totals"};
  // Near misses of the catalogue's own names: no grid numbers, something after the extension,
  // something before the base name, or another base name. A looser pattern would delete a user's
  // files.
  const std::vector<std::string> others = {"U_notes.txt", "README U.txt", "U_5_10.dat.bak", "UU_5_10.dat",
                                           "0U_96_48.totals.old", "V_1_1.dat"};
  for (auto const& name : ours) std::ofstream(folder / name) << "x";
  for (auto const& name : others) std::ofstream(folder / name) << "x";
  auto di = Make();
  for (auto const& name : ours) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (auto const& name : others) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::exists(folder / "0U_96_48.totals"));
  EXPECT_FALSE(di->IsPurgeable());

  // With the marker in place the next start keeps the chunks.
  std::ofstream(folder / "U_5_10.dat") << "x";
  di = Make();
  EXPECT_TRUE(fs::exists(folder / "U_5_10.dat"));
}

TEST_F(USNOChunks, ClearingTheStarCacheWipesOnlyPurgeableCatalogues) {
  TStarLH handler;
  ChunkedHeader header = usnotest::Header(48, 96);
  auto* kept = new TUSNOChunkedDI(fFolder.Path() / "USNO", "K", &header, false);
  auto* purged = new TUSNOChunkedDI(fFolder.Path() / "USNO", "P", &header, true);
  handler.AddDataInterface(kept);
  handler.AddDataInterface(purged);
  // The files are written after both interfaces exist. Construction on a new grid clears the
  // catalogue's own files, so an earlier K_1_1.dat would be gone whatever the cache clearing did.
  std::ofstream(fFolder.Path() / "USNO" / "K" / "K_1_1.dat") << "x";
  std::ofstream(fFolder.Path() / "USNO" / "P" / "P_1_1.dat") << "x";
  handler.DeletePurgeableLocalFiles();
  EXPECT_TRUE(fs::exists(fFolder.Path() / "USNO" / "K" / "K_1_1.dat"));
  EXPECT_FALSE(fs::exists(fFolder.Path() / "USNO" / "P" / "P_1_1.dat"));
}

// ---------------------------------------------------------------- building

TEST_F(USNOChunks, BuildingPutsEachStarInItsChunkBrightestFirst) {
  // Grid of 48 strips of 3.75 degrees and 96 chunks of 3.75 degrees.
  const std::vector<RawStar> stars = {
      {10.0, 20.0, 150, 130},   // 14.00, chunk (2, 18)
      {10.5, 20.5, 120, 130},   // 12.50, same chunk, brighter
      {11.0, 21.0, 251, 123},   // 12.30, red alone
      {11.2, 21.2, 251, 251},   // 22.00, no magnitude
      {200.0, -46.0, 100, 100}, // 10.00, chunk (53, 36)
      {0.0, -90.0, 100, 100},   // the south pole: the south cap
      {123.0, 89.0, 110, 110},  // the north cap
      {3.75, 20.0, 100, 110},   // on chunk 1's left edge: chunk 1, not 0
      {30.0, -45.0, 120, 120},  // on strip 36's upper edge: strip 35
  };
  usnotest::WriteZones(fRaw, stars);
  auto di = Make();
  di->MakeDataFiles(fRaw);
  EXPECT_TRUE(sAlerts.empty());

  // Reads the magnitudes in file order, so comparing with a list checks the sorting too. The
  // packed colours are the third big-endian word of a record, at byte 8.
  auto magnitudes = [&](long ra, long strip) {
    std::vector<SInt32> out;
    for (auto const& record : Records(Chunk(ra, strip))) out.push_back(TUSNOStar::MagnitudeOf(GetBigEndianU32(&record[8])));
    return out;
  };
  // The column is the right ascension / 3.75 and the strip (90 - declination) / 3.75, both rounded
  // down: (10, 20) gives 2.67 and 18.67. On an edge the two differ: 3.75 degrees goes to the
  // column it opens, while -45 gives exactly 36 and stays in strip 35. The south pole gives 48 and
  // belongs to strip 47, the last. In the north cap the star at 123 degrees is in column 0, since
  // a cap is one chunk.
  EXPECT_EQ(magnitudes(2, 18), (std::vector<SInt32>{1230, 1250, 1400, 2200}));
  EXPECT_EQ(magnitudes(53, 36), (std::vector<SInt32>{1000}));
  EXPECT_EQ(magnitudes(0, 47), (std::vector<SInt32>{1000}));
  EXPECT_EQ(magnitudes(0, 0), (std::vector<SInt32>{1100}));
  EXPECT_EQ(magnitudes(1, 18), (std::vector<SInt32>{1050}));
  EXPECT_EQ(magnitudes(8, 35), (std::vector<SInt32>{1200}));
  // The records are the zone's bytes unchanged.
  auto const first = Records(Chunk(53, 36)).at(0);
  EXPECT_EQ(GetBigEndianU32(&first[0]), usnotest::RawRA(stars[4]));
  EXPECT_EQ(GetBigEndianU32(&first[4]), usnotest::RawPolarDistance(stars[4]));
  // Caps have only chunk 0; chunks without stars have no file.
  long files = 0;
  // Counts by extension because the grid marker lies in the same folder. The six files are the six
  // chunks read above.
  for (auto const& entry : fs::directory_iterator(fFolder.Path() / "USNO" / "U"))
    files += entry.path().extension() == ".dat" ? 1 : 0;
  EXPECT_EQ(files, 6);
  EXPECT_FALSE(fs::exists(Chunk(1, 0)));
  EXPECT_FALSE(fs::exists(Chunk(5, 47)));
}

TEST_F(USNOChunks, TheBrightestLimitIsKeptAndTheDimmestIsNot) {
  usnotest::WriteZones(fRaw, {{10.0, 20.0, 100, 100}, {10.1, 20.1, 120, 120}, {10.2, 20.2, 110, 110}});
  // The three stars share chunk (2, 18) and have magnitudes 1000, 1200 and 1100. The range
  // includes 1000 and excludes 1200, so two remain, sorted.
  auto di = Make(48, 96, /*brightest*/ 1000, /*dimmest*/ 1200);
  di->MakeDataFiles(fRaw);
  std::vector<SInt32> kept;
  for (auto const& record : Records(Chunk(2, 18))) kept.push_back(TUSNOStar::MagnitudeOf(GetBigEndianU32(&record[8])));
  EXPECT_EQ(kept, (std::vector<SInt32>{1000, 1100}));
}

TEST_F(USNOChunks, CapChunksBeyondTheFirstAreNeverBuilt) {
  usnotest::WriteZones(fRaw, {{100.0, 89.0, 100, 100}, {100.0, -89.0, 100, 100}});
  auto di = Make();
  // Calls MakeDataFile directly to show that it refuses these chunks itself, without depending on
  // the loop in MakeDataFiles. The columns tried are the second, one in the middle and the last.
  for (auto [ra, strip] : {std::pair{1L, 0L}, std::pair{50L, 0L}, std::pair{1L, 47L}, std::pair{95L, 47L}}) {
    di->MakeDataFile(ra, strip, Chunk(ra, strip).string(), fRaw);
    EXPECT_FALSE(fs::exists(Chunk(ra, strip))) << ra << " " << strip;
  }
  // The same zones do give chunk 0, so the files absent above are due to the rule for caps and not
  // to unreadable input.
  di->MakeDataFile(0, 0, Chunk(0, 0).string(), fRaw);
  EXPECT_TRUE(fs::exists(Chunk(0, 0)));
}

TEST_F(USNOChunks, AShortStarFileIsReportedAndTheChunkBuiltFromTheRest) {
  usnotest::WriteZones(fRaw, {{10.0, 20.0, 100, 100}, {10.0, 24.0, 110, 110}});
  // Zone 1500 (+60 to +67.5) names records its star file does not hold.
  std::ofstream(fRaw / "zone1500.acc") << " 0.00            1          5\n";
  // Five bytes, where the accelerator line promises five records of 12. Both files are written
  // after WriteZones so that they stand whatever it put there.
  std::ofstream(fRaw / "zone1500.cat") << "short";
  auto di = Make(48, 96);
  di->MakeDataFile(0, 6, Chunk(0, 6).string(), fRaw);  // +67.5 to +63.75, over zone 1500's first bin
  ASSERT_EQ(sAlerts.size(), 1u);
  // rfind with position 0 tests whether the alert starts with this text; what follows is left
  // open.
  EXPECT_EQ(sAlerts[0].rfind("Something went wrong in chunking could not find file 0 6 ", 0), 0u) << sAlerts[0];
  // The bad zone must not stop the run: the stars at +20 and +24 lie in strips 18 and 17 and still
  // get their chunks.
  di->MakeDataFiles(fRaw);
  EXPECT_EQ(Records(Chunk(2, 18)).size(), 1u);
  EXPECT_EQ(Records(Chunk(2, 17)).size(), 1u);
}

// A Shell sort with gaps 4 and 1 here: brightest first, and equal magnitudes are not
// exchanged within a pass (worked by hand: the gap-4 pass moves record 4 before record 0).
TEST_F(USNOChunks, SortingIsAShellSortByMagnitude) {
  std::vector<unsigned char> records;
  // The magnitudes are 14.0, 12.0, 14.0, 10.0, 13.0 (red alone) and 12.0. Each record's index goes
  // into its right ascension field, so the order can be read back after sorting.
  const UInt32 words[] = {140140, 120120, 140140, 100100, 251130, 120120};
  for (std::size_t i = 0; i < std::size(words); ++i) {
    unsigned char r[12];
    TRAW_UNSOStar::Write(r, UInt32(i), 0, words[i]);
    records.insert(records.end(), r, r + 12);
  }
  TUSNOChunkedDI::SortStars(records.data(), std::size(words));
  std::vector<UInt32> order;
  for (std::size_t i = 0; i < std::size(words); ++i) order.push_back(TRAW_UNSOStar::RA(&records[i * 12]));
  // Gap 4 exchanges records 0 and 4, giving 4 1 2 3 0 5; records 1 and 5 are equal and stay. Gap 1
  // then inserts in turn: 1 before 4, 3 to the front, 0 stays behind its equal 2, and 5 moves up
  // until it meets its equal 1. The result is 3 1 5 4 2 0. Records 0 and 2 have changed places, so
  // the sort is not stable.
  EXPECT_EQ(order, (std::vector<UInt32>{3, 1, 5, 4, 2, 0}));
}

// ---------------------------------------------------------------- loading

TEST_F(USNOChunks, ChunksLoadWhenFirstUsedAndArePurgedAfter300Seconds) {
  usnotest::WriteZones(fRaw, {{10.0, 20.0, 100, 100}, {10.5, 20.5, 120, 120}});
  auto di = Make();
  di->MakeDataFiles(fRaw);
  // Building writes files and loads nothing; the first traversal does that.
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kNotLoaded);
  auto chunker = ChunkerAround(*di, 10.2, 20.2);
  Recorder recorder;
  Traverse(*di, *chunker, recorder);
  ASSERT_EQ(recorder.fChunks.size(), 1u);
  // A loaded chunk holds TUSNOStar objects, not the 12-byte raw records, and the length handed
  // over is in bytes.
  ASSERT_EQ(recorder.fChunks[0].size(), 2 * sizeof(TUSNOStar));
  TUSNOStar star;
  // The first record is the brighter star, the one at (10, 20). It is copied out because the
  // recorder holds plain bytes.
  std::memcpy(&star, recorder.fChunks[0].data(), sizeof star);
  EXPECT_EQ(star.GetMagnitude(), 1000);
  const double ra = 10.0 * kRadiansPerDegree, dec = 20.0 * kRadiansPerDegree;
  // Position is a unit vector in single precision, hence the tolerance of 1e-7.
  EXPECT_NEAR(star.x, std::cos(dec) * std::cos(ra), 1e-7);
  EXPECT_NEAR(star.z, std::sin(dec), 1e-7);
  // For a loaded chunk the state is its size in bytes; otherwise it is one of the named constants.
  EXPECT_EQ(di->GetChunkState(2, 18), long(2 * sizeof(TUSNOStar)));
  const std::size_t loaded = di->GetLoadedBytes();
  EXPECT_GE(loaded, 2 * sizeof(TUSNOStar));

  // Used at 100 s; the purge at 601 s frees it (unused for 501 s) and the next use reloads it.
  fNow = 100;
  Traverse(*di, *chunker, recorder);
  fNow = 399;  // not yet looked for
  // Idle time counts from the last use, at 100 s: 399 - 100 = 299 s is under the limit and the
  // chunk stays. Had the second traversal not renewed it, it would be 399 s old and go.
  di->Purge(fNow);
  EXPECT_EQ(di->GetLoadedChunks(), 1);
  fNow = 401;  // 301 s unused
  di->Purge(fNow);
  EXPECT_EQ(di->GetLoadedChunks(), 0);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kNotLoaded);
  EXPECT_EQ(di->GetLoadedBytes(), 0u);
  Traverse(*di, *chunker, recorder);
  // The traversals at 0 s, at 100 s and after the purge handed the chunk over once each.
  EXPECT_EQ(recorder.fChunks.size(), 3u);
  EXPECT_EQ(di->GetLoadedChunks(), 1);
}

TEST_F(USNOChunks, TheTraversalPurgesOnItsOwnEvery600Seconds) {
  usnotest::WriteZones(fRaw, {{10.0, 20.0, 100, 100}, {200.0, -46.0, 100, 100}});
  auto di = Make();
  di->MakeDataFiles(fRaw);
  auto first = ChunkerAround(*di, 10.2, 20.2);
  auto second = ChunkerAround(*di, 200.2, -46.2);
  Recorder recorder;
  Traverse(*di, *first, recorder);
  fNow = 550;
  Traverse(*di, *second, recorder);
  // The first chunk has been idle for 550 s, beyond the 300 s limit, yet remains: a traversal does
  // not look for idle chunks before 600 s have passed.
  EXPECT_EQ(di->GetLoadedChunks(), 2);
  fNow = 601;  // past the first purge time: the chunk unused since 0 goes, the other stays
  Traverse(*di, *second, recorder);
  EXPECT_EQ(di->GetLoadedChunks(), 1);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kNotLoaded);
}

TEST_F(USNOChunks, ADamagedChunkIsDeletedAndCountsAsMissing) {
  auto di = Make();
  // 25 bytes are two records and one byte over. The file is written after Make, which would have
  // cleared it as part of a new grid.
  std::ofstream(Chunk(2, 18), std::ios::binary) << std::string(25, 'x');  // not whole records
  auto chunker = ChunkerAround(*di, 10.2, 20.2);
  Recorder recorder;
  Traverse(*di, *chunker, recorder);
  EXPECT_TRUE(recorder.fChunks.empty());
  EXPECT_FALSE(fs::exists(Chunk(2, 18)));
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kMissing);
}

// ---------------------------------------------------------------- downloads

TEST_F(USNOChunks, AMissingChunkStaysMissingUntilDownloadsAreAllowed) {
  auto di = Make();
  auto chunker = ChunkerAround(*di, 10.2, 20.2);
  Recorder recorder;
  Traverse(*di, *chunker, recorder);  // no downloader at all
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kMissing);

  FakeDownloads downloads;
  downloads.fAllowed = false;
  // A missing chunk is looked at again on each traversal, so a user who allows downloads later
  // needs no restart.
  Traverse(*di, *chunker, recorder);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kMissing);
  EXPECT_TRUE(downloads.fURLs.empty());

  downloads.fAllowed = true;
  Traverse(*di, *chunker, recorder);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kDownloading);
  ASSERT_EQ(downloads.fURLs.size(), 1u);
  EXPECT_EQ(downloads.fURLs[0], "https://catalogues.corvantis.invalid/U/U_2_18.dat");
  EXPECT_EQ(fs::path(downloads.fPaths[0]), Chunk(2, 18));
  Traverse(*di, *chunker, recorder);  // a running download is not asked again
  EXPECT_EQ(downloads.fURLs.size(), 1u);

  // The file arrives: the next use loads it.
  usnotest::WriteZones(fRaw, {{10.0, 20.0, 100, 100}});
  // The file is in place before the completion reports success with 0. The completion only resets
  // the state to not loaded; reading the file is left to the next traversal.
  di->MakeDataFile(2, 18, Chunk(2, 18).string(), fRaw);
  downloads.fCompletions[0](0);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kNotLoaded);
  Traverse(*di, *chunker, recorder);
  EXPECT_EQ(recorder.fChunks.size(), 1u);
}

TEST_F(USNOChunks, ABusyQueueIsAskedAgainAndAFailureIsFinal) {
  auto di = Make();
  auto chunker = ChunkerAround(*di, 10.2, 20.2);
  Recorder recorder;
  FakeDownloads downloads;
  // A busy queue leaves the chunk missing and not failed, which is why the traversal with 3 queued
  // asks for it.
  downloads.fQueued = 20;
  Traverse(*di, *chunker, recorder);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kMissing);
  EXPECT_TRUE(downloads.fURLs.empty());
  downloads.fQueued = 3;
  Traverse(*di, *chunker, recorder);
  ASSERT_EQ(downloads.fURLs.size(), 1u);
  // A nonzero result marks the download as failed, and the traversal that follows sends no second
  // request.
  downloads.fCompletions[0](-36);
  EXPECT_EQ(di->GetChunkState(2, 18), TFileChunkedDI::kDownloadFailed);
  Traverse(*di, *chunker, recorder);
  EXPECT_EQ(downloads.fURLs.size(), 1u);

  // A fresh chunk is needed, as (2, 18) has already failed. With background downloading not
  // working, this one fails during the traversal itself, without a completion being called.
  auto other = ChunkerAround(*di, 200.2, -46.2);
  downloads.fWorking = false;
  Traverse(*di, *other, recorder);
  EXPECT_EQ(di->GetChunkState(53, 36), TFileChunkedDI::kDownloadFailed);
}

}  // namespace
