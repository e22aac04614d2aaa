#include "location_dialog/TLocationItemComparator.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "bodies/TCityItem.h"
#include "location_dialog/TLocationItem.h"
#include "ui/browser/TDataBrowser.h"

namespace {

unsigned char Upper(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Upper-cased ASCII, unsigned bytes; on a common beginning the shorter first. Compared in
// place: a sort of the Earth's places makes hundreds of thousands of comparisons.
SInt32 CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Upper(a[i]), y = Upper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The row as a place's row, else null. The class is final, so its dynamic type says it: a
// comparison of type identities costs far less than a cast that walks the class hierarchy,
// twice a comparison of a sort.
const TLocationItem* AsLocationItem(const TDataBrowserItem* row) {
  return row != nullptr && typeid(*row) == typeid(TLocationItem) ? static_cast<const TLocationItem*>(row) : nullptr;
}

SInt32 CompareIdentity(const void* a, const void* b) {
  if (a == b) return 0;
  return std::less<const void*>()(a, b) ? -1 : 1;
}

// -1 when a is greater (north or east first), else +1.
SInt32 CompareAngles(double a, double b) { return a > b ? -1 : 1; }

double Angle(const TLocationItem* row, DataBrowserPropertyID column) {
  const TCityItem* city = row->GetCity();
  if (city == nullptr) return 0.0;
  return column == TLocationItem::kLatitudeColumn ? city->fPosition.theta : city->fPosition.phi;
}

}  // namespace

SInt32 TLocationItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const TLocationItem* a = AsLocationItem(one);
  const TLocationItem* b = AsLocationItem(two);
  if (a == nullptr || b == nullptr || fDataBrowser == nullptr) return CompareIdentity(one, two);
  const DataBrowserPropertyID column = fDataBrowser->GetSortColumn();
  if (column == TLocationItem::kLatitudeColumn || column == TLocationItem::kLongitudeColumn)
    return CompareAngles(Angle(a, column), Angle(b, column));
  std::array<DataBrowserPropertyID, 3> keys{0, 0, 0};
  switch (column) {
    case TLocationItem::kCityColumn:
      keys = {TLocationItem::kCityColumn, TLocationItem::kCountryColumn, TLocationItem::kProvinceColumn};
      break;
    case TLocationItem::kCountryColumn:
      keys = {TLocationItem::kCountryColumn, TLocationItem::kProvinceColumn, TLocationItem::kCityColumn};
      break;
    case TLocationItem::kProvinceColumn:
      keys = {TLocationItem::kProvinceColumn, TLocationItem::kCountryColumn, TLocationItem::kCityColumn};
      break;
    case TLocationItem::kTypeColumn:
      keys = {TLocationItem::kTypeColumn, TLocationItem::kCountryColumn, TLocationItem::kCityColumn};
      break;
    default:
      break;
  }
  for (DataBrowserPropertyID key : keys) {
    if (key == 0) break;
    if (const SInt32 c = CompareBytes(a->GetColumnBytes(key), b->GetColumnBytes(key)); c != 0) return c;
  }
  return CompareIdentity(a, b);
}

SInt32 TLocationItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const TLocationItem* item = AsLocationItem(row);
  if (item == nullptr || fDataBrowser == nullptr) return 0;
  const DataBrowserPropertyID column = fDataBrowser->GetSortColumn();
  switch (column) {
    case TLocationItem::kCityColumn:
    case TLocationItem::kCountryColumn:
    case TLocationItem::kProvinceColumn:
    case TLocationItem::kTypeColumn:
      return CompareBytes(item->GetColumnBytes(column),
                          std::string_view(reinterpret_cast<const char*>(key.ConstTextPtr()), key.Length()));
    case TLocationItem::kLatitudeColumn:
    case TLocationItem::kLongitudeColumn: {
      // The key is read as radians, the unit the rows keep.
      const std::string text(reinterpret_cast<const char*>(key.ConstTextPtr()), std::size_t(key.Length()));
      const double value = std::strtod(text.c_str(), nullptr);
      const double angle = Angle(item, column);
      if (angle == value) return 0;
      return CompareAngles(angle, value);
    }
    default:
      return 0;
  }
}
