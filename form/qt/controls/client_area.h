// The room below the menu bar where a window's controls lie, and, where the layout says so, the
// one object a screen reader focuses for what the whole window shows.
#pragma once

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

    // Whether the area stands for what its window shows.
    bool hasSummary() const { return m_summary != nullptr; }
    // What a screen reader reads of it now: the latest news since it took the focus, else the
    // summary of the window as it stands.
    std::string spokenText() const;
    // How many pieces of news it has had: a screen reader hears each as a change of this count.
    int newsCount() const { return m_newsCount; }

    // Makes `text` the latest news and tells a screen reader that listens.
    void announce(std::string_view text);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QSize m_size;
    form::Window& m_window;
    form::AccessibleSummaryOf m_summary;
    std::string m_news; // empty: none since the area took the focus
    int m_newsCount = 0;
};

} // namespace form_qt
