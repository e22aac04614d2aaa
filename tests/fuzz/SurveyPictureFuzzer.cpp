// A sky survey's answer as the image editor's download receives it: the input is the fetched
// file, made into a picture the way a download makes it. Whatever the server sent, the
// picture is refused or whole: never larger than the program takes, every pixel there.
//   SurveyPictureFuzzer corpus/survey <data>/Messier\ Images

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "observing/enclosures/USurveyPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string path = fuzzsupport::WriteScratchFile("answer", data, size);
  RGBAImage picture;
  std::string failure;
  const bool read = survey_picture::Import(path, picture, failure);
  if (!read && !picture.IsEmpty()) std::abort();
  if (picture.IsEmpty()) return 0;
  if (picture.width > survey_picture::kMostSide || picture.height > survey_picture::kMostSide ||
      long(picture.width) * long(picture.height) > survey_picture::kMostPixels ||
      picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4 || !failure.empty())
    std::abort();
  return 0;
}
