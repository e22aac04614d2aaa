/*
 * Makes planet data files in memory and moves them to and from disk, so that tests can check
 * reading against known bytes. A body is built, turned into its stream form, and framed as a
 * record behind a file header. The header's numbers are put together independently of the
 * program's stream classes, most significant byte first.
 */
#include "PlanetFileFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bodies/TStaticUserPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "platform/Handles.h"
#include "time/orbits/TSimpleSingleStageElements.h"

// Nothing here keeps the new body, so the caller must delete it or hand it on.
TStaticPlanet* MakeBody(PlanetID id, PlanetID parent, PlanetType type, const char* name, double a) {
  auto* body = new TStaticUserPlanet(id, parent);
  body->fPlanetType = type;
  body->fEnglishName.reset(LString::MakePString(LStr255(name)));
  if (a > 0.0) body->fElements = std::make_unique<TSimpleSingleStageElements>(0.0, a, 0.0, 0.0, 0.0, 2451545.0, 1.0);
  return body;
}

std::vector<UInt8> BodyBytes(TStaticPlanet& body) {
  LHandleStream stream;
  body.WritePlanet(&stream, 0, 0);
  const auto* bytes = reinterpret_cast<const UInt8*>(*stream.GetDataHandle());
  return std::vector<UInt8>(bytes, bytes + stream.GetLength());
}

namespace {
void PutInt32(std::vector<UInt8>& out, SInt32 v) {
  // The unsigned cast gives negative numbers their two's complement bytes: 13 becomes 0, 0, 0, 13
  // and -1 becomes four bytes of 255.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(UInt8(UInt32(v) >> shift));
}
}  // namespace

std::vector<UInt8> PlanetFileBytes(UInt8 dataType, SInt32 fileKind, const std::vector<UInt8>& extra,
                                   const std::vector<RawRecord>& records, SInt32 recordCount) {
  std::vector<UInt8> out;
  out.push_back(dataType);
  PutInt32(out, fileKind);
  PutInt32(out, SInt32(extra.size()));
  out.insert(out.end(), extra.begin(), extra.end());
  // A given count, 0 included, is written even if it disagrees with the records; a negative one
  // means their real number. Without extra bytes and records the file is 1 + 4 + 4 + 4 = 13 bytes
  // long.
  PutInt32(out, recordCount >= 0 ? recordCount : SInt32(records.size()));
  for (const RawRecord& r : records) {
    out.push_back(r.kind);
    PutInt32(out, SInt32(r.body.size()));
    out.insert(out.end(), r.body.begin(), r.body.end());
  }
  return out;
}

void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<UInt8> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an error.
  return std::vector<UInt8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::unique_ptr<LFileStream> OpenPlanetFile(const std::string& path, SInt16 permission) {
  auto stream = std::make_unique<LFileStream>(LFile(path));
  stream->OpenDataFork(permission);
  return stream;
}
