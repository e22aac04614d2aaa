#include "render/TThemeAttachment.h"

#include "foundation/files/LStream.h"

TThemeAttachment::TThemeAttachment(LStream* stream) : LAttachment(msg_DrawOrPrint, true) {
  if (stream == nullptr) return;
  stream->ReadInt32();  // the message of the layout, replaced by the drawing message
  fExecuteHost = stream->ReadBoolean();
  for (SInt16& value : fValues) value = stream->ReadInt16();
  fMessage = msg_DrawOrPrint;
}

bool TThemeAttachment::Execute(MessageT message, void*) {
  return message == msg_DrawOrPrint ? fExecuteHost : true;
}
