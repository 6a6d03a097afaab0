// The player's language on the page: which ones the browser asks for (and ?lang=, a hidden
// setting that wins over the game's own; ?lang=pseudo makes every text longer), and the page's
// own messages in the language the game shows (page_texts.mjs, made from the game's tables).
// The game itself chooses among them and its settings, and says which it shows.
import { pageTexts as texts } from './page_texts.mjs';

// The page's own messages in the language shown now.
let shownTexts = texts.en || {};

// A message of the page's own in the language shown, or `fallback` when the table lacks it.
export function shownText(id, fallback) {
  return shownTexts[id] || fallback;
}

export function makeLanguage() {
  const override = new URLSearchParams(window.location.search).get('lang') || '';
  const device = (navigator.languages && navigator.languages.length ? Array.from(navigator.languages) : [navigator.language || '']).filter(Boolean);

  // As the game reads a tag (languageForTag): its first part, and Portuguese is Brazilian.
  function shipped(tag) {
    if (tag === 'pseudo') {
      return tag;
    }
    const primary = String(tag).split(/[-_.@]/)[0].toLowerCase();
    const code = primary === 'pt' ? 'pt-BR' : primary;
    return Object.prototype.hasOwnProperty.call(texts, code) ? code : '';
  }

  function show(code) {
    const shown = texts[code] || texts.en || {};
    shownTexts = shown;
    document.documentElement.lang = code === 'pseudo' ? 'en' : code;
    for (const element of document.querySelectorAll('[data-text]')) {
      const text = shown[element.dataset.text];
      if (text) {
        element.textContent = text;
      }
    }
  }

  // Until the game says, the browser's first language the game ships.
  show([override, ...device].map(shipped).find(Boolean) || 'en');
  return { override, device, show };
}
