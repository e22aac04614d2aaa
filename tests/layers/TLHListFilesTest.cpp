// The registry's start-up over the data folder: data files by their first byte, text
// files and value-list layer files. The data folder's files are outside input: whatever a
// file holds, it is closed or kept, the reason of a refusal is noted, and the start-up goes
// on with the next file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "LayersTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "platform/LException.h"

namespace {

using LHListFilesTest = LayersTest;

// Readers of the file kinds, which record the first byte they were given and keep or leave
// the stream as asked.
std::vector<int> gKindsRead;
// Streams whose reader answered true. The registry leaves those open, so the fixture deletes them
// in TearDown.
std::vector<LFileStream*> gKeptStreams;

// Answering true takes the stream over from the registry. Reading a byte first shows where the
// stream stood when the reader got it.
bool KeepingReader(TLHList&, LFileStream* stream, LWindow*) {
  gKindsRead.push_back(stream->ReadUInt8());
  gKeptStreams.push_back(stream);
  return true;
}

// Answering false leaves the stream with the registry, which closes it. It must stay out of
// gKeptStreams, or it would be deleted twice.
bool LeavingReader(TLHList&, LFileStream* stream, LWindow*) {
  gKindsRead.push_back(stream->ReadUInt8());
  return false;
}

class LHListFiles : public LHListFilesTest {
 protected:
  void SetUp() override {
    LHListFilesTest::SetUp();
    // The lists are globals and outlive a test, so what an earlier one recorded has to go first.
    gKindsRead.clear();
    gKeptStreams.clear();
  }
  void TearDown() override {
    // The kept files are closed before the base fixture takes down its own state.
    for (LFileStream* stream : gKeptStreams) delete stream;
    gKeptStreams.clear();
    LHListFilesTest::TearDown();
  }
  // The problems noted for the file of that name.
  static int ProblemsOf(const TLHList& registry, const std::string& name) {
    int count = 0;
    // rfind with position 0 matches at the start of the line and nowhere else, so a name quoted
    // later in a reason does not count. The colon keeps a name from matching a longer one that
    // begins with it.
    for (const std::string& line : registry.GetFileProblems()) count += line.rfind(name + ":", 0) == 0 ? 1 : 0;
    return count;
  }
};

TEST_F(LHListFiles, PlanetDataFilesGoToThePlanetsHandlerMadeWhenMissing) {
  // The cast makes the lambda return the base pointer, the type a handler factory deals in.
  TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = [] {
    return static_cast<TLayerHandler*>(new TestPlanetHandler());
  };
  AddDataFile("Planets.ssd", {2, 1});
  AddDataFile("Other SS Objects.ssd", {2, 0});
  TLHList registry;
  registry.AddLayerHandler(new TestHandler(10000, 10000));  // not a planets handler
  registry.CreateDiskLayerHandlers(nullptr);

  // The plain handler was made with 10000 as well, so the lookup has to prefer the planets
  // handler. The cast gives null for the plain one, which the assertion below catches.
  auto* planets = dynamic_cast<TestPlanetHandler*>(registry.FindLayerHandler(10000));
  ASSERT_NE(planets, nullptr);
  // The first planet file makes the handler and the second finds it there: two files, one handler.
  EXPECT_EQ(planets->fFiles.size(), 2u);
  EXPECT_EQ(registry.GetPlanetDataInterface(), planets);
  EXPECT_EQ(registry.GetLayerHandlers().size(), 2u) << "the other handler stays registered";
}

TEST_F(LHListFiles, DataFilesAreDispatchedByTheirFirstByte) {
  auto& readers = TLayerHandlerFactories::Get().fDataFileReaders;
  for (int kind : {6, 7, 10, 11, 12}) readers[kind] = &KeepingReader;
  // The two bytes after the kind are 9, so a reader given a stream already moved past its first
  // byte would record 9 instead of the kind.
  for (int kind : {6, 7, 10, 11, 12}) AddDataFile("kind" + std::to_string(kind) + ".cvdata", {UInt8(kind), 9, 9});
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);
  // Sorted so that the check does not depend on the order in which the folder is listed.
  std::sort(gKindsRead.begin(), gKindsRead.end());
  EXPECT_EQ(gKindsRead, (std::vector<int>{6, 7, 10, 11, 12})) << "each reader gets its stream from the start";
  EXPECT_TRUE(registry.GetFileProblems().empty());
}

TEST_F(LHListFiles, FilesOfNoKnownKindAreClosedWithTheirReason) {
  // Files are counted against the number open beforehand, since the test cannot assume that this
  // is zero.
  const int before = OpenFileCount();
  for (int kind : {0, 1, 3, 4, 5, 9, 13, 200}) AddDataFile("kind" + std::to_string(kind) + ".ssd", {UInt8(kind), 1});
  // Has no first byte to choose a reader by, and still must yield one noted problem.
  AddDataFile("empty.ssd", {});
  // A reader that leaves its stream: the registry closes it.
  TLayerHandlerFactories::Get().fDataFileReaders[6] = &LeavingReader;
  AddDataFile("image list.ssd", {6});
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);

  EXPECT_EQ(OpenFileCount(), before) << "every file was closed";
  for (int kind : {0, 1, 3, 4, 5, 9, 13, 200}) EXPECT_EQ(ProblemsOf(registry, "kind" + std::to_string(kind) + ".ssd"), 1);
  EXPECT_EQ(ProblemsOf(registry, "empty.ssd"), 1);
  EXPECT_EQ(gKindsRead, (std::vector<int>{6}));
  // A file of no known kind is noted in the list of problems without an alert interrupting the
  // user.
  EXPECT_TRUE(sAlerts.empty());
  EXPECT_TRUE(registry.GetLayerHandlers().empty());
}

TEST_F(LHListFiles, AnnouncedFilesAreNamedInANoteAndClosed) {
  const int before = OpenFileCount();
  AddDataFile("Old Stars.cvdata", {8, 0, 0});
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);
  // An assertion that ends the test, because the lines below index the first alert.
  ASSERT_EQ(sAlerts.size(), 1u);
  EXPECT_EQ(sAlerts[0].kind, 1);
  EXPECT_NE(sAlerts[0].message.find("Old Stars.cvdata"), std::string::npos);
  // A '*' left over would mean that the file's name was added without replacing the mark in the
  // text.
  EXPECT_EQ(sAlerts[0].message.find('*'), std::string::npos);
  EXPECT_EQ(sAlerts[0].explanation, Text(LStr255(kAnnouncedFileStrings, 4)));
  EXPECT_EQ(OpenFileCount(), before);
}

TEST_F(LHListFiles, NoExceptionOfAReaderEndsTheStartUp) {
  const int before = OpenFileCount();
  auto& readers = TLayerHandlerFactories::Get().fDataFileReaders;
  // The return type must be written out: a body that only throws would be deduced as void and
  // would not fit the reader's signature.
  readers[11] = [](TLHList&, LFileStream*, LWindow*) -> bool { Throw_(-39); };
  readers[7] = [](TLHList&, LFileStream*, LWindow*) -> bool { throw std::runtime_error("header too short"); };
  // An int derives from no exception class, so only a catch of everything stops it.
  readers[12] = [](TLHList&, LFileStream*, LWindow*) -> bool { throw 42; };
  readers[6] = &KeepingReader;
  AddDataFile("a custom.cvdata", {11, 0});
  AddDataFile("b hubble.cvdata", {7, 0});
  AddDataFile("c galaxies.cvdata", {12, 0});
  AddDataFile("d images.cvdata", {6, 0});
  TLHList registry;
  EXPECT_NO_THROW(registry.CreateDiskLayerHandlers(nullptr));

  // The throwing readers record nothing, so the single 6 proves that the image file was still
  // reached.
  EXPECT_EQ(gKindsRead, (std::vector<int>{6})) << "the files after a failing one are handled";
  EXPECT_EQ(OpenFileCount(), before + 1) << "only the kept image list is open";
  EXPECT_EQ(ProblemsOf(registry, "a custom.cvdata"), 1);
  EXPECT_EQ(ProblemsOf(registry, "b hubble.cvdata"), 1);
  EXPECT_EQ(ProblemsOf(registry, "c galaxies.cvdata"), 1);
  ASSERT_EQ(sAlerts.size(), 3u);
  std::vector<std::string> messages;
  for (const ShownAlert& alert : sAlerts) {
    EXPECT_EQ(alert.kind, 0);
    EXPECT_EQ(alert.button, 25);
    messages.push_back(alert.message);
  }
  std::sort(messages.begin(), messages.end());
  // The text's index is the file's kind plus one: 11 gives 12, 7 gives 8 and 12 gives 13. Both
  // lists are sorted, as the order of the alerts is not part of the check.
  std::vector<std::string> expected{Text(LStr255(kDataFileErrorStrings, 12)), Text(LStr255(kDataFileErrorStrings, 8)),
                                    Text(LStr255(kDataFileErrorStrings, 13))};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(messages, expected);
}

TEST_F(LHListFiles, CustomCataloguesStopAtTheMenuCommandLimit) {
  // Each custom catalogue takes three commands; with nothing else taking any, 60 fit.
  TLayerHandlerFactories::Get().fDataFileReaders[11] = [](TLHList& registry, LFileStream* stream, LWindow*) {
    // The handler's number is the command counter as it stands before this handler takes its
    // commands, so successive catalogues get different numbers.
    auto* handler = new TestHandler(TLayerHandler::sLastCustomMenuCommand, 8000);
    handler->TakeCustomMenuCommands();
    registry.AddLayerHandler(handler);
    // The stream is recorded after the steps that may throw. Had one of them thrown, the stream
    // would still be the registry's to close, and TearDown must not delete it too.
    gKeptStreams.push_back(stream);
    return true;
  };
  // One file more than fits: 60 x 3 = 180 commands use up the range, so the 61st is refused and
  // noted as the one problem.
  for (int k = 0; k < 61; ++k) AddDataFile("custom " + std::to_string(k) + ".cvdata", {11});
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);
  EXPECT_EQ(registry.GetLayerHandlers().size(), 60u);
  EXPECT_EQ(TLayerHandler::sLastCustomMenuCommand, kCustomMenuCommandLimit);
  EXPECT_EQ(registry.GetFileProblems().size(), 1u);
}

TEST_F(LHListFiles, FoldersAndOtherFilesAreNotEntered) {
  TLayerHandlerFactories::Get().fDataFileReaders[6] = &KeepingReader;
  // The folder carries a data file's extension, so the name alone would let it through; it must be
  // skipped for being a folder, and without a noted problem.
  std::filesystem::create_directories(fDataFolder + "/Sub.cvdata");
  AddDataFile("Sub.cvdata/inner.cvdata", {6});
  // Its first byte is a kind that has a reader, so the extension is what keeps it out.
  AddDataFile("picture.png", {6});
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);
  EXPECT_TRUE(gKindsRead.empty());
  EXPECT_TRUE(registry.GetFileProblems().empty());
}

// ---------------------------------------------------------------- text files

TEST_F(LHListFiles, TextFilesGoToTheFirstHandlerThatTakesThem) {
  CallLog log;
  TLHList registry;
  // The handlers are added in the order 20, 10, 5, while the log expects 5 before 10: files are
  // offered in the registry's order, not in that of adding.
  auto* late = new TestHandler(20, 20, &log);
  auto* early = new TestHandler(10, 10, &log);
  auto* ignoring = new TestHandler(5, 5, &log);
  // Would take whatever it is offered, so its empty list at the end shows that the offering
  // stopped at the handler before it.
  late->fTakesTextFile = [](LFileStream*) { return true; };
  early->fTakesTextFile = [](LFileStream* stream) { return stream->ReadUInt8() == 'C'; };
  registry.AddLayerHandler(late);
  registry.AddLayerHandler(early);
  registry.AddLayerHandler(ignoring);
  AddTextFile("Comets.txt", "Comet list");
  AddTextFile("CAPITALS.TXT", "Comet list");  // not offered: the extension is case-sensitive
  registry.CreateDiskLayerHandlers(nullptr);

  EXPECT_EQ(log, (CallLog{"offered text 5", "offered text 10"}));
  EXPECT_EQ(early->fTextFiles.size(), 1u);
  EXPECT_TRUE(late->fTextFiles.empty());
}

TEST_F(LHListFiles, UnclaimedTextFilesGoToTheGalaxyReaderOrAreClosed) {
  const int before = OpenFileCount();
  // Static because the lambda captures nothing and can still reach it. The assignment below clears
  // it when the test is repeated in one process, where the initialiser does not run again.
  static LFileStream* sGalaxyStream = nullptr;
  sGalaxyStream = nullptr;
  TLayerHandlerFactories::Get().f3dGalaxyTextFile = [](LFileStream* stream, LWindow*) -> TLayerHandler* {
    // Null refuses the file and leaves the stream to the registry, as happens to Notes.txt with
    // its 'N'. A handler in return means that the stream was kept.
    if (stream->ReadUInt8() != 'G') return nullptr;
    sGalaxyStream = stream;
    return new TestHandler(2500, 7300);
  };
  AddTextFile("Galaxies.txt", "Galaxy catalogue");
  AddTextFile("Notes.txt", "Nothing for anyone");
  TLHList registry;
  registry.CreateDiskLayerHandlers(nullptr);
  ASSERT_NE(registry.FindLayerHandler(2500), nullptr);
  EXPECT_EQ(OpenFileCount(), before + 1);
  // This stream is not in gKeptStreams, so the test deletes it itself and then sees the count
  // return to its start.
  delete sGalaxyStream;
  EXPECT_EQ(OpenFileCount(), before);
}

TEST_F(LHListFiles, LayerFilesMakeTheHandlerOfTheirTypeAsTheEditionAllows) {
  static std::vector<std::string> made;
  made.clear();
  auto& factories = TLayerHandlerFactories::Get().fLayerFiles;
  factories[TLayerHandlerFactories::kImageLayerFile] = [](TValueList*, const LFile&) -> TLayerHandler* {
    made.push_back("image");
    return new TestHandler(31, 7600);
  };
  factories[TLayerHandlerFactories::kPanoramaLayerFile] = [](TValueList*, const LFile&) -> TLayerHandler* {
    made.push_back("panorama");
    return new TestHandler(32, 2000);
  };
  factories[TLayerHandlerFactories::kAllSkyImageLayerFile] = [](TValueList*, const LFile&) -> TLayerHandler* {
    made.push_back("all-sky");
    return new TestHandler(2100, 2100);
  };
  // Is called and makes nothing. That is no error: the call appears in made, but there is neither
  // a handler nor a noted problem.
  factories[TLayerHandlerFactories::kContinentOutlinesLayerFile] = [](TValueList*, const LFile&) -> TLayerHandler* {
    made.push_back("continents");
    return nullptr;  // the hardware cannot draw them
  };
  // Writes a value list whose one entry is the type, under the key by which the registry
  // recognises a layer file.
  auto layerFile = [this](const char* name, const LStr255& type) {
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.Set(LStr255(kLayerFileKeyStrings, 1), type, 0);
    list.WriteToFile(LFile(fDataFolder + "/" + name));
  };
  layerFile("a.txt", LStr255(kLayerFileTypeStrings, 1));
  layerFile("b.txt", LStr255(kLayerFileTypeStrings, 2));
  layerFile("c.txt", LStr255(kLayerFileTypeStrings, 3));
  layerFile("d.txt", LStr255(kLayerFileTypeStrings, 4));
  layerFile("e.txt", LStr255("image"));  // the type is case-sensitive

  // The same five files are read twice by a new registry, first with both features off and then
  // with both on.
  for (bool edition : {false, true}) {
    made.clear();
    fServices->fAllSkyImage = edition;
    fServices->fContinentOutlines = edition;
    TLHList registry;
    registry.CreateDiskLayerHandlers(nullptr);
    std::sort(made.begin(), made.end());
    if (edition)
      EXPECT_EQ(made, (std::vector<std::string>{"all-sky", "continents", "image", "panorama"}));
    else
      EXPECT_EQ(made, (std::vector<std::string>{"image", "panorama"}));
    // With the features on, four factories run but the continents give null, which leaves 3
    // handlers; without them the image and the panorama remain.
    EXPECT_EQ(registry.GetLayerHandlers().size(), edition ? 3u : 2u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(registry.GetFileProblems().empty()) << registry.GetFileProblems().front();
  }
}

TEST_F(LHListFiles, ADamagedValueListLayerFileIsNotedAndTheStartUpGoesOn) {
  TLayerHandlerFactories::Get().fDataFileReaders[6] = &KeepingReader;
  // The opening tag marks the text as a value list, so it is read as one and the error comes from
  // within the reading.
  AddTextFile("a broken.txt", "<CorvantisValueList>\r<Entry value=\"Image\">\r");  // an entry without a name
  AddDataFile("b images.cvdata", {6});
  TLHList registry;
  EXPECT_NO_THROW(registry.CreateDiskLayerHandlers(nullptr));
  EXPECT_EQ(ProblemsOf(registry, "a broken.txt"), 1);
  EXPECT_EQ(gKindsRead, (std::vector<int>{6}));
}

TEST_F(LHListFiles, TheCobaltEditionMakesTheHandlerOfTheUsersOwnImages) {
  // Lets the factory tell the question below that the handler has been made; both lambdas reach it
  // without a capture.
  static bool exists;
  exists = false;
  TLayerHandlerFactories::Get().fCustomImagesLH = [] {
    exists = true;
    return static_cast<TLayerHandler*>(new TestHandler(123456, 7650));
  };
  TLayerHandlerFactories::Get().fHasCustomImagesLH = [] { return exists; };
  for (bool cobalt : {false, true}) {
    fServices->fCobalt = cobalt;
    // A new registry starts without handlers, so the flag has to start over with it.
    exists = false;
    TLHList registry;
    registry.CreateDiskLayerHandlers(nullptr);
    registry.CreateDiskLayerHandlers(nullptr);  // a second pass makes no second one
    // Were the flag not asked on the second pass, the cobalt registry would hold 2.
    EXPECT_EQ(registry.GetLayerHandlers().size(), cobalt ? 1u : 0u);
  }
}

}  // namespace
