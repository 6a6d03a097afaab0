/*
 * Builds a small but complete match in a world, without the game's real scenes or assets, and
 * gives tests a way into its components. The builder lays out the path, the templates and the
 * controller object, fills the public references with stand-alone objects found through
 * reflection, and then puts the real spawn point and enemy templates over those fillers. The
 * result is a set of handles into the world, so they are of use as long as the scene they came
 * from is loaded. Private state is reached by field name through the same reflection data.
 */
#pragma once

#include "engine/audio.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "fixture.h"
#include "game/board/generator.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/waypoints_controller.h"
#include "game/match/game_controller.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mw::test {

// Any field of a behaviour's data model, private ones included, as the scripts reach them.
template <class T> T& fieldOf(Component& component, const std::string_view name) {
  Reflection r;
  component.reflect(r);
  // The target holds a pointer into the component itself, so the result stays valid after the
  // local reflection is gone, but not after the component is.
  const FieldInfo* info = r.findField(name);
  // The type must match exactly: asking for a float where the field is a std::int32_t throws, just
  // as an unknown name does. A misspelt field therefore fails the test loudly.
  if (info == nullptr || std::get_if<T*>(&info->target) == nullptr) {
    throw std::logic_error("no field " + std::string(name) + " of that type");
  }
  return *std::get<T*>(info->target);
}

// Gives every public label, image and object reference of `component` an object of its own,
// so that no step stops at an unassigned reference. Returns the objects by field name.
inline std::map<std::string, ObjectRef, std::less<>> wireEveryReference(World& world,
                                                                        Component& component) {
  std::map<std::string, ObjectRef, std::less<>> made;
  Reflection r;
  component.reflect(r);
  for (const FieldInfo& info : r.fields()) {
    // Private fields keep what the component gave them; tests set those through fieldOf.
    if (info.access != kPublic) {
      continue;
    }
    const std::string name(info.name);
    // A component reference records the wanted type by name, so the object gets a component of
    // that type before it is assigned.
    if (const auto* ref = std::get_if<ComponentField>(&info.target)) {
      const ObjectRef o = world.create(name);
      if (ref->componentType == Label::kTypeName) {
        o->addComponent<Label>();
      } else if (ref->componentType == Image::kTypeName) {
        o->addComponent<Image>();
      } else {
        // References to other component types stay as they were and don't appear in the returned
        // map, so looking one up with at() throws.
        continue;
      }
      *ref->object = o;
      made[name] = o;
    } else if (auto* const object = std::get_if<ObjectRef*>(&info.target)) {
      const ObjectRef o = world.create(name);
      // Plain objects start hidden. A test that later finds one active knows that a step of the
      // component showed it.
      o->setActive(false);
      **object = o;
      made[name] = o;
    }
  }
  return made;
}

struct MiniMatch {
  ObjectRef controllerObject;
  std::map<std::string, ObjectRef, std::less<>> controllerParts;
  std::map<std::string, ObjectRef, std::less<>> enemyTemplates; // by tag
  ObjectRef generatorTemplate;
  ObjectRef path;
  ObjectRef spawnPoint;
};

// The skin, bar and text are children of the enemy, and the controller's references point at them.
// The tag is what tells the enemy kinds apart in the template map.
inline ObjectRef makeEnemyTemplate(World& world, const std::string& tag) {
  const ObjectRef enemy = world.createTemplate("enemy " + tag);
  enemy->setTag(tag);
  auto& controller = enemy->addComponent<EnemyController>();
  const ObjectRef skin = world.createTemplate("skin", enemy);
  const ObjectRef bar = world.createTemplate("bar", enemy);
  const ObjectRef text = world.createTemplate("text", enemy);
  controller.enemySkin = skin;
  controller.healthBar = &bar->addComponent<Image>();
  controller.hpTextBar = &text->addComponent<Label>();
  controller.enemyHp = 100;
  return enemy;
}

// The smallest match that runs: a controller with every reference wired, a spawner with one
// template per enemy kind, a path, and a generator template.
inline MiniMatch buildMiniMatch(World& world, const std::vector<Vec2>& pathPoints,
                                const Vec3 spawn = {0, 0, 0}) {
  MiniMatch m;
  m.path = world.create("path");
  // The points become children of the path in the order given, before the waypoints component is
  // added below.
  for (std::size_t i = 0; i < pathPoints.size(); ++i) {
    const ObjectRef point = world.create("point " + std::to_string(i), m.path);
    point->transform().setPosition({pathPoints[i].x, pathPoints[i].y, 0});
  }
  m.path->addComponent<WaypointsController>();
  m.spawnPoint = world.create("spawn");
  m.spawnPoint->transform().setPosition(spawn);

  for (const char* tag : {"Enemy", "SuperEnemy1", "SuperEnemy2", "SuperEnemy3", "Extra"}) {
    m.enemyTemplates[tag] = makeEnemyTemplate(world, tag);
  }
  m.generatorTemplate = world.createTemplate("generator");
  m.generatorTemplate->setTag("Generator");
  const ObjectRef bar = world.createTemplate("generator bar", m.generatorTemplate);
  m.generatorTemplate->addComponent<Generator>().hp = bar;

  m.controllerObject = world.create("controller");
  m.controllerObject->setTag("GameController");
  auto& controller = m.controllerObject->addComponent<GameController>();
  auto& spawner = m.controllerObject->addComponent<WaveSpawner>();
  m.controllerObject->addComponent<AudioSource>();
  // Wiring comes before the assignments that follow. In the opposite order it would replace the
  // spawn point and the boss template with blank, hidden objects.
  m.controllerParts = wireEveryReference(world, controller);
  wireEveryReference(world, spawner);
  spawner.spawnPos = m.spawnPoint;
  // Thirty slots share one template, so the ordinary waves differ by what the spawner does to the
  // copies and not by their prefab.
  spawner.enemies = makeObjectList(std::vector<ObjectRef>(30, m.enemyTemplates["Enemy"]));
  spawner.SuperEnemies =
      makeObjectList({m.enemyTemplates["SuperEnemy1"], m.enemyTemplates["SuperEnemy2"],
                      m.enemyTemplates["SuperEnemy3"]});
  spawner.BossEnemy = m.enemyTemplates["Extra"];
  return m;
}

// Needs a match made by buildMiniMatch whose controller object is still alive, since the component
// pointer is dereferenced unchecked.
inline GameController& controllerOf(const MiniMatch& m) {
  return *m.controllerObject->getComponent<GameController>();
}
inline WaveSpawner& spawnerOf(const MiniMatch& m) {
  return *m.controllerObject->getComponent<WaveSpawner>();
}

} // namespace mw::test
