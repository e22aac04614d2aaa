#pragma once
// Registers the toolbar's zoom controls with the class registry: 'ZoSl' TZoomSlider, 'ZooI'
// TZoomIcon, 'EleI' TElevationIcon; and has the sky view's elevation commands and Control
// with the wheel step through the elevation icon.

void RegisterZoomControlClasses();
