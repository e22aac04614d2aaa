#pragma once
// A sky survey's answer, fetched into a file, made into a picture: only a PNG or JPEG image
// of a sensible size that the file can hold. An error page, a file cut short or a header
// claiming a huge image is refused before any buffer of the picture's size is made.

#include <string>

#include "platform/Image.h"

namespace survey_picture {

// The largest picture taken, in pixels on a side and in all.
constexpr long kMostSide = 16384, kMostPixels = 32L * 1024 * 1024;

// One attempt at a picture from the fetched file. False when no importer reads it (worth a
// second try); true otherwise, with the picture filled, or left empty (and failure saying
// why) when the image was refused or could not be drawn. failure is set only when empty on
// entry for the first case, as a fetch's own reason comes first.
bool Import(const std::string& path, RGBAImage& picture, std::string& failure);

}  // namespace survey_picture
