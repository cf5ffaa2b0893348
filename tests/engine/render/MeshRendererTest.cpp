/*
 * Checks when renderers share a material and when one gets a copy of its own. Reading
 * sharedMaterial() leaves the sharing as it is, while material() makes a private copy on first use
 * and draws with it from then on. Setting a new shared material drops that copy, and instantiated
 * objects begin by sharing whatever their source was drawing with.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class MeshRendererTest : public ::testing::Test {
protected:
    Time time;
    Scene scene{0, "dressing", time};
    // Every renderer built by the helper below holds this same mesh and material, so a change
    // leaking from one to another can be seen.
    std::shared_ptr<const Mesh> cube = Mesh::box("Cube", Vec3(1.0f));
    std::shared_ptr<Material> stone = std::make_shared<Material>("Stone", Color::white());

    MeshRenderer& renderer(const std::string& name) {
        return scene.createObject(name).addComponent<MeshRenderer>(cube, stone);
    }
};

TEST_F(MeshRendererTest, AnOwnMaterialLeavesTheSharedOneAlone) {
    MeshRenderer& hurt = renderer("Hurt");
    MeshRenderer& other = renderer("Other");

    // This call makes the copy, so colouring the result cannot reach stone.
    const std::shared_ptr<Material> own = hurt.material();
    own->setColor(Color::red());

    EXPECT_EQ(stone->color(), Color::white());
    EXPECT_EQ(other.sharedMaterial(), stone);
    EXPECT_NE(own, stone);
    EXPECT_EQ(own->name(), "Stone (Instance)");
    EXPECT_EQ(hurt.sharedMaterial(), own);  // it draws with its own copy now
    EXPECT_EQ(hurt.material(), own);        // and keeps that one copy
    EXPECT_TRUE(hurt.hasOwnMaterial());
    EXPECT_FALSE(other.hasOwnMaterial());
}

TEST_F(MeshRendererTest, ChangingTheSharedMaterialReachesEveryoneWithoutAnOwnCopy) {
    MeshRenderer& plain = renderer("Plain");
    MeshRenderer& tinted = renderer("Tinted");
    // The copy is made before stone turns green, so it keeps its blue and no longer follows the
    // shared material.
    tinted.material()->setColor(Color::blue());

    stone->setColor(Color::green());
    EXPECT_EQ(plain.sharedMaterial()->color(), Color::green());
    EXPECT_EQ(tinted.sharedMaterial()->color(), Color::blue());
}

TEST_F(MeshRendererTest, SettingASharedMaterialDropsTheOwnCopy) {
    MeshRenderer& r = renderer("R");
    r.material()->setColor(Color::red());
    auto gold = std::make_shared<Material>("Gold", Color::yellow());
    r.setSharedMaterial(gold);
    EXPECT_FALSE(r.hasOwnMaterial());
    EXPECT_EQ(r.sharedMaterial(), gold);
    // With the old copy dropped, this has to copy gold afresh; writing to gold itself would turn
    // it black for all its users.
    r.material()->setColor(Color::black());
    EXPECT_EQ(gold->color(), Color::yellow());
}

TEST_F(MeshRendererTest, WithoutAMaterialTheOwnCopyIsPlainWhite) {
    MeshRenderer& bare = scene.createObject("Bare").addComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    // There is nothing to copy here, so material() makes a white one and never returns null.
    EXPECT_EQ(bare.material()->color(), Color::white());
    EXPECT_EQ(bare.material()->name(), "Default (Instance)");
}

TEST_F(MeshRendererTest, CopiesOfATemplateShareItsMaterialButNotEachOthersChanges) {
    Object& prefab = scene.createTemplate("Enemy");
    prefab.addComponent<MeshRenderer>(cube, stone);
    MeshRenderer* first = scene.instantiate(prefab).getComponent<MeshRenderer>();
    MeshRenderer* second = scene.instantiate(prefab).getComponent<MeshRenderer>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->sharedMaterial(), stone);
    EXPECT_EQ(first->mesh(), cube);

    first->material()->setColor(Color::red());
    // Neither the second copy nor the template may turn red, or later instances would start out
    // red too.
    EXPECT_EQ(second->sharedMaterial()->color(), Color::white());
    EXPECT_EQ(prefab.getComponent<MeshRenderer>()->sharedMaterial()->color(), Color::white());
}

TEST_F(MeshRendererTest, ACopyOfARendererWithItsOwnMaterialMakesItsOwnOnFirstUse) {
    MeshRenderer& original = renderer("Original");
    original.material()->setColor(Color::red());
    MeshRenderer* copy = scene.instantiate(original.object()).getComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sharedMaterial()->color(), Color::red());
    // The new renderer takes the original's private material as its shared one, so it looks the
    // same but owns nothing yet. Its first material() call copies that, which keeps the original
    // red.
    EXPECT_FALSE(copy->hasOwnMaterial());

    copy->material()->setColor(Color::green());
    EXPECT_EQ(original.sharedMaterial()->color(), Color::red());
}

}  // namespace
}  // namespace engine
