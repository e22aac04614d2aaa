#pragma once
// Turns a custom catalogue text (see TCustomHeader.h) into a custom catalogue file: a
// meta-chunked file of type 11 whose header is a CustomHeader and whose records are the
// 36-byte object records, brightest first in each chunk, with the free fields of each object
// as its auxiliary record.
//
// The text need not be in order: construction copies it, sorted by J2000 declination, into
// a temporary file of its own (a unique name in the program's temporary folder), which becomes
// the converter's source. Positions of a catalogue whose epoch is not J2000 are precessed to
// J2000 on the way. The number of objects the header declares chooses the grid; a text with
// more than twice that number, less two, is refused.
//
// Errors are the class library's exception with a code of TCustomHeader (500 to 525);
// HandleCatch shows the alert that names what went wrong and the line reached.

#include <memory>
#include <vector>

#include "foundation/files/LFileStream.h"
#include "layers/TDecOrdered.h"

class TCustomHeader;

class TCustomConverter : public TDecOrdered {
 public:
  static constexpr long kRecordSize = 56;  // CustBinaryRec

  // Takes the source (owned; closed once the sorted copy is made). `progress`, when given,
  // shows the sorting and later the conversion.
  explicit TCustomConverter(LStream* source, TConversionProgress* progress = nullptr);
  ~TCustomConverter() override;

  // False without a source; otherwise the conversion, which throws what goes wrong.
  bool DoConversion(LFile* destination) override;
  void HandleCatch(short code) override;
  // The catalogue's name with the data-file extension.
  void GetDefaultFileName(LStr255& name) override;
  ChunkedHeader* HeaderConstructor() override;
  void SetupHeader() override;
  short ConvertChunk(QDPoint chunk, ERect const& area) override;
  // Brightest first; objects without a magnitude before all.
  void SortDecStrip(unsigned char* buffer) override;
  bool Text2Binary(double boundary, LStr255& line, void* record) override;

  // The stop alert of a failed conversion: the text of `code` with the line number in it.
  static void HandleCatchStatic(short code, long line);
  // The Julian date of a catalogue epoch given in Julian years (J1950.0 is 2433282.5).
  static double EpochJulianDate(double epoch);
  // The item of string list 10053 that tells `code`.
  static short ErrorTextItem(short code);
  // The sorted copy of `source`, marker at 0 (owned by the caller).
  LFileStream* CreateOrderedDataFile(LStream* source);

  // The source line that the last construction reached: where it stopped when it failed.
  static long GetLineReached() { return sLineReached; }

  TCustomHeader const* GetParsedHeader() const { return fParsedHeader.get(); }
  long GetDataLines() const { return fDataLines; }
  bool IsPrecessing() const { return fPrecess; }

 private:
  class TEpochFrames;
  void SetUpPrecession();

  static long sLineReached;

  std::unique_ptr<TCustomHeader> fParsedHeader;
  TCustomHeader* fHeaderInUse = nullptr;  // the parsed header, or the first pass's own
  double fPreviousDeclination = -2000.0;  // radians; -2000 before the first object
  bool fOrderCheck = false;
  std::unique_ptr<TEpochFrames> fPrecession;
  bool fPrecess = false;
  long fDataLines = 0;  // object lines of the source
  LFile fTempFile;
  std::unique_ptr<LFileStream> fSortedFile;  // the sorted copy, open
  std::vector<unsigned char> fSortedText;    // its bytes, which the source stream reads
};
