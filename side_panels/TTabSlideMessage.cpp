#include "ui/panels/TTabSlideMessage.h"

TTabSlideMessage::~TTabSlideMessage() = default;
