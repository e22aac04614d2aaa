#include "selection/TSelectionNameSource.h"

TSelectionNameSource::~TSelectionNameSource() = default;
