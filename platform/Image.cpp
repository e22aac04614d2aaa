/*
 * Converts between RGBA buffers and PNG files through libpng's simplified API, which keeps its
 * state in a png_image and leaves the reason for a failure in its message field. Both writers end
 * in the same libpng call, the RGBAImage one after checking that its vector is long enough.
 * Reading goes in two stages, header then pixels, so that the size can be checked against the file
 * before memory is taken for it.
 */
#include "platform/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/ImagePNG.h"

// Swaps rows in pairs from the outside in: of 5 rows, 0 and 4 then 1 and 3 change places and row 2
// stays.
void FlipRows(UInt8* rgba, int width, int height) {
  if (rgba == nullptr || width <= 0 || height <= 1) return;
  const std::size_t stride = std::size_t(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgba + top * stride, rgba + (top + 1) * stride, rgba + bottom * stride);
  }
}

static void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

bool WritePNG(const std::string& path, const UInt8* rgba, int width, int height, RowOrder order,
              std::string* error) {
  if (rgba == nullptr || width <= 0 || height <= 0) {
    SetError(error, "empty image");
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative stride makes libpng start at the last row of the buffer.
  const png_int_32 stride = png_int_32(width) * 4;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba,
                                          order == RowOrder::TopFirst ? stride : -stride,
                                          nullptr) != 0;
  if (!ok) SetError(error, std::string("cannot write PNG \"") + path + "\": " + image.message);
  png_image_free(&image);
  return ok;
}

bool WritePNG(const std::string& path, const RGBAImage& image, std::string* error) {
  // The cast comes first so that the product is worked out in size_t; a large image would overflow
  // an int.
  if (image.IsEmpty() || image.pixels.size() < std::size_t(image.width) * image.height * 4) {
    SetError(error, "empty image");
    return false;
  }
  return WritePNG(path, image.pixels.data(), image.width, image.height, RowOrder::TopFirst, error);
}

bool ReadPNG(const std::string& path, RGBAImage& result, std::string* error) {
  // Cleared before anything can fail, so that a caller reusing an image doesn't keep the old
  // pixels.
  result = RGBAImage{};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    SetError(error, std::string("cannot read PNG \"") + path + "\": " + image.message);
    png_image_free(&image);
    return false;
  }
  // Set after the header is read, which fills in the file's own format; PNG_IMAGE_SIZE and the
  // decoder both go by this one.
  image.format = PNG_FORMAT_RGBA;
  if (!PNGFileCanHoldImage(path, image.width, image.height)) {
    SetError(error, std::string("cannot decode PNG \"") + path + "\": the file is too short for its image size");
    png_image_free(&image);
    return false;
  }
  std::vector<UInt8> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    SetError(error, std::string("cannot decode PNG \"") + path + "\": " + image.message);
    png_image_free(&image);
    return false;
  }
  result.width = int(image.width);
  result.height = int(image.height);
  result.pixels = std::move(pixels);
  return true;
}
