#include "scene/TPluginHost.h"

TPluginHost* gPlugins = nullptr;

TPluginHost::~TPluginHost() = default;
