/*
 * Turns a descriptor text into a star record and name, and back into text or a direction.
 * Initialize tries the forms in turn; where the text yields no record, LookUp asks the installed
 * hook for the name. fValid tells whether fRecord holds a star, and both output methods test it
 * first.
 */
#include "layers/constellations/TAsterismPoint.h"

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/THubbleStar.h"

TAsterismPoint::FindStarByName TAsterismPoint::sFindStarByName = nullptr;

namespace {

constexpr short kKeys = 10117;

std::string Text(const LString& s) { return ToStdString(s); }

std::string Item(short index) { return Text(LStr255(kKeys, index)); }

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text from `from` to the next blank, and where the rest after that blank begins.
std::string Word(const std::string& s, std::size_t from, std::size_t& rest) {
  const std::size_t blank = s.find(' ', from);
  rest = blank == std::string::npos ? s.size() : blank + 1;
  return s.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
}

}  // namespace

// The hook fills a local record, so a failed search leaves the point unchanged. resolvedByName is
// left alone too, which is why Initialize clears it first.
bool TAsterismPoint::LookUp(unsigned char& resolvedByName) {
  if (sFindStarByName == nullptr || fName.empty()) return false;
  Record record{};
  if (!sFindStarByName(fName, record)) return false;
  fRecord = record;
  fValid = true;
  resolvedByName = 1;
  return true;
}

void TAsterismPoint::Initialize(LStr255& descriptor, unsigned char& resolvedByName) {
  resolvedByName = 0;
  fValid = false;
  fRecord.fill(0);
  const std::string text = Trim(Text(descriptor));
  const std::string recordTag = Item(16), numberTag = Item(1);
  // An empty tag has to be ruled out: find with an empty string succeeds at 0, so every descriptor
  // would pass for the record form.
  if (!recordTag.empty() && text.find(recordTag) != std::string::npos) {
    std::size_t rest = 0;
    // The digits must follow the tag directly, as a blank there ends the word at once and leaves
    // nothing to decode.
    const std::string digits = Word(text, text.find(recordTag) + recordTag.size(), rest);
    fName = text.substr(rest);
    // Only exactly 28 bytes of hexadecimal pairs are a record.
    bool decoded = digits.size() == 2 * kRecordLength;
    Record record{};
    for (int k = 0; decoded && k < kRecordLength; ++k) {
      // Two digits make a byte, high half first: 3f gives 3 * 16 + 15 = 63.
      const int high = Hex(digits[2 * k]), low = Hex(digits[2 * k + 1]);
      if (high < 0 || low < 0) decoded = false;
      else record[k] = static_cast<unsigned char>(high * 16 + low);
    }
    if (decoded) {
      fRecord = record;
      fValid = true;
    } else {
      LookUp(resolvedByName);
    }
    return;
  }
  if (!numberTag.empty() && text.find(numberTag) != std::string::npos) {
    // Three numbers after their tags, read and not used; the name follows the third.
    std::size_t at = text.find(numberTag) + numberTag.size();
    std::size_t rest = at;
    Word(text, at, rest);
    for (short item = 2; item <= 3; ++item) {
      const std::string tag = Item(item);
      const std::size_t found = tag.empty() ? std::string::npos : text.find(tag, rest);
      // At a missing tag, rest keeps its place after the last number read, and the name starts
      // there.
      if (found == std::string::npos) break;
      Word(text, found + tag.size(), rest);
    }
    fName = text.substr(std::min(rest, text.size()));
    LookUp(resolvedByName);
    return;
  }
  fName = text;
  LookUp(resolvedByName);
}

void TAsterismPoint::GetFullDescriptor(LStr255& descriptor) const {
  std::string text;
  // A star found by name is written with its record as well, not just with its name.
  if (fValid) {
    static const char kDigits[] = "0123456789abcdef";
    text = Item(16);
    for (unsigned char b : fRecord) {
      text.push_back(kDigits[b >> 4]);
      text.push_back(kDigits[b & 15]);
    }
    text.push_back(' ');
  }
  text += fName;
  // The length byte of a Pascal string holds at most 255. The cut falls on the end of the text,
  // where the name is, as the record stands in front.
  if (text.size() > 255) text.resize(255);
  descriptor = LStr255(text.data(), static_cast<UInt8>(text.size()));
}

bool TAsterismPoint::GetUnitVector(TCartesian& out) const {
  if (!fValid) return false;
  THubbleStar::At(fRecord.data()).GetXYZFloat(out);
  out.Normalize();
  return true;
}
