#pragma once
// Errors the X server reports about single requests. Xlib's own handler ends the program at
// the first one; most come from a race the program cannot avoid (another program closing the
// window an answer was meant for, a window gone before a message sent to it arrived) and
// harm nothing. The program's handler writes each one to the standard error and goes on.
// A lost connection to the server still ends the program, as Xlib does.

// Puts the program's handler in place of whatever handler is installed; called again after
// SDL's video start, which installs its own.
void InstallXErrorHandler();

// How many errors the handler has seen since the process started.
unsigned long CountXErrorsSeen();
