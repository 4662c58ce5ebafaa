# The web page: bulwark.js + bulwark.wasm (the program), bulwark.data (the
# staged assets, preloaded under /assets), our own index.html, the manifest
# and the icons, all in BULWARK_WEB_DIR: a static folder any web server can
# serve. Built with the "web" preset (scripts/web).
set(BULWARK_WEB_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is built")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_executable(bulwark_web WebMain.cpp)
target_link_libraries(bulwark_web PRIVATE bulwark_game bulwark_engine)
set_target_properties(bulwark_web PROPERTIES OUTPUT_NAME bulwark SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${BULWARK_WEB_DIR}")
target_link_options(bulwark_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--preload-file ${BULWARK_ASSET_DIR}@/assets")
# The asset package is made at link time: link again when an asset changes.
add_dependencies(bulwark_web bulwark_assets)
set_property(TARGET bulwark_web APPEND PROPERTY LINK_DEPENDS ${BULWARK_STAGED_ASSETS})

set(PAGE_FILES)
foreach(file index.html manifest.json)
  add_custom_command(OUTPUT "${BULWARK_WEB_DIR}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/${file}" "${BULWARK_WEB_DIR}/${file}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/${file}" VERBATIM)
  list(APPEND PAGE_FILES "${BULWARK_WEB_DIR}/${file}")
endforeach()
foreach(size 192 512)
  add_custom_command(OUTPUT "${BULWARK_WEB_DIR}/icon-${size}.png"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BULWARK_WEB_DIR}"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${BULWARK_WEB_DIR}/icon-${size}.png"
            "${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg" VERBATIM)
  list(APPEND PAGE_FILES "${BULWARK_WEB_DIR}/icon-${size}.png")
endforeach()
add_custom_target(bulwark_web_page ALL DEPENDS ${PAGE_FILES})
