/*
 * Destroys a city message without deleting the place or body it points to.
 */
#include "bodies/TCityMessage.h"

TCityMessage::~TCityMessage() = default;
