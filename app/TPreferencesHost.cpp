/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "app/TPreferencesHost.h"

TPreferencesHost::~TPreferencesHost() = default;
