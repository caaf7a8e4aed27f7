// The registry takes each component type once, under one name: a name or a type listed twice
// is refused before it can replace (and free) the entry the ordered list points at.
#include <gtest/gtest.h>

#include <set>

#include "game/component_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace engine {
namespace {

struct First : Component {
  int value = 1;
  static void describe(Describe<First>& d) { d.field("value", &First::value); }
};
struct Second : Component {
  static void describe(Describe<Second>&) {}
};

TEST(Registry, RefusesATakenNameOrATypeListedTwiceAndKeepsWhatWasThere) {
  struct Case {
    const char* what;
    void (*addAgain)(Registry&);
    const char* message;
  };
  const Case cases[] = {
      {"another type under a taken name", [](Registry& r) { r.add<Second>("First"); },
       "component name \"First\" is registered twice (for two different types)"},
      {"the same line twice", [](Registry& r) { r.add<First>("First"); }, "component name \"First\" is registered twice"},
      {"a type under a second name", [](Registry& r) { r.add<First>("Other"); },
       "component \"Other\" is already registered as \"First\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Registry registry;
    registry.add<First>("First");
    try {
      c.addAgain(registry);
      ADD_FAILURE() << "accepted";
    } catch (const RegistryError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The first entry is whole, and the ordered list and both lookups still reach it.
    ASSERT_EQ(registry.types().size(), 1u);
    const TypeInfo* kept = registry.types()[0];
    EXPECT_EQ(kept->name, "First");
    EXPECT_EQ(registry.find("First"), kept);
    EXPECT_EQ(registry.find(std::type_index(typeid(First))), kept);
    EXPECT_EQ(registry.find("Other"), nullptr);
    ASSERT_NE(kept->table.findField("value"), nullptr);
  }
}

// The game's own list: every line names a new type under a new name, and running the list
// again (a copy-pasted block) is refused at its first line.
TEST(Registry, TheGamesComponentListNamesEachTypeOnce) {
  Registry registry;
  ASSERT_NO_THROW(game::registerComponents(registry));
  std::set<std::string> names;
  std::set<std::type_index> types;
  for (auto* type : registry.types()) {
    EXPECT_TRUE(names.insert(type->name).second) << type->name;
    EXPECT_TRUE(types.insert(type->type).second) << type->name;
    EXPECT_EQ(registry.find(type->name), type);
  }
  EXPECT_THROW(game::registerComponents(registry), RegistryError);
  EXPECT_EQ(registry.types().size(), names.size());
}

}  // namespace
}  // namespace engine
