/*
 * Builds the solar-system data file: a short header, the shared term data, then one record for
 * each built-in body. CreatePlanetDI loads the two inputs and has WritePlanetDataFile compose the
 * result in a memory stream before it touches the output. The data blocks go first because the
 * fill methods need their positions, which BlockPositions carries from the stream markers to
 * MakeBuiltInBody. Each record is then made, given its stop-term table if it has a VSOP87 series,
 * and written under its class tag. Lengths and counts are written as zero and patched once the
 * bytes behind them exist.
 */
#include "bodies/CreatePlanetDI.h"

#include <algorithm>
#include <memory>

#include "bodies/ChaprontGoffinTerms.h"
#include "bodies/PlanetRecords.h"
#include "bodies/StopTermLookUpTable.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {

// Turns a returned status into an exception, so a failed write ends the build at that point
// instead of leaving later positions wrong.
void Check(ExceptionCode status) { ThrowIfOSErr_(status); }

// Where the data blocks stand in the file being written.
struct BlockPositions {
  // These are absolute markers from the start of the file, not offsets within the blocks. With S
  // bytes of term data they come to 9, 9 + S and 9 + S + 2322.
  long fTermData = 0;  // P2
  long fPluto = 0;     // P3
  long fMoon = 0;      // P4
};

// The class tag of each record, in file order.
constexpr SInt8 kClassTags[kBuiltInBodyCount] = {
    1,                    // Sun
    7, 7, 7,              // Mercury, Venus, Earth
    6,                    // Moon
    7,                    // Mars
    0, 0,                 // Phobos, Deimos
    7,                    // Jupiter
    8, 8, 8, 8,           // Io, Europa, Ganymede, Callisto
    2,                    // Saturn
    0, 0, 0, 0, 0, 0, 0, 0, 0,  // Mimas ... Phoebe
    3,                    // Uranus
    0, 0, 0, 0, 0,        // Miranda ... Oberon
    4,                    // Neptune
    0, 0,                 // Triton, Nereid
    5,                    // Pluto
    0, 0, 0,              // Charon, Nix, Hydra
    0, 0, 0, 0, 0,        // Ceres, Eris, Dysnomia, Haumea, Makemake
};

// The fill runs on the concrete type T, so it can call methods that the base class lacks; the
// finished object is then handed over as a base pointer that owns it.
template <typename T, typename Fill>
std::unique_ptr<TStaticPlanet> Made(Fill fill) {
  auto body = std::make_unique<T>(0, 0);
  fill(*body);
  return body;
}

// Record number (0-based) made and filled by the body table.
std::unique_ptr<TStaticPlanet> MakeBuiltInBody(int number, const BlockPositions& at, PlanetIndicies* indices) {
  const long terms = at.fTermData;
  using P = TStaticPlanet;
  // The case numbers are positions in kClassTags, so both lists must change together. Number 13,
  // for instance, makes a TStaticSaturn here and is written with tag 2 from the table.
  switch (number) {
    case 0: return Made<TStaticSunPlanet>([](auto& b) { b.FillAsSun(); });
    case 1: return Made<TStaticVSOP87Planet>([&](auto& b) { b.FillAsMercury(terms, indices); });
    case 2: return Made<TStaticVSOP87Planet>([&](auto& b) { b.FillAsVenus(terms, indices); });
    case 3: return Made<TStaticVSOP87Planet>([&](auto& b) { b.FillAsEarth(terms, indices); });
    case 4: return Made<TStaticChaprontPlanet>([&](auto& b) { b.FillAsMoon(at.fMoon); });
    case 5: return Made<TStaticVSOP87Planet>([&](auto& b) { b.FillAsMars(terms, indices); });
    case 6: return Made<P>([](auto& b) { b.FillAsPhobos(); });
    case 7: return Made<P>([](auto& b) { b.FillAsDeimos(); });
    case 8: return Made<TStaticVSOP87Planet>([&](auto& b) { b.FillAsJupiter(terms, indices); });
    case 9: return Made<TStaticGalileanMoon>([](auto& b) { b.FillAsIo(); });
    case 10: return Made<TStaticGalileanMoon>([](auto& b) { b.FillAsEuropa(); });
    case 11: return Made<TStaticGalileanMoon>([](auto& b) { b.FillAsGanymede(); });
    case 12: return Made<TStaticGalileanMoon>([](auto& b) { b.FillAsCallisto(); });
    case 13: return Made<TStaticSaturn>([&](auto& b) { b.FillAsSaturn(terms, indices); });
    case 14: return Made<P>([](auto& b) { b.FillAsMimas(); });
    case 15: return Made<P>([](auto& b) { b.FillAsEnceladus(); });
    case 16: return Made<P>([](auto& b) { b.FillAsTethys(); });
    case 17: return Made<P>([](auto& b) { b.FillAsDione(); });
    case 18: return Made<P>([](auto& b) { b.FillAsRhea(); });
    case 19: return Made<P>([](auto& b) { b.FillAsTitan(); });
    case 20: return Made<P>([](auto& b) { b.FillAsHyperion(); });
    case 21: return Made<P>([](auto& b) { b.FillAsIapetus(); });
    case 22: return Made<P>([](auto& b) { b.FillAsPhoebe(); });
    case 23: return Made<TStaticUranus>([&](auto& b) { b.FillAsUranus(terms, indices); });
    case 24: return Made<P>([](auto& b) { b.FillAsMiranda(); });
    case 25: return Made<P>([](auto& b) { b.FillAsAriel(); });
    case 26: return Made<P>([](auto& b) { b.FillAsUmbriel(); });
    case 27: return Made<P>([](auto& b) { b.FillAsTitania(); });
    case 28: return Made<P>([](auto& b) { b.FillAsOberon(); });
    case 29: return Made<TStaticNeptune>([&](auto& b) { b.FillAsNeptune(terms, indices); });
    case 30: return Made<P>([](auto& b) { b.FillAsTriton(); });
    case 31: return Made<P>([](auto& b) { b.FillAsNereid(); });
    case 32: return Made<TStaticGoffinPlanet>([&](auto& b) { b.FillAsPluto(at.fPluto); });
    case 33: return Made<P>([](auto& b) { b.FillAsCharon(); });
    case 34: return Made<P>([](auto& b) { b.FillAsNix(); });
    case 35: return Made<P>([](auto& b) { b.FillAsHydra(); });
    case 36: return Made<P>([](auto& b) { b.FillAsCeres(); });
    case 37: return Made<P>([](auto& b) { b.FillAsEris(); });
    case 38: return Made<P>([](auto& b) { b.FillAsDysnomia(); });
    case 39: return Made<P>([](auto& b) { b.FillAsHaumea(); });
    // The writing loop reaches this with 40. A number outside 0 to 40 would also land here and
    // yield Makemake, so callers must keep to the range.
    default: return Made<P>([](auto& b) { b.FillAsMakemake(); });
  }
}

// Patches the int32 at `at` with the bytes written after it and returns to the end.
void PatchLength(LStream* stream, SInt32 at) {
  // The length leaves out its own four bytes: a field at 5 with the stream ending at 4731 gets
  // 4722. Going back to the end matters, as the next write would otherwise overwrite the data just
  // measured.
  const SInt32 end = stream->GetMarker();
  stream->SetMarker(at, streamFrom_Start);
  Check(stream->WriteInt32(end - at - 4));
  stream->SetMarker(end, streamFrom_Start);
}

}  // namespace

// Two passes keep the integer rows together ahead of the doubles: 43 x 6 = 258 bytes, then 43 x 48
// = 2064. Row i therefore has its multipliers at 6i and its coefficients at 258 + 48i, so row 2 is
// found at 12 and 354.
void WriteGoffinData(LStream* stream) {
  for (const TPlutoTerm& t : kPlutoTerms) {
    Check(stream->WriteInt16(t.fJ));
    Check(stream->WriteInt16(t.fS));
    Check(stream->WriteInt16(t.fP));
  }
  for (const TPlutoTerm& t : kPlutoTerms) {
    // The order of this list is the order in the file. The conversion loses nothing, since a
    // double holds any 32-bit integer exactly.
    for (SInt32 c : {t.fLongitudeA, t.fLongitudeB, t.fLatitudeA, t.fLatitudeB, t.fRadiusA, t.fRadiusB})
      Check(stream->WriteDouble(double(c)));
  }
}

// Here multipliers and sums share a row, unlike Pluto's block. The first table takes 60 x 24 =
// 1440 bytes, so the latitude rows begin at 1440 and, at 16 bytes each, end at 2400.
void WriteChaprontData(LStream* stream) {
  for (const TMoonLongitudeDistanceTerm& t : kMoonLongitudeDistanceTerms) {
    for (SInt16 m : {t.fD, t.fM, t.fMPrime, t.fF}) Check(stream->WriteInt16(m));
    // Only the angles are converted: a sum of 1,000,000 (one degree) is stored as about 17453.29
    // millionths of a radian. The distance below keeps the table's unit.
    Check(stream->WriteDouble(t.fSumL * kRadiansPerDegree));
    Check(stream->WriteDouble(double(t.fSumR)));
  }
  for (const TMoonLatitudeTerm& t : kMoonLatitudeTerms) {
    for (SInt16 m : {t.fD, t.fM, t.fMPrime, t.fF}) Check(stream->WriteInt16(m));
    Check(stream->WriteDouble(t.fSumB * kRadiansPerDegree));
  }
}

void WritePlanetDataFile(LStream* stream, const PlanetIndicies& indices, const UInt8* termData, SInt32 termBytes) {
  TStaticVSOP87Planet::InitializeVSOPUnit();
  PlanetIndicies fillIndices = indices;  // the fills take the record by pointer

  // Starting at zero makes the markers read below equal to file positions, which the body records
  // rely on.
  stream->SetMarker(0, streamFrom_Start);
  Check(stream->WriteUInt8(2));
  Check(stream->WriteInt32(1));
  const SInt32 blocksLengthAt = stream->GetMarker();
  // Placeholder at position 5, after the one-byte and four-byte header fields; PatchLength fills
  // it in when the blocks are complete.
  Check(stream->WriteInt32(0));

  BlockPositions at;
  at.fTermData = stream->GetMarker();
  // Without term data nothing is written and Pluto's block starts at the same position as the
  // empty term block. A VSOP87 planet then passes the range check below only with offset and
  // length both zero.
  if (termBytes > 0) stream->WriteBlock(termData, termBytes);
  at.fPluto = stream->GetMarker();
  WriteGoffinData(stream);
  at.fMoon = stream->GetMarker();
  WriteChaprontData(stream);
  // Must come straight after the Moon's block, because the patched length runs to the current end;
  // later, it would take in the body count and records.
  PatchLength(stream, blocksLengthAt);

  const SInt32 countAt = stream->GetMarker();
  Check(stream->WriteInt32(0));
  for (int number = 0; number < kBuiltInBodyCount; ++number) {
    std::unique_ptr<TStaticPlanet> body = MakeBuiltInBody(number, at, &fillIndices);
    // The cast selects by actual type, so classes derived from TStaticVSOP87Planet are included
    // and other bodies skip the table.
    if (auto* vsop = dynamic_cast<TStaticVSOP87Planet*>(body.get())) {
      // The planet's series as they stand in the file: its offset counts from the file's
      // start, the term data begin at the position given to the fill.
      const long offset = long(vsop->fDataOffset) - at.fTermData;
      // A series may end exactly at the end of the term data. With the block at 9, a stored offset
      // of 109 gives 100, and a length of 50 then needs at least 150 bytes. The check comes before
      // termData + offset is formed for the table computation.
      if (offset < 0 || vsop->fDataLength < 0 || offset + vsop->fDataLength > termBytes) Throw_(err_BadPlanetRecord);
      ComputeStopTermLookUpTable(*vsop, termData + offset, vsop->fDataLength);
    }
    // Written after the stop-term step, which works on this same object, so the record can carry
    // its result.
    WritePlanetRecord(stream, kClassTags[number], *body);
  }
  const SInt32 end = stream->GetMarker();
  stream->SetMarker(countAt, streamFrom_Start);
  // PatchLength does not fit here, since this field holds the number of records and not a byte
  // length.
  Check(stream->WriteInt32(kBuiltInBodyCount));
  stream->SetMarker(end, streamFrom_Start);
}

void CreatePlanetDI(const LFile& indexFile, const LFile& termFile, const LFile& output) {
  LFile indexInput(indexFile);
  LFile termInput(termFile);
  // A Handle is a char**, hence the element type char*. The deleter releases both inputs on the
  // normal path and when an exception leaves the function.
  std::unique_ptr<char*, void (*)(Handle)> indexData(indexInput.ReadDataFork(), DisposeHandle);
  std::unique_ptr<char*, void (*)(Handle)> termData(termInput.ReadDataFork(), DisposeHandle);

  PlanetIndicies indices;
  // Guards the copy below, which takes a fixed number of bytes; a longer index file is accepted
  // and its surplus ignored.
  if (GetHandleSize(indexData.get()) < long(sizeof(indices.fBytes))) Throw_(eofErr);
  const auto* indexBytes = reinterpret_cast<const UInt8*>(*indexData);
  std::copy(indexBytes, indexBytes + sizeof(indices.fBytes), indices.fBytes);

  // The whole file is made in memory and written in one piece.
  LHandleStream file;
  WritePlanetDataFile(&file, indices, reinterpret_cast<const UInt8*>(*termData), SInt32(GetHandleSize(termData.get())));

  LFile out(output);
  // By now the new contents are complete in memory, so an error in the inputs or in the build
  // leaves an existing output file as it was.
  if (out.FileOrFolderExists()) ThrowIfOSErr_(out.Delete());
  out.CreateNewDataFile(kPlanetDataCreator, kPlanetDataFileType);
  const long size = file.GetLength();
  // A short write counts as a failure too, not just one that reports an error.
  if (out.WriteDataFork(*file.GetDataHandle(), size) != size) Throw_(kStreamWriteErr);
}
