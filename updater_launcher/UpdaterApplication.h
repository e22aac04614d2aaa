#pragma once
// The updater application: its one window and what its buttons do. Returns the process's
// exit status: 0 when it installed or the user declined, 1 when it could not install.
int RunUpdaterApplication(int argc, char** argv);
