// An hour of game time in the extra wave, with the player kept alive, on an empty board and on
// a board with a tower on every cell. Every minute of game time it prints the memory the
// process holds, the live objects, what a frame cost, and any number that is not finite: in a
// position, a scale, a rotation, a float field of any behaviour, a label, or a stored value.
// The bosses' health grows without limit, so their health (and what shows it) is left out.
//
//   mergewave_soak [--minutes N]   (default 60)
// Exits 1 when a number that should be finite is not.

#include "drivers/sqlite/sqlite_store.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "frontend/headless/headless_platform.h"
#include "frontend/headless/headless_script_host.h"
#include "game/game_scenes.h"
#include "game/menu/progress_keys.h"
#include "script/script_commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace mw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 3600;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The bosses' health, and what shows it: the only numbers that may grow past a float.
bool showsBossHealth(const std::string& behaviour, const std::string_view field) {
  return (behaviour == "EnemyController" && (field == "enemyHp" || field == "hp")) ||
         (behaviour == "WaveSpawner" && (field == "enemyHealth" || field == "extraHP"));
}

// Where a number is not finite, outside the bosses' health.
std::vector<std::string> nonFinite(World& world) {
  std::vector<std::string> found;
  std::set<const GameObject*> healthViews;
  for (GameObject* o : world.liveObjects()) {
    if (Component* const enemy = o->findComponent("EnemyController")) {
      for (const char* view : {"hpTextBar", "healthBar"}) {
        Reflection v(view);
        enemy->reflect(v);
        if (const FieldInfo* f = v.findField(view)) {
          if (const auto* ref = std::get_if<ComponentField>(&f->target)) {
            healthViews.insert(ref->object->get());
          }
        }
      }
    }
  }
  for (GameObject* o : world.liveObjects()) {
    const Transform& t = o->transform();
    if (!finite(t.position()) || !finite(t.localScale())) {
      found.push_back(o->name() + ": position or scale");
    }
    if (healthViews.count(o) > 0) {
      continue;
    }
    for (const auto& component : o->components()) {
      const std::string type(component->typeName());
      if (const auto* label = dynamic_cast<const Label*>(component.get())) {
        std::string lower = label->text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) {
          found.push_back(o->name() + ": label \"" + label->text + "\"");
        }
      }
      Reflection r;
      component->reflect(r);
      for (const FieldInfo& f : r.fields()) {
        if (showsBossHealth(type, f.name)) {
          continue;
        }
        bool ok = true;
        if (const auto* value = std::get_if<float*>(&f.target)) {
          ok = std::isfinite(**value);
        } else if (const auto* v2 = std::get_if<Vec2*>(&f.target)) {
          ok = std::isfinite((*v2)->x) && std::isfinite((*v2)->y);
        } else if (const auto* v3 = std::get_if<Vec3*>(&f.target)) {
          ok = finite(**v3);
        }
        if (!ok) {
          found.push_back(o->name() + ": " + type + "." + std::string(f.name));
        }
      }
    }
  }
  if (!std::isfinite(world.store().getFloat(progress::kBonusAttack))) {
    found.push_back("stored BonusAttack");
  }
  return found;
}

// The health the next boss comes with.
float bossHealth(World& world) {
  for (GameObject* o : world.liveObjects()) {
    if (Component* const spawner = o->findComponent("WaveSpawner")) {
      Reflection r("extraHP");
      spawner->reflect(r);
      if (const FieldInfo* f = r.findField("extraHP")) {
        if (const auto* value = std::get_if<float*>(&f->target)) {
          return **value;
        }
      }
    }
  }
  return 0;
}

struct Sample {
  int minute;
  std::size_t objects;
  double megabytes;
  double meanMicroseconds;
  double worstMicroseconds;
  std::vector<std::string> nonFinite;
};

bool soak(const bool fullBoard, const int minutes) {
  HeadlessPlatform platform(SqliteStore::openInMemory(std::cerr));
  World& world = platform.world();
  const GameScenes scenes;
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);
  prepareScriptStart(world, 7);
  HeadlessScriptHost host(platform);
  std::ostringstream printed;
  ScriptSession session(host, printed, std::cerr);
  const auto run = [&session](const std::string& line) {
    if (!session.runLine(line)) {
      throw std::runtime_error("soak set-up failed at: " + line);
    }
  };
  run("scene 1");
  run("frame");
  run("set GameController.playerHP 1000000");
  if (fullBoard) {
    const std::size_t cells = world.findAllWithTag("TowerCell").size();
    for (std::size_t i = 0; i < cells; ++i) {
      run("set GameController.GoldCoins 100000");
      run("call GameController.SetTower1");
      run("frame");
      run("tap #TowerCell[" + std::to_string(i) + "]");
      run("frame");
    }
  }
  // Thirty waves in quick succession, so that the bosses start from the health of the last.
  run("until GameController.WaveIndex == 1");
  run("set GameController.timeBetweenWaves 0.01");
  run("until GameController.WaveIndex == 29 200000");
  run("set GameController.playerHP 1000000");
  run("set GameController.WaveIndex 30");
  run("until GameController.roundsText == \"Round: EXTRA WAVE\" 200000");

  std::printf("%-11s %6s %12s %8s %24s %12s  %s\n", fullBoard ? "full board" : "empty board",
              "minute", "live objects", "RSS MB", "frame us (mean / worst)", "boss health",
              "not finite");
  bool clean = session.status() == 0;
  for (int minute = 1; minute <= minutes; ++minute) {
    double total = 0;
    double worst = 0;
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
      const auto started = Clock::now();
      world.runFrame(kFrame);
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
      total += us;
      worst = std::max(worst, us);
    }
    run("set GameController.playerHP 1000000");
    const Sample s{minute,
                   world.liveObjects().size(),
                   residentMegabytes(),
                   total / kFramesPerMinute,
                   worst,
                   nonFinite(world)};
    std::string problems;
    for (std::size_t i = 0; i < s.nonFinite.size() && i < 3; ++i) {
      problems += (i == 0 ? "" : "; ") + s.nonFinite[i];
    }
    if (s.nonFinite.size() > 3) {
      problems += "; and " + std::to_string(s.nonFinite.size() - 3) + " more";
    }
    std::printf("%-11s %6d %12zu %8.1f %14.1f / %7.1f %12.4g  %s\n", "", s.minute, s.objects,
                s.megabytes, s.meanMicroseconds, s.worstMicroseconds,
                static_cast<double>(bossHealth(world)),
                problems.empty() ? "none" : problems.c_str());
    std::fflush(stdout);
    clean = clean && s.nonFinite.empty();
  }
  return clean;
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  int minutes = 60;
  if (argc == 3 && std::string(argv[1]) == "--minutes") {
    minutes = std::stoi(argv[2]);
  } else if (argc != 1) {
    std::cerr << "usage: mergewave_soak [--minutes N]\n";
    return 2;
  }
  const bool empty = mw::soak(false, minutes);
  const bool full = mw::soak(true, minutes);
  std::printf("%s\n", empty && full ? "every number that should be finite is"
                                    : "A NUMBER THAT SHOULD BE FINITE IS NOT");
  return empty && full ? 0 : 1;
}
