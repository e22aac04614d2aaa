/*
 * Defines the single shared settings object, which starts at its factory values.
 */
#include "render/TOpenGLPreferences.h"

TOpenGLPreferences gOpenGLPreferences;
