#include "platform/MoviePlayer.h"


#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/AudioPlayer.h"
#include "platform/FFmpegLibraries.h"

namespace {

using ffmpeg::Av;

constexpr OSErr kNoSuchFile = -43;
constexpr OSErr kNotAMovie = -2048;     // no importer takes the file
constexpr OSErr kStreamTooLarge = -2010;
constexpr int kMostChannels = 16;
constexpr int kHighestSampleRate = 384000;
constexpr double kAudioAhead = 0.5;  // seconds decoded ahead of the output
constexpr int kMostFramesATask = 64;

std::atomic<int> sLargestFrameSide{8192};
std::atomic<double (*)()> sClock{nullptr};

double Now() {
  if (auto clock = sClock.load()) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool FrameFits(int width, int height) {
  const int largest = sLargestFrameSide.load();
  return width > 0 && height > 0 && width <= largest && height <= largest;
}

// Opens a file for reading with the local file protocol only: a playlist or a concatenation
// inside a file cannot reach the network or run a helper.
AVFormatContext* OpenInput(const std::string& path) {
  AVFormatContext* context = nullptr;
  AVDictionary* options = nullptr;
  Av().av_dict_set(&options, "protocol_whitelist", "file", 0);
  const int status = Av().avformat_open_input(&context, path.c_str(), nullptr, &options);
  Av().av_dict_free(&options);
  if (status < 0) return nullptr;
  if (Av().avformat_find_stream_info(context, nullptr) < 0) {
    Av().avformat_close_input(&context);
    return nullptr;
  }
  return context;
}

AVCodecContext* OpenDecoder(AVStream* stream) {
  const AVCodec* codec = Av().avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return nullptr;
  AVCodecContext* context = Av().avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  if (Av().avcodec_parameters_to_context(context, stream->codecpar) < 0) {
    Av().avcodec_free_context(&context);
    return nullptr;
  }
  context->thread_count = 2;
  context->pkt_timebase = stream->time_base;
  if (Av().avcodec_open2(context, codec, nullptr) < 0) Av().avcodec_free_context(&context);
  return context;
}

// Reads the next frame of one stream of a demuxer through its decoder; false at the end or
// on an error that ends the stream.
bool DecodeNext(AVFormatContext* format, int streamIndex, AVCodecContext* decoder, AVPacket* packet,
                AVFrame* frame, bool& draining) {
  for (int guard = 0; guard < 100000; ++guard) {
    const int received = Av().avcodec_receive_frame(decoder, frame);
    if (received == 0) return true;
    if (received != AVERROR(EAGAIN)) return false;
    if (draining) return false;
    if (Av().av_read_frame(format, packet) < 0) {
      draining = true;
      Av().avcodec_send_packet(decoder, nullptr);
      continue;
    }
    if (packet->stream_index == streamIndex) Av().avcodec_send_packet(decoder, packet);
    Av().av_packet_unref(packet);
  }
  return false;
}

bool IsPictureFormat(const AVInputFormat* format) {
  if (format == nullptr || format->name == nullptr) return false;
  const std::string name = format->name;
  return name == "image2" || name.find("_pipe") != std::string::npos;
}

bool ToRGBA(SwsContext*& scaler, const AVFrame* frame, std::vector<std::uint8_t>& rgba) {
  if (!FrameFits(frame->width, frame->height)) return false;
  scaler = Av().sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                nullptr);
  if (scaler == nullptr) return false;
  rgba.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
  std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {frame->width * 4, 0, 0, 0};
  return Av().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) == frame->height;
}

}  // namespace

struct MoviePlayer::Impl {
  std::string path;
  AVFormatContext* video = nullptr;  // the demuxer of the pictures (or of the sound alone)
  AVFormatContext* audio = nullptr;  // the demuxer of the sound: `video` for a sound alone
  int videoStream = -1;
  int audioStream = -1;
  AVCodecContext* videoDecoder = nullptr;
  AVCodecContext* audioDecoder = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* pending = nullptr;  // decoded, not yet due
  AVFrame* due = nullptr;
  AVFrame* audioFrame = nullptr;
  bool havePending = false;
  bool shownAny = false;
  bool videoDraining = false;
  bool videoEnded = false;
  bool audioDraining = false;
  bool audioEnded = false;
  bool audioTried = false;
  // After a move: pictures before this time are decoded, not shown (none are skipped otherwise).
  double skipUntil = -1e30;
  AudioStreamOutput output;
  std::vector<std::int16_t> converted;

  Probe probe;
  double durationSeconds = 0;
  double startSeconds = 0;  // the container's start time
  int width = 0, height = 0;
  std::string title, description;

  bool playing = false;
  double rate = 1.0;
  double baseSeconds = 0;
  double anchor = 0;
  SInt16 volume = kFullVolume;

  std::vector<std::uint8_t> rgba;
  int frameWidth = 0, frameHeight = 0;
  bool newFrame = false;
  std::uint64_t framesShown = 0;

  ~Impl() { Release(); }

  void Release() {
    output.Close();
    if (audio != nullptr && audio != video) Av().avformat_close_input(&audio);
    audio = nullptr;
    if (video != nullptr) Av().avformat_close_input(&video);
    Av().avcodec_free_context(&videoDecoder);
    Av().avcodec_free_context(&audioDecoder);
    Av().sws_freeContext(scaler);
    scaler = nullptr;
    Av().swr_free(&resampler);
    Av().av_packet_free(&packet);
    Av().av_frame_free(&pending);
    Av().av_frame_free(&due);
    Av().av_frame_free(&audioFrame);
  }

  double Current() const {
    double t = playing ? baseSeconds + (Now() - anchor) * rate : baseSeconds;
    if (durationSeconds > 0) t = std::min(t, durationSeconds);
    return std::max(t, 0.0);
  }

  double FrameSeconds(const AVFrame* frame) const {
    const AVStream* stream = video->streams[videoStream];
    const std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return 0;
    return pts * av_q2d(stream->time_base) - startSeconds;
  }

  bool EnsureVideoDecoder() {
    if (videoDecoder != nullptr) return true;
    if (videoStream < 0) return false;
    videoDecoder = OpenDecoder(video->streams[videoStream]);
    if (videoDecoder == nullptr) {
      videoEnded = true;
      return false;
    }
    return true;
  }

  bool EnsureAudio() {
    if (audioTried) return audioDecoder != nullptr;
    audioTried = true;
    if (audioStream < 0) return false;
    if (videoStream >= 0) {
      audio = OpenInput(path);
      if (audio == nullptr) return false;
    } else {
      audio = video;
    }
    audioDecoder = OpenDecoder(audio->streams[audioStream]);
    if (audioDecoder == nullptr) return false;
    const int channels = std::min(audioDecoder->ch_layout.nb_channels, 2);
    if (!output.Open(audioDecoder->sample_rate, std::max(channels, 1))) return true;  // plays in silence
    AVChannelLayout outLayout;
    Av().av_channel_layout_default(&outLayout, output.GetChannels());
    if (Av().swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, output.GetSampleRate(),
                            &audioDecoder->ch_layout, audioDecoder->sample_fmt, audioDecoder->sample_rate, 0,
                            nullptr) < 0 ||
        Av().swr_init(resampler) < 0) {
      Av().swr_free(&resampler);
      output.Close();
    }
    Av().av_channel_layout_uninit(&outLayout);
    output.SetVolume(volume / float(kFullVolume));
    return true;
  }

  void FeedAudio() {
    if (!playing || audioEnded || !EnsureAudio() || !output.IsOpen() || resampler == nullptr) return;
    if (audioFrame == nullptr) audioFrame = Av().av_frame_alloc();
    if (packet == nullptr) packet = Av().av_packet_alloc();
    for (int guard = 0; guard < 256 && output.GetQueuedSeconds() < kAudioAhead; ++guard) {
      if (!DecodeNext(audio, audioStream, audioDecoder, packet, audioFrame, audioDraining)) {
        audioEnded = true;
        return;
      }
      const int room = Av().swr_get_out_samples(resampler, audioFrame->nb_samples);
      if (room > 0) {
        converted.resize(static_cast<std::size_t>(room) * output.GetChannels());
        std::uint8_t* out = reinterpret_cast<std::uint8_t*>(converted.data());
        const int made = Av().swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(audioFrame->extended_data),
                                     audioFrame->nb_samples);
        if (made > 0) output.Queue(converted.data(), static_cast<std::size_t>(made));
      }
      Av().av_frame_unref(audioFrame);
    }
  }

  void TaskVideo() {
    if (videoStream < 0 || videoEnded) return;
    if (shownAny && !playing) return;
    if (!EnsureVideoDecoder()) return;
    if (packet == nullptr) packet = Av().av_packet_alloc();
    if (pending == nullptr) pending = Av().av_frame_alloc();
    if (due == nullptr) due = Av().av_frame_alloc();
    const double now = Current();
    bool haveDue = false;
    for (int i = 0; i < kMostFramesATask; ++i) {
      if (!havePending) {
        if (!DecodeNext(video, videoStream, videoDecoder, packet, pending, videoDraining)) {
          videoEnded = true;
          break;
        }
        havePending = true;
      }
      const double at = FrameSeconds(pending);
      if (shownAny && at > now + 0.001) break;
      Av().av_frame_unref(due);
      Av().av_frame_move_ref(due, pending);
      havePending = false;
      haveDue = true;
      // The first picture shows at once; after a move, the first one of the new time (the
      // pictures from the key frame before it only lead up to it).
      if (!shownAny && at >= skipUntil - 0.001) {
        shownAny = true;
        break;
      }
    }
    if (haveDue && ToRGBA(scaler, due, rgba)) {
      frameWidth = due->width;
      frameHeight = due->height;
      newFrame = true;
      ++framesShown;
    }
  }

  void Pause() {
    if (!playing) return;
    baseSeconds = Current();
    playing = false;
    output.SetPaused(true);
  }

  void Play(double newRate) {
    baseSeconds = Current();
    anchor = Now();
    rate = newRate;
    playing = true;
    EnsureAudio();
    output.SetPaused(false);
  }

  void Rewind() {
    baseSeconds = 0;
    anchor = Now();
    skipUntil = -1e30;
    if (video != nullptr && videoStream >= 0) {
      Av().av_seek_frame(video, -1, video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time, AVSEEK_FLAG_BACKWARD);
      if (videoDecoder != nullptr) Av().avcodec_flush_buffers(videoDecoder);
    }
    havePending = false;
    shownAny = false;
    videoDraining = false;
    videoEnded = false;
    if (audio != nullptr) {
      if (audio != video || videoStream < 0)
        Av().av_seek_frame(audio, -1, audio->start_time == AV_NOPTS_VALUE ? 0 : audio->start_time, AVSEEK_FLAG_BACKWARD);
      if (audioDecoder != nullptr) Av().avcodec_flush_buffers(audioDecoder);
    }
    if (resampler != nullptr) Av().swr_init(resampler);
    output.Clear();
    audioDraining = false;
    audioEnded = false;
  }

  // To the key frame at or before the time (seconds of the container's clock).
  static void SeekTo(AVFormatContext* format, int stream, double seconds) {
    if (format == nullptr || stream < 0 || stream >= int(format->nb_streams)) return;
    const double base = av_q2d(format->streams[stream]->time_base);
    if (base <= 0) return;
    Av().av_seek_frame(format, stream, std::int64_t(std::floor(seconds / base)), AVSEEK_FLAG_BACKWARD);
  }

  void Seek(double seconds) {
    seconds = std::max(seconds, 0.0);
    if (durationSeconds > 0) seconds = std::min(seconds, durationSeconds);
    baseSeconds = seconds;
    anchor = Now();
    // The pictures' demuxer (for a sound alone, the sound's until its decoder is made).
    SeekTo(video, videoStream >= 0 ? videoStream : audioStream, seconds + startSeconds);
    if (videoDecoder != nullptr) Av().avcodec_flush_buffers(videoDecoder);
    havePending = false;
    shownAny = false;
    videoDraining = false;
    videoEnded = false;
    skipUntil = seconds;
    if (audio != nullptr && audio != video) SeekTo(audio, audioStream, seconds + startSeconds);
    if (audioDecoder != nullptr) Av().avcodec_flush_buffers(audioDecoder);
    if (resampler != nullptr) Av().swr_init(resampler);
    output.Clear();
    audioDraining = false;
    audioEnded = false;
  }
};

void MoviePlayer::SetLargestFrameSide(int pixels) {
  if (pixels > 0) sLargestFrameSide = pixels;
}
int MoviePlayer::GetLargestFrameSide() { return sLargestFrameSide.load(); }
void MoviePlayer::SetClockForTests(double (*clock)()) { sClock = clock; }

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

OSErr MoviePlayer::Open(const std::string& utf8Path) {
  std::lock_guard lock(fMutex);
  fImpl.reset();
  struct stat info {};
  if (utf8Path.empty() || ::stat(utf8Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kNoSuchFile;
  // Without FFmpeg's libraries no file opens as a movie.
  if (!ffmpeg::Load()) return kNotAMovie;
  auto impl = std::make_unique<Impl>();
  impl->path = utf8Path;
  impl->video = OpenInput(utf8Path);
  if (impl->video == nullptr) return kNotAMovie;
  AVFormatContext* format = impl->video;
  impl->probe.isPictureFile = IsPictureFormat(format->iformat);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
        impl->videoStream < 0) {
      if (!FrameFits(parameters->width, parameters->height)) return kStreamTooLarge;
      impl->videoStream = int(i);
    } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && impl->audioStream < 0) {
      if (parameters->ch_layout.nb_channels < 1 || parameters->ch_layout.nb_channels > kMostChannels ||
          parameters->sample_rate < 1 || parameters->sample_rate > kHighestSampleRate)
        continue;  // a sound stream nobody can play: the rest of the file still may be shown
      impl->audioStream = int(i);
    }
  }
  if (impl->videoStream < 0 && impl->audioStream < 0) return kNotAMovie;
  impl->probe.hasVisual = impl->videoStream >= 0;
  impl->probe.hasSound = impl->audioStream >= 0;
  impl->probe.opensAsMovie = true;
  if (impl->videoStream >= 0) {
    impl->width = format->streams[impl->videoStream]->codecpar->width;
    impl->height = format->streams[impl->videoStream]->codecpar->height;
  }
  if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
    impl->durationSeconds = double(format->duration) / AV_TIME_BASE;
  if (format->start_time != AV_NOPTS_VALUE) impl->startSeconds = double(format->start_time) / AV_TIME_BASE;
  if (const AVDictionaryEntry* entry = Av().av_dict_get(format->metadata, "title", nullptr, 0)) impl->title = entry->value;
  const AVDictionaryEntry* entry = Av().av_dict_get(format->metadata, "description", nullptr, 0);
  if (entry == nullptr) entry = Av().av_dict_get(format->metadata, "comment", nullptr, 0);
  if (entry != nullptr) impl->description = entry->value;
  impl->anchor = Now();
  fImpl = std::move(impl);
  return 0;
}

bool MoviePlayer::IsOpen() const {
  std::lock_guard lock(fMutex);
  return fImpl != nullptr;
}

void MoviePlayer::Close() {
  std::lock_guard lock(fMutex);
  fImpl.reset();
}

MoviePlayer::Probe MoviePlayer::GetProbe() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->probe : Probe{};
}

SInt32 MoviePlayer::GetDuration() const {
  std::lock_guard lock(fMutex);
  return fImpl ? SInt32(fImpl->durationSeconds * kTimeScale + 0.5) : 0;
}

int MoviePlayer::GetWidth() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->width : 0;
}

int MoviePlayer::GetHeight() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->height : 0;
}

std::string MoviePlayer::GetTitle() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->title : std::string();
}

std::string MoviePlayer::GetDescription() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->description : std::string();
}

bool MoviePlayer::GetPoster(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  std::string path;
  int stream = -1;
  {
    std::lock_guard lock(fMutex);
    if (!fImpl || fImpl->videoStream < 0) return false;
    path = fImpl->path;
    stream = fImpl->videoStream;
  }
  // A demuxer of its own, so that the playing position stays where it is.
  AVFormatContext* format = OpenInput(path);
  if (format == nullptr || stream >= int(format->nb_streams)) {
    if (format != nullptr) Av().avformat_close_input(&format);
    return false;
  }
  bool made = false;
  if (AVCodecContext* decoder = OpenDecoder(format->streams[stream])) {
    AVPacket* packet = Av().av_packet_alloc();
    AVFrame* frame = Av().av_frame_alloc();
    bool draining = false;
    SwsContext* scaler = nullptr;
    if (DecodeNext(format, stream, decoder, packet, frame, draining) && ToRGBA(scaler, frame, rgba)) {
      width = frame->width;
      height = frame->height;
      made = true;
    }
    Av().sws_freeContext(scaler);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&decoder);
  }
  Av().avformat_close_input(&format);
  return made;
}

void MoviePlayer::Start() {
  std::lock_guard lock(fMutex);
  if (fImpl && !fImpl->playing) fImpl->Play(1.0);
}

void MoviePlayer::Stop() {
  std::lock_guard lock(fMutex);
  if (fImpl) fImpl->Pause();
}

void MoviePlayer::GoToBeginning() {
  std::lock_guard lock(fMutex);
  if (fImpl) fImpl->Rewind();
}

void MoviePlayer::SetCurrentTime(SInt32 time) {
  std::lock_guard lock(fMutex);
  if (fImpl) fImpl->Seek(double(time) / kTimeScale);
}

void MoviePlayer::SetRate(double rate) {
  std::lock_guard lock(fMutex);
  if (!fImpl) return;
  if (rate == 0)
    fImpl->Pause();
  else
    fImpl->Play(rate);
}

double MoviePlayer::GetRate() const {
  std::lock_guard lock(fMutex);
  return fImpl && fImpl->playing ? fImpl->rate : 0.0;
}

void MoviePlayer::SetVolume(SInt16 volume) {
  std::lock_guard lock(fMutex);
  if (!fImpl) return;
  fImpl->volume = volume;
  fImpl->output.SetVolume(std::max<SInt16>(volume, 0) / float(kFullVolume));
}

SInt16 MoviePlayer::GetVolume() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->volume : SInt16(0);
}

SInt32 MoviePlayer::GetCurrentTime() const {
  std::lock_guard lock(fMutex);
  return fImpl ? SInt32(fImpl->Current() * kTimeScale) : 0;
}

void MoviePlayer::Task() {
  std::lock_guard lock(fMutex);
  if (!fImpl) return;
  Impl& impl = *fImpl;
  impl.TaskVideo();
  impl.FeedAudio();
  // At its end a movie stops where it is, as a played-out movie does.
  if (impl.playing && impl.durationSeconds > 0 && impl.Current() >= impl.durationSeconds) impl.Pause();
}

bool MoviePlayer::IsDone() const {
  std::lock_guard lock(fMutex);
  if (!fImpl) return true;
  const Impl& impl = *fImpl;
  if (impl.durationSeconds > 0) return impl.Current() >= impl.durationSeconds;
  return (impl.videoStream < 0 || impl.videoEnded) && (impl.audioStream < 0 || impl.audioEnded);
}

bool MoviePlayer::TakeNewFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  std::lock_guard lock(fMutex);
  if (!fImpl || !fImpl->newFrame) return false;
  rgba = fImpl->rgba;
  width = fImpl->frameWidth;
  height = fImpl->frameHeight;
  fImpl->newFrame = false;
  return true;
}

std::uint64_t MoviePlayer::GetFramesShown() const {
  std::lock_guard lock(fMutex);
  return fImpl ? fImpl->framesShown : 0;
}

bool MoviePlayer::HasAudioOutput() const {
  std::lock_guard lock(fMutex);
  return fImpl && fImpl->output.IsOpen();
}
