/*
 * Reads and writes a planet's series index and stop-term tables after the base class's record, and
 * makes the matching per-situation body. Series are counted in 24-byte terms: the reading
 * constructor checks each one against the body's data length, then each stop term against its
 * series' length, so the index has to be read first. SetSeriesFromIndices fills the index from the
 * packed index file instead, and leaves the stop terms as they are.
 */
#include "bodies/TStaticVSOP87Planet.h"

#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicSaturn.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "foundation/files/LStream.h"
#include "platform/Handles.h"
#include "platform/LException.h"

// Set from the start, not only by InitializeVSOPUnit: with zeros every precision would pick
// the coarsest truncation (4600"), and the planets would stand arcminutes off their places.
double TStaticVSOP87Planet::gVSOPAllowableError[kLevels] = {4600, 1012, 222, 48, 0};
double TStaticVSOP87Planet::gVSOPAllowableSinceJ2000[kSpans] = {148, 1185, 4000};

namespace {

constexpr long kTermBytes = 24;  // three doubles

}  // namespace

// Puts back the values both arrays already start with, so a call changes nothing unless they were
// altered in between.
void TStaticVSOP87Planet::InitializeVSOPUnit() {
  const double errors[kLevels] = {4600, 1012, 222, 48, 0};
  const double spans[kSpans] = {148, 1185, 4000};
  for (int i = 0; i < kLevels; ++i) gVSOPAllowableError[i] = errors[i];
  for (int i = 0; i < kSpans; ++i) gVSOPAllowableSinceJ2000[i] = spans[i];
}

TStaticVSOP87Planet::TStaticVSOP87Planet(PlanetID planetID, PlanetID parentID)
    : TStaticDataPlanet(planetID, parentID) {}

TStaticVSOP87Planet::TStaticVSOP87Planet(LStream* stream, const LFile* dataFile)
    : TStaticDataPlanet(stream, dataFile) {
  // 4 * (36 + 270) = 1224 bytes. Testing for all of them here refuses a short record before any of
  // the extension is read.
  constexpr SInt32 kExtensionBytes = 4 * (kCoordinates * kPowers * 2 + kSpans * kLevels * kPowers * kCoordinates);
  if (stream->GetLength() - stream->GetMarker() < kExtensionBytes) Throw_(err_ShortPlanetRecord);

  const long terms = fDataLength / kTermBytes;
  for (auto& coordinate : fSeriesIndex) {
    for (auto& series : coordinate) {
      series[0] = stream->ReadInt32();
      series[1] = stream->ReadInt32();
      // A series must lie within the body's data, or the theory would read past them.
      if (series[0] < 0 || series[1] < 0 || long(series[0]) + series[1] > terms) Throw_(err_BadPlanetRecord);
    }
  }
  // The record runs by span, level, power and then coordinate, while the array has the coordinate
  // first. WritePlanet has to keep this same loop order.
  for (int span = 0; span < kSpans; ++span) {
    for (int level = 0; level < kLevels; ++level) {
      for (int power = 0; power < kPowers; ++power) {
        for (int c = 0; c < kCoordinates; ++c) {
          const SInt32 stop = stream->ReadInt32();
          if (stop < 0 || stop > fSeriesIndex[c][power][1]) Throw_(err_BadPlanetRecord);
          fStopTerms[c][span][level][power] = stop;
        }
      }
    }
  }
}

TDynamicPlanet* TStaticVSOP87Planet::CreateDynamic(TSituation* situation) {
  if (fPlanetID == kEarthID) return new TDynamicEarth(this, fPlanetID, fParentID, situation);
  return new TDynamicVSOP87Planet(this, fPlanetID, fParentID, situation);
}

TDynamicPlanet* TStaticSaturn::CreateDynamic(TSituation* situation) {
  return new TDynamicSaturn(this, fPlanetID, fParentID, situation);
}

TDynamicPlanet* TStaticUranus::CreateDynamic(TSituation* situation) {
  return new TDynamicVSOP87Planet(this, fPlanetID, fParentID, situation);
}

TDynamicPlanet* TStaticNeptune::CreateDynamic(TSituation* situation) {
  return new TDynamicVSOP87Planet(this, fPlanetID, fParentID, situation);
}

void TStaticVSOP87Planet::DoEndianFlipping(Handle data) {
  FlipRows(data, 0, int(GetHandleSize(data) / kTermBytes), 0, 3);
}

void TStaticVSOP87Planet::WritePlanet(LStream* stream, SInt32 first, SInt32 second) {
  TStaticDataPlanet::WritePlanet(stream, first, second);
  for (const auto& coordinate : fSeriesIndex) {
    for (const auto& series : coordinate) {
      stream->WriteInt32(series[0]);
      stream->WriteInt32(series[1]);
    }
  }
  for (int span = 0; span < kSpans; ++span) {
    for (int level = 0; level < kLevels; ++level) {
      for (int power = 0; power < kPowers; ++power) {
        for (int c = 0; c < kCoordinates; ++c) stream->WriteInt32(fStopTerms[c][span][level][power]);
      }
    }
  }
}

// The index file counts first terms from the start of the whole term data, but fSeriesIndex counts
// from the body's own first term, f0. With f0 = 100, a series at 130 is stored as 30 and
// fDataOffset is termData + 2400.
void TStaticVSOP87Planet::SetSeriesFromIndices(int planet, long termData, const PlanetIndicies* indices) {
  const long f0 = indices->First(planet, 0, 0);
  long total = 0;
  for (int c = 0; c < kCoordinates; ++c) {
    for (int p = 0; p < kPowers; ++p) {
      fSeriesIndex[c][p][0] = SInt32(indices->First(planet, c, p) - f0);
      fSeriesIndex[c][p][1] = indices->Count(planet, c, p);
      total += indices->Count(planet, c, p);
    }
  }
  // The sum of the counts is the body's extent only if its series follow one another from f0
  // without gaps.
  fDataLength = SInt32(kTermBytes * total);
  fDataOffset = SInt32(termData + kTermBytes * f0);
}
