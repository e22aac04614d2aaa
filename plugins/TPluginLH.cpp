/*
 * Gives each situation its own drawing layer for one plug-in and picks the identifier the layer is
 * registered under.
 */
#include "plugins/TPluginLH.h"

#include "plugins/TPluginLayer.h"

TPluginLH::TPluginLH(SInt32 handlerID, SInt32 drawingOrder, TPlugin* plugin)
    : TLayerHandler(handlerID, drawingOrder), fPlugin(plugin) {}

TLayer* TPluginLH::CreateNewLayer(TSituation* situation) { return new TPluginLayer(situation, this); }

std::uint32_t TPluginLH::ChooseHandlerID(std::uint32_t seed, const std::function<bool(std::uint32_t)>& isTaken) {
  auto step = [](std::uint32_t x) { return x * 1664525u + 1013904223u; };
  // The seed itself is not the first candidate: 0 gives 1013904223 and 1 gives 1015568748.
  std::uint32_t candidate = step(seed);
  while (isTaken && isTaken(candidate)) candidate = step(candidate);
  return candidate;
}
