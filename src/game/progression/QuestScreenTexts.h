#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class Language;

/// The quest screen's texts that are not progress or countdowns: the claim buttons' caption and,
/// under each boss quest, how much health its boss has and how many lives it takes if it gets
/// through, so that a call can be judged before it is made. Follows the current language.
class QuestScreenTexts final : public engine::ComponentOf<QuestScreenTexts> {
public:
    static constexpr const char* kClassName = "QuestScreenTexts";

    /// The captions of the five collection quests' claim buttons (Q1, Q3, Q5, Q7, Q8).
    std::vector<engine::Ref<engine::Text>> claimCaptions;
    /// Under the easy, normal and hard boss quests: health and the lives at stake.
    std::vector<engine::Ref<engine::Text>> bossRisks;
    /// The health of the easy, normal and hard quest bosses, as their templates have it.
    std::vector<float> bossHealth;
    int livesTaken = 0;

    /// "Health 300,000 · gets through: −5 lives" in the current language.
    static std::string riskText(float health, int lives);

    /// Writes every text in the current language.
    void refresh();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override { refresh(); }
    void onFrame(float) override;

private:
    const Language* shownIn_ = nullptr;
};

}  // namespace game
