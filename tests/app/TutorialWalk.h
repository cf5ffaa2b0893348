#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "game/effects/TextTyping.h"
#include "game/tutorial/TutorialManager.h"

namespace battle_test {

/// A session with a player who follows the tutorial as it asks.
class TutorialFollower : public BattleSession {
protected:
    static constexpr int kTutorialScene = 2;

    bool isShown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }

    /// Presses whichever highlighted button is lit, else Next once the text is typed out, until
    /// the tutorial scene is gone or `seconds` have passed. Returns the numbers of the texts in
    /// the order they were shown (the step counter less one). `everyFrame` looks at the game
    /// after each frame.
    std::vector<int> followTheTutorial(double seconds = 240,
                                       const std::function<void()>& everyFrame = {}) {
        static const char* const kHighlighted[] = {
            "T1TileButton",    "T1SummonButton",       "T4TileButton", "T4SummonButton",
            "T5TileButton",    "T5ClassUpgradeButton", "T7TileButton", "T7InfoButton",
            "T8UpgradeButton", "T8LaserUpgradeButton"};
        std::vector<int> shownTexts;
        const long limit = static_cast<long>(seconds * kFramesPerSecond);
        long frame = 0;
        while (scene().index() == kTutorialScene && frame < limit) {
            const int text = component<game::TutorialManager>().step - 1;
            if (text >= 0 && (shownTexts.empty() || shownTexts.back() != text)) {
                shownTexts.push_back(text);
            }
            const char* lit = nullptr;
            for (const char* name : kHighlighted) {
                if (isShown(name)) {
                    lit = name;
                    break;
                }
            }
            if (lit != nullptr) {
                tapOn(lit);
                frame += 2;
            } else if (isShown("NextButton") && game::TextTypingEffectTutorial::done) {
                tapOn("NextButton");
                frame += 2;
            } else {
                frames(1);
                frame += 1;
            }
            if (everyFrame) {
                everyFrame();
            }
        }
        return shownTexts;
    }
};

}  // namespace battle_test
