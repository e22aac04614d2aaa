#pragma once
// TPlanetItem: the row of a solar-system body in a selection browser, or of a group of one
// body's children (its small moons, comets, asteroids, artificial satellites, space
// missions, dwarf planets or the bodies the user added). Beside the selection columns a
// body row has check boxes for the body's orbit ('Orbi'), local and celestial paths ('LocP',
// 'CelP'), hiding ('HidP') and shadow cones ('Cone'), and a mini slider for its disc-size
// override ('vSiz', 0 to 300). A group row stands for its parent body: its hiding and cone
// boxes and its slider act on that body. Expanding a body's row lists its children (a
// space mission's rows list the segments of its trajectory, TOrbitSegmentItem).
//
// Check-box changes go to the body through the situation's value-list execution, so that
// documents and the dome's display machines follow; the slider sets the override at once.
// Whether a body's row is open is kept in the body's description, so rows made again open
// as they were.

#include "bodies/PlanetTypes.h"
#include "find/TSelectionItem.h"

class TDynamicPlanet;
class TPlanetSelection;
class TStaticPlanet;
struct FRect;

constexpr DataBrowserPropertyID kColumnOrbit = 'Orbi';
constexpr DataBrowserPropertyID kColumnLocalPath = 'LocP';
constexpr DataBrowserPropertyID kColumnCelestialPath = 'CelP';
constexpr DataBrowserPropertyID kColumnHidden = 'HidP';
constexpr DataBrowserPropertyID kColumnShadowCone = 'Cone';
constexpr DataBrowserPropertyID kColumnDiskSize = 'vSiz';

class TPlanetItem : public TSelectionItem {
 public:
  // The group kind of a body row; group rows carry the body type they collect, or one of
  // the two kinds below; segment rows carry kSpaceMissionType.
  static constexpr PlanetType kBodyRow = 2147483646;
  static constexpr PlanetType kSmallMoonsGroup = 1000;
  static constexpr PlanetType kUserBodiesGroup = 1001;
  // The largest disc-size override the slider sets.
  static constexpr double kMostDiskSize = 300.0;

  // mayHaveChildren: the row may be expanded; bodyRow: the row of one body (not a group or
  // a segment); owns: the row deletes the selection.
  TPlanetItem(TPlanetSelection* selection, bool mayHaveChildren, bool bodyRow, PlanetType groupKind, bool owns);

  // Adds the rows of the row's children under the row: body rows and group rows for the
  // children of a body row, the children of the group's kind for a group row (with the
  // segment rows of each space mission). Answers the number of rows added.
  int AddChildren();

  // ---- the data browser's row
  bool IsContainer() const override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  bool HasTextDescription(TSituation* situation) override;
  void ListenToMessage(const TMessage* message) override;
  bool ShowsOrbitSize() const override;
  bool ShowsAltitude() const override;
  bool GetIsGroupContainer() const override { return fGroupKind != kBodyRow; }

  // ---- which boxes the row shows
  virtual bool ShowsOrbit() const;
  virtual bool ShowsLocalPath() const;
  virtual bool ShowsCelestialPath() const;
  virtual bool ShowsShadowCone() const;

  // The body's type for a body row (kNoPlanetType without a description), the group kind
  // otherwise.
  PlanetType GetPlanetType() const;
  PlanetType GetGroupKind() const { return fGroupKind; }
  bool IsBodyRow() const { return fBodyRow; }
  TStaticPlanet* GetStaticPlanet() const { return fStaticPlanet; }
  TPlanetSelection* GetPlanetSelection() const { return fPlanetSelection; }
  // The body in the row's situation (looked up again whenever the situation changes).
  TDynamicPlanet* GetBody() const;

  // The disc-size override of a slider drag with the mouse at the point (image
  // coordinates): the track is the cell's width, widened on both sides by the mouse's
  // distance above or below the cell, so that far from the row the same travel changes the
  // size less; 0 left of the track, 300 right of it.
  static double DiskSizeAt(const FRect& cell, float mouseV, float mouseH);

 protected:
  // Runs a value list of the body's switches through the row's situation.
  void ExecuteSwitches(DataBrowserPropertyID column, bool value) const;

  TStaticPlanet* fStaticPlanet = nullptr;  // not owned; null once it is gone
  mutable TDynamicPlanet* fCachedBody = nullptr;
  mutable TSituation* fCachedSituation = nullptr;
  bool fBodyRow;
  PlanetType fGroupKind;
  TPlanetSelection* fPlanetSelection;
  bool fMayHaveChildren;
  // The texts of the cells that answer HasChangedSinceLastDraw ('pCon', 'Dist', 'pMag',
  // 'pSiz', 'pIll'), as last asked.
  mutable LStr255 fLastText[5];
  mutable bool fHasLastText[5] = {false, false, false, false, false};
  double fDrawnSize = -1.0;  // the slider's fraction drawn last while tracking
};
