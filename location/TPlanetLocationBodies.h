#pragma once
// What a planet location asks of its body beyond the per-situation body's positions: the
// flattened surface, the Moon's umbra, and the body's list of named places.

class LStr255;
class TCartesian;
class TDynamicPlanet;
class TPolar;
class TStaticPlanet;

// Places a body-fixed point given by geodetic latitude on the body's ellipsoid (unchanged
// for a body without flattening).
void AdjustBodyVectorForOblateness(TDynamicPlanet* body, TCartesian& v);
// Whether the viewer (heliocentric, equatorial of date, AU) lies in the body's umbra;
// depth 0 outside, up to 1 on the axis.
bool IsViewerInBodyUmbra(TDynamicPlanet* body, double& depth, const TCartesian& viewer);

// The body's listed place nearest to the position (see TCityList::GetNearestCity).
bool GetBodyNearestCity(TStaticPlanet* body, const TPolar& where, LStr255& name, LStr255& country,
                        double& distanceKm, double& direction, double& timeZoneSeconds, TCartesian& cityVector,
                        LStr255& panorama);
// Latitude and longitude (radians) of a listed place of that name and country.
bool GetBodyCityLatLong(TStaticPlanet* body, const LStr255& name, const LStr255& country, double& latitude,
                        double& longitude);
// Postal codes of the body; false when none is found.
bool BodyPostalCodeLookUp(TStaticPlanet* body, const LStr255& code, const LStr255& country, double& latitude,
                          double& longitude, LStr255& name);
