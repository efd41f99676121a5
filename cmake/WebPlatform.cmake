# The browser build's libraries, from the prefix scripts/web-deps builds, under the names the
# native build gets from pkg-config. They are linked by path: emscripten maps some -l names to
# its own ports, which would download at build time.
set(TOLKA_WEB_PREFIX "" CACHE PATH "libraries built by scripts/web-deps")
set(TOLKA_WEB_ASSETS "" CACHE PATH "the native build's generated assets folder")
if(NOT EXISTS "${TOLKA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TOLKA_WEB_PREFIX must name a prefix made by scripts/web-deps")
endif()
if(NOT EXISTS "${TOLKA_WEB_ASSETS}/manifest.txt" AND NOT IS_DIRECTORY "${TOLKA_WEB_ASSETS}")
  message(FATAL_ERROR "TOLKA_WEB_ASSETS must name the native build's assets folder")
endif()

function(tolka_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${ARG_LIBS})
    list(APPEND paths "${TOLKA_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes "${TOLKA_WEB_PREFIX}/include")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes "${TOLKA_WEB_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${paths};${ARG_LINK}")
endfunction()

tolka_web_library(PkgConfig::SDL2 LIBS SDL2_image SDL2_mixer SDL2_ttf freetype SDL2 png16 jpeg z
                  INCLUDES SDL2)
tolka_web_library(PkgConfig::PUGIXML LIBS pugixml)
tolka_web_library(PkgConfig::PNG LIBS png16 z)
tolka_web_library(JPEG::JPEG LIBS jpeg)
tolka_web_library(nlohmann_json::nlohmann_json)

# -sUSE_SDL=0 keeps emscripten's SDL1 headers off the include path.
add_compile_options(-sUSE_SDL=0 -fexceptions)
add_link_options(-sUSE_SDL=0 -fexceptions)
