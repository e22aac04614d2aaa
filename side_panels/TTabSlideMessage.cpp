#include "side_panels/TTabSlideMessage.h"

TTabSlideMessage::~TTabSlideMessage() = default;
