#pragma once
// One sky image of one image layer as a selection ('MSel', selection kind 2004): it names
// the image by layer id and image number and reads everything else from the image, through
// its handler, when asked.
//
// Stream form, after the selection's common fields: the image number (int32). Value-list
// form: the base entries, the image number (string list 10107 item 14), the layer id (item
// 13) and the image's catalogue name (item 31). A stored name that differs from the numbered
// image's finds the image by that name, so that a reference survives renumbering; when no
// image bears it, the selection cannot be made and the reader drops it.

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

class TImageLH;
class TImageObject;

class TImageSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'MSel';
  static constexpr SInt16 kSelectionKind = 2004;
  static constexpr ExceptionCode kNoHandlerErr = 'asrt';
  enum : SInt16 { kLayerKey = 13, kImageNumberKey = 14, kStoredNameKey = 31 };
  // The direction of M43's label (its nebula lies off its catalogue position).
  static const TCartesian kM43Direction;

  // Image `number` of the layer `layerID` (the handler of that id, else the user-images
  // handler, else none).
  TImageSelection(long number, SInt32 layerID);
  ~TImageSelection() override;

  static void RegisterClass();
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);
  // Drops the selections of an image that goes away (installed by the application: the
  // situations and the find panel forget them); null: nothing to forget.
  static void (*sForgetSelection)(SInt32 layerID, long number);

  // The 32-bit key of image `number` of a layer: ('ML' + n) << 16 in the Messier layer,
  // 'CI' << 16 + n in the user-images layer, n << 16 + layer id in any other.
  static UInt32 ImageKey(SInt32 layerID, long number);
  // The direction of an image's label and pick point: its centre, M43's fixed direction.
  static TCartesian LabelDirection(SInt32 layerID, const TImageObject& image);

  TSelection* Clone() const override { return new TImageSelection(*this); }
  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  // The image layer's own label of the picture, which the selection's label replaces.
  SInt32 GetLabelLayerID() const override { return fLayerID; }
  UInt32 GetLabelKey(const TSituation* situation) const override { return GetKey(situation); }
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  using TSelection::GetMagnitude;
  double GetAngularSize(TSituation* situation) override;
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;
  SInt32 GetConstellation(TSituation* situation) override;
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetUserFormattedName(LStr255& out, const TSituation* situation, bool flag) const override;
  void GetCatalogName(LStr255& out) const override;
  void GetCatalogNameForDisplay(LStr255& out) const override;
  ObjectType GetObjectTypeID() const override;
  bool FindAddImageStatus(TSituation*) override { return false; }
  unsigned char ShowHUD(TScene* scene) override;
  // The base items, then (in an edition with the image editor) "edit the image", command
  // 1014, enabled while no image editor is open; the command opens the editor on the image.
  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char flag) override;
  bool DoContextualPopup(TScene* scene, long command) override;
  static constexpr SInt32 kEditImageCommand = 1014;
  void LoadForZoom() override;
  // The base atoms, then the distance (atom 1300) of an image with a distance other than 0.
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) override;
  void MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) override;

  long GetImageNumber() const { return fImageNumber; }
  TImageLH* GetImageHandler() const { return fImageHandler; }
  // The image, or null without a handler or images.
  TImageObject* GetImage() const;

 private:
  TImageSelection(const TImageSelection& other) = default;
  void FindHandler();
  static TImageLH* HandlerFor(SInt32 layerID);

  long fImageNumber = 0;
  TImageLH* fImageHandler = nullptr;  // not owned
};
