// The postal-code files: the input read as a file of one country (each kind of code length),
// every whole record read, and codes searched by halving: codes taken from the input itself,
// an empty one and codes past both ends.

#include <string>

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TPolar.h"
#include "location_dialog/TPostalCodeView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string folder = fuzzsupport::ScratchFolder() + "/postal";
  std::filesystem::create_directories(folder);
  for (const char* name : {"United States.txt", "Canada.txt"}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TPostalCodeView view(nullptr);
    view.FillCountriesPopup(LFile(folder));
    LStr255 code;
    double latitude = 0.0, longitude = 0.0;
    const SInt32 count = view.CountRecords();
    for (SInt32 n = -1; n <= count; ++n) view.GetRecord(n, code, latitude, longitude);
    TPolar where;
    for (const char* key : {"", "00000", "99999", "A1B2C3", "\xff\xff\xff\xff\xff\xff"})
      view.SearchPostalCode(LStr255(key), where);
    for (std::size_t at = 0; at + 6 <= size; at += 26)
      view.SearchPostalCode(LStr255(std::string(reinterpret_cast<const char*>(data + at), 6).c_str()), where);
  }
  return 0;
}
