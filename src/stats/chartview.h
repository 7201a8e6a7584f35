#pragma once

// How a chart is looked at: 3D, zoom, shifts, the turn of the pie and the
// page shown. The defaults draw it flat at its real size.
struct ChartView
{
    bool threeD = false;
    int depth = 40;     // percent of the chart, 1 to 100
    int rotation = 360; // pie: elevation; bars: rotation; 270 to 360 degrees
    // The scale against the real size, and the centre of the axes moved by
    // fractions of their real span.
    double zoom = 1;
    double shiftX = 0;
    double shiftY = 0;
    int pieAngle = 0; // where the first slice starts, in degrees
    int page = 0;
    // The report's pie draws alone on the page, every point on it.
    bool background = true;
    bool title = true;
    bool paged = true;
    // Any zoom or shift leaves the real size, even one undoing another: the
    // collector goes back to it with "Taille réelle".
    bool moved = false;

    bool atRealSize() const { return !moved; }
    void zoomBy(double factor)
    {
        zoom *= factor;
        moved = true;
    }
    // Moves the axes by a fraction of their span as it is shown.
    void shift(double fractionX, double fractionY)
    {
        shiftX += fractionX / zoom;
        shiftY += fractionY / zoom;
        moved = true;
    }
    void realSize()
    {
        zoom = 1;
        shiftX = shiftY = 0;
        moved = false;
    }
};
