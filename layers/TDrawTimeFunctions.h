#pragma once
// The plug-ins' draw-time functions as the drawing layers see them. Before each frame the
// plug-in host picks the functions that want to see the frame's objects; a layer that draws
// an object then fills one draw-time record (plugins/api/CorvantisPlugin.h) and hands it
// over. The plug-in subsystem installs its host at start-up: null while there is none, and
// the layers then skip the step, as they do in a frame no function wants.

#include <cstring>
#include <string>
#include <string_view>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "plugins/api/CorvantisPlugin.h"

class TScene;

class TDrawTimeFunctions {
 public:
  virtual ~TDrawTimeFunctions();
  // False when no function wants this frame's objects.
  virtual bool HasActiveDrawTimeFunctions() const = 0;
  // Whether some function asked the layers for each object's text line this frame.
  virtual bool NamesWanted() const = 0;
  // The record's initial values (and, when names are wanted, the host's text buffer).
  virtual void InitializeDrawTimeObject(PDrawTimeObject& object) = 0;
  // Hands the record to the frame's functions (only the flagged ones when onlyFlagged);
  // true when one of them marked the object.
  virtual bool DoDrawTimeFunctions(TScene* scene, PDrawTimeObject* object, bool onlyFlagged) = 0;

  // Hands one object a layer drew at `direction` (J2000 unit vector), window point `where`, to
  // this frame's functions when there are any: `fill` (PDrawTimeObject&) adds what the layer
  // knows of the object; `describe` (LStr255&) writes its info line, asked only when names
  // are wanted.
  template <typename Fill, typename Describe>
  static void OfferDrawnObject(TScene* scene, SInt32 layerID, const TCartesian& direction, FPoint where, Fill fill,
                               Describe describe);

  // The installed host when this frame has functions to call, else null.
  static TDrawTimeFunctions* ForThisFrame() {
    return sInstalled != nullptr && sInstalled->HasActiveDrawTimeFunctions() ? sInstalled : nullptr;
  }
  static TDrawTimeFunctions* sInstalled;
};

// The one-line description a layer writes into a draw-time record's name buffer for the
// plug-ins: fields each followed by the separator of string list 10081 item 8, the whole
// cut to 255 characters.
class TDrawTimeInfoLine {
 public:
  TDrawTimeInfoLine();
  void Add(std::string_view field);
  void AddText(LStr255 const& field);
  void AddFixed(double value, int decimals);
  void AddSignificant(double value, int digits);
  void AddInteger(long value);
  // Copies the line as a Pascal string into `buffer` (256 bytes); nothing when null.
  void CopyInto(unsigned char* buffer) const;
  std::string const& Text() const { return fLine; }

  // A window coordinate as the record's 16-bit field holds it.
  static SInt16 WindowCoordinate(float value);

 private:
  std::string fSeparator;
  std::string fLine;
};

template <typename Fill, typename Describe>
void TDrawTimeFunctions::OfferDrawnObject(TScene* scene, SInt32 layerID, const TCartesian& direction, FPoint where,
                                          Fill fill, Describe describe) {
  TDrawTimeFunctions* functions = ForThisFrame();
  if (functions == nullptr) return;
  PDrawTimeObject record;
  functions->InitializeDrawTimeObject(record);
  record.layerID = layerID;
  record.x = direction.x;
  record.y = direction.y;
  record.z = direction.z;
  record.windowV = TDrawTimeInfoLine::WindowCoordinate(where.v);
  record.windowH = TDrawTimeInfoLine::WindowCoordinate(where.h);
  fill(record);
  if (record.name != nullptr) {
    LStr255 text;
    describe(text);
    std::memcpy(record.name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
  }
  functions->DoDrawTimeFunctions(scene, &record, false);
}
