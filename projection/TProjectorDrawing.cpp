/*
 * Defines the one shared drawing pointer, null until something is installed.
 */
#include "projection/TProjectorDrawing.h"

TProjectorDrawing::~TProjectorDrawing() = default;

TProjectorDrawing* gProjectorDrawing = nullptr;
