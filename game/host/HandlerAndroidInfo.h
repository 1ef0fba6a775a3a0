#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace MyNamespace {

// Asks the host for the channel settings and applies its answer to the menu's controls:
// which host buttons show, and the customer-service mail label.
class HandlerAndroidInfo : public engine::Behaviour {
    ENGINE_COMPONENT(HandlerAndroidInfo)
public:
    // The settings for the whole run, kept across scene loads.
    static inline std::optional<std::string> mail;
    static inline bool moreGames = false;
    static inline bool ysclBtn = false;
    static inline bool showMail = false;
    static inline bool showAdIcon = false;
    static inline bool showExit = false;
    static inline bool showLogout = false;
    static inline bool showThirdPartyInfo = false;

    engine::Ref<engine::GameObject> Email;
    engine::Ref<engine::GameObject> MoreGameBtn;
    engine::Ref<engine::GameObject> YsclBtn;
    engine::Ref<engine::GameObject> ShowLogoutBtn;
    engine::Ref<engine::GameObject> ShowThirdPartyInfoBtn;
    engine::Ref<engine::GameObject> showExitBtn;

    void CallChannel(const std::string& info);
    void Test1();
    void Test2();

    // Back to "no mail, every flag false" (a new run).
    static void ResetSettings();

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Awake() override;

private:
    void Apply();
};

}  // namespace MyNamespace
