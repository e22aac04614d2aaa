// The situation's way to the go-to dialog, which the find classes fill in.

#include "document/TSituation.h"

TSituation::GoToDialogHook TSituation::sGoToDialogHook = nullptr;
TSituation::LocationDialogHook TSituation::sLocationDialogHook = nullptr;
TSituation::DefaultViewQuestionHook TSituation::sDefaultViewQuestionHook = nullptr;
