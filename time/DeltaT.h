#pragma once
// Delta T: dynamical time less Universal Time, in seconds, as a function of the Julian
// date (UT).

// The older set of fits over the Julian date (a parabola in the far past and future,
// polynomials between, and a common correction term).
double ApproximateDeltaT2(double julianDate);

// The polynomial expressions of Espenak and Meeus (2006, "Five Millennium Canon of Solar
// Eclipses", NASA/TP-2006-214141), chosen by the calendar year of the date.
double ApproximateDeltaT3(double julianDate);

// Delta T in days for the date, by the delta-T preferences of the application: mode 1 the
// user's value, mode 2 the older fits, any other mode the Espenak-Meeus expressions.
double DeltaTDaysForPreferences(double julianDate, int mode, double userDeltaTSeconds);
