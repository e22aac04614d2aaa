// The thumbnail file name of a panorama image.

#include <gtest/gtest.h>

#include <string>

#include "layers/horizon/TPanorama.h"

namespace {

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

TEST(TPanoramaThumbnails, TheThumbnailNameEndsInPng) {
  struct Case {
    const char* image;
    const char* thumbnail;
  };
  const Case cases[] = {
      {"Garching.jpg", "Garching.png"},        // the extension replaced
      {"Grossmugl.png", "Grossmugl.png"},      // already a PNG: the same name
      {"Moon", "Moon.png"},                    // no extension: appended
      {"Mars.band.jpeg", "Mars.band.png"},     // only the last extension
      {".hidden", ".png"},
  };
  for (const Case& c : cases) {
    LStr255 out;
    TPanorama::MakeThumbnailFileName(LStr255(c.image), out);
    EXPECT_EQ(Text(out), c.thumbnail) << c.image;
  }
  // A 255-byte name without extension keeps ".png" whole.
  LStr255 out;
  TPanorama::MakeThumbnailFileName(LStr255(std::string(255, 'a').c_str()), out);
  EXPECT_EQ(out.Length(), 255);
  EXPECT_EQ(Text(out).substr(251), ".png");
}

}  // namespace
