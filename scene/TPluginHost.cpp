/*
 * Gives the plug-in host's globals and destructor their single definition.
 */
#include "scene/TPluginHost.h"

TPluginHost* gPlugins = nullptr;
TCartesian gDudiFoundCartesian;

// Out of line, which anchors the class's vtable here.
TPluginHost::~TPluginHost() = default;
