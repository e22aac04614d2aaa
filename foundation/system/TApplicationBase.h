#pragma once
// The preferences of the application object that the foundation, time and body code read.
// The application shell derives its application object from this; tests and tools use it
// as it stands, with the factory values.

#include "platform/MacTypes.h"

class TApplicationBase {
 public:
  TApplicationBase();
  virtual ~TApplicationBase();

  // Delta T: 0 = Espenak-Meeus expressions, 1 = the user's value, 2 = older fits.
  UInt8 fDeltaTMode = 0;
  double fUserDeltaT = 63.8;            // seconds
  UInt8 fDefaultFlowState = 3;          // forward
  SInt32 fStepInterval = 0;             // sixtieths of a second
  double fStepScalingReference = 0.0;   // seconds
  double fCrossFadeDuration = 0.0;      // seconds

  // Display formats: 1 sexagesimal with seconds, 2 whole units with decimal minutes, 3 decimal.
  SInt32 fRAFormat = 2;
  SInt32 fDecFormat = 2;
  SInt32 fAltFormat = 2;
  SInt32 fAzimuthFormat = 5;            // 0 to 9
  UInt8 fUseParsecs = 0;                // beyond 10000 AU: parsecs instead of light-years
  double fGazeAltitude = 25.0;          // degrees

  UInt8 fLabelArrows = 1;
  UInt8 fShadersOn = 1;
  UInt8 fPlanetShaderOn = 1;
  UInt8 fNormalMapOn = 1;
  UInt8 fSpecularMapOn = 1;
  UInt8 fNightLightsMapOn = 1;
  UInt8 fDistanceSphereShaderOn = 1;
};

// The running application; a default object with factory values until the shell installs its own.
extern TApplicationBase* gXApplication;

// Filled once by the program's entry before anything else runs.
extern UInt32 gPhysicalBytesOfRAM;
extern UInt32 gLogicalBytesOfRAM;
extern UInt8 gVMOn;

// Sets the three globals from the physical and the logical memory size in bytes: the sizes
// are clamped to 32 bits, and virtual memory counts as on when the logical size exceeds the
// physical size by more than a tenth.
void SetMemorySizes(UInt64 physicalBytes, UInt64 logicalBytes);
// Measures the memory of this machine (physical memory, and physical plus swap as the
// logical size) and sets the globals; the program's entry calls it first.
void MeasureMemorySizes();
