#pragma once
// Registers the sliders, the colour controls and the clusters under their class identifiers.

void RegisterSliderClasses();
