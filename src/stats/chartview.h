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

    bool atRealSize() const { return zoom == 1 && shiftX == 0 && shiftY == 0; }
    void zoomBy(double factor) { zoom *= factor; }
    // Moves the axes by a fraction of their span as it is shown.
    void shift(double fractionX, double fractionY)
    {
        shiftX += fractionX / zoom;
        shiftY += fractionY / zoom;
    }
    void realSize()
    {
        zoom = 1;
        shiftX = shiftY = 0;
    }
};
