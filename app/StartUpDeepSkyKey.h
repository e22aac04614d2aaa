#pragma once
// C in a sky view switches the deep-sky catalogue's layer on and off, when the catalogue was
// loaded; typed without the catalogue, the key is taken and does nothing.

void InstallDeepSkyKey();
