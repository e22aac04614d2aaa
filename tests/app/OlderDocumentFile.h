#pragma once
// Writes a document in the older binary form a version-20 file has: the version word, the
// window's edges and its two flags, then the document's own stream.

#include <filesystem>
#include <fstream>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/UOptions.h"
#include "foundation/files/LHandleStream.h"

inline void WriteOlderDocumentFile(TCorvantisDoc& document, const std::filesystem::path& path) {
  constexpr SInt32 kVersion = 20;
  LHandleStream stream;
  stream.WriteInt32(kVersion);
  for (SInt16 edge : {SInt16(50), SInt16(60), SInt16(550), SInt16(860)}) stream.WriteInt16(edge);
  stream.WriteUInt8(1);
  stream.WriteUInt8(0);
  UOptions::sVersionBeingRead = kVersion;
  document.WriteToOlderStream(stream, kVersion);
  std::string bytes(std::size_t(stream.GetLength()), '\0');
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), stream.GetLength());
  std::ofstream(path, std::ios::binary) << bytes;
}
