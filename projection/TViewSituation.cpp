/*
 * Gives the abstract situation interface its virtual destructor, defined out of line.
 */
#include "projection/TViewSituation.h"

TViewSituation::~TViewSituation() = default;
