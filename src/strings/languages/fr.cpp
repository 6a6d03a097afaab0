// The game's texts in French.
//
// Glossary, the same on every screen:
//   gold = or, mana = mana, energy = énergie, gems = gemmes (la gemme), tier = niveau,
//   wave = vague, round = manche, tower = tour, big tower = grande tour,
//   generator = générateur, merge = fusionner, sell = vendre, score = score (points),
//   extra wave = vague extra, bonus = bonus, hit points = vie, upgrade = amélioration,
//   replay = replay, match = partie.
// The player is "tu". A no-break space (\u00a0) goes before ":", "?", "!" and "%", as French
// typography wants, and so that a line is never broken there.

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

// Supplies the French wording for the game's text keys, including the sentences for the twists of
// the daily match, as a table fixed at compile time. A line is found by its key and may hold brace
// slots for values such as a score, a path or a count. frenchTexts() wraps the table together with
// the language code, the name and the plural rules that choose among the forms written inside the
// lines. Nothing here changes at run time, so the table and its wrapper can be read at any moment
// and in any order.
constexpr auto kLines = std::to_array<TextLine>({
    {"menu.play", "Jouer"},
    {"menu.shop", "Boutique"},
    {"menu.replays", "Replays"},
    {"menu.settings", "Réglages"},
    {"menu.daily_match", "Partie du jour"},
    {"menu.best_today", "Meilleur du jour\u00a0: {score}"},
    {"menu.not_played_today", "Pas encore jouée aujourd'hui"},
    {"daily.twist", "Variante du jour\u00a0: {twist:text}"},
    {"daily.swift", "Les ennemis marchent 25\u00a0% plus vite"},
    {"daily.bargain", "Tours 20\u00a0% moins chères, ennemis 30\u00a0% plus coriaces"},
    {"daily.two_kinds", "Seuls des Tanks et des Lasers sont construits"},
    {"daily.generators", "Les générateurs durent une vague de plus"},
    {"daily.crowds", "Des vagues plus grandes d'ennemis plus faibles"},
    {"daily.rich_start", "1000 or au départ, revenu plus lent"},
    {"daily.mana", "50\u00a0% de mana en plus à chaque vague"},
    {"daily.leaks", "Chaque ennemi qui s'échappe coûte 2 points de vie"},
    {"daily.quick_waves", "Les vagues arrivent 10 secondes plus tôt"},
    {"daily.energy", "L'énergie se vend 50\u00a0% plus cher"},
    {"menu.best_score", "Meilleur score\u00a0:"},
    {"menu.best_extra_score", "Meilleur score extra\u00a0:"},
    {"menu.gems", "Gemmes\u00a0:"},
    {"menu.community", "Communauté"},
    {"menu.contact", "Nous écrire"},
    {"menu.privacy", "Confidentialité"},
    {"menu.version", "v{version}"},
    {"menu.support_with_ad", "Soutiens-nous\navec une pub"},
    {"difficulty.caption", "Difficulté"},
    {"difficulty.normal", "Normale"},
    {"difficulty.hard", "Difficile"},
    {"difficulty.expert", "Expert"},
    {"difficulty.level", "Difficulté\u00a0: {level:text}"},
    {"difficulty.best", "Meilleur\u00a0: {score}"},
    {"privacy.title", "Ta vie privée"},
    {"privacy.text", "Ta progression reste sur cet appareil.\nLis notre politique de "
                     "confidentialité et nos conditions d'utilisation,\npuis accepte-les pour "
                     "jouer."},
    {"privacy.policy", "Politique de confidentialité"},
    {"privacy.terms", "Conditions d'utilisation"},
    {"privacy.accept", "Accepter"},
    {"shop.upgrades", "Améliorations pour chaque partie"},
    {"shop.upgrade", "Amélioration {number}"},
    {"shop.upgrade_gives_two", "Attaque +{attack}\u00a0%\nVente +{sale}\u00a0%"},
    {"shop.upgrade_gives_four",
     "Attaque +{attack}\u00a0%\nVente +{sale}\u00a0%\nVie +{hp}\nOr +{gold}"},
    {"shop.sold", "Acheté"},
    {"shop.price", "Prix\u00a0:"},
    {"shop.gem_packs", "Packs de gemmes"},
    {"shop.small_pack", "Petit pack"},
    {"shop.medium_pack", "Pack moyen"},
    {"shop.large_pack", "Grand pack"},
    {"shop.huge_pack", "Pack géant"},
    {"shop.pack_gems", "+{gems, plural, one {# gemme} many {# de gemmes} other {# gemmes}}"},
    {"shop.not_enough_gems", "Pas assez de gemmes"},
    {"replays.open", "Ouvrir un replay"},
    {"replays.page", "Page {page} sur {pages}"},
    {"replays.empty", "Aucun replay pour l'instant\u00a0: chaque partie jouée est gardée ici."},
    {"replays.daily", "{when}   Partie du jour"},
    {"replays.figures", "Vague {wave}   Score {score}   Gemmes {gems}"},
    {"replays.unfinished", "Inachevée\u00a0: le jeu s'est arrêté en cours"},
    {"replays.watch", "Regarder"},
    {"replays.share", "Partager"},
    {"replays.previous", "Précédent"},
    {"replays.next", "Suivant"},
    {"settings.effects", "Effets"},
    {"settings.music", "Musique"},
    {"settings.sound", "Son"},
    {"settings.reduced_motion", "Animations réduites"},
    {"settings.frame_rate", "Images/s"},
    {"settings.tips", "Astuces"},
    {"settings.on", "Oui"},
    {"settings.off", "Non"},
    {"settings.tips_will_show", "Seront montrées"},
    {"settings.tips_show_again", "Remontrer"},
    {"settings.reset", "Effacer la progression"},
    {"settings.reset_question", "Effacer toute la progression\u00a0? Les gemmes, les "
                                "améliorations et les meilleurs scores seront perdus."},
    {"settings.saved_on_device", "La progression est enregistrée sur cet appareil"},
    {"settings.browser_keeps", "Le navigateur garde ta progression"},
    {"settings.browser_may_clear",
     "Le navigateur peut effacer ta progression s'il manque de place"},
    {"settings.asking_browser", "On demande au navigateur de garder ta progression"},
    {"settings.version", "Version {version}"},
    {"settings.language", "Langue"},
    {"settings.device_language", "Celle de l'appareil"},
    {"common.close", "Fermer"},
    {"common.cancel", "Annuler"},
    {"common.ok", "OK"},
    {"common.yes", "Oui"},
    {"common.no", "Non"},
    {"match.round", "Manche\u00a0: {round}"},
    {"match.round_training", "Manche\u00a0: entraînement"},
    {"match.round_extra_wave", "Manche\u00a0: VAGUE EXTRA"},
    {"match.training_time", "Entraînement\u00a0: {seconds}"},
    {"match.next_wave", "Prochaine vague dans\u00a0: {seconds}"},
    {"match.next_income", "Prochain revenu dans\u00a0: {seconds}"},
    {"match.gold_income", "Revenu en or\u00a0: {gold}"},
    {"match.score", "Score\u00a0: {score}"},
    {"match.extra", "Extra\u00a0:"},
    {"match.energy_price", "prix"},
    {"match.tap_free_cell", "Touche une case libre"},
    {"match.build_tower", "Tour\n{price} or"},
    {"match.build_big_tower", "Grande tour\n{price} or"},
    {"match.build_generator", "Générateur\n{price} mana"},
    {"match.sell_energy", "Vendre\nl'énergie"},
    {"match.sell", "Vendre"},
    {"match.merge", "Fusionner"},
    {"match.buy_gold", "{gold} or"},
    {"match.buy_ready", "prêt"},
    {"match.not_enough_gold", "Pas assez d'or"},
    {"match.not_enough_mana", "Pas assez de mana"},
    {"match.no_energy", "Pas d'énergie à vendre"},
    {"match.bonus", "Bonus"},
    {"match.choose_bonus", "Choisis un bonus"},
    {"match.bonus_sale", "+{percent}\u00a0% de vente"},
    {"match.bonus_attack", "+{percent}\u00a0% d'attaque"},
    {"match.bonus_free_tower", "Tour gratuite"},
    {"match.attack_bonus_percent", "Bonus d'attaque\u00a0: {attack}\u00a0%"},
    {"match.attack_bonus", "Bonus d'attaque\u00a0: {attack}"},
    {"match.sale_bonus_percent", "Bonus de vente\u00a0: {sale}\u00a0%"},
    {"match.sale_bonus", "Bonus de vente\u00a0: {sale}"},
    {"tips.build", "Touche Tour, puis une case libre,\npour bâtir ta première tour"},
    {"tips.merge", "Deux tours pareilles\u00a0? Touches-en une,\npuis Fusionner pour une plus "
                   "forte"},
    {"tips.sell_energy", "Un générateur produit de l'énergie\u00a0:\nVendre l'énergie la change "
                         "en or"},
    {"pause.paused", "En pause"},
    {"pause.resume", "Reprendre"},
    {"pause.restart", "Recommencer"},
    {"pause.main_menu", "Menu principal"},
    {"pause.progress", "Progression"},
    {"pause.progress_text", "Chaque ennemi abattu rapporte or et score.\nChaque tranche de "
                            "{points} points\ndevient une gemme à la fin."},
    {"pause.leave_question", "Quitter la partie\u00a0? Elle sera perdue."},
    {"pause.restart_question", "Recommencer la partie\u00a0? Celle-ci sera perdue."},
    {"end.game_over", "Partie terminée"},
    {"end.extra_score", "Score extra\u00a0: {score}"},
    {"end.total_mobs", "Ennemis abattus\u00a0: {count}"},
    {"end.gems_added", "Gemmes\u00a0: +{gems}"},
    {"end.gems_in_all", "Gemmes au total\u00a0:"},
    {"end.level_bonus", "Bonus de difficulté\u00a0: +{gems}"},
    {"end.play_again", "Rejouer"},
    {"ads.thanks", "Merci d'avoir regardé"},
    {"ads.banner", "Mergewave\u00a0: fusionne deux tours pareilles en une du niveau suivant"},
    {"ads.tip_merge", "Deux tours du même type et du même niveau fusionnent en une tour plus "
                      "forte du niveau suivant."},
    {"ads.tip_energy", "Les générateurs produisent de l'énergie. Vends-la quand son prix est "
                       "haut et dépense l'or en tours."},
    {"ads.tip_bonus", "Chaque cinquième vague rapporte un bonus\u00a0: meilleures ventes, plus "
                      "d'attaque ou une tour gratuite."},
    {"ads.tip_gems", "Les parties terminées rapportent des gemmes. La boutique les change en "
                     "améliorations durables."},
    {"ads.tip_extra_wave", "Après la vague 30, les vagues ne s'arrêtent plus. Pars quand tu "
                           "veux\u00a0: tes gemmes te restent."},
    {"purchase.title", "Achat de test"},
    {"purchase.text", "Rien n'est payé. Ajouter les gemmes\u00a0?\nProduit\u00a0: {product}"},
    {"purchase.confirm", "Confirmer"},
    {"viewer.figures", "Score {score}   Vague {wave}   Gemmes {gems}"},
    {"viewer.play", "Lire"},
    {"viewer.pause", "Pause"},
    {"viewer.follow", "Suivre"},
    {"viewer.over", "Fin du replay"},
    {"viewer.no_result", "Aucun résultat enregistré\u00a0: le jeu s'est arrêté pendant cette "
                         "partie"},
    {"viewer.matches", "Conforme au résultat enregistré"},
    {"viewer.differs", "Diffère du résultat enregistré ({figures})"},
    {"viewer.watch_again", "Revoir"},
    {"viewer.title", "Replay\u00a0: {when}"},
    {"viewer.title_from", "Replay venu de {from}\u00a0: {when}"},
    {"viewer.by_script", "Joué par un script"},
    {"replay_card.cannot_show", "Impossible d'afficher ce replay"},
    {"replay_card.damaged", "Il est endommagé\u00a0: {error}"},
    {"replay_card.gone", "Il n'existe plus."},
    {"replay_card.cannot_share", "Impossible de partager ce replay"},
    {"replay_card.shared", "Replay partagé"},
    {"replay_card.unreadable", "{from} ne contient aucun replay lisible par ce jeu\u00a0: "
                               "{error}"},
    {"replay_card.from_link", "un lien"},
    {"replay_card.from_clipboard", "le lien du presse-papiers"},
    {"replay_card.from_dropped_link", "le lien déposé"},
    {"replay_card.page_shared", "Un lien vers ce replay est dans le presse-papiers. Qui l'ouvre "
                                "regarde la partie, dans la page ou dans le jeu pour "
                                "ordinateur."},
    {"replay_card.desktop_saved", "Enregistré sous {path}. Il s'ouvre dans le jeu (dépose-le sur "
                                  "la fenêtre) et dans la page (Ouvrir un replay)."},
    {"replay_card.desktop_not_written", "Impossible de l'écrire dans {path}."},
    {"replay_card.desktop_how_to_open",
     "Dépose un fichier de replay (.mwreplay) ou un lien de replay sur cette fenêtre, ou copie un "
     "lien et choisis à nouveau Ouvrir un replay."},
    {"replay_card.desktop_unreadable", "impossible de lire le replay «\u00a0{file}\u00a0»"},
    {"progress.memory_only", "Impossible de garder la progression ({reason})\u00a0; celle de "
                             "cette session reste en mémoire et sera perdue à la fermeture du "
                             "jeu."},
    {"progress.memory_only_at", "Impossible de garder la progression dans «\u00a0{path}\u00a0» "
                                "({reason})\u00a0; celle de cette session reste en mémoire et "
                                "sera perdue à la fermeture du jeu."},
    {"progress.unreadable",
     "Impossible de lire la progression dans «\u00a0{path}\u00a0» ({reason})\u00a0; le fichier "
     "reste tel quel, et la progression de cette session reste en mémoire et sera perdue à la "
     "fermeture du jeu."},
    {"progress.cannot_save_now",
     "Impossible d'enregistrer la progression dans «\u00a0{path}\u00a0» pour l'instant "
     "({reason})\u00a0; les changements restent en mémoire et seront enregistrés dès que "
     "possible."},
    {"progress.cannot_save_now_read",
     "Impossible d'enregistrer la progression dans «\u00a0{path}\u00a0» pour l'instant "
     "({reason})\u00a0; son contenu est lu, et les changements restent en mémoire et seront "
     "enregistrés dès que possible."},
    {"progress.not_saved",
     "Impossible d'enregistrer la progression {keys} dans «\u00a0{path}\u00a0»\u00a0: "
     "{reason}\u00a0; les changements restent en mémoire et seront enregistrés dès que le "
     "fichier pourra être écrit."},
    {"progress.saved_again", "La progression est de nouveau enregistrée dans "
                             "«\u00a0{path}\u00a0»."},
    {"progress.moved_aside_fresh",
     "Le fichier de progression «\u00a0{path}\u00a0» n'est pas valide ({reason})\u00a0; il a été "
     "déplacé vers «\u00a0{aside}\u00a0» et une nouvelle progression commence."},
    {"progress.moved_aside_kept",
     "Le fichier de progression «\u00a0{path}\u00a0» n'est pas valide ({reason})\u00a0; il a été "
     "déplacé vers «\u00a0{aside}\u00a0» et {count, plural, one {# valeur a été gardée} many "
     "{# de valeurs ont été gardées} other {# valeurs ont été gardées}} ({keys})."},
    {"page.loading", "Chargement\u2026"},
    {"page.failed", "Mergewave ne peut pas démarrer dans ce navigateur."},
    {"page.rotate", "Tourne ton téléphone pour jouer"},
    {"page.update", "Nouvelle version prête\u00a0: touche pour recharger"},
    {"page.not_kept", "Ce navigateur ne garde pas les données de cette page\u00a0: ta "
                      "progression sera perdue à sa fermeture."},
    {"resume.title", "Reprendre ta partie\u00a0?"},
    {"resume.figures", "Vague {wave}, score {score}\n{when:text}"},
    {"resume.figures_level", "{level:text}\nVague {wave}, score {score}\n{when:text}"},
    {"resume.moments_ago", "Commencée à l\u2019instant"},
    {"resume.minutes_ago", "Commencée il y a {minutes, plural, one {# minute} other {# minutes}}"},
    {"resume.hours_ago", "Commencée il y a {hours, plural, one {# heure} other {# heures}}"},
    {"resume.days_ago", "Commencée il y a {days, plural, one {# jour} other {# jours}}"},
    {"resume.resume", "Reprendre"},
    {"resume.decline", "Non, merci"},
    {"page.elsewhere", "Le jeu est ouvert dans un autre onglet ou une autre fenêtre. Il ne tourne "
                       "que dans un seul à la fois, pour que ta progression reste juste."},
    {"page.play_here", "Jouer ici"},
    {"page.full", "Le stockage de ce navigateur pour cette page est plein\u00a0: la progression à "
                  "partir de maintenant sera perdue à sa fermeture."},
});

} // namespace

// Makes the French table reachable from outside, since kLines itself has internal linkage and is a
// different object from the table of the same name in the Spanish file. It mirrors spanishTexts()
// in shape: no arguments, no state, and the same object on each call. Code that holds a const
// Language& can therefore work with either language without knowing which one it has.
const Language& frenchTexts() {
  // French needs a rule set of its own here: with the Spanish one, 0 would select the other form
  // and read "0 gemmes" where French wants "0 gemme". The set must also yield many for whole
  // millions, as shop.pack_gems and progress.moved_aside_kept have a form for it. kLines lives as
  // long as the program, just like this static object, so the two can be used together at any
  // time. A language added by copying this file needs its code, its name and its plural rules
  // changed along with the lines.
  static constexpr Language language{"fr", "Français", PluralRules::ZeroOrOneAndMillions, kLines};
  // The reference points at static storage, so it outlives the call and can be kept after
  // switching to another language and back. No text is copied on the way out, however long the
  // table grows.
  return language;
}

} // namespace mw
