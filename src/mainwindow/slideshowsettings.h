#pragma once

class Settings;

// What the slideshow dialog remembers between runs.
struct SlideshowSettings
{
    static constexpr int kMaxDelay = 10;

    // Seconds per slide, minus one.
    int delay = 2;
    bool random = false;
    // Start the slideshow when the dialog closes with OK.
    bool launch = false;

    // A delay outside the slider's range is brought back within it.
    static SlideshowSettings read(const Settings& settings);
    void write(Settings& settings) const;

    bool operator==(const SlideshowSettings&) const = default;
};
