// The 3D galaxy layer handler through the layer registry's start-up over a data folder: made
// from the catalogue text, writing its cache when it goes, made from the cache the next time,
// reading the text again when it is newer than the cache or when the cache is damaged, and
// never a second handler.

#include "layers/universe3d/handler/T3dLayerHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "platform/LException.h"
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

namespace {

using galaxy_test::GalaxyFields;
using galaxy_test::GalaxyLine;
using galaxy_test::SyntheticCatalogue;

// The tests put catalogue files in a scratch data folder, start the layer registry over it and
// look at the handler it makes. Ending a run destroys the registry and its handler, and a handler
// made from the text then writes the cache a later start-up may read in the text's place. File
// times help decide between the two, so some tests set them by hand. The handler's tables and its
// one instance are statics, cleared between runs so that one run cannot lend its results to the
// next.
std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GalaxyHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    galaxy_test::ResetGalaxyStatics();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
    // The registry reaches the handler through these two entries: one takes catalogue texts, the
    // other is looked up by the kind of cache file.
    factories.f3dGalaxyTextFile = &T3dLayerHandler::NewLayerHandlerFromTextFile;
    factories.fDataFileReaders[k3dGalaxyCacheFileKind] = &T3dLayerHandler::ReadCacheFile;
  }
  void TearDown() override {
    // The registry goes before the statics are cleared, because its handler may still write its
    // cache as it is destroyed.
    fRegistry.reset();
    TLayerHandlerFactories::Reset();
    galaxy_test::ResetGalaxyStatics();
  }

  // A start-up of the registry over the data folder; the 3D handler it made, or null.
  T3dLayerHandler* StartUp() {
    fRegistry.reset();  // the last run's handler goes first (and writes its cache)
    // Without this the tables filled by the last run would still be there, and the sizes checked
    // after a start from the cache would prove nothing.
    galaxy_test::ResetGalaxyStatics();
    fRegistry = std::make_unique<TLHList>();
    fRegistry->CreateDiskLayerHandlers(nullptr);
    return dynamic_cast<T3dLayerHandler*>(fRegistry->FindLayerHandler(T3dLayerHandler::k3dLayerID));
  }
  void EndRun() { fRegistry.reset(); }

  void WriteCatalogue(const std::string& name, const std::string& text) {
    fFolders.Write(fFolders.DataPath(name), text);
  }
  std::string CachePath() const { return fFolders.DataPath("Test_3D.cvdata"); }
  std::string TextPath() const { return fFolders.DataPath("Test_3D.txt"); }
  // Makes the file older than the other one.
  static void MakeOlder(const std::string& path, const std::string& than) {
    // The time is set by hand, since two files written in quick succession can bear the same one.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(than) - std::chrono::seconds(10));
  }

  // Declared before the registry, so destroyed after it: a handler writing its cache at the end
  // still has its folder.
  testsupport::ScopedFolders fFolders{"galaxies"};
  std::unique_ptr<TLHList> fRegistry;
};

// Everything a store holds, to compare two stores.
struct StoreContents {
  explicit StoreContents(const T3dLayerHandler& handler) {
    const T3dDataInterface* store = handler.GetDataInterface();
    n = store->GetCubesPerAxis();
    cubeSize = store->GetCubeSize();
    for (SInt32 i = 0; i < store->GetCubeCount(); ++i) {
      const auto* bytes = reinterpret_cast<const char*>(store->GetChunkRecords(i));
      // The records are kept as raw bytes, so a comparison covers their fields and their order
      // within the chunk. They are copies, since the store goes with its handler.
      chunks.emplace_back(bytes, bytes + store->GetChunkCount(i) * T3dLayerHandler::kRecordSize);
    }
    histogram = store->GetHistogram();
    LHandleStream* names = handler.GetNamesStream();
    namesBytes.resize(static_cast<size_t>(names->GetLength()));
    // This is the handler's own stream: its marker may be anywhere, so it is put at the start, and
    // reading leaves it at the end.
    names->SetMarker(0, streamFrom_Start);
    names->ReadBlock(namesBytes.data(), names->GetLength());
  }
  SInt32 n;
  double cubeSize;
  std::vector<std::vector<char>> chunks;
  std::vector<SInt32> histogram;
  std::vector<char> namesBytes;
};

TEST_F(GalaxyHandler, TheTextMakesTheHandlerAndItsCacheTheNextOne) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(500));
  {
    TValueList names(static_cast<unsigned char>(1), 2L);
    // The key is the galaxy's number. Of the value, the part before the comma is the common name
    // expected below.
    names.Set(LStr255("1"), LStr255("Andromeda, M 31"), 0);
    names.WriteToFile(LFile(fFolders.DataPath("Test_3D_Names.txt")));
  }
  T3dLayerHandler* fromText = StartUp();
  ASSERT_NE(fromText, nullptr);
  EXPECT_EQ(fromText->GetHandlerID(), 2500);
  EXPECT_GE(fromText->GetDrawingOrder(), T3dLayerHandler::kFirstDrawingOrder);
  LStr255 name;
  fromText->GetLayerName(name);
  // Test_3D.txt gives Test 3D: the ending is dropped and the underscore becomes a space.
  EXPECT_EQ(Text(name), "Test 3D");
  // A path here marks a handler made from the text, which writes a cache when it goes; one made
  // from the cache has none.
  EXPECT_FALSE(fromText->GetTextFile().IsPathEmpty());
  ASSERT_NE(fromText->GetDataInterface(), nullptr);
  EXPECT_EQ(fromText->GetDataInterface()->GetRecordCount(), 500);
  EXPECT_EQ(T3dLayerHandler::sTypeInfo.size(), 27u);
  EXPECT_EQ(T3dLayerHandler::sFilamentInfo.size(), 31u);
  EXPECT_EQ(T3dLayerHandler::sGroupInfo.size(), 97u);
  // Within a chunk the brightest galaxy comes first.
  const T3dDataInterface* store = fromText->GetDataInterface();
  for (SInt32 i = 0; i < store->GetCubeCount(); ++i) {
    const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(i));
    // Magnitudes fall as brightness rises, so brightest first means ascending values. Starting at
    // 1 passes over chunks with no record or just one.
    for (SInt32 k = 1; k < store->GetChunkCount(i); ++k)
      EXPECT_LE(records[k - 1].fAbsoluteMagnitude, records[k].fAbsoluteMagnitude);
  }
  const StoreContents before(*fromText);
  // The names list gave galaxy 1 its common name.
  LStr255 galaxyName;
  UInt8 format = T3dObject::kCommonName;
  bool found = false;
  for (SInt32 i = 0; i < store->GetCubeCount() && !found; ++i) {
    const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(i));
    for (SInt32 k = 0; k < store->GetChunkCount(i); ++k) {
      LStr255 number;
      UInt8 numberFormat = T3dObject::kCatalogueNumber;
      records[k].GetGalaxyName(fromText->GetNamesStream(), number, numberFormat, true);
      // The space matters: a number such as 11 or 21 also ends in 1, but not in a space followed
      // by 1.
      if (Text(number).ends_with(" 1")) {
        records[k].GetGalaxyName(fromText->GetNamesStream(), galaxyName, format, false);
        found = true;
      }
    }
  }
  EXPECT_EQ(Text(galaxyName), "Andromeda");
  EndRun();

  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  EXPECT_EQ(ReadBytes(CachePath()).at(0), 12);
  T3dLayerHandler* fromCache = StartUp();
  ASSERT_NE(fromCache, nullptr);
  EXPECT_TRUE(fromCache->GetTextFile().IsPathEmpty());  // it writes no cache of its own
  const StoreContents after(*fromCache);
  EXPECT_EQ(after.n, before.n);
  EXPECT_EQ(after.cubeSize, before.cubeSize);
  EXPECT_EQ(after.chunks, before.chunks);  // the records, byte for byte, in the stored order
  EXPECT_EQ(after.histogram, before.histogram);
  EXPECT_EQ(after.namesBytes, before.namesBytes);
  EXPECT_EQ(T3dLayerHandler::sTypeInfo.size(), 27u);
  EXPECT_EQ(T3dLayerHandler::sFilamentInfo.size(), 31u);
  EXPECT_EQ(T3dLayerHandler::sGroupInfo.size(), 97u);
  EXPECT_EQ(fromCache->GetHubbleConstant(), 70.8);
}

// Two copies of the program may write the same cache as they quit: each writes a file of its
// own beside it, so neither takes the other's half-written file for the cache, and nothing is
// left behind.
TEST_F(GalaxyHandler, TheCacheIsWrittenThroughAFileOfItsOwn) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(200));
  // Another writer's file, being written where a fixed temporary name would fall.
  const std::string another = CachePath() + ".new";
  fFolders.Write(another, "another writer's half-written cache");
  ASSERT_NE(StartUp(), nullptr);
  EndRun();
  EXPECT_EQ(ReadBytes(another).size(), std::string("another writer's half-written cache").size());
  // This name also contains the cache's name followed by a dot, so the search below would take it
  // for something left behind.
  std::filesystem::remove(another);
  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  EXPECT_EQ(ReadBytes(CachePath()).at(0), 12);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CachePath()).parent_path())) {
    const std::string name = entry.path().filename().string();
    // The closing dot leaves the cache itself out of the search and catches a name that adds a
    // suffix to it.
    EXPECT_EQ(name.find("Test_3D.cvdata."), std::string::npos) << name << " left behind";
  }
  T3dLayerHandler* fromCache = StartUp();
  ASSERT_NE(fromCache, nullptr);
  EXPECT_EQ(fromCache->GetDataInterface()->GetRecordCount(), 200);
}

TEST_F(GalaxyHandler, ATextNewerThanItsCacheIsReadAgain) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(200));
  ASSERT_NE(StartUp(), nullptr);
  EndRun();
  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(300, 7));
  // Both files may have been written within one tick of the clock, so the cache is made older by
  // hand; 300 records then show that the text was read.
  MakeOlder(CachePath(), TextPath());
  T3dLayerHandler* handler = StartUp();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetDataInterface()->GetRecordCount(), 300);
  EndRun();
  // The cache was written anew from the text.
  T3dLayerHandler* again = StartUp();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetTextFile().IsPathEmpty());
  EXPECT_EQ(again->GetDataInterface()->GetRecordCount(), 300);
}

// The cache is outside input: no version, length or checksum. Damaged, it is refused
// without harm, and the text is read in its place.
TEST_F(GalaxyHandler, ADamagedCacheIsRefusedAndTheTextReadInstead) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(120));
  ASSERT_NE(StartUp(), nullptr);
  EndRun();
  const std::vector<char> good = ReadBytes(CachePath());
  ASSERT_GT(good.size(), 1000u);

  auto corrupt = [&](const char* what, std::vector<char> bytes) {
    SCOPED_TRACE(what);
    WriteBytes(CachePath(), bytes);
    // The text is made the older one, so the cache is tried first and has to be refused for its
    // contents, not its age.
    MakeOlder(TextPath(), CachePath());
    T3dLayerHandler* handler = StartUp();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->GetTextFile().IsPathEmpty()) << "read from the text";
    EXPECT_EQ(handler->GetDataInterface()->GetRecordCount(), 120);
    EndRun();
    EXPECT_EQ(ReadBytes(CachePath()), good) << "the cache written anew";
  };
  auto withInt = [&](size_t at, SInt32 value) {
    std::vector<char> bytes = good;
    // The most significant byte goes first, the order in which the names length is stored: -5
    // becomes FF FF FF FB.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
  };
  corrupt("cut after the head", std::vector<char>(good.begin(), good.begin() + 17));
  corrupt("cut in the middle", std::vector<char>(good.begin(), good.begin() + good.size() / 2));
  corrupt("one byte short", std::vector<char>(good.begin(), good.end() - 1));
  // The value, 2,147,483,632, is still positive, but adding the 17 bytes up to the end of this
  // field passes the largest signed 32-bit value, so a bounds check adding in 32 bits would
  // overflow.
  corrupt("a names length past the end", withInt(13, 0x7FFFFFF0));
  corrupt("a negative names length", withInt(13, -5));
  std::vector<char> longer = good;
  longer.push_back(0);
  // Leftover bytes count as damage too: the contents must end exactly where the file does.
  corrupt("a byte too many", longer);
}

TEST_F(GalaxyHandler, DamagedCachesAreRefusedWhateverTheCut) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(60));
  ASSERT_NE(StartUp(), nullptr);
  EndRun();
  const std::vector<char> good = ReadBytes(CachePath());
  // Every cut of the file, read straight by the handler: refused with 'asrt', nothing kept.
  for (size_t length = 0; length < good.size(); length += 7) {
    const std::string path = fFolders.DataPath("cut.cvdata");
    WriteBytes(path, std::vector<char>(good.begin(), good.begin() + static_cast<long>(length)));
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    galaxy_test::ResetGalaxyStatics();
    try {
      // release() hands the stream over: the test no longer deletes it, whether the constructor
      // finishes or throws.
      T3dLayerHandler handler(stream.release());
      ADD_FAILURE() << "a cache cut to " << length << " bytes was read";
    } catch (const LException& error) {
      EXPECT_EQ(error.GetErrorCode(), err_AssertFailed) << length;
    }
    // When a constructor throws, the object's destructor does not run, so the statics have to be
    // put right before the exception leaves; a pointer left here would lead to a handler that does
    // not exist.
    EXPECT_EQ(T3dLayerHandler::s3dLayerH, nullptr);
    EXPECT_TRUE(T3dLayerHandler::sFilamentInfo.empty()) << length;
  }
  // Any first byte but 12.
  std::vector<char> other = good;
  // Nothing but this byte differs from a cache that reads, so the refusal has to come from it.
  other[0] = 13;
  WriteBytes(fFolders.DataPath("other.cvdata"), other);
  auto stream = std::make_unique<LFileStream>(LFile(fFolders.DataPath("other.cvdata")));
  stream->OpenDataFork(fsRdPerm);
  EXPECT_THROW(T3dLayerHandler handler(stream.release()), LException);
}

// Velocities the text may hold, however wild, give a grid the cache holds and reads back.
TEST_F(GalaxyHandler, GalaxiesBeyondReachStillGiveACacheThatReads) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(20) + GalaxyLine({.number = "900", .velocity = "9e99"}) + "\n" +
                                    GalaxyLine({.number = "901", .velocity = "nan"}) + "\n" +
                                    GalaxyLine({.number = "902", .velocity = "-inf"}) + "\n");
  T3dLayerHandler* fromText = StartUp();
  ASSERT_NE(fromText, nullptr);
  // The three wild galaxies are kept and counted with the other 20, not dropped.
  EXPECT_EQ(fromText->GetDataInterface()->GetRecordCount(), 23);
  EndRun();
  T3dLayerHandler* fromCache = StartUp();
  ASSERT_NE(fromCache, nullptr);
  // An empty path shows that the cache itself was accepted; a refused cache would send the
  // start-up back to the text and give the same count.
  EXPECT_TRUE(fromCache->GetTextFile().IsPathEmpty());
  EXPECT_EQ(fromCache->GetDataInterface()->GetRecordCount(), 23);
}

TEST_F(GalaxyHandler, OneHandlerOnlyAndOnlyForTheRightEnding) {
  WriteCatalogue("A_3D.txt", SyntheticCatalogue(50));
  WriteCatalogue("B_3D.txt", SyntheticCatalogue(70));
  WriteCatalogue("Plain.txt", SyntheticCatalogue(90));
  T3dLayerHandler* handler = StartUp();
  ASSERT_NE(handler, nullptr);
  const SInt32 records = handler->GetDataInterface()->GetRecordCount();
  // The counts tell the files apart. Either of the _3D files may be the one taken, but 90 would
  // mean Plain.txt was.
  EXPECT_TRUE(records == 50 || records == 70) << records;
  int galaxyHandlers = 0;
  for (TLayerHandler* h : fRegistry->GetLayerHandlers()) galaxyHandlers += dynamic_cast<T3dLayerHandler*>(h) != nullptr;
  EXPECT_EQ(galaxyHandlers, 1);
  // A handler made outside the registry while one exists is refused too.
  auto stream = std::make_unique<LFileStream>(LFile(fFolders.DataPath("A_3D.txt")));
  stream->OpenDataFork(fsRdPerm);
  // get() and not release(): the stream stays with the test, which deletes it.
  EXPECT_EQ(T3dLayerHandler::NewLayerHandlerFromTextFile(stream.get(), nullptr), nullptr);
}

TEST_F(GalaxyHandler, AFileWithoutGalaxiesMakesNoHandler) {
  // The first line alone rules the file out, although ten galaxies follow it.
  WriteCatalogue("Empty_3D.txt", "#NoGalaxies\n" + SyntheticCatalogue(10));
  WriteCatalogue("Short_3D.txt", "too short\n");
  EXPECT_EQ(StartUp(), nullptr);
  EndRun();
  EXPECT_FALSE(std::filesystem::exists(fFolders.DataPath("Empty_3D.cvdata")));
}

TEST_F(GalaxyHandler, CubesPerAxisFollowTheGalaxyCount) {
  struct Case {
    int galaxies;
    SInt32 n;
  };
  // trunc((count / 25)^0.33333), at least 4: 25,000 gives 9, not 10.
  const Case cases[] = {{1, 4}, {99, 4}, {1600, 4}, {2000, 4}, {25000, 9}};
  // 1600 / 25 is 64, whose cube root is 4, but the exponent falls short of a third and gives
  // 3.99995, cut to 3; the minimum then makes it 4. 2000 gives 4.31, cut to 4.
  for (const Case& c : cases) {
    // The last case's cache must go, or it could be read in place of the new text. Removing a file
    // that is not there is no error.
    std::filesystem::remove(CachePath());
    WriteCatalogue("Test_3D.txt", SyntheticCatalogue(c.galaxies));
    T3dLayerHandler* handler = StartUp();
    ASSERT_NE(handler, nullptr);
    const T3dDataInterface* store = handler->GetDataInterface();
    EXPECT_EQ(store->GetCubesPerAxis(), c.n) << c.galaxies;
    if (c.galaxies == 1) {
      EXPECT_EQ(store->GetCubeCount(), 64);
      EXPECT_EQ(store->GetHistogram().size(), 270u);
      EXPECT_EQ(store->GetHistogramLower(), -31.0);
      EXPECT_EQ(store->GetHistogramUpper(), -4.0);
    }
    EndRun();
  }
}

TEST_F(GalaxyHandler, FamiliesListTheirFilamentsWithEmptyEntriesForUnknownOnes) {
  WriteCatalogue("Test_3D.txt", SyntheticCatalogue(100));
  std::filesystem::create_directories(fFolders.DataPath("Test_3D_Families"));
  const T3dOptions keys(T3dLayerHandler::k3dLayerID);
  LStr255 membersKey;
  keys.CreateLabel(k3dKeyStrings, k3dFilamentListKey, membersKey);
  LStr255 nameKey;
  keys.CreateLabel(k3dKeyStrings, k3dFamilyNameKey, nameKey);
  {
    TValueList local(static_cast<unsigned char>(1), 2L);
    TStateList members;
    members.AddToOnList(2, false);
    members.AddToOnList(5000, false);  // no such filament
    members.WriteToValueList(&local, membersKey);
    // No name is set for this family, so it takes the file's: 2_ goes from the front and
    // everything from the bracket on, leaving Local with its trailing space.
    local.WriteToFile(LFile(fFolders.DataPath("Test_3D_Families/2_Local (draft).txt")));
    TValueList far(static_cast<unsigned char>(1), 2L);
    TStateList one;
    one.AddToOnList(0, false);
    one.WriteToValueList(&far, membersKey);
    // A name in the list goes before the one the file name would give.
    far.Set(nameKey, LStr255("The Far Ones"), 0);
    far.WriteToFile(LFile(fFolders.DataPath("Test_3D_Families/1_Far.txt")));
  }
  // This is no value list, yet it still makes a family, named after the file and without members.
  fFolders.Write(fFolders.DataPath("Test_3D_Families/3_Broken.txt"), "\x01\x02 not a value list");
  ASSERT_NE(StartUp(), nullptr);
  const TTullyAttributeArray& families = T3dLayerHandler::sFamilyInfo;
  // The array is flat, a family followed by its filaments: 1 + 1 for 1_Far, 1 + 2 for 2_Local and
  // 1 for 3_Broken make 6. The order is that of the file names, not of writing.
  ASSERT_EQ(families.size(), 6u);
  EXPECT_EQ(Text(*families[0]->GetName()), "The Far Ones");
  EXPECT_EQ(families[1]->GetIndex(), 0);  // filament 0
  EXPECT_EQ(Text(*families[2]->GetName()), "Local ");
  EXPECT_EQ(families[3]->GetIndex(), 2);
  // An unknown filament keeps its place as a null entry, so code that walks the array must test a
  // pointer before using it.
  EXPECT_EQ(families[4], nullptr);  // filament 5000 does not exist
  EXPECT_EQ(Text(*families[5]->GetName()), "Broken");
  EXPECT_EQ(families[5]->GetMembers()->GetOnList().size(), 0u);
}

}  // namespace
