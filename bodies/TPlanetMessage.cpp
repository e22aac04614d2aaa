/*
 * Defines the message's destructor, which leaves the body it carries alone.
 */
#include "bodies/TPlanetMessage.h"

TPlanetMessage::~TPlanetMessage() = default;
