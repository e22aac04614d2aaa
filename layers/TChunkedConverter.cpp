/*
 * Drives a catalogue conversion from setup to the closed output file. InitChunkSize must come
 * first, because the index size and the chunk geometry derive from its grid. SetupChunking then
 * opens the output, puts a preliminary header in place and reads the source; DoNextChunk, supplied
 * by a derived class, is repeated until it answers true. The chunk index and the auxiliary block
 * follow at the end, and the header is written again once their positions are known. Failures
 * travel as exceptions, with no cleanup of the file on disk.
 */
#include "layers/TChunkedConverter.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/ChunkedHeader.h"
#include "layers/TConversionProgress.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {

constexpr SInt32 kAuxBlockSize = 10000;  // growth step of the in-memory auxiliary stream
constexpr long kAuxHeadLength = 10;      // offset (32), RA chunk (16), strip (16), length (16)

// Texts of the conversion alerts.
constexpr short kConverterStrings = 10053;
constexpr short kFailedExplanation = 31;  // '*' stands for the source line reached
constexpr short kFailedText = 32;
constexpr short kExtensionStrings = 10063;
constexpr short kDataExtension = 4;

}  // namespace

TChunkedConverter::TChunkedConverter(LStream* source)
    : fSource(source), fAuxStream(std::make_unique<TFastHandleStream>(kAuxBlockSize)) {}

// fOutput is still set here only when a conversion did not finish; DoConversion clears it after a
// good close.
TChunkedConverter::~TChunkedConverter() {
  delete fSource;
  delete fOutput;
}

// With 180 strips of 360 chunks the index takes 180 x 360 x 8 = 518400 bytes, and each chunk
// measures one degree by one degree.
void TChunkedConverter::InitChunkSize(long raChunks, long strips, short limit) {
  // The upper bound is that of the SInt16 fields which receive the counts; the lower one also
  // keeps the divisions below from meeting zero.
  if (raChunks < 1 || raChunks > 32767 || strips < 1 || strips > 32767) {
    std::fprintf(stderr, "Catalogue conversion: a grid of %ld strips by %ld chunks cannot be made\n", strips,
                 raChunks);
    Throw_(kNotReadyErr);
  }
  fRAChunks = static_cast<SInt16>(raChunks);
  fStrips = static_cast<SInt16>(strips);
  fMagnitudeLimitCode = limit;
  fIndexSize = strips * raChunks * kIndexEntryLength;
  fRAChunkWidth = 2.0 * kPi / raChunks;
  fStripHeight = kPi / strips;
}

bool TChunkedConverter::DoConversion(LFile* destination) {
  SetupChunking(destination);
  if (!fReady) Throw_(kNotReadyErr);
  // The body is empty because the call in the condition does the work.
  while (!DoNextChunk()) {
  }
  ShowCaption("Clean up");
  // The order matters: the index goes where the output stands after the last chunk, SetupHeader
  // appends the auxiliary block behind it, and only then are the header's values complete.
  WriteIndices();
  SetupHeader();
  WriteHeader();
  fOutput->CloseDataFork();  // a failure to close is a failure to write
  delete fOutput;
  fOutput = nullptr;
  fReady = false;
  return true;
}

void TChunkedConverter::SetupChunking(LFile* destination) {
  fReady = false;
  // The progress display is hidden while the file dialog may be on screen.
  if (fProgress != nullptr) fProgress->Hide();
  const bool opened = OpenChunkedFile(destination);
  if (fProgress != nullptr) fProgress->Show();
  if (!opened) Throw_(kOpenFailedErr);
  if (fProgress != nullptr && fShowProgress) {
    fProgress->SetTitle(LStr255("Making Corvantis Data File"));
    // A polar strip counts as one step because it is a single chunk: 180 strips of 360 chunks give
    // 178 x 360 + 2 = 64082 steps.
    fProgress->Setup((fStrips - 2L) * fRAChunks + 2L);
    ShowCaption("Set up");
  }
  AllocateHeader();
  // This first header holds the place at the start of the file, so that chunk records begin behind
  // it; its values are not final yet.
  WriteHeader();
  AllocateIndices();
  // Every allocation is checked: a converter without its buffers cannot run.
  if (!AllocateBuffers()) Throw_(kNotReadyErr);
  fReady = true;
}

// The error code goes only to the standard error stream; the alert shows the source line, put in
// place of the star. Without a star the explanation is shown as it stands.
void TChunkedConverter::HandleCatch(short code) {
  LStr255 explanation(kConverterStrings, kFailedExplanation);
  const UInt8 star = explanation.Find('*');
  if (star != 0) {
    const LStr255 line(fLineNumber);
    explanation.Replace(star, 1, line.ConstTextPtr(), line.Length());
  }
  std::fprintf(stderr, "Catalogue conversion stopped with error %d at source line %ld\n", int(code), fLineNumber);
  UAskUser::AskUser(0, kConverterStrings, LStr255(kConverterStrings, kFailedText), explanation,
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

void TChunkedConverter::GetDefaultFileName(LStr255& name) {
  name = "Chunked Stars";
  LStr255 extension(kExtensionStrings, kDataExtension);
  // Used when the string list yields no extension.
  if (extension.Length() == 0) extension = ".cvdata";
  name.Append(extension);
}

// False means the file could not be created or opened, which SetupChunking turns into 523. The
// dialog lies outside the try block, so its cancel exception passes through unchanged.
bool TChunkedConverter::OpenChunkedFile(LFile* destination) {
  LFile chosen;
  if (destination != nullptr) {
    chosen = *destination;
  } else {
    TFileDialog dialog;
    dialog.SetTypeToFilter('xDAT');
    LStr255 name, proposed;
    GetDefaultFileName(proposed);
    if (!dialog.GetFileToSave(chosen, name, proposed, nullptr)) Throw_(kCancelledErr);
    if (chosen.FileOrFolderExists()) chosen.DeleteFile();
  }
  delete fOutput;
  fOutput = nullptr;
  try {
    auto output = std::make_unique<LFileStream>(chosen);
    if (!output->FileOrFolderExists() && !output->CreateFile()) return false;
    output->OpenDataFork(fsRdWrPerm);
    // A destination handed in by the caller is not deleted beforehand, so an older, longer file
    // must be emptied here or its tail would survive.
    output->SetLength(0);
    output->SetMarker(0, streamFrom_Start);
    // Ownership moves only after every step has succeeded; until then a failure destroys the
    // stream.
    fOutput = output.release();
  } catch (LException const&) {
    return false;
  }
  return true;
}

void TChunkedConverter::AllocateIndices() {
  try {
    // Cleared, so that entries no chunk fills (the other chunks of a polar strip) read empty.
    fChunkIndex.assign(static_cast<std::size_t>(fIndexSize), 0);
  } catch (std::bad_alloc const&) {
    Throw_(kNotReadyErr);
  }
}

void TChunkedConverter::WriteIndices() {
  // The position is taken before the write moves the marker; SetupHeader copies it into the
  // header.
  fIndexOffset = OutputPosition();
  WriteOutput(fChunkIndex.data(), fIndexSize);
}

void TChunkedConverter::WriteHeader() {
  if (fHeader == nullptr) Throw_(kNotReadyErr);
  SetOutputPosition(0);
  fHeader->WriteSelf(fOutput);
}

// The header comes from a virtual function, so a derived converter can supply its own header type.
void TChunkedConverter::AllocateHeader() {
  fHeader.reset(HeaderConstructor());
  if (fHeader == nullptr) Throw_(kNotReadyErr);
}

ChunkedHeader* TChunkedConverter::HeaderConstructor() { return new ChunkedHeader; }

// Must run after WriteIndices with the output still at its end, since the auxiliary block is
// written at the current position.
void TChunkedConverter::SetupHeader() {
  fHeader->fFileType = 0;
  fHeader->fIndexFormat = ChunkedHeader::kIndexFormat2000;
  fHeader->fBrightestMagnitude = fBrightestCode;
  fHeader->fDimmestMagnitude = fMagnitudeLimitCode;
  fHeader->fDecStrips = fStrips;
  fHeader->fRAChunks = fRAChunks;
  fHeader->fIndexOffset = static_cast<SInt32>(fIndexOffset);
  fHeader->fIndexSize = static_cast<SInt32>(fIndexSize);
  fHeader->SetName(LStr255("Data"));
  fAuxOffset = OutputPosition();
  fAuxSize = 0;
  if (fAuxStream != nullptr) {
    const long length = fAuxStream->GetLength();
    // From here on the block belongs to this function, which has to dispose of it on the failing
    // path as well.
    Handle block = fAuxStream->DetachDataHandle();
    if (length > 0 && block != nullptr) {
      try {
        WriteOutput(*block, length);
      } catch (...) {
        DisposeHandle(block);
        throw;
      }
      fAuxSize = length;
    }
    DisposeHandle(block);
    // With the stream gone, a later AddAuxRecord answers kNoLocator and UpdateLocator does
    // nothing.
    fAuxStream.reset();
  }
}

// The source's marker is put back afterwards, so a derived class can go on reading where it was. A
// read error leaves as an exception, not as false.
bool TChunkedConverter::AllocateBuffers() {
  if (fSource == nullptr) return false;
  const SInt32 marker = fSource->GetMarker();
  const SInt32 length = fSource->GetLength();
  try {
    fSourceBuffer.assign(static_cast<std::size_t>(length), 0);
  } catch (std::bad_alloc const&) {
    return false;
  }
  fSource->SetMarker(0, streamFrom_Start);
  fSource->ReadData(fSourceBuffer.data(), length);
  fSource->SetMarker(marker, streamFrom_Start);
  return true;
}

// In a grid of 180 strips by 360 chunks, strip 45 and chunk 10 give declinations 44 to 45 degrees
// and right ascensions 10 to 11 degrees. For a polar strip the chunk number is ignored.
ERect TChunkedConverter::ChunkArea(QDPoint chunk) const {
  const double north = kPi / 2.0 - chunk.v * fStripHeight;
  const double south = kPi / 2.0 - (chunk.v + 1) * fStripHeight;
  if (IsPolarStrip(chunk.v)) return ERect(south, 0.0, north, 2.0 * kPi);
  return ERect(south, chunk.h * fRAChunkWidth, north, (chunk.h + 1) * fRAChunkWidth);
}

// The length is the distance the output marker moved, so ConvertChunk must leave the marker behind
// its last record.
void TChunkedConverter::DoChunk(QDPoint chunk, long blockStart) {
  const long start = OutputPosition();
  const short brightest = ConvertChunk(chunk, ChunkArea(chunk));
  // Smaller magnitudes are brighter, hence the minimum; a chunk without records answers 32767 and
  // changes nothing.
  fBrightestCode = std::min(fBrightestCode, static_cast<SInt16>(brightest));
  const long end = OutputPosition();
  UpdateChunkIndex(chunk, brightest, static_cast<unsigned long>(start - blockStart), end - start);
}

// Packs a magnitude into 10 bits, in steps of 4 hundredths from -400. For example 150 becomes 550
// / 4 = 137, which reads back as 4 x 137 - 400 = 148, slightly brighter than the original.
UInt32 TChunkedConverter::IndexMagnitudeCode(short brightest) {
  const long shifted = long(brightest) + 400;
  if (shifted < 0) return 0;
  const long code = shifted / 4;
  // Values beyond 10 bits, kNoMagnitude among them, are stored as 0 and read back as -400.
  return code > 1023 ? 0 : static_cast<UInt32>(code);
}

void TChunkedConverter::UpdateChunkIndex(QDPoint chunk, short brightest, unsigned long offset, long length) {
  if (length < 0 || length > kLongestChunk) {
    // The index keeps 22 bits of length: a longer chunk would be read cut short.
    std::fprintf(stderr, "Catalogue conversion: chunk (%d, %d) holds %ld bytes, more than an index entry can say\n",
                 int(chunk.h), int(chunk.v), length);
    Throw_(kNotReadyErr);
  }
  // Entries are grouped by right-ascension chunk, the order in which TChunkedDI looks them up.
  // Chunk 10, strip 45 of 180 strips is entry 1845, at byte 14760.
  const long entry = long(chunk.h) * fStrips + chunk.v;
  unsigned char* bytes = fChunkIndex.data() + entry * kIndexEntryLength;
  // The magnitude code fills the upper 10 bits and the length the lower 22; the check above keeps
  // the length from spilling into the code.
  PutBigEndianU32(bytes, (IndexMagnitudeCode(brightest) << 22) | static_cast<UInt32>(length));
  PutBigEndianU32(bytes + 4, static_cast<UInt32>(offset));
}

// The stream is assigned only on success and then belongs to the caller.
bool TChunkedConverter::OpenRawFile(LStream*& stream) {
  TFileDialog dialog;
  dialog.SetTypeToFilter('TEXT');
  LFile chosen;
  LStr255 name;
  if (!dialog.GetFileToOpen(chosen, name)) return false;
  auto file = std::make_unique<LFileStream>(chosen);
  file->OpenDataFork(fsRdPerm);
  file->SetMarker(0, streamFrom_Start);
  stream = file.release();
  return true;
}

// The locator is the block's length before the record is appended. A first text of 6 characters
// gets locator 0 and takes 16 bytes, so the next record gets 16.
void TChunkedConverter::AddAuxRecord(LStr255 const& text, long& locator) {
  if (fAuxStream == nullptr) {
    locator = kNoLocator;
    return;
  }
  locator = fAuxStream->GetLength();
  fAuxStream->SetMarker(0, streamFrom_End);
  unsigned char record[kAuxHeadLength + 255] = {};
  PutBigEndianU16(record + 8, text.Length());
  std::copy(text.ConstTextPtr(), text.ConstTextPtr() + text.Length(), record + kAuxHeadLength);
  fAuxStream->WriteBlock(record, static_cast<SInt32>(kAuxHeadLength + text.Length()));
}

// Overwrites the first 8 bytes of the record in place, then restores the marker.
void TChunkedConverter::UpdateLocator(long locator, long offsetInChunk, long raChunk, long strip) {
  if (locator == kNoLocator || fAuxStream == nullptr) return;
  const SInt32 marker = fAuxStream->GetMarker();
  unsigned char head[8];
  PutBigEndianS32(head, static_cast<SInt32>(offsetInChunk));
  PutBigEndianU16(head + 4, static_cast<UInt16>(raChunk));
  PutBigEndianU16(head + 6, static_cast<UInt16>(strip));
  fAuxStream->SetMarker(static_cast<SInt32>(locator), streamFrom_Start);
  fAuxStream->WriteBlock(head, sizeof head);
  fAuxStream->SetMarker(marker, streamFrom_Start);
}

void TChunkedConverter::ShowCaption(char const* caption) {
  if (fProgress == nullptr || !fShowProgress) return;
  fProgress->SetCaption(LStr255(caption));
  // Captions and steps are also the points at which a cancel is noticed.
  if (fProgress->Cancelled()) Throw_(kCancelledErr);
}

void TChunkedConverter::AdvanceProgress(long steps) {
  if (fProgress == nullptr || !fShowProgress) return;
  fProgress->Advance(steps);
  if (fProgress->Cancelled()) Throw_(kCancelledErr);
}

void TChunkedConverter::WriteOutput(void const* bytes, long count) {
  if (fOutput == nullptr) Throw_(kNotReadyErr);
  fOutput->WriteBlock(bytes, static_cast<SInt32>(count));
}

// Answers 0 without an output file, whereas writing and positioning throw.
long TChunkedConverter::OutputPosition() const { return fOutput != nullptr ? fOutput->GetMarker() : 0; }

void TChunkedConverter::SetOutputPosition(long position) {
  if (fOutput == nullptr) Throw_(kNotReadyErr);
  fOutput->SetMarker(static_cast<SInt32>(position), streamFrom_Start);
}
