# Display rules: the evaluation and the rules file in the core, the two
# dialogs with the windows.
target_sources(pelmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/displayrules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruleinput.cpp
)
target_include_directories(pelmora_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(TARGET pelmora_widgets)
  target_sources(pelmora_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/colorpalette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tlaws.cpp ${CMAKE_CURRENT_LIST_DIR}/tlaws.ui
    ${CMAKE_CURRENT_LIST_DIR}/tlawsform.cpp ${CMAKE_CURRENT_LIST_DIR}/tlawsform.ui
  )
endif()
