/*
 * Gathers the engine's start-up settings in one value.
 */
#include "game/state/EngineSetup.h"

#include "engine/core/UserFolders.h"

namespace game {

engine::EngineDef engineDefinition() {
    engine::EngineDef def;
    def.canvas = {720.0f, 1280.0f, 1680.0f};
    def.appName = "tdgame";
    def.fonts = {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                 "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // The name must be set before this lookup, which uses it; a folder the system cannot name
    // becomes an empty one.
    def.dataFolder = engine::userFolder(engine::UserFolder::Data, def.appName).value_or("");
    def.cacheFolder = engine::userFolder(engine::UserFolder::Cache, def.appName).value_or("");
    return def;
}

}  // namespace game
