#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
class VideoPlayer;
}  // namespace engine

// The player's side of the duel: level marks, one button per standing cup, the cup action
// panel (drink, magnifier, back), the item counts, changes, settings and the win clip.
class GameUI : public engine::Behaviour {
    ENGINE_COMPONENT(GameUI)
public:
    std::vector<engine::Ref<engine::GameObject>> _LevelMarkList;
    std::vector<engine::Ref<engine::GameObject>> _BoomBtnList;
    engine::Ref<engine::GameObject> _WinVideo;
    engine::Ref<engine::GameObject> _Loupe;
    engine::Ref<engine::GameObject> _Bandage;
    engine::Ref<engine::GameObject> _LoupeUI;
    engine::Ref<engine::Text> _LoupeTxt;
    engine::Ref<engine::Text> _BandageTxt;
    int32_t _LoupeIndex = 0;
    int32_t _BandageIndex = 0;
    int32_t cupIndex = 0;

    void RefreshLevelShow(int level);
    void BoomBtnShow();
    void BoomBtnHide();
    void UseBoom(int index);
    void DrinkWater();
    void UseLoupe();
    void CloseLoupeUI();
    void UseBandage();
    void AddLoupe();
    void AddBandage();
    // The host's word that an advertisement was watched; the tag names the reward.
    void AdWatched(const std::string& tag);
    void RefreshIndex();
    void ChangeLight();
    void OpenSetting();
    void WinGameVideo();
    void Win(engine::VideoPlayer& video);
    void ShowBag() {}
    void HideBag() {}
    void Addittions() {}

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Start() override;

private:
    // Under rules that grant items only for a watched advertisement: one request at a
    // time, and a limited number of grants per item per level. A granted item stays in the
    // count until used, across levels; the balance model counts on that.
    struct AdGrant {
        bool pending = false;
        int granted = 0;
        int level = -1;
    };
    bool RequestItemAd(AdGrant& grant, const char* tag, int perLevel);
    bool TakeItemAd(AdGrant& grant);
    // Each seat of a game for two has its own (the first seat's alone otherwise).
    AdGrant& LoupeAd();
    AdGrant& BandageAd();
    AdGrant loupeAd_[2], bandageAd_[2];
};
