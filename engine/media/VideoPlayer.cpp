/*
 * Shows a clip by turning elapsed game time into a frame index, decoding forward to that frame and
 * writing it into the picture. Play sets up the run and shows frame 0; from then on Update goes
 * through Advance, which raises the end-of-clip callbacks or finishes, and ShowFrameAt, which
 * picks the frame for Decode. The end comes from the playhead, not from the decoder running out of
 * frames, though a decoding failure ends the clip early.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/media/TheoraDecoder.h"

namespace engine {
namespace {

double Now() { return World::HasCurrent() ? Time::time() : 0.0; }

}  // namespace

// Members not listed take their defaults. With shownFrame_ at -1 the copy's first decode writes
// the shared picture, whatever frame the original left in it.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), clip(other.clip), isLooping(other.isLooping), picture_(other.picture_) {}

// Defined here because the unique_ptr member needs the complete TheoraDecoder, which the header
// only declares.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

Sprite* VideoPlayer::picture() {
    VideoClip* c = clip.Get();
    if (!c) return picture_.get();
    if (!picture_ || picture_->width() != c->width() || picture_->height() != c->height()) {
        // Sized now, so a UI image can lay out round it, but without pixels until the clip
        // plays: a win clip waits a whole game for its turn.
        picture_ = std::make_shared<Sprite>(c->width(), c->height(), std::vector<uint8_t>{});
        // The new picture holds no frame yet; a stale index would make Decode skip that frame.
        shownFrame_ = -1;
    }
    return picture_.get();
}

void VideoPlayer::Play() {
    if (playing_) {
        playhead_.Resume(Now());
        return;
    }
    VideoClip* c = clip.Get();
    if (!isActiveAndEnabled()) {
        Log::Warningf("VideoPlayer on '{}': cannot play while it is disabled or its object inactive; activate it first",
                      Name());
        return;
    }
    // Nothing that can play ends at once: whoever waits for the end must not wait for ever.
    if (!c || c->frameCount() <= 0 || !(c->length() > 0.0)) {
        Log::Errorf("VideoPlayer on '{}': {}; it ends at once", Name(),
                    c ? "the clip " + c->file().string() + " has no frames" : std::string("no clip to play"));
        playing_ = false;
        RaiseLoopPointReached();
        return;
    }
    // Black until the first frame; with decoding off nothing is drawn, so no pixels at all.
    if (Sprite* p = picture(); p && p->pixels().empty() && Media::videoDecoding()) {
        std::vector<uint8_t>& black = p->mutablePixels();
        black.assign(static_cast<size_t>(p->width()) * p->height() * 4, 0);
        for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    }
    playingClip_ = c;
    playhead_.Start(Now(), c->length(), isLooping);
    cyclesDone_ = 0;
    frame_ = -1;
    decoder_.reset();
    decodeFailed_ = false;
    shownFrame_ = -1;
    // Set before the first frame is shown: if decoding fails there, Finish clears it and runs the
    // callbacks inside this call, and setting it afterwards would undo that.
    playing_ = true;
    ShowFrameAt(0.0);
}

void VideoPlayer::Pause() {
    if (playing_) playhead_.Pause(Now());
}

void VideoPlayer::Stop() {
    playing_ = false;
    frame_ = -1;
    decoder_.reset();
    playingClip_ = nullptr;
}

bool VideoPlayer::isPlaying() const { return playing_ && !playhead_.paused(); }
bool VideoPlayer::isPaused() const { return playing_ && playhead_.paused(); }
double VideoPlayer::time() const { return playing_ ? playhead_.Position(Now()) : 0.0; }

void VideoPlayer::Update() {
    if (playing_) Advance();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Advance() {
    // A clip swapped during playback stops the player without the end-of-clip event.
    if (!(playingClip_ == clip) || !playingClip_) {
        Stop();
        return;
    }
    const double now = Now();
    if (isLooping != playhead_.loop()) {
        playhead_.SetLoop(isLooping, now);
        cyclesDone_ = 0;
    }
    if (playhead_.loop()) {
        const long cycles = playhead_.Cycles(now);
        // One slow update may span several cycles, and each gets its event: with 2 done and 5
        // reached, the callbacks run three times.
        while (cyclesDone_ < cycles) {
            ++cyclesDone_;
            RaiseLoopPointReached();
            if (!playing_ || !playhead_.loop()) return;  // a callback stopped or changed us
        }
        ShowFrameAt(playhead_.Position(now));
        return;
    }
    if (playhead_.Finished(now)) {
        Finish();
        return;
    }
    ShowFrameAt(playhead_.Elapsed(now));
}

void VideoPlayer::ShowFrameAt(double seconds) {
    VideoClip* c = playingClip_.Get();
    // The epsilon keeps a product that rounding leaves just under a whole number from showing the
    // frame before. At 25 fps, 1.5 s gives 37.5, so frame 37; the end of a 100-frame clip, 4 s,
    // gives 100 and is clamped to 99.
    int64_t index = static_cast<int64_t>(std::floor(seconds * c->frameRate() + Playhead::kEpsilon));
    if (index >= c->frameCount()) index = c->frameCount() - 1;
    if (index < 0) index = 0;
    frame_ = index;
    if (Media::videoDecoding()) Decode(index);
}

void VideoPlayer::Decode(int64_t index) {
    if (decodeFailed_ || index == shownFrame_) return;
    VideoClip* c = playingClip_.Get();
    // Theora runs forwards only; going back (a new cycle) starts from the top.
    if (!decoder_ || index < decoder_->frameIndex()) {
        decoder_ = std::make_unique<TheoraDecoder>();
        std::string error;
        if (!decoder_->Open(c->file(), error)) {
            FailDecoding(error);
            return;
        }
    }
    // Frames in between are decoded but not converted: going from 10 to 14 takes four steps and
    // one conversion. If the stream ends early, the last decoded frame is used.
    while (decoder_->frameIndex() < index && decoder_->NextFrame()) {
    }
    if (decoder_->frameIndex() < 0) {
        FailDecoding("no frame decodes");
        return;
    }
    Sprite* pic = picture();
    if (!pic) return;
    const TheoraDecoder::Info& info = decoder_->info();
    // ConvertToRgba writes straight into the picture's buffer, so its dimensions and byte count
    // must fit first.
    if (info.width != pic->width() || info.height != pic->height()) return;
    if (pic->pixels().size() < static_cast<size_t>(pic->width()) * pic->height() * 4) return;
    decoder_->ConvertToRgba(pic->mutablePixels().data());
    pic->MarkChanged();
    shownFrame_ = index;
}

void VideoPlayer::FailDecoding(const std::string& reason) {
    Log::Errorf("VideoPlayer: cannot decode {} ({}); the clip ends at once", playingClip_->file().string(), reason);
    decoder_.reset();
    // Must be set before Finish, which calls ShowFrameAt again: Decode then returns at once
    // instead of failing and coming back here without end.
    decodeFailed_ = true;
    Finish();
}

std::string VideoPlayer::Name() const { return HasGameObject() ? gameObject().name() : std::string("?"); }

void VideoPlayer::Finish() {
    // The full length clamps to the last frame, so a late update still ends on it. The decoder is
    // needed for this and is dropped only afterwards.
    ShowFrameAt(playhead_.length());
    playing_ = false;
    decoder_.reset();
    // Comes last, with playing_ already false, so that a callback calling Play starts a new run
    // instead of resuming this one.
    RaiseLoopPointReached();
}

void VideoPlayer::RaiseLoopPointReached() {
    // Callbacks may add callbacks, stop or replay the player: run over a copy.
    const auto callbacks = loopPointReached;
    for (const auto& cb : callbacks)
        if (cb) cb(*this);
}

}  // namespace engine
