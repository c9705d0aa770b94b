// The room below the menu bar where a window's controls lie, and, where the layout says so, the
// one object a screen reader focuses for what the whole window shows.
#pragma once

#include "form/client_area_speech.h"
#include "form/layout.h"
#include "form/window.h"

#include <QWidget>

#include <string>
#include <string_view>

namespace form_qt {

class ClientArea final : public QWidget {
public:
    // `size` in pixels. With a summary the area takes the focus when its window is activated,
    // so that a screen reader has the window's state to read; keys still go to the window.
    ClientArea(QSize size, form::Window& window, form::AccessibleSummaryOf summaryOf, QWidget* parent);

    QSize sizeHint() const override { return m_size; }

    // Whether the area stands for what its window shows, and what a screen reader reads of it.
    bool hasSummary() const { return m_speech.standsForTheWindow(); }
    std::string spokenText() const { return m_speech.spokenText(m_window); }
    int newsCount() const { return m_speech.newsCount(); }

    // Makes `text` the latest news and tells a screen reader that listens.
    void announce(std::string_view text);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QSize m_size;
    form::Window& m_window;
    form::ClientAreaSpeech m_speech;
};

} // namespace form_qt
