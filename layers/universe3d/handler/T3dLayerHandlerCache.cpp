// The handler's cache file. The file has no version, length or checksum, so it is read as
// outside input: every count is checked against the bytes left before anything is
// allocated, the attributes join the handler's arrays only when the whole file has read,
// and a file that fails a check is refused ('asrt') like a missing cache.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "platform/LException.h"

namespace {

// The smallest names record: two floats and two empty Pascal strings.
constexpr SInt32 kSmallestNamesRecord = 4 + 4 + 1 + 1;

SInt32 CacheBytesLeft(const LStream* stream) { return stream->GetLength() - stream->GetMarker(); }

void RequireInCache(bool condition) {
  if (!condition) Throw_(err_AssertFailed);
}

void WriteAttributes(LStream* stream, const TTullyAttributeArray& array) {
  UInt32 count = 0;
  for (const TTullyAttribute* a : array) count += a != nullptr;
  stream->WriteUInt32(count);
  for (const TTullyAttribute* a : array) {
    if (a != nullptr) a->WriteToStream(stream);
  }
}

std::vector<std::unique_ptr<TTullyAttribute>> ReadAttributes(LStream* stream, const TLanguageTranslator* translator) {
  RequireInCache(CacheBytesLeft(stream) >= 4);
  const UInt32 count = stream->ReadUInt32();
  RequireInCache(count <= static_cast<UInt32>(CacheBytesLeft(stream) / TTullyAttribute::kSmallestStreamForm));
  std::vector<std::unique_ptr<TTullyAttribute>> attributes;
  attributes.reserve(count);
  for (UInt32 i = 0; i < count; ++i) {
    RequireInCache(CacheBytesLeft(stream) >= TTullyAttribute::kSmallestStreamForm);
    attributes.push_back(std::make_unique<TTullyAttribute>(stream, translator));
  }
  return attributes;
}

void Keep(std::vector<std::unique_ptr<TTullyAttribute>>& attributes, TTullyAttributeArray& array) {
  for (auto& a : attributes) array.Add(T3dLayerHandler::KeepAttribute(std::move(a)));
}

}  // namespace

void T3dLayerHandler::WriteToStream(LStream* stream) const {
  ThrowIfNil_(stream);
  ThrowIfNil_(fStore.get());
  stream->WriteUInt8(kCacheFileKind);
  stream->WriteInt32(k3dLayerID);
  stream->WriteDouble(fHubbleConstant);
  const SInt32 length = fNames->GetLength();
  stream->WriteInt32(length);
  if (length > 0) {
    std::vector<std::byte> names(static_cast<size_t>(length));
    fNames->SetMarker(0, streamFrom_Start);
    fNames->ReadBlock(names.data(), length);
    stream->WriteBlock(names.data(), length);
  }
  WriteAttributes(stream, sFilamentInfo);
  WriteAttributes(stream, sGroupInfo);
  WriteAttributes(stream, sTypeInfo);
  fStore->WriteToStream(stream);
}

void T3dLayerHandler::ReadFromStream(LStream* stream, TLanguageTranslator* translator) {
  auto store = std::make_unique<T3dDataInterface>();
  store->SetTranslator(translator);
  ThrowIfNil_(stream);
  // The whole file in memory: the checks below then measure what it holds. The buffer is
  // left uninitialised, as the read fills all of it: zeroing megabytes first only to
  // overwrite them was a noticeable part of the start-up.
  const SInt32 fileLength = stream->GetLength() - stream->GetMarker();
  RequireInCache(fileLength >= 1 + 4 + 8 + 4);
  const auto bytes = std::make_unique_for_overwrite<std::byte[]>(static_cast<size_t>(fileLength));
  stream->ReadBlock(bytes.get(), fileLength);
  LDataStream in(bytes.get(), fileLength);

  RequireInCache(in.ReadUInt8() == kCacheFileKind);
  const SInt32 handlerID = in.ReadInt32();
  const double hubble = in.ReadDouble();
  RequireInCache(std::isfinite(hubble) && hubble > 0.0);
  const SInt32 namesLength = in.ReadInt32();
  RequireInCache(namesLength >= 0 && namesLength <= CacheBytesLeft(&in));
  auto names = std::make_unique<LHandleStream>();
  if (namesLength > 0) {
    names->WriteBlock(bytes.get() + in.GetMarker(), namesLength);
    in.SetMarker(namesLength, streamFrom_Marker);
  }

  store->SetByteOrderHook(&EndianOrderChunk);
  std::vector<std::unique_ptr<TTullyAttribute>> filaments;
  std::vector<std::unique_ptr<TTullyAttribute>> groups;
  std::vector<std::unique_ptr<TTullyAttribute>> types;
  try {
    filaments = ReadAttributes(&in, store->GetTranslator());
    groups = ReadAttributes(&in, store->GetTranslator());
    types = ReadAttributes(&in, store->GetTranslator());
    store->ReadFromStream(&in, kRecordSize);
  } catch (const LException&) {
    // A string or block that runs past the end: the file is cut short.
    Throw_(err_AssertFailed);
  }
  RequireInCache(in.GetMarker() == in.GetLength());

  // Every record's names record lies inside the names stream.
  for (SInt32 chunk = 0; chunk < store->GetCubeCount(); ++chunk) {
    const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(chunk));
    for (SInt32 i = 0; i < store->GetChunkCount(chunk); ++i) {
      const SInt32 offset = records[i].fNamesOffset;
      RequireInCache(offset >= 0 && offset <= namesLength - kSmallestNamesRecord);
    }
  }

  fHandlerID = handlerID;
  fHubbleConstant = hubble;
  fNames = std::move(names);
  fStore = std::move(store);
  fStore->SetSortFunction(&SortChunk);
  Keep(filaments, sFilamentInfo);
  for (TTullyAttribute* a : sFilamentInfo) {
    if (a != nullptr && a->GetProperName() != nullptr) sFilamentByNameInfo.Add(a);
  }
  sFilamentByNameInfo.SetOrder(TTullyAttributeArray::kByProperName, true);
  Keep(groups, sGroupInfo);
  Keep(types, sTypeInfo);
}

void T3dLayerHandler::WriteCache() {
  const LFile cache = CacheFileFor(DisplayNameOf(fTextFile));
  std::string path;
  if (!cache.GetFileSystemPath(path)) return;
  // A name of its own: another copy of the program may be writing the same cache.
  const std::string temporary = MacFileHelper::UniqueSiblingPath(path, "new");
  {
    LFile file(temporary);
    if (!file.CreateFile()) return;
    LFileStream out(file);
    out.OpenDataFork(fsRdWrPerm);
    WriteToStream(&out);
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
}
