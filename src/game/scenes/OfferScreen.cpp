/*
 * Wires the rewarded offer's accept button to Admob_Controller and lays out the full-screen
 * sponsored clip that SponsoredClip plays. The clip component sits on the offer's own object and
 * receives references to the screen panel, the four hero tiles and the countdown text built here.
 * The link and close buttons call back into that component, and the back key is tied to the same
 * close button.
 */
#include "game/scenes/OfferScreen.h"

#include <stdexcept>
#include <string>

#include "engine/ui/ModalWindow.h"
#include "game/ads/Admob_Controller.h"
#include "game/ads/SponsoredClip.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/state/HeroTier.h"

namespace game {

namespace {

namespace pal = palette;

// The four heroes of the clip wear the tiers' own colours, common to legendary.
constexpr HeroTier kClipTiers[] = {HeroTier::Common, HeroTier::Rare, HeroTier::Super,
                                   HeroTier::Legendary};

}  // namespace

// Throws std::logic_error if the accept object has no Button. Call it once per scene: the accept
// handler is replaced, but another call would build a second clip screen.
void buildOfferScreen(engine::Scene& scene, Admob_Controller& offer) {
    UiKit kit(scene);
    const engine::Ref<Admob_Controller> controller = offer;
    auto* accept = requireObject(scene, "admobWindowAcceptButton").getComponent<engine::Button>();
    if (accept == nullptr) {
        throw std::logic_error("the battle interface's admobWindowAcceptButton is not a button");
    }
    // Handlers already on the button are dropped, so one press asks for the ad once.
    accept->onClick().clear();
    accept->onClick().add("Admob_Controller.ShowRewardBasedAd",
                          [controller] { controller->ShowRewardBasedAd(); });

    SponsoredClip& clip = offer.object().addComponent<SponsoredClip>();
    const engine::Ref<SponsoredClip> player = clip;
    engine::Object& overlay = requireObject(scene, "OverlayCanvas");
    engine::Object& screen = kit.panel("SponsoredClipScreen", overlay, {0, 0}, {720, 1280},
                                       engine::Color(0.04f, 0.05f, 0.1f, 1.0f), false);
    clip.screen = screen;
    screen.addComponent<engine::ModalWindow>();
    kit.label("SponsoredTag", screen, {-250, 590}, {180, 50}, "AD \u00B7 \uAD11\uACE0", 26,
              pal::kTextDim);
    kit.panel("SponsoredLogoBand", screen, {0, 280}, {720, 220}, pal::kPanel);
    kit.label("SponsoredLogo", screen, {0, 310}, {660, 110}, "LUCK OF THE DRAW", 64, pal::kGold);
    kit.label("SponsoredSlogan", screen, {0, 220}, {660, 60}, "\u2605 \u2605 \u2605 \u2605", 40,
              pal::kGold);
    // Tile centres fall at -225, -75, 75 and 225, symmetric about the middle with gaps of 50
    // between the 100-wide tiles. The count must match kClipTiers, which i indexes, and
    // clip.heroes ends up in the same left-to-right order.
    for (int i = 0; i < 4; ++i) {
        engine::Object& hero = kit.panel("SponsoredHero" + std::to_string(i), screen,
                                         {-225.0f + 150.0f * static_cast<float>(i), -40},
                                         {100, 100}, tierColor(kClipTiers[i]));
        kit.label("SponsoredHeroMark" + std::to_string(i), hero, {0, 0}, {90, 90}, "\u2605", 54,
                  pal::kPanel);
        clip.heroes.emplace_back(hero);
    }
    clip.countdownText =
        kit.label("SponsoredCountdown", screen, {0, -260}, {640, 70}, "", 40, pal::kText);
    kit.button(
        "SponsoredLink", screen, {0, -420}, {420, 90}, "\u25B6  \u25C6 \u25C6 \u25C6",
        "SponsoredClip.Follow", [player] { player->Follow(); }, pal::kButtonWarm);
    engine::Button& close = kit.button(
        "SponsoredCloseButton", screen, {300, 580}, {90, 80}, "X", "SponsoredClip.Close",
        [player] { player->Close(); }, pal::kButtonDanger);
    screen.addComponent<CloseOnBack>().closeButton = close;
}

}  // namespace game
