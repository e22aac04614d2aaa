/*
 * Gives the abstract scene interface its virtual destructor, defined out of line.
 */
#include "projection/TViewScene.h"

TViewScene::~TViewScene() = default;
