/*
 * The default completion: it keeps the commander it is given without owning it and declines every
 * command and key.
 */
#include "foundation/files/TCompletionObject.h"
#include "platform/EventLoop.h"

TCompletionObject::TCompletionObject(LCommander* commander) : fCommander(commander) {}

TCompletionObject::~TCompletionObject() = default;

Boolean TCompletionObject::ObeyCommand(SInt32, void*) { return false; }

Boolean TCompletionObject::HandleKeyPress(const EventRecord&) { return false; }
