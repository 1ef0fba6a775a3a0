#include "content/Startup.h"

#include "content/Content.h"
#include "content/FirstRunHelp.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Selectable.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSounds.h"
#include "game/frame/UiManager.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/Results.h"
#include "game/modes/SharedGame.h"
#include "game/record/Recorder.h"
#include "game/record/Replayer.h"
#include "game/review/ReviewPanel.h"
#include "game/screens/ScreenFlow.h"

namespace content {

void Startup::InstallServices(bool sound, bool decodeVideo) {
    RegisterAll();
    engine::RenderAssets::Install();
    engine::Media::InstallLoaders();
    engine::Media::UseAudio(sound ? engine::AudioMode::Device : engine::AudioMode::Silent);
    engine::Media::SetVideoDecoding(decodeVideo);
    engine::Selectable::SetPressFeedback([] {
        // The engine's own demo scenes run without the game's managers and stay silent.
        if (engine::FindObjectOfType<GameManager>()) GameSounds::Tap();
    });
}

bool Startup::Begin(engine::World& world, const std::string& scene) {
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::Log::Errorf("There is no scene '{}'; the scenes are Boot, Main and Game", scene);
        return false;
    }
    if (!world.scenes().LoadSceneNow("Boot")) return false;
    PlayOptions::Load();
    Results::Install();
    Recorder::Install();
    ReviewPanel::Install();
    SharedGame::Install();
    Recorder::NoteSetting(FirstRunHelp::kSeenKey);
    Replayer::ApplyArmed();
    if (scene == "Boot") return true;
    // One frame lets the managers start; then skip the loading screen for the chosen scene.
    world.Step(1.0 / 60.0);
    UiManager::instance()->CloseAllUi();
    // Straight into the duel: a challenge armed on the command line begins here.
    if (scene == "Game") DailyChallenge::BeginIfArmed();
    // The room with its menu, as the loading screen leaves it.
    if (scene == "Main")
        ScreenFlow::ToMain();
    else
        world.scenes().LoadScene(scene);
    world.Step(1.0 / 60.0);
    return true;
}

}  // namespace content
