#include "document/TDocumentSceneServices.h"

namespace {

TDocumentSceneServices sDefaultServices;
TDocumentSceneServices* sServices = nullptr;

}  // namespace

TDocumentSceneServices::~TDocumentSceneServices() = default;

TScene* TDocumentSceneServices::GetSceneOfSituation(TSituation*) { return nullptr; }

TLocationScene* TDocumentSceneServices::GetLocationSceneOfSituation(TSituation*) { return nullptr; }

TSituation* TDocumentSceneServices::GetSituationOfScene(TScene*) { return nullptr; }

LWindow* TDocumentSceneServices::GetSceneWindow(TScene*) { return nullptr; }

TDocumentSceneServices& TDocumentSceneServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }

void TDocumentSceneServices::Set(TDocumentSceneServices* services) { sServices = services; }
