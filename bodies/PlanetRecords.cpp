/*
 * Converts body descriptions to and from tagged, length-framed records. Writing reserves the
 * length field, lets the description write itself, then goes back to fill the length in. Reading
 * copies each record into its own buffer and hands it to NewStaticPlanetFromRecord, so the main
 * stream moves on by the stated length whatever the body's reader does. The tag numbers in the
 * factory and in GetPlanetClassTag must agree.
 */
#include "bodies/PlanetRecords.h"

#include <memory>

#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LStream.h"
#include "platform/LException.h"

TStaticPlanet* NewStaticPlanetFromRecord(SInt8 classTag, LStream* record, const LFile* dataFile) {
  switch (classTag) {
    case 0: return new TStaticPlanet(record);
    case 1: return new TStaticSunPlanet(record);
    case 2: return new TStaticSaturn(record, dataFile);
    case 3: return new TStaticUranus(record, dataFile);
    case 4: return new TStaticNeptune(record, dataFile);
    case 5: return new TStaticGoffinPlanet(record, dataFile);
    case 6: return new TStaticChaprontPlanet(record, dataFile);
    case 7: return new TStaticVSOP87Planet(record, dataFile);
    case 8: return new TStaticGalileanMoon(record);
    case 9: return new TStaticUserPlanet(record);
    default: return nullptr;
  }
}

SInt8 GetPlanetClassTag(const TStaticPlanet& planet) {
  // Most derived kinds first.
  if (dynamic_cast<const TStaticSaturn*>(&planet)) return 2;
  if (dynamic_cast<const TStaticUranus*>(&planet)) return 3;
  if (dynamic_cast<const TStaticNeptune*>(&planet)) return 4;
  if (dynamic_cast<const TStaticVSOP87Planet*>(&planet)) return 7;
  if (dynamic_cast<const TStaticGoffinPlanet*>(&planet)) return 5;
  if (dynamic_cast<const TStaticChaprontPlanet*>(&planet)) return 6;
  if (dynamic_cast<const TStaticSunPlanet*>(&planet)) return 1;
  if (dynamic_cast<const TStaticGalileanMoon*>(&planet)) return 8;
  if (dynamic_cast<const TStaticUserPlanet*>(&planet)) return 9;
  // A description that matches no test gets the plain kind's tag, so a new derived class needs a
  // test here as well as a case in the factory.
  return 0;
}

void WritePlanetRecord(LStream* stream, SInt8 classTag, TStaticPlanet& planet) {
  stream->WriteInt8(classTag);
  // The body's size is unknown until it is written, so the length's position is kept and a zero
  // holds its place.
  const SInt32 lengthAt = stream->GetMarker();
  stream->WriteInt32(0);
  planet.WritePlanet(stream, 0, 0);
  const SInt32 end = stream->GetMarker();
  stream->SetMarker(lengthAt, streamFrom_Start);
  // The length leaves out its own four bytes: with lengthAt = 101 and end = 305 it is 200.
  stream->WriteInt32(end - lengthAt - 4);
  // Back to the end, or the next record would overwrite this body.
  stream->SetMarker(end, streamFrom_Start);
}

std::vector<TStaticPlanet*> ReadPlanetRecords(LStream* stream, const LFile* dataFile,
                                              std::vector<TPlanetRecordProblem>* problems) {
  std::vector<TStaticPlanet*> planets;
  auto note = [&](SInt32 number, ExceptionCode error) {
    if (problems != nullptr) problems->push_back({number, error});
  };
  auto left = [&] { return stream->GetLength() - stream->GetMarker(); };

  if (left() < 4) {
    note(0, err_ShortPlanetRecord);
    return planets;
  }
  const SInt32 count = stream->ReadInt32();
  if (count < 0) {
    note(0, err_BadPlanetRecord);
    return planets;
  }
  for (SInt32 number = 1; number <= count; ++number) {
    // One byte of tag and four of length must remain before either is read.
    if (left() < 5) {
      note(number, err_ShortPlanetRecord);  // fewer records than counted
      break;
    }
    const SInt8 tag = stream->ReadInt8();
    const SInt32 length = stream->ReadInt32();
    // Checked before the length sizes the buffer and the block read.
    if (length < 0 || length > left()) {
      note(number, err_ShortPlanetRecord);
      break;
    }
    // Each record is read from its own bytes, so a damaged one cannot reach the next.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[length > 0 ? length : 1]);
    stream->ReadBlock(bytes.get(), length);
    // The stream reads from bytes, which are freed at the end of this pass, so a description must
    // not keep pointers into them.
    LDataStream record(bytes.get(), length);
    try {
      if (TStaticPlanet* planet = NewStaticPlanetFromRecord(tag, &record, dataFile)) planets.push_back(planet);
    } catch (const LException& e) {
      // The main stream already stands at the next record, so the loop can go on.
      note(number, e.GetErrorCode());
    }
  }
  return planets;
}
