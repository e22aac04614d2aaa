/*
 * Builds catalogue text by placing strings at fixed columns of a blank line. The synthetic
 * catalogue fills the same field structure from a seeded generator and passes it through the same
 * line writer, so both kinds of text share one layout.
 */
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "layers/universe3d/handler/T3dLayerHandler.h"

namespace galaxy_test {

namespace {

// Columns count from 1. A line too short for the field grows to hold it, and text shorter than the
// width leaves the rest untouched.
void Put(std::string& line, size_t column, size_t width, const std::string& text) {
  const std::string cut = text.substr(0, width);
  if (line.size() < column - 1 + cut.size()) line.resize(column - 1 + cut.size(), ' ');
  line.replace(column - 1, cut.size(), cut);
}

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string GalaxyLine(const GalaxyFields& f) {
  std::string line(f.length, ' ');
  Put(line, 1, 8, f.number);
  Put(line, 45, 8, f.longitude);
  Put(line, 54, 8, f.latitude);
  Put(line, 62, 7, f.magnitude);
  Put(line, 69, 6, f.diameter);
  Put(line, 76, 4, f.axisRatio);
  Put(line, 81, 4, f.positionAngle);
  Put(line, 86, 3, f.type);
  Put(line, 90, 7, f.kept);
  Put(line, 97, 8, f.velocity);
  Put(line, 129, 13, f.designation);
  Put(line, 145, 5, f.group);
  Put(line, 157, 9, f.filament);
  Put(line, 167, 4, f.typeString);
  // Fields beyond the requested length have lengthened the line, so it is cut back: with length
  // 100, a full velocity field reaches column 104 and loses its last four characters.
  line.resize(f.length, ' ');
  return line;
}

std::string SyntheticCatalogue(int count, unsigned seed) {
  // Each galaxy takes its draws in statement order, so adding or moving one changes all the text
  // after it.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::string text;
  text.reserve(static_cast<size_t>(count) * 171);
  for (int i = 0; i < count; ++i) {
    GalaxyFields f;
    f.number = std::to_string(i + 1);
    f.longitude = Format("%.4f", unit(random) * 360.0);
    // The arcsine of a uniform sine spreads points evenly over the sphere instead of crowding the
    // poles; a draw of 0.75 gives 30 degrees.
    f.latitude = Format("%.4f", std::asin(unit(random) * 2.0 - 1.0) * 180.0 / 3.14159265358979323846);
    f.magnitude = Format("%.2f", -14.0 - unit(random) * 8.0);
    f.axisRatio = Format("%.2f", 0.1 + unit(random) * 0.9);
    f.positionAngle = Format("%.0f", unit(random) * 180.0);
    // Truncation gives 0 to 17, so types run from -6 to 11.
    f.type = std::to_string(static_cast<int>(unit(random) * 18.0) - 6);
    // Velocities for distances up to 300 Mly, denser near the middle.
    f.velocity = Format("%.0f", std::cbrt(unit(random)) * 6500.0 + 50.0);
    f.designation = "SYN " + std::to_string(i + 1);
    f.group = "G" + std::to_string(i % 97);
    f.filament = "F" + std::to_string(i % 31);
    text += GalaxyLine(f);
    text += '\n';
  }
  return text;
}

void ResetGalaxyStatics() { T3dLayerHandler::ResetForTesting(); }

}  // namespace galaxy_test
