# The browser build, configured by `make web` with emcmake. The libraries are the ones
# scripts/web-deps.sh built from Debian's sources; the pictures and sounds come from a host
# build (they are drawn by host tools), staged with the cut-down fonts in ODEN_WEB_PACK.
set(ODEN_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Headers and static libraries built by scripts/web-deps.sh")
set(ODEN_WEB_PACK "" CACHE PATH "Folder packed as the page's file system (assets, fonts)")
if(NOT EXISTS "${ODEN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${ODEN_WEB_DEPS}: run scripts/web-deps.sh")
endif()
if(NOT IS_DIRECTORY "${ODEN_WEB_PACK}")
  message(FATAL_ERROR "ODEN_WEB_PACK must name the staged asset folder")
endif()

set(_inc "${ODEN_WEB_DEPS}/include")
set(_lib "${ODEN_WEB_DEPS}/lib")
function(_web_target name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${W_LIBS}")
endfunction()
_web_target(SDL2::SDL2 INCLUDES "${_inc}/SDL2;${_inc}" LIBS "${_lib}/libSDL2.a")
_web_target(PkgConfig::SDL2X INCLUDES "${_inc}/SDL2;${_inc}"
            LIBS "${_lib}/libSDL2_ttf.a;${_lib}/libSDL2_image.a;${_lib}/libSDL2_mixer.a;${_lib}/libfreetype.a;${_lib}/libpng16.a;${_lib}/libz.a")
_web_target(box2d::box2d INCLUDES "${_inc}" LIBS "${_lib}/libbox2d.a")
_web_target(SQLite::SQLite3 INCLUDES "${_inc}" LIBS "${_lib}/libsqlite3.a")
# The JSON library is headers only; only its own folder is seen, never the host's /usr/include.
set(_json "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_json}")
file(CREATE_LINK /usr/include/nlohmann "${_json}/nlohmann" SYMBOLIC)
_web_target(nlohmann_json::nlohmann_json INCLUDES "${_json}")
# No threads and no session bus in a page.
_web_target(Threads::Threads)
_web_target(PkgConfig::DBUS)

include(cmake/modules.cmake)
add_subdirectory(src)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/services/desktop_notifications.cpp
                            DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTIES HEADER_FILE_ONLY ON)

add_executable(oden_web src/web_main.cpp)
target_link_libraries(oden_web PRIVATE game_cli game)
set_target_properties(oden_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/out")
set(_shell "${PROJECT_SOURCE_DIR}/web/shell.html")
set(_funcs "${CMAKE_BINARY_DIR}/web-library-funcs.json")
file(WRITE ${_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(oden_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The Debian build breaks its own HTML minifier.
  -sMINIFY_HTML=0
  # SDL's audio resumes the page's audio context at the first touch through this helper
  # (a file: the names start with a dollar sign, which the build tools would expand).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_funcs}
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_oden_store_text\",\"_oden_find\",\"_oden_frame_ms\",\"_htons\",\"_ntohs\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\"]"
  -lidbfs.js
  --shell-file ${_shell}
  --preload-file ${ODEN_WEB_PACK}@/)
set_property(TARGET oden_web APPEND PROPERTY LINK_DEPENDS ${_shell} ${ODEN_WEB_PACK}.stamp)
