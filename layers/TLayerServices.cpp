#include "layers/TLayerServices.h"

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TLayerServices>& Installed() {
  static std::unique_ptr<TLayerServices> services;
  return services;
}

}  // namespace

TLayerServices::TLayerServices() = default;

TLayerServices::~TLayerServices() = default;

TLayerServices& TLayerServices::Get() {
  static TLayerServices standIn;
  TLayerServices* installed = Installed().get();
  return installed ? *installed : standIn;
}

// Deletes the services installed before, so a reference kept from an earlier Get must not be used
// afterwards.
void TLayerServices::Set(TLayerServices* services) { Installed().reset(services); }

void TLayerServices::ReportStartupStatus(const LStr255&, LWindow*) {}

void TLayerServices::PullThePlug(int status) { std::exit(status); }
