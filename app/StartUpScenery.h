#pragma once
// The scenery list of the start-up: the scenery files' services, gScenery read from the
// scenery folder, and the location services that find the sceneries in it.

void MakeScenery();
