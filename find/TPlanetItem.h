#pragma once
// TPlanetItem: the row of a solar-system body in a selection browser. With children, the row
// is a container that holds the rows of the body's satellites (the body tree of the
// browser's situation), so that the find panel lists the solar system as a tree under the
// Sun; without, it is a plain row of the body (a hit of a search). Its orbit size column
// shows the body's semi-major axis.

#include "bodies/PlanetTypes.h"
#include "find/TSelectionItem.h"

class TPlanetSelection;

class TPlanetItem : public TSelectionItem {
 public:
  // The row owns the body's selection. orbitCheckbox: the row would offer the orbit check
  // box (not offered by this program's rows yet); type: the body's planet type.
  TPlanetItem(TPlanetSelection* body, bool withChildren, bool orbitCheckbox, PlanetType type, bool flag);

  bool IsContainer() const override { return fWithChildren && GetNumberOfChildren() > 0; }
  bool ShowsOrbitSize() const override { return true; }
  // Adds a row with children for each satellite of the body in the browser's situation, and
  // theirs below them; nothing before the row is in a browser with a situation. Answers the
  // number of rows added.
  int AddChildren();

  bool HasOrbitCheckbox() const { return fOrbitCheckbox; }
  PlanetType GetPlanetType() const { return fPlanetType; }

 private:
  bool fWithChildren;
  bool fOrbitCheckbox;
  PlanetType fPlanetType;
};
