#pragma once
// A new window started as a spaceship (Shift and Control held while it is made) that has no
// spaceship start document of its own.

class TSituation;

// The observer leaves the ground in a spaceship: from a place on a body larger than 50 km
// in radius (3.342293562027895e-07 AU) and less than 100 m up, the ship starts above that
// place at ten times the planets' lift-off height (kilometres); from anywhere else it starts
// where the new spaceship location puts it. The Moon is no longer drawn enlarged.
void PlaceNewSpaceship(TSituation* situation);
