// Image lists: the binary list (written and read back, and refused when it lies about its
// contents), the value list with images that lack their keys, adding, deleting and naming
// images, saving a changed list, and picture names that try to leave the image folder.

#include "layers/images/TImageLH.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/images/TImageObject.h"
#include "tests/support/ScratchFolder.h"

namespace image_lists {

// Tests image-list handlers by building list files and value lists in a scratch data folder,
// opening them, and checking both the handler in memory and the files it leaves. WriteList and
// ReadList are the two ends of the binary path: one writes the kind byte and the list, the other
// consumes that byte and gives the stream to a handler. ListOf builds the keyed form, whose stated
// count and image keys are set separately so that they can disagree. The fixture swaps
// process-wide state in SetUp and clears it in TearDown, with gAlerts counting the alerts in
// between.
int gAlerts = 0;
// Stands in for the alert dialog: it counts the call and answers with the standard button at once,
// so a test that provokes an alert does not wait for a user.
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlerts;
  return UAskUser::kStandardButtonAnswer;
}

// Gives a unit vector, so the dot product of two results is the cosine of the angle between them.
// RA 90, Dec 0 gives (0, 1, 0); Dec 90 gives (0, 0, 1) whatever the RA.
TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * M_PI / 180.0, dec = decDegrees * M_PI / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

std::unique_ptr<TImageObject> Image(const char* name, double raDegrees, long number) {
  return std::make_unique<TImageObject>(Direction(raDegrees, 10.0), 20 * kArcminute, 'Gxxx', 45, number, 850, 3.0e6,
                                        LStr255(name), LStr255("Common"), LStr255("4321"));
}

// Objects local to a test body are destroyed before TearDown runs, so a handler that still writes
// at its end finds the scratch folder as the data location and CountAlert installed.
class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before a test makes a handler: CreateCustomImagesLH takes no path, and its files
    // are expected under fData.
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String()));
    UAskUser::SetAskUserProc(&CountAlert);
    gAlerts = 0;
  }
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
    // The id is static and outlives the test, so a value left here would reach the next test as
    // the id of a handler that is gone.
    TImageLH::sCustomImagesLayerID = 0;
  }

  // A binary list file of the images, written as the handler writes one.
  std::string WriteList(const std::string& name, const std::vector<const TImageObject*>& images, SInt32 id = 7777) {
    const std::string path = fData.PathTo(name);
    LFile file(path);
    file.CreateFile();
    LFileStream stream(file);
    stream.OpenDataFork(fsRdWrPerm);
    // The kind byte stands in front of what WriteBinaryList writes, which is why the tests that
    // damage a list count their offsets from 1 + ...
    stream.WriteUInt8(TImageLH::kImageListFileKind);
    TImageLH::WriteBinaryList(stream, LStr255("ignored"), id, images);
    return path;
  }

  // Opens a list as the registry does, past its type byte; the handler takes the stream (a
  // handler that refuses the list leaves it).
  static std::unique_ptr<TImageLH> ReadList(const std::string& path) {
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    // Moves the marker past the kind byte, since the handler's constructor expects the list header
    // next. The value is dropped, so the kind is not checked on this path.
    stream->ReadUInt8();
    auto handler = std::make_unique<TImageLH>(stream.get());
    // Released only once the constructor has returned. If it throws, this line is not reached and
    // the unique_ptr still deletes the stream; releasing earlier would leak it, and not releasing
    // would delete it twice.
    stream.release();
    return handler;
  }

  // Overwrites four bytes in place, highest byte first, the order the list file uses: 100000
  // becomes 00 01 86 A0 and -1 becomes FF FF FF FF. The string must already reach at + 4.
  static void PutInt32(std::string& bytes, std::size_t at, SInt32 value) {
    for (int k = 0; k < 4; ++k) bytes[at + std::size_t(k)] = char((UInt32(value) >> (24 - 8 * k)) & 0xFF);
  }

  testsupport::ScratchFolder fData{"imagelists"};
};

TEST_F(ImageListTest, ABinaryListReadsBackWhatWasWritten) {
  auto a = Image("M31", 10.0, 1), b = Image("NGC 7000", 300.0, 2);
  const std::string path = WriteList("Galaxies.cvdata", {a.get(), b.get()});
  auto handler = ReadList(path);
  ASSERT_EQ(handler->CountImageObjects(), 2);
  EXPECT_EQ(handler->GetHandlerID(), 7777);
  EXPECT_EQ(handler->GetDrawingOrder(), TImageLH::kListDrawingOrder);
  LStr255 name;
  handler->GetLayerName(name);
  EXPECT_EQ(ToStdString(name), "Galaxies");  // the file's name, not the stored one
  const TImageObject* second = handler->GetImageObject(2);
  EXPECT_EQ(ToStdString(second->GetCatalogName()), "NGC 7000");
  EXPECT_EQ(ToStdString(second->GetOtherName()), "4321");
  // The product of two unit vectors is the cosine of their angle, so 1e-12 here allows about
  // 1.4e-6 radians, or 0.3 arcseconds.
  EXPECT_NEAR(second->GetCentre() * Direction(300.0, 10.0), 1.0, 1e-12);
  EXPECT_EQ(second->GetMagnitude(), 850);
  // Numbers outside 1..count come to the nearest end.
  EXPECT_EQ(handler->GetImageObject(0), handler->GetImageObject(1));
  EXPECT_EQ(handler->GetImageObject(99), second);

  auto empty = ReadList(WriteList("Nothing.cvdata", {}));
  EXPECT_EQ(empty->CountImageObjects(), 0);
  empty->GetLayerName(name);
  EXPECT_EQ(ToStdString(name), "Nothing");
}

TEST_F(ImageListTest, ARecordLongerThanTheReaderNeedsIsSkippedToItsStatedEnd) {
  auto a = Image("A", 10.0, 1), b = Image("B", 20.0, 2);
  const std::string path = WriteList("Longer.cvdata", {a.get(), b.get()});
  std::string bytes = fData.Read("Longer.cvdata");
  // Record 1 gains 6 bytes that a later writer might add.
  const std::size_t first = 1 + 32 + 512 + 16;
  // The length is stored highest byte first. The UInt8 casts matter where char is signed: a byte
  // of 0x80 or more would otherwise be extended with ones and spoil the sum.
  const SInt32 length = SInt32((UInt8(bytes[first]) << 24) | (UInt8(bytes[first + 1]) << 16) |
                               (UInt8(bytes[first + 2]) << 8) | UInt8(bytes[first + 3]));
  // The stated length counts from its own first byte, so first + length is the end of record 1 and
  // the start of record 2. The filler goes between them, and the length then grows by the same 6.
  bytes.insert(first + std::size_t(length), std::string(6, 'x'));
  PutInt32(bytes, first, length + 6);
  fData.Write("Longer.cvdata", bytes);
  auto handler = ReadList(path);
  ASSERT_EQ(handler->CountImageObjects(), 2);
  // Image 2 is the proof: a reader that went on from the last field it knows would start the
  // second record on the filler bytes.
  EXPECT_EQ(ToStdString(handler->GetImageObject(2)->GetCatalogName()), "B");
}

TEST_F(ImageListTest, AListThatLiesAboutItsContentsIsRefused) {
  auto a = Image("A", 10.0, 1);
  const std::size_t countAt = 1 + 32 + 512, first = countAt + 16;
  struct Case {
    const char* what;
    std::size_t at;
    SInt32 value;
  } const cases[] = {
      {"a count far beyond the bytes", countAt, 100000},
      {"a negative count", countAt, -1},
      {"a record longer than the file", first, 1000000},
      {"a record shorter than any image", first, 12},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that one case's damage does not carry over into the next.
    WriteList("Lying.cvdata", {a.get()});
    std::string bytes = fData.Read("Lying.cvdata");
    PutInt32(bytes, c.at, c.value);
    fData.Write("Lying.cvdata", bytes);
    EXPECT_ANY_THROW(ReadList(fData.PathTo("Lying.cvdata"))) << c.what;
  }
  // A file cut inside its header.
  fData.Write("Short.cvdata", std::string("\x06short", 6));
  // ReadList drops the first of the six bytes, which leaves five where the header needs far more.
  EXPECT_ANY_THROW(ReadList(fData.PathTo("Short.cvdata")));

  // Through the registry: the file is noted with its reason and the start goes on.
  TLayerHandlerFactories::Get().fDataFileReaders[TImageLH::kImageListFileKind] = &TImageLH::ReadImageListFile;
  TLHList registry;
  // The file still holds the last case of the loop, the record that claims 12 bytes.
  LFile lying(fData.PathTo("Lying.cvdata"));
  registry.NewLayerHandlerFromFile(lying, nullptr);
  // The reader table is shared by the whole process. The entry is cleared before the ASSERT below,
  // because a failing ASSERT leaves the test at once and would skip it.
  TLayerHandlerFactories::Get().fDataFileReaders[TImageLH::kImageListFileKind] = nullptr;
  ASSERT_EQ(registry.GetFileProblems().size(), 1u);
  EXPECT_NE(registry.GetFileProblems()[0].find("refused"), std::string::npos) << registry.GetFileProblems()[0];
  EXPECT_TRUE(registry.GetLayerHandlers().empty());
}

// Builds a value list as a list file would give it. The count is stored as told, without regard to
// keyNumbers, and key 6 is left out when prefix is null. Image k gets 15 * k degrees as its right
// ascension, so its position tells which key it came from: key 5 lies at 75 degrees.
std::unique_ptr<TValueList> ListOf(long count, const std::vector<long>& keyNumbers, const char* prefix) {
  auto owned = std::make_unique<TValueList>(static_cast<unsigned char>(1), 2L);
  TValueList& list = *owned;
  list.Set(TImageLH::kDescriptionKeys, 1, std::string("Image"), true);
  list.Set(TImageLH::kDescriptionKeys, 5, std::string("Trips"), true);
  if (prefix != nullptr) list.Set(TImageLH::kDescriptionKeys, 6, std::string(prefix), true);
  list.SetInt32(TImageLH::kDescriptionKeys, 2, 4242, true);
  list.SetInt32(TImageLH::kDescriptionKeys, 3, 7650, true);
  list.SetInt32(TImageLH::kDescriptionKeys, 4, SInt32(count), true);
  for (long k : keyNumbers) {
    LStr255 key;
    TCartesian(15.0 * k, 5.0, 100.0).WriteToValueList(&list, TImageObject::CreateLabel(k, TImageObject::kPositionField, key));
    TCartesian(10.0, 8.0, 0.0).WriteToValueList(&list, TImageObject::CreateLabel(k, TImageObject::kSizeField, key));
  }
  return owned;
}

TEST_F(ImageListTest, AValueListSkipsImagesWithoutTheirKeysAndNamesTheUnnamed) {
  // Five images are promised but key 3 is absent, so four remain and are numbered 1 to 4 without a
  // gap: key 4 becomes image 3 and key 5 image 4.
  auto list = ListOf(5, {1, 2, 4, 5}, nullptr);
  TImageLH handler(list.get(), LFile(fData.PathTo("Trips.txt")));
  ASSERT_EQ(handler.CountImageObjects(), 4);
  EXPECT_EQ(handler.GetHandlerID(), 4242);
  EXPECT_EQ(handler.GetDrawingOrder(), 7650);
  for (long n = 1; n <= 4; ++n) EXPECT_EQ(handler.GetImageObject(n)->GetNumber(), n);
  // The fourth image is the one stored under key number 5, named with the layer's name.
  EXPECT_NEAR(handler.GetImageObject(4)->GetCentre() * Direction(75.0, 5.0), 1.0, 1e-9);
  EXPECT_EQ(ToStdString(handler.GetImageObject(4)->GetCatalogName()), "Trips4");

  auto prefixed = ListOf(1, {1}, "Shot ");
  TImageLH named(prefixed.get(), LFile(fData.PathTo("Prefixed.txt")));
  // The prefix is used as it stands, its trailing space included, with the number straight after
  // it.
  EXPECT_EQ(ToStdString(named.GetImageObject(1)->GetCatalogName()), "Shot 1");
  // A count far beyond the keys reads what there is.
  auto lying = ListOf(2000000000, {1}, nullptr);
  TImageLH few(lying.get(), LFile(fData.PathTo("Lying.txt")));
  EXPECT_EQ(few.CountImageObjects(), 1);
}

TEST_F(ImageListTest, DeletingRenumbersAndANumberOutsideTheListAlertsAndChangesNothing) {
  auto list = ListOf(3, {1, 2, 3}, "Shot ");
  TImageLH handler(list.get(), LFile(fData.PathTo("Three.txt")));
  const TImageObject* third = handler.GetImageObject(3);
  ASSERT_TRUE(handler.DeleteObject(handler.GetImageObject(2)));
  ASSERT_EQ(handler.CountImageObjects(), 2);
  // The pointer taken before the deletion is still the same object; only its place and its number
  // have moved from 3 to 2.
  EXPECT_EQ(handler.GetImageObject(2), third);
  EXPECT_EQ(third->GetNumber(), 2);
  EXPECT_EQ(gAlerts, 0);

  auto stray = Image("Stray", 1.0, 7);
  // The stray carries number 7 in a list of two. After the refusal it still belongs to the test,
  // whose unique_ptr deletes it.
  EXPECT_FALSE(handler.DeleteObject(stray.get()));
  EXPECT_EQ(gAlerts, 1);
  EXPECT_EQ(handler.CountImageObjects(), 2);
}

TEST_F(ImageListTest, NamesAreComparedWithoutRegardToLetterCase) {
  auto a = Image("M31", 10.0, 1), b = Image("Ngc 7000", 300.0, 2);
  auto handler = ReadList(WriteList("Names.cvdata", {a.get(), b.get()}));
  // False means the name is already taken, true that it is free.
  EXPECT_FALSE(handler->CheckNameText(LStr255("m31")));
  EXPECT_TRUE(handler->CheckNameText(LStr255("M32")));
  EXPECT_EQ(handler->GetImageNumberForNameText(LStr255("NGC 7000")), 2);
  // Image numbers start at 1, which leaves 0 to say that no name matched.
  EXPECT_EQ(handler->GetImageNumberForNameText(LStr255("nothing")), 0);
}

TEST_F(ImageListTest, AChangedBinaryListIsSavedAsATextListBesideIt) {
  auto a = Image("M31", 10.0, 1);
  const std::string path = WriteList("Messier", {a.get()}, 7500);
  const std::string before = fData.Read("Messier");
  {
    auto handler = ReadList(path);
    auto added = Image("Mine", 50.0, 2);
    // The unique_ptr keeps its object and, declared after the handler, deletes it first. The saved
    // list must hold the image all the same.
    handler->AddObject(added.get(), nullptr);
    EXPECT_EQ(handler->CountImageObjects(), 2);
  }
  // Compared after the block, when the handler is gone, so a write at any time up to its
  // destruction would show.
  EXPECT_EQ(fData.Read("Messier"), before);
  LFile saved(path + ".txt");
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(saved, true));
  ASSERT_NE(list, nullptr);
  TImageLH reread(list.get(), saved);
  ASSERT_EQ(reread.CountImageObjects(), 2);
  EXPECT_EQ(ToStdString(reread.GetImageObject(2)->GetCatalogName()), "Mine");
  EXPECT_EQ(reread.GetHandlerID(), 7500);
}

TEST_F(ImageListTest, AnUnreadableFileOfTheUserImagesNameIsKeptBeforeTheFirstSave) {
  const std::string name = ToStdString(LStr255(TImageLH::kLayerNameStrings, TImageLH::kCustomImagesNameItem)) + ".txt";
  fData.Write(name, "something that is no value list");
  {
    std::unique_ptr<TImageLH> mine(TImageLH::CreateCustomImagesLH());
    EXPECT_TRUE(mine->IsCustomImagesLayer());
    EXPECT_EQ(TImageLH::sCustomImagesLayerID, mine->GetHandlerID());
    EXPECT_EQ(mine->GetDrawingOrder(), TImageLH::kCustomImagesDrawingOrder);
  }
  EXPECT_EQ(fData.Read(name + ".unread"), "something that is no value list");
  LFile saved(fData.PathTo(name));
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(saved, true));
  ASSERT_NE(list, nullptr);
  // Starts at -1 so that a key that was not read cannot pass for a count of 0.
  SInt32 count = -1;
  EXPECT_TRUE(list->GetInt32(TImageLH::kDescriptionKeys, 4, count));
  EXPECT_EQ(count, 0);
}

// The user's own pictures go into a folder named once after the layer, beside its list.
TEST_F(ImageListTest, TheUserImagesFolderTakesTheLayersNameOnce) {
  const std::string name = ToStdString(LStr255(TImageLH::kLayerNameStrings, TImageLH::kCustomImagesNameItem));
  // Pins the name the last check depends on: it ends in "Images", so adding the word again would
  // give "My Images Images".
  ASSERT_EQ(name, "My Images");
  std::unique_ptr<TImageLH> mine(TImageLH::CreateCustomImagesLH());
  EXPECT_EQ(mine->GetImageFolderPath(), fData.PathTo(name));
  EXPECT_TRUE(std::filesystem::is_directory(fData.PathTo(name)));
  EXPECT_FALSE(std::filesystem::exists(fData.PathTo(name + " Images")));
}

// The user-images id names a handler that exists: it goes with its handler, so that the next
// one made (a later start in the same process) is found by its own id; a list of another name
// that happens to carry the same id leaves it alone.
TEST_F(ImageListTest, TheUserImagesIdGoesWithItsHandler) {
  {
    std::unique_ptr<TImageLH> first(TImageLH::CreateCustomImagesLH());
    ASSERT_EQ(TImageLH::sCustomImagesLayerID, first->GetHandlerID());
  }
  EXPECT_EQ(TImageLH::sCustomImagesLayerID, 0);
  std::unique_ptr<TImageLH> second(TImageLH::CreateCustomImagesLH());
  const SInt32 id = second->GetHandlerID();
  ASSERT_EQ(TImageLH::sCustomImagesLayerID, id);
  // An empty list under another name is given the user-images id on purpose; destroying its
  // handler must not clear an id that belongs to the second one.
  auto galaxies = ReadList(WriteList("Galaxies.cvdata", {}, id));
  ASSERT_NE(galaxies, nullptr);
  ASSERT_EQ(galaxies->GetHandlerID(), id);
  galaxies.reset();
  EXPECT_EQ(TImageLH::sCustomImagesLayerID, id);
}

TEST_F(ImageListTest, APictureNameNeverLeavesTheImageFolder) {
  auto list = ListOf(1, {1}, nullptr);
  TImageLH handler(list.get(), LFile(fData.PathTo("Trips.txt")));
  ASSERT_FALSE(handler.GetImageFolderPath().empty());
  // A real file for the parent-folder names to aim at, so that the refusals do not merely report
  // an empty folder.
  fData.Write("secret.png", "outside");
  LFile out;
  for (const char* name : {"../secret.png", "../secret", "/etc/passwd", "..", ""})
    EXPECT_EQ(handler.GetPictureFile(LStr255(name), out), fnfErr) << name;
  EXPECT_EQ(handler.GetPictureFileForImageType(LStr255("../secret"), out, TImageLH::kPNGImageType), fnfErr);
  // After six refusals the output file must still be as empty as it was declared: a refused name
  // leaves no path behind for a caller to open.
  EXPECT_TRUE(out.IsPathEmpty());
}

}  // namespace image_lists
