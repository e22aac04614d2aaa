/*
 * Ties a scenery file to its drawer, whose read result decides whether construction succeeded.
 */
#include "horizon/TScenery3File.h"

#include "horizon/T3DHorizonDrawer.h"

TScenery3File::TScenery3File(const LFile& file) : TSceneryFile(file), fDrawer(std::make_unique<T3DHorizonDrawer>(this)) {}

// Defined here because destroying the unique_ptr needs the complete drawer type, which the header
// only declares.
TScenery3File::~TScenery3File() = default;

bool TScenery3File::ConstructionSeemedOK() const { return fDrawer->ReadOK(); }
