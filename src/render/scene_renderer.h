#pragma once

#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/shown_texts.h"
#include "render/sprite_shapes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace mw {

class LineRenderer;
class SpriteRenderer;
class VectorDrawing;
class World;

// Turns a world into one frame's draw list for a window. First the world through the main
// camera: every active SpriteRenderer whose sprite has a drawing and every active LineRenderer,
// by sortingOrder, ties in creation order; then the rects placed in the world (health bars),
// then the canvas on top, each in hierarchy order. An Image shows its sprite's drawing, or a
// plain rect without a sprite, cut at its fill amount from the left; a Label shows its text;
// a Button draws nothing of its own. A label's text is drawn through `ShownTexts`: in the
// player's language and fitted to its rect. Inactive objects and templates are never drawn.
//
// A drawing comes either shape by shape or, for a backend that keeps pictures of drawings, as
// one SpriteQuad (but for drawings of a few circles only, which stay circles); plain rects,
// lines and text are the same either way.
//
// One renderer serves frame after frame: its buffers, and those of the list it fills, keep
// their capacity.
class SceneRenderer {
public:
  enum class Drawings { AsShapes, AsSprites };

  explicit SceneRenderer(Drawings drawings = Drawings::AsShapes) : drawings_(drawings) {}

  void build(const World& world, Vec2 windowSize, DrawList& out);
  // The same through a view of the caller's instead of the main camera's (none: no world).
  void build(const World& world, Vec2 windowSize, const std::optional<CameraView>& view,
             DrawList& out);
  // The world and the rects placed in it, without the screen's interface: the board alone.
  void buildBoard(const World& world, Vec2 windowSize, const std::optional<CameraView>& view,
                  DrawList& out);
  void setDrawings(const Drawings drawings) { drawings_ = drawings; }
  // Where labels' texts are translated and fitted: the front end's, so that the player's
  // language shows; without one, the renderer's own, in English.
  void setTexts(ShownTexts* texts) { texts_ = texts != nullptr ? texts : &ownTexts_; }
  ShownTexts& texts() { return *texts_; }
  // The run a label shows in its laid-out rect; nothing when it shows no text.
  std::optional<TextRun> labelRun(const LaidOutElement& element, float pixelsPerPoint,
                                  bool inWorld);
  Drawings drawings() const { return drawings_; }

private:
  struct WorldItem {
    std::int32_t sortingOrder;
    std::uint32_t sequence;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
  };

  void drawWorld(const World& world, const CameraView& view, DrawList& out);
  void drawSprite(const SpriteRenderer& renderer, const CameraView& view, DrawList& out);
  void drawElements(const std::vector<LaidOutElement>& elements, float pixelsPerPoint, bool inWorld,
                    DrawList& out);
  // Everything right of `fillRight` (in the drawing's own square) is cut away.
  void drawDrawing(const VectorDrawing& drawing, const DrawingPlacement& placement, Color tint,
                   float fillRight, DrawList& out);

  Drawings drawings_;
  std::vector<WorldItem> items_;
  CanvasLayout layout_;
  SpriteShapes shapes_;
  std::vector<Vec2> outline_;
  ShownTexts ownTexts_;
  ShownTexts* texts_ = &ownTexts_;
};

} // namespace mw
