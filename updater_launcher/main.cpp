// The updater's entry: started with no arguments (as the planetarium starts it), it runs the
// updater application and returns its status.
#include "updater_launcher/UpdaterApplication.h"

int main(int argc, char** argv) { return RunUpdaterApplication(argc, argv); }
