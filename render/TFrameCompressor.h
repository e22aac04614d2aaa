#pragma once
// The compression of recorded frames: one sequence for the program, whose frames are
// parts of pixel maps. This one stores frames uncompressed ('raw ', 32-bit A, R, G, B rows,
// every frame a key frame); the compression of the user's settings puts itself in its place
// while it exists.

#include "platform/MacTypes.h"
#include "platform/Movies.h"

struct PixMap;

class TFrameCompressor {
 public:
  TFrameCompressor();
  virtual ~TFrameCompressor();
  TFrameCompressor(const TFrameCompressor&) = delete;
  TFrameCompressor& operator=(const TFrameCompressor&) = delete;

  // Compresses the part of the pixel map inside rect (in the map's coordinates) as the next
  // frame, starting the sequence with the first frame: a new handle with the data (the caller
  // disposes of it), its size
  // in bytes and the sample flags. False, with empty outputs, when the map is missing, has
  // no pixels or rect is not inside its bounds. Throws 'asrt' when the compressor fails.
  virtual bool CompressFrame(PixMap** pixMap, Rect const& rect, char**& data, long& size, short& flags);
  // Ends the sequence; the next frame starts a new one.
  virtual void EndSequence();
  // The description of the sequence's samples (null before the first frame).
  virtual SampleDescriptionHandle GetImageDescription() const { return fDescription; }

  // The program's frame compressor: the one installed, else the built-in one (made on first
  // use). SetCompression installs one (not owned; null goes back to the built-in one).
  static TFrameCompressor& GetCompression();
  static void SetCompression(TFrameCompressor* compression);

 protected:
  SampleDescriptionHandle fDescription = nullptr;
};
