#pragma once
// The base of the catalogue converters, which turn a source catalogue into a chunked
// catalogue file: the chunk geometry (declination strips from the north pole, right-
// ascension chunks eastwards from 0), the chunk index, the header values and the auxiliary
// records (texts such as names, appended to the file, each pointing back at its record).
// TMetaChunkedConverter adds the meta chunks and decides the order of writing.
//
// Errors are the class library's exception with the codes 520 (cancelled by the user),
// 521 (no header, not ready, unsupported geometry, or memory that could not be had) and 523
// (the output file could not be opened); after an error the partial output stays on disk.

#include <memory>
#include <vector>

#include "foundation/geometry/ERect.h"
#include "foundation/geometry/QDPoint.h"
#include "platform/MacTypes.h"

class ChunkedHeader;
class LFile;
class LFileStream;
class LStr255;
class LStream;
class TConversionProgress;
class TFastHandleStream;

class TChunkedConverter {
 public:
  static constexpr ExceptionCode kCancelledErr = 520;
  static constexpr ExceptionCode kNotReadyErr = 521;
  static constexpr ExceptionCode kOpenFailedErr = 523;
  // A magnitude (hundredths) meaning "no record" or "no limit".
  static constexpr SInt16 kNoMagnitude = 32767;
  // The locator of a record without an auxiliary record.
  static constexpr long kNoLocator = -999;
  static constexpr long kIndexEntryLength = 8;
  // Chunk-index entries of format 2000 hold the length of a chunk's records in 22 bits.
  static constexpr long kLongestChunk = (1L << 22) - 1;

  // Takes the source stream (owned).
  explicit TChunkedConverter(LStream* source);
  virtual ~TChunkedConverter();

  TChunkedConverter(TChunkedConverter const&) = delete;
  TChunkedConverter& operator=(TChunkedConverter const&) = delete;

  // The grid: `raChunks` chunks in each of `strips` strips; records fainter than `limit`
  // (hundredths of a magnitude) are not written.
  virtual void InitChunkSize(long raChunks, long strips, short limit);
  // The whole conversion into `destination` (asked of the user when null); true when done.
  virtual bool DoConversion(LFile* destination);
  virtual void SetupChunking(LFile* destination);
  // Converts the next chunk; true once the last has been written.
  virtual bool DoNextChunk() = 0;
  // Shows the stop alert of a failed conversion (string list 10053, items 32 and 31 with the
  // source line reached).
  virtual void HandleCatch(short code);
  virtual void GetDefaultFileName(LStr255& name);
  // Creates (or empties) the output file and opens it for reading and writing; with no
  // destination the user is asked, and cancelling throws 520.
  virtual bool OpenChunkedFile(LFile* destination);
  virtual void AllocateIndices();
  virtual void WriteIndices();
  virtual void WriteHeader();
  virtual void AllocateHeader();
  virtual ChunkedHeader* HeaderConstructor();
  virtual void SetupHeader();
  // Reads the whole source into memory; false when the memory is not there.
  virtual bool AllocateBuffers();
  // Writes one chunk's records at the output's position and fills its index entry, the
  // offset measured from `blockStart`.
  virtual void DoChunk(QDPoint chunk, long blockStart);
  // Writes the records of the chunk (v: strip, h: RA chunk) whose area is (top: south
  // declination, left: west right ascension, bottom: north declination, right: east right
  // ascension; radians); answers their brightest magnitude (hundredths), or kNoMagnitude
  // when there are none.
  virtual short ConvertChunk(QDPoint chunk, ERect const& area) = 0;
  virtual void UpdateChunkIndex(QDPoint chunk, short brightest, unsigned long offset, long length);

  // Asks the user for a text file and opens it read-only; false when none was chosen.
  static bool OpenRawFile(LStream*& stream);

  // Appends an auxiliary record for `text` (its three leading fields still 0) and answers
  // its position in the auxiliary block: the record's locator.
  void AddAuxRecord(LStr255 const& text, long& locator);
  // Fills in where the owning record landed: its byte offset within its chunk's records, the
  // chunk and the strip. Nothing for kNoLocator.
  void UpdateLocator(long locator, long offsetInChunk, long raChunk, long strip);

  void SetProgress(TConversionProgress* progress) { fProgress = progress; }
  void SetShowProgress(bool show) { fShowProgress = show; }
  long GetLineNumber() const { return fLineNumber; }
  SInt16 GetStrips() const { return fStrips; }
  SInt16 GetRAChunks() const { return fRAChunks; }
  double GetStripHeight() const { return fStripHeight; }
  double GetRAChunkWidth() const { return fRAChunkWidth; }
  // The magnitude code (hundredths) that a chunk-index entry stores for `brightest`.
  static UInt32 IndexMagnitudeCode(short brightest);

 protected:
  // The progress, when there is one: a caption, steps; a cancel throws 520.
  void ShowCaption(char const* caption);
  void AdvanceProgress(long steps);
  // Writes to the output; a short write throws its status.
  void WriteOutput(void const* bytes, long count);
  long OutputPosition() const;
  void SetOutputPosition(long position);
  // The area of a chunk (see ConvertChunk); the polar strips span the whole circle.
  ERect ChunkArea(QDPoint chunk) const;
  bool IsPolarStrip(long strip) const { return strip == 0 || strip == fStrips - 1; }

  QDPoint fCurrentChunk;  // (strip, RA chunk) of the next chunk to convert
  bool fReady = false;
  long fLineNumber = 0;   // source lines consumed, for error messages
  std::vector<unsigned char> fSourceBuffer;  // the whole source, when the base buffers are used
  LStream* fSource = nullptr;                // owned
  LFileStream* fOutput = nullptr;            // owned: the file being written
  long fIndexSize = 0;    // strips x RA chunks x 8 bytes
  long fIndexOffset = 0;  // file position of the chunk index
  std::vector<unsigned char> fChunkIndex;  // entry of (strip, RA chunk): RA chunk x strips + strip
  TConversionProgress* fProgress = nullptr;  // not owned
  double fRAChunkWidth = 0.0;  // radians
  double fStripHeight = 0.0;   // radians
  SInt16 fStrips = 0;
  SInt16 fRAChunks = 0;
  bool fPerChunkProgress = false;
  bool fShowProgress = true;
  SInt16 fBrightestCode = kNoMagnitude;        // the brightest magnitude of all chunks
  SInt16 fMagnitudeLimitCode = kNoMagnitude;   // records fainter than this are not written
  std::unique_ptr<ChunkedHeader> fHeader;
  std::unique_ptr<TFastHandleStream> fAuxStream;
  long fAuxOffset = 0;  // where the auxiliary block was written, and its length
  long fAuxSize = 0;
};
