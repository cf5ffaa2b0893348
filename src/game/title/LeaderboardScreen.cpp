/*
 * Fills a window with the best entries of each board and the local player's rank, both taken from
 * the platform's game services. Show opens the window and refreshes at once, onFrame repeats the
 * refresh while the window is active, and Close hides it, which also stops the refreshing.
 */
#include "game/title/LeaderboardScreen.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/state/NumberFormat.h"
#include "game/title/Localization.h"
#include "platform/GameServices.h"

namespace game {

namespace {

constexpr float kRefreshSeconds = 0.25f;  // real time

}  // namespace

void LeaderboardScreen::describe(engine::FieldVisitor& v) {
    v.value("window", window);
    for (int i = 0; i < kBoards; ++i) {
        const std::string n = std::to_string(i);
        for (int place = 0; place < kEntriesShown; ++place) {
            // The names carry board and place, both counted from 0: the second place of the third
            // board is "entries2_1".
            v.value(("entries" + n + "_" + std::to_string(place)).c_str(), entries[i][place]);
            v.value(("scores" + n + "_" + std::to_string(place)).c_str(), scores[i][place]);
        }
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
    // The check covers hidden parents too, and the timer stands still while the window is hidden.
    if (!window || !window->activeInHierarchy()) {
        return;
    }
    // Uses real time instead of the frame time passed in, so the refresh does not depend on the
    // game's speed.
    sinceRefresh_ += engine::Engine::current().time().realDeltaTime;
    if (sinceRefresh_ >= kRefreshSeconds) {
        refresh();
    }
}

void LeaderboardScreen::refresh() {
    sinceRefresh_ = 0.0f;
    platform::GameServices& services = platform::GameServices::current();
    for (int i = 0; i < kBoards; ++i) {
        const std::vector<platform::LeaderboardEntry> best =
            services.bestEntries(boards[i], kEntriesShown);
        for (int place = 0; place < kEntriesShown; ++place) {
            engine::Text* line = entries[i][place].get();
            if (line == nullptr) {
                // Without a name element the whole place is skipped, its score element included.
                continue;
            }
            engine::Text* score = scores[i][place].get();
            // Stays empty for places past the end of the list, so writing it below clears a score
            // shown earlier.
            std::string scoreText;
            if (static_cast<size_t>(place) < best.size()) {
                const platform::LeaderboardEntry& entry = best[static_cast<size_t>(place)];
                line->setText(std::to_string(place + 1) + ".  " + entry.playerName);
                scoreText = formatN0(static_cast<double>(entry.score)) + "   " + entry.date;
            } else {
                // An empty board shows the "noScores" text once, on its first line, and blanks the
                // others.
                line->setText(place == 0 ? Localization::Translation("noScores") : "");
            }
            if (score != nullptr) {
                score->setText(scoreText);
            }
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
