/*
 * Keeps a queue of scripted answers and presses the matching button as each alert comes up.
 * Installing a script hooks OnAlertShown into UModalDialogs; each alert shown then takes one
 * answer off the front, and the hook is removed with the last one. Parsing fills a separate queue
 * first, so a bad word leaves the current script in force.
 */
#include "app/AlertScript.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "framework/LControl.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

struct Answer {
  const char* word;
  PaneIDT button;  // the standard alert's buttons
};
constexpr Answer kAnswers[] = {{"ok", 900}, {"cancel", 901}, {"other", 902}};

std::deque<Answer> sScript;

std::string TextOf(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return {};
  Str255 text = {0};
  pane->GetDescriptor(text);
  return MacRomanToUTF8(text + 1, text[0]);
}

void OnAlertShown(LWindow* dialog) { AnswerAlertByScript(dialog); }

}  // namespace

bool InstallAlertScript(const std::string& answers) {
  std::deque<Answer> script;
  std::size_t start = 0;
  while (start < answers.size()) {
    std::size_t end = answers.find(',', start);
    if (end == std::string::npos) end = answers.size();
    // Words must match exactly: "ok, cancel" fails because of the blank, and so does an empty word
    // between two commas, while a comma at the very end is accepted.
    const std::string word = answers.substr(start, end - start);
    const Answer* found = nullptr;
    for (const Answer& a : kAnswers) {
      if (word == a.word) found = &a;
    }
    if (found == nullptr) {
      std::fprintf(stderr, "corvantis: %s: \"%s\" is no answer (ok, cancel or other)\n", kAlertAnswersVariable,
                   word.c_str());
      return false;
    }
    script.push_back(*found);
    start = end + 1;
  }
  sScript = std::move(script);
  UModalDialogs::SetShownProc(sScript.empty() ? nullptr : &OnAlertShown);
  return true;
}

bool InstallAlertScriptFromEnvironment() {
  const char* answers = std::getenv(kAlertAnswersVariable);
  // An unset or empty variable counts as success and leaves the script as it is.
  if (answers == nullptr || *answers == 0) return true;
  return InstallAlertScript(answers);
}

bool AnswerAlertByScript(LWindow* dialog) {
  if (dialog == nullptr || sScript.empty()) return false;
  const Answer answer = sScript.front();
  // The answer is used up even when its button turns out to be unusable, so the next alert takes
  // the following one.
  sScript.pop_front();
  if (sScript.empty()) UModalDialogs::SetShownProc(nullptr);
  auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(answer.button));
  // A panel that is no alert (the home place's question) has no alert texts: its window's
  // title tells which it is.
  std::string title = TextOf(dialog, 'Titl');
  const std::string explanation = TextOf(dialog, 'Expl');
  if (title.empty()) {
    Str255 text = {0};
    dialog->GetDescriptor(text);
    title = MacRomanToUTF8(text + 1, text[0]);
  }
  if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) {
    std::fprintf(stderr, "Alert \"%s\" has no \"%s\" button: it waits for the user.\n", title.c_str(), answer.word);
    std::fflush(stderr);
    return false;
  }
  std::fprintf(stderr, "Alert answered by script with \"%s\": %s%s%s\n", answer.word, title.c_str(),
               explanation.empty() ? "" : " ", explanation.c_str());
  std::fflush(stderr);
  // The texts are read and reported before the click, and neither the dialog nor the button is
  // used after it.
  button->SimulateHotSpotClick(1);
  return true;
}
