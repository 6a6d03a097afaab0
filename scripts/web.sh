#!/usr/bin/env bash
# Builds the web version into build/web and serves it on http://127.0.0.1:PORT/.
#   --build-only   build, do not serve
#   --port N       serve on port N (default 8080)
# The page, its script and wasm, the sounds, the manifest, the icons and the service worker
# that keeps them for offline play all land in build/web; objects in build/web-obj.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
  --build-only) serve=0 ;;
  --port)
    port="${2:?--port needs a number}"
    shift
    ;;
  *)
    echo "usage: scripts/web.sh [--build-only] [--port N]" >&2
    exit 2
    ;;
  esac
  shift
done

./scripts/setup.sh

# Debian's emscripten runs its optimiser on the node on PATH, which must find Debian's acorn.
for dir in /usr/share/nodejs /usr/lib/nodejs; do
  if [ -d "$dir/acorn" ]; then
    export NODE_PATH="$dir${NODE_PATH:+:$NODE_PATH}"
    break
  fi
done

out=build/web
obj=build/web-obj
mkdir -p "$out" "$obj/generated"

# The build settings the native build takes from its CMake cache, at their defaults.
settings="$obj/generated/build_settings.h.new"
cp src/build_settings.h.in "$settings"
while IFS='=' read -r name value; do
  sed -i "s|@${name}@|${value}|" "$settings"
done < <(sed -n 's/^set(\(MERGEWAVE_[A-Z_]*\) "\([^"]*\)" CACHE.*/\1=\2/p' src/CMakeLists.txt)
if grep -q '@MERGEWAVE_' "$settings"; then
  echo "web.sh: a build setting of src/build_settings.h.in has no default in src/CMakeLists.txt" >&2
  exit 1
fi
# Rewritten only when it changes, so that an unchanged build compiles nothing.
if cmp -s "$settings" "$obj/generated/build_settings.h"; then
  rm "$settings"
else
  mv "$settings" "$obj/generated/build_settings.h"
fi

# The engine without its native drivers (SQLite, SDL, the runner's file front end), the web
# drivers, the game, and the web entry point.
mapfile -t sources < <(
  {
    ls src/platform/*.cpp src/platform/render/*.cpp src/platform/headless/*.cpp \
      src/platform/web/*.cpp src/platform/web/browser/*.cpp
    find src/match src/enemies src/towers src/board src/camera src/menu src/ads src/ui \
      src/scenes -name '*.cpp' 2>/dev/null
    echo src/app/web_main.cpp
  } | grep -v '^src/platform/headless/script_runner.cpp$' | sort -u
)

flags=(-std=c++20 -O2 -ffp-contract=off -fno-fast-math -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Werror -Isrc "-I$obj/generated")
link=(-O2 -sMODULARIZE=1 -sEXPORT_NAME=createMergewave -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_mw_pointer,_mw_voice_ended,_mw_run_line,_mw_script_status,_mw_begin_script,_mw_locate,_mw_interface_at,_mw_keeps_progress")

# make does the incremental part: each object depends on its source and the headers it read.
{
  echo "CXX := em++"
  printf 'CXXFLAGS :='
  printf ' %q' "${flags[@]}"
  echo
  printf 'LDFLAGS :='
  printf ' %q' "${link[@]}"
  echo
  objects=()
  for source in "${sources[@]}"; do
    object="$obj/${source%.cpp}.o"
    objects+=("$object")
    echo "$object: $source"
    echo "	@mkdir -p \$(@D)"
    echo "	\$(CXX) \$(CXXFLAGS) -MMD -MP -c \$< -o \$@"
    echo "-include ${object%.o}.d"
  done
  echo "$out/mergewave-game.js: ${objects[*]}"
  echo "	\$(CXX) \$(LDFLAGS) \$^ -o \$@"
} > "$obj/Makefile.new"
if ! cmp -s "$obj/Makefile.new" "$obj/Makefile"; then
  mv "$obj/Makefile.new" "$obj/Makefile"
else
  rm "$obj/Makefile.new"
fi
make --no-print-directory -s -f "$obj/Makefile" -j "$(nproc)" "$out/mergewave-game.js"

# The page and what it needs.
cp web/index.html web/mergewave.js web/manifest.webmanifest "$out/"
mkdir -p "$out/assets/Sounds" "$out/icons"
rm -f "$out"/assets/Sounds/*.wav
cp assets/Sounds/*.wav "$out/assets/Sounds/"
node web/tools/make_icons.mjs "$out/icons"

# What the service worker keeps, and a version that changes with any of it.
mapfile -t files < <(cd "$out" && find . -type f ! -name sw.js ! -name build-info.js |
  sed 's|^\./||' | sort)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
{
  echo "// Written by scripts/web.sh: what this build is made of."
  echo "self.MERGEWAVE_BUILD = {"
  echo "  version: \"$version\","
  echo "  files: ["
  echo "    \"./\","
  echo "    \"build-info.js\","
  for file in "${files[@]}"; do
    echo "    \"$file\","
  done
  echo "  ],"
  echo "};"
} > "$out/build-info.js"
cat "$out/build-info.js" web/sw.js > "$out/sw.js"

echo "web: built $out (version $version)"
if [ "$serve" -eq 1 ]; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec node web/tools/serve.mjs "$out" "$port"
fi
