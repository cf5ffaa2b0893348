/*
 * Writes a battle's outcome to a JSON object and reads it back. Both directions run through
 * `eachField`, which passes each key and member to a callback that either stores the value or
 * fills it in, so a field added there is carried both ways. The crowd figures go separately, as
 * one array per wave.
 */
#include "app/bot/OutcomeJson.h"

namespace app::bot {

namespace {

using json = nlohmann::json;

// Every field of an outcome once, for both directions.
template <class Outcome, class Field>
void eachField(Outcome& o, Field&& field) {
    // `Outcome` is deduced const when writing and mutable when reading.
    field("difficulty", o.difficulty);
    field("won", o.won);
    field("over", o.over);
    field("wave", o.wave);
    field("gameSeconds", o.gameSeconds);
    field("lives", o.lives);
    field("diamondsLeft", o.diamondsLeft);
    field("heroes", o.heroes);
    field("bossDamage", o.bossDamage);
    field("summons", o.summons);
    field("merges", o.merges);
    field("retires", o.retires);
    field("levelsBought", o.levelsBought);
    field("exchanges", o.exchanges);
    field("questsClaimed", o.questsClaimed);
    field("bossCalls", o.bossCalls);
    field("bossKills", o.bossKills);
    field("offersWatched", o.offersWatched);
    field("damageByHero", o.damageByHero);
    field("walkedAtDeath", o.walkedAtDeath);
}

json crowdToJson(const PathCrowd& crowd) {
    json waves = json::array();
    for (const PathCrowd::Wave& w : crowd.waves()) {
        // These four have no keys: their order must match the indices 0 to 3 in `crowdFromJson`.
        waves.push_back(json::array({w.seconds, w.busySeconds, w.enemySeconds, w.peak}));
    }
    return waves;
}

void crowdFromJson(const json& waves, PathCrowd& crowd) {
    crowd.waves().clear();
    for (const json& w : waves) {
        crowd.waves().push_back(PathCrowd::Wave{w.at(0).get<double>(), w.at(1).get<double>(),
                                                w.at(2).get<double>(), w.at(3).get<int>()});
    }
}

}  // namespace

json outcomeToJson(const BattleOutcome& outcome) {
    json out = json::object();
    eachField(outcome, [&](const char* name, const auto& value) { out[name] = value; });
    out["crowd"] = crowdToJson(outcome.crowd);
    return out;
}

BattleOutcome outcomeFromJson(const json& in) {
    BattleOutcome outcome;
    // `at` throws on a missing key and `get_to` on an unfitting type; extra keys are ignored.
    eachField(outcome, [&](const char* name, auto& value) { in.at(name).get_to(value); });
    crowdFromJson(in.at("crowd"), outcome.crowd);
    return outcome;
}

}  // namespace app::bot
