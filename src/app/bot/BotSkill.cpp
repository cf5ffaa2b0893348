#include "app/bot/BotSkill.h"

namespace app::bot {

std::optional<BotSkill> BotSkill::named(std::string_view name) {
    if (name == "novice") {
        return BotSkill{"novice", 4.0f, false, false, false, false};
    }
    if (name == "regular") {
        return BotSkill{"regular", 1.0f, true, true, true, false};
    }
    if (name == "expert") {
        return BotSkill{"expert", 0.5f, true, true, true, true};
    }
    return std::nullopt;
}

const char* BotSkill::names() {
    return "novice, regular, expert";
}

}  // namespace app::bot
