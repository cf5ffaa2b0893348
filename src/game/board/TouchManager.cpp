/*
 * Follows a single finger from touch-down to lift and tells BuildManager to select or deselect a
 * node. Touch-down stores the node under the finger in temp, and the lift casts a second ray and
 * compares the two. Frames in which a window is open, the finger is over the interface or several
 * fingers are down are skipped before the phase is looked at.
 */
#include "game/board/TouchManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiHitTest.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/state/BattleFlags.h"

namespace game {

void TouchManager::describe(engine::FieldVisitor& v) {
    v.value("buildManager", buildManager);
    v.value("go", go);
    v.value("temp", temp);
}

void TouchManager::onFirstFrame() {
    buildManager = BuildManager::instance;
}

engine::Object* TouchManager::nodeUnder(engine::Vec2 pixel) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (camera == nullptr) {
        return nullptr;
    }
    // The mask limits the ray to the node layer, so colliders on other layers can't block a tap.
    const auto hit = engine::Physics::raycast(scene(), camera->screenPointToRay(pixel), kRayLength,
                                              engine::LayerMask::only(Node::kLayer));
    return hit ? hit->object : nullptr;
}

void TouchManager::onFrame(float) {
    const engine::Input& input = engine::Engine::current().input();
    // An empty buildManager also ends the frame here, which makes the later calls through it
    // valid.
    if (!buildManager || buildManager->slotMachineOpen || BattleFlags::boxIsOpen) {
        return;
    }
    if (input.touchCount() > 0 &&
        engine::isPointerOverInterface(scene(), input.touch(0).position)) {
        return;
    }
    if (input.touchCount() != 1) {
        return;
    }
    const engine::Touch& touch = input.touch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        if (engine::Object* hit = nodeUnder(touch.position)) {
            go = hit->getComponent<engine::MeshRenderer>();
            if (go) {
                temp = go->object();
            }
        } else {
            buildManager->DeselectNode();
        }
    } else if (touch.phase == engine::TouchPhase::Ended && temp) {
        engine::Object* hit = nodeUnder(touch.position);
        if (hit != nullptr) {
            go = hit->getComponent<engine::MeshRenderer>();
        }
        // The comparison is by object identity, so sliding from one node to its neighbour
        // deselects.
        if (hit != nullptr && go && hit == temp.get()) {
            buildManager->SelectNode(*temp);
            temp.reset();
        } else {
            buildManager->DeselectNode();
        }
    }
}

}  // namespace game
