#pragma once

#include <QSplashScreen>

// The product picture shown while Pelmora starts: borderless, on top, centred.
class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    SplashWindow();

    static QPixmap productPicture();
};
