// Each kind of control as a Qt widget: pictures, labels, lines, frames and push buttons.
#include "form/qt/controls/control_factory.h"

#include "form/qt/controls/device_pixels.h"
#include "form/qt/controls/enter_presses_button.h"
#include "form/qt/controls/fonts.h"
#include "form/qt/controls/frame_control.h"
#include "form/qt/controls/line_control.h"
#include "form/qt/controls/picture_control.h"
#include "form/qt/controls/text_fit.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/qt/qt_text.h"

#include <QLabel>
#include <QPushButton>

namespace form_qt {
namespace {

using form::ControlKind;

void applyColour(QWidget* widget, const form::ControlLayout& control)
{
    if (!control.textColour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(control.textColour->red(), control.textColour->green(), control.textColour->blue()));
    widget->setPalette(palette);
}

// Only a control that names a font of its own gets one; the others take the window's.
void applyFont(QWidget& widget, const form::ControlPlan& device, form::DeviceScale scale, Fonts& fonts)
{
    if (!device.layout->font)
        return;
    widget.setFont(fonts.font(*device.layout->font, device.fontPixels, scale.factor));
    fitTextWhereFallbackDraws(widget);
}

QWidget* createWidget(const form::ControlPlan& logical, const form::ControlPlan& device, form::DeviceScale scale,
                      QWidget* parent, const Pictures& pictures)
{
    const form::ControlLayout& control = *logical.layout;
    switch (control.kind) {
    case ControlKind::Picture:
        return new PictureControl(device, pictures.drawn(control.picture, *device.picture), scale,
                                  control.accessibleValue, parent);
    case ControlKind::Line: return new LineControl(device, scale, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(qtText(control.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(qtRect(logical.boxInParent()));
        return label;
    }
    case ControlKind::Frame: {
        auto* frame = new FrameControl(qtText(control.text), logical.frameBorderTop(), parent);
        frame->setGeometry(qtRect(logical.boxInParent()));
        return frame;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qtText(control.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        EnterPressesButton::install(*button);
        button->setGeometry(qtRect(logical.boxInParent()));
        return button;
    }
    }
    return nullptr;
}

} // namespace

QWidget* createControl(const form::ControlPlan& logical, const form::ControlPlan& device, form::DeviceScale scale,
                       QWidget* parent, const Pictures& pictures, Fonts& fonts)
{
    QWidget* widget = createWidget(logical, device, scale, parent, pictures);
    const form::ControlLayout& control = *logical.layout;
    widget->setObjectName(qtText(control.name));
    if (!control.accessibleName.empty())
        widget->setAccessibleName(qtText(control.accessibleName));
    applyColour(widget, control);
    applyFont(*widget, device, scale, fonts);
    if (!control.font)
        fitTextWhereFallbackDraws(*widget);
    return widget;
}

void replanControl(QWidget& widget, const form::ControlPlan& device, form::DeviceScale scale, const Pictures& pictures,
                   Fonts& fonts)
{
    if (auto* picture = dynamic_cast<PictureControl*>(&widget))
        picture->replan(device, pictures.drawn(device.layout->picture, *device.picture), scale);
    else if (auto* line = dynamic_cast<LineControl*>(&widget))
        line->replan(device, scale);
    applyFont(widget, device, scale, fonts);
}

} // namespace form_qt
