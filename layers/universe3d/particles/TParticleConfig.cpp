/*
 * Turns text entries of a value list into typed settings. One helper fetches the bytes and strips
 * leading white space, and a second parses a double from that text. The public readers add their
 * own range tests and write to the caller's variable last, so a default set beforehand survives a
 * failed read.
 */
#include "layers/universe3d/particles/TParticleConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace particleconfig {

namespace {

bool Text(TValueList* list, LStr255 const& name, std::string& text) {
  if (list == nullptr) return false;
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (!list->GetText(name, bytes, length) || bytes == nullptr || length == 0) return false;
  text.assign(reinterpret_cast<const char*>(bytes), length);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  text.erase(0, first);
  return true;
}

bool Number(TValueList* list, LStr255 const& name, double& value) {
  std::string text;
  if (!Text(list, name, text)) return false;
  char* end = nullptr;
  errno = 0;
  const double x = std::strtod(text.c_str(), &end);
  // Text after the number is ignored: "12 px" reads as 12. "abc" leaves end at the start, and
  // 1e999 comes back infinite; both fail.
  if (end == text.c_str() || !std::isfinite(x)) return false;
  value = x;
  return true;
}

}  // namespace

bool ReadBool(TValueList* list, LStr255 const& name, bool& value) {
  std::string text;
  if (!Text(list, name, text)) return false;
  // Case matters: "Yes" is true, "yes" and "1" are false.
  value = text.compare(0, 3, "Yes") == 0;
  return true;
}

bool ReadCount(TValueList* list, LStr255 const& name, UInt32& value, UInt32 limit) {
  double x = 0;
  if (!Number(list, name, x) || x < 0 || x > limit) return false;
  // The fraction is cut after the limit test: 7.9 gives 7, but 10.5 fails against a limit of 10.
  value = static_cast<UInt32>(x);
  return true;
}

bool ReadNumber(TValueList* list, LStr255 const& name, float& value) {
  double x = 0;
  // The bound lies below the largest float, so the cast cannot overflow.
  if (!Number(list, name, x) || std::fabs(x) > 3.0e38) return false;
  value = static_cast<float>(x);
  return true;
}

bool ReadNumber(TValueList* list, LStr255 const& name, double& value) { return Number(list, name, value); }

bool ReadPositive(TValueList* list, LStr255 const& name, double& value) {
  double x = 0;
  if (!Number(list, name, x) || !(x > 0)) return false;
  value = x;
  return true;
}

bool ReadPositive(TValueList* list, LStr255 const& name, float& value) {
  double x = 0;
  if (!Number(list, name, x) || !(x > 0) || x > 3.0e38) return false;
  value = static_cast<float>(x);
  return true;
}

}  // namespace particleconfig
