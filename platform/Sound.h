#pragma once
// The alert sound: a short tone on the default audio output, through SDL's audio subsystem.
// Without an audio output nothing plays and nothing fails.

// Plays the alert sound: 0.15 s of 880 Hz, faded in and out over 10 ms so that it does not
// click. The output is opened on the first call and kept; a failure to open it is not retried.
void PlayAlertSound();
// Closes the output opened by PlayAlertSound (when SDL's audio is still up); later alert
// sounds are silent. Called once as the program ends.
void CloseAlertSound();
