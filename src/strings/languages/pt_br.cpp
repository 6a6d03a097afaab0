// The game's texts in Brazilian Portuguese.
//
// Glossary, the same on every screen:
//   gold = ouro, mana = mana, energy = energia, gems = gemas (a gema), tier = nível,
//   wave = onda, round = rodada, tower = torre, big tower = torre grande,
//   generator = gerador, merge = fundir, sell = vender, score = pontuação (pontos),
//   extra wave = onda extra, bonus = bônus, hit points = vida, upgrade = melhoria,
//   replay = replay, match = partida.
// The player is "você". Prices on buttons are short: "170 ouro".

#include "strings/languages.h"

#include <array>

namespace mw {
namespace {

// Builds the Brazilian Portuguese texts at compile time as one constant table of key and text
// pairs, which the function at the end wraps with the language's code, name and plural rule.
// Nothing runs or changes afterwards. Keys and the names in braces are the contract with the code
// that fills them, so a translation may move a placeholder but must not rename it. The lines are
// grouped by screen, not sorted: page.elsewhere comes after resume.decline, so a binary search
// would not work on the table as it stands. std::to_array takes the length from the list, so a new
// line needs no count.
constexpr auto kLines = std::to_array<TextLine>({
    {"menu.play", "Jogar"},
    {"menu.shop", "Loja"},
    {"menu.replays", "Replays"},
    {"menu.settings", "Configurações"},
    {"menu.daily_match", "Partida do dia"},
    {"menu.best_today", "Melhor de hoje: {score}"},
    {"menu.not_played_today", "Ainda não jogada hoje"},
    {"menu.best_score", "Melhor pontuação:"},
    {"menu.best_extra_score", "Melhor pontuação extra:"},
    {"menu.gems", "Gemas:"},
    {"menu.community", "Comunidade"},
    {"menu.contact", "Fale conosco"},
    {"menu.privacy", "Privacidade"},
    {"menu.version", "v{version}"},
    {"menu.support_with_ad", "Apoie-nos\ncom um anúncio"},
    {"privacy.title", "Sua privacidade"},
    {"privacy.text", "Seu progresso fica neste aparelho.\nLeia nossa política de privacidade e "
                     "os termos de uso\ne aceite-os para jogar."},
    {"privacy.policy", "Política de privacidade"},
    {"privacy.terms", "Termos de uso"},
    {"privacy.accept", "Aceitar"},
    {"shop.upgrades", "Melhorias para toda partida"},
    {"shop.upgrade", "Melhoria {number}"},
    {"shop.upgrade_gives_two", "Ataque +{attack}%\nVenda +{sale}%"},
    {"shop.upgrade_gives_four", "Ataque +{attack}%\nVenda +{sale}%\nVida +{hp}\nOuro +{gold}"},
    {"shop.sold", "Comprado"},
    {"shop.price", "Preço:"},
    {"shop.gem_packs", "Pacotes de gemas"},
    {"shop.small_pack", "Pacote pequeno"},
    {"shop.medium_pack", "Pacote médio"},
    {"shop.large_pack", "Pacote grande"},
    {"shop.huge_pack", "Pacote enorme"},
    {"shop.pack_gems", "+{gems, plural, one {# gema} many {# de gemas} other {# gemas}}"},
    {"shop.not_enough_gems", "Gemas insuficientes"},
    {"replays.open", "Abrir um replay"},
    {"replays.page", "Página {page} de {pages}"},
    {"replays.empty", "Nenhum replay ainda: toda partida que você joga fica guardada aqui."},
    {"replays.daily", "{when}   Partida do dia"},
    {"replays.figures", "Onda {wave}   Pontos {score}   Gemas {gems}"},
    {"replays.unfinished", "Incompleta: o jogo parou no meio"},
    {"replays.watch", "Assistir"},
    {"replays.share", "Compartilhar"},
    {"replays.previous", "Anterior"},
    {"replays.next", "Próxima"},
    {"settings.effects", "Efeitos"},
    {"settings.music", "Música"},
    {"settings.sound", "Som"},
    {"settings.reduced_motion", "Menos movimento"},
    {"settings.frame_rate", "Taxa de quadros"},
    {"settings.tips", "Dicas"},
    {"settings.on", "Ligado"},
    {"settings.off", "Desligado"},
    {"settings.tips_will_show", "Vão aparecer"},
    {"settings.tips_show_again", "Mostrar de novo"},
    {"settings.reset", "Apagar progresso"},
    {"settings.reset_question",
     "Apagar todo o progresso? Gemas, melhorias e melhores pontuações serão perdidas."},
    {"settings.saved_on_device", "O progresso é salvo neste aparelho"},
    {"settings.browser_keeps", "O navegador guarda seu progresso"},
    {"settings.browser_may_clear", "O navegador pode apagar seu progresso se faltar espaço"},
    {"settings.asking_browser", "Pedindo ao navegador que guarde seu progresso"},
    {"settings.version", "Versão {version}"},
    {"settings.language", "Idioma"},
    {"settings.device_language", "O do aparelho"},
    {"common.close", "Fechar"},
    {"common.cancel", "Cancelar"},
    {"common.ok", "OK"},
    {"common.yes", "Sim"},
    {"common.no", "Não"},
    {"match.round", "Rodada: {round}"},
    {"match.round_training", "Rodada: treino"},
    {"match.round_extra_wave", "Rodada: ONDA EXTRA"},
    {"match.training_time", "Treino: {seconds}"},
    {"match.next_wave", "Próxima onda em: {seconds}"},
    {"match.next_income", "Próxima renda em: {seconds}"},
    {"match.gold_income", "Renda de ouro: {gold}"},
    {"match.score", "Pontos: {score}"},
    {"match.extra", "Extra:"},
    {"match.energy_price", "preço"},
    {"match.tap_free_cell", "Toque em uma casa livre"},
    {"match.build_tower", "Torre\n{price} ouro"},
    {"match.build_big_tower", "Torre grande\n{price} ouro"},
    {"match.build_generator", "Gerador\n{price} mana"},
    {"match.sell_energy", "Vender\nenergia"},
    {"match.sell", "Vender"},
    {"match.merge", "Fundir"},
    {"match.buy_gold", "{gold} ouro"},
    {"match.buy_ready", "pronto"},
    {"match.not_enough_gold", "Ouro insuficiente"},
    {"match.not_enough_mana", "Mana insuficiente"},
    {"match.no_energy", "Sem energia para vender"},
    {"match.bonus", "Bônus"},
    {"match.choose_bonus", "Escolha um bônus"},
    {"match.bonus_sale", "+{percent}% na venda"},
    {"match.bonus_attack", "+{percent}% no ataque"},
    {"match.bonus_free_tower", "Torre grátis"},
    {"match.attack_bonus_percent", "Bônus de ataque: {attack}%"},
    {"match.attack_bonus", "Bônus de ataque: {attack}"},
    {"match.sale_bonus_percent", "Bônus de venda: {sale}%"},
    {"match.sale_bonus", "Bônus de venda: {sale}"},
    {"tips.build", "Toque em Torre e depois em uma casa livre\npara construir sua primeira torre"},
    {"tips.merge", "Duas torres iguais? Toque em uma\ne depois em Fundir para uma mais forte"},
    {"tips.sell_energy", "Um gerador produz energia:\nVender energia a transforma em ouro"},
    {"pause.paused", "Pausado"},
    {"pause.resume", "Continuar"},
    {"pause.restart", "Recomeçar"},
    {"pause.main_menu", "Menu principal"},
    {"pause.progress", "Progresso"},
    {"pause.progress_text", "Inimigos abatidos dão ouro e pontos.\nCada {points} pontos viram"
                            "\numa gema no final."},
    {"pause.leave_question", "Sair da partida? Ela será perdida."},
    {"pause.restart_question", "Recomeçar a partida? Esta será perdida."},
    {"end.game_over", "Fim de jogo"},
    {"end.extra_score", "Pontuação extra: {score}"},
    {"end.total_mobs", "Inimigos abatidos: {count}"},
    {"end.gems_added", "Gemas: +{gems}"},
    {"end.gems_in_all", "Total de gemas:"},
    {"end.play_again", "Jogar de novo"},
    {"ads.thanks", "Obrigado por assistir"},
    {"ads.banner", "Mergewave: funda duas torres iguais em uma do próximo nível"},
    {"ads.tip_merge", "Duas torres do mesmo tipo e nível se fundem em uma torre mais forte do "
                      "próximo nível."},
    {"ads.tip_energy", "Geradores produzem energia. Venda-a enquanto o preço está alto e gaste o "
                       "ouro em torres."},
    {"ads.tip_bonus", "A cada cinco ondas você ganha um bônus: vendas melhores, mais ataque ou "
                      "uma torre grátis."},
    {"ads.tip_gems", "Partidas terminadas dão gemas. A loja as transforma em melhorias "
                     "permanentes."},
    {"ads.tip_extra_wave", "Depois da onda 30 as ondas não param. Saia quando quiser: as gemas "
                           "que você ganhou ficam."},
    {"purchase.title", "Compra de teste"},
    {"purchase.text", "Nada será cobrado. Adicionar as gemas?\nProduto: {product}"},
    {"purchase.confirm", "Confirmar"},
    {"viewer.figures", "Pontos {score}   Onda {wave}   Gemas {gems}"},
    {"viewer.play", "Reproduzir"},
    {"viewer.pause", "Pausar"},
    {"viewer.follow", "Seguir"},
    {"viewer.over", "Fim do replay"},
    {"viewer.no_result", "Nenhum resultado gravado: o jogo parou durante esta partida"},
    {"viewer.matches", "Confere com o resultado gravado"},
    {"viewer.differs", "Difere do resultado gravado ({figures})"},
    {"viewer.watch_again", "Assistir de novo"},
    {"viewer.title", "Replay: {when}"},
    {"viewer.title_from", "Replay de {from}: {when}"},
    {"viewer.by_script", "Jogado por um script"},
    {"replay_card.cannot_show", "Não é possível mostrar este replay"},
    {"replay_card.damaged", "Ele está danificado: {error}"},
    {"replay_card.gone", "Ele não existe mais."},
    {"replay_card.cannot_share", "Não é possível compartilhar este replay"},
    {"replay_card.shared", "Replay compartilhado"},
    {"replay_card.unreadable", "{from} não tem um replay que este jogo consiga ler: {error}"},
    {"replay_card.from_link", "um link"},
    {"replay_card.from_clipboard", "o link da área de transferência"},
    {"replay_card.from_dropped_link", "o link solto"},
    {"replay_card.page_shared", "Um link para este replay está na área de transferência. Quem "
                                "abri-lo assiste à partida, na página ou no jogo para "
                                "computador."},
    {"replay_card.desktop_saved", "Salvo como {path}. Ele abre no jogo (solte-o na janela) e na "
                                  "página (Abrir um replay)."},
    {"replay_card.desktop_not_written", "Não foi possível gravá-lo em {path}."},
    {"replay_card.desktop_how_to_open",
     "Solte um arquivo de replay (.mwreplay) ou um link de replay nesta janela, ou copie um link "
     "e escolha Abrir um replay de novo."},
    {"replay_card.desktop_unreadable", "não é possível ler o replay \"{file}\""},
    {"progress.memory_only", "Não é possível guardar o progresso ({reason}); o desta sessão fica "
                             "só na memória e se perde quando o jogo fechar."},
    {"progress.memory_only_at", "Não é possível guardar o progresso em \"{path}\" ({reason}); o "
                                "desta sessão fica só na memória e se perde quando o jogo "
                                "fechar."},
    {"progress.unreadable",
     "Não é possível ler o progresso em \"{path}\" ({reason}); o arquivo fica como está, e o "
     "progresso desta sessão fica só na memória e se perde quando o jogo fechar."},
    {"progress.cannot_save_now",
     "Agora não é possível salvar o progresso em \"{path}\" ({reason}); as mudanças ficam na "
     "memória e serão salvas assim que possível."},
    {"progress.cannot_save_now_read",
     "Agora não é possível salvar o progresso em \"{path}\" ({reason}); o que ele contém foi "
     "lido, e as mudanças ficam na memória e serão salvas assim que possível."},
    {"progress.not_saved",
     "Não foi possível salvar o progresso {keys} em \"{path}\": {reason}; as mudanças ficam na "
     "memória e serão salvas assim que o arquivo puder ser gravado."},
    {"progress.saved_again", "O progresso voltou a ser salvo em \"{path}\"."},
    {"progress.moved_aside_fresh",
     "O arquivo de progresso \"{path}\" não é válido ({reason}); ele foi movido para "
     "\"{aside}\" e o progresso começa do zero."},
    {"progress.moved_aside_kept",
     "O arquivo de progresso \"{path}\" não é válido ({reason}); ele foi movido para "
     "\"{aside}\" e {count, plural, one {# valor foi mantido} many {# de valores foram "
     "mantidos} other {# valores foram mantidos}} ({keys})."},
    {"page.loading", "Carregando\u2026"},
    {"page.failed", "O Mergewave não consegue iniciar neste navegador."},
    {"page.rotate", "Gire o celular para jogar"},
    {"page.update", "Nova versão pronta: toque para recarregar"},
    {"page.not_kept", "Este navegador não guarda dados desta página: seu progresso se perde "
                      "quando você a fechar."},
    {"resume.title", "Continuar sua partida?"},
    {"resume.figures", "Onda {wave}, pontos {score}\n{when:text}"},
    {"resume.moments_ago", "Começou agora há pouco"},
    {"resume.minutes_ago", "Começou há {minutes, plural, one {# minuto} other {# minutos}}"},
    {"resume.hours_ago", "Começou há {hours, plural, one {# hora} other {# horas}}"},
    {"resume.days_ago", "Começou há {days, plural, one {# dia} other {# dias}}"},
    {"resume.resume", "Continuar"},
    {"resume.decline", "Não, obrigado"},
    {"page.elsewhere", "O jogo está aberto em outra aba ou janela. Ele roda em uma de cada vez, "
                       "para que seu progresso fique certo."},
    {"page.play_here", "Jogar aqui"},
    {"page.full", "O armazenamento deste navegador para esta página está cheio: o progresso a "
                  "partir de agora se perde quando você a fechar."},
    {"backup.back_up", "Exportar progresso"},
    {"backup.restore", "Restaurar progresso"},
    {"backup.backed_up", "Progresso exportado"},
    {"backup.desktop_saved",
     "Salvo como {path}, e um link para ele está na área de transferência. Qualquer um dos dois o "
     "traz de volta com Restaurar progresso, neste computador ou em outro, ou na página."},
    {"backup.desktop_link_only", "Não foi possível gravar o arquivo em {path}, mas um link para o "
                                 "seu progresso está na área de transferência."},
    {"backup.page_shared", "Um link para o seu progresso está na área de transferência, e um "
                           "arquivo dele está sendo baixado. Abra o link, ou escolha o arquivo com "
                           "Restaurar progresso, aqui ou em outro aparelho."},
    {"backup.desktop_how_to",
     "Solte um arquivo de progresso (.mwprogress) ou um link de progresso nesta janela, ou copie "
     "um link de progresso e escolha Restaurar progresso de novo."},
    {"backup.question", "Restaurar este progresso?"},
    {"backup.summary", "Gemas: {gems}\nMelhor pontuação: {score}\nMelhorias compradas: {bought} de "
                       "{upgrades}\nEle substitui o progresso que você tem agora."},
    {"backup.keep", "Manter o meu"},
    {"backup.replace", "Restaurar"},
    {"backup.cannot_restore", "Não é possível restaurar este progresso"},
    {"backup.unreadable", "{from} não tem um progresso que este jogo consiga restaurar: {error}"},
    {"backup.not_ours", "não é uma cópia de progresso do Mergewave"},
    {"backup.too_large", "é grande demais para ser uma cópia de progresso"},
    {"backup.cut_short", "está danificado: termina cedo demais"},
    {"backup.check_differs", "está danificado: a verificação não confere com o conteúdo"},
    {"backup.entries_damaged", "está danificado: as entradas não se leem como as de uma cópia"},
    {"backup.newer", "foi feito por uma versão mais nova do jogo: atualize este primeiro"},
    {"backup.unknown_key", "contém \"{key}\", que este jogo não guarda"},
    {"backup.wrong_kind", "contém \"{key}\" com o tipo de número errado"},
    {"backup.key_twice", "contém \"{key}\" duas vezes"},
    {"backup.out_of_range", "contém {value} em \"{key}\", um valor que este jogo nunca guarda ali"},
});

} // namespace

// Hands out the one Portuguese Language object by const reference, so callers share it and do not
// own it. It is the only name here with external linkage: kLines sits in the unnamed namespace,
// which lets the Russian table use the same name without a clash while the two are separate
// translation units. Texts split over several source lines are joined by the compiler with nothing
// added between the pieces, so the space must be inside one of them, as in "privacidade e " before
// "os termos". In "\numa gema" the escape is only \n, and the word after the break is "uma".
const Language& brazilianPortugueseTexts() {
  // The plural rule must fit the branches written in kLines. Portuguese uses the singular for 0
  // and 1, and "de" before the noun for whole millions, so shop.pack_gems gives "gema" for 1,
  // "gemas" for 500 and "de gemas" for 1000000. In progress.moved_aside_kept the verb is inside
  // the branches too, because it must agree: 1 gives "valor foi mantido", 3 gives "valores foram
  // mantidos". The minutes, hours and days texts have just the one and other branches. As static
  // constexpr, the object is built by the compiler, so kLines must stay constexpr as well.
  static constexpr Language language{"pt-BR", "Português (Brasil)",
                                     PluralRules::ZeroOrOneAndMillions, kLines};
  // The reference stays valid for the rest of the program because the object is static; without
  // that keyword it would dangle as soon as the function returned. Each call yields the same
  // address. There is no set-up on the first call, so it makes no difference which thread calls
  // first, or whether the call comes from another static object's initializer.
  return language;
}

} // namespace mw
