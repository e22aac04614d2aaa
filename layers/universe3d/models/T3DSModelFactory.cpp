/*
 * Shares loaded models between bodies through a map keyed by display name, where an entry owns its
 * model and lists the bodies using it. GetInstance finds or loads an entry and adds the body, and
 * RemoveInstance takes the body out and deletes the model once the list is empty. Callers receive
 * raw pointers that stay good until their entry is erased, so bodies are cleared through LetGo
 * before a model is deleted. The remaining calls forward to a model and accept null.
 */
#include "layers/universe3d/models/T3DSModelFactory.h"

#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/universe3d/models/T3DSModel.h"

namespace {

constexpr SInt16 kQuestionStrings = 10030;
constexpr SInt16 kNoModelTitle = 93;
constexpr SInt16 kNoModelMessage = 94;
using UAskUser::kStopAlert;

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

}  // namespace

T3DSModelFactory::T3DSModelFactory() = default;

// RemoveAll runs first, while the bodies can still be told that their models are going; the two
// global pointers are then cleared if they refer to this object.
T3DSModelFactory::~T3DSModelFactory() {
  RemoveAll();
  if (&T3DSModelRegistry::Get() == this) T3DSModelRegistry::Install(nullptr);
  if (fInstance == this) fInstance = nullptr;
}

T3DSModelFactory& T3DSModelFactory::GetFactory() {
  if (fInstance == nullptr) fInstance = new T3DSModelFactory;
  return *fInstance;
}

void T3DSModelFactory::Install() { T3DSModelRegistry::Install(&GetFactory()); }

// Writes into the body, so a listed body must still exist when its entry is dropped. One that is
// going away is taken out with ForgetBody instead.
void T3DSModelFactory::LetGo(TStaticPlanet* body) {
  if (body == nullptr) return;
  body->f3DSModel = nullptr;
  body->f3DSModelLooked = false;
}

T3DSModel* T3DSModelFactory::GetInstance(TStaticPlanet* body, const LFile& file, bool metadataOnly, bool userModel) {
  LStr255 pretty;
  file.GetPrettyFileName(pretty);
  const std::string name = Text(pretty);
  if (auto it = fRegistry.find(name); it != fRegistry.end()) {
    // A model registered with its metadata only gets its geometry now; a failure leaves it
    // registered without geometry.
    if (!metadataOnly && !it->second.model->IsLoaded()) it->second.model->Load(file, false, userModel);
    // The map holds a body once however often it asks, so a single RemoveInstance undoes repeated
    // requests.
    it->second.users[body] = 1;
    return it->second.model.get();
  }
  auto model = std::make_unique<T3DSModel>();
  // Loading comes before the map is touched, so a failed file leaves no entry and a later request
  // tries it again.
  if (!model->Load(file, metadataOnly, userModel)) {
    LStr255 title(kQuestionStrings, kNoModelTitle);
    LStr255 message(kQuestionStrings, kNoModelMessage);
    message.ReplaceArg(1, pretty);
    UAskUser::AskUser(kStopAlert, kQuestionStrings, title, message, UAskUser::kStandardButton, UAskUser::kNoButton,
                      UAskUser::kNoButton, nullptr);
    return nullptr;
  }
  T3DSModelMapItem& item = fRegistry[name];
  item.model = std::move(model);
  item.users[body] = 1;
  return item.model.get();
}

// The body is not recorded as a user, so this call does not keep the model alive.
T3DSModel* T3DSModelFactory::GetInstanceByName(TStaticPlanet*, const LStr255& name) {
  auto it = fRegistry.find(Text(name));
  return it == fRegistry.end() ? nullptr : it->second.model.get();
}

// The result tells whether the name was registered, not whether the body used it. With users A and
// B, removing A keeps the model and removing B then deletes it.
bool T3DSModelFactory::RemoveInstance(TStaticPlanet* body, const LStr255& name) {
  auto it = fRegistry.find(Text(name));
  if (it == fRegistry.end()) return false;
  if (it->second.users.erase(body) > 0) LetGo(body);
  if (!it->second.users.empty()) return true;
  fRegistry.erase(it);
  return true;
}

void T3DSModelFactory::RemoveAll() {
  for (auto& [name, item] : fRegistry) {
    for (auto& [body, one] : item.users) LetGo(body);
    item.users.clear();
  }
  fRegistry.clear();
}

// Erases the bookkeeping without touching the body, and keeps the entry even when no users are
// left.
void T3DSModelFactory::ForgetBody(TStaticPlanet* body) {
  for (auto& [name, item] : fRegistry) item.users.erase(body);
}

const T3DSModelFactory::T3DSModelMapItem* T3DSModelFactory::FindItem(const std::string& name) const {
  auto it = fRegistry.find(name);
  return it == fRegistry.end() ? nullptr : &it->second;
}

void T3DSModelFactory::GetName(T3DSModel* model, LStr255& name) {
  name = model != nullptr ? LStr255(model->GetDisplayFileName().c_str()) : LStr255("");
}

double T3DSModelFactory::GetBoundingRadius(T3DSModel* model) { return model != nullptr ? model->GetBoundingRadius() : 0.0; }

double T3DSModelFactory::GetPhysicalRadius(T3DSModel* model) { return model != nullptr ? model->GetPhysicalRadius() : 0.0; }

std::array<float, 3> T3DSModelFactory::GetUpVector(T3DSModel* model) {
  return model != nullptr ? model->GetUpVector() : std::array<float, 3>{0.0f, 1.0f, 0.0f};
}

void T3DSModelFactory::Render(T3DSModel* model, TOpenGLDrawer& drawer) {
  if (model != nullptr) model->Render(drawer);
}
