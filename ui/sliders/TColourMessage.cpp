/*
 * Gives the colour message's virtual destructor its single out-of-line definition.
 */
#include "ui/sliders/TColourMessage.h"

TColourMessage::~TColourMessage() = default;
