// Writes the ambient sound of the data folder's audio folder: a synthetic night, made from no
// source. Eight seconds of 16-bit mono at 22050 Hz: wind (low-passed noise whose loudness
// drifts slowly) and far crickets (short 4.4 kHz chirps in trains). The loudness drift and the
// chirp trains are whole cycles of the sound's length, and the noise filter is run once over
// the sound beforehand, so the end joins the start without a click when the sound loops.
//
// build_ambient_sound <output .wav>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kSeconds = 8;
constexpr int kCount = kRate * kSeconds;

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_ambient_sound <output .wav>\n");
    return 2;
  }
  // A fixed linear congruential generator: the same file at every build.
  std::uint32_t seed = 2026;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed) / 4294967296.0 * 2.0 - 1.0;
  };
  std::vector<double> white(kCount);
  for (double& w : white) w = noise();
  // Two one-pole low passes; a first pass over the sound settles the filter on its end.
  double a = 0.0, b = 0.0;
  std::vector<double> wind(kCount);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < kCount; ++i) {
      a += 0.02 * (white[i] - a);
      b += 0.02 * (a - b);
      wind[i] = b;
    }
  const double pi = std::numbers::pi;
  std::vector<std::int16_t> samples(kCount);
  for (int i = 0; i < kCount; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double gust = 0.6 + 0.4 * std::sin(2.0 * pi * t / kSeconds) * std::sin(2.0 * pi * 3.0 * t / kSeconds);
    double value = 6.0 * wind[i] * gust;
    // Crickets: 4 trains over the sound, each of 6 chirps of 30 ms, 80 ms apart.
    const double inTrain = std::fmod(t, kSeconds / 4.0);
    const int chirp = static_cast<int>(inTrain / 0.08);
    const double inChirp = inTrain - chirp * 0.08;
    if (chirp < 6 && inChirp < 0.03) value += 0.05 * std::sin(pi * inChirp / 0.03) * std::sin(2.0 * pi * 4400.0 * t);
    value = std::fmax(-1.0, std::fmin(1.0, value));
    samples[i] = static_cast<std::int16_t>(std::lround(value * 20000.0));
  }
  const std::filesystem::path path(argv[1]);
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "build_ambient_sound: cannot write %s\n", argv[1]);
    return 1;
  }
  const std::uint32_t bytes = kCount * 2;
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out ? 0 : 1;
}
