#pragma once
// Registers the ephemeris generator's classes for the layouts: the window 'EphW' and its
// table 'EpBr'.

class URegistrarEphemeris {
 public:
  static void RegisterEphemerisClasses();
};
