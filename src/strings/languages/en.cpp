// The game's texts in English: the source every other table follows. A text here is exactly
// what the game writes in a field (scripts read these), so a change here is a change to what
// the game writes: change the code that writes it in the same commit. Placeholders as in
// strings/message.h: {name} is a number as the game writes it, {name:text} any text.

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

// to_array counts the entries itself, so a line can be added or removed without touching a size.
// Neighbouring literals are joined with nothing between them, so a text split over source lines
// needs its space inside the quotes: "privacy policy and " followed by "terms of use" would
// otherwise run together. Figures such as 25%, 1000 gold or wave 30 are plain words here and not
// placeholders, so a change to such a rule means editing the sentence in each language. A plural
// picks its branch by the number and puts it in place of #: one gem reads "+1 gem", five read "+5
// gems".
constexpr auto kLines = std::to_array<TextLine>({
    // The main menu.
    {"menu.play", "Play"},
    {"menu.shop", "Shop"},
    {"menu.replays", "Replays"},
    {"menu.settings", "Settings"},
    {"menu.daily_match", "Daily match"},
    {"menu.best_today", "Best today: {score}"},
    {"menu.not_played_today", "Not played today"},
    // The daily match's twist of the day (src/game/balance/daily_twists.cpp).
    {"daily.twist", "Daily twist: {twist:text}"},
    {"daily.swift", "Enemies walk 25% faster"},
    {"daily.bargain", "Towers 20% cheaper, enemies 30% tougher"},
    {"daily.two_kinds", "Only Tanks and Lasers are built"},
    {"daily.generators", "Generators last a wave longer"},
    {"daily.crowds", "Bigger waves of weaker enemies"},
    {"daily.rich_start", "1000 gold to start, slower income"},
    {"daily.mana", "50% more mana every wave"},
    {"daily.leaks", "Escaping enemies cost 2 hit points"},
    {"daily.quick_waves", "Waves come 10 seconds sooner"},
    {"daily.energy", "Energy sells for 50% more"},
    {"menu.best_score", "Best score:"},
    {"menu.best_extra_score", "Best extra score:"},
    {"menu.gems", "Gems:"},
    {"menu.community", "Community"},
    {"menu.contact", "Contact us"},
    {"menu.privacy", "Privacy"},
    {"menu.version", "v{version:text}"},
    {"menu.support_with_ad", "Support us\nwith an ad"},
    // The difficulty: chosen in the menu, named in the match.
    {"difficulty.caption", "Difficulty"},
    {"difficulty.normal", "Normal"},
    {"difficulty.hard", "Hard"},
    {"difficulty.expert", "Expert"},
    {"difficulty.level", "Difficulty: {level:text}"},
    {"difficulty.best", "Best: {score}"},
    // The privacy panel.
    {"privacy.title", "Your privacy"},
    {"privacy.text", "Your progress is kept on this device.\nPlease read our privacy policy and "
                     "terms of use,\nthen accept them to play."},
    {"privacy.policy", "Privacy policy"},
    {"privacy.terms", "Terms of use"},
    {"privacy.accept", "Accept"},
    // The shop.
    {"shop.upgrades", "Upgrades for every match"},
    {"shop.upgrade", "Upgrade {number}"},
    {"shop.upgrade_gives_two", "Attack +{attack}%\nSale +{sale}%"},
    {"shop.upgrade_gives_four", "Attack +{attack}%\nSale +{sale}%\nHit points +{hp}\nGold +{gold}"},
    {"shop.sold", "Sold"},
    {"shop.price", "Price:"},
    {"shop.gem_packs", "Gem packs"},
    {"shop.small_pack", "Small pack"},
    {"shop.medium_pack", "Medium pack"},
    {"shop.large_pack", "Large pack"},
    {"shop.huge_pack", "Huge pack"},
    {"shop.pack_gems", "+{gems, plural, one {# gem} other {# gems}}"},
    {"shop.not_enough_gems", "Not enough gems"},
    // The replays panel.
    {"replays.open", "Open a replay"},
    {"replays.page", "Page {page} of {pages}"},
    {"replays.empty", "No replays yet: every match you play is kept here."},
    {"replays.daily", "{when:text}   Daily match"},
    {"replays.figures", "Wave {wave}   Score {score}   Gems {gems}"},
    {"replays.unfinished", "Unfinished: the game stopped mid-match"},
    {"replays.watch", "Watch"},
    {"replays.share", "Share"},
    {"replays.previous", "Previous"},
    {"replays.next", "Next"},
    // The settings.
    {"settings.effects", "Effects"},
    {"settings.music", "Music"},
    {"settings.sound", "Sound"},
    {"settings.reduced_motion", "Reduced motion"},
    {"settings.frame_rate", "Frame rate"},
    {"settings.tips", "Tips"},
    {"settings.on", "On"},
    {"settings.off", "Off"},
    {"settings.tips_will_show", "Will show"},
    {"settings.tips_show_again", "Show again"},
    {"settings.reset", "Reset progress"},
    {"settings.reset_question", "Reset all progress? Gems, upgrades and best scores are lost."},
    {"settings.saved_on_device", "Progress is saved on this device"},
    {"settings.browser_keeps", "The browser keeps your progress"},
    {"settings.browser_may_clear", "The browser may clear your progress when short of space"},
    {"settings.asking_browser", "Asking the browser to keep your progress"},
    {"settings.version", "Version {version:text}"},
    {"settings.language", "Language"},
    {"settings.device_language", "Device language"},
    // Everywhere.
    {"common.close", "Close"},
    {"common.cancel", "Cancel"},
    {"common.ok", "OK"},
    {"common.yes", "Yes"},
    {"common.no", "No"},
    // The match: the top bar.
    {"match.round", "Round: {round}"},
    {"match.round_training", "Round: Training"},
    {"match.round_extra_wave", "Round: EXTRA WAVE"},
    {"match.training_time", "Training: {seconds}"},
    {"match.next_wave", "Next wave in: {seconds}"},
    {"match.next_income", "Next income in: {seconds}"},
    {"match.gold_income", "Gold Income: {gold}"},
    {"match.score", "Score: {score}"},
    {"match.extra", "Extra:"},
    {"match.energy_price", "price"},
    // The match: building.
    {"match.tap_free_cell", "Tap a free cell"},
    {"match.build_tower", "Tower\n{price} gold"},
    {"match.build_big_tower", "Big Tower\n{price} gold"},
    {"match.build_generator", "Generator\n{price} mana"},
    {"match.sell_energy", "Sell\nenergy"},
    {"match.sell", "Sell"},
    {"match.merge", "Merge"},
    {"match.buy_gold", "{gold} gold"},
    {"match.buy_ready", "ready"},
    {"match.not_enough_gold", "Not enough gold"},
    {"match.not_enough_mana", "Not enough mana"},
    {"match.no_energy", "No energy to sell"},
    // The match: bonuses.
    {"match.bonus", "Bonus"},
    {"match.choose_bonus", "Choose a bonus"},
    {"match.bonus_sale", "+{percent}% sale"},
    {"match.bonus_attack", "+{percent}% attack"},
    {"match.bonus_free_tower", "Free tower"},
    {"match.attack_bonus_percent", "Attack Bonus: {attack}%"},
    {"match.attack_bonus", "Attack Bonus: {attack}"},
    {"match.sale_bonus_percent", "Sale Bonus: {sale}%"},
    {"match.sale_bonus", "Sale Bonus: {sale}"},
    // The match: the first match's tips.
    {"tips.build", "Tap Tower, then a free cell,\nto build your first tower"},
    {"tips.merge", "Two towers alike? Tap one,\nthen Merge for a stronger one"},
    {"tips.sell_energy", "A Generator makes energy:\nSell energy turns it into gold"},
    // The match: pause, progress and game over.
    {"pause.paused", "Paused"},
    {"pause.resume", "Resume"},
    {"pause.restart", "Restart"},
    {"pause.main_menu", "Main menu"},
    {"pause.progress", "Progress"},
    {"pause.progress_text",
     "Kills pay gold and score.\nEvery {points} points of score\nbecome a gem at the end."},
    {"pause.leave_question", "Leave the match? It is lost."},
    {"pause.restart_question", "Restart the match? This one is lost."},
    {"end.game_over", "Game Over"},
    {"end.extra_score", "Extra Score: {score}"},
    {"end.total_mobs", "Total Mobs: {count}"},
    {"end.gems_added", "Gems: +{gems}"},
    {"end.gems_in_all", "Gems in all:"},
    {"end.level_bonus", "Difficulty bonus: +{gems}"},
    {"end.play_again", "Play again"},
    // House ads and test purchases.
    {"ads.thanks", "Thanks for watching"},
    {"ads.banner", "Mergewave - merge two towers of a kind into the next tier"},
    {"ads.tip_merge",
     "Two towers of the same kind and tier merge into a stronger tower of the next tier."},
    {"ads.tip_energy",
     "Generators make energy. Sell it while its price is high and spend the gold on towers."},
    {"ads.tip_bonus",
     "Every fifth wave earns a bonus token: better sales, more attack or a free tower."},
    {"ads.tip_gems", "Finished matches pay gems. The shop turns them into upgrades that last."},
    {"ads.tip_extra_wave",
     "After wave 30 the waves never stop. Leave when you like: the gems you earned stay."},
    {"purchase.title", "Test purchase"},
    {"purchase.text", "No payment is taken. Add the gems?\nProduct: {product:text}"},
    {"purchase.confirm", "Confirm"},
    // Watching a replay.
    {"viewer.figures", "Score {score}   Wave {wave}   Gems {gems}"},
    {"viewer.play", "Play"},
    {"viewer.pause", "Pause"},
    {"viewer.follow", "Follow"},
    {"viewer.over", "Replay over"},
    {"viewer.no_result", "No result was recorded: the game stopped during this match"},
    {"viewer.matches", "Matches the recorded result"},
    {"viewer.differs", "Differs from the recorded result ({figures:text})"},
    {"viewer.watch_again", "Watch again"},
    {"viewer.title", "Replay: {when:text}"},
    {"viewer.title_from", "Replay from {from:text}: {when:text}"},
    {"viewer.by_script", "Played by a script"},
    // Opening and sharing replays.
    {"replay_card.cannot_show", "Cannot show this replay"},
    {"replay_card.damaged", "It is damaged: {error:text}"},
    {"replay_card.gone", "It is gone."},
    {"replay_card.cannot_share", "Cannot share this replay"},
    {"replay_card.shared", "Replay shared"},
    {"replay_card.unreadable", "{from:text} holds no replay this game can read: {error:text}"},
    {"replay_card.from_link", "a link"},
    {"replay_card.from_clipboard", "the link on the clipboard"},
    {"replay_card.from_dropped_link", "the dropped link"},
    {"replay_card.page_shared",
     "A link to this replay is on the clipboard. Anyone who opens it watches the match, in the "
     "page or in the desktop game."},
    {"replay_card.desktop_saved", "Saved as {path:text}. It opens in the game (drop it on the "
                                  "window) and in the page (Open a replay)."},
    {"replay_card.desktop_not_written", "It could not be written to {path:text}."},
    {"replay_card.desktop_how_to_open",
     "Drop a replay file (.mwreplay) or a replay link on this window, or copy a replay link and "
     "choose Open a replay again."},
    {"replay_card.desktop_unreadable", "cannot read the replay \"{file:text}\""},
    // What becomes of the player's progress (the store's news, on a card titled Progress).
    {"progress.memory_only", "Cannot keep progress ({reason:text}); this run's progress is kept "
                             "in memory and lost when the game quits."},
    {"progress.memory_only_at",
     "Cannot keep progress in '{path:text}' ({reason:text}); this run's progress is kept in "
     "memory and lost when the game quits."},
    {"progress.unreadable",
     "Cannot read progress in '{path:text}' ({reason:text}); the file is left as it is, and "
     "this run's progress is kept in memory and lost when the game quits."},
    {"progress.cannot_save_now",
     "Cannot save progress in '{path:text}' now ({reason:text}); this run's changes are kept in "
     "memory and saved as soon as it can be written."},
    {"progress.cannot_save_now_read",
     "Cannot save progress in '{path:text}' now ({reason:text}); what it holds is read, and "
     "this run's changes are kept in memory and saved as soon as it can be written."},
    {"progress.not_saved",
     "Could not save progress {keys:text} in '{path:text}': {reason:text}; this run's changes "
     "are kept in memory and saved as soon as the file can be written."},
    {"progress.saved_again", "Progress is saved in '{path:text}' again."},
    {"progress.moved_aside_fresh",
     "Progress file '{path:text}' is not a valid store ({reason:text}); moved it to "
     "'{aside:text}' and started with fresh progress."},
    {"progress.moved_aside_kept",
     "Progress file '{path:text}' is not a valid store ({reason:text}); moved it to "
     "'{aside:text}' and kept the {count, plural, one {# value} other {# values}} it still held "
     "({keys:text})."},
    // The page's own messages, around the game's canvas.
    {"page.loading", "Loading\u2026"},
    {"page.failed", "Mergewave could not start in this browser."},
    {"page.rotate", "Rotate your phone to play"},
    {"page.update", "New version ready: tap to reload"},
    {"page.not_kept",
     "This browser does not keep data for this page: your progress is lost when you close it."},
    // Going on with a match the game stopped in.
    {"resume.title", "Go on with your match?"},
    {"resume.figures", "Wave {wave}, score {score}\n{when:text}"},
    {"resume.figures_level", "{level:text}\nWave {wave}, score {score}\n{when:text}"},
    {"resume.moments_ago", "Began moments ago"},
    {"resume.minutes_ago", "Began {minutes, plural, one {# minute} other {# minutes}} ago"},
    {"resume.hours_ago", "Began {hours, plural, one {# hour} other {# hours}} ago"},
    {"resume.days_ago", "Began {days, plural, one {# day} other {# days}} ago"},
    {"resume.resume", "Resume"},
    {"resume.decline", "No, thanks"},
    {"page.elsewhere", "The game is open in another tab or window. It plays in one at a time, so "
                       "that your progress stays right."},
    {"page.play_here", "Play here"},
    {"page.full", "This browser's storage for this page is full: progress from now on is lost when "
                  "you close it."},
});

} // namespace

// Returns a reference to one constant object that is ready before the program runs, so it can be
// called at any time, even while other static objects are being set up, and costs nothing to call
// again. shippedLanguages puts its address in the first place of the list.
const Language& englishTexts() {
  // The plural rules must suit the branches the texts use: this table writes "one" and "other", as
  // the German one does, and both name the same rule. A language with more plural forms needs its
  // own rule here as well as more branches in its texts. The code is in lower case because
  // languageForTag lowers a tag's letters before comparing, so "EN_us" is looked up as "en".
  static constexpr Language language{"en", "English", PluralRules::OneWithoutFraction, kLines};
  return language;
}

} // namespace mw
