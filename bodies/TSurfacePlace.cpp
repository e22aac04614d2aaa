/*
 * Defines the virtual destructor that lets implementations be deleted through TSurfacePlace.
 */
#include "bodies/TSurfacePlace.h"

TSurfacePlace::~TSurfacePlace() = default;
