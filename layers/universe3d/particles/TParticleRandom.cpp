#include "layers/universe3d/particles/TParticleRandom.h"

void TParticleRandom::Seed(UInt32 seed) {
  // Only the low 32 bits matter, read as a signed word as the C library does.
  SInt32 word = static_cast<SInt32>(seed);
  if (word == 0) word = 1;
  std::array<SInt32, 34> r{};
  r[0] = word;
  for (int i = 1; i < 31; ++i) {
    // 16807 * r[i-1] modulo 2^31 - 1 without overflow (Schrage).
    const SInt32 hi = r[i - 1] / 127773;
    const SInt32 lo = r[i - 1] % 127773;
    SInt32 next = 16807 * lo - 2836 * hi;
    if (next < 0) next += 2147483647;
    r[i] = next;
  }
  for (int i = 31; i < 34; ++i) r[i] = r[i - 31];
  for (int i = 0; i < 34; ++i) fTable[i] = static_cast<UInt32>(r[i]);
  // The ring: the next value is table[i - 31] + table[i - 3] with i = 34.
  fFront = 31;  // 34 - 3
  fRear = 3;    // 34 - 31
  for (int i = 34; i < 344; ++i) Next();
}

SInt32 TParticleRandom::Next() {
  // fTable is a ring of 34 words; the newest value replaces the oldest (i - 34).
  const UInt32 value = fTable[fRear] + fTable[fFront];
  const int slot = (fFront + 3) % 34;  // i - 34 + 34 = i, the slot of the oldest word
  fTable[slot] = value;
  fFront = (fFront + 1) % 34;
  fRear = (fRear + 1) % 34;
  return static_cast<SInt32>(value >> 1);
}
