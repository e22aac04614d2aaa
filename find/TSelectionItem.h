#pragma once
// TSelectionItem: one row of a selection browser, standing for one sky object. Its cells are
// computed for the situation the browser belongs to and kept in caches stamped with the
// situation's change counter, so that a value is computed at most once per state of the
// situation however often the row is drawn, sorted or asked whether it changed.
//
// Angles in the caches are radians; the alt/az polar is in the local horizon frame after
// refraction, its azimuth growing from north towards west (the texts show 2 pi - azimuth, so
// from north towards east). Rise, transit and set are Julian dates (UT).

#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "selection/TSelection.h"
#include "ui/browser/TDataBrowserItem.h"

class TScene;
class TSituation;
class TUITexture;

// Column ids of the selection browsers.
constexpr DataBrowserPropertyID kColumnName = 'Name';
constexpr DataBrowserPropertyID kColumnType = 'Type';
constexpr DataBrowserPropertyID kColumnDatabase = 'DatB';
constexpr DataBrowserPropertyID kColumnAltitude = 'AltA';
constexpr DataBrowserPropertyID kColumnAzimuth = 'pAzi';
constexpr DataBrowserPropertyID kColumnRA = 'pRAc';
constexpr DataBrowserPropertyID kColumnDec = 'pDec';
constexpr DataBrowserPropertyID kColumnMagnitude = 'pMag';
constexpr DataBrowserPropertyID kColumnSize = 'pSiz';
constexpr DataBrowserPropertyID kColumnDistance = 'Dist';
constexpr DataBrowserPropertyID kColumnConstellation = 'pCon';
constexpr DataBrowserPropertyID kColumnIllumination = 'pIll';
constexpr DataBrowserPropertyID kColumnRise = 'pRis';
constexpr DataBrowserPropertyID kColumnTransit = 'pTra';
constexpr DataBrowserPropertyID kColumnSet = 'pSet';
constexpr DataBrowserPropertyID kColumnOrbitSize = 'Semi';
constexpr DataBrowserPropertyID kColumnSelected = 'Sele';
constexpr DataBrowserPropertyID kColumnBroadcast = 'Broa';
constexpr DataBrowserPropertyID kColumnInfo = 'Info';
constexpr DataBrowserPropertyID kColumnLogCount = 'LogC';
constexpr DataBrowserPropertyID kColumnPopup = 'Cpop';
constexpr DataBrowserPropertyID kColumnChart = 'Char';

// The string list of the rise, transit and set texts of the rows.
constexpr SInt16 kRowRiseSetStrings = 10199;

class TSelectionItem : public TDataBrowserItem, public LListener {
 public:
  // The row listens to its selection (and asks its browser to drop it when it dies); with
  // owns, it deletes the selection when it goes.
  TSelectionItem(TSelection* selection, bool owns, UInt8 flag);
  ~TSelectionItem() override;

  TSelection* GetSelection() const { return fSelection; }

  // ---- the data browser's row
  bool IsContainer() const override { return fResultsContainer; }
  void PostGetDescriptor(DataBrowserPropertyID column) override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  bool ItemsAreEqual(const TDataBrowserItem* other) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  // 'Cpop' opens the object's contextual menu; 'Info' unfolds or folds the object's text
  // description below the row; other cells are plain clicks.
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  // The browser's row height, and while the description is unfolded the room its text takes
  // at the row's width (measured again only when that width changes).
  SInt16 GetLineHeight(const FRect& frame) override;
  // A right click opens the object's contextual menu over the row, when the row allows it.
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;

  // Whether a right click opens the contextual menu (on by default).
  void SetContextualMenuOnRightClick(bool on) { fContextualMenuOnRightClick = on; }
  // The width of the contextual-menu button of the 'Cpop' cells (pixels).
  static SInt16 GetPopupTextureWidth();
  // The picture of an object with observing-log entries: the interface picture of string list
  // 10174, item 41, loaded on first use and kept for the run; null when it cannot be found.
  static const TUITexture* GetLogTexture();
  // Opens the object's contextual menu with its top-left corner at the browser's image
  // point (the menu's first item under it), over the sky window showing the row's situation
  // or over the given one; nothing without a browser or a scene.
  void OpenContextualMenu(Point where);
  void OpenContextualMenu(Point where, TScene* scene);

  // ---- added
  virtual bool HasTextDescription(TSituation* situation);
  // The unfolded description's area (area) and its text (text), browser-local horizontally:
  // from 10, or from the 'Name' column's text when the browser has no disclosure column, to
  // the text margin short of the frame's right; the text lies 10 pixels inside the area.
  // Vertical edges are left as they are.
  void GetInfoRect(FRect* text, FRect* area) const;
  bool IsDescriptionShown() const { return fDescriptionShown; }
  void ListenToMessage(const TMessage* message) override;
  virtual bool ShowsOrbitSize() const { return false; }
  virtual bool ShowsAltitude() const { return GetSituation() != nullptr; }
  // The altitude without refraction (radians); -pi/2 when the row shows none.
  virtual double GetAltitude() const;
  virtual bool GetIsGroupContainer() const { return false; }
  virtual bool GetIsResultsContainer() const { return fResultsContainer; }
  void SetResultsContainer(bool on) { fResultsContainer = on; }
  // The browser's situation when the row is in a selection browser, else null.
  virtual TSituation* GetSituation() const;

  // ---- the caches: each recomputes only when its stamp differs from the change counter
  void ComputeAltAz() const;
  void ComputeRaDec() const;
  void ComputeRiseSetTransit() const;
  void ComputeDistance() const;
  void ComputeSize() const;
  void ComputeMagnitude() const;
  void ComputeConstellation() const;
  void ComputePercentIllumination() const;

  // Cached values for the comparator: the polar of the alt/az cache and the three dates.
  const TPolar& GetCachedAltAz() const { return fAltAz; }
  double GetCachedRise() const { return fRise; }
  double GetCachedTransit() const { return fTransit; }
  double GetCachedSet() const { return fSet; }
  bool IsAboveHorizon() const { return fAboveHorizon; }

  // How many times a cache was computed (all rows), for the tests of the once-per-state rule.
  static UInt32 sCacheComputations;

 private:
  // A cache of texts stamped with the change counter.
  struct Cache {
    SInt32 stamp = 0;
    bool valid = false;
    LStr255 text[3];
  };
  // Whether the row draws the info button: an object with a text description, not a group
  // and not one of the other hits under a grouped object.
  bool ShowsInfoButton() const;
  // Unfolds or folds the description; the browser lays its rows out again.
  void ToggleDescription();
  // Whether the cache must be computed again (and then marks it current).
  bool Stale(Cache& cache) const;
  // The cached text of a cache column (after its compute); false when the column has none.
  bool CachedText(DataBrowserPropertyID column, LStr255& text) const;

  TSelection* fSelection;
  bool fOwnsSelection;
  bool fBroadcastValue = false;
  bool fBroadcastEnabled = true;
  bool fResultsContainer = false;
  bool fContextualMenuOnRightClick = true;
  // The unfolded description: its text (the selection's, loaded on the first unfolding), the
  // width it was measured at and the extra height it takes below the row's first line.
  bool fDescriptionShown = false;
  UInt16* fDescriptionText = nullptr;
  UInt32 fDescriptionLength = 0;
  SInt16 fDescriptionWidth = -1;
  SInt16 fDescriptionHeight = 0;
  mutable bool fAboveHorizon = true;
  mutable TPolar fAltAz;
  mutable double fRise = 0.0, fTransit = 0.0, fSet = 0.0;
  mutable Cache fAltAzCache, fRiseSetCache, fIlluminationCache, fRaDecCache, fConstellationCache, fDistanceCache,
      fMagnitudeCache, fSizeCache;
  // The texts of the last draw of the columns that answer HasChangedSinceLastDraw.
  mutable LStr255 fDrawn[7];
};
