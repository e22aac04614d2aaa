#pragma once
// The builder of the solar-system data file of the built-in bodies, "Planets.ssd": the
// VSOP87 series, the Moon's and Pluto's term tables and the 41 bodies of the body table,
// with the VSOP87 planets' stop-term tables computed on the way.
//
// File layout, big-endian:
//   uint8 2 (a planet data file), int32 1 (the file of built-in bodies),
//   int32 n: the bytes of the data blocks that follow, which are
//     the VSOP87 term data (the second input, copied unchanged; S bytes),
//     Pluto's rows: 43 x three int16 argument multipliers, then 43 x six doubles,
//     the Moon's rows: 60 x (four int16 multipliers D, M, M', F, double sum of longitude
//       in millionths of a radian, double sum of distance in thousandths of a km), then
//       60 x (four int16, double sum of latitude in millionths of a radian);
//     so n = S + 2322 + 2400;
//   int32 41, then 41 records: int8 class tag, int32 length of the rest, the body record.

#include "platform/MacTypes.h"

class LFile;
class LStream;
struct PlanetIndicies;

constexpr OSType kPlanetDataFileType = 'xDAT';
constexpr OSType kPlanetDataCreator = 'vURU';
constexpr OSType kVSOP87InputFileType = 'xDAt';  // the two inputs: index table, term data
constexpr SInt32 kPlutoDataBytes = 2322;
constexpr SInt32 kMoonDataBytes = 2400;
constexpr SInt32 kBuiltInBodyCount = 41;

// Pluto's argument rows, then its coefficient rows (in the table's units).
void WriteGoffinData(LStream* stream);
// The Moon's longitude-and-distance rows, then its latitude rows.
void WriteChaprontData(LStream* stream);

// Writes the whole file at the stream's start (the stream must allow moving back to patch
// lengths). The term data are termBytes bytes of big-endian terms that the index table
// locates. Throws LException: the stream's status when a write fails, err_BadPlanetRecord
// when the index table puts a planet's series outside the term data.
void WritePlanetDataFile(LStream* stream, const PlanetIndicies& indices, const UInt8* termData, SInt32 termBytes);

// The developer command's work once its files are chosen: reads both inputs whole (the
// index table must hold the nine 72-byte blocks), then replaces the output with a new file
// of creator 'vURU' and type 'xDAT'. Throws LException with the file system's status
// (eofErr for an index table that is too short).
void CreatePlanetDI(const LFile& indexFile, const LFile& termFile, const LFile& output);
