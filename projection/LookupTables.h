#pragma once
// The cosine and sine tables of a chunk grid's boundaries that a chunked data interface
// lends its chunker (the chunker does not own them). For nRA columns and nDec rows:
// boundary i of longitude lies at i 2 pi / nRA (nRA + 1 entries), boundary j of
// declination at pi/2 - j pi / nDec (nDec + 1 entries).

struct LookupTables {
  double const* fCosRA = nullptr;
  double const* fSinRA = nullptr;
  double const* fCosDec = nullptr;
  double const* fSinDec = nullptr;
};
