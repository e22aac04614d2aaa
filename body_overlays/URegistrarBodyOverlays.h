#pragma once
// The classes of the body overlays' windows, made from layouts by their identifiers: the
// location-markers panel 'LMvi', the surface-features panel 'SFvi' with its browser 'sfDB',
// the distance-spheres view 'DSvi' with its browser 'dsDB', and the sphere editor 'dsED'.
// Also installs the windows behind the body's commands.

namespace URegistrarBodyOverlays {

void RegisterBodyOverlayClasses();

}  // namespace URegistrarBodyOverlays
