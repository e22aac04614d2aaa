#pragma once
// The registry of loaded 3DS models as the bodies and their drawing reach it: the 3D universe
// (layers/universe3d/models) loads, shares and deletes the models and installs itself here
// when the program starts. Until it has, the answers are a program's without models: none
// is found, nothing is drawn.
//
// Main thread only.

#include <array>

class LFile;
class LStr255;
class T3DSModel;
class TOpenGLDrawer;
class TStaticPlanet;

class T3DSModelRegistry {
 public:
  virtual ~T3DSModelRegistry();

  static T3DSModelRegistry& Get();
  // Not owned; null goes back to the registry without models.
  static void Install(T3DSModelRegistry* registry);

  // The model of the file for the body (loaded once, shared by every body that asks); only
  // its side file with metadataOnly. userModel: its textures lie in the user's models folder.
  // Null when the file cannot be read as a model.
  virtual T3DSModel* GetInstance(TStaticPlanet* body, const LFile& file, bool metadataOnly, bool userModel);
  virtual T3DSModel* GetInstanceByName(TStaticPlanet* body, const LStr255& name);
  // The body lets its model of that name go; the model is deleted with its last user. False
  // when no model has that name.
  virtual bool RemoveInstance(TStaticPlanet* body, const LStr255& name);
  // Drops every model; each user body looks its model up again when next needed.
  virtual void RemoveAll();
  // The body is being deleted: it leaves every model's users without being told, and the
  // models stay for their other users (a model left with none goes with the next RemoveAll).
  virtual void ForgetBody(TStaticPlanet* body);

  // The model's name in the registry (its file's display name), its bounding radius (model
  // units), its physical radius (AU, 0 when its side file gives none) and its up direction
  // (model frame).
  virtual void GetName(T3DSModel* model, LStr255& name);
  virtual double GetBoundingRadius(T3DSModel* model);
  virtual double GetPhysicalRadius(T3DSModel* model);
  virtual std::array<float, 3> GetUpVector(T3DSModel* model);
  // Draws the model in the current OpenGL matrices.
  virtual void Render(T3DSModel* model, TOpenGLDrawer& drawer);
};
