#pragma once
// A GL texture that takes a movie's decoded pictures (RGBA, top row first) on the main
// thread: the first picture of a size makes the texture, later ones replace its pixels.
// The texture coordinates run from 0 to 1 with the top row at 0.

#include <cstdint>
#include <vector>

#include "platform/MacTypes.h"

class TMovieFrameTexture {
 public:
  TMovieFrameTexture() = default;
  ~TMovieFrameTexture();
  TMovieFrameTexture(const TMovieFrameTexture&) = delete;
  TMovieFrameTexture& operator=(const TMovieFrameTexture&) = delete;

  // Needs a current GL context; false when the picture is empty.
  bool Upload(const std::vector<std::uint8_t>& rgba, int width, int height);
  UInt32 GetName() const { return fName; }
  int GetWidth() const { return fWidth; }
  int GetHeight() const { return fHeight; }
  // Deletes the texture (with a current context).
  void Release();

  // Pictures handed to GL by every frame texture (for figures and tests).
  static std::uint64_t GetUploadCount();

 private:
  UInt32 fName = 0;
  int fWidth = 0;
  int fHeight = 0;
};
