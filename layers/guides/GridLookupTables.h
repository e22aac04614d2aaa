#pragma once
// The coordinate grid's lookup tables: sines and cosines every 5 degrees, each entry an
// integer value trunc(f(x) x 2147483647) stored as a double (units of 2^-31, as the
// catalogue's fixed-point directions). Right ascension runs 0 to 360 degrees (73 entries);
// declination is counted as the distance from the pole, 0 to 180 degrees (37 entries), so
// that its "cosine" table holds sin x and its "sine" table cos x. The application fills them
// once at start (TXApplication::MakeGCosAndSinTables, through FillGridLookupTables); zero
// until then.

constexpr int kGridRaEntries = 73;
constexpr int kGridDecEntries = 37;

extern double gRaCosArray[kGridRaEntries];
extern double gRaSinArray[kGridRaEntries];
extern double gDecCosArray[kGridDecEntries];
extern double gDecSinArray[kGridDecEntries];
// In this order: gRaCosArray, gRaSinArray, gDecCosArray, gDecSinArray.
extern double* gGridLookupTables[4];

void FillGridLookupTables();
