// What a client area that stands for its whole window (the race) says to a screen reader, the
// same on every toolkit: the latest news since it took the focus, else the window's summary.
#pragma once

#include "form/layout.h"

#include <string>
#include <string_view>

namespace form {

class ClientAreaSpeech {
public:
    // `summary` from the window's layout; nullptr: the client area stands for nothing.
    explicit ClientAreaSpeech(AccessibleSummaryOf summary) : m_summary(summary) {}

    bool standsForTheWindow() const { return m_summary != nullptr; }

    // What the screen reader reads now: the latest news since the area took the focus, else
    // `window`'s summary as it stands, worked out only now that it is asked for.
    std::string spokenText(Window& window) const;
    // How many pieces of news the area has had: a screen reader that dedupes what it hears
    // by the object's value still hears the same news twice.
    int newsCount() const { return m_newsCount; }

    // The latest news; the toolkit then tells the screen reader that the area changed.
    void announce(std::string_view text);
    // Coming back to the window, the screen reader reads where things stand, not old news.
    void focusTaken() { m_news.clear(); }

private:
    AccessibleSummaryOf m_summary;
    std::string m_news; // empty: none since the area took the focus
    int m_newsCount = 0;
};

} // namespace form
