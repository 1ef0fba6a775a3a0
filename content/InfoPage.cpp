#include "content/InfoPage.h"

#include <cstdint>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeText.h"

namespace content {
namespace {

// Where a shipped text stops being one a person can read: a byte that is not UTF-8, or a
// control character other than a line break or a tab. npos for a sound text.
size_t FirstUnreadable(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) return i;
            ++i;
            continue;
        }
        // Lead byte: how many continuation bytes, and the least value that needs them.
        const size_t more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (more == 0 || i + more >= s.size()) return i;
        uint32_t cp = c & (0x3Fu >> more);
        for (size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return i;
            cp = cp << 6 | (b & 0x3Fu);
        }
        constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += 1 + more;
    }
    return std::string_view::npos;
}

}  // namespace

const engine::MethodTable& InfoPage::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<InfoPage>({
        {"Open", &InfoPage::OpenFromHost, engine::MethodTable::Caller::Host},
        {"Close", &InfoPage::Close},
    });
    return table;
}

void InfoPage::Open() {
    if (!textPath.empty() && body) {
        const auto* text = engine::Resources::Load<engine::TextAsset>(textPath);
        const size_t bad = text ? FirstUnreadable(text->text()) : 0;
        if (text && bad == std::string_view::npos) {
            body->SetText(text->text());
        } else {
            // Garbage would run past the panel; a short word says what happened instead.
            if (text)
                engine::Log::Errorf("{} is damaged (not readable text at byte {}); the page says so instead", textPath,
                                    bad);
            else
                engine::Log::Errorf("{} is missing; the page says so instead", textPath);
            body->SetText(ModeText::Pick("这页说明无法读取，文件已损坏。请重新安装游戏。",
                                         "This page cannot be read: its file is damaged. Reinstall the game."));
        }
    }
    if (page) page->SetActive(true);
}

void InfoPage::Close() {
    if (page) page->SetActive(false);
}

}  // namespace content
