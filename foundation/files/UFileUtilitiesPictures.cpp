// The picture operations of UFileUtilities: picture files (512 zero bytes, then the picture),
// PNG and JPEG files and the clipboard's 'PICT' data.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TUITextureServices.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/strings/UStrings.h"
#include "platform/ClipboardImage.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"
#include "platform/LException.h"

namespace {

// KindOf skips these bytes without looking at them, so what they hold does not decide whether a
// file counts as a picture file.
constexpr long kPictFileHeader = 512;
constexpr UInt8 kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The kind is judged from a file's bytes in KindOf, so a wrong extension does no harm.
enum class ImageKind { kUnknown, kPNG, kJPEG, kPictFile };

// Releases a picture when the operation ends, however it ends.
class PictureReleaser {
 public:
  // The guard holds a reference to the caller's own variable, not a copy of the handle. That is
  // how the destructor can null the caller's variable, on a throw as well as on a return.
  explicit PictureReleaser(Picture**& picture) : fPicture(picture) {}
  ~PictureReleaser() {
    UPicture::DisposePicture(fPicture);
    fPicture = nullptr;
  }

 private:
  Picture**& fPicture;
};

// A failed read becomes false here, so each caller chooses its answer: MakePictHandleFromFile
// throws, TranslateGraphicsFile returns false.
bool ReadWholeFile(LFile& file, std::vector<UInt8>& bytes) {
  bytes.clear();
  try {
    Handle data = file.ReadDataFork();
    // A Handle points to a pointer, so *data is the start of the block. The bytes must be copied
    // out before DisposeHandle releases it.
    bytes.assign(reinterpret_cast<UInt8*>(*data), reinterpret_cast<UInt8*>(*data) + GetHandleSize(data));
    DisposeHandle(data);
    return true;
  } catch (const LException&) {
    return false;
  }
}

// A JPEG file's image, refused when the file is too short for the frame its header claims
// (a few bytes may not make a huge picture).
bool ReadJPEG(const std::string& path, RGBAImage& image) {
  JPEGDecoder decoder;
  if (decoder.Open(path) != JPEGDecoder::kOK || !decoder.FileCanHoldImage()) return false;
  const SInt32 width = decoder.ImageWidth(), height = decoder.ImageHeight();
  // Sides are held to 1 through 32767 before anything is allocated. The largest buffer is then
  // 32767 * 4 * 32767 = 4,294,705,156 bytes, which still fits in 32 unsigned bits.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  const std::size_t rowBytes = std::size_t(width) * 4;
  std::vector<UInt8> bgra(rowBytes * std::size_t(height));
  if (decoder.DecodeBGRA(bgra.data(), rowBytes, bgra.size()) != JPEGDecoder::kOK) return false;
  image.width = width;
  image.height = height;
  image.pixels.resize(bgra.size());
  // The decoder delivers blue first and RGBAImage wants red first, so bytes 0 and 2 of each pixel
  // change places and alpha is set opaque: 10, 20, 30, x becomes 30, 20, 10, 255.
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    image.pixels[i] = bgra[i + 2];
    image.pixels[i + 1] = bgra[i + 1];
    image.pixels[i + 2] = bgra[i];
    image.pixels[i + 3] = 255;
  }
  return true;
}

// PNG and JPEG are recognised by their opening bytes. A picture file has no signature at its
// start, so it is tested last, by what follows the header. The size must exceed 512, so that
// LooksLikePicture gets at least one byte.
ImageKind KindOf(const std::vector<UInt8>& bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPNGSignature, 8) == 0) return ImageKind::kPNG;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageKind::kJPEG;
  if (bytes.size() > std::size_t(kPictFileHeader) &&
      UPicture::LooksLikePicture(bytes.data() + kPictFileHeader, long(bytes.size()) - kPictFileHeader)) {
    return ImageKind::kPictFile;
  }
  return ImageKind::kUnknown;
}

// ReadPNG, WritePNG and JPEGDecoder work on paths, while the rest of the code here passes LFile.
std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// Replaces the file's contents with the bytes; false when it cannot.
bool WriteWholeFile(LFile& file, const void* bytes, long count) {
  try {
    // The file is created only when it is not there yet; a failed creation ends here, before any
    // write.
    if (!file.FileOrFolderExists() && !file.CreateFile()) return false;
    file.WriteDataFork(bytes, count);
    return true;
  } catch (const LException&) {
    return false;
  }
}

// A PNG is decoded from the file by its path, and the bytes already read serve only picture files.
bool DecodeImage(const std::vector<UInt8>& bytes, ImageKind kind, LFile& file, RGBAImage& image) {
  if (kind == ImageKind::kPNG) return ReadPNG(PathOf(file), image);
  if (kind != ImageKind::kPictFile) return false;
  // PictureToImage takes a picture handle, so the part after the header is copied into a block of
  // its own. The copy belongs to this function and is disposed of whether or not decoding
  // succeeds.
  Handle picture = HandleFromBytes(bytes.data() + kPictFileHeader, Size(bytes.size()) - kPictFileHeader);
  if (!picture) return false;
  bool ok = UPicture::PictureToImage(reinterpret_cast<Picture**>(picture), image);
  DisposeHandle(picture);
  return ok;
}

// Writes the image as the type asks; 'asrt' for a type this system does not write or a failure.
void ExportImage(const RGBAImage& image, LFile& destination, OSType fileType) {
  destination.Delete();
  if (fileType == 'PNGf') {
    if (!WritePNG(PathOf(destination), image)) Throw_(err_AssertFailed);
    return;
  }
  if (fileType == 'PICT') {
    Picture** picture = UPicture::NewPictureFromImage(image);
    if (!picture) Throw_(err_AssertFailed);
    // MakePictFileHandle releases the picture and nulls the variable, so from here only fileImage
    // is left to dispose of.
    Handle fileImage = UFileUtilities::MakePictFileHandle(picture);
    bool ok = WriteWholeFile(destination, *fileImage, GetHandleSize(fileImage));
    DisposeHandle(fileImage);
    // The result is tested only after DisposeHandle, so that a failed write does not leak the
    // block.
    if (!ok) Throw_(err_AssertFailed);
    return;
  }
  Throw_(err_AssertFailed);
}

}  // namespace

// Takes the picture over: the caller's handle is released and null afterwards, even when this
// throws. The caller owns the returned block. A null picture gives null and no error.
Handle UFileUtilities::MakePictFileHandle(Picture**& picture) {
  if (!picture) return nullptr;
  PictureReleaser release(picture);
  Handle block = reinterpret_cast<Handle>(picture);
  Size size = GetHandleSize(block);
  // The block is the header plus the picture: a picture of 1000 bytes gives 1512, with its first
  // byte at offset 512.
  Handle file = NewHandleClear(kPictFileHeader + size);
  if (!file) Throw_(err_NilPointer);
  if (GetHandleSize(file) != kPictFileHeader + size) Throw_(err_AssertFailed);
  std::memset(*file, 0, std::size_t(kPictFileHeader));
  if (size > 0) std::memcpy(*file + kPictFileHeader, *block, std::size_t(size));
  return file;
}

// Unpacks the picture to pixels and builds a new picture from them with NewPictureFromImage. The
// input is released on success and on failure alike; the result belongs to the caller.
Picture** UFileUtilities::CompressPictureToJPeg(Picture**& picture) {
  if (!picture) return nullptr;
  PictureReleaser release(picture);
  RGBAImage image;
  if (!UPicture::PictureToImage(picture, image)) Throw_(err_AssertFailed);
  Picture** packed = UPicture::NewPictureFromImage(image);
  if (!packed) Throw_(err_AssertFailed);
  return packed;
}

// The file's content decides the route: a picture file is copied without its header, while PNG and
// JPEG are decoded and wrapped in a new picture. Failures throw, so a caller need not test for
// null, but must dispose of the result.
Picture** UFileUtilities::MakePictHandleFromFile(LFile& file) {
  std::vector<UInt8> bytes;
  if (!ReadWholeFile(file, bytes)) Throw_(err_AssertFailed);
  switch (KindOf(bytes)) {
    case ImageKind::kPictFile: {
      Handle picture = HandleFromBytes(bytes.data() + kPictFileHeader, Size(bytes.size()) - kPictFileHeader);
      if (!picture) Throw_(err_NilPointer);
      return reinterpret_cast<Picture**>(picture);
    }
    case ImageKind::kPNG: {
      RGBAImage image;
      if (!ReadPNG(PathOf(file), image)) Throw_(err_AssertFailed);
      Picture** picture = UPicture::NewPictureFromImage(image);
      if (!picture) Throw_(err_AssertFailed);
      return picture;
    }
    case ImageKind::kJPEG: {
      RGBAImage image;
      if (!ReadJPEG(PathOf(file), image)) Throw_(err_AssertFailed);
      Picture** picture = UPicture::NewPictureFromImage(image);
      if (!picture) Throw_(err_AssertFailed);
      return picture;
    }
    case ImageKind::kUnknown: break;
  }
  Throw_(err_AssertFailed);
}

Picture** UFileUtilities::MakePictHandleFromClipboard() {
  // A null result makes MakePictureFileFromClipboard look for a PNG instead.
  return reinterpret_cast<Picture**>(UStrings::GetClipboardStuff('PICT'));
}

bool UFileUtilities::PutPictFileOnClipboard(LFile& file) {
  return TUITextureServices::Get().PutImageFileOnClipboard(file);
}

// Takes the picture over as MakePictFileHandle does. With no picture nothing is written, and the
// answer only tells whether the file is already there. The unnamed number is ignored.
bool UFileUtilities::MakePictureFileFromPicHandleNoUI(LFile& file, Picture**& picture, UInt32,
                                                      OSType fileType) {
  if (!picture) return file.FileOrFolderExists();
  PictureReleaser release(picture);
  if (fileType == 'PICT') {
    Handle block = reinterpret_cast<Handle>(picture);
    // MakePictFileHandle releases what it is given. It gets a copy, so the original stays with the
    // guard above and each block is released once.
    Handle copy = HandleFromBytes(*block, GetHandleSize(block));
    if (!copy) Throw_(err_NilPointer);
    Picture** forFile = reinterpret_cast<Picture**>(copy);
    Handle fileImage = MakePictFileHandle(forFile);
    bool ok = WriteWholeFile(file, *fileImage, GetHandleSize(fileImage));
    DisposeHandle(fileImage);
    if (!ok) Throw_(err_AssertFailed);
    return true;
  }
  RGBAImage image;
  if (!UPicture::PictureToImage(picture, image)) Throw_(err_AssertFailed);
  // 'PICT' was handled above without a trip through pixels, so at this point ExportImage writes
  // 'PNGf' and throws for other types.
  ExportImage(image, file, fileType);
  return file.FileOrFolderExists();
}

bool UFileUtilities::MakePictureFileFromClipboard(LFile& file, unsigned char) {
  Picture** picture = MakePictHandleFromClipboard();
  if (!picture) {
    // A picture that another program copied comes as PNG, which is the file as it stands.
    std::vector<unsigned char> png;
    // With neither a picture nor a PNG on the clipboard, the answer is false and the file is left
    // untouched.
    if (!GetClipboardPNG(png)) return false;
    file.Delete();
    if (!WriteWholeFile(file, png.data(), long(png.size()))) Throw_(err_AssertFailed);
    return file.FileOrFolderExists();
  }
  // The callee releases the picture. The 768 lands in its unnamed parameter and has no effect.
  return MakePictureFileFromPicHandleNoUI(file, picture, 768, 'PNGf');
}

// Reads and decodes the source completely before the destination is deleted, so an unreadable or
// unrecognised source leaves an existing destination in place and returns false. Failures while
// writing throw.
bool UFileUtilities::TranslateGraphicsFile(LFile& source, LFile& destination, UInt32,
                                           OSType fileType) {
  std::vector<UInt8> bytes;
  if (!ReadWholeFile(source, bytes)) return false;
  ImageKind kind = KindOf(bytes);
  if (kind == ImageKind::kUnknown) return false;
  // Already in the asked format: the bytes go over as they are, without recompressing.
  if ((kind == ImageKind::kPNG && fileType == 'PNGf') ||
      (kind == ImageKind::kPictFile && fileType == 'PICT')) {
    destination.Delete();
    if (!WriteWholeFile(destination, bytes.data(), long(bytes.size()))) Throw_(err_AssertFailed);
    return destination.FileOrFolderExists();
  }
  RGBAImage image;
  if (!DecodeImage(bytes, kind, source, image)) return false;
  ExportImage(image, destination, fileType);
  unsigned long size = 0;
  unsigned long second = 0;
  // Success needs a destination that can be measured and is not empty; the second size is fetched
  // but not tested.
  return GetFileSize(destination, size, second) == noErr && size > 0;
}
