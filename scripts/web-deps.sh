#!/usr/bin/env bash
# Builds the libraries of the browser version from Debian's own source packages with emscripten, into a
# prefix cached outside the checkout (LB_WEB_CACHE); a library is built again only when its source, this
# script or the compiler changes. Prints the prefix on its last line.
set -euo pipefail

cache=${LB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lightbulb-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
prefix=$cache/prefix
mkdir -p "$cache/src" "$cache/build" "$prefix"
# One build of the cache at a time.
exec 9>"$cache/lock"
flock 9

# Debian's source packages, read through a package list of our own: the system's sources stay as they are.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root -qq)
lists_age=$(($(date +%s) - $(stat -c %Y "$apt_dir/lists/stamp" 2>/dev/null || echo 0)))
if [ "$lists_age" -gt 86400 ]; then
  # Offline, yesterday's lists still say which sources the cache holds.
  if apt-get "${apt_opts[@]}" update; then
    touch "$apt_dir/lists/stamp"
  elif ! ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1; then
    echo "web-deps: cannot read Debian's source package lists" >&2
    exit 1
  fi
fi

# Unpacks a source package (with Debian's patches) and prints its folder; a source already downloaded is
# not asked for again. The security archive sometimes lists a version it no longer holds; bookworm's own
# is taken then.
unpack() {
  local pkg=$1 want dsc=
  for want in "$pkg" "$pkg/bookworm"; do
    dsc=$(apt-get "${apt_opts[@]}" source --print-uris "$want" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2; exit}')
    [ -n "$dsc" ] || continue
    [ -f "$cache/src/$dsc" ] && break
    (cd "$cache/src" && apt-get "${apt_opts[@]}" source --download-only "$want" >/dev/null 2>&1) && break
    dsc=
  done
  if [ -z "$dsc" ]; then
    echo "web-deps: cannot fetch the source package $pkg" >&2
    exit 1
  fi
  local dir=$cache/src/${dsc%.dsc}
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp"
    dpkg-source --no-check -x "$cache/src/$dsc" "$dir.tmp" >/dev/null
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

self_sum=$(sha256sum "$0" | cut -c1-16)
emcc_version=$(emcc --version | head -n 1)

# built NAME DIR: true when NAME was built from the source in DIR by this script and this compiler; else
# says it is being built. built_now NAME DIR records it once installed.
built() {
  [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$self_sum $emcc_version $(basename "$2")" ] && return 0
  echo "web-deps: building $1 from $(basename "$2")"
  return 1
}
built_now() {
  echo "$self_sum $emcc_version $(basename "$2")" >"$prefix/.built-$1"
}

# build NAME PACKAGE CMAKE-OPTIONS...: configures, builds and installs one library unless it is built.
build() {
  local name=$1 pkg=$2
  shift 2
  local dir
  dir=$(unpack "$pkg")
  built "$name" "$dir" && return
  local bdir=$cache/build/$name
  rm -rf "$bdir"
  emcmake cmake -S "$dir" -B "$bdir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$bdir.log" 2>&1 ||
    { tail -n 40 "$bdir.log"; exit 1; }
  cmake --build "$bdir" -j "$jobs" >>"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  cmake --install "$bdir" >>"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  built_now "$name" "$dir"
}

# zlib's CMake build wants files Debian's source leaves out; its own configure script is quick.
build_zlib() {
  local dir
  dir=$(unpack zlib)
  built zlib "$dir" && return
  local bdir=$cache/build/zlib
  rm -rf "$bdir"
  cp -r "$dir" "$bdir"
  (cd "$bdir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
    >"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  built_now zlib "$dir"
}

# SDL's own configure runs some 400 compiler checks, each a whole emcc start (minutes). SDL ships the
# answers for this platform (include/SDL_config_emscripten.h, chosen by SDL_config.h), so its sources are
# compiled from a small project of ours: the folders of the emscripten drivers and of the generic code,
# whose files compile to nothing when their driver is off.
build_sdl2() {
  local dir
  dir=$(unpack libsdl2)
  built sdl2 "$dir" && return
  local version
  version=$(sed -n 's/^#define SDL_\(MAJOR_VERSION\|MINOR_VERSION\|PATCHLEVEL\) *\([0-9]*\).*$/\2/p' \
    "$dir/include/SDL_version.h" | paste -sd.)
  local proj=$cache/build/sdl2-project bdir=$cache/build/sdl2
  rm -rf "$proj" "$bdir"
  mkdir -p "$proj"
  cat >"$proj/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(SDL2 VERSION ${SDL_VERSION} LANGUAGES C)
set(S "${SDL_SOURCE}/src")
file(GLOB sources ${S}/*.c ${S}/atomic/*.c ${S}/audio/*.c ${S}/audio/disk/*.c ${S}/audio/dummy/*.c
  ${S}/audio/emscripten/*.c ${S}/cpuinfo/*.c ${S}/dynapi/*.c ${S}/events/*.c ${S}/file/*.c
  ${S}/filesystem/emscripten/*.c ${S}/haptic/*.c ${S}/haptic/dummy/*.c ${S}/hidapi/*.c
  ${S}/joystick/*.c ${S}/joystick/emscripten/*.c ${S}/libm/*.c ${S}/loadso/dlopen/*.c
  ${S}/locale/*.c ${S}/locale/emscripten/*.c ${S}/misc/*.c ${S}/misc/emscripten/*.c
  ${S}/power/*.c ${S}/power/emscripten/*.c ${S}/render/*.c ${S}/render/opengles2/*.c
  ${S}/render/software/*.c ${S}/sensor/*.c ${S}/sensor/dummy/*.c ${S}/stdlib/*.c ${S}/thread/*.c
  ${S}/thread/generic/*.c ${S}/timer/*.c ${S}/timer/unix/*.c ${S}/video/*.c
  ${S}/video/emscripten/*.c ${S}/video/yuv2rgb/*.c)
add_library(SDL2-static STATIC ${sources})
set_target_properties(SDL2-static PROPERTIES OUTPUT_NAME SDL2)
target_include_directories(SDL2-static PRIVATE "${SDL_SOURCE}/include"
  INTERFACE $<INSTALL_INTERFACE:include> $<INSTALL_INTERFACE:include/SDL2>)
install(TARGETS SDL2-static EXPORT SDL2Targets ARCHIVE DESTINATION lib)
install(EXPORT SDL2Targets NAMESPACE SDL2:: DESTINATION lib/cmake/SDL2 FILE SDL2staticTargets.cmake)
file(GLOB headers "${SDL_SOURCE}/include/*.h")
install(FILES ${headers} DESTINATION include/SDL2)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(SDL2ConfigVersion.cmake COMPATIBILITY AnyNewerVersion)
file(WRITE ${CMAKE_BINARY_DIR}/SDL2Config.cmake [=[
include(${CMAKE_CURRENT_LIST_DIR}/SDL2staticTargets.cmake)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
]=])
install(FILES ${CMAKE_BINARY_DIR}/SDL2Config.cmake ${CMAKE_BINARY_DIR}/SDL2ConfigVersion.cmake DESTINATION lib/cmake/SDL2)
CMAKE
  emcmake cmake -S "$proj" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SOURCE="$dir" -DSDL_VERSION="$version" \
    >"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  cmake --build "$bdir" -j "$jobs" >>"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  cmake --install "$bdir" >>"$bdir.log" 2>&1 || { tail -n 40 "$bdir.log"; exit 1; }
  built_now sdl2 "$dir"
}

# The two chains that do not need each other are built side by side: fonts (zlib, libpng, FreeType,
# HarfBuzz) and SDL with Box2D; the SDL libraries on top need both.
fonts() {
  build_zlib
  build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  build freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON
  build harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF
}
sdl() {
  build_sdl2
  build box2d box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
}
fonts &
fonts_pid=$!
sdl
wait "$fonts_pid"

build sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON

# Header-only libraries come from the system's packages, each folder linked alone so that nothing else of
# /usr/include is seen by the cross compiler.
mkdir -p "$prefix/include"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/CLI "$prefix/include/CLI"
echo "$prefix"
