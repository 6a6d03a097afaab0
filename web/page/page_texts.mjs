// Made from src/strings/languages/ by tests/page_texts_test.cpp (MERGEWAVE_WRITE_PAGE_TEXTS=1
// mergewave_tests --gtest_filter=PageTexts*); do not edit by hand.
export const pageTexts = {
  "en": {
    "page.loading": "Loading…",
    "page.failed": "Mergewave could not start in this browser.",
    "page.rotate": "Rotate your phone to play",
    "page.update": "New version ready: tap to reload",
    "page.not_kept": "This browser does not keep data for this page: your progress is lost when you close it.",
  },
  "es": {
    "page.loading": "Cargando…",
    "page.failed": "Mergewave no puede iniciarse en este navegador.",
    "page.rotate": "Gira el teléfono para jugar",
    "page.update": "Nueva versión lista: toca para recargar",
    "page.not_kept": "Este navegador no guarda datos de esta página: tu progreso se pierde al cerrarla.",
  },
  "pt-BR": {
    "page.loading": "Carregando…",
    "page.failed": "O Mergewave não consegue iniciar neste navegador.",
    "page.rotate": "Gire o celular para jogar",
    "page.update": "Nova versão pronta: toque para recarregar",
    "page.not_kept": "Este navegador não guarda dados desta página: seu progresso se perde quando você a fechar.",
  },
  "de": {
    "page.loading": "Lädt…",
    "page.failed": "Mergewave kann in diesem Browser nicht starten.",
    "page.rotate": "Dreh dein Handy, um zu spielen",
    "page.update": "Neue Version bereit: Tippen zum Neuladen",
    "page.not_kept": "Dieser Browser speichert für diese Seite nichts: Dein Fortschritt geht verloren, wenn du sie schließt.",
  },
  "fr": {
    "page.loading": "Chargement…",
    "page.failed": "Mergewave ne peut pas démarrer dans ce navigateur.",
    "page.rotate": "Tourne ton téléphone pour jouer",
    "page.update": "Nouvelle version prête : touche pour recharger",
    "page.not_kept": "Ce navigateur ne garde pas les données de cette page : ta progression sera perdue à sa fermeture.",
  },
  "ru": {
    "page.loading": "Загрузка…",
    "page.failed": "Mergewave не может запуститься в этом браузере.",
    "page.rotate": "Поверни телефон, чтобы играть",
    "page.update": "Готова новая версия: коснись, чтобы обновить",
    "page.not_kept": "Этот браузер не хранит данные этой страницы: прогресс пропадёт, когда ты её закроешь.",
  },
  "pseudo": {
    "page.loading": "[Löåðîñĝ… ~]",
    "page.failed": "[Méŕĝéŵåvé çöûļð ñöţ šţåŕţ îñ ţĥîš ƀŕöŵšéŕ. ~~~ ~~~ ~~~ ~~]",
    "page.rotate": "[Röţåţé ýöûŕ pĥöñé ţö pļåý ~~~ ~~~]",
    "page.update": "[Ñéŵ véŕšîöñ ŕéåðý: ţåp ţö ŕéļöåð ~~~ ~~~ ~~]",
    "page.not_kept": "[Tĥîš ƀŕöŵšéŕ ðöéš ñöţ ķéép ðåţå föŕ ţĥîš påĝé: ýöûŕ pŕöĝŕéšš îš ļöšţ ŵĥéñ ýöû çļöšé îţ. ~~~ ~~~ ~~~ ~~~ ~~~ ~~~ ~~~ ~~~~]",
  },
};
