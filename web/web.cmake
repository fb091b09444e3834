# The planetarium in a web page (Emscripten): the core layers, the browser
# front-end and web/ make build/web/ (index.html, planetarium.js,
# planetarium.wasm, icon.png), all a static web server needs.
set(PLANETARIUM_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/build/web CACHE PATH "Where the web page is built")

# The browser front-end, beside the core layers as they are (no output files
# in the page).
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/screen/web/*.cpp)
add_library(planetarium_screen_web STATIC ${web_sources})
target_link_libraries(planetarium_screen_web PUBLIC planetarium_screen)

add_executable(planetarium_web app/web_main.cpp)
target_link_libraries(planetarium_web PRIVATE planetarium_flow planetarium_screen_web)
set(web_prejs ${CMAKE_CURRENT_SOURCE_DIR}/web/frontend.js)
set_target_properties(planetarium_web PROPERTIES
  OUTPUT_NAME planetarium
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PLANETARIUM_WEB_DIR}
  LINK_DEPENDS ${web_prejs})
target_link_options(planetarium_web PRIVATE
  -sENVIRONMENT=web
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${web_prejs}")

# The page and its icon beside the program. The icon is the program's own,
# the 64-pixel one the native build draws (icons/64x64/apps/planetarium.png);
# copy it again when the icon changes (a native test compares the two).
configure_file(web/index.html ${PLANETARIUM_WEB_DIR}/index.html COPYONLY)
configure_file(web/icon.png ${PLANETARIUM_WEB_DIR}/icon.png COPYONLY)
