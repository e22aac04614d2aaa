#pragma once
// A location on the Earth for the background tests.

class TLocation;

// A new location on the Earth at the elevation (metres); the caller hands it to a situation.
TLocation* NewEarthLocation(double elevationMetres);
