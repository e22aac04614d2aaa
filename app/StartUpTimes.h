#pragma once
// Where start-up spends its time, for scripts/startup-time: with CORVANTIS_STARTUP_TIMES=1
// each mark writes "corvantis: start-up <seconds> <what>" to the standard error stream, the
// seconds counted from the program's entry (on the monotonic clock), followed by
// "corvantis: start-up-cpu <main thread> <all threads> <what>", the processor seconds spent
// since the process began. The entry first writes "corvantis: start-up-exec <seconds>", the
// time from the process's start (its exec, as the kernel recorded it, to a hundredth of a
// second) to the entry: loading the libraries and the static initialisers, which the marks'
// own clock does not see. Without the variable the marks cost one test of a flag.

// Starts the clock; the entry calls it first. Later calls do nothing.
void StartStartUpClock();
bool StartUpTimesWanted();
void MarkStartUp(const char* what);
