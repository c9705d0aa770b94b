// Each kind of control as a Qt widget: pictures, labels, lines, frames and push buttons.
#include "form/qt/controls/control_factory.h"

#include "form/qt/controls/enter_presses_button.h"
#include "form/qt/controls/fonts.h"
#include "form/qt/controls/frame_control.h"
#include "form/qt/controls/line_control.h"
#include "form/qt/controls/picture_control.h"
#include "form/qt/controls/text_fit.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/qt/qt_text.h"
#include "form/twips.h"

#include <QLabel>
#include <QPushButton>

namespace form_qt {
namespace {

using form::ControlKind;
using form::pixelsFromTwips;

QRect pixelGeometry(const form::ControlLayout& control)
{
    return {pixelsFromTwips(control.left), pixelsFromTwips(control.top), pixelsFromTwips(control.width),
            pixelsFromTwips(control.height)};
}

void applyTextLook(QWidget* widget, const form::ControlLayout& control, Fonts& fonts)
{
    if (control.font)
        widget->setFont(fonts.font(*control.font));
    if (control.textColour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(control.textColour->red(), control.textColour->green(), control.textColour->blue()));
        widget->setPalette(palette);
    }
}

QWidget* createWidget(const form::ControlLayout& control, QWidget* parent, const Pictures& pictures)
{
    switch (control.kind) {
    case ControlKind::Picture:
        return new PictureControl(pictures.picture(control.picture), pictures.doublePicture(control.picture, *parent),
                                  float(control.left), control.top, control.accessibleValue, parent);
    case ControlKind::Line:
        return new LineControl({pixelsFromTwips(control.x1), pixelsFromTwips(control.y1)},
                               {pixelsFromTwips(control.x2), pixelsFromTwips(control.y2)}, control.lineWidth, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(qtText(control.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(pixelGeometry(control));
        return label;
    }
    case ControlKind::Frame: {
        auto* frame = new FrameControl(qtText(control.text), parent);
        frame->setGeometry(pixelGeometry(control));
        return frame;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qtText(control.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        EnterPressesButton::install(*button);
        button->setGeometry(pixelGeometry(control));
        return button;
    }
    }
    return nullptr;
}

} // namespace

QWidget* createControl(const form::ControlLayout& control, QWidget* parent, const Pictures& pictures, Fonts& fonts)
{
    QWidget* widget = createWidget(control, parent, pictures);
    widget->setObjectName(qtText(control.name));
    if (!control.accessibleName.empty())
        widget->setAccessibleName(qtText(control.accessibleName));
    applyTextLook(widget, control, fonts);
    fitTextWhereFallbackDraws(*widget);
    return widget;
}

} // namespace form_qt
