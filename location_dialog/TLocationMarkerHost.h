#pragma once
// What the location list asks of a panel that marks places of a body (the solar system's
// location-marker panel): which body it shows and whether a place is one of its markers. The
// list draws a check box column for the markers when it has a host; the host fills the
// interface in, so the list needs nothing of the panel's floor.

class TCityItem;
class TStaticPlanet;

class TLocationMarkerHost {
 public:
  virtual ~TLocationMarkerHost() = default;
  // The body whose places are listed and marked; null when none is chosen.
  virtual TStaticPlanet* GetMarkerBody() const = 0;
  // Whether the place (the body's own item, by identity) is a marker of that body.
  virtual bool IsMarker(const TCityItem* place) const = 0;
  // Adds the place to the body's markers, or removes it.
  virtual void SetMarker(TCityItem* place, bool on) = 0;
};
