/*
 * Ties the ephemeris window and its table to their class identifiers, which must happen before a
 * layout can create them.
 */
#include "analysis/ephemeris/URegistrarEphemeris.h"

#include "analysis/ephemeris/TEphemerisBrowser.h"
#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "framework/URegistrar.h"

void URegistrarEphemeris::RegisterEphemerisClasses() {
  URegistrar::RegisterClass<TEphemerisGeneratorWindow>(TEphemerisGeneratorWindow::class_ID);
  URegistrar::RegisterClass<TEphemerisBrowser>(TEphemerisBrowser::class_ID);
}
