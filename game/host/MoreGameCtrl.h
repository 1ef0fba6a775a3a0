#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/host/ItemData.h"

class MoreItem;

// The more-games panel: the host names a company and channel, the panel reads that
// packaged list, fills its entries and hands the picked game back to the host.
class MoreGameCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(MoreGameCtrl)
public:
    enum class Company : int32_t { KA = 1, KE = 2, KI = 3, KO = 4, KU = 5, KY = 6 };
    enum class Channel : int32_t { Vivo = 1, HuaWei = 2, HaiWai = 3, RongYao = 4 };

    engine::Ref<engine::GameObject> _MoreGame;
    std::vector<engine::Ref<MoreItem>> ItemList;
    ItemData m_ItemData;
    int32_t num = 0;
    Company _company = Company::KA;
    Channel _channel = Channel::Vivo;

    void SetCompany(const std::string& com);
    void ShowMoreGame();
    void HideMoreGame();
    void ADMoreGame(int32_t index);
    std::optional<std::string> GetNameByIndex(int32_t i) const;
    std::optional<std::string> GetAPPIDByIndex(int32_t i) const;
    std::optional<std::string> GetPackNameByIndex(int32_t i) const;

    // A value's name, or its decimal digits when it names none: safe in a resource path.
    static std::string Name(Company c);
    static std::string Name(Channel c);
    // A name or a plain number; nothing for anything else.
    static std::optional<Company> ParseCompany(const std::string& field);
    static std::optional<Channel> ParseChannel(const std::string& field);

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Awake() override;

private:
    const Item* Find(int32_t i) const;
};
