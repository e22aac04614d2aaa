/*
 * Routes model requests through one pointer: Get returns the registry given to Install, or the
 * static sNoModels while the pointer is null, so callers need no null check. The base methods
 * below are the answers of that fallback and the defaults a derived registry inherits.
 */
#include "bodies/T3DSModelRegistry.h"

#include "foundation/strings/LString.h"

namespace {

T3DSModelRegistry sNoModels;
T3DSModelRegistry* gRegistry = nullptr;

}  // namespace

T3DSModelRegistry::~T3DSModelRegistry() = default;

T3DSModelRegistry& T3DSModelRegistry::Get() { return gRegistry != nullptr ? *gRegistry : sNoModels; }

void T3DSModelRegistry::Install(T3DSModelRegistry* registry) { gRegistry = registry; }

T3DSModel* T3DSModelRegistry::GetInstance(TStaticPlanet*, const LFile&, bool, bool) { return nullptr; }
T3DSModel* T3DSModelRegistry::GetInstanceByName(TStaticPlanet*, const LStr255&) { return nullptr; }
bool T3DSModelRegistry::RemoveInstance(TStaticPlanet*, const LStr255&) { return false; }
void T3DSModelRegistry::RemoveAll() {}
void T3DSModelRegistry::ForgetBody(TStaticPlanet*) {}
void T3DSModelRegistry::GetName(T3DSModel*, LStr255& name) { name = ""; }
double T3DSModelRegistry::GetBoundingRadius(T3DSModel*) { return 0.0; }
double T3DSModelRegistry::GetPhysicalRadius(T3DSModel*) { return 0.0; }
// A unit vector along y, not zeros, so a caller still gets a usable direction.
std::array<float, 3> T3DSModelRegistry::GetUpVector(T3DSModel*) { return {0.0f, 1.0f, 0.0f}; }
void T3DSModelRegistry::Render(T3DSModel*, TOpenGLDrawer&) {}
