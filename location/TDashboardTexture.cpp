/*
 * Defines the virtual destructor through which owners delete a view's picture.
 */
#include "location/TDashboardTexture.h"

TDashboardTexture::~TDashboardTexture() = default;
