/*
 * Turns the keyword lines at the top of a tab-delimited catalogue text into settings, and moves
 * size and angle values from an object's free fields into its record. ParseHeader walks the stream
 * and hands each prefixed line to ReadInADatum, which finds the keyword in the string list loaded
 * by the constructor, checks the value and stores it. A field label that equals a special mark
 * leaves its field number in fSpecialFields. LoadSpecialAuxillaryFields depends on those numbers,
 * so the header has to be parsed before object lines are converted.
 */
#include "layers/TCustomHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/files/UFileUtilities.h"
#include "layers/CustBinaryRec.h"
#include "platform/LException.h"

namespace {

constexpr short kKeywordStrings = 10052;
// Item numbers in string list 10052. They also index fKeywords and select the cases of
// ReadInADatum, so the list and these constants have to change together.
constexpr short kPrefixItem = 1;
constexpr short kEpochItem = 2;
constexpr short kNameItem = 3;
constexpr short kRecordCountItem = 4;
constexpr short kMagnitudeLimitItem = 5;
constexpr short kDrawingOrderItem = 6;
constexpr short kTypeNameItem = 7;
constexpr short kFieldLabelItem = 8;
constexpr short kFieldPrefixItem = 9;
constexpr short kTypeColourItem = 10;
constexpr short kDescriptionItem = 11;
constexpr short kDefaultSizeItem = 12;
constexpr short kFirstSpecialItem = 13;  // 13 to 17: the special field labels
constexpr short kTypeTextItem = 18;
constexpr short kLayerSettingItem = 24;
// The order in which a keyword is compared.
constexpr short kKeywordOrder[] = {kEpochItem,          kDescriptionItem,  kNameItem,         kRecordCountItem,
                                   kMagnitudeLimitItem, kDrawingOrderItem, kLayerSettingItem, kTypeNameItem,
                                   kFieldLabelItem,     kFieldPrefixItem,  kTypeColourItem,   kTypeTextItem,
                                   kDefaultSizeItem};

constexpr UInt8 kLongestName = 31;
constexpr UInt8 kLongestText = 29;
constexpr RGBColor kDefaultColour{0x2222, 0x7777, 0x1111};

// Cuts silently at 255 bytes, the most a one-byte length can count; a caller with a shorter limit
// has to check it first.
LStr255 TextOf(std::string_view text) {
  return LStr255(text.data(), static_cast<UInt8>(std::min<std::size_t>(text.size(), 255)));
}

bool EqualIgnoringCase(std::string_view text, LStr255 const& keyword) {
  // Without this test the cast of the length would wrap: 261 bytes would be compared as 5.
  if (text.size() > 255) return false;
  return LString::CompareIgnoringCase(text.data(), keyword.ConstTextPtr(), static_cast<UInt8>(text.size()),
                                      keyword.Length()) == 0;
}

// Case matters here, unlike in the keyword comparison. The lengths are compared first, so
// std::equal does not run past the end of `b`.
bool EqualBytes(LStr255 const& a, LStr255 const& b) {
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

// Field `index` of a split line, trimmed; empty when the line has no such field.
std::string_view FieldAt(std::vector<std::string_view> const& fields, std::size_t index) {
  return index < fields.size() ? TCustomHeader::Trim(fields[index]) : std::string_view();
}

// Does not return, so code after a failed check may rely on the value having passed it.
[[noreturn]] void Refuse(ExceptionCode code, long line, char const* what) {
  std::fprintf(stderr, "Custom catalogue, line %ld: %s\n", line, what);
  Throw_(code);
}

}  // namespace

TCustomHeader::TCustomHeader(LStream* source) : fName("Untitled Data"), fSource(source) {
  for (LStr255& prefix : fFieldPrefixes) prefix = "Custom ";
  for (int k = 0; k < kTypes; ++k) {
    fTypeColours[k] = kDefaultColour;
    // A type that the header does not name keeps a name made from its number.
    fTypeNames[k] = LStr255(static_cast<long>(k));
  }
  fPrefix = LStr255(kKeywordStrings, kPrefixItem);
  // Indexed by item number, so slot 0 is not filled.
  for (short item = 1; item < 25; ++item) fKeywords[item] = LStr255(kKeywordStrings, item);
}

// The views point into `line`, which must outlive them and stay unchanged while they are used. The
// result has one field more than the line has tabs, so even an empty line gives one empty field
// and ParseHeader can call front() without a test.
std::vector<std::string_view> TCustomHeader::SplitFields(LStr255 const& line) {
  std::vector<std::string_view> fields;
  const char* text = reinterpret_cast<const char*>(line.ConstTextPtr());
  const std::size_t length = line.Length();
  std::size_t start = 0;
  // Runs one step past the last byte so that the final field, which no tab ends, is added too.
  for (std::size_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == '\t') {
      fields.emplace_back(text + start, i - start);
      start = i + 1;
    }
  }
  return fields;
}

std::string_view TCustomHeader::Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Leaves `value` untouched on failure. The plus sign is removed by hand because std::from_chars
// does not accept one.
bool TCustomHeader::ParseDecimal(std::string_view text, double& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Requiring `end` at the end of the text refuses trailing characters, as in "12x".
  // std::from_chars also reads "inf" and "nan", which the finite test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool TCustomHeader::ParseInteger(std::string_view text, long& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  long parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A long may have 64 bits, so the 32-bit range is tested explicitly; callers cast the result to
  // SInt32.
  if (error != std::errc() || end != text.data() + text.size() || parsed < -2147483647L - 1 || parsed > 2147483647L) {
    return false;
  }
  value = parsed;
  return true;
}

// `lineNumber` moves on only for lines accepted as header lines, so the first data line is not
// counted here. fHeaderLines is the difference from the starting number, which keeps the limit
// independent of the value the caller passes in.
void TCustomHeader::ParseHeader(long& lineNumber) {
  fHeaderLines = 0;
  fSource->SetMarker(0, streamFrom_Start);
  const long first = lineNumber;
  for (;;) {
    const SInt32 start = fSource->GetMarker();
    LStr255 line;
    long consumed = 0;
    if (!UFileUtilities::ReadLineFromStream(fSource, line, consumed)) {
      fSource->SetMarker(start, streamFrom_Start);
      break;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view head = fields.front();
    // The prefix is compared byte for byte, and the first field may continue after it. With an
    // empty prefix no line counts as a header line.
    const bool isHeader = fPrefix.Length() > 0 && head.size() >= fPrefix.Length() &&
                          std::equal(fPrefix.ConstTextPtr(), fPrefix.ConstTextPtr() + fPrefix.Length(),
                                     reinterpret_cast<unsigned char const*>(head.data()));
    if (!isHeader) {
      fSource->SetMarker(start, streamFrom_Start);  // the first data line is read again
      break;
    }
    lineNumber += consumed;
    fHeaderLines = lineNumber - first;
    if (fHeaderLines > kMostHeaderLines) Refuse(kTooManyHeaderLinesErr, lineNumber, "more than 999 header lines");
    ReadInADatum(line, lineNumber);
  }
}

// Field 0 holds the prefix, field 1 the keyword and field 2 the value or the number of an entry. A
// keyword given twice overwrites the earlier setting, so the last line wins.
void TCustomHeader::ReadInADatum(LStr255 const& line, long position) {
  const std::vector<std::string_view> fields = SplitFields(line);
  const std::string_view keyword = FieldAt(fields, 1);
  short item = 0;
  for (short candidate : kKeywordOrder) {
    // An empty list entry would match a line without a keyword; the length test prevents that, and
    // such a line is refused as unknown.
    if (fKeywords[candidate].Length() > 0 && EqualIgnoringCase(keyword, fKeywords[candidate])) {
      item = candidate;
      break;
    }
  }
  const std::string_view value = FieldAt(fields, 2);
  // A numbered entry: the number in field 2 within [low, high], the text in field 3.
  auto numbered = [&](long low, long high, ExceptionCode code, long& number) {
    // ParseInteger runs first, so the range is tested on a parsed number. After the call the
    // number lies within the bounds and can be used as an array index.
    if (!ParseInteger(value, number) || number < low || number > high) Refuse(code, position, "a number out of range");
  };
  auto text = [&](UInt8 longest, ExceptionCode code) {
    const std::string_view t = FieldAt(fields, 3);
    // The limit applies to the trimmed text. A missing field 3 gives an empty text, which is
    // accepted.
    if (t.size() > longest) Refuse(code, position, "a text too long");
    return TextOf(t);
  };
  double decimal = 0.0;
  long number = 0;
  switch (item) {
    case kEpochItem:
      // The lower bound is included and the upper one is not: -4000 passes, 3000 is refused.
      if (!ParseDecimal(value, decimal) || decimal < -4000.0 || decimal >= 3000.0) Refuse(kEpochErr, position, "epoch");
      fEpoch = decimal;
      break;
    case kDescriptionItem: {
      // The rest of the line after the keyword's field.
      std::size_t at = 0;
      // Adds the untrimmed lengths of the first two fields and a tab for each. With fields of 1
      // and 4 bytes the description starts at byte 7, and later tabs stay part of it. When nothing
      // follows the keyword, this lands one past the end, hence the test against `length`.
      for (std::size_t i = 0; i < 2 && i < fields.size(); ++i) at += fields[i].size() + 1;
      const std::size_t length = line.Length();
      const std::string_view rest =
          at < length ? std::string_view(reinterpret_cast<const char*>(line.ConstTextPtr()) + at, length - at)
                      : std::string_view();
      fDescription = TextOf(Trim(rest));
      break;
    }
    case kNameItem:
      if (value.size() > kLongestName) Refuse(kNameLengthErr, position, "a name longer than 31 characters");
      fName = TextOf(value);
      break;
    case kRecordCountItem:
      if (!ParseInteger(value, number)) Refuse(kUnknownKeywordErr, position, "a number of objects that is no number");
      fRecordCount = number;
      break;
    case kMagnitudeLimitItem:
      if (!ParseDecimal(value, decimal) || decimal < -99.0 || decimal >= 99.0) {
        Refuse(kMagnitudeErr, position, "magnitude limit");
      }
      fMagnitudeLimit = decimal;
      break;
    case kDrawingOrderItem:
      if (!ParseInteger(value, number) || number < 1001) Refuse(kDrawingOrderErr, position, "drawing order");
      fDrawingOrder = static_cast<SInt32>(number);
      break;
    case kLayerSettingItem:
      if (!ParseInteger(value, number) || number < 500 || number > 5000) Refuse(kLayerSettingErr, position, "layer setting");
      fSecondLayerSetting = static_cast<SInt32>(number);
      break;
    case kTypeNameItem:
      numbered(0, kTypes - 1, kObjectTypeErr, number);
      fTypeNames[number] = text(kLongestText, kTypeNameLengthErr);
      break;
    case kFieldLabelItem: {
      numbered(1, kFields, kLabelFieldErr, number);
      const LStr255 label = text(kLongestText, kLabelLengthErr);
      // Fields are numbered from 1 in the text but stored from 0; types are numbered from 0 in
      // both.
      fFieldLabels[number - 1] = label;
      for (int special = 0; special < kSpecialFields; ++special) {
        const LStr255& mark = fKeywords[kFirstSpecialItem + special];
        // Keeps the number counted from 1, because free field 0 comes first in the rest of an
        // object line: a mark on field 3 is read from index 3 there. If two fields carry the same
        // mark, the later line wins.
        if (mark.Length() > 0 && EqualBytes(label, mark)) fSpecialFields[special] = number;
      }
      break;
    }
    case kFieldPrefixItem:
      numbered(1, kFields, kFieldNumberErr, number);
      fFieldPrefixes[number - 1] = text(kLongestText, kPrefixLengthErr);
      break;
    case kTypeColourItem: {
      numbered(0, kTypes - 1, kColourTypeErr, number);
      UInt16 components[3];
      for (int c = 0; c < 3; ++c) {
        if (!ParseDecimal(FieldAt(fields, 3 + static_cast<std::size_t>(c)), decimal)) {
          Refuse(kUnknownKeywordErr, position, "a colour component that is no number");
        }
        // Clamped before the cast, since converting a double outside the UInt16 range is
        // undefined. 0.5 gives 32768, while 1.0 gives 65536 and is held at 65535.
        components[c] = static_cast<UInt16>(std::clamp(decimal * 65536.0, 0.0, 65535.0));
      }
      fTypeColours[number] = RGBColor{components[0], components[1], components[2]};
      break;
    }
    case kTypeTextItem:
      numbered(0, kTypes - 1, kTypeTextErr, number);
      fTypeTexts[number] = TextOf(FieldAt(fields, 3));
      break;
    case kDefaultSizeItem:
      // A header line cannot set 0, the value the field starts with.
      if (!ParseDecimal(value, decimal) || decimal < 1e-05 || decimal > 1800.0) Refuse(kDefaultSizeErr, position, "default size");
      fDefaultSize = decimal;
      break;
    default:
      // Also reached by the prefix and the special field labels when they stand as keywords, since
      // kKeywordOrder does not list them.
      Refuse(kUnknownKeywordErr, position, "a keyword that is not known");
  }
}

// Values are converted to radians, and the fields taken are blanked rather than removed, so the
// other free fields keep their numbers. With field 1 marked as first size, "x, 10, y" (tabs for
// commas) stores about 0.0029 and leaves "x, , y". Only the first three special labels are looked
// at.
void TCustomHeader::LoadSpecialAuxillaryFields(LStr255& rest, CustBinaryRec* record) const {
  std::vector<std::string_view> fields = SplitFields(rest);
  const float kNotGiven = CustBinaryRec::kNotGiven;
  float values[3] = {kNotGiven, kNotGiven, kNotGiven};
  const double factors[3] = {kArcminutes, kArcminutes, kDegrees};
  bool taken = false;
  for (int special = 0; special < 3; ++special) {
    const long field = fSpecialFields[special];
    if (field < 1 || static_cast<std::size_t>(field) >= fields.size()) continue;  // not marked, or beyond the line
    const std::string_view text = Trim(fields[static_cast<std::size_t>(field)]);
    double value = 0.0;
    // A marked field that is present but blank counts as 0; kNotGiven remains only for a label not
    // used or a field beyond the line's end.
    if (!text.empty() && !ParseDecimal(text, value)) {
      std::fprintf(stderr, "Custom catalogue: a size or angle that is no number\n");
      Throw_(kShortLineErr);
    }
    values[special] = static_cast<float>(value * factors[special]);
    fields[static_cast<std::size_t>(field)] = std::string_view();
    taken = true;
  }
  record->SetFirstSize(values[0]);
  record->SetSecondSize(values[1]);
  record->SetAngle(values[2]);
  if (!taken) return;
  // The views in `fields` still point into `rest`, so the new text is built apart and assigned
  // only once complete. It cannot be longer than the old one.
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) joined += '\t';
    joined.append(fields[i].data(), fields[i].size());
  }
  rest = TextOf(joined);
}
