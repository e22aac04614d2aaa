/*
 * Holds one layer's numbered images, fills them from a binary list, a value list or a placement
 * text file, and writes them back. The two list constructors read first and then run InitLH, which
 * needs the id and name just read. The images live in a map ordered by number; lookups, selections
 * and deletion go by that number, while picture files are found by catalogue name in fFolder.
 * Adding and deleting set fNeedsSaving, and Save, run at the latest by the destructor, writes a
 * temporary file and exchanges it with the real one. The editor is reached through static hooks
 * that may be null.
 */
#include "layers/images/TImageLH.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/images/TImageLayer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "layers/images/TImageSelection.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "render/TTexture.h"
#include "selection/TDatabaseMenuItem.h"

// Zero means that no handler holds the user's own images. InitLH fills it from the first such
// handler, and that handler's destructor sets it back to zero.
SInt32 TImageLH::sCustomImagesLayerID = 0;
SInt32* TImageLH::sSearchableKindCounter = nullptr;
// While an editor hook is null, the matching dialog method does nothing and EditingDialogUp
// answers false.
void (*TImageLH::sOpenEditorForNew)(TImageLH*, TScene*, TSelection*) = nullptr;
void (*TImageLH::sOpenEditorForEdit)(TImageLH*, TScene*, TImageSelection*) = nullptr;
void (*TImageLH::sOpenEditorForPlugin)(TImageLH*, TScene*, TImageSelection*) = nullptr;
bool (*TImageLH::sEditorOpenOn)(const TImageLH*, long&) = nullptr;

namespace {

enum : SInt16 { kKindKey = 1, kIDKey = 2, kOrderKey = 3, kCountKey = 4, kNameKey = 5, kPrefixKey = 6 };
constexpr SInt16 kLayerTypeStrings = 10123;
constexpr SInt16 kImageExtensionStrings = 14000;
constexpr SInt16 kAlertStrings = 10275;
constexpr SInt16 kBadNumberItem = 9;
constexpr SInt16 kIllustrationFileStrings = 10046;
constexpr SInt16 kIllustrationDescriptionItem = 8;
constexpr std::size_t kNameBlock = 32;
constexpr std::size_t kReservedBlock = 256;
constexpr UInt8 kLayerNameLength = 30;
constexpr UInt8 kFileNameLength = 31;
// The smallest image record: three vectors of the centre and four corners (60 bytes), the
// fixed fields (22) and three empty names.
constexpr SInt32 kSmallestImageRecord = 60 + 22 + 3;
// A record's stated length counts these four bytes too, so a record stating 104 bytes carries 100
// bytes of image.
constexpr SInt32 kLengthField = 4;
// The whole of the list header after the type byte.
constexpr SInt32 kHeaderBytes = SInt32(kNameBlock + 2 * kReservedBlock + 16);

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// A plain file name of the folder: no folder part, not "." or "..".
bool IsPlainName(const std::string& name) {
  // A zero byte is refused because a C path ends there, and the file opened would not be the one
  // named.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Turns right ascension and declination into a unit vector: (0, 0) gives (1, 0, 0), (90, 0) gives
// (0, 1, 0), and declination 90 gives (0, 0, 1).
TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees / kDegreesPerRadian, dec = decDegrees / kDegreesPerRadian;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

LStr255 Cut(const LStr255& text, UInt8 length) {
  LStr255 result;
  result.Assign(text.ConstTextPtr(), std::min(text.Length(), length));
  return result;
}

LStr255 Upper(const LStr255& text) {
  LStr255 upper(text);
  upper.ToUppercase();
  return upper;
}

// Case counts here; a caller that wants to ignore it passes both texts through Upper first.
bool SameBytes(const LStr255& a, const LStr255& b) {
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

// Does not return, so code after a failed check in ReadBinaryList can rely on the check having
// held.
[[noreturn]] void Refuse(const LFile& file, const std::string& why) {
  std::fprintf(stderr, "Image list %s refused: %s\n", PathOf(file).c_str(), why.c_str());
  throw std::runtime_error("image list refused: " + why);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

TImageLH::TImageLH(LFileStream* stream) : TLayerHandler(kInitialLayerID, kListDrawingOrder) {
  std::unique_ptr<LFileStream> owned(stream);
  if (owned) {
    // Set before reading, because ReadBinaryList names the layer after this file and Refuse
    // reports its path.
    fListFile = LFile(*owned);
    try {
      ReadBinaryList(*owned);
    } catch (...) {
      // A refused list leaves its stream to the caller, as the registry's readers do.
      owned.release();
      throw;
    }
  }
  InitLH();
}

// The value list is only read and stays the caller's; CreateCustomImagesLH passes one from its own
// stack.
TImageLH::TImageLH(TValueList* list, const LFile& listFile) : TLayerHandler(kInitialLayerID, kListDrawingOrder) {
  fListFile = listFile;
  ReadFromValueList(list);
  InitLH();
}

// Leaves fListFile unset and does not run InitLH; the picture folder is the one given, set by
// ReadPlacement.
TImageLH::TImageLH(TValueList* description, const LFile& folder, const LStr255& subfolder)
    : TLayerHandler(kInitialLayerID, kListDrawingOrder) {
  LStr255 kind;
  // Only the handler keys: the images are the folder's.
  if (description != nullptr && description->Get(kDescriptionKeys, kKindKey, kind)) {
    description->GetInt32(kDescriptionKeys, kIDKey, fHandlerID);
    description->GetInt32(kDescriptionKeys, kOrderKey, fDrawingOrder);
    description->Get(kDescriptionKeys, kNameKey, fName);
    fName = Cut(fName, kLayerNameLength);
  }
  fSubfolderName = subfolder;
  ReadPlacement(PathOf(folder));
}

TImageLH::~TImageLH() {
  // An exception leaving a destructor would end the program, so a failed save is only reported.
  try {
    Save();
  } catch (...) {
    std::fprintf(stderr, "TImageLH: the image list could not be saved\n");
  }
  // The user's images go with their handler: the next one loaded or made takes its own id.
  if (sCustomImagesLayerID != 0 && sCustomImagesLayerID == fHandlerID && IsCustomImagesLayer()) sCustomImagesLayerID = 0;
}

void TImageLH::InitLH() {
  // The first handler with the custom layer's name keeps the role; later ones do not replace it
  // while the id is not zero.
  if (sCustomImagesLayerID == 0 && IsCustomImagesLayer()) sCustomImagesLayerID = fHandlerID;
  TakeCustomMenuCommands();
  delete fScrapOptions;
  delete fDefaultOptions;
  // The option sets carry the handler's id, so InitLH has to run after the id has been read.
  fScrapOptions = new TImageOptions(fHandlerID);
  fDefaultOptions = new TImageOptions(fHandlerID);
  fDefaultNamePrefix = LStr255();
  GetImageFolderInfo();
  if (fHandlerID == kMessierLayerID) TImageObject::SetupStatics(this);
}

void TImageLH::GetImageFolderInfo() {
  LStr255 name;
  GetImageFolderName(name);
  LFile folder;
  if (!TFolderModel::Get().GetNamedFolder(TFolderModel::kDataLocation, name, true, folder)) {
    // An empty fFolder means that there is no picture folder: the two picture lookups then answer
    // fnfErr instead of building a path from the root.
    fFolder.clear();
    return;
  }
  fFolder = PathOf(folder);
  if (fSubfolderName.Length() > 0) {
    const std::string sub = ToStdString(fSubfolderName);
    // A subfolder name such as "a/b" or ".." gives an empty folder, not the parent, so pictures
    // are never looked for outside the layer's folder.
    fFolder = IsPlainName(sub) ? fFolder + "/" + sub : std::string();
  }
}

// ---------------------------------------------------------------------------------------
// The registry's entries

bool TImageLH::ReadImageListFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  // Steps over the type byte that WriteMessierToDisk puts before the list; ReadBinaryList expects
  // to start at the name block.
  stream->SetMarker(1, streamFrom_Start);
  // The handler takes the stream; one that refuses the list throws and leaves it.
  registry.AddLayerHandler(new TImageLH(stream));
  return true;
}

TLayerHandler* TImageLH::CreateFromLayerFile(TValueList* list, const LFile& file) {
  // The constellation layer reads its illustrations' description itself.
  LStr255 name;
  const LStr255 illustrations(kIllustrationFileStrings, kIllustrationDescriptionItem);
  // Null tells the caller that no handler was made. An empty illustration name matches no file.
  if (illustrations.Length() > 0 && file.GetFileName(name, false) && SameBytes(name, illustrations)) return nullptr;
  return new TImageLH(list, file);
}

TImageLH* TImageLH::CreateCustomImagesLH() {
  const LStr255 name(kLayerNameStrings, kCustomImagesNameItem);
  LStr255 fileName(name);
  fileName.Append(".txt");
  LFile data;
  std::string path;
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, data) && !data.IsPathEmpty())
    path = PathOf(data);
  else
    path = GetDataFolderPath();
  LFile file(path + "/" + ToStdString(fileName));
  // A file of that name that no handler could read is kept: saving writes over it.
  if (file.FileOrFolderExists()) {
    LFile kept(path + "/" + ToStdString(fileName) + ".unread");
    // Looks for a free name: first ".unread", then ".unread-2", ".unread-3" and so on, so that
    // copies kept earlier are not overwritten.
    for (int n = 2; kept.FileOrFolderExists(); ++n)
      kept = LFile(path + "/" + ToStdString(fileName) + ".unread-" + std::to_string(n));
    LFile original(file);
    if (UFileUtilities::DuplicateFile(original, kept) == 0)
      std::fprintf(stderr, "TImageLH: %s could not be read as your images; kept as %s\n", PathOf(file).c_str(),
                   PathOf(kept).c_str());
  }
  // The new layer is described as an empty value list and built by the same constructor as a
  // loaded one, so both go through the same set-up.
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.Set(kDescriptionKeys, kKindKey, LStr255(kLayerTypeStrings, 1), true);
  list.Set(kDescriptionKeys, kNameKey, name, true);
  list.Set(kDescriptionKeys, kPrefixKey, LStr255(), true);
  list.SetInt32(kDescriptionKeys, kIDKey, TLayer::GetUniqueLayerID(), true);
  list.SetInt32(kDescriptionKeys, kOrderKey, kCustomImagesDrawingOrder, true);
  list.SetInt32(kDescriptionKeys, kCountKey, 0, true);
  auto* handler = new TImageLH(&list, file);
  // Nothing has been read from disk, so the list is marked as changed; otherwise Save would not
  // write it until an image was added or deleted.
  handler->fNeedsSaving = true;
  return handler;
}

TImageLH* TImageLH::FindImageHandler(SInt32 layerID) {
  TLHList* registry = TLHList::GetApplicationRegistry();
  // Null also when the id belongs to a handler of another kind, so callers must test the result.
  return registry != nullptr ? dynamic_cast<TImageLH*>(registry->FindLayerHandler(layerID)) : nullptr;
}

// ---------------------------------------------------------------------------------------
// The binary list

void TImageLH::ReadBinaryList(LFileStream& stream) {
  const SInt32 length = stream.GetLength();
  if (length - stream.GetMarker() < kHeaderBytes) Refuse(fListFile, "shorter than its header");
  std::array<unsigned char, kNameBlock> nameBlock{};
  // The stored name is read only to get past it; the layer takes its name from the file below.
  stream.ReadBlock(nameBlock.data(), SInt32(kNameBlock));
  stream.SetMarker(SInt32(2 * kReservedBlock), streamFrom_Marker);
  const SInt32 count = stream.ReadInt32();
  const SInt32 id = stream.ReadInt32();
  // The last two header numbers are dropped; WriteBinaryList writes them as 0 and 1.
  stream.ReadInt32();
  stream.ReadInt32();
  const SInt32 left = length - stream.GetMarker();
  // Checks the count before any record is read. Each record takes at least 4 + 85 = 89 bytes, so
  // with 900 bytes left a count of 10 passes and 11 is refused. Dividing, rather than multiplying
  // the count, cannot overflow.
  if (count < 0 || count > left / (kLengthField + kSmallestImageRecord))
    Refuse(fListFile, "its image count " + std::to_string(count) + " does not fit its " + std::to_string(left) + " bytes");
  LStr255 display;
  fListFile.GetFileName(display, true);
  fName = Cut(display, kFileNameLength);
  fHandlerID = id;
  std::vector<unsigned char> record;
  for (SInt32 k = 1; k <= count; ++k) {
    const SInt32 start = stream.GetMarker();
    const SInt32 stated = stream.ReadInt32();
    // The lower bound keeps the buffer size below from going negative, and the upper bound keeps a
    // damaged length from asking for more memory than the file has bytes.
    if (stated < kLengthField + kSmallestImageRecord || stated > length - start)
      Refuse(fListFile, "record " + std::to_string(k) + " states " + std::to_string(stated) + " bytes, " +
                            std::to_string(length - start) + " are left");
    // The record is read from its own bytes: nothing of it reaches past its stated end.
    record.assign(std::size_t(stated - kLengthField), 0);
    stream.ReadBlock(record.data(), SInt32(record.size()));
    LDataStream bytes(record.data(), SInt32(record.size()));
    auto image = std::make_unique<TImageObject>();
    try {
      image->ReadFromStream(&bytes);
    } catch (...) {
      Refuse(fListFile, "record " + std::to_string(k) + " is damaged");
    }
    fObjects[k] = std::move(image);
    stream.SetMarker(start + stated, streamFrom_Start);
  }
}

void TImageLH::WriteBinaryList(LStream& stream) const {
  std::vector<const TImageObject*> images;
  for (const auto& [index, image] : fObjects) images.push_back(image.get());
  WriteBinaryList(stream, fName, fHandlerID, images);
}

void TImageLH::WriteBinaryList(LStream& stream, const LStr255& name, SInt32 layerID,
                               const std::vector<const TImageObject*>& images) {
  std::array<unsigned char, kNameBlock> nameBlock{};
  // The first byte holds the length, so at most 31 characters fit in the 32-byte block; the rest
  // stays zero.
  const UInt8 n = std::min<UInt8>(name.Length(), UInt8(kNameBlock - 1));
  nameBlock[0] = n;
  std::copy(name.ConstTextPtr(), name.ConstTextPtr() + n, nameBlock.begin() + 1);
  stream.WriteBlock(nameBlock.data(), SInt32(kNameBlock));
  const std::vector<unsigned char> reserved(kReservedBlock, 0);
  stream.WriteBlock(reserved.data(), SInt32(kReservedBlock));
  stream.WriteBlock(reserved.data(), SInt32(kReservedBlock));
  stream.WriteInt32(SInt32(images.size()));
  stream.WriteInt32(layerID);
  stream.WriteInt32(0);
  stream.WriteInt32(1);
  for (const TImageObject* image : images) {
    const SInt32 start = stream.GetMarker();
    // The length is not known until the image is written, so a zero holds its place. A record from
    // 561 to 700 gets 139 written at 561, and the marker must then go back to 700, or the next
    // record would overwrite this one.
    stream.WriteInt32(0);
    image->WriteToStream(&stream);
    const SInt32 end = stream.GetMarker();
    stream.SetMarker(start, streamFrom_Start);
    stream.WriteInt32(end - start);
    stream.SetMarker(end, streamFrom_Start);
  }
  // ReadBinaryList does not look for this marker; it stops after the stated count of records.
  stream.WriteInt32(kEndMarker);
}

bool TImageLH::WriteMessierToDisk(const LFile& file) const {
  // Written beside the file first, then exchanged, so that a failed write loses nothing.
  LFile target(file);
  // The exchange below needs a file on both sides, so a missing target is first created empty.
  if (!target.FileOrFolderExists() && !target.CreateFile()) return false;
  LFile temporary;
  if (!target.CreateTempFile(temporary)) return false;
  try {
    LFileStream stream(temporary);
    stream.OpenDataFork(fsRdWrPerm);
    stream.SetLength(0);
    stream.WriteUInt8(kImageListFileKind);
    WriteBinaryList(stream);
    stream.CloseDataFork();
  } catch (...) {
    temporary.DeleteFile();
    return false;
  }
  const bool exchanged = UFileUtilities::ExchangeFiles(target, temporary) == 0;
  // After a successful exchange the temporary file holds the old contents; after a failed one it
  // holds the new list. It is removed in both cases.
  temporary.DeleteFile();
  return exchanged;
}

// ---------------------------------------------------------------------------------------
// The value list

bool TImageLH::ReadFromValueList(TValueList* list) {
  LStr255 kind;
  // A list without the kind key is not an image list: the answer is false and the handler keeps
  // what it had.
  if (list == nullptr || !list->Get(kDescriptionKeys, kKindKey, kind)) return false;
  LStr255 name;
  list->Get(kDescriptionKeys, kNameKey, name);
  fName = Cut(name, kLayerNameLength);
  fDefaultNamePrefix = name;
  LStr255 prefix;
  if (list->Get(kDescriptionKeys, kPrefixKey, prefix) && prefix.Length() > 0) fDefaultNamePrefix = prefix;
  list->GetInt32(kDescriptionKeys, kIDKey, fHandlerID);
  list->GetInt32(kDescriptionKeys, kOrderKey, fDrawingOrder);
  SInt32 count = 0;
  list->GetInt32(kDescriptionKeys, kCountKey, count);
  // The count is the list's word only: images are looked for up to it, and each needs keys
  // of its own, so a count beyond the keys the list holds reads nothing more.
  count = std::clamp<SInt32>(count, 0, SInt32(list->GetNumberOfEntries()));
  fObjects.clear();
  long next = 1;
  for (long k = 1; k <= count; ++k) {
    auto image = std::make_unique<TImageObject>();
    // Here k is the number in the list and next is the number the image gets. If image 2 of 3
    // cannot be read, images 1 and 3 become 1 and 2, so the numbers run without gaps.
    if (!image->ReadFromValueList(list, k, next, this)) continue;
    fObjects[next++] = std::move(image);
  }
  return true;
}

void TImageLH::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  list->Set(kDescriptionKeys, kKindKey, LStr255(kLayerTypeStrings, 1), true);
  list->Set(kDescriptionKeys, kNameKey, fName, true);
  list->Set(kDescriptionKeys, kPrefixKey, fDefaultNamePrefix, true);
  list->SetInt32(kDescriptionKeys, kIDKey, fHandlerID, true);
  list->SetInt32(kDescriptionKeys, kOrderKey, fDrawingOrder, true);
  list->SetInt32(kDescriptionKeys, kCountKey, SInt32(CountImageObjects()), true);
  for (const auto& [index, image] : fObjects) image->WriteToValueList(list);
}

bool TImageLH::Save() {
  if (fListFile.IsPathEmpty()) return false;
  if (!fListFile.FileOrFolderExists()) {
    LFile create(fListFile);
    create.CreateFile();
  }
  // False means that nothing was written, which includes a list without changes, so it is not by
  // itself a sign of failure.
  if (!fNeedsSaving || !fListFile.FileOrFolderExists()) return false;
  LFile temporary;
  if (!fListFile.CreateTempFile(temporary)) return false;
  TValueList list(static_cast<unsigned char>(1), 2L);
  WriteToValueList(&list);
  try {
    list.WriteToFile(temporary);
  } catch (...) {
    temporary.DeleteFile();
    return false;
  }
  std::string extension;
  fListFile.GetFileExtension(extension);
  LFile target(fListFile);
  // The text form is never put into a file with another extension: a changed "Set.dat" is saved as
  // "Set.dat.txt".
  if (extension != ".txt" && extension != ".TXT") {
    // A changed binary list is saved as a text list beside it; the binary list stays.
    target = LFile(PathOf(fListFile) + ".txt");
    if (!target.FileOrFolderExists()) target.CreateFile();
  }
  const bool exchanged = UFileUtilities::ExchangeFiles(target, temporary) == 0;
  temporary.DeleteFile();
  return exchanged;
}

// ---------------------------------------------------------------------------------------
// The placement file of an illustration set

long TImageLH::ReadPlacement(const std::string& folder) {
  fFolder = folder;
  TImageObject::SetupStatics(this);
  std::ifstream in(folder + "/" + kPlacementFileName);
  long placed = 0;
  std::string line;
  // A missing placement file makes the first read fail, so the loop does not run and the result is
  // 0.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long index = 0;
    std::string file;
    int width = 0, height = 0;
    std::array<TImageObject::Anchor, 3> anchors;
    // A line has 16 fields parted by spaces: number, file, width, height, then x, y, right
    // ascension and declination in degrees for each of three anchors. A file name therefore cannot
    // contain a space.
    fields >> index >> file >> width >> height;
    for (auto& anchor : anchors) {
      double ra = 0, dec = 0;
      fields >> anchor.x >> anchor.y >> ra >> dec;
      anchor.direction = Direction(ra, dec);
    }
    // One test after all the reads is enough, because a failed read leaves the stream failed. A
    // short line or a bad number drops just that line.
    if (!fields || index < 1 || !IsPlainName(file) || width <= 0 || height <= 0) continue;
    auto object = std::make_unique<TImageObject>();
    object->SetImageFile(folder + "/" + file, width, height);
    if (!object->SetPlacement(anchors)) continue;
    // Numbers come from the file and may have gaps; a later line with the same number replaces the
    // earlier image.
    fObjects[index] = std::move(object);
    ++placed;
  }
  return placed;
}

// ---------------------------------------------------------------------------------------
// Images

TImageObject* TImageLH::FindImageObject(long index) const {
  const auto found = fObjects.find(index);
  return found != fObjects.end() ? found->second.get() : nullptr;
}

TImageObject* TImageLH::GetImageObject(long index) const {
  if (fObjects.empty()) return nullptr;
  // Numbers outside the range give the nearest end, but a gap inside it still gives null. With
  // images 5 and 9, asking for 1 gives 5, 20 gives 9 and 7 gives null.
  index = std::clamp(index, fObjects.begin()->first, fObjects.rbegin()->first);
  return FindImageObject(index);
}

void TImageLH::AddObject(const TImageObject* image, LFile* picture) {
  if (image == nullptr) return;
  fNeedsSaving = true;
  // The list keeps its own copy, so the caller still owns the image passed in.
  auto copy = std::make_unique<TImageObject>();
  copy->Clone(image);
  const long number = GetLastIndex() + 1;
  fObjects[number] = std::move(copy);
  if (picture != nullptr && picture->FileOrFolderExists()) {
    LFile destination;
    GetPictureFileForImageType(image->GetCatalogName(), destination, kPNGImageType);
    // A catalogue name that cannot be a file name gives no destination; the image stays in the
    // list without its picture being stored.
    if (destination.IsPathEmpty()) return;
    destination.DeleteFile();
    destination.CreateFile();
    // The picture is moved by exchange with the empty file just made, so afterwards the caller's
    // file is the empty one.
    UFileUtilities::ExchangeFiles(destination, *picture);
  }
}

bool TImageLH::DeleteObject(const TImageObject* image) {
  // The number is taken first because the image passed in may be the list's own object, which is
  // destroyed further down.
  const long number = image != nullptr ? image->GetNumber() : 0;
  if (TImageSelection::sForgetSelection != nullptr) TImageSelection::sForgetSelection(fHandlerID, number);
  fNeedsSaving = true;
  if (number < 1 || number > CountImageObjects() || FindImageObject(number) == nullptr) {
    UAskUser::AskUser(1, kAlertStrings, LStr255(kAlertStrings, kBadNumberItem), LStr255(), UAskUser::kStandardButton,
                      UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
    return false;
  }
  LFile picture;
  // The picture has to be found before the map is rebuilt, since its name comes from the image
  // about to go.
  const bool hasPicture = GetPictureFile(FindImageObject(number)->GetCatalogName(), picture) == 0;
  std::map<long, std::unique_ptr<TImageObject>> kept;
  long next = 1;
  for (auto& [index, object] : fObjects) {
    if (index == number) continue;
    // The images after the deleted one move down, key and own number together: deleting 2 of 4
    // turns 3 into 2 and 4 into 3. Numbers noted earlier for those images no longer fit.
    kept[next] = std::move(object);
    kept[next]->SetNumber(next);
    ++next;
  }
  fObjects = std::move(kept);
  if (hasPicture) picture.DeleteFile();
  return true;
}

// ---------------------------------------------------------------------------------------
// Files and names

OSErr TImageLH::GetPictureFile(const LStr255& name, LFile& out) const {
  const std::string plain = ToStdString(name);
  if (fFolder.empty() || !IsPlainName(plain)) return fnfErr;
  LFile file(fFolder + "/" + plain);
  LFile resolved;
  if (TTexture::DetectFileType(file, &resolved, nullptr) == TTexture::kTextureFileNone) return fnfErr;
  std::string path;
  std::error_code error;
  // Keeps out folders and other things that are not plain files; the form with an error code does
  // not throw when the path cannot be read.
  if (!resolved.GetFileSystemPath(path) || !std::filesystem::is_regular_file(path, error)) return fnfErr;
  out.SetPath(path);
  return 0;
}

void TImageLH::GetImageFileName(const LStr255& name, LStr255& out, SInt16 type) {
  out = name;
  // The texture file types number the extensions of the list: 1 DDS, 2 PNG, 3 RAW, 4 JPEG.
  if (type >= 1 && type < 6) out.Append(LStr255(kImageExtensionStrings, type));
}

OSErr TImageLH::GetPictureFileForImageType(const LStr255& name, LFile& out, SInt16 type) const {
  LStr255 fileName;
  GetImageFileName(name, fileName, type);
  const std::string plain = ToStdString(fileName);
  if (fFolder.empty() || !IsPlainName(plain)) {
    out.ClearPath();
    return fnfErr;
  }
  // The path is set even when no such file exists yet, together with fnfErr. AddObject relies on
  // this to learn where a new picture goes.
  out.SetPath(fFolder + "/" + plain);
  return out.FileOrFolderExists() ? noErr : fnfErr;
}

void TImageLH::GetDefaultObjectName(LStr255& out, long number) const {
  // An empty prefix gives way to the layer's name, so the suggestion is more than a bare number.
  out = fDefaultNamePrefix.Length() > 0 ? fDefaultNamePrefix : fName;
  out.Append(number);
}

// True means that the name is free. An image's own present name counts as taken too.
bool TImageLH::CheckNameText(const LStr255& name) const { return GetImageNumberForNameText(name) == 0; }

long TImageLH::GetImageNumberForNameText(const LStr255& name) const {
  const LStr255 wanted = Upper(name);
  for (const auto& [index, image] : fObjects)
    if (SameBytes(Upper(image->GetCatalogName()), wanted)) return index;
  // Zero can stand for "not found" because image numbers start at 1. Case is ignored, so "m31"
  // finds "M31".
  return 0;
}

bool TImageLH::IsCustomImagesLayer() const {
  const LStr255 name(kLayerNameStrings, kCustomImagesNameItem);
  return name.Length() > 0 && SameBytes(fName, name);
}

// ---------------------------------------------------------------------------------------
// The editor

bool TImageLH::EditingDialogUp(long& outNumber) const {
  // Cleared first, so the caller gets 0 and not an old number when no editor hook is set.
  outNumber = 0;
  return sEditorOpenOn != nullptr && sEditorOpenOn(this, outNumber);
}

void TImageLH::DoAddImageDialog(TScene* scene, TSelection* selection) {
  if (sOpenEditorForNew != nullptr) sOpenEditorForNew(this, scene, selection);
}

void TImageLH::DoEditImageDialog(TScene* scene, TImageSelection* selection) {
  if (sOpenEditorForEdit != nullptr) sOpenEditorForEdit(this, scene, selection);
}

void TImageLH::DoAddImageFromPluginDialog(TScene* scene, TImageSelection* selection) {
  if (sOpenEditorForPlugin != nullptr) sOpenEditorForPlugin(this, scene, selection);
}

// ---------------------------------------------------------------------------------------
// Layer handler

TLayer* TImageLH::CreateNewLayer(TSituation* situation) { return new TImageLayer(situation, this); }

void TImageLH::AddSelectableObjects(std::vector<TSelection*>* objects) {
  if (objects == nullptr) return;
  // Each selection is new and passes to the caller. It is given the image's number and the layer's
  // id, not a pointer to the image.
  for (const auto& [index, image] : fObjects) objects->push_back(new TImageSelection(index, fHandlerID));
}

void TImageLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  if (sSearchableKindCounter == nullptr) return;
  // The counter lives outside this handler and moves on with each call: at 7, this layer takes 7
  // and the next user of the counter gets 8.
  fSearchableKind = (*sSearchableKindCounter)++;
  LStr255 name;
  GetLayerNameForDisplay(name);
  databases.push_back(new TDatabaseMenuItem(name, fSearchableKind, 0, this));
}

void TImageLH::AddAvailableTypes() {
  TLayerHandler::AddAvailableTypes();
  // The base class's types are added in any case; the image kinds need the hook and are left out
  // without it.
  if (sTurnKindOn == nullptr) return;
  for (OSType kind : {'ONxx', 'KGxx', 'KOxx', 'Xxxx', 'KNxx', 'NDxx', 'NPxx', 'Gxxx', 'SM2x', 'Sxxx', 'SM3x', 'OBxx',
                      'OQxx', 'xxxx'})
    sTurnKindOn(kind);
}
