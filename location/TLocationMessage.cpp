/*
 * Gives the message class its out-of-line destructor, which releases nothing.
 */
#include "location/TLocationMessage.h"

TLocationMessage::~TLocationMessage() = default;
