/*
 * Passes the commander on to the base class and adds no cleanup.
 */
#include "foundation/files/TNavCompletionObject.h"

TNavCompletionObject::TNavCompletionObject(LCommander* commander) : TCompletionObject(commander) {}

TNavCompletionObject::~TNavCompletionObject() = default;
