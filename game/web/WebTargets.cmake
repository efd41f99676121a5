# The browser build of the game: the page (client/index.html with its script, WebAssembly and
# preloaded assets) and the same program for node, which runs headless scripts like the
# desktop binary. The assets are the native build's, as scripts/web-build stages them
# (TOLKA_WEB_ASSETS); the page carries the one font face the game draws with, where the desktop
# finds it.
set(WEB_CLIENT_DIR ${CMAKE_BINARY_DIR}/client)
set(WEB_FONT_DIR /usr/share/fonts/truetype/nanum)
file(MAKE_DIRECTORY ${WEB_CLIENT_DIR})
# The shell eats the dollar signs of these names, so they go in a file.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sdl-audio.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    "@${CMAKE_CURRENT_BINARY_DIR}/sdl-audio.rsp")

add_executable(tolka WebEntryPoint.cpp)
target_link_libraries(tolka PRIVATE tolka_game tolka_backend_web)
target_compile_definitions(tolka PRIVATE TOLKA_GAME_VERSION="1.0")
set_target_properties(tolka PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${WEB_CLIENT_DIR})
target_link_options(tolka PRIVATE ${WEB_COMMON_LINK} -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=ccall,FS -sMINIFY_HTML=0
    "--shell-file=${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
    "--preload-file=${TOLKA_WEB_ASSETS}@/assets"
    "--preload-file=${WEB_FONT_DIR}/NanumSquareRoundR.ttf@${WEB_FONT_DIR}/NanumSquareRoundR.ttf"
    "--preload-file=${WEB_FONT_DIR}/NanumSquareRoundB.ttf@${WEB_FONT_DIR}/NanumSquareRoundB.ttf")
set_property(TARGET tolka APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)

# node tolka-node.js --headless --script FILE [...]: the desktop entry point on the real files.
add_executable(tolka-node EntryPoint.cpp)
target_link_libraries(tolka-node PRIVATE tolka_game tolka_backend_sdl)
target_compile_definitions(tolka-node PRIVATE TOLKA_DEFAULT_ASSETS="${TOLKA_WEB_ASSETS}"
                                              TOLKA_GAME_VERSION="1.0")
set_target_properties(tolka-node PROPERTIES SUFFIX ".js")
target_link_options(tolka-node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1)
