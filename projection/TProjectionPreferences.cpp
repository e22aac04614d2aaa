/*
 * Defines the shared settings object that projection code reads directly.
 */
#include "projection/TProjectionPreferences.h"

TProjectionPreferences gProjectionPreferences;
