#include "session/board_cursor.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "game_api/keyboard_cursor.h"
#include "render/canvas_layout.h"
#include "render/ui_pointer_router.h"

#include <cmath>
#include <vector>

namespace mw {

// A cell a finger could tap now, with where its centre shows.
struct BoardCursor::CellInReach {
  GameObject* cell;
  Vec2 world;
  Vec2 window;
};

namespace {

using CellInReach = BoardCursor::CellInReach;

std::vector<CellInReach> cellsInReach(World& world) {
  const Screen& screen = world.screen();
  const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const std::optional<CameraView> view = CameraView::of(world, size);
  std::vector<CellInReach> found;
  if (!view) {
    return found;
  }
  CanvasLayout layout;
  layout.build(world, size);
  const WindowRect window{0, 0, size.x, size.y};
  for (const ObjectRef& ref : world.findAllWithTag(kBoardCellTag)) {
    GameObject* const cell = ref.get();
    if (cell == nullptr || !cell->activeInHierarchy()) {
      continue;
    }
    const Vec3 at = cell->transform().position();
    const Vec2 shown = view->toWindow({at.x, at.y});
    if (window.contains(shown) && UiPointerRouter::targetAt(layout, shown) == nullptr) {
      found.push_back({cell, {at.x, at.y}, shown});
    }
  }
  return found;
}

const CellInReach* find(const std::vector<CellInReach>& cells, const GameObject* cell) {
  for (const CellInReach& c : cells) {
    if (c.cell == cell) {
      return &c;
    }
  }
  return nullptr;
}

Vec2 stepOf(const CursorKey key) {
  switch (key) {
  case CursorKey::Left:
    return {-1, 0};
  case CursorKey::Right:
    return {1, 0};
  case CursorKey::Up:
    return {0, 1};
  case CursorKey::Down:
    return {0, -1};
  case CursorKey::Press:
    break;
  }
  return {0, 0};
}

// The nearest cell that way: within a quarter turn of it if any, the distance across counting
// twice as much as the distance along; else none.
const CellInReach* nextCell(const std::vector<CellInReach>& cells, const Vec2 from,
                            const Vec2 way) {
  const CellInReach* best = nullptr;
  float bestCost = 0;
  for (const CellInReach& c : cells) {
    const float dx = c.world.x - from.x;
    const float dy = c.world.y - from.y;
    const float along = dx * way.x + dy * way.y;
    const float across = std::fabs(dx * way.y - dy * way.x);
    if (!(along > 0.01f) || across > along) {
      continue;
    }
    const float cost = along + 2 * across;
    if (best == nullptr || cost < bestCost) {
      best = &c;
      bestCost = cost;
    }
  }
  return best;
}

const CellInReach* nearestTo(const std::vector<CellInReach>& cells, const Vec2 windowPoint) {
  const CellInReach* best = nullptr;
  float bestDistance = 0;
  for (const CellInReach& c : cells) {
    const float distance = std::hypot(c.window.x - windowPoint.x, c.window.y - windowPoint.y);
    if (best == nullptr || distance < bestDistance) {
      best = &c;
      bestDistance = distance;
    }
  }
  return best;
}

} // namespace

GameObject* BoardCursor::highlight(World& world) {
  if (GameObject* const known = highlight_.get()) {
    return known;
  }
  for (GameObject* const object : world.liveObjects()) {
    if (object->name() == kKeyboardCursorName && !object->isDestroyPending()) {
      highlight_ = object->ref();
      return object;
    }
  }
  return nullptr;
}

bool BoardCursor::showing(World& world) {
  const GameObject* const shown = highlight(world);
  return shown != nullptr && shown->activeSelf() && cell_;
}

const GameObject* BoardCursor::cell(World& world) {
  return showing(world) ? cell_.get() : nullptr;
}

void BoardCursor::showOn(World& world, const GameObject& cell) {
  GameObject* const shown = highlight(world);
  if (shown == nullptr) {
    return;
  }
  const Vec3 at = cell.transform().position();
  // Just in front of the cell and what it holds.
  shown->transform().setPosition({at.x, at.y, at.z - 0.1f});
  shown->setActive(true);
  cell_ = cell.ref();
}

// The cell the cursor shows on, when it shows on one in reach; otherwise it is shown, on its
// cell when that is in reach, else on the cell nearest the middle of the window, and none.
const BoardCursor::CellInReach* BoardCursor::shownIn(World& world,
                                                     const std::vector<CellInReach>& cells) {
  const CellInReach* const current = find(cells, cell_.get());
  if (showing(world) && current != nullptr) {
    return current;
  }
  const Screen& screen = world.screen();
  const Vec2 middle{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
  if (const CellInReach* const start = current != nullptr ? current : nearestTo(cells, middle)) {
    showOn(world, *start->cell);
  }
  return nullptr;
}

void BoardCursor::move(World& world, const CursorKey direction) {
  if (highlight(world) == nullptr) {
    return;
  }
  const std::vector<CellInReach> cells = cellsInReach(world);
  const CellInReach* const current = shownIn(world, cells);
  if (current == nullptr) {
    return;
  }
  if (const CellInReach* const next = nextCell(cells, current->world, stepOf(direction))) {
    showOn(world, *next->cell);
  }
}

std::optional<Vec2> BoardCursor::press(World& world) {
  if (highlight(world) == nullptr) {
    return std::nullopt;
  }
  const std::vector<CellInReach> cells = cellsInReach(world);
  if (!showing(world)) {
    shownIn(world, cells);
    return std::nullopt;
  }
  // A cell that went out of reach (the view moved, a panel came over it) is not tapped.
  if (const CellInReach* const current = find(cells, cell_.get())) {
    return current->window;
  }
  return std::nullopt;
}

void BoardCursor::hide() {
  if (GameObject* const shown = highlight_.get()) {
    shown->setActive(false);
  }
  cell_ = {};
}

} // namespace mw
