#pragma once
// Helpers shared by the body tests: a listener that records messages, the built-in bodies
// made as the data-file builder makes them, and a scratch folder.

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

// A new empty folder under the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& Path() const { return fPath; }
  // Makes a file (and its folders) below the folder; returns its path.
  std::string AddFile(const std::string& relativePath, const std::string& contents = "x") const;

 private:
  std::string fPath;
};

// The bytes of a stream, from its start.
std::vector<unsigned char> StreamBytes(LHandleStream& stream);
