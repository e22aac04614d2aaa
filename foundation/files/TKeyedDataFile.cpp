#include "foundation/files/TKeyedDataFile.h"

#include <memory>
#include <new>

#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/UFileUtilities.h"
#include "platform/LException.h"

namespace {

constexpr SInt32 kHeaderVersion = 1;
constexpr SInt32 kEntryBytes = 28;

void Write(LStream* stream, SInt32 value) { ThrowIfOSErr_(stream->WriteInt32(value)); }

// The bytes of a record: its length, or its stream's when that is not yet known.
SInt32 RecordLength(const TDataReference& entry) {
  if (entry.fLength != kUnknownRecordLength) return entry.fLength;
  return entry.fStream != nullptr ? entry.fStream->GetLength() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Entries and header

void TDataReference::WriteSelf(LStream* stream) const {
  Write(stream, fKey1);
  Write(stream, fKey2);
  Write(stream, fOffset);
  Write(stream, fLength);
  for (int i = 0; i < 3; ++i) Write(stream, 0);
}

void TDataReference::ReadSelf(LStream* stream) {
  fKey1 = stream->ReadInt32();
  fKey2 = stream->ReadInt32();
  fOffset = stream->ReadInt32();
  fLength = stream->ReadInt32();
  for (SInt32& word : fReserved) word = stream->ReadInt32();
  fStream = stream;
}

void TKeyedDataFile::WriteHeader(LStream* stream) {
  Write(stream, kKeyedDataFileMagic);
  Write(stream, kHeaderVersion);
  Write(stream, 0);
  Write(stream, 0);
  Write(stream, fEntryCount);
}

bool TKeyedDataFile::ReadHeader(LStream* stream) {
  if (stream->ReadInt32() != kKeyedDataFileMagic) return false;
  fVersion = stream->ReadInt32();
  stream->ReadInt32();  // reserved
  if (fVersion > 0) stream->ReadInt32();
  fEntryCount = stream->ReadInt32();
  return true;
}

// ---------------------------------------------------------------------------------------
// Opening

TKeyedDataFile::TKeyedDataFile(const LFile& file) : LFileStream(file) {
  if (!FileOrFolderExists()) {
    if (!CreateFile()) Throw_(fnfErr);
    OpenDataFork(fsRdWrPerm);
    WriteHeader(this);
    CloseDataFork();
  }
  OpenDataFork(fsRdPerm);
  ReadTable();
}

void TKeyedDataFile::ReadTable() {
  const SInt32 fileLength = GetLength();
  if (fileLength < 4 || !ReadHeader(this)) {
    fEntryCount = 0;  // not a container: it reads as empty
    return;
  }
  if (fEntryCount == 0) return;
  // The table and every record must lie inside the file: a damaged count or entry stops
  // here rather than sending readers past the end.
  const SInt64 left = SInt64(fileLength) - GetMarker();
  if (fEntryCount < 0 || SInt64(fEntryCount) * kEntryBytes > left) Throw_(eofErr);
  fEntries.resize(size_t(fEntryCount));
  for (TDataReference& entry : fEntries) {
    entry.ReadSelf(this);
    if (entry.fOffset < 0 || entry.fLength < 0 ||
        SInt64(entry.fOffset) + entry.fLength > fileLength)
      Throw_(eofErr);
  }
}

// ---------------------------------------------------------------------------------------
// Records

TDataReference* TKeyedDataFile::FindEntry(SInt32 key1, SInt32 key2) {
  for (TDataReference& entry : fEntries)
    if (entry.fKey1 == key1 && entry.fKey2 == key2) return &entry;
  return nullptr;
}

LStream* TKeyedDataFile::GetStreamForRead(SInt32 key1, SInt32 key2, SInt32& offset,
                                          SInt32& length) {
  const TDataReference* entry = FindEntry(key1, key2);
  offset = entry != nullptr ? entry->fOffset : 0;
  length = entry != nullptr ? entry->fLength : 0;
  return entry != nullptr ? entry->fStream : nullptr;
}

bool TKeyedDataFile::GetInt32(SInt32 key1, SInt32 key2, SInt32& value) {
  const TDataReference* entry = FindEntry(key1, key2);
  // A record written since opening counts with its stream's length.
  if (entry == nullptr || entry->fStream == nullptr || RecordLength(*entry) < 4) return false;
  entry->fStream->SetMarker(entry->fOffset, streamFrom_Start);
  unsigned char bytes[4];
  entry->fStream->ReadBlock(bytes, 4);
  value = static_cast<SInt32>((UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) |
                              (UInt32(bytes[2]) << 8) | UInt32(bytes[3]));
  return true;
}

LStream* TKeyedDataFile::GetStreamForWrite(SInt32 key1, SInt32 key2) {
  TDataReference* entry = FindEntry(key1, key2);
  SInt32 growth = 500;
  if (entry != nullptr)
    growth = entry->fLength == kUnknownRecordLength ? 510 : entry->fLength + 10;
  // Streams handed out stay alive until the file is destroyed, even when a later write
  // of the same keys replaces them, so a caller's pointer never dangles.
  fWriteStreams.push_back(std::make_unique<TFastHandleStream>(growth));
  if (entry == nullptr) {
    fEntries.emplace_back();
    entry = &fEntries.back();
    entry->fKey1 = key1;
    entry->fKey2 = key2;
    fEntryCount = static_cast<SInt32>(fEntries.size());
  }
  entry->fStream = fWriteStreams.back().get();
  entry->fOffset = 0;
  entry->fLength = kUnknownRecordLength;
  fChanged = true;
  return entry->fStream;
}

// ---------------------------------------------------------------------------------------
// Saving

TKeyedDataFile::~TKeyedDataFile() {
  if (!fChanged) return;
  try {
    Save();
  } catch (const LException&) {
    // A destructor cannot report: the container keeps its old contents, because the
    // files are exchanged only after the new one was written in full.
  }
}

void TKeyedDataFile::Save() {
  LFile tempFile;
  if (!CreateTempFile(tempFile)) return;
  {
    LFileStream temp(tempFile);
    temp.OpenDataFork(fsRdWrPerm);
    temp.SetLength(0);  // a temporary file left by an earlier failed save
    WriteHeader(&temp);
    const SInt32 tablePosition = temp.GetMarker();
    for (const TDataReference& entry : fEntries) entry.WriteSelf(&temp);

    for (TDataReference& entry : fEntries) {
      const SInt32 length = entry.fStream != nullptr ? RecordLength(entry) : 0;
      std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size_t(length) + 1]);
      if (!bytes) return;  // the container keeps its old contents; the temporary file stays
      if (length > 0) {
        entry.fStream->SetMarker(entry.fOffset, streamFrom_Start);
        entry.fStream->ReadBlock(bytes.get(), length);
      }
      entry.fOffset = temp.GetMarker();
      temp.WriteBlock(bytes.get(), length);
      entry.fStream = nullptr;
      entry.fLength = length;
    }

    temp.SetMarker(tablePosition, streamFrom_Start);
    for (const TDataReference& entry : fEntries) entry.WriteSelf(&temp);
    CloseDataFork();
    temp.CloseDataFork();
  }
  if (UFileUtilities::ExchangeFiles(*this, tempFile) != noErr) Throw_(fnfErr);
  tempFile.Delete();
}
