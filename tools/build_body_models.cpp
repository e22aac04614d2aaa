// Builds the data folder's 3DS models of small bodies (string list 10042, item 26: the "3D
// Models" folder) from the OBJ shape models of the stellarium-data package: one
// "<English name>.3ds" a body, its texture in a folder named after the body, and a side file
// "<English name>.meta" with the body's radius from ssystem_major.ini (in metres).
//
//   build_body_models <stellarium models folder> <ssystem_major.ini> <3D Models folder>
//
// An OBJ corner is a position and a texture coordinate; the 3DS file keeps one texture
// coordinate a vertex, so every distinct pair becomes a vertex of its own. Polygons are cut
// into fans of triangles, and a mesh too large for one 3DS object (65,535 vertices or faces)
// is cut into several objects. Each model's OBJ vertex and face counts are printed, to be
// compared with an independent reader's.

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/ThreeDSWriter.h"

namespace fs = std::filesystem;

namespace {

struct Body {
  const char* english;   // the model file's name, the body's English name
  const char* section;   // its section of ssystem_major.ini (for the radius)
  const char* obj;       // the OBJ file in the models folder (".gz" ones are unpacked)
  const char* texture;   // its texture in the models folder, or ""
};

// The shape models of the package that belong to bodies with a radius in ssystem_major.ini.
constexpr Body kBodies[] = {
    {"Phobos", "phobos", "m1phobos.obj.gz", "m1phobos.png"},
    {"Deimos", "deimos", "m2deimos.obj.gz", "m2deimos.png"},
    {"Amalthea", "amalthea", "j5amalthea_MLfix.obj", "j5amalthea.png"},
    {"Janus", "janus", "s10janus_MLfix.obj", "s10janus.png"},
    {"Epimetheus", "epimetheus", "s11epimetheus_MLfix.obj", "s11epimetheus.png"},
    {"Prometheus", "prometheus", "s16prometheus_MLfix.obj", "s16prometheus.png"},
    {"Pandora", "pandora", "s17pandora_MLfix.obj", ""},
    {"Hyperion", "hyperion", "s7hyperion_21_MLfix.obj", "hyperion.png"},
    {"Larissa", "larissa", "n7larissa_MLfix.obj", ""},
    {"Proteus", "proteus", "n8proteus_MLfix.obj", "n8proteus.png"},
};

bool ReadText(const fs::path& path, std::string& out) {
  gzFile in = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (in == nullptr) return false;
  char buffer[1 << 16];
  int n;
  out.clear();
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  gzclose(in);
  return n == 0;
}

// The radius (km) of an ssystem_major.ini section, or 0.
double SectionRadius(const std::string& ini, const std::string& section) {
  std::istringstream lines(ini);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && line.rfind("radius", 0) == 0) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos && line.substr(0, eq).find_first_not_of("radius ") == std::string::npos)
        return std::atof(line.c_str() + eq + 1);
    }
  }
  return 0;
}

struct ObjMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 2>> uvs;
  std::vector<std::array<std::array<int, 2>, 3>> triangles;  // (position, uv) a corner, 0-based; uv -1 none
  long polygons = 0;
};

// OBJ indices count from 1, negative ones from the end.
int ObjIndex(const std::string& text, std::size_t count) {
  const long i = std::strtol(text.c_str(), nullptr, 10);
  if (i > 0) return static_cast<int>(i - 1);
  if (i < 0) return static_cast<int>(static_cast<long>(count) + i);
  return -1;
}

bool ParseObj(const std::string& text, ObjMesh& mesh) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "v") {
      std::array<float, 3> p{};
      words >> p[0] >> p[1] >> p[2];
      mesh.positions.push_back(p);
    } else if (kind == "vt") {
      std::array<float, 2> t{};
      words >> t[0] >> t[1];
      mesh.uvs.push_back(t);
    } else if (kind == "f") {
      std::vector<std::array<int, 2>> corners;
      std::string corner;
      while (words >> corner) {
        const std::size_t slash = corner.find('/');
        const int p = ObjIndex(corner.substr(0, slash), mesh.positions.size());
        int t = -1;
        if (slash != std::string::npos && slash + 1 < corner.size() && corner[slash + 1] != '/')
          t = ObjIndex(corner.substr(slash + 1), mesh.uvs.size());
        if (p < 0 || p >= static_cast<int>(mesh.positions.size())) return false;
        if (t >= static_cast<int>(mesh.uvs.size())) return false;
        corners.push_back({p, t});
      }
      ++mesh.polygons;
      for (std::size_t k = 2; k < corners.size(); ++k) mesh.triangles.push_back({corners[0], corners[k - 1], corners[k]});
    }
  }
  return !mesh.triangles.empty();
}

// The 3DS objects of a mesh: each distinct (position, uv) corner a vertex, at most 65,535
// vertices and faces an object.
std::vector<threeds::Object> ToObjects(const ObjMesh& mesh, const std::string& name, const std::string& material,
                                       bool textured) {
  std::vector<threeds::Object> objects;
  std::map<std::array<int, 2>, std::uint16_t> index;
  auto start = [&] {
    objects.emplace_back();
    objects.back().name = name + (objects.size() > 1 ? "_" + std::to_string(objects.size()) : "");
    objects.back().material = material;
    index.clear();
  };
  start();
  for (const auto& triangle : mesh.triangles) {
    threeds::Object* o = &objects.back();
    if (o->vertices.size() + 3 > 65535 || o->faces.size() + 1 > 65535) {
      start();
      o = &objects.back();
    }
    std::array<std::uint16_t, 3> face{};
    for (int k = 0; k < 3; ++k) {
      const std::array<int, 2> key{triangle[k][0], textured ? triangle[k][1] : -1};
      auto [it, added] = index.emplace(key, static_cast<std::uint16_t>(o->vertices.size()));
      if (added) {
        o->vertices.push_back(mesh.positions[key[0]]);
        if (textured) o->uvs.push_back(key[1] >= 0 ? mesh.uvs[key[1]] : std::array<float, 2>{0, 0});
      }
      face[k] = it->second;
    }
    o->faces.push_back(face);
  }
  return objects;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_body_models <stellarium models folder> <ssystem_major.ini> <3D Models folder>\n");
    return 2;
  }
  const fs::path models = argv[1];
  std::string ini;
  if (!ReadText(argv[2], ini)) {
    std::fprintf(stderr, "build_body_models: cannot read %s\n", argv[2]);
    return 1;
  }
  const fs::path out = argv[3];
  fs::create_directories(out);
  int built = 0;
  for (const Body& body : kBodies) {
    std::string text;
    ObjMesh mesh;
    if (!ReadText(models / body.obj, text) || !ParseObj(text, mesh)) {
      std::fprintf(stderr, "build_body_models: %s: cannot read the shape model %s\n", body.english, body.obj);
      return 1;
    }
    const double radiusKm = SectionRadius(ini, body.section);
    if (!(radiusKm > 0)) {
      std::fprintf(stderr, "build_body_models: %s: no radius in section [%s]\n", body.english, body.section);
      return 1;
    }
    const bool textured = body.texture[0] != 0 && !mesh.uvs.empty();
    threeds::Material material;
    material.name = std::string(body.english) + " surface";
    material.diffuse = {255, 255, 255};
    if (textured) {
      material.textureFile = std::string(body.english) + ".png";
      fs::create_directories(out / body.english);
      fs::copy_file(models / body.texture, out / body.english / material.textureFile,
                    fs::copy_options::overwrite_existing);
    } else {
      material.diffuse = {178, 170, 160};  // a grey-brown rock
    }
    const std::vector<threeds::Object> objects = ToObjects(mesh, body.english, material.name, textured);
    const fs::path modelFile = out / (std::string(body.english) + ".3ds");
    if (!threeds::WriteFile(modelFile.string(), {material}, objects)) {
      std::fprintf(stderr, "build_body_models: cannot write %s\n", modelFile.c_str());
      return 1;
    }
    std::ofstream meta(out / (std::string(body.english) + ".meta"), std::ios::binary | std::ios::trunc);
    meta << "<CorvantisValueList>\r<Entry name=\"PhysicalRadius\" value=\"" << radiusKm * 1000.0
         << "\">\r</CorvantisValueList>\r";
    std::size_t vertices = 0, faces = 0;
    for (const auto& o : objects) vertices += o.vertices.size(), faces += o.faces.size();
    std::printf("%s: OBJ %zu vertices, %ld faces (%zu triangles); 3DS %zu objects, %zu vertices, %zu faces\n",
                body.english, mesh.positions.size(), mesh.polygons, mesh.triangles.size(), objects.size(), vertices,
                faces);
    ++built;
  }
  std::printf("build_body_models: %d models\n", built);
  return 0;
}
