#pragma once
// Turns object descriptions into scene objects: the one place that reads objects, components
// and fields from content, for scene loads, template copies and load-time checks alike.
// Objects are made dormant (no creation calls) and their references resolved; the caller
// wakes the roots once the build has gone through whole.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/fields.h"

namespace engine {

class Content;
class GameObject;
class World;

// A refused description; the message names the file, object, component and field.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ObjectBuilder final : public LoadContext {
 public:
  enum class Mode {
    Scene,      // paths start at the scene's own roots
    Copy,       // paths start at the copy's root, else at the roots of the world it joins
    CheckCopy,  // as Copy, in a world without the scene: paths out of the copy go unchecked
  };
  // `file` names the description in messages; it outlives the builder.
  ObjectBuilder(World& world, const Content& content, const std::string& file, Mode mode);
  ~ObjectBuilder() override;
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // Each throws BuildError after removing what it made; the objects come back dormant.
  std::vector<GameObject*> buildScene(const Json& description);
  GameObject& buildCopy(const Json& object, const std::string& templateName, Vec3 position);

  GameObject* resolveObject(const std::string& path) override;
  const void* findAsset(std::string_view kind, const std::string& name) override;
  const TypeInfo* findType(const std::string& name) override;
  int layerIndex(const std::string& name) override;
  void defer(std::function<void()> resolve) override;
  bool sceneExists(const std::string& name) override;

 private:
  // Where the build is, for messages.
  struct Where {
    std::string object, component, field;
  };
  // A template placed as an object: paths that start with `name` (its root's name in the
  // template) point into `root`, the object made of it, as they do in a copy.
  struct Scope {
    std::string name;
    GameObject* root;
  };
  struct Deferred {
    Where where;
    std::vector<Scope> scopes;
    std::function<void()> resolve;
  };
  // An object entry as it is built: as written, or a placed template made whole with the
  // entry's overrides.
  struct Entry {
    const Json* written;
    Json placed;               // the description when `templateName` is set
    std::string templateName;  // the template placed here, if any
    std::string rootName;      // what the template's own paths call its root
    const Json& description() const { return templateName.empty() ? *written : placed; }
  };

  // The lists a build fills, kept per thread between builds so that a template copied now and
  // then reuses their memory instead of going back to the heap.
  struct Lists {
    Where where;
    std::vector<std::unique_ptr<std::string>> paths;
    std::vector<GameObject*> roots;
    std::vector<Deferred> deferred;
    std::vector<Scope> scopes;
    std::vector<std::string> placing;
  };
  static Lists& spareLists();

  [[noreturn]] void fail(const std::string& message) const;
  void setWhere(const std::string& object);
  void buildList(const Json& list, GameObject* parent, const std::string& parentPath);
  void buildFewPlain(const Json& list, GameObject* parent, const std::string& parentPath);
  // Where the paths of the objects `level` deep are written.
  std::string& pathAt(std::size_t level);
  // `j` as it will be built; `path` names it in messages.
  Entry place(const Json& j, const std::string& path);
  void overrideFields(Json& object, const Json& overrides, const std::string& templateName);
  GameObject& buildObject(const Entry& entry, GameObject* parent, const std::string& path,
                          const std::string& defaultName = {});
  void buildComponent(GameObject& object, const Json& j);
  void loadField(void* owner, const FieldInfo& field, const Json& value);
  void resolveDeferred();
  void discard();
  // Persistent roots of the world that this build did not make.
  std::vector<GameObject*> persistentRoots() const;
  bool isLaunchTemplate(const std::string& templateName) const;
  bool isLaunchObjectName(const std::string& name) const;

  World& world_;
  const Content& content_;
  const std::string& file_;
  Mode mode_;
  Where where_;
  // By depth: the path of the object being built there (held apart, so deeper levels added
  // leave those of the levels above in place).
  std::vector<std::unique_ptr<std::string>> paths_;
  std::size_t depth_ = 0;
  std::vector<GameObject*> roots_;  // made by this build, in file order
  // Roots by name, in order, so a reference finds its start without a scan of every root.
  struct RootIndex {
    std::unordered_map<std::string_view, std::vector<GameObject*>> byName;
    void add(GameObject* root);
    GameObject* pick(std::string_view segment) const;  // as a path segment names it
  };
  RootIndex sceneRoots_, launchRoots_;
  std::size_t indexedRoots_ = 0;  // of roots_, the ones in sceneRoots_
  bool launchRootsIndexed_ = false;
  std::vector<Deferred> deferred_;
  std::vector<Scope> scopes_;           // placed templates around the object being built, innermost last
  std::vector<std::string> placing_;    // their template names, so a template cannot hold itself
  std::string_view copying_;           // the template a copy is made of, likewise
  bool outsideMiss_ = false;  // the last lookup left the copy and found nothing (CheckCopy)
};

}  // namespace engine
