#pragma once
// TPanoramaTNView: the thumbnail of one named panorama of a horizon list (the horizon
// options' preview of the horizon and cloud panoramas), drawn over a frame. The thumbnail is
// made when it is missing. Created from layouts as 'PaTn'.

#include <memory>

#include "foundation/strings/LString.h"
#include "horizon/TPanoramaList.h"
#include "render/LView.h"

struct FRect;
class TUITexture;

class TPanoramaTNView : public LView {
 public:
  static constexpr UInt32 class_ID = 'PaTn';

  TPanoramaTNView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit TPanoramaTNView(LStream* stream);
  ~TPanoramaTNView() override;

  static void RegisterClass();

  // Shows the thumbnail of the panorama of that name in the list (none when the list has no
  // such panorama). The caller refreshes the view.
  void SetPanoramaName(TPanoramaList::ePanoramaListIndex listIndex, const LStr255& name);
  const TUITexture* GetThumbnail() const { return fThumbnail.get(); }

  void DrawSelf() override;

  // The frame behind a thumbnail (the table's cells draw it too): a sunken well, grey.
  static void DrawFramePicture(const FRect& rect);

 private:
  std::unique_ptr<TUITexture> fThumbnail;  // null until a name is set
};
