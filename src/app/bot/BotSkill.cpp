#include "app/bot/BotSkill.h"

namespace app::bot {

std::optional<BotSkill> BotSkill::named(std::string_view name) {
    BotSkill skill;
    skill.name = std::string(name);
    if (name == "novice") {
        skill.reactionSeconds = 4.0f;
        skill.mergesEagerly = false;
        skill.levels = Levels::Cheapest;
        skill.exchange = Exchange::Never;
        skill.claimsQuests = false;
        skill.bossesCalled = 0;
        skill.acceptsOffers = false;
        return skill;
    }
    if (name == "newcomer" || name == "casual") {
        // A player new to the game: it looks now and then, summons whenever it can, merges any
        // pair at once and puts its gold into the class it sees most; it leaves the pause
        // screen and, as a newcomer, the quests, the exchange and the offer alone.
        const bool casual = name == "casual";
        skill.reactionSeconds = 2.0f;
        skill.levels = Levels::FieldedMost;
        skill.exchange = casual ? Exchange::WhenFull : Exchange::Never;
        skill.claimsQuests = casual;
        skill.opensQuestsWhenLit = casual;
        skill.savesForDiamondQuest = false;
        skill.bossesCalled = 0;
        skill.acceptsOffers = casual;
        skill.setsPauseSwitches = false;
        return skill;
    }
    if (name == "regular") {
        return skill;  // the defaults are the regular player's habits
    }
    if (name == "expert") {
        skill.reactionSeconds = 0.5f;
        skill.levels = Levels::StrongestHeroes;
        skill.exchange = Exchange::WhenWorthIt;
        skill.retiresLoneCommons = true;
        skill.collectsForQuests = true;
        skill.bossesCalled = 3;
        skill.bossMargin = 1.25;
        return skill;
    }
    return std::nullopt;
}

const char* BotSkill::names() {
    return "newcomer, casual, novice, regular, expert";
}

}  // namespace app::bot
