#pragma once
// What a document asks of the solar-system layer for the lists of extra items the user
// attaches to bodies (marked places, and later outlines and distance spheres): writing the
// lists of the whole body tree into the situation's value list and reading them back. The
// solar-system layer installs the answers while its handler lives; without them a document
// holds no such lists.

class TSituation;
class TValueList;

class TExtraPlanetDataServices {
 public:
  virtual ~TExtraPlanetDataServices();
  static TExtraPlanetDataServices& Get();
  // Installs services (not owned); null restores the default, which does nothing.
  static void Install(TExtraPlanetDataServices* services);

  virtual void WriteToValueList(TSituation* situation, TValueList* list);
  // replaceAll: the list replaces the whole situation, so every list is emptied first;
  // otherwise the list's remove-all entries say what goes.
  virtual void ReadFromValueList(TSituation* situation, const TValueList* list, bool replaceAll);
};
