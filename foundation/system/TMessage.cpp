/*
 * Holds the message class's only out-of-line member, its virtual destructor.
 */
#include "foundation/system/TMessage.h"

TMessage::~TMessage() = default;
