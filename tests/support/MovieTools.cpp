#include "MovieTools.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// The path in single quotes for the shell.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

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
  const std::size_t frameBytes = std::size_t(width) * height * 3;
  if (frameBytes == 0 || output.size() % frameBytes != 0) return false;
  for (std::size_t at = 0; at < output.size(); at += frameBytes) {
    frames.emplace_back(output.begin() + std::ptrdiff_t(at), output.begin() + std::ptrdiff_t(at + frameBytes));
  }
  return true;
}

}  // namespace testsupport
