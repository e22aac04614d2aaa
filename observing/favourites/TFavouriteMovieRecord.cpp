/*
 * Tells media files from others by the signatures in their first 16 bytes, and passes the making
 * of records to the function set with SetMaker.
 */
#include "observing/favourites/TFavouriteMovieRecord.h"

#include <array>
#include <cstring>
#include <fstream>

#include "foundation/files/LFile.h"

namespace {

TFavouriteMovieRecord::Maker sMaker = nullptr;

bool Starts(const std::array<unsigned char, 16>& head, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return at + n <= head.size() && std::memcmp(head.data() + at, text, n) == 0;
}

}  // namespace

TFavouriteMovieRecord::~TFavouriteMovieRecord() = default;

void TFavouriteMovieRecord::SetMaker(Maker maker) { sMaker = maker; }

std::unique_ptr<TFavouriteMovieRecord> TFavouriteMovieRecord::Make(const LFile& file) {
  return sMaker != nullptr ? sMaker(file) : nullptr;
}

bool TFavouriteMovieRecord::IsMediaFile(const LFile& file) {
  if (file.RepresentsFolder()) return false;
  const std::string* path = file.GetPathPtr();
  if (path == nullptr) return false;
  std::ifstream in(*path, std::ios::binary);
  std::array<unsigned char, 16> head{};
  // The read must fill all 16 bytes: a file of 15 bytes is refused even if its signature is
  // complete.
  if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return false;
  if (head[0] == 0x89 && Starts(head, 1, "PNG")) return true;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return true;  // JPEG
  // In a RIFF file bytes 4 to 7 hold a size, so the kind of content is named at byte 8.
  if (Starts(head, 0, "RIFF") && (Starts(head, 8, "WAVE") || Starts(head, 8, "AVI "))) return true;
  // A QuickTime atom starts with its 4-byte size, so its type is at byte 4.
  if (Starts(head, 4, "ftyp") || Starts(head, 4, "moov") || Starts(head, 4, "mdat") || Starts(head, 4, "wide"))
    return true;  // QuickTime and MPEG-4
  if (head[0] == 0x1A && head[1] == 0x45 && head[2] == 0xDF && head[3] == 0xA3) return true;  // Matroska, WebM
  // 00 00 01 BA starts an MPEG program stream, 00 00 01 B3 a bare video sequence.
  return head[0] == 0 && head[1] == 0 && head[2] == 1 && (head[3] == 0xBA || head[3] == 0xB3);  // MPEG
}
