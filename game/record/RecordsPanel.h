#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/record/DuelRecord.h"

namespace engine {
class Text;
}

// The menu's list of the last games kept in the data folder, newest first: when, the
// rules, how it ended and whether its racks verified; "Watch" plays one back, a game's
// share code goes to the clipboard, and "Paste code" plays the code on the clipboard.
class RecordsPanel : public engine::Behaviour {
    ENGINE_COMPONENT(RecordsPanel)
public:
    static constexpr int kRows = 5;
    // A record's stored result ("won, levels won 2", "lost, levels won 1", ...) as a row
    // shows it, in the current language.
    static std::string ResultLine(const std::string& result);
    std::array<engine::Ref<engine::Text>, kRows> lines;
    std::array<engine::Ref<engine::GameObject>, kRows> watch, share, review;
    engine::Ref<engine::Text> empty;
    // Why the pasted text starts no game, in one line; empty otherwise.
    engine::Ref<engine::Text> pasteNote;

    void Watch(const std::string& row);
    void Share(const std::string& row);
    // "Review": the row's game looked back on, by whoever listens (the review page).
    void Review(const std::string& row);
    static inline std::function<void(const std::filesystem::path&)> onReview;
    // "Paste code": the clipboard's share code starts its game, by whoever listens (the
    // modes), which says why when it cannot.
    void Paste();
    static inline std::function<bool(const DuelRecord::Shared&, std::string& why)> onPlayCode;
    void Close();
    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& x : lines) r.Visit(x);
        for (auto& x : watch) r.Visit(x);
        for (auto& x : share) r.Visit(x);
        for (auto& x : review) r.Visit(x);
        r.Visit(empty);
        r.Visit(pasteNote);
    }

protected:
    void OnEnable() override;

private:
    void Refresh();
    std::array<std::filesystem::path, kRows> files_;
    std::array<std::string, kRows> codes_;
};
