# The windows and dialogs; every piece of logic they call lives in pelmora_core.
add_library(pelmora_widgets STATIC
  app/aboutwindow.cpp app/aboutwindow.ui
  app/prompter.cpp
  app/singleinstance.cpp
  app/splashwindow.cpp
  app/tipwindow.cpp app/tipwindow.ui
  app/translation.cpp
  itemdialogs/tform3.cpp itemdialogs/tform3.ui
  itemdialogs/parentblockingdialog.cpp
  itemdialogs/tform4.cpp itemdialogs/tform4.ui
  itemdialogs/tform9.cpp itemdialogs/tform9.ui
  itemdialogs/amountedit.cpp itemdialogs/calculatorpopup.cpp itemdialogs/datebox.cpp itemdialogs/editoricons.cpp itemdialogs/filenameedit.cpp itemdialogs/numberspinbox.cpp itemdialogs/remarksedit.cpp itemdialogs/tform2.cpp itemdialogs/tform2.ui itemdialogs/wholespinbox.cpp
  mainwindow/celllook.cpp
  mainwindow/entrylistmodel.cpp
  mainwindow/findbox.cpp
  mainwindow/foldertreewidget.cpp
  mainwindow/columnmanager.cpp
  mainwindow/colorbutton.cpp
  mainwindow/itemlistmodel.cpp
  mainwindow/listpresentation.cpp
  mainwindow/tcol.cpp mainwindow/tcol.ui
  mainwindow/tform1.cpp
  mainwindow/tlvparams.cpp mainwindow/tlvparams.ui
  mainwindow/titlelimit.cpp
  mainwindow/tnewcol.cpp mainwindow/tnewcol.ui
  mainwindow/treorder.cpp mainwindow/treorder.ui
)
target_include_directories(pelmora_widgets PUBLIC app itemdialogs mainwindow)
target_link_libraries(pelmora_widgets PUBLIC pelmora_core Qt6::Widgets Qt6::Network)

add_executable(Pelmora app/main.cpp)
target_link_libraries(Pelmora PRIVATE pelmora_widgets)
