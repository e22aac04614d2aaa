#pragma once
// A layer whose objects can be found by their names: the catalogue and solar-system layers
// implement it beside TLayer, and the sky view's host asks every layer of a situation that
// does (in the situation's list order) when a value list or a script names an object.

#include <vector>

#include "platform/MacTypes.h"

class LStr255;
class TSelection;
using ObjectType = UInt32;

class TSelectionNameSource {
 public:
  virtual ~TSelectionNameSource();
  // A new selection (the caller owns it) of the object whose name, or failing that whose
  // catalogue designation, is the name (ASCII letter case ignored) and whose kind is of
  // the pattern ('xxxx' any kind, else TSelection::ObjectTypeMatches); null when the layer holds
  // none. The name is outside input: any bytes, up to 255 of them.
  virtual TSelection* FindSelectionByName(const LStr255& name, ObjectType type) = 0;

 protected:
  // Whether the name can name an object at all: not empty, and no control byte (a carriage
  // return or line feed left over from a message line names nothing, even where a search
  // would trim it away).
  static bool IsSearchableName(const LStr255& name);
  // The first of a search's answers, in the wanted kind ('xxxx' any); the others are deleted.
  static TSelection* TakeFirst(std::vector<TSelection*>& found, ObjectType type);
};
