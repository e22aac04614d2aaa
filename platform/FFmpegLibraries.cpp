/*
 * Opens five FFmpeg shared libraries at run time and fills one table of function pointers from
 * them. Load runs the work a single time and remembers its outcome; Av hands out the table without
 * checking it. The libraries open one after another, then each pointer is looked up in the library
 * that exports it. The first failure ends the run and can leave the table partly filled.
 */
#include "platform/FFmpegLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace ffmpeg {

namespace {

Entries sEntries;
bool sLoaded = false;

// The library of a major version, as its package installs it ("libavcodec.so.59").
void* OpenLibrary(const char* stem, int major) {
  char name[64];
  std::snprintf(name, sizeof name, "lib%s.so.%d", stem, major);
  // Kept for the life of the process: decoders and their threads may outlive any one player.
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW makes an unresolved symbol fail at the open, with its reason in dlerror, instead of
  // at a later call into the library.
  if (library == nullptr) std::fprintf(stderr, "corvantis: movies cannot be played: %s\n", dlerror());
  return library;
}

// Function is deduced from the table member, so the untyped address takes the type FFmpeg's header
// declares. A misspelt name still compiles and fails only here, at run time.
template <typename Function>
bool Find(void* library, const char* name, Function& entry) {
  entry = reinterpret_cast<Function>(dlsym(library, name));
  if (entry == nullptr) std::fprintf(stderr, "corvantis: movies cannot be played: %s has no %s\n", "FFmpeg", name);
  return entry != nullptr;
}

bool LoadOnce() {
  // A null handle passes down the chain and skips the remaining opens, so a non-null resample
  // proves that all five are open.
  void* util = OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR);
  void* codec = util != nullptr ? OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR) : nullptr;
  void* format = codec != nullptr ? OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR) : nullptr;
  void* scale = format != nullptr ? OpenLibrary("swscale", LIBSWSCALE_VERSION_MAJOR) : nullptr;
  void* resample = scale != nullptr ? OpenLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR) : nullptr;
  if (resample == nullptr) return false;
  Entries& e = sEntries;
  // The chain stops at the first missing entry. A new member of Entries needs its own Find here,
  // or it stays null although Load answers true.
  const bool found =
      Find(util, "av_channel_layout_default", e.av_channel_layout_default) &&
      Find(util, "av_channel_layout_uninit", e.av_channel_layout_uninit) &&
      Find(util, "av_dict_free", e.av_dict_free) && Find(util, "av_dict_get", e.av_dict_get) &&
      Find(util, "av_dict_set", e.av_dict_set) && Find(util, "av_frame_alloc", e.av_frame_alloc) &&
      Find(util, "av_frame_free", e.av_frame_free) && Find(util, "av_frame_move_ref", e.av_frame_move_ref) &&
      Find(util, "av_frame_unref", e.av_frame_unref) && Find(util, "av_log_set_level", e.av_log_set_level) &&
      Find(codec, "av_packet_alloc", e.av_packet_alloc) && Find(codec, "av_packet_free", e.av_packet_free) &&
      Find(codec, "av_packet_unref", e.av_packet_unref) && Find(format, "av_read_frame", e.av_read_frame) &&
      Find(format, "av_seek_frame", e.av_seek_frame) &&
      Find(codec, "avcodec_alloc_context3", e.avcodec_alloc_context3) &&
      Find(codec, "avcodec_find_decoder", e.avcodec_find_decoder) &&
      Find(codec, "avcodec_flush_buffers", e.avcodec_flush_buffers) &&
      Find(codec, "avcodec_free_context", e.avcodec_free_context) && Find(codec, "avcodec_open2", e.avcodec_open2) &&
      Find(codec, "avcodec_parameters_to_context", e.avcodec_parameters_to_context) &&
      Find(codec, "avcodec_receive_frame", e.avcodec_receive_frame) &&
      Find(codec, "avcodec_send_packet", e.avcodec_send_packet) &&
      Find(format, "avformat_close_input", e.avformat_close_input) &&
      Find(format, "avformat_find_stream_info", e.avformat_find_stream_info) &&
      Find(format, "avformat_open_input", e.avformat_open_input) &&
      Find(resample, "swr_alloc_set_opts2", e.swr_alloc_set_opts2) && Find(resample, "swr_convert", e.swr_convert) &&
      Find(resample, "swr_free", e.swr_free) && Find(resample, "swr_get_out_samples", e.swr_get_out_samples) &&
      Find(resample, "swr_init", e.swr_init) && Find(scale, "sws_freeContext", e.sws_freeContext) &&
      Find(scale, "sws_getCachedContext", e.sws_getCachedContext) && Find(scale, "sws_scale", e.sws_scale);
  if (!found) return false;
  // Outside files make the decoders talk; only their errors reach the standard error stream.
  e.av_log_set_level(AV_LOG_ERROR);
  return true;
}

}  // namespace

bool Load() {
  static std::once_flag once;
  // Returning from call_once orders LoadOnce's writes before the reads that follow, so the plain
  // bool and the table need no lock.
  std::call_once(once, [] { sLoaded = LoadOnce(); });
  return sLoaded;
}

const Entries& Av() { return sEntries; }

}  // namespace ffmpeg
