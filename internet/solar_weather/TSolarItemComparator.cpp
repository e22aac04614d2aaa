#include "internet/solar_weather/TSolarItemComparator.h"

#include <cctype>
#include <functional>
#include <string>

#include "foundation/strings/LStringBytes.h"
#include "internet/solar_weather/TSolarObjectItem.h"

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

SInt32 CompareBytes(const std::string& a, const std::string& b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

SInt32 TSolarItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == two) return 0;
  const auto* a = dynamic_cast<const TSolarItem*>(one);
  const auto* b = dynamic_cast<const TSolarItem*>(two);
  if (a != nullptr && b != nullptr) {
    if (a->GetRowID() != b->GetRowID()) return a->GetRowID() < b->GetRowID() ? -1 : 1;
    LStr255 nameA, nameB;
    a->GetName(nameA);
    b->GetName(nameB);
    if (const SInt32 order = CompareBytes(Upper(ToStdString(nameA)), Upper(ToStdString(nameB))); order != 0) return order;
  }
  return std::less<const TDataBrowserItem*>()(one, two) ? -1 : 1;
}

SInt32 TSolarItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const auto* item = dynamic_cast<const TSolarItem*>(row);
  if (item == nullptr) return 1;
  std::string text;
  if (const auto* image = dynamic_cast<const TSolarObjectItem*>(item))
    text = image->GetImageFileName();
  else
    text = ToStdString(item->GetPlainName());
  // Row against key: the row's text first.
  return CompareBytes(Upper(text), Upper(ToStdString(key)));
}
