// The language components on their own: each switch sets the label's text, the moved
// object's place and the picture of the language switched to, and back again.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/assets/Prefs.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/LanguageImageComponent.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/LanguageTextComponent.h"
#include "game/screens/LanguageTextMeshComponent.h"

using engine::GameObject;

namespace {

// One object per kind of language component, each with different values for the two languages, so
// that a switch that did nothing or chose the wrong side shows up. The members, the world among
// them, are built before the constructor's body creates objects in it.
class LanguageComponentsTest : public ::testing::Test {
protected:
    LanguageComponentsTest() {
        world.SetPrefs(&prefs);
        engine::Log::SetStderr(false);
        GameObject& label = GameObject::Create("Label");
        label.AddComponent<engine::Text>();
        text = &label.AddComponent<LanguageTextComponent>();
        text->ChineseText = "开始";
        text->EnglishText = "Play";
        mover = &GameObject::Create("Moved");
        // The y of 20 is there to be kept: a switch that wrote the whole position and not just x
        // would lose it.
        mover->transform().SetLocalPosition({10.f, 20.f, 0.f});
        text->isMovePos = true;
        text->moveObj = mover;
        text->Chinese_X = -40;
        text->English_X = 75;

        // Has an object to move and an x of 99 but leaves isMovePos alone, so the flag and not the
        // presence of moveObj must decide.
        GameObject& still = GameObject::Create("StillLabel");
        still.AddComponent<engine::Text>();
        unmoved = &still.AddComponent<LanguageTextComponent>();
        unmoved->ChineseText = "设置";
        unmoved->EnglishText = "Settings";
        unmoved->moveObj = &GameObject::Create("NotMoved");
        unmoved->English_X = 99;

        GameObject& rich = GameObject::Create("Rich");
        rich.AddComponent<engine::Text>();
        mesh = &rich.AddComponent<LanguageTextMeshComponent>();
        // The tags are part of the text and must reach the label unchanged.
        mesh->ChineseText = "<color=red>毒</color>";
        mesh->EnglishText = "<color=red>Poison</color>";

        GameObject& picture = GameObject::Create("Picture");
        picture.AddComponent<engine::Image>();
        image = &picture.AddComponent<LanguageImageComponent>();
        image->ChineseSprite = &chinese;
        image->EnglishSprite = &english;
    }
    ~LanguageComponentsTest() override {
        // The language is static and outlasts this world, so the next test would start in whatever
        // was chosen last.
        LanguageManager::mLanguage = Language::Chinese;
        engine::Log::SetStderr(true);
    }
    // Reads the Text beside the component on the same object, whichever language component is
    // handed in.
    static std::string TextOf(const engine::Behaviour* c) { return c->GetComponent<engine::Text>()->text(); }

    engine::World world;
    engine::PrefsStore prefs;
    engine::Sprite chinese{1, 1, {255, 0, 0, 255}}, english{1, 1, {0, 0, 255, 255}};
    LanguageTextComponent* text = nullptr;
    LanguageTextComponent* unmoved = nullptr;
    LanguageTextMeshComponent* mesh = nullptr;
    LanguageImageComponent* image = nullptr;
    GameObject* mover = nullptr;
};

}  // namespace

TEST_F(LanguageComponentsTest, EachSwitchSetsTextPlaceAndPictureOfThatLanguage) {
    // English comes twice, so it is checked both on fresh components and on the way back from
    // Chinese.
    const struct {
        void (*choose)();
        const char *label, *still, *rich;
        float x;
    } cases[] = {
        {&LanguageManager::ChangeEnglish, "Play", "Settings", "<color=red>Poison</color>", 75.f},
        {&LanguageManager::ChangeChinese, "开始", "设置", "<color=red>毒</color>", -40.f},
        {&LanguageManager::ChangeEnglish, "Play", "Settings", "<color=red>Poison</color>", 75.f},
    };
    for (const auto& c : cases) {
        // No frame is stepped in this test: the components must change within the call itself,
        // before any update of theirs could run.
        c.choose();
        // The sign of x tells the language: 75 is English, -40 is Chinese.
        const bool englishNow = c.x > 0;
        SCOPED_TRACE(englishNow ? "English" : "Chinese");
        EXPECT_EQ(TextOf(text), c.label);
        EXPECT_EQ(TextOf(unmoved), c.still);
        EXPECT_EQ(TextOf(mesh), c.rich);
        EXPECT_EQ(mover->transform().localPosition(), glm::vec3(c.x, 20.f, 0.f)) << "only x moves";
        // A component that ignored the flag would have put this object at x 99 in English.
        EXPECT_EQ(unmoved->moveObj->transform().localPosition(), glm::vec3(0.f)) << "not asked to move";
        // Compared by address, so it must be the very sprite that was assigned and not one that
        // looks like it.
        EXPECT_EQ(image->GetComponent<engine::Image>()->sprite, englishNow ? &english : &chinese);
    }
}
