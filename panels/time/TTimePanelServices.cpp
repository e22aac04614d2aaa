#include "panels/time/TTimePanelServices.h"

namespace {

TTimePanelServices sDefault;
TTimePanelServices* sServices = nullptr;

}  // namespace

TTimePanelServices::~TTimePanelServices() = default;

bool TTimePanelServices::ShowsUniversalTime() { return false; }

void TTimePanelServices::Set(TTimePanelServices* services) { sServices = services; }

TTimePanelServices& TTimePanelServices::Get() { return sServices != nullptr ? *sServices : sDefault; }
