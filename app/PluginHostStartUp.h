#pragma once
// The plug-in host of the running program (gPlugins): the approved bundles of the plug-ins
// folder beside the program, then the built-in plug-ins (the heads-up display, the scene-data exporter and,
// where the edition allows log entries, the enclosures plug-in). A new or
// changed bundle is loaded only when the user says so in an alert.

class TValueList;

void MakePluginHost(TValueList* preferences);
// Ends the plug-ins (each bundle's terminate operation) and the host.
void DeletePluginHost();
