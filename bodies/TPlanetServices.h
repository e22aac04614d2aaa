#pragma once
// What the body descriptions use of the subsystems built above them: the situations and
// their computed bodies, the solar-system layer's per-body lists (surface-feature
// outlines, distance spheres, the Sun's lens flares), the 3D universe's model registry,
// the object-type menu, the file dialogs and the picture importer.
//
// The bodies never include those subsystems. Each one installs its part here when it
// starts (TPlanetServices::Install); until then the defaults answer as a program without
// that subsystem would: no situations, no spheres, no OpenGL. Surface-feature outlines
// need no subsystem above the bodies: by default each body reads its own. The file dialogs
// need no subsystem of their own: by default they are the program's file dialogs
// (TFileDialog), whose panels the user interface installs at start-up
// (TFilePanelServices::Install, from the application object); until it has, they answer
// cancelled.

#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/TDistanceSphereItem.h"
#include "foundation/geometry/FPoint.h"

class LFile;
class LStr255;
class T3DSModel;
class TOpenGLTexture;
class TDynamicPlanet;
class TScene;
class TSituation;
class TStaticPlanet;
class TSurfaceFeatureOutlines;

// A body's list of distance spheres, kept in a file of the preferences folder.
class TDistanceSpheresList {
 public:
  virtual ~TDistanceSpheresList();
  // Reads the body's spheres from its file.
  virtual void Init(TStaticPlanet* body) = 0;
  // Writes them back.
  virtual void Shutdown() = 0;
  // Takes ownership of a sphere or a group; other items are ignored (and deleted).
  virtual void AddItem(TDistanceSphereItem* item) = 0;
  // Removes the item and deletes it.
  virtual void DeleteItem(TDistanceSphereItem* item) = 0;
};

// The Sun's lens flares, drawn by the solar-system layer: the bodies create and delete it,
// the sky drawing calls it.
class TLensFlarer {
 public:
  virtual ~TLensFlarer();
  // The row of flare images from the Sun through the view's centre, when the Sun is in
  // view and nothing hides it.
  virtual void FlareEffect(TScene* scene) = 0;
  // The images around the Sun (at window point `sun`), sized for the viewer's distance from
  // the Sun (AU) and dimmed by the intensity (0..1); false when there are none to draw.
  virtual bool DrawSunFlare(TScene* scene, FPoint const& sun, double intensity, double distance) = 0;
  // One glow image of the planet image cache, named `name`, centred on a window point and
  // `radius` pixels from its centre to its sides, at a level 0..1 (scaled by the sky's
  // brightness with `skyTint`); false when there is no such image to draw.
  virtual bool DrawFlareColour(TScene* scene, FPoint const& centre, float radius, LStr255 const& name, double level,
                               bool skyTint) = 0;
};

class TPlanetServices {
 public:
  virtual ~TPlanetServices();

  // The installed services (never null: the defaults when nothing is installed).
  static TPlanetServices& Get();
  // Installs services (not owned); null restores the defaults.
  static void Install(TPlanetServices* services);

  // ---- Solar-system layer
  // A new, empty outline set for a body (its features read from the data folder's
  // shapefiles), or null when outlines are not available.
  virtual TSurfaceFeatureOutlines* NewSurfaceFeatureOutlines();
  // True, with the file, when the body's distance-sphere file is available.
  virtual bool GetDistanceSpheresFile(TStaticPlanet* body, LFile* file);
  // A new, empty distance-sphere list, or null when spheres are not available.
  virtual TDistanceSpheresList* NewDistanceSpheresList();
  // The Sun's lens flarer with its flare definitions read, or null.
  virtual TLensFlarer* NewLensFlarer();

  // ---- Situations (document model)
  // The open situations.
  virtual std::vector<TSituation*> GetSituations();
  // The situation's computed body with that identifier, or null.
  virtual TDynamicPlanet* FindPlanet(TSituation* situation, PlanetID planetID);
  // A computed body that joined a situation's tree: it caches the situation's settings,
  // and the situation's planets layer gets a new flat list of the bodies.
  virtual void PlanetAddedToSituation(TSituation* situation, TDynamicPlanet* planet);

  // ---- 3D universe: the registry of loaded 3DS models, which owns them
  // The model registered for the body under the file's display name, loaded from the file
  // when it is not registered yet (only its metadata with metadataOnly); null when it
  // cannot be read. size receives the model's bounding radius (model units) and name the
  // name it is registered under. By default the installed model registry
  // (T3DSModelRegistry) answers.
  virtual T3DSModel* Get3DSModel(TStaticPlanet* body, const LFile& file, bool metadataOnly,
                                 bool userModel, double& size, LStr255& name);
  // True when the body's model of that name was removed and deleted.
  virtual bool Remove3DSModel(TStaticPlanet* body, const LStr255& name);

  // ---- Rendering, selection and the user interface
  virtual bool OpenGLAvailableOnMachine();
  // A new texture of a surface-map tile, its file read (async: the read may wait for its
  // first use), with mipmaps when asked; null when the file cannot be read as an image.
  // The caller owns it and gives it back to DeleteTileTexture.
  virtual TOpenGLTexture* NewTileTexture(const LFile& file, bool mipmaps, bool async);
  virtual void DeleteTileTexture(TOpenGLTexture* texture);
  // The pixel size of a tile's image; false when it is not known.
  virtual bool GetTileTextureSize(TOpenGLTexture* texture, SInt32& width, SInt32& height);
  // The display name of an object-type code (model files of bodies are named with it).
  virtual void ObjectType2String(OSType objectType, LStr255& name);
  // Switches on the object-type menu item of that kind.
  virtual void TurnKindOn(OSType objectType);
  // File dialogs (the program's open panel for that type, its folder panel with the
  // instructions); false when cancelled or no panel could be shown.
  virtual bool GetFileToOpen(OSType fileType, LFile& file);
  virtual bool ChooseFolder(const LStr255& instructions, LFile& folder);
  // The natural size of a picture file in pixels; false when no importer can open it.
  virtual bool GetPictureBounds(const LFile& file, SInt32& width, SInt32& height);
  virtual void SysBeep();
  // Moves a file to the trash; false when that is not possible here.
  virtual bool MoveToTrash(LFile& file);
  // Removes a folder with everything in it; false when it could not be removed.
  virtual bool DeleteFolderTree(LFile& folder);
};
