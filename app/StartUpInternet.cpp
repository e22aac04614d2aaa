#include "app/StartUpInternet.h"

#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"
#include "scene/TScene.h"

void MakeInternetConnection(const TProduct& product) {
  UNetscape::SetRedrawAllScenes([] { TScene::RefreshAllScenes(false); });
  if (gInternetConnection == nullptr && !product.GetIsLumenvault()) gInternetConnection = new UNetscape;
}
