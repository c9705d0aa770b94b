// Message boxes: a dialog of the game's own, laid out from the message's layout.
#include "form/qt/messages/message_box.h"

#include "form/qt/qt_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace form_qt {
namespace {

using form::MessageButton;
using form::MessageIcon;

// A window manager's title bar holds, beside the title, the window's icon and up to three
// buttons (some give every dialog a minimise button whatever it asks); at one logical pixel
// per pixel.
constexpr int titleBarRoom = 160; // px
// Never narrower than this, so that a short title shows whole on every desktop.
constexpr int leastWidth = 240;      // px
constexpr int textWidthLimit = 400;  // px: a longer text wraps

QStyle::StandardPixmap styleIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxInformation;
}

QString buttonText(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok: return QStringLiteral("OK");
    }
    return QStringLiteral("OK");
}

} // namespace

MessageDialog::MessageDialog(const form::MessageLayout& message, QWidget& owner)
    : QDialog(&owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(qtText(message.name));
    setWindowTitle(qtText(message.title));

    auto* content = new QHBoxLayout;
    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(styleIcon(message.icon), nullptr, this).pixmap(iconSize, iconSize));
    content->addWidget(icon, 0, Qt::AlignTop);
    if (!message.text.empty()) {
        auto* text = new QLabel(qtText(message.text));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setMaximumWidth(textWidthLimit);
        content->addWidget(text);
    }

    auto* ok = new QPushButton(buttonText(message.button));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* box = new QVBoxLayout(this);
    box->addLayout(content);
    box->setAlignment(content, Qt::AlignHCenter);
    box->addWidget(ok, 0, Qt::AlignHCenter);
    // As narrow as its button when the text is empty: the strut holds it open for its title.
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(windowTitle()) + titleBarRoom;
    const QMargins margins = box->contentsMargins();
    box->addStrut(std::max(leastWidth, titleWidth) - margins.left() - margins.right());
    box->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus(Qt::OtherFocusReason);
}

void showMessage(const form::MessageLayout& message, QWidget& owner)
{
    MessageDialog box(message, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the owner, so the next release there counts without a click.
    owner.activateWindow();
}

} // namespace form_qt
