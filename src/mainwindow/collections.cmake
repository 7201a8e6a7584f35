# Several collections side by side: the list and its commands in pelmora_core,
# the switch and management dialogs in pelmora_widgets.
target_sources(pelmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../store/collections.cpp)

if(TARGET pelmora_widgets)
  target_sources(pelmora_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tgest.cpp ${CMAKE_CURRENT_LIST_DIR}/tgest.ui
    ${CMAKE_CURRENT_LIST_DIR}/tcolchange.cpp ${CMAKE_CURRENT_LIST_DIR}/tcolchange.ui
  )
endif()
