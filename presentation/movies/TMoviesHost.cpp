/*
 * Hands out the installed host, or a built-in default while none is set; the default takes its
 * player type from the product, or 3 without one.
 */
#include "presentation/movies/TMoviesHost.h"

#include "foundation/system/TProduct.h"

namespace {
TMoviesHost sDefaultHost;
TMoviesHost* sHost = nullptr;
}  // namespace

TMoviesHost::~TMoviesHost() = default;

TMoviesHost& TMoviesHost::Get() { return sHost != nullptr ? *sHost : sDefaultHost; }

void TMoviesHost::Set(TMoviesHost* host) { sHost = host; }

UInt8 TMoviesHost::GetMoviePlayerType() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? UInt8(product->GetMoviePlayerType()) : UInt8(3);
}
