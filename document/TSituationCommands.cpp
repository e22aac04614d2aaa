// The situation's commands: its undo history and its layers' option sets.

#include "document/TSituation.h"
#include "framework/LUndoer.h"
#include "layers/TLayer.h"
#include "render/LCommander.h"

bool TSituation::ObeyCommand(SInt32 command, void* ioParam) {
  // The undo history sees every command first, as an attachment of a commander does.
  if (fUndoer != nullptr && !fUndoer->Execute(command, ioParam)) return true;
  for (TLayer* layer : fLayers) {
    if (layer->ObeyCommand(command)) return true;
  }
  return false;
}

void TSituation::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   unsigned char* outName) {
  outEnabled = false;
  if (fUndoer != nullptr) {
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, outName};
    if (!fUndoer->Execute(msg_CommandStatus, &status)) return;
  }
  for (TLayer* layer : fLayers) {
    layer->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }
}
