/*
 * Defines the global plug-in host pointer, null until assigned.
 */
#include "app/TPluginHost.h"

TPluginHost* gPlugins = nullptr;

TPluginHost::~TPluginHost() = default;
