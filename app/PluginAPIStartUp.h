#pragma once
// The application's part of the plug-in functions (plugins/PluginAPIServices.h): new and
// opened documents, the document chooser, factory defaults, night vision, the screen states
// of its windows and the find panel's search of a layer.

void InstallPluginAPIServices();
void RemovePluginAPIServices();
