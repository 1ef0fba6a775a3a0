#pragma once
#include <array>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/record/DuelRecord.h"
#include "game/review/DuelReview.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

// The page "ReviewUI": the player's chance to win after every move of a game as a step
// line, each of his decisions a mark (best, fine, costly: a colour and a shape), the
// levels as bands, a line on the costliest choice and the rival's moves with his reasons,
// a page of them at a time. It opens over the screen it came from; Back closes it there.
class ReviewPanel : public engine::Behaviour {
    ENGINE_COMPONENT(ReviewPanel)
public:
    static constexpr int kLines = 5;
    // The marks' colours, for the chart and its legend alike: a mark is told by its shape
    // as well (a tick, a ring, a square with "!"), for a player who cannot tell green from red.
    static constexpr glm::vec4 kBestColor{0.40f, 0.85f, 0.50f, 1.f};
    static constexpr glm::vec4 kFineColor{0.95f, 0.78f, 0.35f, 1.f};
    static constexpr glm::vec4 kCostlyColor{0.90f, 0.25f, 0.25f, 1.f};
    static constexpr glm::vec4 kRivalColor{0.62f, 0.60f, 0.58f, 1.f};
    engine::Ref<engine::RectTransform> chart;
    engine::Ref<engine::Text> heading, summary, costliest, rivalTitle, pageText;
    std::array<engine::Ref<engine::Text>, kLines> rivalLines;
    engine::Ref<engine::GameObject> older, newer;

    // Opens the page on `record`, over whatever shows.
    static void Open(const DuelRecord& record);
    static bool OpenFile(const std::filesystem::path& file);
    // The game just played, as the recorder holds it; nothing before the first game.
    static void OpenLastGame();
    // From the replays' list and the end of a watched replay.
    static void Install();

    void Back();
    void Older();
    void Newer();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

    // The review the page shows (for its tests).
    const DuelReview::Result& Shown() const { return review_; }

protected:
    // Drawn as the page is made, so its first frame shows it whole.
    void Awake() override;

private:
    void Draw();
    void ShowRivalPage();
    DuelReview::Result review_;
    std::string subtitle_;
    int page_ = 0;
};
