#pragma once
// Helpers of the planet data file tests: small bodies, their records, hand-made files.

#include <memory>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"

class LFileStream;
class TStaticPlanet;

// A user body (record kind 9) on a simple orbit of semi-major axis a AU around its
// parent, or without an element set when a is 0.
TStaticPlanet* MakeBody(PlanetID id, PlanetID parent, PlanetType type, const char* name, double a);
// The body's stream form.
std::vector<UInt8> BodyBytes(TStaticPlanet& body);

struct RawRecord {
  UInt8 kind;
  std::vector<UInt8> body;
};
// A planet data file as bytes: the header (with the record count of the records unless
// given), the extra block and the records.
std::vector<UInt8> PlanetFileBytes(UInt8 dataType, SInt32 fileKind, const std::vector<UInt8>& extra,
                                   const std::vector<RawRecord>& records, SInt32 recordCount = -1);

void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes);
std::vector<UInt8> ReadBytes(const std::string& path);
// The file opened (1 read, 3 read and write); the caller owns the stream.
std::unique_ptr<LFileStream> OpenPlanetFile(const std::string& path, SInt16 permission);
