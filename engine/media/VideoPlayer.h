#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Playhead.h"
#include "engine/media/VideoClip.h"

namespace engine {

class TheoraDecoder;

// Plays a video clip into a picture (a Sprite a UI image can show) on the scaled game
// clock: the clip pauses with the game. When playback reaches the end of the clip the
// loopPointReached callbacks run, once, and the player stops on the last frame (or goes
// round again and runs them each time when looping). With video decoding off
// (Media::SetVideoDecoding, headless) the player keeps the same time and fires the
// same events but leaves the picture alone.
class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer)

public:
    VideoPlayer();
    // A copy shares the picture, so an image wired to a template's picture shows the
    // copy's frames; it starts stopped and without the callbacks, which belong to the
    // player they were added to.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    Ref<VideoClip> clip;
    bool isLooping = false;
    // The end-of-clip event.
    std::vector<std::function<void(VideoPlayer&)>> loopPointReached;

    // From the first frame; after Pause, on from where it was; while playing, nothing.
    // With no clip, a clip of no frames or one that cannot be decoded, it logs one line
    // and ends at once: the end-of-clip event runs as if the clip had played.
    void Play();
    void Pause();
    // Back to the start; the picture keeps the frame it had.
    void Stop();

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (0 when stopped).
    double time() const;
    // Index of the frame due now (-1 when stopped).
    int64_t frame() const { return playing_ ? frame_ : -1; }

    // The picture, sized to the clip (black until a frame is decoded); nullptr with no clip.
    Sprite* picture();

    void Update() override;
    void OnDisable() override;
    void VisitRefs(RefRemapper& remap) override { remap.Visit(clip); }

private:
    void Advance();
    void ShowFrameAt(double seconds);
    void Decode(int64_t index);
    void Finish();
    void FailDecoding(const std::string& reason);
    std::string Name() const;
    void RaiseLoopPointReached();

    bool playing_ = false;
    Playhead playhead_;
    Ref<VideoClip> playingClip_;
    long cyclesDone_ = 0;
    int64_t frame_ = -1;
    std::unique_ptr<TheoraDecoder> decoder_;
    bool decodeFailed_ = false;
    int64_t shownFrame_ = -1;  // the frame in the picture's pixels
    std::shared_ptr<Sprite> picture_;
};

}  // namespace engine
