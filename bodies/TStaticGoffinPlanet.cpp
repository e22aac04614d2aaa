/*
 * Describes a body whose multipliers and coefficients lie in two separate tables, converted one
 * after the other. The four term counts follow the shared record in both reading and writing.
 */
#include "bodies/TStaticGoffinPlanet.h"

#include <algorithm>

#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/files/LStream.h"

namespace {

constexpr SInt32 kPlutoTermCounts[4] = {6, 14, 22, 43};

}  // namespace

TStaticGoffinPlanet::TStaticGoffinPlanet(PlanetID planetID, PlanetID parentID)
    : TStaticDataPlanet(planetID, parentID) {}

TStaticGoffinPlanet::TStaticGoffinPlanet(LStream* stream, const LFile* dataFile)
    : TStaticDataPlanet(stream, dataFile) {
  ReadTermCounts(stream, fTermCounts, kRows);
}

TDynamicPlanet* TStaticGoffinPlanet::CreateDynamic(TSituation* situation) {
  return new TDynamicGoffinPlanet(this, fPlanetID, fParentID, situation);
}

void TStaticGoffinPlanet::DoEndianFlipping(Handle data) {
  // 43 rows of three 2-byte multipliers put the coefficients at offset 258, where each row is 48
  // bytes of doubles.
  const long coefficients = FlipRows(data, 0, kRows, 3, 0);
  FlipRows(data, coefficients, kRows, 0, 6);
}

void TStaticGoffinPlanet::WritePlanet(LStream* stream, SInt32 first, SInt32 second) {
  TStaticDataPlanet::WritePlanet(stream, first, second);
  // Counts read earlier are overwritten here.
  std::copy(std::begin(kPlutoTermCounts), std::end(kPlutoTermCounts), fTermCounts);
  for (SInt32 count : fTermCounts) stream->WriteInt32(count);
}
