#pragma once
// The layer a plug-in asked for in its negotiation: a handler of the layer registry whose
// identifier the host chose and whose drawing order the plug-in gave. It has no option
// sets; every situation gets a TPluginLayer from it, which hands the drawing to the plug-in.

#include <cstdint>
#include <functional>

#include "layers/TLayerHandler.h"

class TPlugin;

class TPluginLH : public TLayerHandler {
 public:
  TPluginLH(SInt32 handlerID, SInt32 drawingOrder, TPlugin* plugin);
  TLayer* CreateNewLayer(TSituation* situation) override;

  TPlugin* GetPlugin() const { return fPlugin; }
  // The plug-in went before the registry: its layers draw nothing from now on.
  void ForgetPlugin() { fPlugin = nullptr; }

  // The identifier of a new plug-in layer: the seed (the time in whole seconds) stepped once
  // through x -> 1664525 x + 1013904223 (mod 2^32), then on while the identifier is taken.
  static std::uint32_t ChooseHandlerID(std::uint32_t seed, const std::function<bool(std::uint32_t)>& isTaken);

 private:
  TPlugin* fPlugin;  // not owned
};
