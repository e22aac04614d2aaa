#pragma once
// The record the plug-in interface hands to plug-ins for each object drawn in a frame
// (its draw-time objects). Laid out by byte offset as the plug-ins read it; the fields
// the bodies do not fill are left as the caller set them.

#include <cstddef>

#include "platform/MacTypes.h"

struct PDrawTimeObject {
  double fDirection[3] = {0.0, 0.0, 0.0};  // 0: unit vector from the viewer, J2000 equatorial
  SInt32 fObjectID = 0;                     // 24: the object's identifier
  SInt32 fLayerID = 0;                      // 28: the layer that draws it
  SInt32 fReserved32 = 0;                   // 32
  SInt32 fIdentifier = 0;                   // 36: an identifier of the kind at 40
  OSType fIdentifierKind = 0;               // 40: 'PlId' for a body's PlanetID
  OSType fObjectType = 0;                   // 44: four-character object type
  SInt32 fMagnitude = 0;                    // 48: hundredths; 32767 when not computed
  SInt32 fReserved52 = 0;                   // 52
  SInt32 fReserved56 = 0;                   // 56
  SInt32 fDistance = 0;                     // 60: units of 1e-4 AU
  SInt16 fWindowV = 0;                      // 64: window point of the centre, vertical
  SInt16 fWindowH = 0;                      // 66: horizontal
  SInt32 fReserved68 = 0;                   // 68
  SInt32 fReserved72 = 0;                   // 72
  SInt32 fSceneReference = 0;               // 76: the scene being drawn, opaque
  SInt32 fPixelRadius = 0;                  // 80: half the diameter in pixels
};

static_assert(offsetof(PDrawTimeObject, fObjectID) == 24);
static_assert(offsetof(PDrawTimeObject, fLayerID) == 28);
static_assert(offsetof(PDrawTimeObject, fIdentifier) == 36);
static_assert(offsetof(PDrawTimeObject, fIdentifierKind) == 40);
static_assert(offsetof(PDrawTimeObject, fObjectType) == 44);
static_assert(offsetof(PDrawTimeObject, fMagnitude) == 48);
static_assert(offsetof(PDrawTimeObject, fDistance) == 60);
static_assert(offsetof(PDrawTimeObject, fWindowV) == 64);
static_assert(offsetof(PDrawTimeObject, fWindowH) == 66);
static_assert(offsetof(PDrawTimeObject, fSceneReference) == 76);
static_assert(offsetof(PDrawTimeObject, fPixelRadius) == 80);

// The planets layer's identifier.
constexpr SInt32 kPlanetLayerID = 10000;
