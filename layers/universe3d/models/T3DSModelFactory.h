#pragma once
// The one registry of loaded 3DS models: it loads each model file once, keyed by the file's
// display name, shares the model among the bodies that use it, records which bodies use it,
// and deletes a model when its last body lets it go or when all are dropped at once. A
// dropped body's model reference and looked-up flag are cleared, so that it looks its model
// up again when next drawn.
//
// It answers the bodies as their model registry (T3DSModelRegistry) once installed.
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "bodies/T3DSModelRegistry.h"
#include "foundation/system/TSingleton.h"

class T3DSModel;

class T3DSModelFactory : public TSingleton<T3DSModelFactory>, public T3DSModelRegistry {
 public:
  struct T3DSModelMapItem {
    std::unique_ptr<T3DSModel> model;
    std::map<TStaticPlanet*, int> users;  // a set of bodies: the value is always 1
  };

  T3DSModelFactory();
  ~T3DSModelFactory() override;

  // The single instance, made on first use.
  static T3DSModelFactory& GetFactory();
  // Makes the factory the bodies' model registry.
  static void Install();

  T3DSModel* GetInstance(TStaticPlanet* body, const LFile& file, bool metadataOnly, bool userModel) override;
  T3DSModel* GetInstanceByName(TStaticPlanet* body, const LStr255& name) override;
  bool RemoveInstance(TStaticPlanet* body, const LStr255& name) override;
  void RemoveAll() override;
  void ForgetBody(TStaticPlanet* body) override;

  void GetName(T3DSModel* model, LStr255& name) override;
  double GetBoundingRadius(T3DSModel* model) override;
  double GetPhysicalRadius(T3DSModel* model) override;
  std::array<float, 3> GetUpVector(T3DSModel* model) override;
  void Render(T3DSModel* model, TOpenGLDrawer& drawer) override;

  std::size_t GetModelCount() const { return fRegistry.size(); }
  const T3DSModelMapItem* FindItem(const std::string& name) const;

 private:
  static void LetGo(TStaticPlanet* body);

  std::map<std::string, T3DSModelMapItem> fRegistry;
};
