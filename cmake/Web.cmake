# The browser build (emscripten): the libraries come from the prefix scripts/web-deps.sh builds from
# Debian's sources (CMAKE_PREFIX_PATH), the header-only ones from the system's packages through it.
if(LB_BUILD_TESTS OR LB_BUILD_BENCH OR LB_BUILD_TOOLS OR LB_BUILD_FUZZ)
  message(FATAL_ERROR "The browser build makes the game only: configure it with the web preset")
endif()
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# FreeType reads the colour emoji's PNG pictures; its static package does not name these.
find_library(LB_WEB_PNG png16 REQUIRED)
find_library(LB_WEB_ZLIB z REQUIRED)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${LB_WEB_PNG} ${LB_WEB_ZLIB})
find_path(LB_WEB_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${LB_WEB_INCLUDE})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${LB_WEB_INCLUDE})

# What emscripten's C++ library lacks (<coroutine>, floating-point from_chars) comes from shims, seen
# before the library's own headers. Exceptions are caught as on the desktop. Nothing needs WebAssembly tail
# calls (nested coroutines hand over through the scheduler), so any browser with WebAssembly plays.
# clang 14 warns that it will read the coroutine machinery from std only in its next version.
add_compile_options(-isystem ${PROJECT_SOURCE_DIR}/src/platform/web/shim -fexceptions
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/web ${PROJECT_BINARY_DIR}/tests/web)
