#pragma once
// One handler's content in one situation: the content as seen there, with the situation's
// own option set for it, its per-situation caches and the operations the scene calls each
// frame. The handler makes it (TLayerHandler::CreateNewLayer) when the situation builds its
// layer list; the situation owns it.
//
// Every frame the scene runs two passes over the situation's layers in drawing order:
// every layer's CalculateLayer, then every layer's DrawLayer. A layer asks ShouldDisplay
// inside DrawLayer and draws nothing while its content is off and no longer fading.
//
// Every derived layer gives itself an option set in its constructor; ShouldDisplay and
// Scrap2Settings rely on it.

#include <vector>

#include "foundation/geometry/FPoint.h"
#include "platform/MacTypes.h"

class LStr255;
class TFontFace;
class TLayerHandler;
class TLayerOptions;
class TOptionsList;
class TScene;
class TSearchQuery;
class TSelection;
class TSelectionList;
class TSituation;
struct EventRecord;
struct MacRegion;
struct QDRect;
struct VRect;

// Search orders of the layer kinds: smaller values are searched first by the find panel.
constexpr SInt32 kDefaultSearchOrder = 4000;

class TLayer {
 public:
  // Copies the handler's drawing order and identifier; search order 4000, no option set,
  // no scene.
  TLayer(TSituation* situation, TLayerHandler* handler);
  // Deletes the option set.
  virtual ~TLayer();

  TLayer(const TLayer&) = delete;
  TLayer& operator=(const TLayer&) = delete;

  // Appends the layer's option set (kinds with several append each).
  virtual void AddOptionsToList(TOptionsList* list);
  // False: the layer leaves the cursor to the next layer and to the tool.
  virtual bool AdjustMouseSelf(TScene* scene, const EventRecord& event, MacRegion** mouseRegion);
  // The first pass of a frame (nothing in the base), then the second.
  virtual void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag);
  virtual void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) = 0;
  // Pixel diameter of a star of that magnitude (hundredths); 0 in the base.
  virtual double Magnitude2PixelDiameter(TScene* scene, SInt16 magnitude);
  // The option set is on, or still fading out.
  virtual bool ShouldDisplay(unsigned char flag);

  // ---- picking and finding (nothing in the base)
  virtual TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag);
  virtual void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance);
  virtual void AddAllItems(const TSearchQuery& query, std::vector<TSelection*>* found);
  virtual void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found);
  virtual void SearchForCatalogue(const TSearchQuery& query, std::vector<TSelection*>* found);
  // Whether the three searches above may run on a thread of their own while the main thread
  // draws: true only for a layer whose search reads nothing but its own situation and data
  // no one changes meanwhile (the base: no, the search runs on the main thread).
  virtual bool SearchesBesideTheMainThread() const { return false; }
  virtual bool SupportsSelections();

  // ---- option sets: the layer's set into the handler's scrap set with the fade switch off
  // (Settings2Scrap), and back (Scrap2Settings, which fades in the situation); each
  // broadcasts 13000 from the set that changed. Nothing without a scrap set.
  virtual void Settings2Scrap(TSituation* situation);
  virtual void Scrap2Settings(TSituation* situation, unsigned char flag);
  // The label font of a set with labels; null otherwise.
  virtual TFontFace* GetFont();

  // ---- menu commands, passed to the option set with the layer's situation
  virtual void FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 unsigned char* outName);
  virtual bool ObeyCommand(SInt32 command);

  // The scene that draws the layer or asks it for objects next.
  virtual void SetContext(TScene* scene, unsigned char flag);

  // ---- the developer's debug floater (while it is open)
  virtual void DrawDebugTitle();
  virtual void DrawDebugInfo();
  virtual void UpdateDebuggingViews();

  // Makes the label font current at its own size times the scale (nothing without one).
  void SetFont(double scale);
  // A new layer identifier from the clock: the microsecond timer shifted left 16 bits plus
  // the low 16 bits of the whole seconds since 2001, in 32-bit arithmetic.
  static SInt32 GetUniqueLayerID();

  SInt32 GetDrawingOrder() const { return fDrawingOrder; }
  SInt32 GetSearchOrder() const { return fSearchOrder; }
  SInt32 GetLayerID() const { return fLayerID; }
  TLayerOptions* GetOptions() const { return fOptions; }
  TSituation* GetSituation() const { return fSituation; }
  TScene* GetScene() const { return fScene; }
  TLayerHandler* GetHandler() const { return fHandler; }
  double GetTime() const { return fTime; }

 protected:
  SInt32 fDrawingOrder;
  SInt32 fSearchOrder = kDefaultSearchOrder;
  TLayerOptions* fOptions = nullptr;  // owned
  SInt32 fLayerID;
  TSituation* fSituation;             // not owned
  TScene* fScene = nullptr;           // not owned
  TLayerHandler* fHandler;            // not owned
  double fTime = 0.0;                 // the layer's drawing time in the debug floater, milliseconds
};
