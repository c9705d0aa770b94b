// The modal About box from inside a test.
#include "about_box_driver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace testing_support {

QDialog* shownAboutBox()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("aboutBox") && window->isVisible())
            return qobject_cast<QDialog*>(window);
    return nullptr;
}

QPushButton* onlyButtonOf(QDialog& box)
{
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

bool withAboutBox(const std::function<void()>& open, const std::function<void(QDialog& box)>& inside)
{
    bool seen = false;
    QTimer poll; // polls until the box is up: opening may let Qt run timers before the box shows
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QDialog* box = shownAboutBox();
        if (!box)
            return;
        poll.stop();
        seen = true;
        if (inside)
            inside(*box);
        if ((box = shownAboutBox()))
            box->done(0);
    });
    poll.start(0);
    open();
    poll.stop();
    return seen;
}

} // namespace testing_support
