#pragma once
// Bodies computed from series data kept in the solar-system data file: the data stay in
// the file until the first request, then in memory, in the machine's byte order.
//
// Record extension after the description's record: int32 data offset (bytes from the
// start of the data file), int32 data length (bytes).

#include <memory>

#include "bodies/TStaticPlanet.h"

class LFile;
struct TFileHandleStream;

class TStaticDataPlanet : public TStaticPlanet {
 public:
  TStaticDataPlanet(PlanetID planetID, PlanetID parentID);
  // Reads the record and its extension; dataFile (not owned, its fork kept open by the
  // caller; may be null) is where the series data are read from. Negative offsets or
  // lengths throw err_BadPlanetRecord.
  TStaticDataPlanet(LStream* stream, const LFile* dataFile);
  ~TStaticDataPlanet() override;

  // Data-defined descriptions are not copied.
  virtual TStaticDataPlanet* Clone() const { return nullptr; }
  // Turns the loaded data from the file's big-endian order into the machine's.
  virtual void DoEndianFlipping(Handle data) = 0;

  // The record, then the offset and length; afterwards the series data are those of the
  // file being written (when the stream is a file).
  void WritePlanet(LStream* stream, SInt32 first, SInt32 second) override;

  // The series data, loaded and converted on the first call; null without a data file.
  Handle GetDataHandle();

  std::unique_ptr<TFileHandleStream> fDataStream;
  SInt32 fDataOffset = 0;
  SInt32 fDataLength = 0;

 protected:
  // Rows of big-endian fields: for each row, `shorts` 16-bit values then `doubles`
  // doubles; converts the rows that lie within [start, size) of the block and answers
  // the offset after them.
  static long FlipRows(Handle data, long start, int rows, int shorts, int doubles);
  // Reads four int32 term counts, each between 0 and rows (err_BadPlanetRecord otherwise).
  static void ReadTermCounts(LStream* stream, SInt32 (&counts)[4], SInt32 rows);

 private:
  bool fDataConverted = false;
};
