# The direction of includes between the folders of src/, checked on every source and header.
#
# A file in src/<folder>/ may include the game's headers of the folders listed for <folder> below, nothing
# else of src/; only src/platform/ includes SDL or Box2D; level code reports through its own contract
# (core/LevelItem.h) and never includes the flow controller. Included by the build, it checks at configure
# time; run as a script (cmake -DLB_SOURCE_DIR=<src> -P Layering.cmake) it checks again, which the build
# does whenever a source changes. A forbidden include fails with the file, its line and the include.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the build's policies (IN_LIST)
endif()

set(LB_LAYERS_platform platform)
set(LB_LAYERS_foundation platform foundation)
# An input handler keeps a handle to its level: input may include the level contract, nothing else of core.
set(LB_LAYERS_input platform foundation input)
set(LB_LAYERS_input_ALSO core/LevelItem.h)
# The game library: the level flow, the screens and the advert wrapper call one another.
set(LB_LAYERS_core platform foundation input core services ui)
set(LB_LAYERS_services ${LB_LAYERS_core})
set(LB_LAYERS_ui ${LB_LAYERS_core})
set(LB_LAYERS_levels platform foundation input core levels)
set(LB_LAYERS_levels_NOT core/LevelManager.h)
set(LB_LAYERS_app platform foundation input core services ui levels app)

# Appends to `out_var` one line per forbidden include in the files under `source_dir` (the src/ folder).
function(lb_layering_problems source_dir out_var)
  file(GLOB_RECURSE files RELATIVE ${source_dir} ${source_dir}/*.h ${source_dir}/*.cpp)
  list(SORT files)
  set(problems "")
  foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT DEFINED LB_LAYERS_${folder})
      continue()
    endif()
    file(STRINGS ${source_dir}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    # file(STRINGS) gives no line numbers: count them from the whole text.
    file(READ ${source_dir}/${file} text)
    foreach(line IN LISTS lines)
      set(why "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/([^\"]*)\"")
        set(layer "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        if(header IN_LIST LB_LAYERS_${folder}_NOT)
          set(why "src/${folder}/ reports through core/LevelItem.h and never includes ${header}")
        elseif(NOT layer IN_LIST LB_LAYERS_${folder} AND NOT header IN_LIST LB_LAYERS_${folder}_ALSO
               AND IS_DIRECTORY ${source_dir}/${layer})
          string(REPLACE ";" "/, " allowed "${LB_LAYERS_${folder}}")
          set(why "src/${folder}/ may include ${allowed}/ only")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*|box2d/[^>]*)>" AND NOT folder STREQUAL "platform")
        set(why "only src/platform/ sees SDL and Box2D")
      endif()
      if(why)
        string(FIND "${text}" "${line}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks number)
        math(EXPR number "${number} + 1")
        string(STRIP "${line}" shown)
        list(APPEND problems "src/${file}:${number}: ${shown}: ${why}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${problems}" PARENT_SCOPE)
endfunction()

function(lb_check_layering source_dir)
  lb_layering_problems(${source_dir} problems)
  if(problems)
    foreach(problem IN LISTS problems)
      message(NOTICE "${problem}")  # one plain line each, file and line first, as a compiler would
    endforeach()
    list(LENGTH problems count)
    message(FATAL_ERROR "${count} forbidden include(s): the layering of src/ is in cmake/Layering.cmake")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  lb_check_layering("${LB_SOURCE_DIR}")
  if(LB_STAMP)
    file(TOUCH "${LB_STAMP}")
  endif()
endif()
