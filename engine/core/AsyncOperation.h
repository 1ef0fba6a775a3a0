#pragma once
#include <functional>
#include <memory>

namespace engine {

// A load that completes over frames. The world steps every pending operation once per
// frame, just before routines run, so a routine awaiting one resumes in the frame it
// completes.
class AsyncOperation {
public:
    explicit AsyncOperation(int frames = 1) : framesLeft_(frames < 1 ? 1 : frames), total_(framesLeft_) {}
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : progress_; }

    // One frame of work; returns true once done.
    virtual bool Step();
    void OnCompleted(std::function<void()> fn) { completed_ = std::move(fn); }

protected:
    void Finish();
    float progress_ = 0.f;

private:
    int framesLeft_;
    int total_;
    bool done_ = false;
    std::function<void()> completed_;
};

using AsyncOp = std::shared_ptr<AsyncOperation>;

}  // namespace engine
