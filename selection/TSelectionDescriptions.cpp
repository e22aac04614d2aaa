// Text descriptions and audio files of objects, looked up by the object's name in the data
// folder's description and audio folders. Names come from catalogues and two-line element
// titles ("S/2003 J 1", "R/B"), so a name never becomes a path as it stands: it is escaped
// into one file name, and the file must lie directly inside its folder.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/TextUtils.h"
#include "selection/TSelection.h"

namespace {

// Folder and extension names (string list 5001).
constexpr SInt16 kFolderStrings = 5001;
constexpr SInt16 kDescriptionExtension = 2;
constexpr SInt16 kDescriptionFolder = 14;
constexpr SInt16 kAudioFolder = 28;
constexpr SInt16 kAudioExtension = 30;
constexpr char kLongSuffix[] = "_Long";
// The longest file name most file systems take, in bytes.
constexpr std::size_t kMaxFileName = 255;

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.' || c == ',' || c == '(' || c == ')' || c == '+';
}

std::string Bytes(const LStr255& text) {
  return ToStdString(text);
}

// The file of the name in the folder of the data location; false when the name cannot be a
// file name there or the file does not exist (one query of the file system at most).
bool ResolveFile(const LStr255& name, const char* suffix, SInt16 folderIndex, SInt16 extensionIndex, LFile& out) {
  out.ClearPath();
  std::string fileName;
  const LStr255 extension(kFolderStrings, extensionIndex);
  if (!TSelection::MakeDescriptionFileName(name, suffix, extension, fileName)) return false;
  // The escaped name goes to the folder model as it is: Mac Roman and UTF-8 agree on it.
  // The name and its extension go apart, so that a translation is looked for as
  // "Vega-fr.txt"; the shipped files carry no language suffix of their own ("Vega.txt").
  std::string stem;
  if (!TSelection::MakeDescriptionFileName(name, suffix, LStr255(), stem)) return false;
  const LStr255 base(stem.data(), UInt8(stem.size()));
  LFile file;
  const OSErr err = TFolderModel::Get().CreateLocalizedLFile(
      TFolderModel::kDataLocation, LStr255(kFolderStrings, folderIndex), base, extension, file, 0, 0);
  out = file;
  return err == noErr;
}

bool ReadWhole(const LFile& file, std::vector<unsigned char>& bytes) {
  std::string path;
  if (!file.GetFileSystemPath(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

UInt16* Units(const std::vector<char16_t>& units) {
  if (units.empty()) return nullptr;
  auto* buffer = static_cast<UInt16*>(std::malloc(units.size() * sizeof(UInt16)));
  if (buffer != nullptr) std::memcpy(buffer, units.data(), units.size() * sizeof(UInt16));
  return buffer;
}

enum class Content { kNone, kUTF16, kBytes };

// Decodes the file by its first two bytes into UTF-16 units or keeps its 8-bit bytes.
Content Decode(const std::vector<unsigned char>& bytes, std::vector<char16_t>& units) {
  units.clear();
  if (bytes.size() >= 2) {
    const unsigned mark = (unsigned(bytes[0]) << 8) | bytes[1];
    if (mark == 0xEFBB || mark == 0x0000) return Content::kNone;
    if (mark == 0xFEFF || mark == 0xFFFE) {
      const bool big = mark == 0xFEFF;
      for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(big ? char16_t((bytes[i] << 8) | bytes[i + 1]) : char16_t((bytes[i + 1] << 8) | bytes[i]));
      if (big && !units.empty() && units[0] == 0) {
        units.clear();
        return Content::kNone;
      }
      return Content::kUTF16;
    }
  }
  for (unsigned char c : bytes) units.push_back(char16_t(MacRomanToUnicode(c)));
  return Content::kBytes;
}

std::string UnitsToMacRoman(const UInt16* units, UInt32 count) {
  std::string utf8;
  for (UInt32 i = 0; i < count; ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = '?';
    }
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += char(0xE0 | (c >> 12));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xF0 | (c >> 18));
      utf8 += char(0x80 | ((c >> 12) & 0x3F));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return UTF8ToMacRoman(utf8);
}

}  // namespace

bool TSelection::MakeDescriptionFileName(const LStr255& name, const char* suffix, const LStr255& extension,
                                         std::string& out) {
  out.clear();
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : Bytes(name)) {
    if (Plain(c)) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.empty() || out == "." || out == "..") return false;
  out += suffix != nullptr ? suffix : "";
  for (unsigned char c : Bytes(extension)) out += Plain(c) ? char(c) : '_';
  return out.size() <= kMaxFileName && out != "." && out != "..";
}

void TSelection::LoadTextDescriptionFromFileUnicode(const LStr255& name, UInt16*& text, UInt32& length,
                                                    bool longForm) {
  text = nullptr;
  length = 0;
  LFile file;
  if (!(longForm && ResolveFile(name, kLongSuffix, kDescriptionFolder, kDescriptionExtension, file)) &&
      !ResolveFile(name, "", kDescriptionFolder, kDescriptionExtension, file))
    return;
  std::vector<unsigned char> bytes;
  if (!ReadWhole(file, bytes)) return;
  std::vector<char16_t> units;
  if (Decode(bytes, units) == Content::kNone) return;
  text = Units(units);
  length = text != nullptr ? UInt32(units.size()) : 0;
}

void TSelection::LoadTextDescriptionFromFileASCII(const LStr255& name, unsigned char*& text, UInt32& length) {
  length = 0;
  LFile file;
  if (!ResolveFile(name, "", kDescriptionFolder, kDescriptionExtension, file)) return;
  std::vector<unsigned char> bytes;
  if (!ReadWhole(file, bytes)) {
    text = nullptr;
    return;
  }
  std::vector<char16_t> units;
  const Content content = Decode(bytes, units);
  if (content == Content::kNone) {
    // A file beginning EF BB or 00 00 releases the buffer; a big-endian file whose first
    // unit is 0 leaves it as it was.
    const bool released = bytes.size() >= 2 && ((bytes[0] == 0xEF && bytes[1] == 0xBB) || (bytes[0] == 0 && bytes[1] == 0));
    if (released) {
      std::free(text);
      text = nullptr;
    }
    return;
  }
  std::string out;
  if (content == Content::kBytes)
    out.assign(bytes.begin(), bytes.end());
  else
    out = UnitsToMacRoman(reinterpret_cast<const UInt16*>(units.data()), UInt32(units.size()));
  std::free(text);
  text = nullptr;
  if (out.empty()) return;
  text = static_cast<unsigned char*>(std::malloc(out.size()));
  if (text == nullptr) return;
  std::memcpy(text, out.data(), out.size());
  length = UInt32(out.size());
}

void TSelection::GetLookupNames(TSituation* situation, LStr255& catalogue, LStr255& english) const {
  GetCatalogName(catalogue);
  GetEnglishName(english, situation);
}

void TSelection::GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) {
  if (!fUnicodeDescriptionLoaded) {
    fUnicodeDescriptionLoaded = 1;
    // A text appended before the first lookup is the description; the files would only
    // replace it.
    if (fUnicodeDescription != nullptr) {
      text = fUnicodeDescription;
      length = fUnicodeDescriptionLength;
      return;
    }
    LStr255 catalogue, english;
    GetLookupNames(situation, catalogue, english);
    const LStr255& first = catalogue.Length() > 0 ? catalogue : english;
    LoadTextDescriptionFromFileUnicode(first, fUnicodeDescription, fUnicodeDescriptionLength, longForm);
    // The English name only when it is another name than the one just tried: a failed
    // lookup asks the file system once.
    if (fUnicodeDescription == nullptr && Bytes(first) != Bytes(english))
      LoadTextDescriptionFromFileUnicode(english, fUnicodeDescription, fUnicodeDescriptionLength, longForm);
    if (fUnicodeDescription != nullptr) fOwnsUnicodeDescription = 1;
  }
  text = fUnicodeDescription;
  length = fUnicodeDescriptionLength;
}

void TSelection::GetTextDescriptionASCII(TSituation* situation, unsigned char*& text, UInt32& length) {
  if (fASCIIDescription == nullptr) {
    UInt16* units = nullptr;
    UInt32 count = 0;
    GetTextDescriptionUnicode(situation, units, count, false);
    if (count > 0) {
      const std::string bytes = UnitsToMacRoman(units, count);
      fASCIIDescription = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
      if (fASCIIDescription != nullptr) {
        std::memcpy(fASCIIDescription, bytes.data(), bytes.size());
        fASCIIDescriptionLength = UInt32(bytes.size());
      }
    }
  }
  text = fASCIIDescription;
  length = fASCIIDescriptionLength;
}

bool TSelection::HasTextDescription(TSituation* situation) {
  UInt16* units = nullptr;
  UInt32 count = 0;
  GetTextDescriptionUnicode(situation, units, count, false);
  return count > 0;
}

void TSelection::AppendTextDescriptionWithName(const UInt16* text, UInt32 textLength, const UInt16* name,
                                               UInt32 nameLength) {
  const UInt32 total = fUnicodeDescriptionLength + nameLength + textLength;
  auto* joined = static_cast<UInt16*>(std::malloc(std::size_t(total ? total : 1) * sizeof(UInt16)));
  if (joined == nullptr) return;
  UInt16* at = joined;
  if (fUnicodeDescriptionLength > 0) at = std::copy(fUnicodeDescription, fUnicodeDescription + fUnicodeDescriptionLength, at);
  if (nameLength > 0) at = std::copy(name, name + nameLength, at);
  if (textLength > 0) std::copy(text, text + textLength, at);
  if (fOwnsUnicodeDescription) std::free(fUnicodeDescription);
  fUnicodeDescription = joined;
  fUnicodeDescriptionLength = total;
  fOwnsUnicodeDescription = 1;
  // The 8-bit form follows the new text when next asked for.
  std::free(fASCIIDescription);
  fASCIIDescription = nullptr;
  fASCIIDescriptionLength = 0;
}

bool TSelection::GetAudioFile(LFile& file, TSituation* situation) {
  file.ClearPath();
  LStr255 catalogue, english;
  GetLookupNames(situation, catalogue, english);
  const LStr255& first = catalogue.Length() > 0 ? catalogue : english;
  if (ResolveFile(first, "", kAudioFolder, kAudioExtension, file)) return true;
  if (Bytes(first) == Bytes(english)) return false;
  return ResolveFile(english, "", kAudioFolder, kAudioExtension, file);
}

bool TSelection::HasAudio(TSituation* situation) {
  LFile file;
  return GetAudioFile(file, situation);
}
