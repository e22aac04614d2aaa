#include "foundation/files/TCompletionObject.h"

TCompletionObject::TCompletionObject(LCommander* commander) : fCommander(commander) {}

TCompletionObject::~TCompletionObject() = default;

Boolean TCompletionObject::ObeyCommand(SInt32, void*) { return false; }
