// The lookups of well-known objects: a reference the content set is kept, an empty one (or one
// whose object has gone) is looked up again, and "not there yet" is an answer, not a failure.
#include <gtest/gtest.h>

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "rooms/level_details.h"
#include "support/test_world.h"

namespace {

using game::objects::kLevelDetails;
using testing_support::TestWorld;

engine::GameObject& addDetails(TestWorld& t, const char* name, const char* scene) {
  engine::GameObject& object = t->createObject(name);
  object.addComponent<game::LevelDetails>().currentSceneName = scene;
  return object;
}

TEST(KnownObjects, ReferenceFieldsAreLookedUpWhileEmptyAndKeptOnceSet) {
  TestWorld t;
  engine::Ref<engine::GameObject> field;
  EXPECT_TRUE(game::objects::lookedUpNow(field, t.world(), kLevelDetails));  // missing: ends the frame
  EXPECT_EQ(game::objects::findIfEmpty(field, t.world(), kLevelDetails), nullptr);

  engine::GameObject& first = addDetails(t, "LevelDetails", "scene_01");
  EXPECT_TRUE(game::objects::lookedUpNow(field, t.world(), kLevelDetails));  // found now, used next frame
  EXPECT_EQ(field.get(), &first);
  EXPECT_FALSE(game::objects::lookedUpNow(field, t.world(), kLevelDetails));

  // A reference the content set to another object is not replaced by the well-known one.
  engine::Ref<engine::GameObject> setByContent(&addDetails(t, "Elsewhere", "scene_02"));
  EXPECT_FALSE(game::objects::lookedUpNow(setByContent, t.world(), kLevelDetails));
  EXPECT_EQ(game::componentOf<game::LevelDetails>(game::objects::findIfEmpty(setByContent, t.world(), kLevelDetails))
                ->currentSceneName,
            "scene_02");

  // Once its object has gone, the field is looked up again and finds the newcomer.
  t->destroy(first);
  t.frames(1);
  engine::GameObject& second = addDetails(t, "LevelDetails", "scene_03");
  EXPECT_EQ(game::objects::findIfEmpty(field, t.world(), kLevelDetails), &second);
  EXPECT_EQ(game::componentOf<game::LevelDetails>(field)->currentSceneName, "scene_03");
  EXPECT_EQ(game::componentOf<game::LevelDetails>(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST(KnownObjects, FindersAnswerNothingUntilTheObjectComesAndFollowItsReplacement) {
  TestWorld t;
  game::objects::Finder<game::LevelDetails> details(kLevelDetails);
  EXPECT_EQ(details.get(t.world()), nullptr);
  EXPECT_EQ(game::objects::find<game::LevelDetails>(t.world(), kLevelDetails), nullptr);

  engine::GameObject& bare = t->createObject("LevelDetails");  // without the component: nothing yet
  EXPECT_EQ(details.get(t.world()), nullptr);
  t->destroy(bare);
  t.frames(1);

  engine::GameObject& withDetails = addDetails(t, "LevelDetails", "scene_01");
  ASSERT_NE(details.get(t.world()), nullptr);
  EXPECT_EQ(details.get(t.world())->currentSceneName, "scene_01");

  t->destroy(withDetails);
  t.frames(1);
  EXPECT_EQ(details.get(t.world()), nullptr);
  addDetails(t, "LevelDetails", "scene_02");
  EXPECT_EQ(details.get(t.world())->currentSceneName, "scene_02");
}

}  // namespace
