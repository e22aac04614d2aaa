/*
 * Turns comma-separated text lines into equipment items and moves them into the static list of
 * their class. ReadStream takes one line at a time and passes it to ReadLine, which starts from a
 * default item and hands each field with its number to Apply; Apply picks the setter by kind and
 * number. The items collect in the caller's vector and reach the shared lists only when the caller
 * passes them to AppendToCatalogue, so reading alone changes no catalogue.
 */
#include "equipment/TEquipmentCatalogue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"

namespace EquipmentCatalogue {

namespace {

std::string_view Trim(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return field;
}

// A decimal number at the start of the field (the rest ignored): 0 for an empty field, a
// NaN for one that does not begin with a number.
double Number(std::string_view field) {
  // An empty field between two commas counts as a given 0, not as a missing value: in the
  // telescope line "A,,10" the aperture is set to 0 and the default is lost.
  if (field.empty()) return 0.0;
  std::size_t at = 0;
  bool negative = false;
  if (field[at] == '+' || field[at] == '-') negative = field[at++] == '-';
  const std::string_view rest = field.substr(at);
  // Asking for a digit, or a point and a digit, keeps out what from_chars would take by itself,
  // such as "inf", "nan" or a second minus as in "--5".
  const bool digit = !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest[0])) ||
                                       (rest[0] == '.' && rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))));
  if (!digit) return std::numeric_limits<double>::quiet_NaN();
  double value = 0.0;
  const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  else if (result.ec != std::errc()) return std::numeric_limits<double>::quiet_NaN();
  return negative ? -value : value;
}

// The length is cut before the cast to UInt8, as 256 would otherwise wrap round to 0.
LStr255 Text(std::string_view field) { return LStr255(field.data(), UInt8(std::min<std::size_t>(field.size(), 255))); }

// Applies field number (from 1) of a line to the item of its kind.
void Apply(TEquipment& item, long kind, int number, std::string_view field) {
  if (number == 1) {
    item.SetName(Text(field));
    return;
  }
  const double value = number == 4 && kind == kEquipmentKindTelescope ? 0.0 : Number(field);
  // The casts below are unchecked: the item must be of the class that CreateDefaultItem makes for
  // this kind, as ReadLine ensures. Field numbers a kind does not know are ignored.
  switch (kind) {
    case kEquipmentKindTelescope: {
      auto& telescope = static_cast<TTelescope&>(item);
      if (number == 2) telescope.SetAperture(value);
      if (number == 3) telescope.SetFocalRatio(value);
      if (number == 4) {
        LStr255 type = Text(field);
        TTelescope::ValidateTelescopeType(type);
        telescope.SetTelescopeType(type);
      }
      break;
    }
    case kEquipmentKindEyepiece: {
      auto& eyepiece = static_cast<TEyepiece&>(item);
      if (number == 2) eyepiece.SetFocalLength(value);
      if (number == 3) eyepiece.SetAFOV(value * kRadiansPerDegree);
      if (number == 4) {
        LStr255 barrel = Text(field);
        TEyepiece::ValidateBarrelSize(barrel);
        eyepiece.SetBarrelSize(barrel);
      }
      break;
    }
    case kEquipmentKindBarlow:
      if (number == 2) static_cast<TBarlow&>(item).SetMagFactor(value);
      break;
    case kEquipmentKindFocalReducer:
      if (number == 2) static_cast<TFocalReducer&>(item).SetReductionFactor(value);
      break;
    case kEquipmentKindFinderscope: {
      auto& finder = static_cast<TFinderscope&>(item);
      if (number == 2) {
        LStr255 name = Text(field);
        finder.SetFinderKind(TFinderscope::ValidateFinderKind(name));
      }
      if (number == 3) finder.SetFinderFOV(value * kRadiansPerDegree);
      break;
    }
    case kEquipmentKindCCD:
    case kEquipmentKindDSLR: {
      auto& camera = static_cast<TCCD&>(item);
      switch (number) {
        case 2: camera.SetPixelWidth(value); break;
        case 3: camera.SetPixelHeight(value); break;
        case 4: camera.SetImagingWidth(value); break;
        case 5: camera.SetImagingHeight(value); break;
        case 6: camera.SetIsColour(field == "1" ? 1 : 0); break;
        default: break;
      }
      if (kind == kEquipmentKindCCD) {
        switch (number) {
          case 7:
            // One field gives both the flag and the offset: 0, a negative number or a NaN means no
            // guide chip, though the offset is stored all the same.
            camera.SetHasChipGuide(value > 0.0 ? 1 : 0);
            camera.SetGuideChipOffset(value);
            break;
          case 8: camera.SetGuideChipPixelWidth(value); break;
          case 9: camera.SetGuideChipPixelHeight(value); break;
          case 10: camera.SetGuideChipWidth(value); break;
          case 11: camera.SetGuideChipHeight(value); break;
          default: break;
        }
      }
      break;
    }
    case kEquipmentKindBinoculars: {
      auto& binoculars = static_cast<TBinoculars&>(item);
      if (number == 2) binoculars.SetPower(value);
      if (number == 3) binoculars.SetAperture(value);
      // The field is divided by 3000 and taken as the sine of the angle: 300 gives 0.1 and so
      // about 0.1002 radians, or 5.74 degrees. A value beyond 3000 either way gives a NaN.
      if (number == 4) binoculars.SetFOV(std::asin(value / 3000.0));
      break;
    }
    default: break;
  }
}

// Moves the items of class T to the end of the list. Ownership is given up only after the cast has
// succeeded, so an item of another class stays in items and is destroyed with that vector.
template <class T>
void AppendAs(std::vector<std::unique_ptr<T>>& to, std::vector<std::unique_ptr<TEquipment>>& items) {
  for (auto& item : items)
    if (auto* typed = dynamic_cast<T*>(item.get())) {
      item.release();
      to.emplace_back(typed);
    }
}

}  // namespace

std::unique_ptr<TEquipment> ReadLine(long kind, const LStr255& line) {
  // The kind is checked first because CreateDefaultItem never returns null but makes a plain item
  // for a kind it does not know. An empty line still gives an item, one with all the defaults.
  if (kind < kEquipmentKindTelescope || kind > kEquipmentKindBinoculars) return nullptr;
  std::unique_ptr<TEquipment> item = EquipmentLists::CreateDefaultItem(kind);
  const std::string_view text(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
  std::size_t start = 0;
  // In "A, 80," field 2 is "80", taken although its comma is the last character; start then equals
  // the length, which substr allows, and the empty field 3 ends the loop.
  for (int number = 1;; ++number) {
    const std::size_t comma = text.find(',', start);
    const std::string_view field = Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    // A field is taken while a comma follows it inside the line or it is not empty: an empty
    // field after a final comma (or an empty line) gives nothing.
    const bool commaInside = comma != std::string_view::npos && comma + 1 < text.size();
    if (!commaInside && field.empty()) break;
    Apply(*item, kind, number, field);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return item;
}

bool ReadStream(long kind, LStream& stream, std::vector<std::unique_ptr<TEquipment>>& items, const std::string& source,
                std::string& problem) {
  LStr255 line;
  long number = 0;
  for (;;) {
    // The end shows by a marker that has not moved, so the result of ReadLine is looked at only
    // afterwards.
    const SInt32 before = stream.GetMarker();
    const bool whole = UFileUtilities::ReadLine(&stream, line);
    if (stream.GetMarker() == before) break;  // the end
    ++number;
    // Items of the lines before stay in items, so the caller has them even with a false result.
    if (!whole) {
      problem = source + ", line " + std::to_string(number) + ": longer than 255 bytes; the catalogue is read up to it";
      return false;
    }
    if (auto item = ReadLine(kind, line)) items.push_back(std::move(item));
  }
  return true;
}

// The vector is taken by value: the caller gives up ownership, and for an unknown kind the items
// are destroyed on return.
void AppendToCatalogue(long kind, std::vector<std::unique_ptr<TEquipment>> items) {
  switch (kind) {
    case kEquipmentKindTelescope: AppendAs(TTelescope::sTelescopesDB, items); break;
    case kEquipmentKindEyepiece: AppendAs(TEyepiece::sEyepiecesDB, items); break;
    case kEquipmentKindBarlow: AppendAs(TBarlow::sBarlowsDB, items); break;
    case kEquipmentKindFocalReducer: AppendAs(TFocalReducer::sFocalReducersDB, items); break;
    case kEquipmentKindFinderscope: AppendAs(TFinderscope::sFinderscopesDB, items); break;
    case kEquipmentKindCCD: AppendAs(TCCD::sCCDsDB, items); break;
    case kEquipmentKindDSLR: AppendAs(TDSLR::sDSLRsDB, items); break;
    case kEquipmentKindBinoculars: AppendAs(TBinoculars::sBinocularsDB, items); break;
    default: break;
  }
}

std::size_t CatalogueSize(long kind) {
  switch (kind) {
    case kEquipmentKindTelescope: return TTelescope::sTelescopesDB.size();
    case kEquipmentKindEyepiece: return TEyepiece::sEyepiecesDB.size();
    case kEquipmentKindBarlow: return TBarlow::sBarlowsDB.size();
    case kEquipmentKindFocalReducer: return TFocalReducer::sFocalReducersDB.size();
    case kEquipmentKindFinderscope: return TFinderscope::sFinderscopesDB.size();
    case kEquipmentKindCCD: return TCCD::sCCDsDB.size();
    case kEquipmentKindDSLR: return TDSLR::sDSLRsDB.size();
    case kEquipmentKindBinoculars: return TBinoculars::sBinocularsDB.size();
    default: return 0;
  }
}

}  // namespace EquipmentCatalogue
