# The component stream, and the display font file that is one such stream.
target_sources(pelmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/componentschema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/componentstream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streamobject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streamvalue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../options/displayfont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../options/policefile.cpp
)
target_include_directories(pelmora_core PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../options)
