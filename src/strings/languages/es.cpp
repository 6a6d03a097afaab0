// The game's texts in Spanish.
//
// Glossary, the same on every screen:
//   gold = oro, mana = maná, energy = energía, gems = gemas (la gema), tier = nivel,
//   wave = oleada, round = ronda, tower = torre, big tower = torre grande,
//   generator = generador, merge = fusionar, sell = vender, score = puntuación (puntos),
//   extra wave = oleada extra, bonus = bonus, hit points = vida, upgrade = mejora,
//   replay = repetición, match = partida.
// The player is "tú". Prices on buttons are short: "170 oro".

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

// Maps text keys to the Spanish wording the game shows and hands the table out as one constant
// Language. Each entry pairs a dotted key, a fixed name that is not translated, with a sentence
// that may hold slots in braces for values filled in at run time. The table is private to this
// file; spanishTexts() is the way to it from elsewhere, and it joins the lines to the language's
// code, its own name and its plural rules. Everything is constant data, so there is no loading
// step and no order of calls to keep.
constexpr auto kLines = std::to_array<TextLine>({
    {"menu.play", "Jugar"},
    {"menu.shop", "Tienda"},
    {"menu.replays", "Repeticiones"},
    {"menu.settings", "Ajustes"},
    {"menu.daily_match", "Partida del día"},
    {"menu.best_today", "Mejor de hoy: {score}"},
    {"menu.not_played_today", "Aún no jugada hoy"},
    {"menu.best_score", "Mejor puntuación:"},
    {"menu.best_extra_score", "Mejor puntuación extra:"},
    {"menu.gems", "Gemas:"},
    {"menu.community", "Comunidad"},
    {"menu.contact", "Contacto"},
    {"menu.privacy", "Privacidad"},
    {"menu.version", "v{version}"},
    {"menu.support_with_ad", "Apóyanos\ncon un anuncio"},
    {"difficulty.caption", "Dificultad"},
    {"difficulty.normal", "Normal"},
    {"difficulty.hard", "Difícil"},
    {"difficulty.expert", "Experto"},
    {"difficulty.level", "Dificultad: {level:text}"},
    {"difficulty.best", "Mejor: {score}"},
    {"privacy.title", "Tu privacidad"},
    {"privacy.text", "Tu progreso se guarda en este dispositivo.\nLee nuestra política de "
                     "privacidad y las condiciones de uso\ny acéptalas para jugar."},
    {"privacy.policy", "Política de privacidad"},
    {"privacy.terms", "Condiciones de uso"},
    {"privacy.accept", "Aceptar"},
    {"shop.upgrades", "Mejoras para cada partida"},
    {"shop.upgrade", "Mejora {number}"},
    {"shop.upgrade_gives_two", "Ataque +{attack}\u00a0%\nVenta +{sale}\u00a0%"},
    {"shop.upgrade_gives_four",
     "Ataque +{attack}\u00a0%\nVenta +{sale}\u00a0%\nVida +{hp}\nOro +{gold}"},
    {"shop.sold", "Comprado"},
    {"shop.price", "Precio:"},
    {"shop.gem_packs", "Packs de gemas"},
    {"shop.small_pack", "Pack pequeño"},
    {"shop.medium_pack", "Pack mediano"},
    {"shop.large_pack", "Pack grande"},
    {"shop.huge_pack", "Pack enorme"},
    {"shop.pack_gems", "+{gems, plural, one {# gema} many {# de gemas} other {# gemas}}"},
    {"shop.not_enough_gems", "No tienes gemas suficientes"},
    {"replays.open", "Abrir una repetición"},
    {"replays.page", "Página {page} de {pages}"},
    {"replays.empty", "Aún no hay repeticiones: aquí se guarda cada partida que juegas."},
    {"replays.daily", "{when}   Partida del día"},
    {"replays.figures", "Oleada {wave}   Puntos {score}   Gemas {gems}"},
    {"replays.unfinished", "Sin terminar: el juego se detuvo a medias"},
    {"replays.watch", "Ver"},
    {"replays.share", "Compartir"},
    {"replays.previous", "Anterior"},
    {"replays.next", "Siguiente"},
    {"settings.effects", "Efectos"},
    {"settings.music", "Música"},
    {"settings.sound", "Sonido"},
    {"settings.reduced_motion", "Menos movimiento"},
    {"settings.frame_rate", "Fotogramas"},
    {"settings.tips", "Consejos"},
    {"settings.on", "Sí"},
    {"settings.off", "No"},
    {"settings.tips_will_show", "Se mostrarán"},
    {"settings.tips_show_again", "Mostrar otra vez"},
    {"settings.reset", "Borrar progreso"},
    {"settings.reset_question",
     "¿Borrar todo el progreso? Se pierden las gemas, las mejoras y las mejores puntuaciones."},
    {"settings.saved_on_device", "El progreso se guarda en este dispositivo"},
    {"settings.browser_keeps", "El navegador conserva tu progreso"},
    {"settings.browser_may_clear", "El navegador puede borrar tu progreso si le falta espacio"},
    {"settings.asking_browser", "Pidiendo al navegador que conserve tu progreso"},
    {"settings.version", "Versión {version}"},
    {"settings.language", "Idioma"},
    {"settings.device_language", "El del dispositivo"},
    {"common.close", "Cerrar"},
    {"common.cancel", "Cancelar"},
    {"common.ok", "Aceptar"},
    {"common.yes", "Sí"},
    {"common.no", "No"},
    {"match.round", "Ronda: {round}"},
    {"match.round_training", "Ronda: entrenamiento"},
    {"match.round_extra_wave", "Ronda: OLEADA EXTRA"},
    {"match.training_time", "Entrenamiento: {seconds}"},
    {"match.next_wave", "Próxima oleada en: {seconds}"},
    {"match.next_income", "Próximo ingreso en: {seconds}"},
    {"match.gold_income", "Ingreso de oro: {gold}"},
    {"match.score", "Puntos: {score}"},
    {"match.extra", "Extra:"},
    {"match.energy_price", "precio"},
    {"match.tap_free_cell", "Toca una casilla libre"},
    {"match.build_tower", "Torre\n{price} oro"},
    {"match.build_big_tower", "Torre grande\n{price} oro"},
    {"match.build_generator", "Generador\n{price} maná"},
    {"match.sell_energy", "Vender\nenergía"},
    {"match.sell", "Vender"},
    {"match.merge", "Fusionar"},
    {"match.buy_gold", "{gold} oro"},
    {"match.buy_ready", "listo"},
    {"match.not_enough_gold", "No tienes oro suficiente"},
    {"match.not_enough_mana", "No tienes maná suficiente"},
    {"match.no_energy", "No hay energía para vender"},
    {"match.bonus", "Bonus"},
    {"match.choose_bonus", "Elige un bonus"},
    {"match.bonus_sale", "+{percent}\u00a0% de venta"},
    {"match.bonus_attack", "+{percent}\u00a0% de ataque"},
    {"match.bonus_free_tower", "Torre gratis"},
    {"match.attack_bonus_percent", "Bonus de ataque: {attack}\u00a0%"},
    {"match.attack_bonus", "Bonus de ataque: {attack}"},
    {"match.sale_bonus_percent", "Bonus de venta: {sale}\u00a0%"},
    {"match.sale_bonus", "Bonus de venta: {sale}"},
    {"tips.build", "Toca Torre y luego una casilla libre\npara construir tu primera torre"},
    {"tips.merge", "¿Dos torres iguales? Toca una\ny luego Fusionar para una más fuerte"},
    {"tips.sell_energy", "Un generador produce energía:\nVender energía la convierte en oro"},
    {"pause.paused", "En pausa"},
    {"pause.resume", "Continuar"},
    {"pause.restart", "Reiniciar"},
    {"pause.main_menu", "Menú principal"},
    {"pause.progress", "Progreso"},
    {"pause.progress_text", "Cada enemigo abatido da oro y puntos.\nCada {points} puntos se "
                            "convierten\nen una gema al final."},
    {"pause.leave_question", "¿Salir de la partida? Se perderá."},
    {"pause.restart_question", "¿Reiniciar la partida? Esta se perderá."},
    {"end.game_over", "Fin de la partida"},
    {"end.extra_score", "Puntuación extra: {score}"},
    {"end.total_mobs", "Enemigos abatidos: {count}"},
    {"end.gems_added", "Gemas: +{gems}"},
    {"end.gems_in_all", "Gemas en total:"},
    {"end.level_bonus", "Bonus de dificultad: +{gems}"},
    {"end.play_again", "Jugar otra vez"},
    {"ads.thanks", "Gracias por mirar"},
    {"ads.banner", "Mergewave: fusiona dos torres iguales en una del siguiente nivel"},
    {"ads.tip_merge", "Dos torres del mismo tipo y nivel se fusionan en una torre más fuerte "
                      "del siguiente nivel."},
    {"ads.tip_energy", "Los generadores producen energía. Véndela cuando el precio esté alto y "
                       "gasta el oro en torres."},
    {"ads.tip_bonus", "Cada quinta oleada da un bonus: mejores ventas, más ataque o una "
                      "torre gratis."},
    {"ads.tip_gems", "Las partidas terminadas dan gemas. La tienda las convierte en mejoras "
                     "permanentes."},
    {"ads.tip_extra_wave", "Tras la oleada 30 las oleadas no paran. Sal cuando quieras: las "
                           "gemas que ganaste se quedan."},
    {"purchase.title", "Compra de prueba"},
    {"purchase.text", "No se cobra nada. ¿Añadir las gemas?\nProducto: {product}"},
    {"purchase.confirm", "Confirmar"},
    {"viewer.figures", "Puntos {score}   Oleada {wave}   Gemas {gems}"},
    {"viewer.play", "Reproducir"},
    {"viewer.pause", "Pausa"},
    {"viewer.follow", "Seguir"},
    {"viewer.over", "Fin de la repetición"},
    {"viewer.no_result", "No se grabó ningún resultado: el juego se detuvo durante esta "
                         "partida"},
    {"viewer.matches", "Coincide con el resultado grabado"},
    {"viewer.differs", "Difiere del resultado grabado ({figures})"},
    {"viewer.watch_again", "Ver otra vez"},
    {"viewer.title", "Repetición: {when}"},
    {"viewer.title_from", "Repetición de {from}: {when}"},
    {"viewer.by_script", "Jugada por un script"},
    {"replay_card.cannot_show", "No se puede mostrar esta repetición"},
    {"replay_card.damaged", "Está dañada: {error}"},
    {"replay_card.gone", "Ya no existe."},
    {"replay_card.cannot_share", "No se puede compartir esta repetición"},
    {"replay_card.shared", "Repetición compartida"},
    {"replay_card.unreadable", "{from} no contiene ninguna repetición que este juego pueda "
                               "leer: {error}"},
    {"replay_card.from_link", "un enlace"},
    {"replay_card.from_clipboard", "el enlace del portapapeles"},
    {"replay_card.from_dropped_link", "el enlace soltado"},
    {"replay_card.page_shared", "Hay un enlace a esta repetición en el portapapeles. Quien lo "
                                "abra verá la partida, en la página o en el juego de "
                                "escritorio."},
    {"replay_card.desktop_saved", "Guardada como {path}. Se abre en el juego (suéltala en la "
                                  "ventana) y en la página (Abrir una repetición)."},
    {"replay_card.desktop_not_written", "No se pudo escribir en {path}."},
    {"replay_card.desktop_how_to_open",
     "Suelta un archivo de repetición (.mwreplay) o un enlace a una repetición en esta ventana, "
     "o copia un enlace y elige otra vez Abrir una repetición."},
    {"replay_card.desktop_unreadable", "no se puede leer la repetición «{file}»"},
    {"progress.memory_only", "No se puede guardar el progreso ({reason}); el de esta sesión se "
                             "guarda solo en memoria y se pierde al cerrar el juego."},
    {"progress.memory_only_at", "No se puede guardar el progreso en «{path}» ({reason}); el de "
                                "esta sesión se guarda solo en memoria y se pierde al cerrar el "
                                "juego."},
    {"progress.unreadable",
     "No se puede leer el progreso de «{path}» ({reason}); el archivo se deja como está, y el "
     "progreso de esta sesión se guarda solo en memoria y se pierde al cerrar el juego."},
    {"progress.cannot_save_now",
     "Ahora no se puede guardar el progreso en «{path}» ({reason}); los cambios se guardan en "
     "memoria y se escribirán en cuanto se pueda."},
    {"progress.cannot_save_now_read",
     "Ahora no se puede guardar el progreso en «{path}» ({reason}); lo que contiene se ha leído, "
     "y los cambios se guardan en memoria y se escribirán en cuanto se pueda."},
    {"progress.not_saved",
     "No se pudo guardar el progreso {keys} en «{path}»: {reason}; los cambios se guardan en "
     "memoria y se escribirán en cuanto el archivo se pueda escribir."},
    {"progress.saved_again", "El progreso vuelve a guardarse en «{path}»."},
    {"progress.moved_aside_fresh",
     "El archivo de progreso «{path}» no es válido ({reason}); se ha movido a «{aside}» y se "
     "empieza con un progreso nuevo."},
    {"progress.moved_aside_kept",
     "El archivo de progreso «{path}» no es válido ({reason}); se ha movido a «{aside}» y se "
     "conservan {count, plural, one {# valor} many {# de valores} other {# valores}} que aún "
     "tenía ({keys})."},
    {"page.loading", "Cargando\u2026"},
    {"page.failed", "Mergewave no puede iniciarse en este navegador."},
    {"page.rotate", "Gira el teléfono para jugar"},
    {"page.update", "Nueva versión lista: toca para recargar"},
    {"page.not_kept", "Este navegador no guarda datos de esta página: tu progreso se pierde al "
                      "cerrarla."},
    {"resume.title", "¿Seguir con tu partida?"},
    {"resume.figures", "Oleada {wave}, puntos {score}\n{when:text}"},
    {"resume.figures_level", "{level:text}\nOleada {wave}, puntos {score}\n{when:text}"},
    {"resume.moments_ago", "Empezó hace un momento"},
    {"resume.minutes_ago", "Empezó hace {minutes, plural, one {# minuto} other {# minutos}}"},
    {"resume.hours_ago", "Empezó hace {hours, plural, one {# hora} other {# horas}}"},
    {"resume.days_ago", "Empezó hace {days, plural, one {# día} other {# días}}"},
    {"resume.resume", "Seguir"},
    {"resume.decline", "No, gracias"},
    {"page.elsewhere", "El juego está abierto en otra pestaña o ventana. Se juega en una sola a la "
                       "vez, para que tu progreso no se pierda."},
    {"page.play_here", "Jugar aquí"},
    {"page.full", "El almacenamiento de este navegador para esta página está lleno: el progreso "
                  "desde ahora se pierde al cerrarla."},
});

} // namespace

// Gives the rest of the program its one way to the Spanish lines: kLines sits in an unnamed
// namespace and cannot be named from another file, which also lets other language files use the
// same name without a clash at link time. The function takes nothing, changes nothing and has no
// failure to report. Each call returns the same object, so a caller may keep the reference, and
// switching languages can be as cheap as holding a different one.
const Language& spanishTexts() {
  // The object is static because a reference to it leaves the function; a plain local would be
  // gone by the time the caller read it. Being constexpr, it is built at compile time, so the
  // first call does no setup and a call made while other globals are still being initialised finds
  // it complete. The plural rules have to fit the forms written in kLines: shop.pack_gems and
  // progress.moved_aside_kept offer one, many and other, and the rule set chooses among these. The
  // code and the name are neighbouring strings, so their order matters.
  static constexpr Language language{"es", "Español", PluralRules::Spanish, kLines};
  // Returns a reference to the constant itself, so the caller owns nothing and has nothing to
  // free. It stays valid until the program ends, and since the object is const, several threads
  // can read it at once without a lock.
  return language;
}

} // namespace mw
