#pragma once
// The common layer of the five coordinate guides (local, equatorial, ecliptic, galactic,
// supergalactic). Every frame it decides whether anything of its guide is shown, chooses
// how densely the coordinate grid is drawn from the zoom (the shared spacing lists, string
// lists 10075 to 10078, and the option set's grid resolution), and draws the grid, the
// system's equator and prime meridian with their labels, and the two poles, over the chunks
// of the view only. The per-system extras are virtual operations for the subclasses.
//
// The grid's chunker is kept between frames and made again only when the density or the
// system changes; its chunk selection is redone for every frame.

#include <memory>
#include <vector>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/guides/TGridSpaceInfo.h"

class T3DLineDrawer;
class TAngledStringDrawer;
class TChunkerBase;
class TGuideOptionsBase;
class TProjector;
class TSelection;
class TSelectionList;

using AngleLabelType = SInt32;

class TGuidesLayerBase : public TLayer {
 public:
  // Reloads the shared spacing lists, then the subclass makes its option set.
  TGuidesLayerBase(CoordinateSystemEnum system, TSituation* situation, TLayerHandler* handler);
  ~TGuidesLayerBase() override;

  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // Something of the guide is shown and the observer is within 900 million light years of
  // the Sun.
  bool ShouldDisplay(unsigned char flag) override;

  // ---- per-system extras
  virtual void DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame);
  virtual void DrawPoles(const VRect& frame);
  virtual void DrawGrid(TScene* scene, const VRect& frame);
  virtual void DrawCircumpolarRegionBoundary(TScene*, TChunkerBase*) {}
  virtual void DrawTelescopeSlewLimits(TScene*, TChunkerBase*) {}
  virtual void DrawSelectionsHourAngles(TScene*, TChunkerBase*) {}
  // ---- the three-dimensional guides (TGuidesLayerBase3D.cpp), around fGuideCentre
  // The square grid in the system's fundamental plane and the line to the x axis.
  virtual void DrawPlaneOfGuide(TScene* scene);
  // The centre when the option names none (or the Earth, the selection ... is missing): the
  // Sun here.
  virtual void SetGuideCentreToDefault();
  // The four label types of the frame (longitude, latitude, meridian, equator); 0 is none.
  // Returns whether the equator and meridian are labelled.
  virtual bool GetLabelTypes(AngleLabelType& longitude, AngleLabelType& latitude, AngleLabelType& meridian,
                             AngleLabelType& equator);

  // The grid's line counts for the scene: longitude lines around the circle, latitude lines
  // from pole to pole, after the option set's grid resolution.
  void GetGridLineCounts(TScene* scene, long& outLongitudes, long& outLatitudes);
  // How much sky 1000 pixels span (radians) along latitude (theta) and along longitude (phi,
  // 2 pi when a pole is in view or the view is wide).
  void GetThetaPhiFields(TScene* scene, double& outTheta, double& outPhi);
  // A chunker of the guide's system with the grid's line counts, selected over the frame;
  // owned by the layer.
  TChunkerBase* MakeChunker(TScene* scene, const VRect& frame);
  // How many chunkers the layer has made (each costs an allocation of its chunk records).
  long GetChunkersMade() const { return fChunkersMade; }

  // The centre of the three-dimensional guides from the option set's choice (the Sun, the
  // Earth, the galactic centre, the selected object, the observer's rotation centre), AU in
  // the guide's system.
  void Set3DGuideCentre();
  // The three labelled axes through the centre, ticks at nice distances (AU, or light years
  // beyond 10,000 AU).
  void Draw3DCoordSystem(TScene* scene);
  // Marks a selection's position in space against the guide's plane: lines from the centre
  // to it, its foot on the plane with the two lines along the axes to the foot, the distance
  // at the middle of the line from the centre, and a filled triangle (red and blue exchanged
  // below the plane). Only for a selection between 0.05 and 1 times maxDistance (AU) from the
  // centre.
  void Draw3DSelection(TSelection* selection, TScene* scene, T3DLineDrawer& lines, double maxDistance);
  // The labels of the objects collected near the guide centre, as one name list of the
  // scene while it rebuilds its lists (TGuidesLayerBase3DAutoLabels.cpp).
  void AddAutoSelectionLabels(TScene* scene, const TSelectionList& automatic);
  // A small axis cross of the guide's system in the top right corner of the view, pixels.
  void DrawIconic3DGuides(TScene* scene, double iconSize);
  static constexpr double kIconSize = 60.0;  // pixels
  TCartesian const& GetGuideCentre() const { return fGuideCentre; }

  TGuideOptionsBase* GetGuideOptions() const { return fGuideOptions; }
  CoordinateSystemEnum GetCoordinateSystem() const { return fCoordinateSystem; }

  // ---- the shared spacing lists
  using SpacingList = std::vector<TGridSpaceInfo>;
  // Items 1, 2, ... of the string list until an empty one; "0deg, 20deg" when none.
  static void LoadGuideSpacing(std::unique_ptr<SpacingList>& list, SInt16 stringList);
  // The line count of the first entry whose field lies below the given field; 36 when none.
  static long FieldToNumGridLines(const SpacingList* list, double field);
  // Applies a GridResolution to line counts: 2, 3, 6 triple; 5, 7 halve; others keep.
  static void ApplyGridResolution(int resolution, long& longitudes, long& latitudes);

  static std::unique_ptr<SpacingList> sGuideSpacingHours;
  static std::unique_ptr<SpacingList> sGuideSpacingDecH;
  static std::unique_ptr<SpacingList> sGuideSpacingDegrees;
  static std::unique_ptr<SpacingList> sGuideSpacingDecD;

 protected:
  TProjector* GetProjector(TScene* scene) const;
  // A vector of another system in the guide's system.
  TCartesian FromSystem(CoordinateSystemEnum from, TCartesian const& v) const;
  // The centre at the galactic centre (28,000 light years away), or at the observer's
  // rotation centre (false, the centre unchanged, without a location).
  void SetGuideCentreToGalacticCentre();
  bool SetGuideCentreToRotationCentre();
  // The option set's switches and fades multiplied: brightness x on/off fade x the part's fade.
  double PartAlpha(double partFade) const;

  TGuideOptionsBase* fGuideOptions = nullptr;  // also the layer's option set, which owns it
  UInt8 fCelestialLongitudes = 1;              // 0: longitude labels show 2 pi - longitude (azimuth)
  LStr255 fSouthPoleLabel;
  LStr255 fNorthPoleLabel;
  CoordinateSystemEnum fCoordinateSystem;
  std::unique_ptr<TAngledStringDrawer> fStringDrawer;
  TCartesian fGuideCentre;  // AU; the centre of the three-dimensional guides

 private:
  std::unique_ptr<TChunkerBase> fChunker;
  long fChunkerLongitudes = 0;
  long fChunkerLatitudes = 0;
  long fChunkersMade = 0;
};
