// Enter on a focused push button presses it, as Space does.
#pragma once

#include <QObject>

class QPushButton;

namespace form_qt {

// Qt's push buttons outside a dialog take Space only, and a button made auto-default for
// Enter would also draw itself as the default one whenever it has the focus. The desktops'
// convention is plainer: the focused button takes Enter, and looks as before.
class EnterPressesButton : public QObject {
public:
    // Watches `button`'s keys; the button owns what it makes.
    static void install(QPushButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterPressesButton(QPushButton& button);

    QPushButton& m_button;
};

} // namespace form_qt
