/*
 * Gives the observer interface's virtual destructor its out-of-line definition.
 */
#include "projection/TObserverLocation.h"

TObserverLocation::~TObserverLocation() = default;
