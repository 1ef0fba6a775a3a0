#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

// The menu's list of the last games kept in the data folder, newest first: when, the
// rules, how it ended and whether its racks verified; "Watch" plays one back, and a daily
// game's share code goes to the clipboard.
class RecordsPanel : public engine::Behaviour {
    ENGINE_COMPONENT(RecordsPanel)
public:
    static constexpr int kRows = 5;
    std::array<engine::Ref<engine::Text>, kRows> lines;
    std::array<engine::Ref<engine::GameObject>, kRows> watch, share;
    engine::Ref<engine::Text> empty;

    void Watch(const std::string& row);
    void Share(const std::string& row);
    void Close();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& x : lines) r.Visit(x);
        for (auto& x : watch) r.Visit(x);
        for (auto& x : share) r.Visit(x);
        r.Visit(empty);
    }

protected:
    void OnEnable() override;

private:
    void Refresh();
    std::array<std::filesystem::path, kRows> files_;
    std::array<std::string, kRows> codes_;
};
