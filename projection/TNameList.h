#pragma once
// Name lists: layers that label objects do not draw their names directly but put label
// requests (TNameDrawer) into a TNameList. The scene gathers the lists, places every label
// of the avoiding lists without overlap in order of priority through the real-estate
// registry, and draws the survivors later in the frame. A label that finds no free place
// is not drawn. Priority: a smaller number is more important.

#include <memory>
#include <vector>

#include "projection/TLabelServices.h"
#include "projection/TRotatedRect.h"

class TNameList;
class TScene;

class TNameDrawer {
 public:
  TNameDrawer(FPoint point, unsigned char const* text, long priority, bool symbolLabel, float offset,
              unsigned long key, long sizeReduction, bool movable, double objectExtent, double brightness);
  virtual ~TNameDrawer();
  TNameDrawer(const TNameDrawer&) = delete;
  TNameDrawer& operator=(const TNameDrawer&) = delete;

  // Shell sort by ascending priority (gaps 1, 4, 13, 40, ...); equal priorities may swap.
  static void SortList(TNameDrawer** drawers, long count);
  // Offers every request, in array order, to the scene's registry; a movable request that
  // is refused tries one alternative place; a request that finds none is not drawn.
  static void DoNameAvoidance(TScene* scene, TNameDrawer** drawers, long count, double labelScale,
                              std::vector<TRotatedRect>* under = nullptr);
  // The same against a given registry (null: nothing is placed and nothing changes). A
  // request over one of the names that take no part in the placement (`under`, drawn beneath
  // the placed ones: a constellation's name) moves once to a place clear of it when it can,
  // and else keeps its place.
  static void DoNameAvoidance(TRealEstateRegistry* registry, TNameDrawer** drawers, long count, double labelScale,
                              std::vector<TRotatedRect>* under = nullptr);
  // The rectangles of the requests to draw of the lists that take no part in the placement.
  static std::vector<TRotatedRect> UnplacedRects(TNameList* const* lists, long count);

  // Moves the label to one alternative place away from the blocker; true when it moved to
  // a place worth offering again. extraWidth: the pointer width in pixels.
  bool GetBetterRect(TRotatedRect& blocker, long extraWidth);

  unsigned char const* GetText() const { return fText.get(); }

  // Where the label sits beside its object, also the arrow type when drawing.
  enum {
    kPlainLabel = 0,
    kPointerRight = 1,
    kMovedDownLittle = 2,
    kMovedDownFar = 3,
    kMovedUpLittle = 4,
    kMovedUpFar = 5,
    kPointerLeft = 6
  };

  TNameDrawer* fNext = nullptr;
  FPoint fPoint;                          // the labelled object, window pixels
  std::unique_ptr<unsigned char[]> fText;  // length-prefixed copy
  TRotatedRect fRect;                     // the label's current rectangle
  bool fRotated = false;
  UInt8 fPlacement = kPlainLabel;
  bool fSymbolLabel;
  SInt32 fPriority;
  float fOffset;  // pixels between the object and the label
  SInt32 fSizeReduction;  // points below the list's font size
  UInt32 fKey;            // the labelled selection's key
  double fBrightness;
  bool fDraw = true;
  bool fMovable;
  double fObjectExtent;  // the caller's size or distance of the object, or -1; kept only
};

class TNameList {
 public:
  TNameList(long capacity, TLabelFont const* font, RGBColor colour, bool avoid, long layerID, long kind);
  virtual ~TNameList();
  TNameList(const TNameList&) = delete;
  TNameList& operator=(const TNameList&) = delete;

  // Inserts the request in priority order (among equal priorities the newest first) and
  // answers the priority limit: the priority of the last request kept when the list is
  // full (a less important request would be dropped), 2147483647 while there is room,
  // -2147483648 when the request could not be made.
  SInt32 Add(FPoint point, unsigned char const* text, long priority, bool symbolLabel, float offset,
             unsigned long key, long sizeReduction, bool movable, double objectExtent, double brightness);
  void SetToManualDraw() { fManualDraw = true; }

  // Upright rectangles beside the objects (to the left when a pointer label would run off
  // the view's right side).
  void CalculateBaseRectangles(TScene* scene);
  // Rectangles below the objects, turned with the dome angle where that applies.
  void CalculateRotatedRectangles(TScene* scene);

  // Computes the rectangles of every list, then sorts and places the requests of the
  // avoiding lists (list by list in the given order) against the scene's registry.
  static void PlaceNameLists(TScene* scene, TNameList* const* lists, long count);

  void DrawNamesAfterExternalAvoidance(TScene* scene, bool skipManual);
  void DrawLabelManually(unsigned long key, TScene* scene);
  void SetupLabelContext(TScene* scene, float& ascent, FRect& clip, double& scale, TLabelColour& colour);
  void DrawLabelRaw(TScene* scene, TNameDrawer* request, float& ascent, FRect const& clip, double scale,
                    TLabelColour const& colour);

  // Unlinks and deletes the first request with the key when the layer is this list's.
  void RemoveSelection(long layerID, unsigned long key);
  // Marks the first request with the key not to draw when the layer is this list's.
  void MarkSelectionNotToDraw(long layerID, unsigned long key);

  long GetLayerID() const { return fLayerID; }
  long GetKind() const { return fKind; }
  long GetCount() const { return fCount; }
  TNameDrawer* GetFirst() const { return fFirst; }
  bool IsAvoiding() const { return fAvoid; }
  bool IsManualDraw() const { return fManualDraw; }
  double GetFade() const { return fFade; }
  void SetFade(double fade) { fFade = fade; }
  TLabelFont const& GetFont() const { return fFont; }

 private:
  SInt32 fLayerID;
  SInt32 fKind;
  TLabelFont fFont;
  double fFade = 1.0;
  SInt32 fCount = 0;
  SInt32 fCapacity;
  TNameDrawer* fFirst = nullptr;  // ascending priority
  bool fAvoid;
  TLabelFont fWorkFont;  // the font while drawing
  RGBColor fColour;
  bool fManualDraw = false;
};
