// TIntegerCartesian in streams: three big-endian signed 32-bit integers. A failed write throws
// its status rather than leave a short record behind unnoticed.
#include "foundation/files/LStream.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "platform/LException.h"

void TIntegerCartesian::WriteSelf(LStream* stream) const {
  ThrowIfOSErr_(stream->WriteInt32(x));
  ThrowIfOSErr_(stream->WriteInt32(y));
  ThrowIfOSErr_(stream->WriteInt32(z));
}

void TIntegerCartesian::ReadSelf(LStream* stream) {
  x = stream->ReadInt32();
  y = stream->ReadInt32();
  z = stream->ReadInt32();
}
