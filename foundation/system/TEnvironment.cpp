/*
 * Defines the one global environment record, whose fields start at zero.
 */
#include "foundation/system/TEnvironment.h"

TEnvironment gEnvironment;
