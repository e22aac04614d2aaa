/*
 * Runs ffprobe and ffmpeg through the shell, gathers their whole output in memory and cuts it into
 * stream lines, fields or frames. A command that fails gives an empty list or false. Pixels taken
 * from a world come out in the same packed R, G, B rows as decoded frames, so the two can be
 * compared byte by byte.
 */
#include "MovieTools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

namespace {

// The path in single quotes for the shell.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  // A quote in the path closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// True only when the command exits with 0. The pipe is read to its end before pclose waits for the
// command, so a long output cannot stall it.
bool Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return ::pclose(pipe) == 0;
}

}  // namespace

bool MovieToolsAvailable() {
  std::string ignored;
  return Run("ffprobe -version >/dev/null 2>&1 && ffmpeg -version >/dev/null 2>&1", ignored);
}

std::vector<std::string> ProbeStreams(const std::string& path) {
  std::string output;
  std::vector<std::string> lines;
  if (!Run("ffprobe -v error -show_entries "
           "stream=index,codec_type,codec_name,codec_tag_string,width,height,nb_frames -of compact=p=0 " +
               Quoted(path) + " 2>&1",
           output)) {
    return lines;
  }
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string ProbeValue(const std::string& line, const std::string& key) {
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) {
    // The match is at the field's start, so the key "width" does not pick up "coded_width=640".
    if (field.rfind(key + "=", 0) == 0) return field.substr(key.size() + 1);
  }
  return std::string();
}

bool DecodeVideoFrames(const std::string& path, int videoStream, int width, int height,
                       std::vector<std::vector<std::uint8_t>>& frames) {
  frames.clear();
  std::string output;
  if (!Run("ffmpeg -v error -i " + Quoted(path) + " -map 0:v:" + std::to_string(videoStream) +
               " -f rawvideo -pix_fmt rgb24 -",
           output)) {
    return false;
  }
  // A 640 x 480 frame takes 921600 bytes, and a remainder means a cut-off frame or the wrong size.
  // Empty output passes, with no frames.
  const std::size_t frameBytes = std::size_t(width) * height * 3;
  if (frameBytes == 0 || output.size() % frameBytes != 0) return false;
  for (std::size_t at = 0; at < output.size(); at += frameBytes) {
    frames.emplace_back(output.begin() + std::ptrdiff_t(at), output.begin() + std::ptrdiff_t(at + frameBytes));
  }
  return true;
}

std::vector<std::uint8_t> RGBOfWorld(GWorldPtr world, const Rect* area) {
  std::vector<std::uint8_t> rgb;
  PixMapHandle pixMap = GetGWorldPixMap(world);
  Rect r;
  GetPixBounds(pixMap, &r);
  if (area != nullptr) r = *area;
  const auto* base = reinterpret_cast<const std::uint8_t*>(GetPixBaseAddr(pixMap));
  const long rowBytes = GetPixRowBytes(pixMap);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      // Rows are rowBytes apart, which may exceed 4 times the width. The rectangle is not clipped,
      // so it must lie inside the world.
      const std::uint8_t* p = base + y * rowBytes + 4 * x;  // A, R, G, B
      rgb.insert(rgb.end(), {p[1], p[2], p[3]});
    }
  }
  return rgb;
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
