#pragma once
// RGBA images of 8 bits a component, in memory and as PNG files.
// In memory rows run top to bottom; OpenGL read-back runs bottom to top, so the
// writers take a flag saying which way the rows of the buffer run.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

struct RGBAImage {
  int width = 0;
  int height = 0;
  std::vector<UInt8> pixels;  // width * height * 4 bytes: R, G, B, A; top row first

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y (row 0 at the top); no bounds check.
  const UInt8* PixelAt(int x, int y) const { return pixels.data() + (std::size_t(y) * width + x) * 4; }
};

enum class RowOrder { TopFirst, BottomFirst };

// Reverses the order of the rows in place (top-first <-> bottom-first).
void FlipRows(UInt8* rgba, int width, int height);

// Writes width x height RGBA pixels as an 8-bit RGBA PNG (UTF-8 path). The file's
// first row is the image's top row whatever the buffer's order. On failure returns
// false and, when given, sets error to a short description.
bool WritePNG(const std::string& path, const UInt8* rgba, int width, int height,
              RowOrder order = RowOrder::TopFirst, std::string* error = nullptr);
bool WritePNG(const std::string& path, const RGBAImage& image, std::string* error = nullptr);

// Reads any PNG (grey, palette, RGB, with or without alpha, 8 or 16 bits) as RGBA8,
// top row first; images without transparency get alpha 255. False on failure (the
// image is then left empty).
bool ReadPNG(const std::string& path, RGBAImage& image, std::string* error = nullptr);
