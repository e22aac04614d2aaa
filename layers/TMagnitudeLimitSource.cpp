/*
 * Defines the virtual destructor, so implementations can be destroyed through this interface.
 */
#include "layers/TMagnitudeLimitSource.h"

TMagnitudeLimitSource::~TMagnitudeLimitSource() = default;
