// The yardstick for the star frame: a minimal program, none of the drawer's code, that
// draws the same number of same-sized textured sprites as BM_StarFrame
// (tests/render/TStarDrawerBenchmark.cpp) into a frame buffer of the same size, additively
// blended, with one array draw a frame:
//   mode 0: one quad a star (GL_QUADS from client arrays, fixed-function texturing);
//   mode 1: one point sprite a star (size per vertex through a small shader).
// Sizes are the pixel squares the drawer draws for the field: the diameter times the star
// image's coverage factor, at least 1.5 pixels. Counters as in BM_StarFrame: "p50_ms",
// "p95_ms", "p99_ms", "fps". The heap is tuned as the program tunes it unless
// CORVANTIS_BENCH_DEFAULT_HEAP=1.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/HeapTuning.h"
#include "tests/support/NightStarField.h"

namespace {

// Coverage factors of the committed star images (data/stars/Standard, 1 / sqrt of each
// image's mean level), small, medium and large.
constexpr float kCoverage[3] = {1.952f, 2.279f, 2.852f};

struct Vertex {
  float s, t;
  unsigned char r, g, b, a;
  float x, y, z;
};

struct Sprite {
  float x, y, side;
  unsigned char r, g, b, a;
};

struct Context {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  GLuint framebuffer = 0, colour = 0, texture = 0, program = 0;
  int width = 0, height = 0;
  bool ok = false;

  Context() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window = SDL_CreateWindow("sprites", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return;
    gl = SDL_GL_CreateContext(window);
    if (gl == nullptr) return;
    SDL_GL_MakeCurrent(window, gl);
    // A soft white disc, 32 pixels, mipmapped, as the star images are.
    constexpr int kSide = 32;
    std::vector<unsigned char> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f, r2 = dx * dx + dy * dy;
        const float v = r2 >= 1.0f ? 0.0f : std::min(1.0f, std::exp(-r2 / 0.18f));
        unsigned char* p = &pixels[std::size_t(4 * (y * kSide + x))];
        p[0] = p[1] = p[2] = (unsigned char)(v * 255.0f);
        p[3] = 255;
      }
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    program = SpriteProgram();
    ok = program != 0;
  }
  ~Context() {
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  static GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    return done ? shader : 0;
  }
  static GLuint SpriteProgram() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER,
                                  "#version 120\n"
                                  "attribute float side;\n"
                                  "void main() { gl_Position = ftransform(); gl_FrontColor = gl_Color;"
                                  " gl_PointSize = side; }\n");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER,
                                    "#version 120\n"
                                    "uniform sampler2D image;\n"
                                    "void main() { gl_FragColor = gl_Color * texture2D(image, gl_PointCoord); }\n");
    if (vertex == 0 || fragment == 0) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 1, "side");
    glLinkProgram(program);
    GLint done = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &done);
    return done ? program : 0;
  }

  void Resize(int w, int h) {
    if (w == width && h == height) return;
    if (framebuffer != 0) {
      glDeleteFramebuffers(1, &framebuffer);
      glDeleteRenderbuffers(1, &colour);
    }
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    width = w;
    height = h;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};

Context& TheContext() {
  static Context context;
  return context;
}

std::vector<Sprite> Sprites(int count, int width, int height) {
  testsupport::NightFieldShape shape;
  shape.count = count;
  shape.width = width;
  shape.height = height;
  std::vector<Sprite> sprites;
  for (const testsupport::FieldStar& s : testsupport::NightStarField(shape)) {
    const int size = s.diameter < 2.5f ? 0 : s.diameter < 7.0f ? 1 : 2;
    const float side = std::max(s.diameter * kCoverage[size], 1.5f);
    const auto byte = [](float c) { return (unsigned char)std::clamp(c * 1.8f * 255.0f, 0.0f, 255.0f); };
    sprites.push_back(Sprite{s.h, s.v, side, byte(s.red), byte(s.green), byte(s.blue), 255});
  }
  return sprites;
}

void ReportFrameTimes(benchmark::State& state, std::vector<double>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[std::min(times.size() - 1, std::size_t(q * double(times.size())))]; };
  double sum = 0;
  for (double t : times) sum += t;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p95_ms"] = at(0.95);
  state.counters["p99_ms"] = at(0.99);
  state.counters["fps"] = 1000.0 * double(times.size()) / sum;
}

// Arguments: width, height, mode (0 quads, 1 point sprites), stars.
void BM_MinimalSprites(benchmark::State& state) {
  Context& context = TheContext();
  if (!context.ok) {
    state.SkipWithError("no OpenGL");
    return;
  }
  context.Resize(int(state.range(0)), int(state.range(1)));
  const bool points = state.range(2) != 0;
  const std::vector<Sprite> sprites = Sprites(int(state.range(3)), context.width, context.height);
  std::vector<Vertex> quads;
  for (const Sprite& p : sprites) {
    const float r = p.side * 0.5f;
    quads.push_back(Vertex{0, 0, p.r, p.g, p.b, p.a, p.x - r, p.y - r, 0});
    quads.push_back(Vertex{0, 1, p.r, p.g, p.b, p.a, p.x - r, p.y + r, 0});
    quads.push_back(Vertex{1, 1, p.r, p.g, p.b, p.a, p.x + r, p.y + r, 0});
    quads.push_back(Vertex{1, 0, p.r, p.g, p.b, p.a, p.x + r, p.y - r, 0});
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, context.texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (points) {
      glUseProgram(context.program);
      glEnable(GL_PROGRAM_POINT_SIZE);
      glEnable(GL_POINT_SPRITE);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glEnableVertexAttribArray(1);
      glVertexPointer(2, GL_FLOAT, sizeof(Sprite), &sprites[0].x);
      glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Sprite), &sprites[0].r);
      glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(Sprite), &sprites[0].side);
      glDrawArrays(GL_POINTS, 0, GLsizei(sprites.size()));
      glDisableVertexAttribArray(1);
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisableClientState(GL_COLOR_ARRAY);
      glUseProgram(0);
    } else {
      glInterleavedArrays(GL_T2F_C4UB_V3F, 0, quads.data());
      glDrawArrays(GL_QUADS, 0, GLsizei(quads.size()));
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisableClientState(GL_COLOR_ARRAY);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glFinish();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    times.push_back(elapsed.count());
    state.SetIterationTime(elapsed.count() / 1000.0);
  }
  ReportFrameTimes(state, times);
  state.counters["stars"] = double(sprites.size());
}

BENCHMARK(BM_MinimalSprites)
    ->ArgNames({"w", "h", "points", "stars"})
    ->Args({1280, 800, 0, 3000})
    ->Args({1280, 800, 1, 3000})
    ->Args({1024, 768, 0, 3000})
    ->Args({1024, 768, 1, 3000})
    // About as many as the star layer's night sky draws (BM_NightSkyToTheDefaultLimit).
    ->Args({1024, 768, 1, 730})
    // The growth with the number of stars, against BM_StarFrame's sprite path.
    ->Args({1024, 768, 1, 10000})
    // As many as the star layer draws with every star of the catalogue (BM_EveryCatalogueStar):
    // the renderer's own floor for that frame.
    ->Args({1024, 768, 1, 51000})
    ->Args({1024, 768, 1, 100000})
    // A frame of a few stars: the fixed cost of a frame, against BM_StarFrame's.
    ->Args({1024, 768, 1, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  const char* keepDefaults = std::getenv("CORVANTIS_BENCH_DEFAULT_HEAP");
  if (keepDefaults == nullptr || std::string(keepDefaults) != "1") {
    if (!TuneHeapForFrames()) std::fprintf(stderr, "bench: the heap could not be tuned\n");
  } else {
    std::fprintf(stderr, "bench: the C library's heap defaults\n");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
