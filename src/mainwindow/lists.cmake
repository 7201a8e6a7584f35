# The to-buy and web-address lists: their records in pelmora_core, their dialogs in pelmora_widgets.
target_sources(pelmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/buyentry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weblink.cpp
)
target_include_directories(pelmora_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(TARGET pelmora_widgets)
  target_sources(pelmora_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tnewbuy.cpp ${CMAKE_CURRENT_LIST_DIR}/tnewbuy.ui
    ${CMAKE_CURRENT_LIST_DIR}/turlfrm.cpp ${CMAKE_CURRENT_LIST_DIR}/turlfrm.ui
  )
endif()
