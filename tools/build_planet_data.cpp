// Builds the solar-system data files of the data folder.
//
//   build_planet_data planets <astronomia data folder> <Planets.ssd>
//       The built-in bodies with the full VSOP87D series of the eight vsop87D*.js files.
//   build_planet_data satellites <ssystem_major.ini> <Planets.ssd> <output>
//       The moons that are not built in, as user bodies below the built-in planets.
//   build_planet_data empty <output>
//       A planet data file for user bodies that holds none.
//   build_planet_data vsop87-inputs <astronomia data folder> <index table> <term data>
//       The two input files of the developer command that writes Planets.ssd.
//
// A source that cannot be read, or whose series do not have the published term counts,
// stops the build with a message; the output is written whole or not at all.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/CreatePlanetDI.h"
#include "bodies/MoonElementsSource.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87DSource.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

// Identifiers of the moons added from the solar-system description: clear of the
// built-in bodies' and of those the program gives new bodies (tick counts).
constexpr PlanetID kFirstAddedMoonID = 1001;

int Fail(const std::string& message) {
  std::fprintf(stderr, "build_planet_data: %s\n", message.c_str());
  return 1;
}

bool Refuse(const std::string& message) {
  Fail(message);
  return false;
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes the bytes beside the output and renames them into place.
bool WriteWhole(const std::string& path, const void* bytes, long count) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(bytes), count);
    out.close();
    if (!out) return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

// The eight planets' series, checked against the published term counts.
bool ReadVSOP87D(const std::string& sourceFolder, PlanetIndicies& indices, std::vector<UInt8>& terms) {
  VSOP87DSeriesSet planets[kVSOP87Planets];
  for (int planet = 0; planet < kVSOP87Planets; ++planet) {
    const std::string path = sourceFolder + "/" + kVSOP87DSourceFileNames[planet];
    std::string text, error;
    if (!ReadText(path, text)) return Refuse("cannot read " + path);
    if (!ParseVSOP87DSource(text, planets[planet], error)) return Refuse(path + ": " + error);
    if (!CheckVSOP87DTermCounts(planet, planets[planet], error)) return Refuse(path + ": " + error);
  }
  MakeVSOP87Inputs(planets, indices, terms);
  return true;
}

int BuildPlanets(const std::string& sourceFolder, const std::string& output) {
  PlanetIndicies indices;
  std::vector<UInt8> terms;
  if (!ReadVSOP87D(sourceFolder, indices, terms)) return 1;
  LHandleStream file;
  WritePlanetDataFile(&file, indices, terms.data(), SInt32(terms.size()));
  if (!WriteWhole(output, *file.GetDataHandle(), file.GetLength())) return Fail("cannot write " + output);
  std::printf("build_planet_data: %s: %d bodies, %zu VSOP87D terms\n", output.c_str(), int(kBuiltInBodyCount),
              terms.size() / 24);
  return 0;
}

int BuildVSOP87Inputs(const std::string& sourceFolder, const std::string& indexOutput, const std::string& termOutput) {
  PlanetIndicies indices;
  std::vector<UInt8> terms;
  if (!ReadVSOP87D(sourceFolder, indices, terms)) return 1;
  if (!WriteWhole(indexOutput, indices.fBytes, sizeof(indices.fBytes))) return Fail("cannot write " + indexOutput);
  if (!WriteWhole(termOutput, terms.data(), long(terms.size()))) return Fail("cannot write " + termOutput);
  return 0;
}

// The header of a file for user bodies, then the records.
void WriteUserFile(LStream* stream, const std::vector<TStaticPlanet*>& bodies) {
  stream->WriteUInt8(kPlanetDataType);
  stream->WriteInt32(kUserPlanetFile);
  stream->WriteInt32(0);
  stream->WriteInt32(SInt32(bodies.size()));
  for (TStaticPlanet* body : bodies) {
    stream->WriteUInt8(kUserPlanetRecord);
    const SInt32 lengthAt = stream->GetMarker();
    stream->WriteInt32(0);
    body->WritePlanet(stream, 0, 0);
    const SInt32 end = stream->GetMarker();
    stream->SetMarker(lengthAt, streamFrom_Start);
    stream->WriteInt32(end - lengthAt - 4);
    stream->SetMarker(end, streamFrom_Start);
  }
}

int BuildSatellites(const std::string& iniPath, const std::string& planetsPath, const std::string& output) {
  std::string text;
  if (!ReadText(iniPath, text)) return Fail("cannot read " + iniPath);

  // The built-in tree, to find the parents and leave out the moons it has already.
  TPlanetDI planets;
  auto stream = std::make_unique<LFileStream>(LFile(planetsPath));
  try {
    stream->OpenDataFork(fsRdPerm);
  } catch (const LException&) {
    return Fail("cannot open " + planetsPath);
  }
  planets.AddFile(stream.release());
  planets.ReadPlanetsFromDisk();
  TStaticPlanet* root = planets.GetRootPlanet();
  if (root == nullptr || !planets.GetFileProblems().empty()) return Fail(planetsPath + " could not be read");

  std::vector<std::string> skipped;
  const std::vector<TKeplerMoon> moons = ReadKeplerMoons(text, &skipped);
  std::vector<std::unique_ptr<TStaticPlanet>> made;
  std::vector<TStaticPlanet*> bodies;
  PlanetID nextID = kFirstAddedMoonID;
  int builtIn = 0;
  for (const TKeplerMoon& moon : moons) {
    const std::string macName = UTF8ToMacRoman(moon.fName);
    const std::string macParent = UTF8ToMacRoman(moon.fParentName);
    if (root->FindByNameEnglish(LStr255(macName.c_str()), true) != nullptr) {
      ++builtIn;
      continue;
    }
    TStaticPlanet* parent = root->FindByNameEnglish(LStr255(macParent.c_str()), true);
    if (parent == nullptr) {
      skipped.push_back(moon.fName + " (no parent " + moon.fParentName + ")");
      continue;
    }
    made.emplace_back(NewKeplerMoon(moon, nextID++, *parent));
    bodies.push_back(made.back().get());
  }

  LHandleStream file;
  WriteUserFile(&file, bodies);
  if (!WriteWhole(output, *file.GetDataHandle(), file.GetLength())) return Fail("cannot write " + output);
  std::printf("build_planet_data: %s: %zu moons (%d built in already)\n", output.c_str(), bodies.size(), builtIn);
  // Moons without elements in the description are mostly built in (they have theories of
  // their own); name the others.
  for (const std::string& name : skipped) {
    const std::string macName = UTF8ToMacRoman(name);
    if (root->FindByNameEnglish(LStr255(macName.c_str()), true) == nullptr)
      std::printf("build_planet_data: left out, no usable elements: %s\n", name.c_str());
  }
  return 0;
}

int BuildEmpty(const std::string& output) {
  LHandleStream file;
  WriteUserFile(&file, {});
  if (!WriteWhole(output, *file.GetDataHandle(), file.GetLength())) return Fail("cannot write " + output);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "planets") return BuildPlanets(args[1], args[2]);
    if (args.size() == 4 && args[0] == "satellites") return BuildSatellites(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "empty") return BuildEmpty(args[1]);
    if (args.size() == 4 && args[0] == "vsop87-inputs") return BuildVSOP87Inputs(args[1], args[2], args[3]);
  } catch (const LException& e) {
    return Fail("stopped with error " + std::to_string(long(e.GetErrorCode())));
  }
  std::fprintf(stderr,
               "usage: build_planet_data planets <astronomia data folder> <Planets.ssd>\n"
               "       build_planet_data satellites <ssystem_major.ini> <Planets.ssd> <output>\n"
               "       build_planet_data empty <output>\n"
               "       build_planet_data vsop87-inputs <astronomia data folder> <index table> <term data>\n");
  return 2;
}
