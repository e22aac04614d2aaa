#pragma once
// The font families installed on this system, as fontconfig lists them: UTF-8 names, each
// once, in byte order. Read from fontconfig once per process; later calls answer the same list.

#include <string>
#include <vector>

const std::vector<std::string>& InstalledFontFamilies();
// How many times fontconfig was asked (1 after the first call).
int InstalledFontFamilyReads();
