#pragma once
// The telescope panels' classes, registered by class identifier for the layouts, and their
// refreshers handed to the plug-in host.

namespace URegistrarTelescope {
void RegisterClasses();
}
