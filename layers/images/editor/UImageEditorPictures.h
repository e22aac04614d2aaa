#pragma once
// The pictures the image editor takes in from outside (a picture file, the clipboard, an
// online image service) and writes out as an image's PNG picture.
//
// Everything that comes in is outside input: its size is checked before anything of that
// size is allocated (at most kMostPictureSide pixels a side and kMostPicturePixels in all),
// a picture with no width or no height is refused, and files are read only through the
// program's own PNG and JPEG readers, which check that a file can hold the image its header
// claims. A picture is written into a temporary file beside its destination and exchanged
// with it, so that a failed write leaves the old picture whole.

#include <string>
#include <vector>

#include "platform/Image.h"

class LFile;

namespace UImageEditorPictures {

constexpr long kMostPictureSide = 8192;
constexpr long kMostPicturePixels = 16L << 20;

// Whether a picture of that frame may be taken in: both sides at least 1 pixel, neither
// above kMostPictureSide, the whole at most kMostPicturePixels.
bool PictureSizeAllowed(long width, long height);
// A picture handed over by another part of the program (a download): an allowed size whose
// pixels fill exactly width x height x 4 bytes.
bool PictureIsWhole(const RGBAImage& picture);

// A PNG or JPEG file (whatever its name); false, with the picture emptied and the reason in
// `why` when given, for anything else, a damaged file or one of a size not allowed.
bool LoadPictureFile(const LFile& file, RGBAImage& picture, std::string* why = nullptr);
// The same for the bytes of a PNG or JPEG file.
bool LoadPictureBytes(const std::vector<unsigned char>& bytes, RGBAImage& picture, std::string* why = nullptr);
// The clipboard's picture: the program's own copied picture first, else a PNG another
// program offers. False when the clipboard holds none that can be taken in.
bool ClipboardHasPicture();
bool LoadClipboardPicture(RGBAImage& picture);

// Writes the picture as a PNG file at the destination through a temporary file beside it and
// an exchange; false, with the destination as it was, when it cannot.
bool WritePictureSafely(const RGBAImage& picture, const LFile& destination);

}  // namespace UImageEditorPictures
