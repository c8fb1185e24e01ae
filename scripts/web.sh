#!/usr/bin/env bash
# Builds the game for the browser and writes the page's folder (build/web/page):
#   scripts/web.sh            install what is missing, build, print where the page is
#   scripts/web.sh --serve    the same, then serve the page on 127.0.0.1 (compressed, as a web
#                             server would) and print its address
# SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType and nlohmann/json come from Debian's source
# packages, built once for WebAssembly into a cache folder (QUILLMOOR_WEB_CACHE, by default
# ~/.cache/quillmoor-web) that is reused while their versions and the recipe stay the same.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh" web
jobs="${QUILLMOOR_JOBS:-$(nproc)}"
cache="${QUILLMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor-web}"
build="$root/build/web"
page="$build/page"
mkdir -p "$cache"

# emcc runs its JavaScript tools under `node`; when that is not Debian's own, Debian's
# JavaScript modules (acorn) are still where emcc expects them only through NODE_PATH.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# The static libraries install no pkg-config files: keep the host's from leaking in.
export PKG_CONFIG_LIBDIR="$cache/no-pkg-config"

# --- Debian's source packages -------------------------------------------------------------------
# apt with a private configuration of its own: the machine's own archives as source lists, with
# lists and downloads kept in the cache. Nothing of the system's apt set-up changes.
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype nlohmann-json3)
apt_dir="$cache/apt"
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")

source_lists() {
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir/parts"/*
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  apt-get "${apt_options[@]}" update -qq
}

# The file names of the source packages apt would fetch now (they carry the versions).
source_files() {
  apt-get "${apt_options[@]}" source --print-uris "${sources[@]}" 2>/dev/null |
    sed -n "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p" | sort
}

# --- The libraries for WebAssembly --------------------------------------------------------------
sdl2_checks="$root/scripts/web-sdl2-checks.cmake"
emcc_version() { emcc --version | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p'; }

# One static build of each into the prefix $1, from the unpacked sources under $2.
build_libraries() {
  local prefix="$1" src="$2" work="$2/build"
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  one() {
    local name="$1"; shift
    echo "== web: $name"
    emcmake cmake -S "$src/$name" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
      { tail -n 40 "$work/$name.log"; return 1; }
    cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
      { tail -n 40 "$work/$name.log"; return 1; }
  }
  mkdir -p "$work"
  # SDL2's configure checks, known for this version and this emcc, need not run again.
  local checks=()
  if grep -qxF "# for: $(cd "$src" && ls libsdl2_*.dsc) with emcc $(emcc_version)" "$sdl2_checks"; then
    checks=(-C "$sdl2_checks")
  fi
  # No threads: the page needs no cross-origin isolation headers from its server.
  one libsdl2 "${checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  one freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # PNG through its built-in stb_image reader: no libpng.
  one libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
  one libsdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  one libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  one nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
}

libraries() {
  source_lists
  local files
  files="$(source_files)"
  [ -n "$files" ] || { echo "apt offers none of the source packages: ${sources[*]}" >&2; return 1; }
  local key
  key="$( (echo "$files"; emcc_version; declare -f build_libraries; cat "$sdl2_checks") |
    sha256sum | cut -c1-16)"
  prefix="$cache/libs-$key"
  [ -f "$prefix/complete" ] && return 0
  echo "== web: building the libraries (once for these versions) into $prefix"
  local src="$cache/src"
  rm -rf "$src" "$prefix"
  mkdir -p "$src"
  (cd "$src" && apt-get "${apt_options[@]}" source --download-only -qq "${sources[@]}")
  local dsc name
  for dsc in "$src"/*.dsc; do
    name="$(sed -n 's/^Source: //p' "$dsc")"
    dpkg-source --no-check -x "$dsc" "$src/$name" >/dev/null
  done
  build_libraries "$prefix" "$src"
  touch "$prefix/complete"
  # Earlier versions' builds are of no further use.
  find "$cache" -maxdepth 1 -name 'libs-*' ! -name "libs-$key" -exec rm -rf {} +
  rm -rf "$src"
}

libraries

# --- The Closure Compiler -----------------------------------------------------------------------
# The version emscripten 3.1 was made with, from npm, into the cache (once for its lock file). It
# minifies the page's script; a small wrapper runs it under node, as emscripten expects.
closure_tools() {
  local lock="$root/src/platform/web/package-lock.json" key dir
  key="$(cat "$root/src/platform/web/package.json" "$lock" | sha256sum | cut -c1-16)"
  dir="$cache/closure-$key"
  closure="$dir/closure-compiler"
  [ -x "$closure" ] && return 0
  echo "== web: the Closure Compiler (once) into $dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/src/platform/web/package.json" "$lock" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  printf '#!/bin/sh\nexec node "%s/node_modules/google-closure-compiler/cli.js" "$@"\n' "$dir" \
    >"$closure.new"
  chmod +x "$closure.new"
  mv "$closure.new" "$closure"
  find "$cache" -maxdepth 1 -name 'closure-*' ! -name "closure-$key" -exec rm -rf {} +
}
closure_tools

# --- The game -----------------------------------------------------------------------------------
echo "== web: the game"
# Found library paths stay in CMake's cache: a new build of the libraries starts a new one.
if [ "$(cat "$build/libraries" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build"
  mkdir -p "$build"
  echo "$prefix" >"$build/libraries"
fi
# Optimized for size (-Os): a tenth less to download than -O3, and the frames keep the screen's
# pace on a phone all the same (the browser test measures them). -Oz saves another 1 % and
# costs a level's frames a tenth more time.
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Os \
  -DQUILLMOOR_CLOSURE_COMPILER="$closure" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DQUILLMOOR_BUILD_TESTS=OFF -DQUILLMOOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
echo "== web: the page is in $page"
# What a player downloads, as a compressing server sends it.
for file in quillmoor.wasm quillmoor.data quillmoor.js; do
  echo "   $file: $(stat -c %s "$page/$file") bytes, $(gzip -9c "$page/$file" | wc -c) gzipped"
done

if [ "$serve" -eq 1 ]; then
  port="${QUILLMOOR_WEB_PORT:-8080}"
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
  # Python's own file server, which also gzips what compresses (the game, its data, the page)
  # for a browser that takes it, once for each version of a file.
  exec python3 - "$page" "$port" <<'SERVER'
import gzip, http.server, io, os, sys

folder, port = sys.argv[1], int(sys.argv[2])
compressed = ('.html', '.js', '.wasm', '.data', '.webmanifest', '.json')
packed = {}  # path -> ((modification time, size), gzipped bytes)

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        takes = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not takes or not path.endswith(compressed) or not os.path.isfile(path):
            return super().send_head()
        status = os.stat(path)
        stamp = self.date_time_string(int(status.st_mtime))
        if self.headers.get('If-Modified-Since') == stamp:
            self.send_response(304)
            self.end_headers()
            return None
        key = (status.st_mtime_ns, status.st_size)
        if packed.get(path, (None,))[0] != key:
            with open(path, 'rb') as f:
                packed[path] = (key, gzip.compress(f.read(), 9))
        body = packed[path][1]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', stamp)
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return io.BytesIO(body)

try:
    http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler).serve_forever()
except KeyboardInterrupt:
    pass
SERVER
fi
