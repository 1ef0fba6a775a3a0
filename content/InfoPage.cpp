/*
 * Shows and hides a text panel, reading its text from a resource again at each opening when a path
 * is set.
 */
#include "content/InfoPage.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"

namespace content {

const engine::MethodTable& InfoPage::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<InfoPage>({
        {"Open", &InfoPage::OpenFromHost, engine::MethodTable::Caller::Host},
        {"Close", &InfoPage::Close},
    });
    return table;
}

void InfoPage::Open() {
    // If the resource does not load, the body keeps its earlier text and the page still opens.
    if (!textPath.empty() && body)
        if (auto* text = engine::Resources::Load<engine::TextAsset>(textPath)) body->SetText(text->text());
    if (page) page->SetActive(true);
}

void InfoPage::Close() {
    if (page) page->SetActive(false);
}

}  // namespace content
