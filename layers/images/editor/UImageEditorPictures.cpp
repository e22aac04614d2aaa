/*
 * Turns picture files, byte buffers and the clipboard into RGBA images, and images into PNG files.
 * The loaders form a chain: another program's clipboard PNG goes to the byte loader, which writes
 * a temporary file for the file loader. The program's own clipboard picture is converted directly
 * instead, with its size checked before and its pixels after. Each loader empties the caller's
 * picture first, so its earlier contents are lost even when loading fails.
 */
#include "layers/images/editor/UImageEditorPictures.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "framework/LClipboard.h"
#include "platform/ClipboardImage.h"
#include "platform/Folders.h"
#include "platform/GraphicsImporter.h"
#include "platform/Handles.h"

namespace UImageEditorPictures {

namespace {

void Say(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
}

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

}  // namespace

bool PictureSizeAllowed(long width, long height) {
  // Testing the sides first keeps the product within 8192 x 8192, which fits even a 32-bit long.
  // 8192 x 2048 is exactly the pixel limit and passes; 8192 x 2049 does not.
  return width >= 1 && height >= 1 && width <= kMostPictureSide && height <= kMostPictureSide &&
         width * height <= kMostPicturePixels;
}

bool PictureIsWhole(const RGBAImage& picture) {
  // The size test must come first: a negative side cast to size_t would become a huge number.
  return PictureSizeAllowed(picture.width, picture.height) &&
         picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4;
}

bool LoadPictureFile(const LFile& file, RGBAImage& picture, std::string* why) {
  picture = RGBAImage{};
  const std::string reference = NewDataReferenceForFile(PathOf(file));
  if (reference.empty()) {
    Say(why, "the file cannot be read");
    return false;
  }
  ComponentInstance importer = nullptr;
  if (GetGraphicsImporterForDataRef(reference, &importer) != noErr || importer == nullptr) {
    Say(why, "the file is not a PNG or JPEG picture");
    return false;
  }
  SInt32 width = 0, height = 0;
  // From here on a failure only clears ok instead of returning, so that the importer is closed on
  // the way out.
  bool ok = GraphicsImportGetNaturalBounds(importer, &width, &height) == noErr;
  // The size is the file's word: it is checked before a buffer of that size is made.
  if (ok && !PictureSizeAllowed(width, height)) {
    Say(why, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, more than the editor takes or nothing at all");
    ok = false;
  }
  std::vector<UInt8> argb;
  if (ok) {
    argb.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    ok = GraphicsImportDrawARGB(importer, argb.data(), width, height, width * 4, UInt64(argb.size())) == noErr;
    if (!ok) Say(why, "the picture is damaged");
  }
  CloseComponent(importer);
  if (!ok) return false;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(argb.size());
  // The importer draws alpha first, the image keeps it last: bytes 10 20 30 40 become 20 30 40 10.
  for (std::size_t k = 0; k < argb.size(); k += 4) {
    picture.pixels[k] = argb[k + 1];
    picture.pixels[k + 1] = argb[k + 2];
    picture.pixels[k + 2] = argb[k + 3];
    picture.pixels[k + 3] = argb[k];
  }
  return true;
}

bool LoadPictureBytes(const std::vector<unsigned char>& bytes, RGBAImage& picture, std::string* why) {
  picture = RGBAImage{};
  LFile folder;
  if (!LFile::GetTempFolder(folder)) {
    Say(why, "no temporary folder");
    return false;
  }
  // A file of this load's own: the temporary folder is shared by every copy of the program the
  // user runs, and under one fixed name two loads at once would read each other's bytes.
  const std::string path = CreateUniqueTemporaryFile(PathOf(folder), "CVTemp0-picture");
  if (path.empty()) {
    Say(why, "the picture cannot be kept for reading");
    return false;
  }
  {
    // The inner block ends the stream's life, so the file is flushed and closed before
    // LoadPictureFile opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::remove(path.c_str());
      Say(why, "the picture cannot be kept for reading");
      return false;
    }
  }
  const bool ok = LoadPictureFile(LFile(path), picture, why);
  // The temporary file goes whether or not the picture could be read.
  std::remove(path.c_str());
  return ok;
}

namespace {

Picture** OwnClipboardPicture() { return UFileUtilities::MakePictHandleFromClipboard(); }

}  // namespace

bool ClipboardHasPicture() {
  LClipboard* clipboard = LClipboard::GetClipboard();
  // The program's own picture is looked for on every call; only the answer about other programs is
  // remembered.
  if (clipboard != nullptr && clipboard->HasData('PICT')) return true;
  // Asking another program takes a round trip (up to a second when it is slow): menus and
  // buttons asking again and again get the answer of the last two seconds.
  static auto sAsked = std::chrono::steady_clock::time_point();
  static bool sAnswer = false;
  const auto now = std::chrono::steady_clock::now();
  // A zero time point means that nobody has asked yet. After an ask, a call 1.5 seconds later gets
  // the remembered answer and one 2.5 seconds later asks again.
  if (sAsked == std::chrono::steady_clock::time_point() || now - sAsked > std::chrono::seconds(2)) {
    std::vector<unsigned char> png;
    sAnswer = GetClipboardPNG(png);
    sAsked = now;
  }
  return sAnswer;
}

bool LoadClipboardPicture(RGBAImage& picture) {
  picture = RGBAImage{};
  // An own picture settles the matter: if it is too large or cannot be converted, the result is
  // false and no other program's PNG is tried.
  if (Picture** own = OwnClipboardPicture()) {
    const Rect frame = UPicture::GetPictureFrame(own);
    bool ok = PictureSizeAllowed(long(frame.right) - frame.left, long(frame.bottom) - frame.top) &&
              UPicture::PictureToImage(own, picture);
    // The handle made for this call is released before the result is judged, so both outcomes free
    // it.
    UPicture::DisposePicture(own);
    if (ok) ok = PictureIsWhole(picture);
    if (!ok) picture = RGBAImage{};
    return ok;
  }
  std::vector<unsigned char> png;
  // This asks afresh rather than trusting ClipboardHasPicture, whose remembered answer may be out
  // of date.
  if (!GetClipboardPNG(png)) return false;
  return LoadPictureBytes(png, picture);
}

bool WritePictureSafely(const RGBAImage& picture, const LFile& destination) {
  if (!PictureIsWhole(picture)) return false;
  LFile target(destination);
  LFile temporary;
  if (!target.CreateTempFile(temporary)) return false;
  if (!WritePNG(PathOf(temporary), picture)) {
    temporary.DeleteFile();
    return false;
  }
  const bool exchanged = UFileUtilities::ExchangeFiles(target, temporary) == noErr;
  // After a successful exchange the temporary file holds the old picture, after a failed one the
  // new picture; it is deleted in both cases.
  temporary.DeleteFile();
  return exchanged;
}

}  // namespace UImageEditorPictures
