/*
 * Gives the abstract print interface its virtual destructor, defined out of line.
 */
#include "render/TScenePrintInfo.h"

TScenePrintInfo::~TScenePrintInfo() = default;
