// The game's texts in German.
//
// Glossary, the same on every screen:
//   gold = Gold, mana = Mana, energy = Energie, gems = Edelsteine (der Edelstein),
//   tier = Stufe, wave = Welle, round = Runde, tower = Turm, big tower = Großer Turm,
//   generator = Generator, merge = Vereinen, sell = Verkaufen, score = Punkte,
//   extra wave = Extrawelle, bonus = Bonus, hit points = Lebenspunkte, upgrade = Verbesserung,
//   replay = Wiederholung, match = Partie.
// Du, not Sie: a game speaks to its player as a friend.

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

constexpr auto kLines = std::to_array<TextLine>({
    {"menu.play", "Spielen"},
    {"menu.shop", "Shop"},
    {"menu.replays", "Wiederholungen"},
    {"menu.settings", "Einstellungen"},
    {"menu.daily_match", "Tagespartie"},
    {"menu.best_today", "Heute am besten: {score}"},
    {"menu.not_played_today", "Heute noch nicht gespielt"},
    {"daily.twist", "Tagesbesonderheit: {twist:text}"},
    {"daily.swift", "Gegner laufen 25\u00a0% schneller"},
    {"daily.bargain", "Türme 20\u00a0% billiger, Gegner 30\u00a0% zäher"},
    {"daily.two_kinds", "Es werden nur Tanks und Laser gebaut"},
    {"daily.generators", "Generatoren halten eine Welle länger"},
    {"daily.crowds", "Größere Wellen schwächerer Gegner"},
    {"daily.rich_start", "1000 Gold zum Start, langsameres Einkommen"},
    {"daily.mana", "50\u00a0% mehr Mana in jeder Welle"},
    {"daily.leaks", "Entkommene Gegner kosten 2 Lebenspunkte"},
    {"daily.quick_waves", "Wellen kommen 10 Sekunden früher"},
    {"daily.energy", "Energie verkauft sich 50\u00a0% teurer"},
    {"menu.best_score", "Bestwert:"},
    {"menu.best_extra_score", "Bester Extrawert:"},
    {"menu.gems", "Edelsteine:"},
    {"menu.community", "Community"},
    {"menu.contact", "Kontakt"},
    {"menu.privacy", "Datenschutz"},
    {"menu.version", "v{version}"},
    {"menu.support_with_ad", "Unterstütze uns\nmit Werbung"},
    {"difficulty.caption", "Schwierigkeit"},
    {"difficulty.normal", "Normal"},
    {"difficulty.hard", "Schwer"},
    {"difficulty.expert", "Experte"},
    {"difficulty.level", "Schwierigkeit: {level:text}"},
    {"difficulty.best", "Bestwert: {score}"},
    {"privacy.title", "Deine Privatsphäre"},
    {"privacy.text", "Dein Fortschritt bleibt auf diesem Gerät.\nBitte lies unsere "
                     "Datenschutzerklärung und Nutzungsbedingungen\nund stimme ihnen zu, um "
                     "zu spielen."},
    {"privacy.policy", "Datenschutzerklärung"},
    {"privacy.terms", "Nutzungsbedingungen"},
    {"privacy.accept", "Zustimmen"},
    {"shop.upgrades", "Verbesserungen für jede Partie"},
    {"shop.upgrade", "Verbesserung {number}"},
    {"shop.upgrade_gives_two", "Angriff +{attack}\u00a0%\nVerkauf +{sale}\u00a0%"},
    {"shop.upgrade_gives_four",
     "Angriff +{attack}\u00a0%\nVerkauf +{sale}\u00a0%\nLebenspunkte +{hp}\nGold +{gold}"},
    {"shop.sold", "Gekauft"},
    {"shop.price", "Preis:"},
    {"shop.gem_packs", "Edelstein-Pakete"},
    {"shop.small_pack", "Kleines Paket"},
    {"shop.medium_pack", "Mittleres Paket"},
    {"shop.large_pack", "Großes Paket"},
    {"shop.huge_pack", "Riesiges Paket"},
    {"shop.pack_gems", "+{gems, plural, one {# Edelstein} other {# Edelsteine}}"},
    {"shop.not_enough_gems", "Nicht genug Edelsteine"},
    {"replays.open", "Wiederholung öffnen"},
    {"replays.page", "Seite {page} von {pages}"},
    {"replays.empty", "Noch keine Wiederholungen: Jede Partie, die du spielst, landet hier."},
    {"replays.daily", "{when}   Tagespartie"},
    {"replays.figures", "Welle {wave}   Punkte {score}   Edelsteine {gems}"},
    {"replays.unfinished", "Unvollständig: Das Spiel endete mittendrin"},
    {"replays.watch", "Ansehen"},
    {"replays.share", "Teilen"},
    {"replays.previous", "Zurück"},
    {"replays.next", "Weiter"},
    {"settings.effects", "Effekte"},
    {"settings.music", "Musik"},
    {"settings.sound", "Ton"},
    {"settings.reduced_motion", "Weniger Bewegung"},
    {"settings.frame_rate", "Bildrate"},
    {"settings.tips", "Tipps"},
    {"settings.on", "An"},
    {"settings.off", "Aus"},
    {"settings.tips_will_show", "Kommen wieder"},
    {"settings.tips_show_again", "Wieder zeigen"},
    {"settings.reset", "Fortschritt löschen"},
    {"settings.reset_question",
     "Den ganzen Fortschritt löschen? Edelsteine, Verbesserungen und Bestwerte gehen verloren."},
    {"settings.saved_on_device", "Der Fortschritt wird auf diesem Gerät gespeichert"},
    {"settings.browser_keeps", "Der Browser bewahrt deinen Fortschritt"},
    {"settings.browser_may_clear",
     "Der Browser kann deinen Fortschritt löschen, wenn der Platz knapp wird"},
    {"settings.asking_browser", "Der Browser wird gebeten, deinen Fortschritt zu bewahren"},
    {"settings.version", "Version {version}"},
    {"settings.language", "Sprache"},
    {"settings.device_language", "Wie das Gerät"},
    {"common.close", "Schließen"},
    {"common.cancel", "Abbrechen"},
    {"common.ok", "OK"},
    {"common.yes", "Ja"},
    {"common.no", "Nein"},
    {"match.round", "Runde: {round}"},
    {"match.round_training", "Runde: Training"},
    {"match.round_extra_wave", "Runde: EXTRAWELLE"},
    {"match.training_time", "Training: {seconds}"},
    {"match.next_wave", "Nächste Welle in: {seconds}"},
    {"match.next_income", "Nächstes Einkommen in: {seconds}"},
    {"match.gold_income", "Goldeinkommen: {gold}"},
    {"match.score", "Punkte: {score}"},
    {"match.extra", "Extra:"},
    {"match.energy_price", "Preis"},
    {"match.tap_free_cell", "Tippe auf ein freies Feld"},
    {"match.build_tower", "Turm\n{price} Gold"},
    {"match.build_big_tower", "Großer Turm\n{price} Gold"},
    {"match.build_generator", "Generator\n{price} Mana"},
    {"match.sell_energy", "Energie\nverkaufen"},
    {"match.sell", "Verkaufen"},
    {"match.merge", "Vereinen"},
    {"match.buy_gold", "{gold} Gold"},
    {"match.buy_ready", "bereit"},
    {"match.not_enough_gold", "Nicht genug Gold"},
    {"match.not_enough_mana", "Nicht genug Mana"},
    {"match.no_energy", "Keine Energie zum Verkaufen"},
    {"match.bonus", "Bonus"},
    {"match.choose_bonus", "Wähle einen Bonus"},
    {"match.bonus_sale", "+{percent}\u00a0% Verkauf"},
    {"match.bonus_attack", "+{percent}\u00a0% Angriff"},
    {"match.bonus_free_tower", "Gratis-Turm"},
    {"match.attack_bonus_percent", "Angriffsbonus: {attack}\u00a0%"},
    {"match.attack_bonus", "Angriffsbonus: {attack}"},
    {"match.sale_bonus_percent", "Verkaufsbonus: {sale}\u00a0%"},
    {"match.sale_bonus", "Verkaufsbonus: {sale}"},
    {"tips.build", "Tippe auf Turm, dann auf ein freies Feld,\num deinen ersten Turm zu bauen"},
    {"tips.merge", "Zwei gleiche Türme? Tippe einen an,\ndann Vereinen für einen stärkeren"},
    {"tips.sell_energy", "Ein Generator erzeugt Energie:\nEnergie verkaufen macht sie zu Gold"},
    {"pause.paused", "Pause"},
    {"pause.resume", "Weiter"},
    {"pause.restart", "Neu starten"},
    {"pause.main_menu", "Hauptmenü"},
    {"pause.progress", "Fortschritt"},
    {"pause.progress_text", "Abschüsse bringen Gold und Punkte.\nAlle {points} Punkte werden\nam "
                            "Ende zu einem Edelstein."},
    {"pause.leave_question", "Die Partie verlassen? Sie geht verloren."},
    {"pause.restart_question", "Die Partie neu starten? Diese geht verloren."},
    {"end.game_over", "Spiel vorbei"},
    {"end.extra_score", "Extrawert: {score}"},
    {"end.total_mobs", "Besiegte Gegner: {count}"},
    {"end.gems_added", "Edelsteine: +{gems}"},
    {"end.gems_in_all", "Edelsteine gesamt:"},
    {"end.level_bonus", "Schwierigkeitsbonus: +{gems}"},
    {"end.play_again", "Nochmal spielen"},
    {"ads.thanks", "Danke fürs Zuschauen"},
    {"ads.banner", "Mergewave – vereine zwei gleiche Türme zur nächsten Stufe"},
    {"ads.tip_merge", "Zwei Türme derselben Art und Stufe vereinen sich zu einem stärkeren Turm "
                      "der nächsten Stufe."},
    {"ads.tip_energy", "Generatoren erzeugen Energie. Verkaufe sie, solange der Preis hoch ist, "
                       "und gib das Gold für Türme aus."},
    {"ads.tip_bonus", "Jede fünfte Welle bringt einen Bonus: bessere Verkäufe, mehr Angriff "
                      "oder einen Gratis-Turm."},
    {"ads.tip_gems", "Beendete Partien bringen Edelsteine. Im Shop werden daraus dauerhafte "
                     "Verbesserungen."},
    {"ads.tip_extra_wave", "Nach Welle 30 hören die Wellen nie auf. Geh, wann du willst: Deine "
                           "Edelsteine bleiben dir."},
    {"purchase.title", "Testkauf"},
    {"purchase.text", "Es wird nichts bezahlt. Die Edelsteine hinzufügen?\nProdukt: {product}"},
    {"purchase.confirm", "Bestätigen"},
    {"viewer.figures", "Punkte {score}   Welle {wave}   Edelsteine {gems}"},
    {"viewer.play", "Abspielen"},
    {"viewer.pause", "Pause"},
    {"viewer.follow", "Folgen"},
    {"viewer.over", "Wiederholung zu Ende"},
    {"viewer.no_result", "Kein Ergebnis aufgezeichnet: Das Spiel wurde während dieser Partie "
                         "beendet"},
    {"viewer.matches", "Stimmt mit dem aufgezeichneten Ergebnis überein"},
    {"viewer.differs", "Weicht vom aufgezeichneten Ergebnis ab ({figures})"},
    {"viewer.watch_again", "Nochmal ansehen"},
    {"viewer.title", "Wiederholung: {when}"},
    {"viewer.title_from", "Wiederholung aus {from}: {when}"},
    {"viewer.by_script", "Von einem Skript gespielt"},
    {"replay_card.cannot_show", "Diese Wiederholung kann nicht gezeigt werden"},
    {"replay_card.damaged", "Sie ist beschädigt: {error}"},
    {"replay_card.gone", "Sie ist nicht mehr da."},
    {"replay_card.cannot_share", "Diese Wiederholung kann nicht geteilt werden"},
    {"replay_card.shared", "Wiederholung geteilt"},
    {"replay_card.unreadable", "{from} enthält keine Wiederholung, die dieses Spiel lesen kann: "
                               "{error}"},
    {"replay_card.from_link", "einem Link"},
    {"replay_card.from_clipboard", "dem Link in der Zwischenablage"},
    {"replay_card.from_dropped_link", "dem abgelegten Link"},
    {"replay_card.page_shared", "Ein Link zu dieser Wiederholung ist in der Zwischenablage. Wer "
                                "ihn öffnet, sieht die Partie, auf der Seite oder im Spiel für "
                                "den Computer."},
    {"replay_card.desktop_saved", "Gespeichert als {path}. Sie öffnet sich im Spiel (zieh sie "
                                  "aufs Fenster) und auf der Seite (Wiederholung öffnen)."},
    {"replay_card.desktop_not_written", "Sie konnte nicht nach {path} geschrieben werden."},
    {"replay_card.desktop_how_to_open",
     "Zieh eine Wiederholungsdatei (.mwreplay) oder einen Link zu einer Wiederholung auf dieses "
     "Fenster, oder kopiere einen Link und wähle noch einmal Wiederholung öffnen."},
    {"replay_card.desktop_unreadable", "die Wiederholung „{file}“ kann nicht gelesen werden"},
    {"progress.memory_only", "Der Fortschritt kann nicht gespeichert werden ({reason}); er bleibt "
                             "nur im Speicher und geht verloren, wenn das Spiel endet."},
    {"progress.memory_only_at", "Der Fortschritt kann nicht in „{path}“ gespeichert werden "
                                "({reason}); er bleibt nur im Speicher und geht verloren, wenn "
                                "das Spiel endet."},
    {"progress.unreadable",
     "Der Fortschritt in „{path}“ kann nicht gelesen werden ({reason}); die Datei bleibt, wie "
     "sie ist, und der Fortschritt bleibt nur im Speicher und geht verloren, wenn das Spiel "
     "endet."},
    {"progress.cannot_save_now",
     "Der Fortschritt kann gerade nicht in „{path}“ gespeichert werden ({reason}); die "
     "Änderungen bleiben im Speicher und werden gespeichert, sobald es wieder geht."},
    {"progress.cannot_save_now_read",
     "Der Fortschritt kann gerade nicht in „{path}“ gespeichert werden ({reason}); was darin "
     "steht, ist gelesen, und die Änderungen bleiben im Speicher und werden gespeichert, sobald "
     "es wieder geht."},
    {"progress.not_saved",
     "Fortschritt {keys} konnte nicht in „{path}“ gespeichert werden: {reason}; die Änderungen "
     "bleiben im Speicher und werden gespeichert, sobald die Datei wieder beschreibbar ist."},
    {"progress.saved_again", "Der Fortschritt wird wieder in „{path}“ gespeichert."},
    {"progress.moved_aside_fresh",
     "Die Fortschrittsdatei „{path}“ ist ungültig ({reason}); sie wurde nach „{aside}“ "
     "verschoben, und es beginnt ein neuer Fortschritt."},
    {"progress.moved_aside_kept",
     "Die Fortschrittsdatei „{path}“ ist ungültig ({reason}); sie wurde nach „{aside}“ "
     "verschoben, und {count, plural, one {# Wert} other {# Werte}} daraus blieben erhalten "
     "({keys})."},
    {"page.loading", "Lädt\u2026"},
    {"page.failed", "Mergewave kann in diesem Browser nicht starten."},
    {"page.rotate", "Dreh dein Handy, um zu spielen"},
    {"page.update", "Neue Version bereit: Tippen zum Neuladen"},
    {"page.not_kept", "Dieser Browser speichert für diese Seite nichts: Dein Fortschritt geht "
                      "verloren, wenn du sie schließt."},
    {"resume.title", "Dein Spiel fortsetzen?"},
    {"resume.figures", "Welle {wave}, Punkte {score}\n{when:text}"},
    {"resume.figures_level", "{level:text}\nWelle {wave}, Punkte {score}\n{when:text}"},
    {"resume.moments_ago", "Gerade eben begonnen"},
    {"resume.minutes_ago", "Vor {minutes, plural, one {# Minute} other {# Minuten}} begonnen"},
    {"resume.hours_ago", "Vor {hours, plural, one {# Stunde} other {# Stunden}} begonnen"},
    {"resume.days_ago", "Vor {days, plural, one {# Tag} other {# Tagen}} begonnen"},
    {"resume.resume", "Fortsetzen"},
    {"resume.decline", "Nein, danke"},
    {"page.elsewhere", "Das Spiel ist in einem anderen Tab oder Fenster offen. Es läuft immer nur "
                       "in einem, damit dein Fortschritt stimmt."},
    {"page.play_here", "Hier spielen"},
    {"page.full", "Der Speicher dieses Browsers für diese Seite ist voll: Fortschritt ab jetzt "
                  "geht verloren, wenn du sie schließt."},
});

} // namespace

// Gives the same object on every call, so its address can be kept: shippedLanguages stores exactly
// this pointer, and languageForTag returns it for tags such as "de-AT". The function is the only
// way to the table from other files, because kLines sits in an unnamed namespace; that is also
// what lets the English file use the same name for its own table without a clash.
const Language& germanTexts() {
  // The values go to the fields by position: code, name, plural rules, lines. Code and name have
  // the same type, so swapping them would compile and languageWithCode would then no longer find
  // "de". The last field is a span and only points at kLines; nothing is copied, which works
  // because the array has static storage and lasts as long as the program.
  static constexpr Language language{"de", "Deutsch", PluralRules::OneWithoutFraction, kLines};
  return language;
}

} // namespace mw
