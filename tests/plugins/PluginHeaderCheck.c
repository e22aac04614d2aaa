/* The public plug-in header compiles as C, with its own size and offset checks. */
#include "plugins/api/CorvantisPlugin.h"

int corvantis_plugin_header_is_c(void) { return (int)sizeof(PInitialize); }
