#pragma once

namespace engine {

// Where playback of something `length` seconds long has got to, measured on a clock the
// caller passes in (`now`, seconds). Both audio backends and the video player keep time
// with it, so a sound or clip ends when its length has passed whether or not anything
// is audible or decoded.
class Playhead {
public:
    void Start(double now, double length, bool loop);
    void Pause(double now);
    void Resume(double now);
    // Turning looping off keeps the position within the current cycle, so the cycle plays out.
    void SetLoop(bool loop, double now);

    bool paused() const { return paused_; }
    bool loop() const { return loop_; }
    double length() const { return length_; }

    // Seconds played since Start, not counting pauses (grows past the length when looping).
    double Elapsed(double now) const;
    // Seconds into the clip: wraps when looping, stays at the length once finished.
    double Position(double now) const;
    // A non-looping playhead finishes when the length has passed; an empty clip at once.
    bool Finished(double now) const;
    // Whole cycles completed (looping).
    long Cycles(double now) const;

    // Float clocks add up frame steps with rounding; a thousandth of a millisecond is
    // far below a frame and absorbs it.
    static constexpr double kEpsilon = 1e-6;

private:
    double startedAt_ = 0.0;  // `now` at which position 0 played
    double pausedAt_ = 0.0;   // elapsed time when paused
    double length_ = 0.0;
    bool loop_ = false;
    bool paused_ = false;
};

}  // namespace engine
