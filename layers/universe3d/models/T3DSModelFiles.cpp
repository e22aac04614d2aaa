// Loading a 3DS model from its file: the file's bytes, its textures from the model's folder,
// and its "meta" side file.

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/models/T3DSModel.h"
#include "render/TOpenGLTexture.h"

namespace {

constexpr SInt16 kFolderStrings = 10042;
constexpr SInt16 kModelsFolderItem = 26;

// The last component of a stored texture name: a model names files of its own folder only.
std::string LastPathComponent(const std::string& name) {
  // "maps\wood.jpg" gives "wood.jpg", while a name ending in a separator gives an empty string,
  // which LoadTextures passes over.
  const std::size_t slash = name.find_last_of("/\\:");
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (last == "." || last == "..") last.clear();
  return last;
}

}  // namespace

// May be called twice for one model: first for the metadata, later for the geometry. fLoaded and
// fMetadataRead keep a finished part from being read again. Both names are set before anything can
// fail, so they hold even when the result is false.
bool T3DSModel::Load(const LFile& file, bool metadataOnly, bool userModel) {
  file.GetFileName(fFileName, false);
  LStr255 pretty;
  file.GetPrettyFileName(pretty);
  fDisplayFileName.assign(reinterpret_cast<const char*>(pretty.ConstTextPtr()), pretty.Length());

  bool result = true;
  if (!metadataOnly && !fLoaded) {
    std::string path;
    if (!file.GetFileSystemPath(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Not a 3DS file at all: nothing more, the side file included.
    if (bytes.size() < 2 || bytes[0] != 0x4D || bytes[1] != 0x4D) return false;
    if (ReadFromBytes(bytes)) {
      LoadTextures(userModel);
      fLoaded = true;
    } else {
      std::fprintf(stderr, "3DS model %s refused: %s\n", path.c_str(), fReadError.c_str());
      result = false;
    }
  }
  // Reached even when the chunk reader refused the geometry, so such a model can still get its
  // radius and up vector.
  if (!fMetadataRead) LoadMetaData(file);
  return result;
}

// Needs the materials from ReadFromBytes and a current OpenGL context. A texture that can't be
// found or loaded is passed over without failing the model.
void T3DSModel::LoadTextures(bool userModel) {
  // A lone object with a full set of coordinates but no material would have nothing to name a
  // texture, so it is given a material here.
  if (fObjects.size() == 1 && fMaterials.empty()) {
    T3DSObject& object = fObjects.front();
    if (!object.textureCoordinates.empty() && object.textureCoordinates.size() == object.vertices.size()) {
      T3DSMaterialInfo material;
      material.name = "default texture";
      material.textureFileName = "default.png";
      // Lit white, so that the texture shows as it is, opaque.
      material.diffuse = {1, 1, 1, 1};
      fMaterials.push_back(material);
      object.materialIndex = 0;
      object.textured = true;
    }
  }
  LStr255 folder(kFolderStrings, kModelsFolderItem);
  folder += '/';
  folder += LStr255(fDisplayFileName.c_str());
  for (T3DSMaterialInfo& material : fMaterials) {
    if (material.textureFileName.empty()) continue;
    // Textures are keyed by the name as stored in the file, so two materials naming the same image
    // share one texture. fTextures owns it and the materials hold plain pointers.
    if (auto it = fTextures.find(material.textureFileName); it != fTextures.end()) {
      material.texture = it->second.get();
      continue;
    }
    const std::string name = LastPathComponent(material.textureFileName);
    if (name.empty()) continue;
    LFile file;
    if (UOptions::CreateLFile(userModel ? TFolderModel::kPreferencesLocation : TFolderModel::kDataLocation, folder,
                              LStr255(name.c_str()), file, false) != noErr)
      continue;
    auto texture = std::make_unique<TOpenGLTexture>();
    if (!texture->Load(file, false)) continue;
    const GLuint id = texture->GetTextureID();
    if (id != 0) {
      glBindTexture(GL_TEXTURE_2D, id);
      // Repeating lets coordinates outside 0..1 tile the image: 1.25 samples the same place as
      // 0.25.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    material.texture = texture.get();
    fTextures[material.textureFileName] = std::move(texture);
  }
}

void T3DSModel::LoadMetaData(const LFile& file) {
  std::string path;
  if (!file.GetFileSystemPath(path)) return;
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // The dot must belong to the file name: "/m/ship.3ds" leads to "/m/ship.meta", but "/m.old/ship"
  // has its last dot before the last slash and gets no side file.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
  LFile side(path.substr(0, dot + 1) + "meta");
  if (!side.FileOrFolderExists()) return;
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(side, false));
  if (list == nullptr) return;
  double radius = 0;
  // The file gives metres and the field holds astronomical units. A missing, negative or
  // non-finite value leaves the radius as it was.
  if (list->GetDouble(LStr255("PhysicalRadius"), radius) && std::isfinite(radius) && radius >= 0)
    fPhysicalRadius = radius * kAUPerMetre;
  LStr255 up;
  if (list->Get(LStr255("OpenGLUpVector"), up)) {
    std::string text(reinterpret_cast<const char*>(up.ConstTextPtr()), up.Length());
    std::vector<float> parts;
    std::size_t at = 0;
    // Splits on brackets, commas, spaces and tabs: "{0, 0, 1}" gives 0, 0 and 1. Anything after
    // the third part is ignored, and a part that is not a number reads as 0, as strtof returns.
    while (at < text.size() && parts.size() < 3) {
      const std::size_t start = text.find_first_not_of("{}[](), \t", at);
      if (start == std::string::npos) break;
      std::size_t end = text.find_first_of("{}[](), \t", start);
      if (end == std::string::npos) end = text.size();
      parts.push_back(std::strtof(text.substr(start, end - start).c_str(), nullptr));
      at = end;
    }
    // A missing component keeps its value.
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (std::isfinite(parts[i])) fUpVector[i] = parts[i];
  }
  // Set at the end, so a model whose side file was missing or unreadable looks for it again at the
  // next Load.
  fMetadataRead = true;
}

