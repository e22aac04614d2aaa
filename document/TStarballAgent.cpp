#include "document/TStarballAgent.h"

TStarballAgent::~TStarballAgent() = default;
