/*
 * Defines the abstract painter's virtual destructor, through which implementations are destroyed.
 */
#include "location/TDashboardPainter.h"

TDashboardPainter::~TDashboardPainter() = default;
