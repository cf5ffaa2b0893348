#pragma once

#include "engine/core/Scene.h"
#include "game/title/TitleSceneManager.h"

namespace game {

/// Builds the lit board behind the title menus: camera, sun and torches, the ground, the road,
/// the node tiles under one parent (their mesh and materials are given by the title's first
/// frame), a few heroes standing guard and the castle props; hands the nodes, mesh and
/// materials to `manager`.
void buildTitleBoard(engine::Scene& scene, TitleSceneManager& manager);

}  // namespace game
