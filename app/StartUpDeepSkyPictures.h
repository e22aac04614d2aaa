#pragma once
// The texture caches of the deep-sky catalogues' object pictures, made over the horizon's
// texture cache for each catalogue handler that asks.

void InstallDeepSkyPictureCaches();
