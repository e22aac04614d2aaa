#pragma once
// The preferences the OpenGL drawer reads. The application shell keeps them in step with
// the preferences file (string list 10108 holds their keys); until then they hold the
// factory values. The planets layer keeps its specular-reflection setting here too.

#include "platform/MacTypes.h"

struct TOpenGLPreferences {
  bool fMultisampling = false;          // multisampled frame buffers
  SInt32 fMultisamplingLevel = 2;       // 1, 2 or 3: 2, 4 or 6 samples a pixel
  bool fPointSmoothing = false;         // round points
  bool fNicestPointSmoothing = true;    // the nicest point-smoothing hint for stars
  double fLineWidthFactor = 1.0;        // scales scaled line widths
  bool fPlanetSpecularReflection = true;  // the planets layer's Earth specular setting
  bool fUnroundedLabelPositions = true;  // labels may sit at fractions of a pixel
};

extern TOpenGLPreferences gOpenGLPreferences;
