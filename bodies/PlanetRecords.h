#pragma once
// The records of the bodies in a solar-system data file: an int32 record count, then for
// each record an int8 class tag, an int32 length and the body record of that length.
// The tag chooses the kind of description: 0 TStaticPlanet, 1 TStaticSunPlanet,
// 2 TStaticSaturn, 3 TStaticUranus, 4 TStaticNeptune, 5 TStaticGoffinPlanet,
// 6 TStaticChaprontPlanet, 7 TStaticVSOP87Planet, 8 TStaticGalileanMoon, 9 TStaticUserPlanet.

#include <vector>

#include "platform/MacTypes.h"

class LFile;
class LStream;
class TStaticPlanet;

// The description of one record (stream at the record's first byte, bounded by it), or
// null for a tag outside 0 to 9. dataFile is where the series data of the data-defined
// kinds are read from (may be null). Throws the record's LException.
TStaticPlanet* NewStaticPlanetFromRecord(SInt8 classTag, LStream* record, const LFile* dataFile);

// The class tag that chooses the description's kind.
SInt8 GetPlanetClassTag(const TStaticPlanet& planet);

// Writes one framed record: the tag, the length, the body record.
void WritePlanetRecord(LStream* stream, SInt8 classTag, TStaticPlanet& planet);

struct TPlanetRecordProblem {
  SInt32 fRecordNumber;  // 1-based; 0 for the record count itself
  ExceptionCode fError;  // err_ShortPlanetRecord, err_BadPlanetRecord or the record's own
};

// Reads the record count and the framed records that follow, in order. A record that
// cannot be read is left out and noted in problems (when given); the reading goes on with
// the next record. Records of unknown tags are skipped by their length without a note.
// Reading stops at a length that runs past the stream (the framing is lost) or a count
// that claims more records than the stream holds, each noted. The caller owns the
// descriptions.
std::vector<TStaticPlanet*> ReadPlanetRecords(LStream* stream, const LFile* dataFile,
                                              std::vector<TPlanetRecordProblem>* problems);
