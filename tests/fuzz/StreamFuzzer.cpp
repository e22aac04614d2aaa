// The typed reads of the streams. The first byte chooses the stream over the rest of the
// input (a borrowed block, an owned block, a growing block, a file); each byte after it
// chooses the next read, or a move of the marker, until the input runs out, so that reads
// meet every kind of short or damaged data at every position. Reads that can throw throw
// LException only.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "platform/LException.h"

namespace {

void RunRead(LStream& stream, std::uint8_t op) {
  switch (op % 24) {
    case 0: stream.ReadInt8(); break;
    case 1: stream.ReadUInt16(); break;
    case 2: stream.ReadInt32(); break;
    case 3: stream.ReadBoolean(); break;
    case 4: stream.ReadFloat(); break;
    case 5: stream.ReadDouble(); break;
    case 6: {
      unsigned char text[256];
      stream.ReadPString(text);
      break;
    }
    case 7: {
      std::string text;
      stream.ReadSTLString(text);
      break;
    }
    case 8: delete[] stream.MakePString(); break;
    case 9: {
      LFile file;
      stream.ReadLFile(file);
      break;
    }
    case 10: {
      RGBColor colour;
      stream.ReadColour(colour);
      break;
    }
    case 11: {
      Point point;
      stream.ReadPoint(point);
      break;
    }
    case 12: {
      SPaneInfo info;
      stream.ReadPaneInfo(info);
      break;
    }
    case 13: {
      SScrollerViewInfo info;
      stream.ReadScrollerViewInfo(info);
      break;
    }
    case 14: {
      SControlInfo info;
      stream.ReadControlInfo(info);
      break;
    }
    case 15: {
      SViewInfo info;
      stream.ReadViewInfo(info);
      break;
    }
    case 16: {
      SInt32 size = 0;
      std::free(stream.ReadAllDataIntoNewBlock(size));
      break;
    }
    case 17: {
      SInt32 size = 0;
      std::free(stream.ReadAllDataIntoNullTerminatedBlock(size));
      break;
    }
    case 18: {
      char block[64];
      stream.ReadBlock(block, SInt32(op % 64));
      break;
    }
    case 19: {
      LHandleStream copy;
      copy.AddBytesFromStream(&stream, SInt32(op) * 97);
      break;
    }
    case 20: stream.SetMarker(SInt32(op) - 128, streamFrom_Marker); break;
    case 21: stream.SetMarker(SInt32(op % 32), streamFrom_End); break;
    case 22: stream.SetMarker(SInt32(op % 32), streamFrom_Start); break;
    default: {
      char block[300];
      stream.ReadData(block, SInt32(op) + 44);
      break;
    }
  }
}

void RunReads(LStream& stream, const std::uint8_t* ops, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    try {
      RunRead(stream, ops[i]);
    } catch (const LException&) {
      // a short or malformed read is refused; the next read goes on from the marker
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > fuzzsupport::kMaximumInput) return 0;
  // The first byte: the stream kind and how many of the bytes after it are reads (the
  // rest is the stream's content).
  const std::uint8_t kind = data[0] % 4;
  const std::size_t opCount = std::min<std::size_t>(size - 1, 1 + data[0] / 4);
  const std::uint8_t* ops = data + 1;
  std::vector<std::uint8_t> content(data + 1 + opCount, data + size);
  switch (kind) {
    case 0: {
      LDataStream stream(content.data(), SInt32(content.size()));
      RunReads(stream, ops, opCount);
      break;
    }
    case 1: {
      LHandleStream stream;
      stream.WriteData(content.data(), SInt32(content.size()));
      stream.SetMarker(0, streamFrom_Start);
      RunReads(stream, ops, opCount);
      break;
    }
    case 2: {
      TFastHandleStream stream(64);
      stream.WriteData(content.data(), SInt32(content.size()));
      stream.SetMarker(0, streamFrom_Start);
      RunReads(stream, ops, opCount);
      break;
    }
    default: {
      const std::string path = fuzzsupport::WriteScratchFile("stream.dat", content.data(), content.size());
      LFileStream stream{LFile(path)};
      try {
        stream.OpenDataFork(fsRdPerm);
      } catch (const LException&) {
        std::abort();  // the file was just written
      }
      RunReads(stream, ops, opCount);
      break;
    }
  }
  return 0;
}
