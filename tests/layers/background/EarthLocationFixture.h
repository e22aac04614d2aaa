#pragma once
// A location on the Earth for the background tests, made apart from the tests themselves:
// location/TPlanetLocation.h and render/CRGBColor.h both define the sky colour constants
// (kEarthHighNoon and others), so one file cannot include both.

class TLocation;

// A new location on the Earth at the elevation (metres); the caller hands it to a situation.
TLocation* NewEarthLocation(double elevationMetres);
