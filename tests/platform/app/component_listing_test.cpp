// `--list-components` reads the registry: field types, constructor defaults, access,
// operations and hooks; docs/components.md is its Markdown form and must not go stale.
#include "platform/app/component_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/component_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "support/test_world.h"

namespace engine {
namespace {

enum class Mood { Calm, Angry };
constexpr EnumName<Mood> kMoods[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
// The unnamed Mood argument merely selects the overload; kMoods has static storage, so the
// returned span stays valid.
std::span<const EnumName<Mood>> enumNames(Mood) { return kMoods; }

// Overrides two engine hooks and leaves the rest alone, so the expected hook list has two entries.
// describe() adds speed and target with field(), which lists them as settable, and moods with
// state(), which lists it as read-only.
struct ListedProbe : Component {
  float speed = 2.5f;
  std::vector<Mood> moods{Mood::Angry};
  Ref<GameObject> target;
  void update() override {}
  void onTriggerEnter(Collider2D&) override {}
  void stop() {}
  void hurt(int) {}
  static void describe(Describe<ListedProbe>& d) {
    d.field("speed", &ListedProbe::speed).field("target", &ListedProbe::target);
    d.state("moods", &ListedProbe::moods).op("Stop", &ListedProbe::stop).op("Hurt", &ListedProbe::hurt);
  }
};

TEST(ComponentListingTest, ListsFieldsWithTypeDefaultAndAccessOperationsAndHooks) {
  Registry registry;
  registry.add<ListedProbe>("ListedProbe");
  // The registry is the test's own and holds one type, so entry 0 is the probe.
  const Json listed = listComponents(registry)["components"].at(0);
  EXPECT_EQ(listed["name"], "ListedProbe");
  EXPECT_EQ(listed["fields"], Json::parse(R"([
    {"name": "speed", "type": "float", "default": 2.5, "settable": true},
    {"name": "target", "type": "object", "default": null, "settable": true},
    {"name": "moods", "type": "list of one of Calm|Angry", "default": ["Angry"], "settable": false}])"));
  // Stop takes no parameter, which lists as null; Hurt lists its parameter's type.
  EXPECT_EQ(listed["operations"], Json::parse(R"([{"name": "Stop", "argument": null}, {"name": "Hurt", "argument": "int"}])"));
  EXPECT_EQ(listed["hooks"], Json::parse(R"(["update", "trigger contacts"])"));
  // The table cell of an enumeration keeps its pipes from splitting the row.
  EXPECT_NE(componentsMarkdown(registry).find("| `moods` | list of one of Calm\\|Angry | `[\"Angry\"]` | read-only |"),
            std::string::npos)
      << componentsMarkdown(registry);
}

TEST(ComponentListingTest, DocsComponentsMdIsTheRegistrysListing) {
  Registry registry;
  game::registerComponents(registry);
  const std::string path = testing_support::TestWorld::defaultContentDir() + "/../docs/components.md";
  std::ostringstream written;
  // A file that can't be opened leaves written empty, so a missing docs file fails the comparison
  // like a stale one.
  written << std::ifstream(path).rdbuf();
  // Compared inside EXPECT_TRUE so that a mismatch prints the advice below and not both whole
  // documents, as EXPECT_EQ would.
  EXPECT_TRUE(written.str() == componentsMarkdown(registry))
      << path << " is stale: the component registry has changed. Regenerate it with "
      << "scripts/update-components-doc.sh (driftblade --list-components > docs/components.md) and commit it.";
}

}  // namespace
}  // namespace engine
