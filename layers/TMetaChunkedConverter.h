#pragma once
// The meta-chunked catalogue converter: the strips nearest the poles form two caps, the
// rest is grouped into meta chunks of a few strips by a few chunks, and every block (cap or
// meta chunk) begins with the index entries of its own chunks. The file is written from
// the south cap northwards, so that a source sorted by declination is consumed once:
//   header (rewritten at the end), south cap, the meta chunks row by row from the
//   southernmost (each row from column 0 eastwards), north cap, chunk index, meta index,
//   auxiliary records.
//
// A geometry whose meta rows do not tile the strips between the caps, or whose columns do
// not tile the chunks, is written with the last row or column cut at the cap or at the end
// of the grid: its index block keeps the size of a whole meta chunk, with the entries
// beyond the cut left empty, and no strip of a cap is asked for twice.

#include <vector>

#include "layers/TChunkedConverter.h"

class MetaChunkedHeader;

class TMetaChunkedConverter : public TChunkedConverter {
 public:
  static constexpr long kMetaEntryLength = 16;
  static constexpr long kNorthCapEntry = 0;
  static constexpr long kSouthCapEntry = 1;

  explicit TMetaChunkedConverter(LStream* source);
  ~TMetaChunkedConverter() override;

  // The meta geometry; after InitChunkSize. Throws 521 for a geometry that cannot be made.
  virtual void InitMetaSize(long capStrips, long raPerMeta, long stripsPerMeta);
  // (row, column) of the meta chunk that holds a chunk (v: strip, h: RA chunk); (0, 0) in a cap.
  virtual QDPoint Chunk2Meta(QDPoint chunk);
  // The first chunk (strip, RA chunk) of the meta chunk (v: row, h: column).
  virtual QDPoint Meta2Chunk(QDPoint meta);
  // The meta-index entry of a chunk: 0 north cap, 1 south cap, else 2 + row x columns + column.
  virtual long GetMetaArrayOffset(QDPoint chunk);
  virtual void UpdateMetaIndex(long entry, unsigned long start, long length);
  virtual void ConvertSouthMetaCap();
  virtual void ConvertNorthMetaCap();

  void SetupChunking(LFile* destination) override;
  bool DoNextChunk() override;
  void AllocateIndices() override;
  void WriteIndices() override;
  ChunkedHeader* HeaderConstructor() override;
  void SetupHeader() override;

  long GetMetaRows() const { return fMetaRows; }
  long GetMetaColumns() const { return fMetaColumns; }
  long GetMetaCount() const { return fMetaCount; }

 protected:
  MetaChunkedHeader* MetaHeader() const;
  // Starts the meta chunk (fMetaRow, fMetaColumn): its placeholder index block and bounds.
  void BeginMetaChunk();
  // Writes a block's index entries over its placeholder at `blockStart`: for RA chunks
  // firstRA .. firstRA + columns - 1, within each strips firstStrip .. firstStrip + rows - 1;
  // entries beyond lastRA or lastStrip are written empty.
  void WriteBlockIndex(long blockStart, long firstStrip, long rows, long lastStrip, long firstRA, long columns,
                       long lastRA);
  void ConvertCap(bool north);

  SInt16 fMetaRow = 0;
  SInt16 fMetaColumn = 0;
  long fMetaStart = 0;  // file position of the meta chunk being written
  SInt16 fFirstStrip = 0;
  SInt16 fFirstRA = 0;
  SInt16 fLastStrip = 0;
  SInt16 fLastRA = 0;
  long fCurrentMetaEntry = 0;
  long fMetaIndexSize = 0;
  long fMetaIndexOffset = 0;
  std::vector<unsigned char> fMetaIndex;
  long fCapStrips = 0;
  SInt16 fStripsPerMeta = 1;
  SInt16 fRAPerMeta = 1;
  SInt16 fMetaRows = 0;
  SInt16 fMetaColumns = 0;
  long fMetaCount = 2;
  bool fBodyDone = false;
};
