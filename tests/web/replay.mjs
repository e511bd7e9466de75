// Reads the game's replay files: one command per line, words split at spaces, "double quotes" keep
// spaces, # starts a comment.
export function parseReplay(text) {
  const commands = [];
  text.split('\n').forEach((raw, index) => {
    const words = [];
    let word = null, quoted = false;
    for (const ch of raw) {
      if (ch === '"') { quoted = !quoted; word = word ?? ''; continue; }
      if (!quoted && ch === '#') break;
      if (!quoted && /\s/.test(ch)) {
        if (word !== null) words.push(word);
        word = null;
        continue;
      }
      word = (word ?? '') + ch;
    }
    if (word !== null) words.push(word);
    if (words.length) {
      const hash = raw.search(/#(?=(?:[^"]*"[^"]*")*[^"]*$)/);
      commands.push({line: index + 1, verb: words[0], args: words.slice(1),
                     raw: (hash < 0 ? raw : raw.slice(0, hash)).trim()});
    }
  });
  return commands;
}
