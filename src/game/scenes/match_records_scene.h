#pragma once

namespace mw {

class GameController;
class SceneWriter;

// What the match adds to the player's records, and the banner that announces an achievement
// over the board; made after everything scripts find by order, with names of their own.
void buildMatchRecords(SceneWriter& scene, GameController& controller);

} // namespace mw
