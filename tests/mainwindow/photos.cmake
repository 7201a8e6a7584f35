pelmora_test(tst_photozoom tst_photozoom.cpp)
pelmora_test(tst_slideshow tst_slideshow.cpp)
pelmora_test(tst_photopanel tst_photopanel.cpp LIBS pelmora_widgets)
