// The movie decoding worker: reads packets in file order, decodes the
// picture into RGBA frames queued for the main thread and the sound into
// the audio queue, and flushes both decoders at the end so that frames
// held back for reordering are not lost.
#include "platform/ffmpeg/ffmpeg_movies.h"

#include "platform/ffmpeg/ffmpeg.h"
#include "platform/ffmpeg/movie_audio_queue.h"
#include "platform/ffmpeg/movie_input.h"
#include "platform/movie/movie_decoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

using movie_detail::MovieAudioQueue;
using movie_detail::MovieAudioSource;
using movie_detail::MovieInput;

namespace {

// Once this many frames are queued, the worker waits in DeliverFrame until the main thread takes
// one.
constexpr std::size_t kQueuedFrames = 8;
constexpr double kQueuedAudioSeconds = 4.0;
// FrameRateOf falls back to this when neither stream rate lies within 1 to 1000 frames per second;
// frame times are derived from the rate.
constexpr double kDefaultFrameRate = 25.0;
// Larger pictures than this are taken for a damaged or hostile header.
constexpr int kMaxMovieSide = 4096;

// Each FFmpeg free function takes a pointer to the pointer, so the deleter passes the address of
// its own copy.
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;

// Null when no decoder exists for the stream, or when its parameters cannot be copied or opened;
// the context is set to one decoding thread.
CodecPtr OpenCodec(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return nullptr;
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

double FrameRateOf(const AVStream* stream) {
    // Example: an average rate of 0/0 is skipped, and 30000/1001 from r_frame_rate gives about
    // 29.97; a rate of 2000 fps falls back to 25.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0) {
            const double fps = av_q2d(rate);
            if (fps >= 1.0 && fps <= 1000.0)
                return fps;
        }
    }
    return kDefaultFrameRate;
}

} // namespace

class FfmpegMovieDecoder final : public MovieDecoder {
public:
    static std::unique_ptr<MovieDecoder> Open(std::string_view path, MovieError* error, bool withAudio);
    ~FfmpegMovieDecoder() override;

    const MovieInfo& GetInfo() const override;
    std::unique_ptr<PcmSource> TakeAudioSource() override;
    void Start() override;
    void Stop() override;
    bool TakeFrame(MovieFrame& out) override;
    bool TakeFrameDue(double seconds, MovieFrame& out) override;
    bool IsEnded() const override;
    std::int64_t GetDecodedFrameCount() const override;

private:
    // State lives behind a pointer because the worker thread captures its raw address. The
    // destructor's Stop joins that thread before the State is freed.
    struct State;
    explicit FfmpegMovieDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

    std::unique_ptr<State> state_;
};

// Once started, only the worker touches the codecs, the scaler, the resampler and the frame, rgba,
// packet and pcm buffers. frames, finished and decoded are shared with the main thread under
// mutex, and space wakes the worker when the queue shrinks or stop is raised.
struct FfmpegMovieDecoder::State {
    MovieInput input;
    MovieInfo info;
    int videoIndex = -1;
    int audioIndex = -1;
    CodecPtr video;
    CodecPtr audio;
    std::unique_ptr<SwsContext, ScaleDeleter> scale;
    std::unique_ptr<SwrContext, ResampleDeleter> resample;
    std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameDeleter> rgba{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    std::vector<std::int16_t> pcm;

    // Shared with the MovieAudioSource that TakeAudioSource hands out, so either side may outlive
    // the other. audioTaken limits this to one source.
    std::shared_ptr<MovieAudioQueue> audioQueue;
    bool audioTaken = false;

    std::thread worker;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    std::condition_variable space;
    std::deque<MovieFrame> frames;
    bool finished = false;
    std::int64_t decoded = 0;

    void Run();
    // Each returns false when decoding must end (stop raised).
    bool DrainVideo();
    bool DrainAudio();
    bool DeliverFrame();
    bool DeliverSound();
};

FfmpegMovieDecoder::~FfmpegMovieDecoder() { Stop(); }

// Opens the input and picks the best video stream, rejecting it when it cannot be decoded or lies
// outside 1 to kMaxMovieSide pixels a side. It then prepares an RGBA scaler and frame of that
// size. Audio is optional: any failure there gives a silent movie, not an error. error may be
// null.
std::unique_ptr<MovieDecoder> FfmpegMovieDecoder::Open(std::string_view path, MovieError* error,
                                                       bool withAudio) {
    auto fail = [error](MovieError reason) -> std::unique_ptr<MovieDecoder> {
        if (error)
            *error = reason;
        return nullptr;
    };
    auto state = std::make_unique<State>();
    if (!state->frame || !state->rgba || !state->packet)
        return fail(MovieError::DecoderFailed);
    const MovieError opened = state->input.Open(path);
    if (opened != MovieError::None)
        return fail(opened);
    AVFormatContext* format = state->input.GetFormat();

    state->videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (state->videoIndex < 0)
        return fail(MovieError::NoVideo);
    const AVStream* videoStream = format->streams[state->videoIndex];
    state->video = OpenCodec(videoStream);
    if (!state->video || state->video->width <= 0 || state->video->height <= 0 ||
        state->video->width > kMaxMovieSide || state->video->height > kMaxMovieSide ||
        state->video->pix_fmt == AV_PIX_FMT_NONE)
        return fail(MovieError::NoVideo);
    MovieInfo& info = state->info;
    info.width = state->video->width;
    info.height = state->video->height;
    info.frameRate = FrameRateOf(videoStream);
    // Zero when the container states no frame count.
    info.frameCount = videoStream->nb_frames > 0 ? videoStream->nb_frames : 0;

    state->scale.reset(sws_getContext(info.width, info.height, state->video->pix_fmt, info.width, info.height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    AVFrame* rgba = state->rgba.get();
    rgba->format = AV_PIX_FMT_RGBA;
    rgba->width = info.width;
    rgba->height = info.height;
    if (!state->scale || av_frame_get_buffer(rgba, 0) < 0)
        return fail(MovieError::DecoderFailed);

    // A sound track that cannot be decoded leaves the movie silent.
    state->audioIndex =
        withAudio ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, state->videoIndex, nullptr, 0) : -1;
    if (state->audioIndex >= 0)
        state->audio = OpenCodec(format->streams[state->audioIndex]);
    // Mono stays mono, and any other layout is mixed to stereo as 16-bit samples at the source
    // rate; a 6-channel track gives 2 channels.
    if (state->audio && state->audio->sample_rate > 0 && state->audio->ch_layout.nb_channels > 0) {
        AVChannelLayout out{};
        av_channel_layout_default(&out, state->audio->ch_layout.nb_channels == 1 ? 1 : 2);
        SwrContext* resample = nullptr;
        if (swr_alloc_set_opts2(&resample, &out, AV_SAMPLE_FMT_S16, state->audio->sample_rate,
                                &state->audio->ch_layout, state->audio->sample_fmt, state->audio->sample_rate,
                                0, nullptr) >= 0 &&
            swr_init(resample) >= 0) {
            state->resample.reset(resample);
            info.hasAudio = true;
            info.audioChannels = out.nb_channels;
            info.audioRate = state->audio->sample_rate;
            state->audioQueue =
                std::make_shared<MovieAudioQueue>(info.audioChannels, info.audioRate, kQueuedAudioSeconds);
        } else {
            swr_free(&resample);
        }
        av_channel_layout_uninit(&out);
    }
    // With index -1 no packet matches the audio branch in Run, so the packets of an unopened track
    // are skipped.
    if (!info.hasAudio) {
        state->audio.reset();
        state->audioIndex = -1;
    }
    if (error)
        *error = MovieError::None;
    return std::unique_ptr<MovieDecoder>(new FfmpegMovieDecoder(std::move(state)));
}

const MovieInfo& FfmpegMovieDecoder::GetInfo() const { return state_->info; }

std::unique_ptr<PcmSource> FfmpegMovieDecoder::TakeAudioSource() {
    if (!state_->audioQueue || state_->audioTaken)
        return nullptr;
    state_->audioTaken = true;
    return std::make_unique<MovieAudioSource>(state_->audioQueue);
}

void FfmpegMovieDecoder::Start() {
    // Does nothing while the worker is running or after Stop, so a decoder cannot be restarted.
    if (state_->worker.joinable() || state_->stop)
        return;
    state_->worker = std::thread([state = state_.get()] { state->Run(); });
}

void FfmpegMovieDecoder::Stop() {
    {
        // stop is raised under the mutex so the worker cannot test the wait predicate, miss the
        // change and then sleep through the notify.
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
    }
    state_->space.notify_all();
    // The worker may be blocked inside the audio queue's Push, which is handed stop, so the queue
    // is woken too.
    if (state_->audioQueue)
        state_->audioQueue->Wake();
    // Every wait of the worker gives way to the stop request, so this is short.
    if (state_->worker.joinable())
        state_->worker.join();
    // Finish and finished are also set here, which covers a decoder stopped before Start or in
    // mid-run; IsEnded then turns true once the queue empties.
    if (state_->audioQueue)
        state_->audioQueue->Finish();
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->finished = true;
}

// Pops the oldest frame whatever its time, then wakes the worker, which may be waiting for room.
bool FfmpegMovieDecoder::TakeFrame(MovieFrame& out) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->frames.empty())
        return false;
    out = std::move(state_->frames.front());
    state_->frames.pop_front();
    state_->space.notify_all();
    return true;
}

bool FfmpegMovieDecoder::TakeFrameDue(double seconds, MovieFrame& out) {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    bool taken = false;
    // Frames due by seconds are taken in order, and all but the newest are dropped. Example: at 25
    // fps with frames at 0.96, 1.00 and 1.04 s queued and seconds 1.0, out ends holding the 1.00 s
    // frame and the 1.04 s frame stays.
    while (!state_->frames.empty() && state_->frames.front().time <= seconds) {
        out = std::move(state_->frames.front());
        state_->frames.pop_front();
        taken = true;
    }
    if (taken)
        state_->space.notify_all();
    return taken;
}

bool FfmpegMovieDecoder::IsEnded() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->finished && state_->frames.empty();
}

std::int64_t FfmpegMovieDecoder::GetDecodedFrameCount() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->decoded;
}

void FfmpegMovieDecoder::State::Run() {
    AVFormatContext* format = input.GetFormat();
    bool going = true;
    // Packets are read in file order until the end, a read error or stop. Packets of other streams
    // are only unreferenced, as every packet is at the end of the loop.
    while (going && !stop) {
        const int read = av_read_frame(format, packet.get());
        if (read < 0)
            break; // the end, or a file that cannot be read further
        if (packet->stream_index == videoIndex) {
            // A packet the decoder refuses is skipped: the next key frame
            // picks the picture up again.
            if (avcodec_send_packet(video.get(), packet.get()) >= 0)
                going = DrainVideo();
        } else if (packet->stream_index == audioIndex) {
            if (avcodec_send_packet(audio.get(), packet.get()) >= 0)
                going = DrainAudio();
        }
        av_packet_unref(packet.get());
    }
    // The final flush hands out what the decoders still hold.
    if (going && !stop) {
        avcodec_send_packet(video.get(), nullptr);
        going = DrainVideo();
    }
    if (going && !stop && audio) {
        avcodec_send_packet(audio.get(), nullptr);
        DrainAudio();
    }
    // Reached on every way out of the loop, so the audio source and IsEnded see the end even after
    // a stop or a read error.
    if (audioQueue)
        audioQueue->Finish();
    const std::lock_guard<std::mutex> lock(mutex);
    finished = true;
}

bool FfmpegMovieDecoder::State::DrainVideo() {
    // Receiving stops at the first negative result, which covers both needing more input and the
    // end of a flush.
    while (avcodec_receive_frame(video.get(), frame.get()) >= 0) {
        const bool delivered = DeliverFrame();
        av_frame_unref(frame.get());
        if (!delivered)
            return false;
    }
    return true;
}

bool FfmpegMovieDecoder::State::DrainAudio() {
    while (avcodec_receive_frame(audio.get(), frame.get()) >= 0) {
        const bool delivered = DeliverSound();
        av_frame_unref(frame.get());
        if (!delivered)
            return false;
    }
    return true;
}

// Scaling and copying happen before the mutex is taken, so the main thread is never held up by
// them; only the wait for room and the push run under the lock.
bool FfmpegMovieDecoder::State::DeliverFrame() {
    // Frames of another size than the first are scaled to it.
    scale.reset(sws_getCachedContext(scale.release(), frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), info.width, info.height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale || av_frame_make_writable(rgba.get()) < 0)
        return true; // this frame is lost, not the movie
    sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, rgba->data, rgba->linesize);

    MovieFrame out;
    out.width = info.width;
    out.height = info.height;
    // The rows of rgba may be padded beyond width * 4 bytes, so each is copied into a tightly
    // packed buffer; a 100-pixel row takes 400 bytes whatever the linesize.
    const std::size_t row = static_cast<std::size_t>(info.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(info.height));
    for (int y = 0; y < info.height; ++y)
        std::copy_n(rgba->data[0] + static_cast<std::ptrdiff_t>(y) * rgba->linesize[0], row,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));

    std::unique_lock<std::mutex> lock(mutex);
    space.wait(lock, [this] { return stop || frames.size() < kQueuedFrames; });
    if (stop)
        return false;
    // Index and time come from the count of delivered frames, not from timestamps: index 50 at 25
    // fps gets time 2.0 s. A frame lost in scaling takes no index.
    out.index = decoded++;
    out.time = static_cast<double>(out.index) / info.frameRate;
    frames.push_back(std::move(out));
    return true;
}

bool FfmpegMovieDecoder::State::DeliverSound() {
    const int channels = info.audioChannels;
    // swr_get_out_samples bounds what the conversion can give, buffered input included. pcm holds
    // that many interleaved frames of channels samples each.
    const int most = swr_get_out_samples(resample.get(), frame->nb_samples);
    if (most <= 0)
        return true;
    pcm.resize(static_cast<std::size_t>(most) * static_cast<std::size_t>(channels));
    auto* out = reinterpret_cast<std::uint8_t*>(pcm.data());
    const int got = swr_convert(resample.get(), &out, most,
                                const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    if (got <= 0)
        return true;
    // Push's result is returned as it is; false ends the decoding loop in Run.
    return audioQueue->Push(std::span<const std::int16_t>(pcm.data(), static_cast<std::size_t>(got) *
                                                                          static_cast<std::size_t>(channels)),
                            stop);
}

// Registers FfmpegMovieDecoder::Open through SetMovieOpener; this function is the only way to
// reach the decoder class.
void InstallFfmpegMovies() { SetMovieOpener(&FfmpegMovieDecoder::Open); }

} // namespace platform
