/*
 * Checks each frame whether the store still holds unsaved settings, and while it does, gives the
 * notices still due and counts frames towards the next retry. The two flags are static, so a new
 * scene's component does not repeat what an earlier one has told.
 */
#include "game/effects/UnsavedSettingsNotice.h"

#include <iostream>

#include "engine/core/Scene.h"
#include "game/effects/AlertText.h"
#include "game/state/RecordSaver.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

namespace {
constexpr int kRetryFrames = 300;  // five seconds at 60 frames a second
}  // namespace

void UnsavedSettingsNotice::describeClassWide(engine::FieldVisitor& v) {
    v.value("toldOnStderr", toldOnStderr);
    v.value("shownOnScreen", shownOnScreen);
}

void UnsavedSettingsNotice::describe(engine::FieldVisitor& v) {
    v.value("cover", cover);
}

void UnsavedSettingsNotice::onFrame(float) {
    engine::SettingsStore& store = settings();
    if (!store.hasUnsaved()) {
        // The next failure then waits the full 300 frames before its first retry.
        framesSinceRetry_ = 0;
        return;
    }
    tell();
    if (++framesSinceRetry_ >= kRetryFrames) {
        framesSinceRetry_ = 0;
        RecordSaver::retry();
    }
}

void UnsavedSettingsNotice::tell() {
    if (!toldOnStderr) {
        toldOnStderr = true;
        if (RecordSaver::recordsKept()) {
            shownOnScreen = true;  // the records' own alert and line have told it
            return;
        }
        std::cerr << "settings: cannot be saved for now (" << settings().unsavedReason()
                  << "); this run keeps every change and writes them once the disk takes them\n";
    }
    // Only puts the alert off: `onFrame` calls again next frame while settings stay unsaved.
    if (shownOnScreen || (cover && cover->activeSelf()) || AlertText::AlertTextBool) {
        return;
    }
    if (AlertText* alert = scene().findComponent<AlertText>()) {
        // Set only once a banner is found, so a scene without one leaves the alert due for a later
        // scene.
        shownOnScreen = true;
        alert->DisplayAlert(Localization::Translation("settingsNotSaved"));
    }
}

}  // namespace game
