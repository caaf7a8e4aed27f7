/*
 * Loads a content folder into tables of assets, templates and rooms, and builds live objects from
 * them. load() fills a second Content in a fixed order, handing the readers what came before them,
 * and gathers faults instead of stopping at the first. It then builds the templates and rooms once
 * in scratch worlds and checks that exits find their markers; only a faultless result replaces the
 * current content. In play, buildScene() and instantiate() run the same builder over the stored
 * descriptions, then awaken what it made.
 */
#include "platform/content/content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "platform/content/content_builder.h"
#include "platform/content/content_files.h"
#include "platform/content/tile_map.h"
#include "platform/headless/headless_devices.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A world of its own for checking a description: objects built dormant in it run no game code
// beyond constructors and field loads, and nothing of it reaches a real run.
// Every check shares one store in memory: opening one costs more than building most scenes, and
// dormant objects never write to it.
class ScratchWorld {
 public:
  ScratchWorld(const Registry& registry, const Settings& settings, const Content& content, KeyValueStore& store)
      : world_(World::Services{registry, settings, store, log_, random_, devices_, &content}) {}
  World& world() { return world_; }

 private:
  // Declared before world_, which is handed them in the constructor: members are made in this
  // order and destroyed in reverse, so the world goes first.
  Log log_;
  Random random_;
  HeadlessDevices devices_;
  World world_;
};

// The sizes are compared first because std::equal would otherwise read past a shorter b. The casts
// are needed because tolower() is undefined for negative char values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Replaces in place, so pointers to the old entry stay valid.
template <class A>
void put(std::map<std::string, std::unique_ptr<A>>& table, const std::string& key, A value) {
  // An unknown key gets an empty slot here, which the second branch fills. Sprite sets and
  // animation clips hold plain pointers to sprites, so swapping in a new object would leave them
  // dangling.
  auto& slot = table[key];
  if (slot)
    *slot = std::move(value);
  else
    slot = std::make_unique<A>(std::move(value));
}

template <class A>
const A* lookup(const std::map<std::string, std::unique_ptr<A>>& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : it->second.get();
}

// A link inside the folder (to a file or to a folder on the way) must not lead out of it: the
// content is what the folder holds, and a link out would load whatever lies there.
void refuseLinkOutOf(const fs::path& realRoot, const fs::path& file) {
  std::error_code ec;
  // Both paths are fully resolved before they are compared. With the root at /game/content, a file
  // at /game/other/a.json becomes ../other/a.json and is refused, while
  // /game/content/sprites/a.json becomes sprites/a.json and passes. An empty result means that no
  // relative path exists, which is outside too.
  const fs::path real = fs::canonical(file, ec);
  if (ec) return;  // a missing file is reported by the read
  const fs::path inside = real.lexically_relative(realRoot);
  if (inside.empty() || *inside.begin() == "..")
    throw ContentError("is a link leading out of the content folder (to \"" + real.string() +
                       "\"); content files must lie inside it");
}

}  // namespace

// On false this content is unchanged, and error holds the faults found, one to a line.
bool Content::load(const std::string& dir, const Registry& registry, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "content folder \"" + dir + "\" cannot be read";
    return false;
  }
  const fs::path root(dir);
  // Resolved once for the link check, so the content folder may itself be reached through a link.
  const fs::path realRoot = fs::canonical(root, ec);
  Content next;  // taken over only when the whole folder loads
  std::vector<std::string> faults;
  auto fault = [&](const std::string& file, const std::string& message) { faults.push_back(file + ": " + message); };
  // The files of a folder (which may be absent) with one of the extensions, in name order, as
  // "folder/file.json".
  auto filesIn = [&](const std::string& folder, std::initializer_list<std::string_view> extensions = {".json"}) {
    // An absent folder gives an empty list and no fault. Subfolders are not entered, and
    // extensions must match exactly, so "a.JSON" is passed over.
    std::vector<std::pair<std::string, fs::path>> files;
    if (!fs::exists(root / folder, ec)) return files;
    try {
      for (auto& entry : fs::directory_iterator(root / folder))
        if (entry.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), entry.path().extension().string()) != extensions.end())
          files.emplace_back(folder + "/" + entry.path().filename().string(), entry.path());
    } catch (const fs::filesystem_error&) {
      fault(folder, "cannot be listed");
    }
    // Directory order is unspecified; sorting gives the same load order and the same order of
    // faults on any machine.
    std::sort(files.begin(), files.end());
    return files;
  };
  // A file that cannot be read becomes a fault and false, so the caller skips it and goes on to
  // the next. Only ContentError is turned into a fault; other exceptions leave load().
  auto read = [&](const std::string& file, const fs::path& path, Json& out) {
    try {
      refuseLinkOutOf(realRoot, path);
      out = readJsonFile(path);
      return true;
    } catch (const ContentError& e) {
      fault(file, e.what());
      return false;
    }
  };
  // A reader may throw with part of its file already in next. That does no harm, as the recorded
  // fault makes load() drop next.
  auto apply = [&](const std::string& file, auto reader) {
    try {
      reader();
    } catch (const ContentError& e) {
      fault(file, e.what());
    }
  };

  Json project;
  if (read("project.json", root / "project.json", project))
    apply("project.json", [&] { next.settings_ = readProjectSettings(project); });

  for (auto& [file, path] : filesIn("sprites"))
    if (Json j; read(file, path, j)) apply(file, [&] { readSpriteFile(j, next); });
  // The parsed files are kept because they are gone through twice: clips from the whole folder
  // come before the first controller, whose states point at clips. A controller in a.json can thus
  // use a clip from b.json.
  std::vector<std::pair<std::string, Json>> animationFiles;
  for (auto& [file, path] : filesIn("animations"))
    if (Json j; read(file, path, j)) animationFiles.emplace_back(file, std::move(j));
  // Named members, not bindings: clang 14 cannot capture a structured binding.
  for (auto& file : animationFiles) apply(file.first, [&] { readAnimationClips(file.second, next); });
  for (auto& file : animationFiles) apply(file.first, [&] { readAnimatorControllers(file.second, next); });
  for (auto& [file, path] : filesIn("audio"))
    if (Json j; read(file, path, j)) apply(file, [&] { readAudioFile(j, next); });

  for (auto& [file, path] : filesIn("tilesets"))
    if (Json j; read(file, path, j)) apply(file, [&, name = path.stem().string()] { next.addTileset(readTileset(j, name)); });

  // The file name gives the template its name: templates/door.json becomes "door". The object is
  // stored as it stands and built only by checkTemplate() below, once the other templates and the
  // assets are there to be referred to.
  for (auto& [file, path] : filesIn("templates")) {
    Json j;
    if (!read(file, path, j)) continue;
    apply(file, [&, name = path.stem().string(), source = file] {
      if (!j.is_object()) throw ContentError("a template is a JSON object holding \"object\"");
      rejectUnknownKeys(j, {"object"}, "the template");
      if (!j.contains("object")) throw ContentError("the template needs its \"object\"");
      next.addTemplate(name, j["object"], source);
    });
  }
  // Rooms are scene files or Tiled maps; a map becomes the scene description it stands for.
  for (auto& [file, path] : filesIn("scenes", {".json", ".tmj"})) {
    Json j;
    if (!read(file, path, j)) continue;
    const bool map = path.extension() == ".tmj";
    if (map) {
      try {
        // The map is replaced by its scene description, so the steps below treat both kinds alike.
        // The tilesets are already in next at this point.
        j = sceneFromTileMap(j, next);
      } catch (const ContentError& e) {
        fault(file, e.what());
        continue;
      }
    }
    std::string name = path.stem().string();
    // cave.json and cave.tmj both give "cave". The first in name order stays and the second is
    // refused, as addScene() would overwrite the first. Names differing only in case are refused
    // because findScene() falls back to ignoring case, where either could answer.
    bool taken = false;
    for (auto& [otherName, other] : next.scenes_)
      if (otherName == name) {
        fault(file, "scene \"" + name + "\" is also " + other.file + ": keep the map or the scene file, not both");
        taken = true;
      } else if (sameIgnoringCase(otherName, name)) {
        fault(file, "its name differs from scene \"" + otherName + "\" only in case");
      }
    if (!taken) next.addScene(name, std::move(j), file);
  }
  // An empty firstScene is allowed, since a run can name its scene itself. The lookup ignores case
  // here, while launch objects need the exact template name.
  if (!next.settings_.firstScene.empty() && !next.findScene(next.settings_.firstScene))
    fault("project.json", "firstScene: no scene named \"" + next.settings_.firstScene + "\"");
  for (auto& name : next.settings_.launchObjects)
    if (!next.findTemplate(name)) fault("project.json", "launchObjects: no template named \"" + name + "\"");

  // Every description is built once now, so a bad one is reported before the game runs.
  std::string message;
  for (auto& [name, tmpl] : next.templates_)
    if (!next.checkTemplate(*tmpl, registry, next.settings_, message)) faults.push_back(message);
  std::map<std::string, RoomFacts> rooms;
  for (auto& [name, scene] : next.scenes_) {
    if (!next.checkRoom(scene, registry, next.settings_, message, &rooms[name])) {
      faults.push_back(message);
      // The entry was made by rooms[name] in the call above. Without it, checkArrivals() skips
      // exits into this room, so a room that failed to build is not blamed for missing markers as
      // well.
      rooms.erase(name);
    }
    // Set on a refused room too, which has no effect: its fault keeps next from being taken over.
    scene.checkedAtLoad = true;
  }
  next.checkedWith_ = &registry;
  // Has to wait until the loop is done, as an exit may lead to a room checked later.
  next.checkArrivals(rooms, faults);

  if (!faults.empty()) {
    error.clear();
    for (auto& f : faults) error += (error.empty() ? "" : "\n") + f;
    return false;
  }
  // The move below hands over the table entries themselves, so pointers between the new assets
  // stay good. Pointers taken from this content before the load do not.
  next.directory_ = dir;
  *this = std::move(next);
  return true;
}

// The result points into the table. Should several names match only by ignoring case, the first in
// map order is taken.
const SceneInfo* Content::findScene(const std::string& name) const {
  if (auto it = scenes_.find(name); it != scenes_.end()) return &it->second;
  for (auto& [key, scene] : scenes_)
    if (sameIgnoringCase(key, name)) return &scene;
  return nullptr;
}

const Template* Content::findTemplate(const std::string& name) const { return lookup(templates_, name); }

// The type is lost on the way out: the caller must cast to the type whose AssetKind name it
// passed. An unknown kind gives null, just like an unknown name.
const void* Content::findAsset(std::string_view kind, const std::string& name) const {
  if (kind == AssetKind<Sprite>::name) return lookup(sprites_, name);
  if (kind == AssetKind<AudioClip>::name) return lookup(clips_, name);
  if (kind == AssetKind<AnimationClip>::name) return lookup(animations_, name);
  if (kind == AssetKind<AnimatorController>::name) return lookup(controllers_, name);
  if (kind == AssetKind<Template>::name) return lookup(templates_, name);
  if (kind == AssetKind<SpriteSet>::name) return lookup(spriteSets_, name);
  if (kind == AssetKind<Tileset>::name) return lookup(tilesets_, name);
  return nullptr;
}

// The names come sorted, as the map keeps them.
std::vector<std::string> Content::sceneNames() const {
  std::vector<std::string> names;
  for (auto& [name, scene] : scenes_) names.push_back(name);
  return names;
}

// Null means either no such clip or a clip added without a description.
const nlohmann::json* Content::clipDescription(const std::string& name) const {
  auto it = clipDescriptions_.find(name);
  return it == clipDescriptions_.end() ? nullptr : &it->second;
}

// Makes the objects in the order the settings list them. On a failure the roots already finished
// are destroyed again, so a caller is not left with half the list. With wake false they stay
// dormant, as checkRoom() needs them.
bool Content::buildLaunchObjects(World& world, bool wake, std::string& error) const {
  std::vector<GameObject*> made;
  try {
    for (auto& name : world.settings().launchObjects) {
      const Template* tmpl = findTemplate(name);
      // Checked again although load() did so, because the names come from the world's settings,
      // which need not be the ones this content loaded.
      if (!tmpl) throw BuildError("project.json: launchObjects: no template named \"" + name + "\"");
      GameObject& root = ObjectBuilder(world, *this, tmpl->file, ObjectBuilder::Mode::Copy).buildCopy(tmpl->object, name, {});
      // checkRoom() uses this mark to tell launch objects from the room's own.
      root.markPersistent();
      made.push_back(&root);
    }
  } catch (const BuildError& e) {
    for (auto* root : made) world.destroy(*root);
    error = e.what();
    return false;
  }
  // Made one after another, so a later one's paths may name an earlier one; woken together.
  if (wake) world.awaken(made);
  return true;
}

bool Content::buildScene(World& world, const SceneInfo& scene, std::string& error) const {
  // A world's first scene comes after the objects made at launch.
  if (world.sceneName().empty() && !buildLaunchObjects(world, true, error)) return false;
  // A BuildError leaves the nested call before awaken() is reached, so no creation call runs in a
  // half-built room.
  try {
    // Every object of the scene is there before the first creation call runs.
    world.awaken(ObjectBuilder(world, *this, scene.file, ObjectBuilder::Mode::Scene).buildScene(scene.description));
    return true;
  } catch (const BuildError& e) {
    error = e.what();
    return false;
  }
}

// Unlike a scene, a copy that cannot be built does not stop the game: it costs a warning in the
// log and the caller gets null, which it must expect. On success the copy has been awakened before
// it is returned.
GameObject* Content::instantiate(World& world, const Template& tmpl, Vec3 position) const {
  try {
    GameObject& root = ObjectBuilder(world, *this, tmpl.file, ObjectBuilder::Mode::Copy)
                           .buildCopy(tmpl.object, tmpl.name, position);
    world.awaken(root);
    return &root;
  } catch (const BuildError& e) {
    world.log().warning("template \"" + tmpl.name + "\" not copied: " + e.what());
    return nullptr;
  }
}

// The log comes first because opening the store uses it, and it is destroyed after the store for
// the same reason.
struct Content::ScratchStore {
  Log log;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(":memory:", log);
};

// Opened on first use and then shared by later checks. What load() opened belongs to next and
// moves over with it.
KeyValueStore& Content::scratchStore() const {
  if (!scratchStore_) scratchStore_ = std::make_shared<ScratchStore>();
  return *scratchStore_->store;
}

// What checkRoom() notes about one room so that checkArrivals() can compare rooms with each other.
struct Content::RoomFacts {
  // An exit: the room it loads and its level number, which picks the marker it arrives at.
  struct Exit {
    std::string where;  // file, object, component and field of the scene name
    std::string room;
    long long level;
    EntryMarker marker;
  };
  // Stays 0 when no component of the room has a RoomLevel field.
  long long level = 0;
  std::set<std::string> inPlay;  // names of the objects that start in play
  std::vector<Exit> exits;
};

namespace {

// An object's own flag is not enough: an active marker under an inactive parent does not start in
// play.
bool startsInPlay(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}

}  // namespace

// Without a place for facts, checkRoom() stops after the build, so exits are not compared with
// other rooms here.
bool Content::checkScene(const SceneInfo& scene, const Registry& registry, const Settings& settings,
                         std::string& error) const {
  return checkRoom(scene, registry, settings, error, nullptr);
}

// Builds the room in a fresh scratch world without awakening it, then reads its level, exits and
// starting objects from the built components.
bool Content::checkRoom(const SceneInfo& scene, const Registry& registry, const Settings& settings,
                        std::string& error, RoomFacts* facts) const {
  ScratchWorld scratch(registry, settings, *this, scratchStore());
  // The scene may name the objects made at launch; they are there before it, dormant here.
  if (!buildLaunchObjects(scratch.world(), false, error)) return false;
  try {
    ObjectBuilder(scratch.world(), *this, scene.file, ObjectBuilder::Mode::Scene).buildScene(scene.description);
  } catch (const BuildError& e) {
    error = e.what();
    return false;
  }
  if (!facts) return true;
  for (const GameObject* object : scratch.world().objects()) {
    // Comes before the test for launch objects: they can serve as arrival markers, though their
    // exits and level are not counted.
    if (startsInPlay(*object)) facts->inPlay.insert(object->name());
    if (object->persistent()) continue;  // made at launch: no exits of the room
    for (auto& component : object->components()) {
      const TypeInfo* type = component->type();
      if (!type) continue;
      const FieldInfo* sceneField = nullptr;
      const FieldInfo* levelField = nullptr;
      // The first SceneName field counts, but the last EntryLevel and the last RoomLevel. The
      // room's level is taken here, before the exit test, because the component holding it need
      // not be an exit.
      for (auto& field : type->table.fields) {
        if (field.role == Role::SceneName && !sceneField) sceneField = &field;
        if (field.role == Role::EntryLevel) levelField = &field;
        if (field.role == Role::RoomLevel) facts->level = field.dump(component.get()).get<long long>();
      }
      // Only a component with both a scene name and an entry level is an exit to check.
      if (!sceneField || !levelField) continue;
      const Json room = sceneField->dump(component.get());
      // An exit with no scene name leads nowhere yet and is left out.
      if (!room.is_string() || room.get<std::string>().empty()) continue;
      facts->exits.push_back({scene.file + ": object \"" + object->path() + "\", component " + type->name +
                                  ", field \"" + sceneField->name + "\"",
                              room.get<std::string>(), levelField->dump(component.get()).get<long long>(),
                              levelField->entryMarker});
    }
  }
  return true;
}

void Content::checkArrivals(const std::map<std::string, RoomFacts>& rooms, std::vector<std::string>& faults) const {
  for (auto& [name, facts] : rooms)
    for (auto& exit : facts.exits) {
      const SceneInfo* target = findScene(exit.room);
      // Looked up by the target's own name, not by exit.room: findScene() accepts "Cave" for
      // "cave", but the keys of rooms need the exact spelling.
      auto entered = target ? rooms.find(target->name) : rooms.end();
      if (entered == rooms.end() || !exit.marker) continue;  // refused already, or no marker to check
      // The marker's name depends on both levels: an exit with level 3 into a room of level 2
      // calls marker(3, 2). If that gives "door", an object named "door" must start in play there.
      // An empty name asks for nothing.
      const std::string marker(exit.marker(exit.level, entered->second.level));
      if (!marker.empty() && !entered->second.inPlay.count(marker))
        faults.push_back(exit.where + ": scene \"" + target->name + "\" has no marker \"" + marker +
                         "\" (entered with level number " + std::to_string(exit.level) + ", the room's is " +
                         std::to_string(entered->second.level) + ")");
    }
}

// The load-time check counts only for the same registry and for this content's own settings, both
// compared by address; an equal copy does not qualify.
bool Content::checkedAtLoad(const SceneInfo& scene, const Registry& registry, const Settings& settings) const {
  return scene.checkedAtLoad && checkedWith_ == &registry && &settings == &settings_;
}

// Works like checkRoom(), but in an empty world without the launch objects, and in the builder's
// CheckCopy mode instead of the Copy mode of instantiate().
bool Content::checkTemplate(const Template& tmpl, const Registry& registry, const Settings& settings,
                            std::string& error) const {
  ScratchWorld scratch(registry, settings, *this, scratchStore());
  try {
    ObjectBuilder(scratch.world(), *this, tmpl.file, ObjectBuilder::Mode::CheckCopy).buildCopy(tmpl.object, tmpl.name, {});
    return true;
  } catch (const BuildError& e) {
    error = e.what();
    return false;
  }
}

void Content::addScene(std::string name, nlohmann::json description, std::string file) {
  // Assigning to an existing entry keeps its address, so a SceneInfo pointer from findScene() then
  // shows the new description. The mark of the load-time check is not carried over.
  scenes_[name] = SceneInfo{name, std::move(file), std::move(description)};
}

void Content::addTemplate(std::string name, nlohmann::json object, std::string file) {
  put(templates_, name, Template{name, std::move(file), std::move(object)});
}

void Content::addSprite(Sprite sprite) {
  // Copied out first, as put() takes its key by reference and the move empties sprite.name. The
  // adders below do the same.
  std::string name = sprite.name;
  sprite.runs = PixelRuns::of(sprite.pixels, sprite.width, sprite.height);  // its pixels never change from here
  put(sprites_, name, std::move(sprite));
}

void Content::addClip(AudioClip clip, nlohmann::json description) {
  std::string name = clip.name;
  put(clips_, name, std::move(clip));
  // A clip added without a description must also drop the one left by an earlier clip of that
  // name, or clipDescription() would describe the replaced sound.
  if (description.is_null())
    clipDescriptions_.erase(name);
  else
    clipDescriptions_[name] = std::move(description);
}

void Content::addAnimation(AnimationClip clip) {
  std::string name = clip.name;
  put(animations_, name, std::move(clip));
}

void Content::addController(AnimatorController controller) {
  std::string name = controller.name;
  put(controllers_, name, std::move(controller));
}

void Content::addTileset(Tileset tileset) {
  std::string name = tileset.name;
  put(tilesets_, name, std::move(tileset));
}

// The sprites go into the common table, so they can also be found singly by name; the set only
// points at them, in the order given. Two sprites of one name become two pointers to the same
// entry, showing the later picture.
void Content::addSpriteSet(std::string path, std::vector<Sprite> sprites) {
  SpriteSet set{path, {}};
  for (auto& sprite : sprites) {
    std::string name = sprite.name;
    addSprite(std::move(sprite));
    // The entry exists, as addSprite() has just filled it, so [] adds nothing.
    set.sprites.push_back(sprites_[name].get());
  }
  put(spriteSets_, path, std::move(set));
}

}  // namespace engine
