// The build's sounds, fetched and decoded by `decoder` into `clips`, each under its name
// ("Sounds/click"). A sound that cannot be had stays silent.
export function decodeClips(files, decoder, clips) {
  for (const file of files) {
    const match = /^assets\/(Sounds\/[^/]+)\.wav$/.exec(file);
    if (!match) {
      continue;
    }
    fetch(file)
      .then((response) => {
        if (!response.ok) {
          throw new Error(`HTTP ${response.status}`);
        }
        return response.arrayBuffer();
      })
      .then((bytes) => new Promise((resolve, reject) => decoder.decodeAudioData(bytes, resolve, reject)))
      .then((buffer) => clips.set(match[1], buffer))
      .catch((e) => console.warn(`mergewave: cannot load sound ${file}: ${e}; it stays silent`));
  }
}
