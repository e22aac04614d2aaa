/*
 * Turns a text catalogue into a chunked binary file in two readings. The constructor writes a
 * temporary copy with the data lines sorted by J2000 declination and makes an in-memory image of
 * it the new source. DoConversion parses the header again from that image, chooses the grid and
 * hands over to TDecOrdered, for which Text2Binary, SortDecStrip, ConvertChunk and SetupHeader
 * supply what is particular to this record layout. Text2Binary serves both readings, steered by
 * fOrderCheck, fHeaderInUse and the precession set up from the header's epoch, so these must be
 * set before lines are parsed. Failures travel as exception codes, which HandleCatch turns into a
 * message with a line number.
 */
#include "layers/TCustomConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/CustBinaryRec.h"
#include "layers/CustomHeader.h"
#include "layers/TConversionProgress.h"
#include "layers/TCustomHeader.h"
#include "layers/TLayer.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "time/PrecessionNutation.h"
#include "time/TTime.h"

namespace {

constexpr SInt32 kSortedAuxBlockSize = 100000;
constexpr char const* kTempFileStem = "Corvantis Sorted";
constexpr double kDaysPerYear = 365.25;  // the catalogue epoch is in Julian years
constexpr double kSameEpoch = 0.3;       // days
// A hair over 90, so that a pole written with rounding error is accepted; Text2Binary then clamps
// it to the pole itself.
constexpr double kMostDeclination = 90.0000001;  // degrees

constexpr short kConverterStrings = 10053;
constexpr short kFailedText = 32;
constexpr short kOtherErrorItem = 31;
constexpr short kExtensionStrings = 10063;
constexpr short kDataExtension = 4;

// The grid a catalogue of so many objects is cut into.
struct Geometry {
  long raChunks, strips, capStrips, raPerMeta, stripsPerMeta;
};
// The bounds are inclusive: 10000 objects get the 20 by 20 grid, 10001 the 40 by 35 one. In each
// row raChunks is a multiple of raPerMeta; keep that when changing the numbers.
Geometry GeometryFor(long records) {
  if (records <= 10000) return {20, 20, 4, 10, 4};
  if (records <= 100000) return {40, 35, 5, 10, 5};
  if (records <= 1000000) return {80, 50, 5, 5, 4};
  return {100, 60, 5, 5, 4};
}

// Shell's method, gaps 1, 4, 13, 40, ... from the largest below the count.
template <class T, class Less>
void ShellSort(T* items, long count, Less less) {
  // The sort is not stable: items that compare equal may change their order.
  if (count < 2) return;
  long gap = 1;
  while (3 * gap + 1 < count) gap = 3 * gap + 1;
  // Integer division walks back down the same series: for 100 items the gaps are 40, 13, 4, 1, and
  // then 0 ends the loop.
  for (; gap >= 1; gap /= 3) {
    for (long i = gap; i < count; ++i) {
      const T item = items[i];
      long j = i;
      while (j >= gap && less(item, items[j - gap])) {
        items[j] = items[j - gap];
        j -= gap;
      }
      items[j] = item;
    }
  }
}

bool IsBlankOrComment(LStr255 const& line) {
  // Characters count from 1. The slashes must stand in the first two columns; with a space before
  // them the line is taken as data.
  return UFileUtilities::IsLineBlank(line) || (line.Length() >= 2 && line[1] == '/' && line[2] == '/');
}

[[noreturn]] void Refuse(ExceptionCode code, long line, char const* what) {
  // The reason and the line go to stderr here because the exception carries nothing but the code.
  std::fprintf(stderr, "Custom catalogue, line %ld: %s\n", line, what);
  Throw_(code);
}

// The stream's bytes from its start; 521 when the memory is not there.
std::vector<unsigned char> ReadWhole(LStream* stream) {
  std::vector<unsigned char> bytes;
  try {
    // A negative length counts as empty.
    bytes.resize(static_cast<std::size_t>(std::max<SInt32>(stream->GetLength(), 0)));
  } catch (std::bad_alloc const&) {
    Throw_(TChunkedConverter::kNotReadyErr);
  }
  // Reads from the start wherever the marker stood and leaves it after the last byte read, so
  // callers that go on with the stream must position it themselves.
  stream->SetMarker(0, streamFrom_Start);
  if (!bytes.empty()) stream->ReadBlock(bytes.data(), static_cast<SInt32>(bytes.size()));
  return bytes;
}

struct SortEntry {
  double key;     // J2000 declination, radians
  SInt32 offset;  // where the line is read from in the source
};

}  // namespace

// The frame of the catalogue's epoch. A catalogue's positions are mean places: referred to
// the mean equator and equinox of its epoch, without the nutation of that date (which would
// move them by up to some 20").
class TCustomConverter::TEpochFrames {
 public:
  explicit TEpochFrames(double julianDate) {
    // Julian centuries from J2000: an epoch of 1950 gives -0.5.
    const double T = (julianDate - kJ2000) / 36525.0;
    MeanOfDateToJ2000(T, MeanObliquity(T), fToJ2000);
  }

  void ToJ2000(TCartesian& direction) const { direction.MatrixTimesVector(fToJ2000, direction); }

 private:
  TMatrix fToJ2000;
};

// Holds the line of a failed construction, when there is no converter object left to ask. It is
// shared by all converters, and each new one sets it back to 0.
long TCustomConverter::sLineReached = 0;

TCustomConverter::TCustomConverter(LStream* source, TConversionProgress* progress)
    : TDecOrdered(source, kRecordSize, sizeof(SInt32), 0) {
  // Set first, because the ordering below already reports progress.
  SetProgress(progress);
  sLineReached = 0;
  try {
    fSortedFile.reset(CreateOrderedDataFile(fSource));
    // The original stream is owned and no longer needed once the copy exists. The pointer is
    // cleared at once, so that a failure in ReadWhole leaves no dangling fSource.
    delete fSource;
    fSource = nullptr;
    // The sorted copy is read line by line, each line once or twice: from memory.
    fSortedText = ReadWhole(fSortedFile.get());
    // This stream reads out of fSortedText, which must neither be resized nor die while fSource is
    // in use.
    fSource = new LDataStream(fSortedText.data(), static_cast<SInt32>(fSortedText.size()));
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the temporary file
    // has to be removed here, after its stream is released.
    sLineReached = fLineNumber;
    fSortedFile.reset();
    if (!fTempFile.IsPathEmpty() && fTempFile.FileOrFolderExists()) fTempFile.DeleteFile();
    throw;
  }
  // Made only now, because CreateOrderedDataFile drops the auxiliary stream for its own pass.
  fAuxStream = std::make_unique<TFastHandleStream>(kSortedAuxBlockSize);
  fOrderCheck = true;
  // Below any declination in radians, so the first record passes the order check.
  fPreviousDeclination = -2000.0;
  // A rough guess of 100 bytes to an object; DoConversion replaces it once the lines have been
  // counted.
  fEstimatedCount = fSource->GetLength() / 100;
}

TCustomConverter::~TCustomConverter() {
  fParsedHeader.reset();
  fPrecession.reset();
  // Deleted in the body, while fSortedText, the memory it reads from, still exists.
  delete fSource;
  fSource = nullptr;
  // The sorted copy goes with the converter.
  fSortedFile.reset();
  if (!fTempFile.IsPathEmpty() && fTempFile.FileOrFolderExists()) fTempFile.DeleteFile();
}

// An epoch of 1950 lies 50 x 365.25 = 18262.5 days before kJ2000.
double TCustomConverter::EpochJulianDate(double epoch) { return (epoch - 2000.0) * kDaysPerYear + kJ2000; }

void TCustomConverter::SetUpPrecession() {
  // Uses whichever header is current, so it must run after ParseHeader. Without a header the epoch
  // is 2000 and no precession results.
  const double julianDate = EpochJulianDate(fHeaderInUse != nullptr ? fHeaderInUse->fEpoch : 2000.0);
  // An epoch of 2000.0005 is about 0.18 days off and counts as J2000; 2000.001 is about 0.37 days
  // off and is precessed.
  fPrecess = std::fabs(julianDate - kJ2000) >= kSameEpoch;
  fPrecession.reset();
  if (fPrecess) fPrecession = std::make_unique<TEpochFrames>(julianDate);
}

// Writes the header and the sorted data lines to a temporary file and returns its stream, which
// the caller owns, positioned at the start. On failure it throws, and the constructor's catch
// removes the file.
LFileStream* TCustomConverter::CreateOrderedDataFile(LStream* source) {
  fAuxStream.reset();  // this pass keeps no auxiliary records
  if (source == nullptr) Throw_(kNotReadyErr);

  LFile folder;
  if (!LFile::GetTempFolder(folder)) Throw_(kOpenFailedErr);
  // A file of its own: two conversions at once never share it, and nothing another program
  // put in the folder is opened or removed.
  const std::string path = CreateUniqueTemporaryFile(folder.GetPathPtr() != nullptr ? *folder.GetPathPtr() : std::string(), kTempFileStem);
  if (path.empty()) Throw_(kOpenFailedErr);
  // Recorded before the file is opened, so the cleanup in the constructor can find it if anything
  // below fails.
  fTempFile.SetPath(path);
  auto copy = std::make_unique<LFileStream>(fTempFile);
  try {
    copy->OpenDataFork(fsRdWrPerm);
  } catch (LException const&) {
    Throw_(kOpenFailedErr);
  }

  // The source is read from memory: twice, line by line.
  std::vector<unsigned char> sourceText = ReadWhole(source);
  LDataStream memory(sourceText.data(), static_cast<SInt32>(sourceText.size()));
  // From here on `source` means the copy in memory; the caller's stream is not read again.
  source = &memory;

  // The header, copied as it stands.
  auto header = std::make_unique<TCustomHeader>(source);
  fHeaderInUse = header.get();
  // Clears fHeaderInUse on each way out, exceptions included, because the header it points to is
  // local. Declared after the header, it is destroyed first.
  struct Forget {
    TCustomHeader*& pointer;
    ~Forget() { pointer = nullptr; }
  } forget{fHeaderInUse};
  fLineNumber = 0;
  header->ParseHeader(fLineNumber);
  // Parsing stops where the data lines begin. Copying the header's bytes below brings the marker
  // back to this place, and the reading loop starts from there.
  const SInt32 headerEnd = source->GetMarker();
  {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<SInt32>(headerEnd, 0)));
    source->SetMarker(0, streamFrom_Start);
    if (!bytes.empty()) {
      source->ReadBlock(bytes.data(), static_cast<SInt32>(bytes.size()));
      copy->WriteBlock(bytes.data(), static_cast<SInt32>(bytes.size()));
    }
  }

  const long declared = header->fRecordCount;
  // Worked out in long long so that doubling a large count cannot overflow. A header declaring 100
  // objects lets 198 data lines through here.
  const long long mostLines = 2LL * declared - 2;
  if (fProgress != nullptr && fShowProgress) {
    fProgress->SetTitle(LStr255("Sorting Data"));
    // Two steps to an object, one for reading its line and one for writing it.
    fProgress->Setup(static_cast<long>(std::clamp(2LL * declared, 0LL, 2147483647LL)));
  }
  ShowCaption("Ordering the data");
  // Needed before the first line is parsed: the sort keys are J2000 declinations, and precession
  // can change which of two objects lies farther south.
  SetUpPrecession();

  // The declination of every line and where it starts; the lines themselves stay put.
  std::vector<SortEntry> entries;
  CustBinaryRec scratch;
  // The source may be in any order; the check is for the second reading, over the sorted copy.
  fOrderCheck = false;
  for (;;) {
    const SInt32 start = source->GetMarker();
    LStr255 line;
    if (!UFileUtilities::ReadLineFromStream(source, line, fLineNumber)) break;
    if (static_cast<long long>(entries.size()) >= mostLines) {
      Refuse(TCustomHeader::kTooManyRecordsErr, fLineNumber, "more objects than the header declares");
    }
    // 99.0 lies above any declination in radians, so each line counts as inside the strip and its
    // free fields are worked through as well. A malformed line is thus refused before sorting
    // starts.
    Text2Binary(99.0, line, &scratch);
    try {
      entries.push_back({scratch.GetDeclination(), start});
    } catch (std::bad_alloc const&) {
      Throw_(kNotReadyErr);
    }
    if (entries.size() % 100 == 0) {
      ShowCaption("Reading");
      AdvanceProgress(100);
    }
  }
  // Kept for DoConversion, which sizes its buffers by it.
  fDataLines = static_cast<long>(entries.size());

  ShowCaption("Sorting");
  AdvanceProgress(1);
  // Only keys and offsets move. Lines with equal declination may end up in another order than in
  // the source.
  ShellSort(entries.data(), static_cast<long>(entries.size()),
            [](SortEntry const& a, SortEntry const& b) { return a.key < b.key; });

  std::vector<unsigned char> out;
  constexpr std::size_t kWriteBlock = 1 << 20;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The line as the first pass read it: the blank and comment lines before it skipped, and
    // cut as that reader cut it.
    source->SetMarker(entries[i].offset, streamFrom_Start);
    LStr255 line;
    do {
      UFileUtilities::ReadLine(source, line);
    } while (IsBlankOrComment(line) && line.Length() > 0);
    try {
      out.insert(out.end(), line.ConstTextPtr(), line.ConstTextPtr() + line.Length());
      out.push_back('\n');
    } catch (std::bad_alloc const&) {
      Throw_(kNotReadyErr);
    }
    // Collects about a megabyte before each write; what remains is written after the loop.
    if (out.size() >= kWriteBlock) {
      copy->WriteBlock(out.data(), static_cast<SInt32>(out.size()));
      out.clear();
    }
    // True at i = 49, 99, and so on: after each full 50 lines.
    if (i % 50 == 49) {
      ShowCaption("Writing");
      AdvanceProgress(50);
    }
  }

  if (!out.empty()) copy->WriteBlock(out.data(), static_cast<SInt32>(out.size()));
  // Text2Binary updates this even with the check off, so it now holds the last line read and must
  // go back below any declination.
  fPreviousDeclination = -2000.0;
  copy->SetMarker(0, streamFrom_Start);
  return copy.release();
}

// Answers false at once when there is no source. Header, precession, grid sizes and order check
// all have to be in place before the base class takes over in the last line.
bool TCustomConverter::DoConversion(LFile* destination) {
  if (fSource == nullptr) return false;
  fLineNumber = 0;
  fParsedHeader = std::make_unique<TCustomHeader>(fSource);
  fHeaderInUse = fParsedHeader.get();
  fParsedHeader->ParseHeader(fLineNumber);
  SetUpPrecession();
  const long records = fParsedHeader->fRecordCount;
  // The grid follows the declared count, whereas the estimate below follows the lines found:
  // 5,000,000 declared above 300 lines gives the largest grid but an estimate of 300.
  const Geometry g = GeometryFor(records);
  // The strip buffers follow the objects there are, never more than declared: a header that
  // declares millions above a few lines costs no more memory than the lines.
  fEstimatedCount = std::clamp(std::min(records, fDataLines), 0L, 2147483647L);
  InitChunkSize(g.raChunks, g.strips, kNoMagnitude);
  InitMetaSize(g.capStrips, g.raPerMeta, g.stripsPerMeta);
  fOrderCheck = true;
  fPreviousDeclination = -2000.0;
  return TDecOrdered::DoConversion(destination);
}

// Parses one line into the record at `bytes` and answers whether its declination lies below
// `boundary` (radians). Bad input is refused by exception, so a return means the record is filled,
// apart from the auxiliary data of a line at or past the boundary.
bool TCustomConverter::Text2Binary(double boundary, LStr255& line, void* bytes) {
  CustBinaryRec& record = CustBinaryRec::At(bytes);
  // The caller's buffer may hold an earlier record, so it is wiped before fields are set.
  record.Clear();
  if (line.Length() < 8) Refuse(TCustomHeader::kShortLineErr, fLineNumber, "a line shorter than 8 characters");
  // The fields are views into the line's own text, so the line must not change while they are in
  // use; the offset of field 7 is worked out from them below.
  const std::vector<std::string_view> fields = TCustomHeader::SplitFields(line);
  if (fields.size() < 6) Refuse(TCustomHeader::kShortLineErr, fLineNumber, "fewer than six fields");

  long identifier = 0, label = 0, type = 0;
  double magnitude = 0.0, ra = 0.0, dec = 0.0;
  if (!TCustomHeader::ParseInteger(fields[0], identifier)) {
    Refuse(TCustomHeader::kShortLineErr, fLineNumber, "an identifier that is no number");
  }
  if (!TCustomHeader::ParseInteger(fields[1], label) || label < 1 || label > 8) {
    Refuse(TCustomHeader::kFieldNumberErr, fLineNumber, "a label field outside 1 to 8");
  }
  // A blank magnitude field is allowed and leaves this code in the record.
  SInt16 magnitudeCode = CustBinaryRec::kNoMagnitude;
  if (!TCustomHeader::Trim(fields[2]).empty()) {
    // The range also keeps the code within 16 bits: hundredths run from -9900 to 9900.
    if (!TCustomHeader::ParseDecimal(fields[2], magnitude) || magnitude < -99.0 || magnitude > 99.0) {
      Refuse(TCustomHeader::kMagnitudeErr, fLineNumber, "a magnitude outside -99 to 99");
    }
    // Rounded: 9.03 is 902.99999... hundredths in binary.
    magnitudeCode = static_cast<SInt16>(std::lround(magnitude * 100.0));
  }
  if (!TCustomHeader::ParseInteger(fields[3], type) || type < 0 || type >= TCustomHeader::kTypes) {
    Refuse(TCustomHeader::kObjectTypeErr, fLineNumber, "an object type outside 0 to 49");
  }
  if (!TCustomHeader::ParseDecimal(fields[4], ra)) {
    Refuse(TCustomHeader::kShortLineErr, fLineNumber, "a right ascension that is no number");
  }
  if (!TCustomHeader::ParseDecimal(fields[5], dec) || std::fabs(dec) > kMostDeclination) {
    Refuse(TCustomHeader::kDeclinationErr, fLineNumber, "a declination outside -90 to 90 degrees");
  }

  // The J2000 direction, and right ascension and declination again from it.
  ra = modpi2(ra * TCustomHeader::kDegrees);
  dec = std::clamp(dec * TCustomHeader::kDegrees, -kHalfPi, kHalfPi);
  TCartesian direction(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  if (fPrecess && fPrecession != nullptr) fPrecession->ToJ2000(direction);
  TIntegerCartesian words;
  // Taken after precession, so the stored direction is J2000, in line with the declination and
  // right ascension below.
  words.AssignCartesian(direction);
  record.SetDirection(words.x, words.y, words.z);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // Dividing by the length and clamping keep rounding from pushing the argument past 1, where asin
  // gives no number.
  dec = std::asin(std::clamp(direction.z / length, -1.0, 1.0));
  ra = FullArcTan(direction.y, direction.x);
  // Written as a negated range test so that a value that is not a number becomes 0 too.
  if (!(ra >= 0.0 && ra < k2Pi)) ra = 0.0;  // 2 pi after rounding is 0

  // Equal declinations pass. That matters beyond ties: a line read a second time for the next
  // strip has just the value kept from its first reading.
  if (fOrderCheck && dec < fPreviousDeclination) {
    Refuse(TCustomHeader::kOrderErr, fLineNumber, "not in order of declination");
  }
  fPreviousDeclination = dec;
  record.SetDeclination(dec);
  record.SetRightAscension(ra);
  record.SetIdentifier(static_cast<SInt32>(identifier));
  // Stored from 0: label fields 1 to 8 become 0 to 7.
  record.SetLabelField(static_cast<UInt8>(label - 1));
  record.SetType(static_cast<UInt8>(type));
  record.SetMagnitude(magnitudeCode);

  long locator = kNoLocator;
  // A line at or past the boundary belongs to a later strip and is read again for it, so its
  // auxiliary text is held back here; otherwise it would be added twice.
  const bool inStrip = dec < boundary;
  if (inStrip && fHeaderInUse != nullptr) {
    // The free fields from line field 7 on.
    LStr255 rest;
    if (fields.size() > 6) {
      const char* text = reinterpret_cast<const char*>(line.ConstTextPtr());
      // Offset of field 7 within the line: in a line of 60 characters with that field at offset
      // 42, the rest is 18 characters long.
      const std::size_t from = static_cast<std::size_t>(fields[6].data() - text);
      rest.Assign(fields[6].data(), static_cast<UInt8>(line.Length() - from));
    }
    // Sees the text before any spaces are stripped below, so the two steps must keep this order.
    fHeaderInUse->LoadSpecialAuxillaryFields(rest, &record);
    if (fHeaderInUse->fRecordCount >= 45001 && fHeaderInUse->fRecordCount <= 99999) rest.StripAllOccurrences(' ');
    // With nothing but blanks left no auxiliary record is made, and the locator stays kNoLocator.
    if (!UFileUtilities::IsLineBlank(rest)) AddAuxRecord(rest, locator);
    // A running maximum over the lines placed in strips; SetupHeader writes it out as the largest
    // size.
    fHeaderInUse->fLargestFirstSize = std::max<double>(fHeaderInUse->fLargestFirstSize, record.GetFirstSize());
  }
  record.SetLocator(static_cast<SInt32>(locator));
  return inStrip;
}

// Orders the strip by ascending magnitude, brightest first. ConvertChunk copies records in this
// order, so each chunk keeps it, as drawing that stops at a dimmest magnitude requires. The
// buffer's records are treated as one contiguous array.
void TCustomConverter::SortDecStrip(unsigned char* buffer) {
  CustBinaryRec* records = &CustBinaryRec::At(GetRecord(buffer, 0));
  ShellSort(records, GetRecordCount(buffer),
            [](CustBinaryRec const& a, CustBinaryRec const& b) { return a.GetMagnitude() < b.GetMagnitude(); });
}

// Picks one chunk's records out of the strip's buffer, writes them and returns the smallest
// magnitude code among them, or kNoMagnitude when none was written.
short TCustomConverter::ConvertChunk(QDPoint chunk, ERect const&) {
  unsigned char* buffer = GetDataForChunk(chunk);
  const long count = GetRecordCount(buffer);
  // A polar strip is not divided by right ascension, so the column test is skipped and its records
  // all go to this chunk.
  const bool polar = IsPolarStrip(chunk.v);
  std::vector<unsigned char> out;
  short brightest = kNoMagnitude;
  long written = 0;
  for (long i = 0; i < count; ++i) {
    CustBinaryRec const& record = CustBinaryRec::At(GetRecord(buffer, i));
    if (!polar) {
      // The chunk whose [west, east) holds the right ascension; the last one up to 2 pi.
      const long column = std::clamp(static_cast<long>(record.GetRightAscension() / fRAChunkWidth), 0L, fRAChunks - 1L);
      if (column != chunk.h) continue;
    }
    if (record.GetMagnitude() > fMagnitudeLimitCode) continue;
    try {
      // Only the first kFileLength bytes of a record go to the file, so that, and not the size in
      // memory, is the step between records.
      out.insert(out.end(), record.Bytes(), record.Bytes() + CustBinaryRec::kFileLength);
    } catch (std::bad_alloc const&) {
      Throw_(kNotReadyErr);
    }
    ++written;
    brightest = std::min<short>(brightest, record.GetMagnitude());
    if (record.GetLocator() != kNoLocator) {
      // The record's byte offset in the chunk as written, counting kept records only: 0 for the
      // first, twice kFileLength for the third. `written` has already been raised, hence the minus
      // one.
      UpdateLocator(record.GetLocator(), (written - 1) * CustBinaryRec::kFileLength, chunk.h, chunk.v);
    }
  }
  if (!out.empty()) WriteOutput(out.data(), static_cast<long>(out.size()));
  return brightest;
}

// SetupHeader casts fHeader to CustomHeader without a check and relies on this type.
ChunkedHeader* TCustomConverter::HeaderConstructor() { return new CustomHeader; }

void TCustomConverter::SetupHeader() {
  TDecOrdered::SetupHeader();  // the meta-chunked values; the auxiliary block written
  auto* header = static_cast<CustomHeader*>(fHeader.get());
  header->fAuxOffset = static_cast<SInt32>(fAuxOffset);
  header->fAuxSize = static_cast<SInt32>(fAuxSize);
  // Without a parsed header only the auxiliary offset and size are filled in here.
  if (fParsedHeader == nullptr) return;
  TCustomHeader const& parsed = *fParsedHeader;
  header->SetName(parsed.fName);
  header->fFileType = CustomHeader::kFileType;
  header->SetDescription(parsed.fDescription);
  header->fFlag = 0;
  header->fDrawingOrder = parsed.fDrawingOrder;
  header->fOptionGroup = static_cast<UInt32>(parsed.fSecondLayerSetting);
  header->fLayerID = TLayer::GetUniqueLayerID();
  // To hundredths, rounded as the records' magnitudes are: 12.5 becomes 1250.
  header->fMagnitudeLimit = static_cast<SInt16>(std::lround(parsed.fMagnitudeLimit * 100.0));
  header->fDefaultSize = parsed.fDefaultSize * TCustomHeader::kArcminutes;
  header->fLargestSize = parsed.fLargestFirstSize;
  for (int k = 0; k < TCustomHeader::kFields; ++k) {
    header->SetFieldPrefix(k, parsed.fFieldPrefixes[k]);
    header->SetFieldLabel(k, parsed.fFieldLabels[k]);
  }
  for (int k = 0; k < TCustomHeader::kTypes; ++k) {
    header->fTypeColours[k] = parsed.fTypeColours[k];
    header->SetTypeName(k, parsed.fTypeNames[k]);
    header->SetTypeText(k, parsed.fTypeTexts[k]);
  }
}

void TCustomConverter::GetDefaultFileName(LStr255& name) {
  name = fParsedHeader != nullptr ? fParsedHeader->fName : LStr255("Untitled Data");
  LStr255 extension(kExtensionStrings, kDataExtension);
  // Stands in when the string resource yields nothing. Before a header has been parsed the whole
  // name is then "Untitled Data.cvdata".
  if (extension.Length() == 0) extension = ".cvdata";
  name.Append(extension);
}

void TCustomConverter::HandleCatch(short code) {
  long line = fLineNumber;
  // When no line was counted, the header's own length serves as the place to report.
  if (line == 0 && fParsedHeader != nullptr) line = fParsedHeader->GetHeaderLines();
  HandleCatchStatic(code, line);
}

short TCustomConverter::ErrorTextItem(short code) {
  switch (code) {
    case 517:
    case 518:
    case 519:
      return 18;
    case 520: return 19;
    case 521: return 20;
    case 522: return 21;
    case 523: return 26;
    case 524: return 28;
    case 525: return 33;
    default:
      // Codes 500 to 516 map straight to items 1 to 17; 517 to 519 share one text, and codes not
      // listed get the general one.
      if (code >= 500 && code <= 516) return static_cast<short>(code - 499);
      return kOtherErrorItem;
  }
}

// Static, so that a failure inside the constructor can be reported as well, with sLineReached as
// the line.
void TCustomConverter::HandleCatchStatic(short code, long line) {
  LStr255 explanation(kConverterStrings, ErrorTextItem(code));
  const UInt8 star = explanation.Find('*');
  // Positions count from 1, so 0 means the text has no placeholder. Just the first star is
  // replaced by the line number.
  if (star != 0) {
    const LStr255 number(line);
    explanation.Replace(star, 1, number.ConstTextPtr(), number.Length());
  }
  std::fprintf(stderr, "Custom catalogue conversion stopped with error %d at line %ld\n", int(code), line);
  UAskUser::AskUser(0, kConverterStrings, LStr255(kConverterStrings, kFailedText), explanation,
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}
