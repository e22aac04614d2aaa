// The alias file of the find panel: lookup by bisection over byte positions, the line
// around a position, sorting, and the alias order.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "find/TDelimitedStringComparator.h"
#include "find/TFindPanel.h"

LFileStream* TFindPanel::sCrossIDFile = nullptr;

namespace {

constexpr SInt16 kNameFileStrings = 10059;
constexpr SInt16 kNameFileItem = 3;  // '*' stands for the language
constexpr SInt16 kDelimiterItem = 4;
constexpr SInt16 kLanguageStrings = 5022;
constexpr SInt16 kLanguageItem = 1;
constexpr SInt32 kWindow = 512;
constexpr SInt32 kWindowLead = 256;
constexpr std::size_t kLongestLine = 255;

bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

std::string Bytes(const LStr255& s) { return ToStdString(s); }

LStr255 Pascal(const std::string& s) {
  LStr255 out;
  out.Assign(s.data(), static_cast<UInt8>(std::min(s.size(), kLongestLine)));
  return out;
}

// The alias order's form of a name: spaces at the ends and inside removed, upper-cased.
LStr255 OrderForm(const LStr255& s) {
  std::string bytes = Bytes(s);
  bytes.erase(std::remove(bytes.begin(), bytes.end(), ' '), bytes.end());
  LStr255 out = Pascal(bytes);
  out.ToUppercase();
  return out;
}

// The field cut so that it holds as many non-space bytes as the key: a line whose alias
// begins with the key then compares equal, however either spaces its words.
std::string CutToKey(const std::string& field, const LStr255& key) {
  std::size_t wanted = 0;
  for (unsigned i = 1; i <= key.Length(); ++i)  // a UInt8 would wrap at 255
    if (key[i] != ' ') ++wanted;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == ' ') continue;
    if (seen == wanted) return field.substr(0, i);
    ++seen;
  }
  return field;
}

std::string AliasFilePath() {
  LStr255 name(kNameFileStrings, kNameFileItem);
  const LStr255 language(kLanguageStrings, kLanguageItem);
  if (const UInt8 star = name.Find('*'); star != 0) name.Replace(star, 1, language.ConstTextPtr(), language.Length());
  const std::string folder = GetDataFolderPath();
  if (name.Length() == 0 || folder.empty()) return std::string();
  return (std::filesystem::path(folder) / Bytes(name)).string();
}

}  // namespace

SInt16 TFindPanel::CompareStrings(const LStr255& a, const LStr255& b) {
  const LStr255 left = OrderForm(a);
  const LStr255 right = OrderForm(b);
  return LString::CompareBytes(left.ConstTextPtr(), right.ConstTextPtr(), left.Length(), right.Length());
}

void TFindPanel::CloseCrossIDFile() {
  delete sCrossIDFile;
  sCrossIDFile = nullptr;
}

bool TFindPanel::FindAliasName(const LStr255& name, LStr255& target, bool wholeField, LStr255& aliasName) {
  if (name.Length() == 0) return false;
  if (sCrossIDFile == nullptr) {
    const std::string path = AliasFilePath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    auto stream = std::make_unique<LFileStream>(LFile(path));
    try {
      stream->OpenDataFork(fsRdPerm);
    } catch (const LException&) {
      return false;
    }
    sCrossIDFile = stream.release();
  }
  const LStr255 delimiterText(kNameFileStrings, kDelimiterItem);
  if (delimiterText.Length() == 0) return false;
  const unsigned char delimiter = delimiterText[1];
  LStr255 line;
  if (!BinarySearchFileForLineStartingWith(sCrossIDFile, name, delimiter, line, wholeField)) return false;
  const std::string bytes = Bytes(line);
  const std::size_t at = bytes.find(static_cast<char>(delimiter));
  if (at == std::string::npos) return false;
  target = Pascal(bytes.substr(at + 1));
  aliasName = Pascal(bytes.substr(0, at));
  aliasName.SetCompareFunc(&LString::CompareBytes);
  return true;
}

bool TFindPanel::BinarySearchFileForLineStartingWith(LStream* file, const LStr255& key, unsigned char delimiter,
                                                     LStr255& line, bool wholeField) {
  line = LStr255();
  if (file == nullptr) return false;
  SInt32 low = 1;
  SInt32 high = file->GetLength();
  // Each round narrows [low, high] by at least one byte, whatever the file holds.
  while (high >= low) {
    const SInt32 middle = low + (high - low) / 2;
    LStr255 around;
    GetStringAt(file, middle, around);
    std::string field = Bytes(around);
    if (const std::size_t at = field.find(static_cast<char>(delimiter)); at != std::string::npos) field.resize(at);
    if (!wholeField) field = CutToKey(field, key);
    const SInt16 order = CompareStrings(Pascal(field), key);
    if (order == 0) {
      line = around;
      return true;
    }
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return false;
}

void TFindPanel::GetStringAt(LStream* file, SInt32 offset, LStr255& line) {
  line = LStr255();
  if (file == nullptr) return;
  const SInt32 length = file->GetLength();
  if (length <= 0) return;
  offset = std::clamp(offset, SInt32(0), length - 1);
  const SInt32 start = std::max(SInt32(0), offset - kWindowLead);
  unsigned char window[kWindow];
  SInt32 got = std::min(kWindow, length - start);
  try {
    file->SetMarker(start, streamFrom_Start);
    file->GetBytes(window, got);
  } catch (const LException&) {
    return;
  }
  if (got <= 0) return;
  SInt32 at = std::min(offset - start, got - 1);
  // On a line end: the line it ends (a CR LF or LF CR pair is one end).
  SInt32 end;
  if (IsLineEnd(window[at])) {
    if (at > 0 && IsLineEnd(window[at - 1]) && window[at - 1] != window[at]) --at;
    end = at;
  } else {
    end = at;
    while (end < got && !IsLineEnd(window[end])) ++end;
  }
  SInt32 begin = end;
  while (begin > 0 && !IsLineEnd(window[begin - 1])) --begin;
  const SInt32 count = std::min<SInt32>(end - begin, static_cast<SInt32>(kLongestLine));
  line.Assign(window + begin, static_cast<UInt8>(count));
}

bool TFindPanel::SortFile(LFile& file, unsigned char delimiter) {
  std::string path;
  if (!file.GetFileSystemPath(path)) return false;
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
  }
  // Every line as a Pascal string; a line that does not fit one ends the sort.
  std::vector<LStr255> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && !IsLineEnd(static_cast<unsigned char>(bytes[end]))) ++end;
    if (end - i > kLongestLine) return false;
    if (end > i) lines.push_back(Pascal(bytes.substr(i, end - i)));
    if (end + 1 < bytes.size() && IsLineEnd(static_cast<unsigned char>(bytes[end + 1])) &&
        bytes[end + 1] != bytes[end])
      ++end;
    i = end + 1;
  }
  const TDelimitedStringComparator comparator(delimiter);
  std::stable_sort(lines.begin(), lines.end(), [&](const LStr255& a, const LStr255& b) {
    return comparator.Compare(&a[0], &b[0], a.Length() + 1, b.Length() + 1) < 0;
  });

  // Written beside the file, then exchanged for it in one rename.
  const std::string temporary = path + ".sorting";
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const LStr255& line : lines) {
      out.write(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
      out.put('\r');
    }
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  // A lookup reads the new file from now on.
  CloseCrossIDFile();
  return true;
}
