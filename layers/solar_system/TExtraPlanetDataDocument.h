#pragma once
// The document's side of the lists the user attaches to bodies: every kind's lists of the
// whole body tree written into a situation's value list from its root body, and read back.
// Installed as the document's extra planet data services while the planets handler lives.

class TExtraPlanetDataServices;

class TExtraPlanetDataDocument {
 public:
  static TExtraPlanetDataServices& GetServices();
};
