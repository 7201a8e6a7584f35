# Options and personal information: their values and the currency update in
# pelmora_core, their dialogs in pelmora_widgets, their help pages beside the program.
target_sources(pelmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/currencyupdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionsvalues.cpp
)
target_include_directories(pelmora_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(TARGET pelmora_widgets)
  target_sources(pelmora_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fontchooser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tinfoform.cpp ${CMAKE_CURRENT_LIST_DIR}/tinfoform.ui
    ${CMAKE_CURRENT_LIST_DIR}/toptions.cpp ${CMAKE_CURRENT_LIST_DIR}/toptions.ui
  )
endif()

# The "Aide" button opens these from the program's own directory.
foreach(page general_options preferences advanced)
  configure_file(${PROJECT_SOURCE_DIR}/help/${page}.html ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help/${page}.html COPYONLY)
endforeach()
