/*
 * Gives the progress interface its out-of-line destructor and an empty SetTitle, so
 * implementations without a window need not override it.
 */
#include "layers/TConversionProgress.h"

TConversionProgress::~TConversionProgress() = default;

void TConversionProgress::SetTitle(LStr255 const&) {}
