#include "game/title/LeaderboardScreen.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/title/Localization.h"
#include "game/title/NumberFormat.h"
#include "platform/GameServices.h"

namespace game {

namespace {

constexpr float kRefreshSeconds = 0.25f;  // real time

}  // namespace

void LeaderboardScreen::describe(engine::FieldVisitor& v) {
    v.value("window", window);
    for (int i = 0; i < kBoards; ++i) {
        const std::string n = std::to_string(i);
        v.value(("entries" + n).c_str(), entries[i]);
        v.value(("ranks" + n).c_str(), ranks[i]);
    }
    v.action("Show", [this] { Show(); });
    v.action("Close", [this] { Close(); });
}

void LeaderboardScreen::Show() {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play("ButtonOpen");
    }
    window->setActive(true);
    refresh();
}

void LeaderboardScreen::Close() {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play("ButtonClose");
    }
    window->setActive(false);
}

void LeaderboardScreen::onFrame(float) {
    if (!window || !window->activeInHierarchy()) {
        return;
    }
    sinceRefresh_ += engine::Engine::current().time().realDeltaTime;
    if (sinceRefresh_ >= kRefreshSeconds) {
        refresh();
    }
}

void LeaderboardScreen::refresh() {
    sinceRefresh_ = 0.0f;
    platform::GameServices& services = platform::GameServices::current();
    for (int i = 0; i < kBoards; ++i) {
        std::string lines;
        int place = 0;
        for (const platform::LeaderboardEntry& entry :
             services.bestEntries(boards[i], kEntriesShown)) {
            if (!lines.empty()) {
                lines += '\n';
            }
            lines += std::to_string(++place) + ".  " + entry.playerName + "   " +
                     formatN0(static_cast<double>(entry.score)) + "   " + entry.date;
        }
        if (entries[i]) {
            entries[i]->setText(lines.empty() ? Localization::Translation("noScores") : lines);
        }
        if (ranks[i]) {
            const std::optional<int> rank = services.localPlayerRank(boards[i]);
            ranks[i]->setText(rank ? Localization::Translation("yourRank") + "#" +
                                         std::to_string(*rank) + "  " + services.localPlayerName()
                                   : Localization::Translation("notRanked"));
        }
    }
}

}  // namespace game
