/*
 * Looks up a star's spectral type through two tables, and builds the file that holds them. A
 * look-up goes from the HIP number to a type number, from there to a byte offset, and from there
 * to the text, testing each step against the header or the stream's length. MakeFile lays out the
 * same tables, so a change of layout must be made in both methods.
 */
#include "layers/stars/THipparcosSpectralTypes.h"

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"

namespace {

constexpr SInt16 kStarFileNames = 10065;
constexpr SInt16 kSpectralTypeFileItem = 15;

// `count` bytes at `at`, only when they lie wholly inside the stream.
bool ReadWhollyInside(LStream& stream, long at, void* bytes, long count) {
  if (at < 0 || count < 0 || at + count > stream.GetLength()) return false;
  stream.SetMarker(static_cast<SInt32>(at), streamFrom_Start);
  SInt32 read = static_cast<SInt32>(count);
  return stream.GetBytes(bytes, read) == 0 && read == count;
}

}  // namespace

TDataStream THipparcosSpectralTypes::fFile;

bool THipparcosSpectralTypes::GetSpectralType(long hip, LStr255& type) {
  // The text is cleared before anything can fail, so each false return leaves it empty.
  type = "";
  fFile.Initialize(kStarFileNames, kSpectralTypeFileItem, 0, 0, false);
  LStream* stream = fFile.fStream;
  if (stream == nullptr || hip <= 0) return false;
  unsigned char header[kHeaderLength];
  if (!ReadWhollyInside(*stream, 0, header, kHeaderLength)) return false;
  const long numbers = static_cast<long>(GetBigEndianU32(header));
  const long types = static_cast<long>(GetBigEndianU32(header + 4));
  if (hip >= numbers) return false;
  unsigned char word[4];
  if (!ReadWhollyInside(*stream, kHeaderLength + 2 * hip, word, 2)) return false;
  const long number = GetBigEndianU16(word);
  if (number == 0 || number > types) return false;
  // Type numbers start at 1 but the offset table at entry 0. With n = 4, HIP 3 has its word at 8 +
  // 2 * 3 = 14, the offsets start at 8 + 2 * 4 = 16, and type 2 has its offset at 20.
  if (!ReadWhollyInside(*stream, kHeaderLength + 2 * numbers + 4 * (number - 1), word, 4)) return false;
  const long at = static_cast<long>(GetBigEndianU32(word));
  unsigned char length = 0;
  unsigned char text[255];
  // The order of the tests matters: the length byte must be read before it can say how much text
  // to ask for. It is at most 255, the size of the buffer.
  if (!ReadWhollyInside(*stream, at, &length, 1) || length == 0 || !ReadWhollyInside(*stream, at + 1, text, length))
    return false;
  type.Assign(text, length);
  return true;
}

std::vector<unsigned char> THipparcosSpectralTypes::MakeFile(std::map<long, std::string> const& types) {
  std::map<std::string, long> numberOf;  // each text once, numbered from 1 in the order met
  std::vector<std::string const*> texts;
  long numbers = 0;
  for (auto const& [hip, text] : types) {
    if (hip <= 0 || text.empty()) continue;
    // The map runs in ascending order, so the last usable entry leaves the highest HIP number plus
    // one here.
    numbers = hip + 1;
    // The cut text is the key, so texts that differ only after byte 255 share one number. A
    // repeated text keeps its first number and adds nothing to texts.
    if (numberOf.emplace(text.substr(0, 255), static_cast<long>(texts.size()) + 1).second) texts.push_back(&text);
  }
  // A type number has to fit the 16-bit word of its star.
  if (static_cast<long>(texts.size()) > kMostTypes) return {};
  const long offsets = kHeaderLength + 2 * numbers;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(offsets + 4 * static_cast<long>(texts.size())), 0);
  PutBigEndianU32(bytes.data(), static_cast<UInt32>(numbers));
  PutBigEndianU32(bytes.data() + 4, static_cast<UInt32>(texts.size()));
  for (auto const& [hip, text] : types) {
    if (hip <= 0 || text.empty()) continue;
    PutBigEndianU16(bytes.data() + kHeaderLength + 2 * hip, static_cast<UInt16>(numberOf.at(text.substr(0, 255))));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string text = texts[i]->substr(0, 255);
    // The offset is the vector's length before the text is added. A lone "G2V" for HIP 3 gives 16
    // + 4 = 20, where its length byte then lands.
    PutBigEndianU32(bytes.data() + offsets + 4 * static_cast<long>(i), static_cast<UInt32>(bytes.size()));
    bytes.push_back(static_cast<unsigned char>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  return bytes;
}
