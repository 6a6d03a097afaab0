// The game's texts in Russian.
//
// Glossary, the same on every screen:
//   gold = золото, mana = мана, energy = энергия, gems = кристаллы (кристалл),
//   tier = уровень, wave = волна, round = раунд, tower = башня, big tower = большая башня,
//   generator = генератор, merge = слить, sell = продать, score = очки (счёт),
//   extra wave = доп. волна, bonus = бонус, hit points = здоровье, upgrade = улучшение,
//   replay = запись, match = матч.
// The player is "ты"; counts after a colon need no plural, counts in a phrase take one.

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

// Holds the Russian texts as a compile-time table, which the function below joins to a language
// code, the language's own name and the East Slavic plural rule. A count inside a phrase chooses
// its noun form from the branches in the text, while a count after a colon stands alone. Some
// phrases have a fixed form instead: "{price} золота" fits any number, since gold is not counted
// in pieces, but "Каждые {points} очков" suits values such as 5 or 100, and 102 would need "очка".
// Check such phrases whenever the numbers put into them change.
constexpr auto kLines = std::to_array<TextLine>({
    {"menu.play", "Играть"},
    {"menu.shop", "Магазин"},
    {"menu.replays", "Записи"},
    {"menu.settings", "Настройки"},
    {"menu.daily_match", "Матч дня"},
    {"menu.best_today", "Лучший сегодня: {score}"},
    {"menu.not_played_today", "Сегодня ещё не сыгран"},
    {"menu.best_score", "Лучший счёт:"},
    {"menu.best_extra_score", "Лучший доп. счёт:"},
    {"menu.gems", "Кристаллы:"},
    {"menu.community", "Сообщество"},
    {"menu.contact", "Написать нам"},
    {"menu.privacy", "Приватность"},
    {"menu.version", "v{version}"},
    {"menu.support_with_ad", "Поддержи нас\nрекламой"},
    {"privacy.title", "Твоя конфиденциальность"},
    {"privacy.text", "Твой прогресс хранится на этом устройстве.\nПрочитай нашу политику "
                     "конфиденциальности и условия использования\nи прими их, чтобы играть."},
    {"privacy.policy", "Политика конфиденциальности"},
    {"privacy.terms", "Условия использования"},
    {"privacy.accept", "Принять"},
    {"shop.upgrades", "Улучшения для каждого матча"},
    {"shop.upgrade", "Улучшение {number}"},
    {"shop.upgrade_gives_two", "Атака +{attack}%\nПродажа +{sale}%"},
    {"shop.upgrade_gives_four",
     "Атака +{attack}%\nПродажа +{sale}%\nЗдоровье +{hp}\nЗолото +{gold}"},
    {"shop.sold", "Куплено"},
    {"shop.price", "Цена:"},
    {"shop.gem_packs", "Наборы кристаллов"},
    {"shop.small_pack", "Малый набор"},
    {"shop.medium_pack", "Средний набор"},
    {"shop.large_pack", "Большой набор"},
    {"shop.huge_pack", "Огромный набор"},
    {"shop.pack_gems", "+{gems, plural, one {# кристалл} few {# кристалла} many {# кристаллов} "
                       "other {# кристалла}}"},
    {"shop.not_enough_gems", "Не хватает кристаллов"},
    {"replays.open", "Открыть запись"},
    {"replays.page", "Страница {page} из {pages}"},
    {"replays.empty", "Записей пока нет: здесь сохраняется каждый твой матч."},
    {"replays.daily", "{when}   Матч дня"},
    {"replays.figures", "Волна {wave}   Очки {score}   Кристаллы {gems}"},
    {"replays.unfinished", "Не закончен: игра прервалась"},
    {"replays.watch", "Смотреть"},
    {"replays.share", "Поделиться"},
    {"replays.previous", "Назад"},
    {"replays.next", "Далее"},
    {"settings.effects", "Эффекты"},
    {"settings.music", "Музыка"},
    {"settings.sound", "Звук"},
    {"settings.reduced_motion", "Меньше анимации"},
    {"settings.frame_rate", "Частота кадров"},
    {"settings.tips", "Подсказки"},
    {"settings.on", "Вкл."},
    {"settings.off", "Выкл."},
    {"settings.tips_will_show", "Будут показаны"},
    {"settings.tips_show_again", "Показать снова"},
    {"settings.reset", "Сбросить прогресс"},
    {"settings.reset_question",
     "Сбросить весь прогресс? Кристаллы, улучшения и лучшие результаты будут потеряны."},
    {"settings.saved_on_device", "Прогресс сохраняется на этом устройстве"},
    {"settings.browser_keeps", "Браузер хранит твой прогресс"},
    {"settings.browser_may_clear", "Браузер может стереть прогресс, если не хватит места"},
    {"settings.asking_browser", "Просим браузер сохранить твой прогресс"},
    {"settings.version", "Версия {version}"},
    {"settings.language", "Язык"},
    {"settings.device_language", "Как на устройстве"},
    {"common.close", "Закрыть"},
    {"common.cancel", "Отмена"},
    {"common.ok", "ОК"},
    {"common.yes", "Да"},
    {"common.no", "Нет"},
    {"match.round", "Раунд: {round}"},
    {"match.round_training", "Раунд: тренировка"},
    {"match.round_extra_wave", "Раунд: ДОП. ВОЛНА"},
    {"match.training_time", "Тренировка: {seconds}"},
    {"match.next_wave", "Следующая волна через: {seconds}"},
    {"match.next_income", "Следующий доход через: {seconds}"},
    {"match.gold_income", "Доход золота: {gold}"},
    {"match.score", "Очки: {score}"},
    {"match.extra", "Доп.:"},
    {"match.energy_price", "цена"},
    {"match.tap_free_cell", "Коснись свободной клетки"},
    {"match.build_tower", "Башня\n{price} золота"},
    {"match.build_big_tower", "Большая башня\n{price} золота"},
    {"match.build_generator", "Генератор\n{price} маны"},
    {"match.sell_energy", "Продать\nэнергию"},
    {"match.sell", "Продать"},
    {"match.merge", "Слить"},
    {"match.buy_gold", "{gold} золота"},
    {"match.buy_ready", "готово"},
    {"match.not_enough_gold", "Не хватает золота"},
    {"match.not_enough_mana", "Не хватает маны"},
    {"match.no_energy", "Нет энергии на продажу"},
    {"match.bonus", "Бонус"},
    {"match.choose_bonus", "Выбери бонус"},
    {"match.bonus_sale", "+{percent}% к продаже"},
    {"match.bonus_attack", "+{percent}% к атаке"},
    {"match.bonus_free_tower", "Башня даром"},
    {"match.attack_bonus_percent", "Бонус атаки: {attack}%"},
    {"match.attack_bonus", "Бонус атаки: {attack}"},
    {"match.sale_bonus_percent", "Бонус продажи: {sale}%"},
    {"match.sale_bonus", "Бонус продажи: {sale}"},
    {"tips.build", "Коснись «Башня», затем свободной клетки,\nчтобы построить первую башню"},
    {"tips.merge", "Две одинаковые башни? Коснись одной,\nзатем «Слить» — будет сильнее"},
    {"tips.sell_energy", "Генератор делает энергию:\n«Продать энергию» превращает её в золото"},
    {"pause.paused", "Пауза"},
    {"pause.resume", "Продолжить"},
    {"pause.restart", "Заново"},
    {"pause.main_menu", "Главное меню"},
    {"pause.progress", "Прогресс"},
    {"pause.progress_text", "Победы над врагами дают золото и очки.\nКаждые {points} очков "
                            "в конце\nстановятся кристаллом."},
    {"pause.leave_question", "Выйти из матча? Он будет потерян."},
    {"pause.restart_question", "Начать матч заново? Этот будет потерян."},
    {"end.game_over", "Игра окончена"},
    {"end.extra_score", "Доп. счёт: {score}"},
    {"end.total_mobs", "Побеждено врагов: {count}"},
    {"end.gems_added", "Кристаллы: +{gems}"},
    {"end.gems_in_all", "Всего кристаллов:"},
    {"end.play_again", "Играть снова"},
    {"ads.thanks", "Спасибо за просмотр"},
    {"ads.banner", "Mergewave — сливай две одинаковые башни в башню следующего уровня"},
    {"ads.tip_merge", "Две башни одного вида и уровня сливаются в более сильную башню "
                      "следующего уровня."},
    {"ads.tip_energy", "Генераторы делают энергию. Продавай её, пока цена высокая, и трать "
                       "золото на башни."},
    {"ads.tip_bonus", "Каждая пятая волна приносит бонус: выгоднее продажа, сильнее атака или "
                      "башня даром."},
    {"ads.tip_gems", "Законченные матчи приносят кристаллы. В магазине они превращаются в "
                     "постоянные улучшения."},
    {"ads.tip_extra_wave", "После 30-й волны волны не кончаются. Уходи, когда захочешь: "
                           "заработанные кристаллы останутся."},
    {"purchase.title", "Тестовая покупка"},
    {"purchase.text", "Оплата не взимается. Добавить кристаллы?\nТовар: {product}"},
    {"purchase.confirm", "Подтвердить"},
    {"viewer.figures", "Очки {score}   Волна {wave}   Кристаллы {gems}"},
    {"viewer.play", "Смотреть"},
    {"viewer.pause", "Пауза"},
    {"viewer.follow", "Следить"},
    {"viewer.over", "Запись закончилась"},
    {"viewer.no_result", "Результат не записан: игра прервалась во время этого матча"},
    {"viewer.matches", "Совпадает с записанным результатом"},
    {"viewer.differs", "Отличается от записанного результата ({figures})"},
    {"viewer.watch_again", "Смотреть снова"},
    {"viewer.title", "Запись: {when}"},
    {"viewer.title_from", "Запись из источника «{from}»: {when}"},
    {"viewer.by_script", "Сыграно скриптом"},
    {"replay_card.cannot_show", "Эту запись нельзя показать"},
    {"replay_card.damaged", "Она повреждена: {error}"},
    {"replay_card.gone", "Её больше нет."},
    {"replay_card.cannot_share", "Этой записью нельзя поделиться"},
    {"replay_card.shared", "Запись отправлена"},
    {"replay_card.unreadable", "«{from}»: здесь нет записи, которую эта игра может прочитать: "
                               "{error}"},
    {"replay_card.from_link", "ссылка"},
    {"replay_card.from_clipboard", "ссылка в буфере обмена"},
    {"replay_card.from_dropped_link", "перетащенная ссылка"},
    {"replay_card.page_shared", "Ссылка на эту запись в буфере обмена. Кто её откроет, увидит "
                                "матч на странице или в игре для компьютера."},
    {"replay_card.desktop_saved", "Сохранено как {path}. Запись открывается в игре (перетащи её "
                                  "на окно) и на странице («Открыть запись»)."},
    {"replay_card.desktop_not_written", "Её не удалось записать в {path}."},
    {"replay_card.desktop_how_to_open",
     "Перетащи на это окно файл записи (.mwreplay) или ссылку на запись либо скопируй ссылку и "
     "снова выбери «Открыть запись»."},
    {"replay_card.desktop_unreadable", "не удаётся прочитать запись «{file}»"},
    {"progress.memory_only", "Прогресс нельзя сохранить ({reason}); он хранится только в памяти "
                             "и пропадёт, когда игра закроется."},
    {"progress.memory_only_at", "Прогресс нельзя сохранить в «{path}» ({reason}); он хранится "
                                "только в памяти и пропадёт, когда игра закроется."},
    {"progress.unreadable",
     "Не удаётся прочитать прогресс в «{path}» ({reason}); файл оставлен как есть, а прогресс "
     "хранится только в памяти и пропадёт, когда игра закроется."},
    {"progress.cannot_save_now",
     "Сейчас прогресс нельзя сохранить в «{path}» ({reason}); изменения хранятся в памяти и "
     "будут сохранены, как только это станет возможно."},
    {"progress.cannot_save_now_read",
     "Сейчас прогресс нельзя сохранить в «{path}» ({reason}); то, что в нём было, прочитано, а "
     "изменения хранятся в памяти и будут сохранены, как только это станет возможно."},
    {"progress.not_saved",
     "Не удалось сохранить прогресс ({keys}) в «{path}»: {reason}; изменения хранятся в памяти "
     "и будут сохранены, как только файл снова станет доступен."},
    {"progress.saved_again", "Прогресс снова сохраняется в «{path}»."},
    {"progress.moved_aside_fresh",
     "Файл прогресса «{path}» повреждён ({reason}); он перемещён в «{aside}», прогресс начат "
     "заново."},
    {"progress.moved_aside_kept",
     "Файл прогресса «{path}» повреждён ({reason}); он перемещён в «{aside}», сохранено "
     "{count, plural, one {# значение} few {# значения} many {# значений} other {# значения}} "
     "({keys})."},
    {"page.loading", "Загрузка\u2026"},
    {"page.failed", "Mergewave не может запуститься в этом браузере."},
    {"page.rotate", "Поверни телефон, чтобы играть"},
    {"page.update", "Готова новая версия: коснись, чтобы обновить"},
    {"page.not_kept", "Этот браузер не хранит данные этой страницы: прогресс пропадёт, когда ты "
                      "её закроешь."},
    {"resume.title", "Продолжить матч?"},
    {"resume.figures", "Волна {wave}, очки {score}\n{when:text}"},
    {"resume.moments_ago", "Начат только что"},
    {"resume.minutes_ago", "Начат {minutes, plural, one {# минуту} few {# минуты} many {# минут} "
                           "other {# минуты}} назад"},
    {"resume.hours_ago",
     "Начат {hours, plural, one {# час} few {# часа} many {# часов} other {# часа}} назад"},
    {"resume.days_ago",
     "Начат {days, plural, one {# день} few {# дня} many {# дней} other {# дня}} назад"},
    {"resume.resume", "Продолжить"},
    {"resume.decline", "Нет, спасибо"},
    {"page.elsewhere",
     "Игра открыта в другой вкладке или окне. Она идёт только в одной, чтобы прогресс не сбился."},
    {"page.play_here", "Играть здесь"},
    {"page.full", "Хранилище этого браузера для этой страницы заполнено: прогресс с этого момента "
                  "пропадёт, когда ты её закроешь."},
});

} // namespace

// Gives access to the Russian table, which is otherwise hidden in the unnamed namespace; the
// caller gets a read-only reference to shared data. Inserted words cannot be declined by the
// table, so the sentences around them are built to need no case ending: {from} stands in quotes,
// as in "Запись из источника «{from}»", and {error} follows a colon. Keep that shape when
// rewording, or a phrase such as "ссылка" would appear in the wrong case. File paths are in « »
// marks, which need no backslash inside a C++ string, unlike the straight quotes of the Portuguese
// texts.
const Language& russianTexts() {
  // East Slavic plurals look at the last digits, not at the size of the number. With
  // shop.pack_gems, 1 and 21 take "кристалл", 2 and 22 take "кристалла", but 5, 11 and 12 take
  // "кристаллов", because 11 to 14 are exceptions. The other branch is for fractions and repeats
  // the few form. A counted phrase therefore needs all four branches, in the case its sentence
  // asks for: resume.minutes_ago has the accusative "минуту" for 1, not "минута". In
  // progress.moved_aside_kept the verb "сохранено" can stay outside the branches, since it fits
  // each of them.
  static constexpr Language language{"ru", "Русский", PluralRules::EastSlavic, kLines};
  // Returning a reference works because both the Language and the kLines array it was built from
  // have static storage and last until the program ends. Whether the Language copies the lines or
  // just points to them, they remain readable. If kLines became a local variable without static, a
  // Language that points to it could no longer be a constant expression, and the line above would
  // not compile.
  return language;
}

} // namespace mw
