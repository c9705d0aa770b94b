// A client area's spoken text: news first, else the summary of its window.
#include "form/client_area_speech.h"

namespace form {

std::string ClientAreaSpeech::spokenText(Window& window) const
{
    if (!m_news.empty() || !m_summary)
        return m_news;
    return m_summary(window);
}

void ClientAreaSpeech::announce(std::string_view text)
{
    m_news = text;
    ++m_newsCount;
}

} // namespace form
