#pragma once
// The constellations' data: the built-in tables ('CoD2' resources 0 to 4: boundaries, index,
// picker grid and two unread tables), the names of string list 9500, and which constellation
// holds a direction.
//
// Boundaries and picker grid are in the mean equatorial frame of B1875.0; every direction
// passed in or out is J2000 equatorial.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/constellations/Constellation.h"

class LFile;
class LStr255;
class TAsterism;
class TAsterismGroup;
class TConstellationLayer;
class TImageLH;
class TIntegerCartesian;
class TScene;
class TValueList;

class TConstellationDI {
 public:
  static constexpr int kRAColumns = 60;
  static constexpr int kDecRows = 45;
  static constexpr int kIndexRecordSize = 104;
  static constexpr int kPickerCellSize = 6;

  // Loads the tables and names; throws 'nilP' when a table is missing.
  TConstellationDI();
  virtual ~TConstellationDI();
  TConstellationDI(const TConstellationDI&) = delete;
  TConstellationDI& operator=(const TConstellationDI&) = delete;

  static TConstellationDI* sOnlyInstance;

  // Loads tables 3, 0 and 4 unless all three are loaded.
  void LoadConstellationData();
  void MakeLookUpTable();

  // The constellation that holds a J2000 direction, or 100; at most three polygon tests.
  Constellation WhichConstellation(TCartesian const& v) const;
  bool PointInConstellation(TCartesian const& v, Constellation c) const;
  // With a B1875 point p and an edge a->b of a boundary: the edge's signed crossing (-1, 0,
  // +1) with p's meridian (an edge along a parallel) or p's parallel (an edge along a
  // meridian).
  static int IntegrateLine(TCartesian const& p, TCartesian const& a, TCartesian const& b);
  // The signed crossing count of p (B1875) over a closed boundary.
  static int CrossingSum(TCartesian const& p, std::vector<TCartesian> const& vertices);
  // Whether p (B1875) lies inside the boundary of constellation c (the north pole's
  // constellation holds the pole it surrounds).
  static bool PointInBoundary(TCartesian const& p, std::vector<TCartesian> const& vertices, Constellation c);

  void SetupConstellationNames();
  // The translated name (true), else the English one (false); empty and false above 88.
  bool GetTranslatedName(Constellation c, unsigned char* name) const;
  // The English (Latin) name; empty above 88.
  void GetEnglishName(Constellation c, unsigned char* name) const;
  bool GetTranslatedCommonName(Constellation c, unsigned char* name) const;
  // Installs the translated names (Mac Roman; empty for none) of a language.
  void SetTranslatedNames(std::vector<std::string> const& names, std::vector<std::string> const& commonNames);

  // The boundary of a constellation, B1875 unit vectors; empty above 88.
  std::vector<TCartesian> GetBoundary(Constellation c) const;
  // The label centre of a constellation, J2000.
  TCartesian GetCentre(Constellation c) const;
  bool IsZodiac(Constellation c) const;
  // The marked flag of the program's copy of the index, set while drawing.
  void SetMarked(Constellation c, bool marked);
  bool IsMarked(Constellation c) const;
  // Marks every candidate of a picker cell (column reduced into 0..59).
  void MarkCellCandidates(long column, long row);

  // ---- asterism groups (TConstellationDIGroups.cpp)
  // Reads every group file (*.txt) of the data folder's asterisms folder (string list 10046
  // item 3), in name order; a second file with a known group name is skipped.
  void AddAsterisms();
  void AddBinaryAsterisms() {}
  // Reads the group files of a folder; the number of groups added.
  int AddAsterismsFromFolder(const std::string& folder);
  long GetGroupCommand(LStr255 const& name) const;
  TAsterismGroup* GetGroupName(long command, LStr255& name, unsigned char* translatedName) const;
  TAsterismGroup* GetAsterismGroup(LStr255 const& name) const;
  // The names of the first group (other than the unsearched and the alternative ones) and
  // asterism that stand for a constellation; both left unchanged when none does.
  void ConstellationToGroupAndName(Constellation c, LStr255& groupName, LStr255& asterismName) const;
  const std::vector<std::unique_ptr<TAsterismGroup>>& GetGroups() const { return fGroups; }
  long GetDefaultGroup() const { return fDefaultGroup; }
  long GetAlternativeGroup() const { return fAlternativeGroup; }

  // ---- illustrations (TConstellationDIIllustrations.cpp)
  // Reads the illustrations description of the data folder and makes one image handler a
  // set; the first becomes the current one. Nothing without the illustrations folder.
  void BuildImageLayers();
  // Adds the sets of the illustrations folder (one a subfolder, or one from the description
  // file when it has none) to the handlers; how many were added.
  long AddLayersFromFolder(TValueList* description, LFile const& descriptionFile);
  long CountIllustrationHandlers() const { return long(fIllustrationHandlers.size()); }
  TImageLH* GetIllustrationHandler(long index) const;  // 1-based; null outside
  TImageLH* GetCurrentIllustrations() const { return fCurrentIllustrations; }
  // Makes set `index` (1-based) current; false, and nothing changed, outside the sets.
  bool SetCurrentIllustrations(long index);

  // ---- drawing (TConstellationDIDrawing.cpp); fade levels 0..1
  // One constellation: its illustration, its figure (when an asterism is given) and its
  // boundary. With figureIfNoIllustration the figure stands in for a missing illustration.
  void DrawConstellation(TScene* scene, TConstellationLayer* layer, Constellation c, TAsterism const* asterism,
                         double figureFade, double boundaryFade, double illustrationFade,
                         bool figureIfNoIllustration);
  // Every constellation marked by the layer's chunk walk.
  void DrawMarkedConstellations(TConstellationLayer* layer);
  // Hands a marked constellation to the plug-ins' draw-time functions of this frame.
  void OfferToPlugins(TScene* scene, TConstellationLayer* layer, Constellation c) const;
  // The figures and the labels of the group the layer's options show.
  void DrawAsterisms(TScene* scene, TConstellationLayer* layer);
  void DrawAsterismNames(TScene* scene, TConstellationLayer* layer);

  // B1875.0 <-> J2000.0 (the constant precession matrix of the boundaries).
  static TCartesian J2000ToB1875(TCartesian const& v);
  static TCartesian B1875ToJ2000(TCartesian const& v);
  // Picker cell of a B1875 direction: column (right ascension) and row (declination).
  static void PickerCell(TCartesian const& p, int& column, int& row);

  // cos and sin of 2πi/60 (i = 0..60), sin and cos of πj/45 (j = 0..45).
  std::array<std::vector<double>, 4> const& LookupTables() const { return fLookupTables; }

 private:
  Constellation Candidate(std::size_t cell, int k) const;

  std::array<std::vector<double>, 4> fLookupTables;
  std::vector<unsigned char> fIndex;       // resource 1
  std::vector<unsigned char> fTable3;      // resource 3, not read
  std::vector<unsigned char> fBoundaries;  // resource 0
  std::vector<unsigned char> fTable4;      // resource 4, not read
  std::vector<unsigned char> fPickerGrid;  // resource 2
  bool fLoaded = false;
  std::vector<std::string> fNames;                  // Mac Roman
  std::vector<std::string> fTranslatedNames;        // empty: none
  std::vector<std::string> fCommonNames;
  std::vector<std::string> fTranslatedCommonNames;
  std::vector<std::unique_ptr<TAsterismGroup>> fGroups;
  std::vector<std::unique_ptr<TImageLH>> fIllustrationHandlers;
  TImageLH* fCurrentIllustrations = nullptr;  // one of the handlers, or null
  long fAlternativeGroup = 0;
  long fUnsearchedGroup = 0;
  long fDefaultGroup = 0;
  long fNextGroupCommand = 6013;
  short fRAColumns = kRAColumns;
  short fDecRows = kDecRows;
};
