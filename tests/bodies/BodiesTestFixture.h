#pragma once
// Helpers shared by the body tests: a listener that records messages, the built-in bodies
// made as the data-file builder makes them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"

class LHandleStream;
class TStaticPlanet;

class MessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  std::vector<SInt32> fMessages;
};

// The 41 built-in bodies in the builder's order, each filled by its fill operation
// (series positions 0, no index record), linked into one tree; the Sun first.
std::vector<TStaticPlanet*> MakeBuiltInBodies();
// Deletes the tree of MakeBuiltInBodies.
void DeleteBuiltInBodies(std::vector<TStaticPlanet*>& bodies);
TStaticPlanet* FindBody(const std::vector<TStaticPlanet*>& bodies, SInt32 planetID);

// The bytes of a stream, from its start.
std::vector<unsigned char> StreamBytes(LHandleStream& stream);
