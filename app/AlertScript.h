#pragma once
// Alerts answered by a script, for start-up checks and unattended runs. The environment
// variable CORVANTIS_ALERT_ANSWERS holds the answers, in order, separated by commas: "ok",
// "cancel" or "other", the alert's first (default), second (cancel) or third button. Each
// alert or panel that comes up takes the next answer: the button is pressed as soon as the
// alert is up, and the alert's texts with the answer go to the standard error stream. Once
// the answers run out, alerts wait for the user; an answer naming a button the alert has
// not (or a hidden or disabled one) is reported and the alert waits for the user too.

#include <string>

class LWindow;

constexpr const char* kAlertAnswersVariable = "CORVANTIS_ALERT_ANSWERS";

// Installs the variable's answers when it is set and not empty. False (with the reason on
// the standard error stream, nothing installed) for a word that names no answer.
bool InstallAlertScriptFromEnvironment();
// Installs the answers (the variable's syntax); an empty text removes the script. False for
// a word that names no answer: nothing is installed then.
bool InstallAlertScript(const std::string& answers);
// The next answer given to the alert that just came up: true when a button was pressed.
bool AnswerAlertByScript(LWindow* dialog);
