#include "layers/TConversionProgress.h"

TConversionProgress::~TConversionProgress() = default;
