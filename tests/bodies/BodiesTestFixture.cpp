/*
 * Makes the set of bodies that the tests run on and gives them small tools to find one, record
 * messages and copy a stream's bytes. MakeBuiltInBodies fills heap objects one by one, collects
 * them in a vector and links them into one tree at the end. Vector and tree then refer to the same
 * objects, so they must be freed once, through DeleteBuiltInBodies. FindBody searches the vector,
 * and its result is valid until that deletion.
 */
#include "BodiesTestFixture.h"

#include "bodies/TFamilyObject.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/system/TMessage.h"
#include "platform/Handles.h"

void MessageRecorder::ListenToMessage(const TMessage* message) { fMessages.push_back(message->GetMessage()); }

std::vector<TStaticPlanet*> MakeBuiltInBodies() {
  std::vector<TStaticPlanet*> bodies;
  auto add = [&](TStaticPlanet* body) { bodies.push_back(body); };
  auto sun = new TStaticSunPlanet(0, 0);
  sun->FillAsSun();
  add(sun);
  // The fill operation comes in as a pointer to member, so one call makes one body and the calls
  // below read as the list of bodies.
  auto vsop = [&](void (TStaticVSOP87Planet::*fill)(long, PlanetIndicies*)) {
    auto body = new TStaticVSOP87Planet(0, 0);
    (body->*fill)(0, nullptr);
    add(body);
  };
  auto plain = [&](void (TStaticPlanet::*fill)()) {
    auto body = new TStaticPlanet(0, 0);
    (body->*fill)();
    add(body);
  };
  auto galilean = [&](void (TStaticGalileanMoon::*fill)()) {
    auto body = new TStaticGalileanMoon(0, 0);
    (body->*fill)();
    add(body);
  };
  vsop(&TStaticVSOP87Planet::FillAsMercury);
  vsop(&TStaticVSOP87Planet::FillAsVenus);
  vsop(&TStaticVSOP87Planet::FillAsEarth);
  auto moon = new TStaticChaprontPlanet(0, 0);
  moon->FillAsMoon(0);
  add(moon);
  vsop(&TStaticVSOP87Planet::FillAsMars);
  plain(&TStaticPlanet::FillAsPhobos);
  plain(&TStaticPlanet::FillAsDeimos);
  vsop(&TStaticVSOP87Planet::FillAsJupiter);
  galilean(&TStaticGalileanMoon::FillAsIo);
  galilean(&TStaticGalileanMoon::FillAsEuropa);
  galilean(&TStaticGalileanMoon::FillAsGanymede);
  galilean(&TStaticGalileanMoon::FillAsCallisto);
  // Saturn, Uranus and Neptune are made as their own classes, because the class decides the tag of
  // a body's record.
  auto saturn = new TStaticSaturn(0, 0);
  saturn->FillAsSaturn(0, nullptr);
  add(saturn);
  for (auto fill : {&TStaticPlanet::FillAsMimas, &TStaticPlanet::FillAsEnceladus, &TStaticPlanet::FillAsTethys,
                    &TStaticPlanet::FillAsDione, &TStaticPlanet::FillAsRhea, &TStaticPlanet::FillAsTitan,
                    &TStaticPlanet::FillAsHyperion, &TStaticPlanet::FillAsIapetus, &TStaticPlanet::FillAsPhoebe}) {
    plain(fill);
  }
  auto uranus = new TStaticUranus(0, 0);
  uranus->FillAsUranus(0, nullptr);
  add(uranus);
  for (auto fill : {&TStaticPlanet::FillAsMiranda, &TStaticPlanet::FillAsAriel, &TStaticPlanet::FillAsUmbriel,
                    &TStaticPlanet::FillAsTitania, &TStaticPlanet::FillAsOberon}) {
    plain(fill);
  }
  auto neptune = new TStaticNeptune(0, 0);
  neptune->FillAsNeptune(0, nullptr);
  add(neptune);
  plain(&TStaticPlanet::FillAsTriton);
  plain(&TStaticPlanet::FillAsNereid);
  auto pluto = new TStaticGoffinPlanet(0, 0);
  pluto->FillAsPluto(0);
  add(pluto);
  // The order is that of the records, not of the IDs: Nix (40) comes before Hydra (39).
  for (auto fill : {&TStaticPlanet::FillAsCharon, &TStaticPlanet::FillAsNix, &TStaticPlanet::FillAsHydra,
                    &TStaticPlanet::FillAsCeres, &TStaticPlanet::FillAsEris, &TStaticPlanet::FillAsDysnomia,
                    &TStaticPlanet::FillAsHaumea, &TStaticPlanet::FillAsMakemake}) {
    plain(fill);
  }
  // OrderObjects gets a copy typed as family objects, so bodies keeps its own order whatever
  // happens to the copy.
  std::vector<TFamilyObject*> nodes(bodies.begin(), bodies.end());
  TFamilyObject::OrderObjects(nodes);
  return bodies;
}

// Relies on the Sun still being the first element; a reordered vector would free only a part of
// the tree.
void DeleteBuiltInBodies(std::vector<TStaticPlanet*>& bodies) {
  if (!bodies.empty()) delete bodies.front();  // the Sun takes its family with it
  bodies.clear();
}

TStaticPlanet* FindBody(const std::vector<TStaticPlanet*>& bodies, SInt32 planetID) {
  for (TStaticPlanet* body : bodies) {
    if (body->GetPlanetID() == planetID) return body;
  }
  return nullptr;
}

std::vector<unsigned char> StreamBytes(LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  // The bytes are copied, so the result outlives the stream and later writes to it.
  const auto* begin = reinterpret_cast<const unsigned char*>(*h);
  return std::vector<unsigned char>(begin, begin + stream.GetLength());
}
