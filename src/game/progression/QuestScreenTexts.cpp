/*
 * Fills the quest screen's claim captions and boss risk lines from the current language's
 * templates. refresh() writes them and remembers the language used; onFrame() compares it with the
 * current one and writes again after a switch.
 */
#include "game/progression/QuestScreenTexts.h"

#include <string>

#include "game/state/NumberFormat.h"
#include "game/title/Localization.h"

namespace game {

namespace {

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contained the placeholder
    // would not be replaced again without end.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

std::string QuestScreenTexts::riskText(float health, int lives) {
    std::string text = Localization::Translation("questBossRisk");
    replaceAll(text, "{health}", formatN0(health));
    replaceAll(text, "{lives}", std::to_string(lives));
    return text;
}

void QuestScreenTexts::describe(engine::FieldVisitor& v) {
    v.value("claimCaptions", claimCaptions);
    v.value("bossRisks", bossRisks);
    v.value("livesTaken", livesTaken);
    v.action("refresh", [this] { refresh(); });
}

void QuestScreenTexts::refresh() {
    shownIn_ = Localization::table.current();
    const std::string claim = Localization::Translation("questClaim");
    for (const engine::Ref<engine::Text>& caption : claimCaptions) {
        if (caption) {
            caption->setText(claim);
        }
    }
    // Stops at the shorter list, so a risk text without a health figure keeps its old content.
    for (size_t i = 0; i < bossRisks.size() && i < bossHealth.size(); ++i) {
        if (bossRisks[i]) {
            bossRisks[i]->setText(riskText(bossHealth[i], livesTaken));
        }
    }
}

// A language switch shows at the next frame; the screen is never open while it happens.
void QuestScreenTexts::onFrame(float) {
    if (Localization::table.current() != shownIn_) {
        refresh();
    }
}

}  // namespace game
