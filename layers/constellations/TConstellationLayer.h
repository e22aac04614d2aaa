#pragma once
// The constellations in one situation: every frame the boundaries of the constellations
// that touch the chunks in view, the stick figures and names of the shown asterism group,
// and, with automatic identification on, the constellation at the centre of the view.
// Picking answers the constellation under a window point.
//
// Boundaries are held in the mean equatorial frame of B1875.0 and rotated to J2000 for
// drawing; the layer's own frame (its chunker, its projections) is J2000 equatorial. The
// viewer position is the observer's place relative to the Sun, J2000 equatorial, parsecs.

#include <array>

#include "foundation/geometry/TCartesian.h"
#include "layers/TChunkedLayer.h"
#include "layers/constellations/Constellation.h"
#include "selection/TSelectionNameSource.h"

class LStr255;
class TAsterism;
class TConstellationDI;
class TConstellationLH;
class TConstellationOptions;
class TConstellationSelection;
class TOpenGLColour;
struct LookupTables;

class TConstellationLayer : public TChunkedLayer, public TSelectionNameSource {
 public:
  static constexpr int kCentreHistory = 15;
  // Five degrees, the step of a boundary edge along a parallel.
  static constexpr double kParallelStep = 0.08726646259971647;

  TConstellationLayer(TSituation* situation, TLayerHandler* handler, TConstellationDI* dataInterface,
                      LookupTables const* tables);
  ~TConstellationLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  void DrawChunks(TChunkerBase* chunker, TScene* scene) override;
  bool ShouldDisplay(unsigned char flag) override;
  TSelection* GetClosest(TScene* scene, FPoint point, double radius, unsigned char flag) override;
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) override;
  bool SupportsSelections() override { return true; }
  // The constellation whose translated or Latin name is the name, else whose three-letter
  // abbreviation it is (TConstellationLayerNames.cpp).
  TSelection* FindSelectionByName(const LStr255& name, ObjectType type) override;
  void DrawDebugTitle() override;
  // The find panel's searches: the constellations whose names match the query, when it is
  // aimed at every database or at the constellation databases (TConstellationLayerSearch.cpp).
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;

  // The constellation at the centre of the view, drawn with what the automatic parts show;
  // the one just left stays drawn until it has gone from the last 15 frames.
  void DrawAutoSelection(TScene* scene);
  // One boundary (B1875 unit vectors) at a fade level (0..1).
  void DrawBoundary(TScene* scene, std::vector<TCartesian> const& polygon, double fade);
  // A boundary edge along a meridian, and one along a parallel (B1875 ends).
  void DrawLineOfConstantRA(TScene* scene, TCartesian const& a, TCartesian const& b, TOpenGLColour const& colour,
                            float width, unsigned short pattern);
  void DrawLineOfConstantDec(TScene* scene, TCartesian const& a, TCartesian const& b, TOpenGLColour const& colour,
                             float width, unsigned short pattern);
  // A label at a J2000 direction: the common-name and name texts (Pascal strings, Mac
  // Roman), the constellation (100 for an asterism) and the fade level.
  void DrawConstellationLabel(TScene* scene, TCartesian const& direction, unsigned char const* commonText,
                              unsigned char const* nameText, Constellation c, double fade);
  // The stick-figure colour as the drawing layer's foreground colour.
  void SetStickColour(TScene* scene);
  // The print scale (printer dots per screen pixel) while the scene prints, else 0.
  static double PrintScale(TScene* scene);
  // The scene prints in black and white: figures and boundaries are drawn black.
  static bool PrintingInBlackAndWhite(TScene* scene);
  // The observer relative to the Sun (J2000 equatorial, parsecs) and its length, as of the
  // last drawing.
  void GetViewerParameters(TCartesian& position, double& distance) const;
  // Works the viewer parameters out again from the situation's location.
  void UpdateViewerParameters();

  // ---- selections of constellations and asterisms (owned by the caller)
  TConstellationSelection* CreateSelection(Constellation c, LStr255 const& groupName, LStr255 const& asterismName);
  // With the figure of the group in use.
  TConstellationSelection* CreateSelectionFromConstellation(Constellation c);
  // For the constellation that holds a J2000 direction.
  TConstellationSelection* CreateSelectionFromXYZ(TCartesian const& direction);
  // The command of the group in use for a single constellation: the alternative group when
  // the options show it, else the default group.
  long GetGroupInUse() const;

  TConstellationOptions* GetConstellationOptions() const { return fConstellationOptions; }
  TConstellationDI* GetDataInterface() const { return fDataInterface; }
  std::array<Constellation, kCentreHistory> const& GetCentreHistory() const { return fCentreHistory; }
  // The constellations drawn by the last automatic identification, in drawing order.
  std::vector<Constellation> const& GetLastIdentified() const { return fLastIdentified; }

 protected:
  void DisposeCandidate(TSelection* candidate) override;

 private:
  // The constellation under a window point; 100 off the sky.
  Constellation ConstellationAt(TScene* scene, FPoint point);
  // A B1875 direction projected in the layer's frame; whether it lies on the visible side.
  bool Project(TProjector* projector, TCartesian const& b1875, FPoint& out) const;

  TConstellationOptions* fConstellationOptions = nullptr;  // the layer's option set
  TConstellationDI* fDataInterface;                        // not owned
  TConstellationLH* fConstellationHandler;                 // not owned; null for another kind
  TCartesian fViewerPosition;                              // parsecs, J2000 equatorial
  double fViewerDistance = 0.0;                            // parsecs
  std::array<Constellation, kCentreHistory> fCentreHistory;
  std::vector<Constellation> fLastIdentified;
};
